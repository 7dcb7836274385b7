// The headless shell: message boxes become lines on standard output.
#include "ui/headless_shell.h"

#include <cstdio>

#include "core/shell.h"
#include "edit/feedback.h"
#include "render/view.h"
#include "ui/program_state.h"

namespace planorex {

// Stands in for a window: view and feedback calls go on to the render functions, and message boxes
// are recorded and answered without waiting for a user. The forwarding methods do nothing while
// state is null; ShowMessageBox does not need it.
void HeadlessShell::ViewValuesChanged() {
    if (state != nullptr) {
        ViewValuesWritten(*state);
    }
}

void HeadlessShell::HideCursor() {
    if (state != nullptr) {
        HideFeedback(*state);
    }
}

void HeadlessShell::ShowCursor() {
    if (state != nullptr) {
        ShowFeedback(*state);
    }
}

void HeadlessShell::RefreshStatusLine() {
    if (state != nullptr) {
        ShowCoordinates(*state);
    }
}

void HeadlessShell::RemoveMarkerFrame() {
    if (state != nullptr) {
        ShowMarkerFrame(*state, false);
    }
}

void HeadlessShell::DrawMarkerFrame() {
    if (state != nullptr) {
        ShowMarkerFrame(*state, true);
    }
}

int HeadlessShell::ShowMessageBox(const MessageBoxRequest& request) {
    shownMessages.push_back(request.text);
    shownBoxes.push_back(request);
    if (printMessages) {
        std::string text;
        for (char c : request.text) {
            if (c != '\r') {
                text += c;
            }
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // Scripted answers are used up from the front, one per box, as zero-based button indexes. Once
    // they run out, the default button answers, so an unattended run goes on.
    if (!scriptedAnswers.empty()) {
        int answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
        return answer;
    }
    return request.defaultButton;
}

}  // namespace planorex
