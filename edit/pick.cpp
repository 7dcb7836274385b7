// The parts of the pick that do not touch the request record: beginning picks from the pick buttons
// and scripts, Escape during a pick, the end of the pick.
#include "edit/pick.h"

namespace planorex {

namespace {

PickInputHooks& HooksOf(EditorState& state) {
    return state.selection.pickInput;
}

// Begins a kind-6 request and records its prompt A and sound B, so that the pick can begin again.
void BeginPick(EditorState& state, const PickRequestSpec& spec) {
    SelectionState& sel = state.selection;
    sel.savedPrompt = spec.promptA.substr(0, 127);
    sel.savedSound = spec.soundB;
    sel.automaticWindow = false;
    if (HooksOf(state).beginPickRequest) {
        HooksOf(state).beginPickRequest(state, spec);
    }
}

void PressButton(EditorState& state, int button, bool down) {
    if (state.selection.hooks.setButton) {
        state.selection.hooks.setButton(state, button, down);
    }
}

// Single-pick switch off, the last picked entity forgotten, the status prefix back.
void EndSinglePick(EditorState& state) {
    state.selection.singlePick = false;
    state.store.lastPicked = nullptr;
    if (state.shell != nullptr) {
        state.shell->SetStatusText(state.selection.statusPrefix);
    }
}

}  // namespace

PickInputHooks& PickHooks(EditorState& state) {
    return HooksOf(state);
}

bool PickPending(const EditorState& state) {
    return state.interpreter.modes.pickModeEntered;
}

void PickButtonAction(EditorState& state, int mode, const std::function<void(EditorState&)>& rightClick) {
    SelectionState& sel = state.selection;
    PickRequestSpec spec;
    switch (mode) {
        case kSelectPick:
            if (sel.singlePick && state.interpreter.modes.pickButtonMode == kPickButtonsOneEntity) {
                if (rightClick) {
                    rightClick(state);
                }
                return;
            }
            EndSinglePick(state);
            SetSelectionMode(state, kSelectPick);
            spec.pointsRequired = 1;
            spec.promptA = Message(state, 107);
            spec.soundB = 30;
            BeginPick(state, spec);
            return;
        case kSelectWindow:
            spec = {2, Message(state, 105), Message(state, 106), 28, 29, 1};
            break;
        case kSelectCrossing:
            spec = {2, Message(state, 108), Message(state, 109), 31, 32, 1};
            break;
        case kSelectFence:
            spec = {2, Message(state, 110), Message(state, 111), 33, 34, 0};
            break;
        default:
            return;
    }
    EndSinglePick(state);
    SetSelectionMode(state, mode);
    BeginPick(state, spec);
}

void SelectionButtonClicked(EditorState& state, int button,
                            const std::function<void(EditorState&)>& rightClick) {
    if (button == kSelectAllButton) {
        SelectAllByButton(state);
    } else if (button >= kFirstSubModeButton && button < kFirstSubModeButton + 4) {
        PickButtonAction(state, kSelectWindow + button - kFirstSubModeButton, rightClick);
    } else if (button >= kFirstFilterButton && button < kFirstFilterButton + kFilterCount) {
        const int filter = button - kFirstFilterButton;
        SetFilter(state, filter, !FilterOn(state, filter));
    } else if (button == kNewestButton) {
        SelectByOption(state, kSelectNewest);
    } else if (button == kAddButton || button == kRemoveButton) {
        SetAddMode(state, button == kAddButton);
    }
}

bool HandlePickKey(EditorState& state, int index, bool ctrl) {
    const int pickButtonMode = state.interpreter.modes.pickButtonMode;
    if (index < 0 || index >= kPickKeys || pickButtonMode == kPickButtonsNone ||
        (pickButtonMode == kPickButtonsOneEntity && index != 2) ||
        (pickButtonMode == kPickButtonsStretch && index != 3)) {
        return false;
    }
    switch (index) {
        case 0:
            SelectAllByButton(state);
            break;
        case 1:
            PickButtonAction(state, kSelectWindow);
            break;
        case 2:
            PickButtonAction(state, kSelectPick);
            break;
        case 3:
            PickButtonAction(state, kSelectCrossing);
            break;
        case 4:
            PickButtonAction(state, kSelectFence);
            break;
        case 11:
            SelectByOption(state, kSelectNewest);
            break;
        case 12:
            SetAddMode(state, true);
            break;
        case 13:
            SetAddMode(state, false);
            break;
        default:
            PropertyChoice(state, index - 5, ctrl);
            break;
    }
    return true;
}

void ScriptPick(EditorState& state, int pickButtonMode, const std::string& prompt, int sound) {
    SetSelectionMode(state, kSelectPick);
    SetPickButtonMode(state, pickButtonMode);
    PickRequestSpec spec;
    spec.pointsRequired = 1;
    spec.promptA = prompt;
    spec.soundA = sound;
    BeginPick(state, spec);
    if (HooksOf(state).waitForPick) {
        HooksOf(state).waitForPick(state);
    }
}

void PrepareScriptPick(EditorState& state) {
    SetSelectionMode(state, kSelectPick);
    SetPickButtonMode(state, kPickButtonsOneEntity);
}

void EndPick(EditorState& state) {
    // The input stack puts back the drawing aids and the object-snap mode as it leaves pick mode.
    if (HooksOf(state).restoreInputModes) {
        HooksOf(state).restoreInputModes(state);
    }
    state.interpreter.modes.pickModeEntered = false;
    EndSinglePick(state);
    SetPickButtonMode(state, kPickButtonsNone);
    for (int mode = kSelectWindow; mode <= kSelectFence; ++mode) {
        PressButton(state, SelectionModeButton(mode), false);
    }
}

void EscapeDuringPick(EditorState& state, int pointsEntered) {
    SelectionState& sel = state.selection;
    if (sel.automaticWindow) {
        return;
    }
    if (sel.singlePick) {
        EntityRecord* last = state.store.lastPicked;
        if (last != nullptr && !last->Has(kErased)) {
            ToggleSelected(state, *last);
        }
    } else if (pointsEntered == 0) {
        ClearSelection(state, false);
    }
}

void FinishPick(EditorState& state) {
    PickInputHooks& hooks = HooksOf(state);
    EndPick(state);
    if (state.values.Real(kSelectedCount) == 0 && hooks.kindBelowPick) {
        const int below = hooks.kindBelowPick(state);
        if (below >= 7 && below <= 12 && hooks.dropCommandBelow) {
            hooks.dropCommandBelow(state);
        }
    }
    if (hooks.endOfCommand) {
        hooks.endOfCommand(state);
    }
    if (hooks.topKind && hooks.topKind(state) == 12) {
        if (hooks.eraseSelection) {
            hooks.eraseSelection(state);
        }
        if (state.values.Switch(kRequestRestarts) != 0) {
            if (hooks.restartErase) {
                hooks.restartErase(state);
            }
        } else {
            if (hooks.releaseEraseButton) {
                hooks.releaseEraseButton(state);
            }
            if (hooks.endOfCommand) {
                hooks.endOfCommand(state);
            }
        }
    }
}

}  // namespace planorex
