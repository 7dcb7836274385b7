// The pick on the input-request stack: the continuation of kind-6 requests, Escape and the pick
// keys while a pick is pending, the script pick, and what the pick asks of the stack.
#include "edit/edit_input.h"
#include "edit/pick.h"
#include "script/input_request.h"

namespace planorex {

namespace {

// The command buttons of the edit commands under a pick (kinds 7..12: rotate .. erase).
constexpr int kFirstEditKind = kInputRotate;

void SetCommandButton(EditorState& state, int button, bool down) {
    if (state.input.hooks.setButtonDown) {
        state.input.hooks.setButtonDown(state, button, down);
    }
}

int KindBelowPick(EditorState& state) {
    const InputState& in = state.input;
    return in.level >= 2 ? in.requests[static_cast<std::size_t>(in.level - 1)].kind : 0;
}

// True when the entity lies in the entity list.
bool Listed(const EntityStore& store, const EntityRecord* record) {
    for (const EntityRecord* e = store.head; e != nullptr; e = e->next) {
        if (e == record) {
            return true;
        }
    }
    return false;
}

void PickContinuation(EditorState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr || r->kind != kInputPick) {
        return;
    }
    ContinuePick(state, *r);
    Point2 first, second;
    if (FoundSegment(state, first, second)) {
        state.input.pickedSegment = {true, first, second};
    }
}

// Escape during a pick; after a script's pick (pick mode already left) the entity it picked is
// unselected again.
void UndoPickHighlight(EditorState& state) {
    if (state.interpreter.modes.pickModeEntered) {
        const InputRequest* r = TopRequest(state);
        EscapeDuringPick(state, r != nullptr ? r->pointsEntered : 0);
        return;
    }
    EntityRecord* found = state.selection.lastFound;
    if (found != nullptr && found->Has(kSelected) && !found->Has(kErased) && Listed(state.store, found)) {
        ToggleSelected(state, *found);
    }
}

// The plain cursor point, and the automatic window's direction while it is on. The interactive
// feedback's own tracking replaces this and calls AutomaticWindowTracking itself.
void TrackCursorPlainly(EditorState& state, int px, int py) {
    state.values.Real(kCurrentPointX) = PixelToWorldX(state, px);
    state.values.Real(kCurrentPointY) = PixelToWorldY(state, py);
    AutomaticWindowTracking(state);
}

}  // namespace

void AutomaticWindowTracking(EditorState& state) {
    InputRequest* r = TopRequest(state);
    if (!state.selection.automaticWindow || r == nullptr || r->kind != kInputPick) {
        return;
    }
    AutomaticWindowDirection(state, *r,
                             {state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)});
}

void InstallPick(EditorState& state) {
    InputHooks& in = state.input.hooks;
    in.continuation[kInputPick] = LayerHook<PickContinuation>;
    in.undoLastPickHighlight = LayerHook<UndoPickHighlight>;
    in.pickKey = [](auto& sLower, int index) {
        EditorState& s = LayerState<EditorState>(sLower);
        return HandlePickKey(s, index, s.input.lastKeyModifiers.ctrl);
    };
    in.prepareScriptPick = LayerHook<PrepareScriptPick>;
    // A request of another kind ends the pick.
    in.endEarlierModes = [earlier = in.endEarlierModes](auto& sLower) {
        EditorState& s = LayerState<EditorState>(sLower);
        if (s.interpreter.modes.pickModeEntered) {
            EndPick(s);
        }
        if (earlier) {
            earlier(s);
        }
    };
    if (!in.trackCursor) {
        in.trackCursor = LayerHook<TrackCursorPlainly>;
    }

    // The selection buttons are buttons of the right panel like the command buttons.
    if (!state.selection.hooks.setButton) {
        state.selection.hooks.setButton = SetCommandButton;
    }

    PickInputHooks& pick = state.selection.pickInput;
    pick.beginPickRequest = [](EditorState& s, const PickRequestSpec& spec) {
        RequestArguments ask;
        ask.kind = kInputPick;
        ask.pointsRequired = spec.pointsRequired;
        ask.promptA = spec.promptA;
        ask.promptB = spec.promptB;
        ask.soundA = spec.soundA;
        ask.soundB = spec.soundB;
        ask.flag = spec.flag;
        BeginInputRequest(s, ask);
    };
    pick.waitForPick = [](EditorState& s) {
        s.input.waitDone[kInputPick] = false;
        return WaitForInput(s, kInputPick);
    };
    pick.showPromptA = ShowPromptA;
    pick.showPromptB = ShowPromptB;
    pick.playSound = [](EditorState& s, int sound) {
        if (sound != 0 && s.interpreter.hooks.playSound) {
            s.interpreter.hooks.playSound(s, sound);
        }
    };
    pick.focusCommandLine = [](EditorState& s) {
        if (s.input.hooks.focusCommandLine) {
            s.input.hooks.focusCommandLine(s);
        }
    };
    pick.kindBelowPick = KindBelowPick;
    pick.topKind = [](EditorState& s) {
        const InputRequest* r = TopRequest(s);
        return r != nullptr ? r->kind : 0;
    };
    pick.dropCommandBelow = [](EditorState& s) {
        const int kind = KindBelowPick(s);
        SetCommandButton(s, kFirstEditButton + kind - kFirstEditKind, false);
        PopInputLevel(s);
    };
    pick.endOfCommand = [](EditorState& s) { EndRequest(s, kInputPick); };
    pick.releaseEraseButton = [](EditorState& s) { SetCommandButton(s, kEraseButton, false); };
    pick.restoreInputModes = LeavePickMode;
}

}  // namespace planorex
