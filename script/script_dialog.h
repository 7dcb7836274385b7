// The script dialog TForm3 as the program sees it: the numbering of its 105 controls, the click
// handler shared by them, showing and closing, the time-out, and the `dialog` statement.
#pragma once

#include <string>

#include "script/menus.h"

namespace planorex {

class Words;

// Control numbers: Bevel1..16 0..15, Label 16..31, Edit 32..47, Button 48..63, CheckBox 64..79,
// RadioButton 80..95, RadioGroup1..5 96..100, RadioGroup6..9 101..104.
constexpr int kFirstLabel = 16;
constexpr int kFirstEdit = 32;
constexpr int kFirstButton = 48;
constexpr int kFirstCheckBox = 64;
constexpr int kFirstRadioButton = 80;
constexpr int kFirstRadioGroup = 96;

// Lines of DLG.QVM the window's own events run.
constexpr int kDialogClosedLine = 1;
constexpr int kDialogMovedLine = 2;
constexpr int kDialogBackgroundLine = 3;

// What `dialog t k` addresses: a control, or item 1..3 of a radio group.
struct DialogAddress {
    int control = -1;  // 0..104; -1: nothing
    int item = 0;      // 0: the control itself; 1..3: an item of a radio group
};
// t = 1..8 and k = 1..16 as the statement gives them.
DialogAddress AddressOfControl(int type, int k);

// Sets the window definition's controls, captions and places (used at construction).
void ResetScriptDialogControls(ScriptDialogState& dialog);

// `Label1Click`: a click on a label, button, check box, radio button or radio group, or leaving an
// edit field. A button sets the result to its number and closes a modal dialog without running
// anything; otherwise the control's line of DLG.QVM runs when no run is active.
void ScriptDialogControlClick(ScriptState& state, int control);
// The dialog's own events: closed by the user or the program, moved (deactivated at a new place),
// a click on its background. Closed also clears the open flag.
void ScriptDialogClosed(ScriptState& state);
void ScriptDialogDeactivated(ScriptState& state, int left, int top);
void ScriptDialogBackgroundClick(ScriptState& state);
// The dialog was shown (modal or not) at (left, top): integers 388 and 389 remember it.
void ScriptDialogShownAt(ScriptState& state, int left, int top);

// Shows the dialog: without waiting (clicks run lines of DLG.QVM), or modally, returning when a
// button closed it. Without a window a modal dialog closes at once with the default button's number
// as its result (0 without a default button).
void ShowScriptDialog(ScriptState& state, bool modal);
// Closes the dialog; the result becomes -1 when it was open without waiting.
void CloseScriptDialog(ScriptState& state);
// Closes a dialog shown without waiting whose time-out (integer 432) has run out, or at once when
// forced: result -1, and line 1 does not run.
void CheckScriptDialogTimeout(ScriptState& state, bool force);
// A command asks for input: a dialog shown without waiting closes when the time-out is negative.
void CloseScriptDialogForInput(ScriptState& state);

// dialog / dlg.
void DialogCommand(ScriptState& state, Words& words);

}  // namespace planorex
