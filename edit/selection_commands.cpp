// The `sel` statement: `sel get`/`sel set` read and replace the pick keys; otherwise its words are
// items: 1..12 walk in modes 35..46 (or toggle a filter while the property switch is on), `*` `+`
// `-` `^` `0` change the selection state, `>` and `?` begin a pick for the script.
#include "edit/selection_commands.h"

#include <cmath>

#include "edit/editor_state.h"
#include "edit/pick.h"
#include "edit/selection.h"
#include "script/command_table.h"
#include "script/words.h"

namespace planorex {

namespace {

// Runs the `sel` statement by going through its words from left to right, each item acting at once
// on the selection state, so a tag range or filter set by one item is in place when a later one
// walks. NumberedItem consumes its own operand words and then toggles a filter or walks; the
// symbols are handled in SelCommand itself. `get` and `set` branch off to PickKeysCommand before
// the selection state is touched.
constexpr int kLastWord = kMaxWords - 1;  // word 62

void PickKeysCommand(EditorState& state, Words& words, bool get) {
    auto& keys = state.input.pickKeys;
    for (int k = 0; k < kPickKeys; ++k) {
        const int i = 2 + k;
        if (get) {
            if (!words.Absent(i)) {
                words.SetNumber(i, keys[k]);
            }
        } else if (words.Integer(i) > 0) {
            keys[k] = words.Integer(i);
        }
    }
}

// One walk in `mode`; the mode before it comes back afterwards.
void WalkInMode(EditorState& state, int mode) {
    SelectionState& sel = state.selection;
    const int saved = sel.mode;
    sel.mode = mode;
    SelectEntities(state);
    sel.mode = saved;
    DrawGridAndCursor(state);
}

// Items 1..12; returns the number of words the item took, 0 when it ends the statement.
int NumberedItem(EditorState& state, Words& words, int i, int n) {
    SelectionState& sel = state.selection;
    int taken = 1;
    if (n == 6) {
        if (i + 2 > kLastWord) {
            return 0;
        }
        sel.tagLower = static_cast<float>(words.Number(i + 1));
        sel.tagUpper = static_cast<float>(words.Number(i + 2));
        taken = 3;
    } else if (n == 7) {
        if (i + 1 > kLastWord) {
            return 0;
        }
        const double value = words.Number(i + 1);
        const double whole = std::trunc(value);
        sel.filterClass = static_cast<int>(whole);
        sel.filterSubtype = static_cast<int>(std::nearbyint((value - whole) * 10));
        taken = 2;
    }
    if (state.interpreter.selectPropertySwitch && n >= 6 && n <= 11) {
        SetFilter(state, n - 6, !FilterOn(state, n - 6));
    } else {
        WalkInMode(state, 34 + n);
    }
    return taken;
}

void SelCommand(EditorState& state, Words& words) {
    const std::string& first = words.Word(1);
    if (first == "get" || first == "set") {
        PickKeysCommand(state, words, first == "get");
        return;
    }
    Interpreter& ip = state.interpreter;
    SelectionState& sel = state.selection;
    const bool savedSinglePick = sel.singlePick;
    sel.singlePick = false;
    int i = 1;
    while (i <= words.Count()) {
        const std::string& item = words.Word(i);
        const int n = words.Integer(i);
        if (n >= 1 && n <= 12) {
            const int taken = NumberedItem(state, words, i, n);
            if (taken == 0) {
                break;
            }
            i += taken;
            continue;
        }
        if (item == "*") {
            sel.dragStart = FirstSelected(state.store);
        } else if (item == "+" || item == "-") {
            SetAddMode(state, item == "+");
        } else if (item == "^") {
            ip.selectPropertySwitch = !ip.selectPropertySwitch;
        } else if (item == "0") {
            if (i + 1 > kLastWord) {
                break;
            }
            ip.selectPropertySwitch = false;
            for (int f = 0; f < kFilterCount; ++f) {
                SetFilter(state, f, false);
            }
            SetAddMode(state, true);
            ClearSelection(state, words.Integer(i + 1) != 0);
            ++i;
        } else {
            if ((item == ">" || item == "?") && i < words.Count() && !PickPending(state)) {
                ScriptPick(state, item == ">" ? kPickButtonsOneEntity : kPickButtonsAll,
                           words.ShownTextFrom(i + 2), words.Integer(i + 1));
            }
            break;
        }
        ++i;
    }
    sel.singlePick = savedSinglePick;
    state.store.currentEntity = nullptr;
}

}  // namespace

void RegisterSelectionCommands(CommandTable& table) {
    RegisterCommand(table, "sel", LayerWord<SelCommand>);
}

}  // namespace planorex
