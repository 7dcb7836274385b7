// The pull-down and popup menus, the clicks on menu items and icon buttons, and the statements on
// the menus, the hint balloons, the command line and the main window: pdmenu, pumenu, edit, hint,
// form.
#include "script/menus.h"

#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/script_state.h"
#include "script/script_dialog.h"
#include "script/words.h"

namespace planorex {

// Statements of the other files of this subsystem.
void IconCommand(ScriptState& state, Words& words);
void MsgCommand(ScriptState& state, Words& words);
void GmenuCommand(ScriptState& state, Words& words);
void EditCommand(ScriptState& state, Words& words);

namespace {

// Virtual-key codes that CheckStepModeKeys passes to the host's KeyState.
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkAlt = 18;

void MenusChanged(ScriptState& state) {
    if (state.shell != nullptr) {
        state.shell->MenusChanged();
    }
}

// A property word: taken when given and not negative.
bool Given(Words& words, int i) {
    // A negative number works as a placeholder: `pdmenu 1 2 set -1 0` leaves the item's visibility
    // alone and still disables it.
    return !words.Absent(i) && words.Integer(i) >= 0;
}

// pdmenu m i get|set ... / pdmenu m i hint text...
void PdmenuCommand(ScriptState& state, Words& words) {
    const int m = words.Integer(1);
    const int i = words.Integer(2);
    if (m < 1 || m > kMenuCount || i < 0 || i > kItemsPerMenu || words.Absent(3)) {
        return;
    }
    PullDownMenuState& menu = state.menus.pullDown[static_cast<std::size_t>(m - 1)];
    const std::string& action = words.Word(3);
    if (i == 0) {
        if (action == "get") {
            words.SetNumber(4, menu.visible ? 1 : 0);
            words.SetText(5, menu.caption);
        } else if (action == "set") {
            if (Given(words, 4)) {
                menu.visible = words.Integer(4) != 0;
            }
            if (!words.Absent(5)) {
                menu.caption = words.TextFrom(5);
            }
            MenusChanged(state);
        }
        return;
    }
    MenuItemState& item = menu.items[static_cast<std::size_t>(i - 1)];
    if (action == "get") {
        words.SetNumber(4, item.visible ? 1 : 0);
        words.SetNumber(5, item.enabled ? 1 : 0);
        words.SetNumber(6, item.checked ? 1 : 0);
        words.SetNumber(7, item.breakKind);
        words.SetText(8, item.caption);
    } else if (action == "set") {
        if (Given(words, 4)) {
            item.visible = words.Integer(4) != 0;
        }
        if (Given(words, 5)) {
            item.enabled = words.Integer(5) != 0;
        }
        if (Given(words, 6)) {
            item.checked = words.Integer(6) != 0;
        }
        if (!words.Absent(7) && words.Integer(7) >= 0 && words.Integer(7) <= 2) {
            item.breakKind = words.Integer(7);
        }
        if (!words.Absent(8)) {
            item.caption = words.TextFrom(8);
        }
        MenusChanged(state);
    } else if (action == "hint") {
        // pdmenu m i hint text...: the item's hint (the text from word 4).
        item.hint = words.TextFrom(4);
        MenusChanged(state);
    }
}

// pumenu i enabled checked break caption...
void PumenuCommand(ScriptState& state, Words& words) {
    const int i = words.Integer(1);
    if (i < 1 || i > kPopupItemCount) {
        return;
    }
    MenuItemState& item = state.menus.popup.items[static_cast<std::size_t>(i - 1)];
    if (Given(words, 2)) {
        item.enabled = words.Integer(2) != 0;
    }
    if (Given(words, 3)) {
        item.checked = words.Integer(3) != 0;
    }
    if (!words.Absent(4) && words.Integer(4) >= 0 && words.Integer(4) <= 2) {
        item.breakKind = words.Integer(4);
    }
    if (!words.Absent(5)) {
        item.caption = words.TextFrom(5);
    }
    MenusChanged(state);
}

// V = pumenu n [alignment [x y]]: shows the first n items and waits; the item chosen, 0 for none.
double PumenuFunction(ScriptState& state, Words& words) {
    const int count = words.Integer(3);
    for (int i = 1; i <= kPopupItemCount; ++i) {
        state.menus.popup.items[static_cast<std::size_t>(i - 1)].visible = i <= count;
    }
    MenusChanged(state);
    int alignment = 0;
    if (!words.Absent(4) && words.Integer(4) < 3 && words.Integer(4) >= 0) {
        alignment = words.Integer(4);
    }
    const bool atPointer = words.Absent(6);
    state.window.popupChoice = 0;
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
        state.shell->ShowPopupMenu(count, alignment, atPointer, words.Integer(5), words.Integer(6));
    }
    CheckStepModeKeys(state);
    return state.window.popupChoice;
}

// hint get A B C D / hint set A B C D: colour, pause, short pause, hide pause.
void HintCommand(ScriptState& state, Words& words) {
    HintSettings& hints = state.menus.hints;
    if (words.Word(1) == "get") {
        words.SetNumber(2, hints.colour);
        words.SetNumber(3, hints.pause);
        words.SetNumber(4, hints.shortPause);
        words.SetNumber(5, hints.hidePause);
    } else if (words.Word(1) == "set") {
        if (!words.Absent(2)) {
            hints.colour = words.Integer(2);
        }
        if (Given(words, 3)) {
            hints.pause = words.Integer(3);
        }
        if (Given(words, 4)) {
            hints.shortPause = words.Integer(4);
        }
        if (Given(words, 5)) {
            hints.hidePause = words.Integer(5);
        }
        if (state.shell != nullptr) {
            state.shell->HintsChanged();
        }
    }
}

// form get S L T W H V X Y / form set S L T W H V X / form text...
void FormCommand(ScriptState& state, Words& words) {
    MainFormState& form = state.menus.form;
    const std::string& action = words.Word(1);
    if (action == "get") {
        if (state.shell != nullptr) {
            state.shell->ReadMainForm();
        }
        words.SetNumber(2, form.windowState);
        words.SetNumber(3, form.left);
        words.SetNumber(4, form.top);
        words.SetNumber(5, form.width);
        words.SetNumber(6, form.height);
        words.SetNumber(7, form.leftPanelVisible ? 1 : 0);
        words.SetNumber(8, form.leftPanelWidth);
        words.SetNumber(9, state.shell != nullptr ? state.shell->ScreenPixelsPerInch() : 96);
        return;
    }
    if (action == "set") {
        if (state.shell != nullptr) {
            state.shell->ReadMainForm();
        }
        if (!words.Absent(2) && words.Integer(2) >= 0 && words.Integer(2) <= 2) {
            form.windowState = words.Integer(2);
        }
        if (form.windowState == 0) {
            if (Given(words, 3)) {
                form.left = words.Integer(3);
            }
            if (Given(words, 4)) {
                form.top = words.Integer(4);
            }
            if (Given(words, 5)) {
                form.width = words.Integer(5);
            }
            if (Given(words, 6)) {
                form.height = words.Integer(6);
            }
        }
        if (Given(words, 7)) {
            form.leftPanelVisible = words.Integer(7) != 0;
        }
        if (Given(words, 8)) {
            form.leftPanelWidth = words.Integer(8);
        }
    } else {
        // Only the caption changes: the window keeps its place, size and state.
        if (state.shell != nullptr) {
            state.shell->ReadMainForm();
        }
        form.caption = words.TextFrom(1);
    }
    if (state.shell != nullptr) {
        state.shell->MainFormChanged();
    }
}

}  // namespace

// Gives every icon its standard place at construction, so an icon has a position before a script
// sets one.
MenuState::MenuState() {
    for (int n = 1; n <= kIconCount; ++n) {
        DefaultIconPlace(n, icons[static_cast<std::size_t>(n - 1)]);
    }
}

// Icon 7 has index 6, so it lands in the second column and second row: left 1 + 24 = 25, top 362 +
// 24 = 386. Icon 66 is the sixth of the left panel, index 5: left and top are both 2 + 24 = 26.
// The number is not checked here; callers pass 1 to 168.
void DefaultIconPlace(int n, IconButtonState& icon) {
    // Right panel: five a row below the fixed buttons; left panel: four a row.
    if (n <= kRightPanelIcons) {
        const int index = n - 1;
        icon.left = 1 + (index % 5) * 24;
        icon.top = kRightIconsMinimumTop + (index / 5) * 24;
    } else {
        const int index = n - kRightPanelIcons - 1;
        icon.left = 2 + (index % 4) * 24;
        icon.top = 2 + (index / 4) * 24;
    }
    icon.width = 24;
    icon.height = 24;
}

bool PullDownItemClick(ScriptState& state, int menu, int item) {
    if (state.interpreter.running || menu < 1 || menu > kMenuCount || item < 1 || item > kItemsPerMenu) {
        return false;
    }
    return RunMenuLine(state, kPullDownMenuFile, PullDownItemLine(menu, item));
}

bool IconButtonClick(ScriptState& state, int button) {
    const int item = IconItemOfButton(button);
    if (state.interpreter.running || item == 0) {
        return false;
    }
    if (item > kRightPanelIcons && state.values.Switch(kHideLeftPanelOnIcon) != 0 &&
        state.menus.form.leftPanelVisible) {
        state.menus.form.leftPanelVisible = false;
        if (state.shell != nullptr) {
            state.shell->MainFormChanged();
        }
    }
    return RunMenuLine(state, kIconMenuFile, item);
}

void CheckStepModeKeys(ScriptState& state) {
    Host* host = state.host;
    if (host != nullptr && host->KeyState(kVkShift) < 0 && host->KeyState(kVkControl) < 0 &&
        host->KeyState(kVkAlt) < 0) {
        SetSystemValue(state.values, kStepMode, 1);
    }
}

void InstallMenuHooks(ScriptState& state) {
    InterpreterHooks& hooks = state.interpreter.hooks;
    hooks.closeScriptDialog = CloseScriptDialog;
    hooks.dialogTimeoutCheck = [](ScriptState& program) { CheckScriptDialogTimeout(program, false); };
    hooks.dialogOpen = &state.menus.dialog.open;
}

// The word pumenu is registered twice: as a statement it sets up one item, as a numeric function
// it shows the menu and returns the choice. The words dialog and dlg share one handler.
void RegisterMenuCommands(CommandTable& table) {
    RegisterCommand(table, "pdmenu", PdmenuCommand);
    RegisterCommand(table, "pumenu", PumenuCommand);
    RegisterNumericFunction(table, "pumenu", PumenuFunction);
    RegisterCommand(table, "icon", IconCommand);
    RegisterCommand(table, "dialog", DialogCommand);
    RegisterCommand(table, "dlg", DialogCommand);
    RegisterCommand(table, "msg", MsgCommand);
    RegisterCommand(table, "gmenu", GmenuCommand);
    RegisterCommand(table, "edit", EditCommand);
    RegisterCommand(table, "hint", HintCommand);
    RegisterCommand(table, "form", FormCommand);
}

}  // namespace planorex
