// The input-request stack: beginning a request, a point entered, the continuations of the
// navigation requests, the end of a level and the reset.
#include "script/input_request.h"

#include "script/interpreter.h"
#include "script/script_dialog.h"
#include "script/script_state.h"

namespace planorex {

namespace {

constexpr int kBeepOnPoint = 24;
constexpr int kMarkReceivedPoints = 27;
constexpr int kFirstAidSwitch = 66;  // 66, 67, 68: orthogonal, angle, grid snap
constexpr int kSelectionSnapMode = 12;

void CallHook(ScriptState& state, const std::function<void(ScriptState&)>& hook) {
    if (hook) {
        hook(state);
    }
}

void PlaySound(ScriptState& state, int n) {
    if (n != 0 && state.interpreter.hooks.playSound) {
        state.interpreter.hooks.playSound(state, n);
    }
}

void ShowPrompt(ScriptState& state, const std::string& prompt, const std::string& text, int sound) {
    if (state.shell != nullptr) {
        state.shell->SetPrompt(prompt);
        state.shell->SetCommandLine(text);
    }
    PlaySound(state, sound);
    if (state.input.hooks.focusCommandLine) {
        state.input.hooks.focusCommandLine(state);
    }
}

void MarkPointReceived(ScriptState& state, Point2 p) {
    if (state.input.hooks.markReceivedPoint) {
        state.input.hooks.markReceivedPoint(state, p);
    }
}

void PushLevel(ScriptState& state) {
    InputState& in = state.input;
    if (in.level > 0 && state.shell != nullptr) {
        // The interrupted request keeps what stood on the command line.
        InputRequest& below = in.requests[static_cast<std::size_t>(in.level)];
        (below.pointsEntered != 0 ? below.defaultB : below.defaultA) = state.shell->CommandLine();
    }
    if (in.level < kMaxInputLevels) {
        ++in.level;
    }
}

void EnterPickMode(ScriptState& state) {
    InputState& in = state.input;
    state.interpreter.modes.pickModeEntered = true;
    for (int i = 0; i < 3; ++i) {
        in.savedAidSwitches[static_cast<std::size_t>(i)] = state.values.Switch(kFirstAidSwitch + i);
        state.values.Switch(kFirstAidSwitch + i) = 0;
    }
    in.savedSnapMode = in.objectSnapMode;
    if (in.objectSnapMode != kSelectionSnapMode) {
        SelectSnapMode(state, 0);
    }
}

}  // namespace

void EndNavigation(ScriptState& state, int kind) {
    InputState& in = state.input;
    in.navigationActive[static_cast<std::size_t>(kind)] = false;
    if (in.hooks.navigationIndicator) {
        in.hooks.navigationIndicator(state, kind, false);
    }
}

namespace {

// The right-panel button of an interactive command (0: none).
int CommandButtonOfKind(int kind) {
    switch (kind) {
        case kInputPolyline:
            return 56;
        case kInputCircle:
            return 57;
        case kInputRotate:
            return 58;
        case kInputStretch:
            return 59;
        case kInputScale:
            return 60;
        case kInputMove:
            return 61;
        case kInputCopy:
            return 62;
        case kInputErase:
            return 63;
        default:
            return 0;
    }
}

void RunContinuation(ScriptState& state, int kind) {
    InputState& in = state.input;
    switch (kind) {
        case kInputText:
            return;  // Enter and Escape on the command line end it
        default:
            break;
    }
    if (kind > 0 && kind < kInputKinds && in.hooks.continuation[static_cast<std::size_t>(kind)]) {
        in.hooks.continuation[static_cast<std::size_t>(kind)](state);
        return;
    }
    if (TopRequest(state)->done) {
        // A kind whose continuation is not connected ends without changing anything.
        const int button = CommandButtonOfKind(kind);
        if (button != 0 && in.hooks.setButtonDown) {
            in.hooks.setButtonDown(state, button, false);
        }
        EndRequest(state, kind);
    }
}

}  // namespace

void LeavePickMode(ScriptState& state) {
    InputState& in = state.input;
    if (!state.interpreter.modes.pickModeEntered) {
        return;
    }
    state.interpreter.modes.pickModeEntered = false;
    SystemValues& values = state.values;
    bool aidsOff = true;
    for (int i = 0; i < 3; ++i) {
        aidsOff = aidsOff && values.Switch(kFirstAidSwitch + i) == 0;
    }
    if (aidsOff) {
        for (int i = 0; i < 3; ++i) {
            values.Switch(kFirstAidSwitch + i) = in.savedAidSwitches[static_cast<std::size_t>(i)];
        }
    }
    in.savedAidSwitches.fill(0);
    if (in.objectSnapMode == 0 && in.savedSnapMode != kSelectionSnapMode && in.savedSnapMode != 0) {
        SelectSnapMode(state, in.savedSnapMode);
    }
    in.savedSnapMode = 0;
}

InputRequest* TopRequest(ScriptState& state) {
    InputState& in = state.input;
    if (in.level <= 0) {
        return nullptr;
    }
    return &in.requests[static_cast<std::size_t>(in.level)];
}

bool InputPending(const ScriptState& state) {
    const InputState& in = state.input;
    return state.interpreter.running ? in.level != in.baseLevel : in.level != 0;
}

void BeginInputRequest(ScriptState& state, const RequestArguments& ask) {
    InputState& in = state.input;
    const int kind = ask.kind;
    // A script dialog shown without waiting, with a negative time-out, gives way to every request.
    CloseScriptDialogForInput(state);
    if (state.interpreter.hooks.drawingSettled && (kind < kInputZoomWindow || kind > kInputDetailZoom)) {
        state.interpreter.hooks.drawingSettled(state);
    }
    if (!ask.show && state.shell != nullptr) {
        state.shell->SetCommandLine("");
    }
    if (kind >= kInputZoomWindow && kind <= kInputDetailZoom) {
        bool& active = in.navigationActive[static_cast<std::size_t>(kind)];
        if (active) {
            return;
        }
        active = true;
        if (in.hooks.navigationIndicator) {
            in.hooks.navigationIndicator(state, kind, true);
        }
        PushLevel(state);
    } else if (kind == kInputPick) {
        if (!state.interpreter.modes.pickModeEntered) {
            EnterPickMode(state);
            PushLevel(state);
        } else if (in.level == 0) {
            PushLevel(state);
        }
    } else {
        if (in.hooks.endEarlierModes) {
            in.hooks.endEarlierModes(state);
        }
        LeavePickMode(state);
        if (state.interpreter.running) {
            PushLevel(state);
        } else {
            // The levels given up take their navigation toggles and pick mode with them.
            while (in.level > 0) {
                PopInputLevel(state);
            }
            in.level = 1;
        }
    }
    InputRequest& r = in.requests[static_cast<std::size_t>(in.level)];
    r.kind = kind;
    r.pointsEntered = ask.fromLastPoint ? 1 : 0;
    r.pointsRequired = ask.pointsRequired;
    r.done = false;
    r.collecting = false;
    r.flag = ask.flag;
    r.acceptsWord = ask.acceptsWord;
    r.valueFirst = ask.valueFirst;
    r.valueLater = ask.valueLater;
    r.alt = false;
    r.soundA = ask.soundA;
    r.soundB = ask.soundB;
    r.promptA = ask.promptA;
    r.defaultA = ask.defaultA;
    r.promptB = ask.promptB;
    r.defaultB = ask.defaultB;
    const Point2 last{state.values.Real(kLastPointX), state.values.Real(kLastPointY)};
    r.points[0] = last;
    r.lastPoint = last;
    r.bandFromLastPoint = !state.interpreter.running || in.lastPointInThisRun;
    if (in.level == 1 && !ask.statusText.empty() && state.shell != nullptr) {
        state.shell->SetStatusText(ask.statusText);
    }
    if (ask.show) {
        if (r.pointsEntered != 0) {
            ShowPromptB(state);
        } else {
            ShowPromptA(state);
        }
    }
}

void ShowPromptA(ScriptState& state) {
    if (InputRequest* r = TopRequest(state)) {
        ShowPrompt(state, r->promptA, r->defaultA, r->soundA);
    }
}

void ShowPromptB(ScriptState& state) {
    if (InputRequest* r = TopRequest(state)) {
        ShowPrompt(state, r->promptB, r->defaultB, r->soundB);
    }
}

void PointEntered(ScriptState& state, int button, bool typed, bool alt) {
    InputRequest* top = TopRequest(state);
    if (top == nullptr) {
        return;
    }
    InputRequest& r = *top;
    InputState& in = state.input;
    SystemValues& values = state.values;
    // The cursor, rubber band and previews go before the request moves on (its continuation may
    // draw), and follow it after.
    CallHook(state, state.input.hooks.hideFeedback);
    if (typed || (button == 0 && r.pointsRequired > 0)) {
        ++state.interpreter.inputCounter;
    }
    if (button == 1 || typed) {
        r.done = true;
        values.Integer(kLastInputKind75) = button == 1 ? kEndedByCancel : kEndedByValue;
    } else if (r.pointsRequired > 0) {
        if (values.Switch(kBeepOnPoint) != 0 && state.host != nullptr) {
            state.host->MessageBeep(BeepType::Default);
        }
        bool counts = true;
        if (!r.collecting || in.collectButtonDown) {
            const Point2 p{values.Real(kCurrentPointX), values.Real(kCurrentPointY)};
            const int slot = r.pointsEntered < kRequestPoints ? r.pointsEntered : kRequestPoints - 1;
            r.points[static_cast<std::size_t>(slot)] = p;
            r.lastPoint = p;
            r.bandFromLastPoint = true;
            in.lastPointInThisRun = true;
            values.Real(kLastPointX) = p.x;
            values.Real(kLastPointY) = p.y;
            if (values.Switch(kMarkReceivedPoints) != 0) {
                MarkPointReceived(state, p);
            }
            if (in.collectButtonDown) {
                r.collecting = true;
                counts = false;
            }
        }
        if (counts) {
            r.collecting = false;
            ++r.pointsEntered;
            r.done = r.pointsEntered == r.pointsRequired;
            if (!r.done) {
                ShowPromptB(state);
            }
            values.Integer(kLastInputKind75) = kEndedByPoint;
        }
    }
    r.alt = alt;
    if (button == 0 && !typed && r.pointsRequired > 0 && !r.done) {
        CallHook(state, state.input.hooks.renewPerpendicularMarks);  // for the new last point
    }
    RunContinuation(state, r.kind);
    CallHook(state, state.input.hooks.showFeedback);
}

void WordEntered(ScriptState& state, const std::string& word) {
    InputRequest* top = TopRequest(state);
    if (top == nullptr) {
        return;
    }
    CallHook(state, state.input.hooks.hideFeedback);
    top->done = true;
    state.values.Integer(kLastInputKind75) = kEndedByWord;
    state.input.optionWord = word;
    RunContinuation(state, top->kind);
    CallHook(state, state.input.hooks.showFeedback);
}

void PopInputLevel(ScriptState& state) {
    InputState& in = state.input;
    if (in.level <= 0) {
        in.level = 0;
        return;
    }
    const InputRequest& r = in.requests[static_cast<std::size_t>(in.level)];
    if (r.kind >= kInputZoomWindow && r.kind <= kInputDetailZoom &&
        in.navigationActive[static_cast<std::size_t>(r.kind)]) {
        EndNavigation(state, r.kind);
    }
    --in.level;
    if (r.kind == kInputPick) {
        // Pick mode lasts while a pick is at some level.
        bool pickBelow = false;
        for (int l = 1; l <= in.level; ++l) {
            pickBelow = pickBelow || in.requests[static_cast<std::size_t>(l)].kind == kInputPick;
        }
        if (!pickBelow) {
            LeavePickMode(state);
        }
    }
    in.sketchPenDown = false;
}

void ResumeInput(ScriptState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr) {
        return;
    }
    if (r->pointsEntered != 0) {
        ShowPromptB(state);
    } else {
        ShowPromptA(state);
    }
}

void CancelAllInput(ScriptState& state) {
    InputState& in = state.input;
    for (int kind = kInputZoomWindow; kind <= kInputDetailZoom; ++kind) {
        if (in.navigationActive[static_cast<std::size_t>(kind)]) {
            EndNavigation(state, kind);
        }
    }
    LeavePickMode(state);
    in.level = 0;
    in.sketchPenDown = false;
    in.waitDone.fill(true);
}

bool WaitForInput(ScriptState& state, int kind) {
    InputState& in = state.input;
    Interpreter& ip = state.interpreter;
    if (state.host == nullptr) {
        return false;
    }
    CallHook(state,
             state.input.hooks
                 .showFeedback);  // the cursor and the band of the request while the user gives the input
    while (!in.waitDone[static_cast<std::size_t>(kind)] && !ip.stopRequest) {
        state.host->WaitMessage();
    }
    CallHook(state, state.input.hooks.hideFeedback);  // the run goes on drawing
    return !ip.stopRequest;
}

void EndRequest(ScriptState& state, int kind) {
    if (kind > 0 && kind < kInputKinds) {
        state.input.waitDone[static_cast<std::size_t>(kind)] = true;
    }
    EndOfCommand(state);
}

void SelectSnapMode(ScriptState& state, int mode) {
    if (mode < 0 || mode > kSelectionSnapMode) {
        return;
    }
    state.input.objectSnapMode = mode;
    if (state.input.hooks.snapModeChanged) {
        state.input.hooks.snapModeChanged(state, mode);
    }
}

void ToggleCollectButton(ScriptState& state) {
    InputState& in = state.input;
    in.collectButtonDown = !in.collectButtonDown;
    if (in.hooks.collectButtonChanged) {
        in.hooks.collectButtonChanged(state, in.collectButtonDown);
    }
}

}  // namespace planorex
