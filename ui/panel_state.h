// What the top panel, the status bar and the button panels keep between refreshes: the numbers of
// the three pictures shown last, the last system value number of the value editor, and where the
// buttons reach the parts of the program that complete their work.
#pragma once

#include <functional>
#include <string>

namespace planorex {

struct ProgramState;

// Parts of the program the buttons hand over to. Empty hooks do nothing.
struct PanelHooks {
    // The status line is written again.
    std::function<void(ProgramState&)> refreshStatusLine;
};

struct PanelState {
    // The picture numbers of Image1..Image3 shown last; -1: none yet.
    int shownWidthPicture = -1;
    int shownLineTypePicture = -1;
    int shownLineStylePicture = -1;
    // The system value the value editor offered last.
    int lastEditedValue = 0;
    PanelHooks hooks;
};

}  // namespace planorex
