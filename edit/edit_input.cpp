// Interactive move, rotate, scale, stretch and copy: the points and typed values of the request
// carry the command out (the drag preview at the cursor is the feedback's).
#include "edit/edit_input.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/entity_store.h"
#include "edit/editor_state.h"
#include "edit/selection.h"
#include "edit/transform.h"
#include "render/view.h"
#include "script/input_request.h"

namespace planorex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The command button of each edit kind, its repeat code, and whether its second input may be a
// typed value.
struct EditRequest {
    int kind;
    int button;
    int repeatCode;
    bool valueLater;
};

constexpr EditRequest kRequests[] = {
    {kInputCopy, 62, 20, false}, {kInputMove, 61, 29, false},    {kInputRotate, 58, 30, true},
    {kInputScale, 60, 31, true}, {kInputStretch, 59, 32, false},
};

const EditRequest* RequestOfKind(int kind) {
    for (const EditRequest& r : kRequests) {
        if (r.kind == kind) {
            return &r;
        }
    }
    return nullptr;
}

// Typed angles are in the user's unit: 0 degrees, 1 grads, 2 radians.
double AngleToRadians(const EditorState& state, double angle) {
    switch (state.values.integers[kAngleUnit - kIntegerBase]) {
        case 0:
            return angle * std::numbers::pi / 180;
        case 1:
            return angle * std::numbers::pi / 200;
        default:
            return angle;
    }
}
double RadiansToAngle(const EditorState& state, double angle) {
    switch (state.values.integers[kAngleUnit - kIntegerBase]) {
        case 0:
            return angle * 180 / std::numbers::pi;
        case 1:
            return angle * 200 / std::numbers::pi;
        default:
            return angle;
    }
}

// Step 3 of every interactive edit: with switch 51 and no script running the command begins again
// one level down (its button is clicked again); otherwise the button is released and the request
// ends.
void Finish(EditorState& state, const EditRequest& request) {
    if (state.values.Switch(kRequestRestarts) != 0 && !state.interpreter.running &&
        state.input.hooks.repeatButton) {
        PopInputLevel(state);
        state.input.hooks.repeatButton(state, request.repeatCode);
        return;
    }
    if (state.input.hooks.setButtonDown) {
        state.input.hooks.setButtonDown(state, request.button, false);
    }
    EndRequest(state, request.kind);
}

void EditContinuation(EditorState& state, int kind) {
    const EditRequest* request = RequestOfKind(kind);
    InputRequest* r = TopRequest(state);
    if (request == nullptr || r == nullptr || !r->done) {
        return;
    }
    SystemValues& values = state.values;
    EditState& edit = state.edit;
    const bool typed = values.Integer(kLastInputKind75) == kEndedByValue;
    const bool cancelled = values.Integer(kLastInputKind75) == kEndedByCancel;
    const Point2 p1 = r->points[0];
    const Point2 p2 = r->points[1];
    const bool twoPoints = r->pointsEntered >= 2 && !cancelled && !typed;
    const bool valueGiven = request->valueLater && typed && r->pointsEntered >= 1;

    if (kind == kInputCopy) {
        if (twoPoints) {
            if (edit.interactiveCopies == 0) {
                CommitAndMark(state);
            }
            CopySelection(state, p2.x - p1.x, p2.y - p1.y);
            ++edit.interactiveCopies;
            if (values.Switch(kFailureFlag) == 0) {
                // The next click places one more copy from the same first point.
                r->pointsEntered = 1;
                r->done = false;
                ShowPromptB(state);
                return;
            }
        }
        ClearSelection(state, edit.interactiveCopies > 0);
        Finish(state, *request);
        return;
    }
    if (!twoPoints && !valueGiven) {
        ClearSelection(state, false);
        Finish(state, *request);
        return;
    }
    switch (kind) {
        case kInputMove:
            MoveSelection(state, p2.x - p1.x, p2.y - p1.y);
            break;
        case kInputStretch:
            StretchSelection(state, p2.x - p1.x, p2.y - p1.y);
            break;
        case kInputRotate: {
            double angle = valueGiven ? AngleToRadians(state, state.input.typedValue)
                                      : std::atan2(p2.y - p1.y, p2.x - p1.x);
            if (!valueGiven && angle < 0) {
                angle += kTwoPi;
            }
            RotateSelection(state, p1.x, p1.y, angle);
            edit.rotateDefault = StatusFieldText(RadiansToAngle(state, angle));
            break;
        }
        case kInputScale: {
            double factor;
            if (valueGiven) {
                factor = state.input.typedValue;
            } else {
                const double height = values.Integer(kMaxPixelY) * values.Real(kViewScale);
                const Point2 c{values.Real(kCurrentPointX), values.Real(kCurrentPointY)};
                factor = height != 0 ? 10 * std::hypot(c.x - p1.x, c.y - p1.y) / height : 1;
            }
            ScaleSelection(state, true, p1.x, p1.y, factor, factor);
            edit.scaleDefault = StatusFieldText(factor);
            break;
        }
        default:
            break;
    }
    Finish(state, *request);
}

}  // namespace

std::string StatusFieldText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    std::string s(text);
    return s.size() > 22 ? s.substr(0, 22) : s;
}

void InstallEditContinuations(EditorState& state) {
    for (const EditRequest& request : kRequests) {
        const int kind = request.kind;
        state.input.hooks.continuation[static_cast<std::size_t>(kind)] = [kind](auto& sLower) {
            EditorState& s = LayerState<EditorState>(sLower);
            EditContinuation(s, kind);
        };
    }
}

}  // namespace planorex
