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
    // The built-in chooser of mode 1..5 (layers, colours, widths, line types, line styles), opened
    // when no script takes a click on the top panel.
    std::function<void(ProgramState&, int mode)> openChooser;
    // The system dialog: one or two labelled values; false when it was not confirmed or there is
    // no window. value1 and value2 come back as the user left them.
    std::function<bool(ProgramState&, const std::string& caption, const std::string& label1,
                       std::string& value1, const std::string& hint1, const std::string& label2,
                       std::string* value2, const std::string& hint2)>
        askValues;
    // Button 65: the undo of the last operation.
    std::function<void(ProgramState&)> undo;
    // Button 64: erases the last entity.
    std::function<void(ProgramState&)> eraseLast;
    // A pick option of the selection (35..39 and 46 are the buttons' options).
    std::function<void(ProgramState&, int option)> pickOption;
    // The pending pick ends (a click on 56..63 while a script runs).
    std::function<void(ProgramState&)> endPick;
    // Clears the selection without keeping the previous set (the erase button).
    std::function<void(ProgramState&)> clearSelection;
    // Enables buttons first..last (the pick buttons 65..79).
    std::function<void(ProgramState&, int first, int last, bool enabled)> enableButtons;
    // Hides the left panel before an icon of it runs (switch 45).
    std::function<void(ProgramState&)> hideLeftPanel;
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
    // The single-pick switch of the selection buttons.
    bool singlePick = false;
    PanelHooks hooks;
};

}  // namespace planorex
