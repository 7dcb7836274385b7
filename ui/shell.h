// What the program shows a person: message boxes, prompt, status bar, command line. The Qt main
// window implements it; the headless shell prints message boxes to standard output and takes their
// default answer.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/system_values.h"

namespace planorex {

struct ProgramState;

enum class MessageKind { Information, Error, Confirmation };

struct MessageBoxRequest {
    std::string text;     // code page 1250; line breaks as CR LF or LF
    std::string caption;  // empty: message 0
    MessageKind kind = MessageKind::Information;
    std::vector<std::string> buttons;  // empty: one OK button (unless noButtons)
    int defaultButton = 0;             // index into buttons, the answer a headless run takes; -1: none

    // Set by the message boxes of ui/message_box.h, which have already done the beep, IoStatus, the
    // start-up-done flag and the picture: the window only lays the box out (LayoutMessageBox) and
    // shows it.
    bool prepared = false;
    bool noButtons = false;    // a box without any button (closed only by Escape or its close box)
    std::string hint;          // the window's hint
    std::string pictureName;   // stored name of the picture file, empty when there is none
    std::string pictureBytes;  // the picture's BMP file image, empty when it could not be loaded
    int pictureWidth = 0;
    int pictureHeight = 0;
    int storedLeft = -1;  // the remembered position (integers 384, 385); negative: centred
    int storedTop = -1;
};

class Shell : public SystemValueHooks {
public:
    // Shows a message box and returns the index of the button chosen; -1 when the box was closed
    // without one (Escape, the close box).
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Where the last message box was when it closed; false when the shell has no windows.
    virtual bool LastMessageBoxPosition(int& /*left*/, int& /*top*/) const { return false; }
    // Brings the system pointer and the stale panels back; every dialog runs it before it shows.
    virtual void ShowPointer() {}
    virtual void SetPrompt(const std::string& /*text*/) {}
    virtual void SetStatusText(const std::string& /*text*/) {}
    virtual void SetCommandLine(const std::string& /*text*/) {}
    virtual std::string CommandLine() const { return {}; }
    virtual void EnableMenus(bool /*enabled*/) {}
    // The statement field of the status bar (line:statement while stepping).
    virtual void SetStatementField(const std::string& /*text*/) {}
    // The undo button of the right panel: its hint and whether it can be pressed.
    virtual void SetUndoButton(const std::string& /*hint*/, bool /*enabled*/) {}
};

// The shell of a headless run.
class HeadlessShell : public Shell {
public:
    // Writes of the view values recompute the view of this program (when set).
    void ViewValuesChanged() override;
    int ShowMessageBox(const MessageBoxRequest& request) override;
    void SetPrompt(const std::string& text) override { prompt = text; }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetCommandLine(const std::string& text) override { commandLine = text; }
    std::string CommandLine() const override { return commandLine; }

    std::string prompt;
    std::string status;
    std::string commandLine;
    std::vector<std::string> shownMessages;
    std::vector<MessageBoxRequest> shownBoxes;
    // Answers a test gives, one per box (button index, -1 for Escape); when none is left the box
    // takes its default button.
    std::deque<int> scriptedAnswers;
    ProgramState* state = nullptr;
    bool printMessages = true;  // message boxes go to standard output
};

}  // namespace planorex
