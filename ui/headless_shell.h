// The shell of a headless run: message boxes go to standard output and take their default answer.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/shell.h"

namespace planorex {

struct ProgramState;

// The shell of a headless run.
class HeadlessShell : public Shell {
  public:
    // Writes of the view values recompute the view of this program (when set).
    void ViewValuesChanged() override;
    // The cursor and the marker frame of this program's feedback (when set).
    void HideCursor() override;
    void ShowCursor() override;
    void RemoveMarkerFrame() override;
    void DrawMarkerFrame() override;
    void RefreshStatusLine() override;
    void SetCoordinateField(const std::string& text) override { coordinateField = text; }
    int ShowMessageBox(const MessageBoxRequest& request) override;
    void SetPrompt(const std::string& text) override { prompt = text; }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetCommandLine(const std::string& text) override { commandLine = text; }
    std::string CommandLine() const override { return commandLine; }

    std::string prompt;
    std::string status;
    std::string commandLine;
    std::string coordinateField;
    std::vector<std::string> shownMessages;
    std::vector<MessageBoxRequest> shownBoxes;
    // Answers a test gives, one per box (button index, -1 for Escape); when none is left the box
    // takes its default button.
    std::deque<int> scriptedAnswers;
    ProgramState* state = nullptr;
    bool printMessages = true;  // message boxes go to standard output
};

}  // namespace planorex
