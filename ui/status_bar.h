// The status bar StatusBar1 as plain data: the statement field (panel 1) and its hint, and where a
// click on each panel goes. Panels 0, 2 and 3 show the cursor coordinates and the status line.
#pragma once

#include <string>

#include "script/input_request.h"

namespace planorex {

struct ProgramState;

constexpr int kMsgCoordinatePanelHint = 128;
constexpr int kMsgScriptPanelHint = 129;
constexpr int kMsgStatusPanelHint = 130;
constexpr int kStatementFieldLength = 8;

// Panel 1: "QVP" while a script runs; in step mode ":" or, while a script runs at a known line,
// line ":" statement (at most 8 characters); empty otherwise.
std::string ScriptPanelText(const ProgramState& state, bool stepFlag);
// Message 129; while a script runs, message 129 + " (" + the program name + ")".
std::string ScriptPanelHint(const ProgramState& state);
// Writes panel 1 (and its hint) through the shell.
void SetScriptPanel(ProgramState& state, bool stepFlag);

enum class PanelButton { Left, Right };

// A click on status panel 0..3.
//  0: left switches sounds on and, outside a run, runs the end-of-command processing; right switches
//     them off.
//  1: left releases a step of step mode; right toggles step mode.
//  2, 3: left toggles switch 17 while coordinates are shown (switch 14); right toggles switch 9 in
//     pick mode or while the drag preview of a scaling is shown outside navigation.
void StatusPanelClick(ProgramState& state, int panel, PanelButton button);

}  // namespace planorex
