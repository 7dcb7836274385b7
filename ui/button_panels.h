// The right panel's view and function buttons as plain data: what a left or right click on button
// n does, which buttons are down, the undo button's hint, and the repeat of a function button by
// Enter. The window only reports clicks and shows the states.
#pragma once

#include <string>

#include "core/texts_file.h"
#include "script/input_request.h"

namespace planorex {

struct ProgramState;

constexpr int kCollectButtonNumber = 41;
constexpr int kFirstSnapButton = 42;  // object-snap modes 1..12 are buttons 42..53

// Presses or releases right-panel button n without its click.
void SetButtonDown(ProgramState& state, int n, bool down);

// A left click on right-panel button n (1..80). `down` is the button's state after the click
// (toggles); modifiers are those held when the button was released.
void RightPanelClick(ProgramState& state, int n, bool down, KeyModifiers modifiers);
// A right click on button n: the value dialogs, the stores of saved views and property sets with
// Ctrl, the class filters with Ctrl.
void RightPanelRightClick(ProgramState& state, int n, KeyModifiers modifiers);

// The drawing-aid buttons 27..30 as switches 65..68 make them.
struct DrawingAidButtons {
    bool grid = false;        // 27
    bool orthogonal = false;  // 28
    bool angle = false;       // 29
    bool snap = false;        // 30
};
DrawingAidButtons DrawingAidButtonStates(ProgramState& state);
// Presses and releases buttons 27..30 as the switches stand.
void RefreshDrawingAidButtons(ProgramState& state);

// The repeat code a function button leaves for Enter (0: none).
int RepeatCodeOfButton(int n);
// Enter on an empty command line: the function button of the repeat code is clicked again.
void RepeatButtonCode(ProgramState& state, int code);

// Connects Enter's repeat of the function buttons and the top-panel actions of the drawing area's
// right button to the input handling.
void InstallPanels(ProgramState& state);

}  // namespace planorex
