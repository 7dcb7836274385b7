// The pick: the kind-6 input request during which every click, window or fence runs one selection
// walk. Its continuation, the automatic window, Escape during a pick, the pick keys, the pick
// buttons and the end of the pick.
//
// The continuation works on the pending request record through the fields the input stack keeps
// in every request (pointsEntered, pointsRequired, done, alt, flag, soundB, promptB, defaultB,
// points, lastPoint), so the input stack calls ContinuePick(state, *TopRequest(state)).
#pragma once

#include <functional>
#include <string>

#include "core/entity_record.h"
#include "core/texts_file.h"
#include "edit/editor_state.h"
#include "edit/selection.h"

namespace planorex {

constexpr int kStretchWindowReals = 779;  // reals 779..782: the stretch window

PickInputHooks& PickHooks(EditorState& state);

// Connects the pick to the input-request stack (its continuation, Escape, the pick keys, the script
// pick) and the stack to the pick.
void InstallPick(EditorState& state);

// The cursor tracking of a pick: while the automatic window is on, the cursor point (reals 771,
// 772) chooses window, crossing window or fence.
void AutomaticWindowTracking(EditorState& state);

// True while a pick request is pending.
bool PickPending(const EditorState& state);

// The pick buttons: sub-mode 36, 38 or 39 begins a window, crossing window or fence pick (two
// points); 37 a single pick. The single pick in pick-button mode 3 with the single-pick switch on
// acts as a right click instead: `rightClick` is then called.
void PickButtonAction(EditorState& state, int mode, const std::function<void(EditorState&)>& rightClick = {});

// A click on a selection button of the right panel (66..79): select all, the sub-modes, the six
// filter toggles, the newest entity, add and remove. `rightClick` as for PickButtonAction.
void SelectionButtonClicked(EditorState& state, int button,
                            const std::function<void(EditorState&)>& rightClick = {});

// A kind-6 request for one point in mode 37 for a script (`sel >`, `sel ?`, `getl`): pick-button
// mode 3 (one entity) or 1 (ordinary picking); waits until the pick is done.
void ScriptPick(EditorState& state, int pickButtonMode, const std::string& prompt, int sound);

// The preparation of a script pick that begins its own request (getl): mode 37, pick-button mode 3.
void PrepareScriptPick(EditorState& state);

// EndPick: pick mode off, single-pick switch off, the last picked entity forgotten, the status
// prefix back, the pick buttons released and disabled, the saved input modes back.
void EndPick(EditorState& state);

// Escape while a pick is pending, before the request ends: in single-pick mode the last pick is
// taken back; otherwise, with no point entered, the selection is emptied.
void EscapeDuringPick(EditorState& state, int pointsEntered);

// The end of the pick: EndPick, the waiting edit command dropped when nothing is selected, the
// end-of-command processing, and the erase that follows an erase command's pick.
void FinishPick(EditorState& state);

// A pick key (index 0..13) while a pick is pending; true when the key was handled.
bool HandlePickKey(EditorState& state, int index, bool ctrl);

// Changes the pending pick to `mode` (when it differs): its button pressed, two points, not done,
// the rubber band for every mode but the fence, sound B, prompt B = message `message`; prompt B
// shown.
template <class Request>
void SwitchPickMode(EditorState& state, Request& request, int mode, int sound, int message);

// The cursor tracking while the automatic window is on: the direction from the request's last point
// to the cursor chooses window, crossing window or fence.
template <class Request>
void AutomaticWindowDirection(EditorState& state, Request& request, Point2 cursor);

// The continuation of the pick request, run after every input.
template <class Request>
void ContinuePick(EditorState& state, Request& request);

// ---- implementation of the templates ----

template <class Request>
void SwitchPickMode(EditorState& state, Request& request, int mode, int sound, int message) {
    if (state.selection.mode == mode) {
        return;
    }
    SetSelectionMode(state, mode);
    request.pointsRequired = 2;
    request.done = false;
    request.flag = mode != kSelectFence ? 1 : 0;
    request.soundB = sound;
    request.promptB = Message(state, message);
    request.defaultB.clear();
    if (PickHooks(state).showPromptB) {
        PickHooks(state).showPromptB(state);
    }
}

template <class Request>
void AutomaticWindowDirection(EditorState& state, Request& request, Point2 cursor) {
    if (!state.selection.automaticWindow) {
        return;
    }
    const Point2 a = request.lastPoint;
    if (cursor.y > a.y) {
        if (cursor.x < a.x) {
            SwitchPickMode(state, request, kSelectWindow, 29, 106);
        } else {
            SwitchPickMode(state, request, kSelectCrossing, 32, 109);
        }
    } else {
        SwitchPickMode(state, request, kSelectFence, 34, 111);
    }
}

template <class Request>
void ContinuePick(EditorState& state, Request& request) {
    if (!request.done) {
        return;
    }
    SelectionState& sel = state.selection;
    SystemValues& values = state.values;
    PickInputHooks& hooks = PickHooks(state);
    const int pickButtonMode = state.interpreter.modes.pickButtonMode;
    if (request.pointsRequired > 0 && request.pointsEntered == request.pointsRequired) {
        if (sel.mode == kSelectPick) {
            if (request.alt) {
                sel.singlePick = true;
                if (sel.hooks.setButton) {
                    sel.hooks.setButton(state, SelectionModeButton(kSelectPick), true);
                    sel.hooks.setButton(state, SelectionModeButton(kSelectPick), false);
                }
            }
            PickSquare(state, values.Integer(kPickAperture));
        } else {
            values.Real(kSelectionWindowX1) = request.points[0].x;
            values.Real(kSelectionWindowY1) = request.points[0].y;
            values.Real(kSelectionWindowX2) = request.points[1].x;
            values.Real(kSelectionWindowY2) = request.points[1].y;
        }
        SelectEntities(state);
        DrawGridAndCursor(state);
        bool goOn = true;
        if (pickButtonMode == kPickButtonsOneEntity) {
            if (sel.lastFound != nullptr && !sel.singlePick) {
                goOn = false;
            }
        } else if (pickButtonMode == kPickButtonsStretch) {
            values.Real(kStretchWindowReals) = request.points[0].x;
            values.Real(kStretchWindowReals + 1) = request.points[0].y;
            values.Real(kStretchWindowReals + 2) = request.points[1].x;
            values.Real(kStretchWindowReals + 3) = request.points[1].y;
            SetPickButtonMode(state, kPickButtonsAll);
            PickButtonAction(state, kSelectPick);
            return;
        }
        if (goOn) {
            if (sel.mode == kSelectPick && sel.lastFound == nullptr && !sel.singlePick &&
                pickButtonMode == kPickButtonsAll && values.Switch(kAutomaticWindow) != 0) {
                // The clicked point stays as the first corner.
                SwitchPickMode(state, request, kSelectCrossing, 32, 109);
                sel.automaticWindow = true;
                if (sel.hooks.refreshCursorMarks) {
                    sel.hooks.refreshCursorMarks(state);
                }
                return;
            }
            if (sel.mode == kSelectFence && !sel.automaticWindow) {
                // The fence goes on from its end.
                request.points[0] = request.points[1];
                request.pointsEntered = 1;
                request.done = false;
                if (hooks.playSound) {
                    hooks.playSound(state, request.soundB);
                }
                if (hooks.focusCommandLine) {
                    hooks.focusCommandLine(state);
                }
                return;
            }
        }
        if (!goOn) {
            FinishPick(state);
            return;
        }
    }
    if (sel.automaticWindow) {
        SetSelectionMode(state, kSelectPick);
        sel.automaticWindow = false;
        PickRequestSpec spec;
        spec.pointsRequired = 1;
        spec.promptA = sel.savedPrompt;
        spec.soundB = sel.savedSound;
        if (hooks.beginPickRequest) {
            hooks.beginPickRequest(state, spec);
        }
        return;
    }
    if (request.pointsEntered >= 1) {
        request.pointsEntered = 0;
        request.done = false;
        if (hooks.showPromptA) {
            hooks.showPromptA(state);
        }
        return;
    }
    if (sel.singlePick && pickButtonMode != kPickButtonsOneEntity) {
        sel.singlePick = false;
        PickButtonAction(state, kSelectPick);
        return;
    }
    FinishPick(state);
}

}  // namespace planorex
