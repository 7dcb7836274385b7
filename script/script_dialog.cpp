// The script dialog: its controls, their numbers and clicks, showing, closing and the time-out, and
// the `dialog` statement with its forms (choosers, font, colours, integer dialog, controls, show).
#include "script/script_dialog.h"

#include <cstdlib>

#include "core/message_boxes.h"
#include "script/interpreter.h"
#include "script/script_state.h"
#include "script/words.h"

namespace planorex {

namespace {

// Runs the one dialog that scripts can define, whose controls sit in a flat array in
// state.menus.dialog. DialogCommand reads a statement and changes that state, and the shell is
// told to redraw, show or close the window. User events come back through the ScriptDialog
// functions, which mostly run a line of the dialog menu file, chosen by control number or event.
// The field result ties the two sides together: 0 for nothing yet, a positive button number after
// a click, -1 when the program or the time-out closed the dialog.
constexpr int kRowPitch = 32;
constexpr int kFirstRowTop = 8;

// Indexed by type number 1 to 6, in the order of DialogControlType; ResetScriptDialogControls uses
// the same number for both, so the two must stay in step.
const char* const kTypeNames[] = {"", "Bevel", "Label", "Edit", "Button", "CheckBox", "RadioButton"};

void DialogChanged(ScriptState& state) {
    if (state.shell != nullptr) {
        state.shell->ScriptDialogChanged();
    }
}

int PixelsPerInch(const ScriptState& state) {
    return state.shell != nullptr ? state.shell->ScreenPixelsPerInch() : 96;
}

// A negative number counts as left out, so a script can write -1 to skip a setting and still give
// a later one.
bool Given(Words& words, int i) {
    return !words.Absent(i) && words.Integer(i) >= 0;
}

// Colours are numbers from 0 to 255; anything else leaves the colour as it was.
bool ColourGiven(Words& words, int i) {
    return Given(words, i) && words.Integer(i) < 256;
}

void RunDialogLine(ScriptState& state, int line) {
    if (!state.interpreter.running) {
        RunMenuLine(state, kDialogMenuFile, line);
    }
}

// The window is closed (by the program); the window's own close handler has the last word.
void CloseWindow(ScriptState& state) {
    ScriptDialogState& dialog = state.menus.dialog;
    if (state.shell != nullptr && (dialog.open || dialog.modalShown)) {
        state.shell->CloseScriptDialog();
    }
    dialog.open = false;
}

// Words 4..9: visible, enabled, left, top, width, height.
void SetCommonWords(ScriptState& state, Words& words, DialogControlState& control) {
    const int ppi = PixelsPerInch(state);
    if (Given(words, 4)) {
        control.visible = words.Integer(4) != 0;
    }
    if (Given(words, 5)) {
        control.enabled = words.Integer(5) != 0;
    }
    if (Given(words, 6)) {
        control.left = ScaleToScreen(words.Integer(6), ppi);
    }
    if (Given(words, 7)) {
        control.top = ScaleToScreen(words.Integer(7), ppi);
    }
    if (Given(words, 8)) {
        control.width = ScaleToScreen(words.Integer(8), ppi);
    }
    if (Given(words, 9)) {
        control.height = ScaleToScreen(words.Integer(9), ppi);
    }
}

void GetCommonWords(ScriptState& state, Words& words, const DialogControlState& control) {
    const int ppi = PixelsPerInch(state);
    words.SetNumber(4, control.visible ? 1 : 0);
    int enabled = control.enabled ? 1 : 0;
    if (control.type == DialogControlType::Button && control.isDefault) {
        enabled += 1;
    }
    words.SetNumber(5, enabled);
    words.SetNumber(6, ScaleFromScreen(control.left, ppi));
    words.SetNumber(7, ScaleFromScreen(control.top, ppi));
    words.SetNumber(8, ScaleFromScreen(control.width, ppi));
    words.SetNumber(9, ScaleFromScreen(control.height, ppi));
}

// Captions and hints are shown texts; an edit field's text is a value and stays as it stands.
void SetCaption(Words& words, int i, std::string& caption, bool shown = true) {
    if (Given(words, i)) {
        caption = shown ? words.ShownText(i) : words.Text(i);
    }
}

void SetHint(Words& words, int i, std::string& hint) {
    if (!words.Absent(i)) {
        hint = words.ShownTextFrom(i);
    }
}

// Radio buttons with the same parent exclude each other.
void CheckRadioButton(ScriptDialogState& dialog, int control) {
    for (int n = kFirstRadioButton; n < kFirstRadioGroup; ++n) {
        dialog.controls[static_cast<std::size_t>(n)].checked = n == control;
    }
}

void SetControl(ScriptState& state, Words& words, DialogControlState& control, int number) {
    ScriptDialogState& dialog = state.menus.dialog;
    SetCommonWords(state, words, control);
    switch (control.type) {
        case DialogControlType::Bevel:
            if (!words.Absent(10) && (words.Integer(10) == 0 || words.Integer(10) == 1)) {
                control.bevelStyle = words.Integer(10);
            }
            SetHint(words, 11, control.hint);
            return;  // bevels take no font
        case DialogControlType::Label:
        case DialogControlType::Edit:
            if (ColourGiven(words, 10)) {
                control.colour = words.Integer(10);
            }
            SetCaption(words, 11, control.caption, control.type == DialogControlType::Label);
            SetHint(words, 12, control.hint);
            break;
        case DialogControlType::Button:
            if (Given(words, 5)) {
                const bool makeDefault = words.Integer(5) == 2;
                if (makeDefault) {
                    for (int n = kFirstButton; n < kFirstCheckBox; ++n) {
                        dialog.controls[static_cast<std::size_t>(n)].isDefault = false;
                    }
                }
                control.isDefault = makeDefault;
            }
            SetCaption(words, 10, control.caption);
            SetHint(words, 11, control.hint);
            // Buttons take the style and height of the dialog font only.
            control.font.style = dialog.font.style;
            control.font.height = dialog.font.height;
            return;
        case DialogControlType::CheckBox:
        case DialogControlType::RadioButton:
            if (ColourGiven(words, 10)) {
                control.colour = words.Integer(10);
            }
            SetCaption(words, 11, control.caption);
            if (Given(words, 12)) {
                control.checked = words.Integer(12) != 0;
                if (control.type == DialogControlType::RadioButton && control.checked) {
                    CheckRadioButton(dialog, number);
                }
            }
            SetHint(words, 13, control.hint);
            break;
        case DialogControlType::RadioGroup:
            if (ColourGiven(words, 10)) {
                control.colour = words.Integer(10);
            }
            SetCaption(words, 11, control.caption);
            SetHint(words, 12, control.hint);
            break;
    }
    control.font = dialog.font;
}

void GetControl(ScriptState& state, Words& words, const DialogControlState& control) {
    GetCommonWords(state, words, control);
    switch (control.type) {
        case DialogControlType::Bevel:
            words.SetNumber(10, control.bevelStyle);
            words.SetText(11, control.hint);
            break;
        case DialogControlType::Label:
        case DialogControlType::Edit:
        case DialogControlType::Button:
        case DialogControlType::RadioGroup:
            words.SetText(10, control.caption);
            words.SetText(11, control.hint);
            break;
        case DialogControlType::CheckBox:
        case DialogControlType::RadioButton:
            words.SetText(10, control.caption);
            words.SetNumber(11, control.checked ? 1 : 0);
            words.SetText(12, control.hint);
            break;
    }
}

void SetItem(Words& words, DialogControlState& group, int item) {
    // Items count from 1 in a script's address and from 0 in the array. Item 0 means the group
    // itself and must not get here.
    RadioItemState& state = group.items[static_cast<std::size_t>(item - 1)];
    if (Given(words, 4)) {
        state.enabled = words.Integer(4) != 0;
    }
    if (ColourGiven(words, 5)) {
        state.colour = words.Integer(5);
    }
    SetCaption(words, 6, state.caption);
    if (Given(words, 7)) {
        state.checked = words.Integer(7) != 0;
        // Checking an item clears the rest of its group; unchecking it selects no other item.
        if (state.checked) {
            for (int i = 0; i < group.itemCount; ++i) {
                group.items[static_cast<std::size_t>(i)].checked = i == item - 1;
            }
        }
    }
}

void GetItem(Words& words, const DialogControlState& group, int item) {
    const RadioItemState& state = group.items[static_cast<std::size_t>(item - 1)];
    // As with whole controls, the colour is left out, so the caption is read into word 5 though it
    // is set from word 6.
    words.SetNumber(4, state.enabled ? 1 : 0);
    words.SetText(5, state.caption);
    words.SetNumber(6, state.checked ? 1 : 0);
}

// dialog int lo hi V caption prompt...
void IntegerDialog(ScriptState& state, Words& words) {
    PictureDialog& dialog = state.pictureDialog;
    const int lo = words.Integer(2);
    dialog.lo = lo >= 0 && lo <= 255 ? lo : 0;
    const int hi = words.Integer(3);
    dialog.hi = !words.Absent(3) && hi >= dialog.lo && hi <= 255 ? hi : 255;
    const int preset = words.Integer(4);
    dialog.choice = !words.Absent(4) && preset >= dialog.lo && preset <= dialog.hi ? preset : -1;
    if (state.interpreter.hooks.showChooser) {
        state.interpreter.hooks.showChooser(state, kIntegerDialog, words.ShownText(5),
                                            words.ShownTextFrom(6));
    }
    words.SetNumber(4, dialog.choice);
    CheckStepModeKeys(state);
}

void DialogFontCommand(ScriptState& state, Words& words) {
    ScriptDialogState& dialog = state.menus.dialog;
    if (words.Word(2) == "null") {
        dialog.font = dialog.defaultFont;
        return;
    }
    if (Given(words, 2)) {
        dialog.font.style = words.Integer(2) & 15;
    }
    if (Given(words, 3)) {
        dialog.font.height = words.Integer(3);
    }
    if (ColourGiven(words, 4)) {
        dialog.font.colour = words.Integer(4);
    }
}

void ShowCommand(ScriptState& state, Words& words, bool modal) {
    ScriptDialogState& dialog = state.menus.dialog;
    CloseScriptDialog(state);
    const int ppi = PixelsPerInch(state);
    if (!words.Absent(2) && words.Integer(2) >= 1) {
        dialog.clientWidth = ScaleToScreen(words.Integer(2), ppi);
    }
    if (!words.Absent(3) && words.Integer(3) >= 1) {
        dialog.clientHeight = ScaleToScreen(words.Integer(3), ppi);
    }
    if (ColourGiven(words, 4)) {
        dialog.colour = words.Integer(4);
    }
    if (!words.Absent(5)) {
        dialog.caption = words.ShownTextFrom(5);
    }
    DialogChanged(state);
    ShowScriptDialog(state, modal);
    CheckStepModeKeys(state);
}

}  // namespace

// Turns a type and number from a script into a place in the control array, with an item for the
// parts of a radio group. Numbers that name nothing leave the address as constructed, and
// DialogCommand ignores the statement when the control is negative.
DialogAddress AddressOfControl(int type, int k) {
    DialogAddress a;
    if (k < 1 || k > 16) {
        return a;
    }
    if (type >= 1 && type <= 6) {
        // Sixteen controls for each type: type 4 with number 3 is 3 * 16 + 2 = 50, which is
        // Button3.
        a.control = (type - 1) * 16 + (k - 1);
    } else if (type == 7) {
        // RadioGroup1..5 in slots of three: the group, then its items 1 and 2.
        const int group = (k - 1) / 3;
        if (group < 5) {
            // Number 5 gives group 1 and item 1, so the first item of RadioGroup2. Number 16 would
            // be a sixth group and stays without an address.
            a.control = kFirstRadioGroup + group;
            a.item = (k - 1) % 3;
        }
    } else if (type == 8) {
        // RadioGroup6 at 1 with items 2 and 3; RadioGroup7..9 in slots of four from 4.
        if (k <= 3) {
            a.control = kFirstRadioGroup + 5;
            a.item = k - 1;
        } else {
            // Number 9 gives (9 - 4) / 4 = 1 with remainder 1, so the first item of RadioGroup8.
            const int group = (k - 4) / 4;
            if (group < 3) {
                a.control = kFirstRadioGroup + 6 + group;
                a.item = (k - 4) % 4;
            }
        }
    }
    return a;
}

// Gives the dialog a colour table of its own, copied from freshly reset system values. A later
// `dialog color` with `set` changes this copy and leaves the drawing's colours alone.
ScriptDialogState::ScriptDialogState() {
    SystemValues fresh;
    ResetSystemValues(fresh);
    for (int n = 0; n < 256; ++n) {
        colours[static_cast<std::size_t>(n)] = fresh.ColourValue(n);
    }
    ResetScriptDialogControls(*this);
}

void ResetScriptDialogControls(ScriptDialogState& dialog) {
    for (int number = 0; number < kDialogControlCount; ++number) {
        DialogControlState& c = dialog.controls[static_cast<std::size_t>(number)];
        // A fresh state wipes what a script has set, such as hints, checks and the default button,
        // before the standard layout is filled in.
        c = DialogControlState();
        if (number < kFirstRadioGroup) {
            // The inverse of AddressOfControl for types 1 to 6: number 50 gives type 4 and n 3, so
            // Button3 at left 108 and top 8 + 2 * 32 = 72.
            const int type = number / 16 + 1;
            const int n = number % 16 + 1;
            c.type = static_cast<DialogControlType>(type);
            c.name = kTypeNames[type] + std::to_string(n);
            c.top = kFirstRowTop + (n - 1) * kRowPitch;
            static const int kLefts[] = {0, 8, 40, 72, 108, 148, 208};
            static const int kWidths[] = {0, 24, 28, 28, 32, 52, 52};
            static const int kHeights[] = {0, 24, 13, 21, 24, 17, 17};
            c.left = kLefts[type];
            c.width = kWidths[type];
            c.height = kHeights[type];
            if (c.type != DialogControlType::Bevel) {
                c.caption = c.name;
            }
        } else {
            const int group = number - kFirstRadioGroup + 1;
            c.type = DialogControlType::RadioGroup;
            c.name = "RadioGroup" + std::to_string(group);
            c.caption = c.name;
            c.width = 80;
            // The item counts match the slots in AddressOfControl: a group with two items takes
            // three numbers, one with three items takes four. Change them together, or an address
            // could name an item beyond the count.
            if (group <= 5) {
                c.left = 268;
                c.top = kFirstRowTop + (group - 1) * 102;
                c.height = 94;
                c.itemCount = 2;
            } else if (group == 6) {
                c.left = 356;
                c.top = kFirstRowTop;
                c.height = 94;
                c.itemCount = 2;
            } else {
                c.left = 356;
                // The tall groups stand below RadioGroup6: RadioGroup8 gets top 8 + 102 + 136 =
                // 246.
                c.top = kFirstRowTop + 102 + (group - 7) * 136;
                c.height = 128;
                c.itemCount = 3;
            }
            for (int i = 0; i < c.itemCount; ++i) {
                c.items[static_cast<std::size_t>(i)].caption = "Item" + std::to_string(i + 1);
            }
        }
        c.font = dialog.defaultFont;
    }
}

void ScriptDialogControlClick(ScriptState& state, int control) {
    ScriptDialogState& dialog = state.menus.dialog;
    if (control < 0 || control >= kDialogControlCount) {
        return;
    }
    if (control >= kFirstButton && control < kFirstCheckBox) {
        dialog.result = control - kFirstButton + 1;
        if (dialog.modalShown) {
            // The modal dialog closes; the statement that showed it goes on.
            if (state.shell != nullptr) {
                state.shell->CloseScriptDialog();
            }
            return;
        }
    }
    RunDialogLine(state, control);
}

void ScriptDialogClosed(ScriptState& state) {
    ScriptDialogState& dialog = state.menus.dialog;
    const bool runCloseLine = dialog.open && dialog.result >= 0;
    dialog.open = false;
    if (runCloseLine) {
        dialog.result = 0;
        RunDialogLine(state, kDialogClosedLine);
    }
}

void ScriptDialogDeactivated(ScriptState& state, int left, int top) {
    std::int32_t& storedLeft = state.values.Integer(kScriptDialogPosition);
    std::int32_t& storedTop = state.values.Integer(kScriptDialogPosition + 1);
    if (left == storedLeft && top == storedTop) {
        return;
    }
    storedLeft = left;
    storedTop = top;
    RunDialogLine(state, kDialogMovedLine);
}

void ScriptDialogBackgroundClick(ScriptState& state) {
    RunDialogLine(state, kDialogBackgroundLine);
}

void ScriptDialogShownAt(ScriptState& state, int left, int top) {
    state.values.Integer(kScriptDialogPosition) = left;
    state.values.Integer(kScriptDialogPosition + 1) = top;
}

void ShowScriptDialog(ScriptState& state, bool modal) {
    ScriptDialogState& dialog = state.menus.dialog;
    dialog.result = 0;
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
    }
    if (!modal) {
        dialog.open = true;
        dialog.shownAtTick = state.host != nullptr ? state.host->TickCount() : 0;
        if (state.shell != nullptr) {
            state.shell->ShowScriptDialog(false);
        }
        return;
    }
    dialog.modalShown = true;
    const bool shown = state.shell != nullptr && state.shell->ShowScriptDialog(true);
    dialog.modalShown = false;
    if (!shown) {
        // No window: the default button, as Enter would press it.
        for (int n = kFirstButton; n < kFirstCheckBox; ++n) {
            const DialogControlState& button = dialog.controls[static_cast<std::size_t>(n)];
            if (button.isDefault && button.visible && button.enabled) {
                dialog.result = n - kFirstButton + 1;
            }
        }
    }
}

void CloseScriptDialog(ScriptState& state) {
    ScriptDialogState& dialog = state.menus.dialog;
    if (dialog.open) {
        dialog.result = -1;
    }
    CloseWindow(state);
}

void CheckScriptDialogTimeout(ScriptState& state, bool force) {
    ScriptDialogState& dialog = state.menus.dialog;
    if (!dialog.open) {
        return;
    }
    if (!force) {
        const std::int64_t timeout = state.values.Integer(kDialogTimeout);
        if (timeout == 0) {
            return;
        }
        const std::uint64_t now = state.host != nullptr ? state.host->TickCount() : dialog.shownAtTick;
        const std::uint64_t elapsed =
            now >= dialog.shownAtTick ? now - dialog.shownAtTick : dialog.shownAtTick - now;
        if (elapsed < static_cast<std::uint64_t>(std::llabs(timeout)) * 1000u) {
            return;
        }
    }
    dialog.result = -1;
    CloseWindow(state);
}

void CloseScriptDialogForInput(ScriptState& state) {
    if (state.menus.dialog.open && state.values.Integer(kDialogTimeout) < 0) {
        CheckScriptDialogTimeout(state, true);
    }
}

void DialogCommand(ScriptState& state, Words& words) {
    ScriptDialogState& dialog = state.menus.dialog;
    const std::string& sub = words.Word(1);
    if (words.Count() == 1) {
        static const char* const kChoosers[] = {"", "layer", "color", "width", "sline", "tline"};
        for (int mode = kLayerChooser; mode <= kLineStyleChooser; ++mode) {
            if (sub == kChoosers[mode]) {
                if (state.interpreter.hooks.openTopPanelChooser) {
                    state.interpreter.hooks.openTopPanelChooser(state, mode);
                }
                CheckStepModeKeys(state);
                return;
            }
        }
        if (sub == "null") {
            CloseScriptDialog(state);
            dialog.font = dialog.defaultFont;
            for (DialogControlState& control : dialog.controls) {
                control.visible = false;
            }
            DialogChanged(state);
            return;
        }
        if (sub == "close") {
            CloseScriptDialog(state);
            return;
        }
    }
    if (sub == "fnt") {
        DialogFontCommand(state, words);
        return;
    }
    if (sub == "int") {
        IntegerDialog(state, words);
        return;
    }
    if (sub == "color") {
        const int c = words.Integer(2);
        if (c < 0 || c > 255) {
            return;
        }
        if (words.Word(3) == "get") {
            words.SetNumber(4, dialog.colours[static_cast<std::size_t>(c)]);
        } else if (words.Word(3) == "set" && !words.Absent(4)) {
            dialog.colours[static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(words.Integer(4));
            DialogChanged(state);
        }
        return;
    }
    if (sub == "show" || sub == "mshow") {
        ShowCommand(state, words, sub == "mshow");
        return;
    }
    if (sub == "status") {
        words.SetNumber(2, dialog.result);
        words.SetNumber(3, dialog.open ? 1 : 0);
        dialog.result = 0;
        return;
    }
    const DialogAddress address = AddressOfControl(words.Integer(1), words.Integer(2));
    if (address.control < 0) {
        return;
    }
    DialogControlState& control = dialog.controls[static_cast<std::size_t>(address.control)];
    const std::string& action = words.Word(3);
    if (address.item > 0) {
        if (action == "get") {
            GetItem(words, control, address.item);
        } else if (action == "set") {
            SetItem(words, control, address.item);
            DialogChanged(state);
        }
        return;
    }
    if (action == "get") {
        GetControl(state, words, control);
    } else if (action == "set") {
        SetControl(state, words, control, address.control);
        DialogChanged(state);
    }
}

}  // namespace planorex
