// What the program shows a person: message boxes, prompt, status bar, command line. The Qt main
// window implements it; the headless shell prints message boxes to standard output and takes their
// default answer.
#pragma once

#include <string>
#include <vector>

#include "core/system_values.h"

namespace planorex {

enum class MessageKind { Information, Error, Confirmation };

struct MessageBoxRequest {
    std::string text;     // code page 1250; line breaks as CR LF or LF
    std::string caption;  // empty: message 0
    MessageKind kind = MessageKind::Information;
    std::vector<std::string> buttons;  // empty: one OK button
    int defaultButton = 0;             // index into buttons, the answer a headless run takes
};

class Shell : public SystemValueHooks {
public:
    // Shows a message box and returns the index of the button chosen; -1 when the box was closed
    // without one (Escape, the close box).
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual void SetPrompt(const std::string& /*text*/) {}
    virtual void SetStatusText(const std::string& /*text*/) {}
    virtual void SetCommandLine(const std::string& /*text*/) {}
    virtual std::string CommandLine() const { return {}; }
    virtual void EnableMenus(bool /*enabled*/) {}
    // The statement field of the status bar (line:statement while stepping).
    virtual void SetStatementField(const std::string& /*text*/) {}
};

// The shell of a headless run.
class HeadlessShell : public Shell {
public:
    int ShowMessageBox(const MessageBoxRequest& request) override;
    void SetPrompt(const std::string& text) override { prompt = text; }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetCommandLine(const std::string& text) override { commandLine = text; }
    std::string CommandLine() const override { return commandLine; }

    std::string prompt;
    std::string status;
    std::string commandLine;
    std::vector<std::string> shownMessages;
    bool printMessages = true;  // message boxes go to standard output
};

}  // namespace planorex
