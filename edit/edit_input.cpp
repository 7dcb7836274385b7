// Interactive move, rotate, scale, stretch and copy, and the continuous polyline and the circle of
// the drawing buttons. The drag preview of the transformation is not shown; the points and typed
// values of the request carry the command out.
#include "edit/edit_input.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "core/entity_store.h"
#include "edit/creation.h"
#include "edit/selection.h"
#include "edit/transform.h"
#include "render/entity_draw.h"
#include "render/view.h"
#include "script/input_request.h"
#include "script/program_state.h"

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
double AngleToRadians(const ProgramState& state, double angle) {
    switch (state.values.integers[kAngleUnit - kIntegerBase]) {
        case 0:
            return angle * std::numbers::pi / 180;
        case 1:
            return angle * std::numbers::pi / 200;
        default:
            return angle;
    }
}
double RadiansToAngle(const ProgramState& state, double angle) {
    switch (state.values.integers[kAngleUnit - kIntegerBase]) {
        case 0:
            return angle * 180 / std::numbers::pi;
        case 1:
            return angle * 200 / std::numbers::pi;
        default:
            return angle;
    }
}

std::string FieldText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    std::string s(text);
    return s.size() > 22 ? s.substr(0, 22) : s;
}

// Step 3 of every interactive edit: with switch 51 and no script running the command begins again
// one level down (its button is clicked again); otherwise the button is released and the request
// ends.
void Finish(ProgramState& state, const EditRequest& request) {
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

void EditContinuation(ProgramState& state, int kind) {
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
            edit.rotateDefault = FieldText(RadiansToAngle(state, angle));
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
            edit.scaleDefault = FieldText(factor);
            break;
        }
        default:
            break;
    }
    Finish(state, *request);
}

constexpr int kPolylineButton = 56;
constexpr int kCircleButton = 57;

void ReleaseAndEnd(ProgramState& state, int button, int kind) {
    if (state.input.hooks.setButtonDown) {
        state.input.hooks.setButtonDown(state, button, false);
    }
    EndRequest(state, kind);
}

// The request goes on from its last point (one point counts as entered), or asks for a first point
// again when there is none.
void ContinueFrom(ProgramState& state, InputRequest& r, const std::vector<Point2>& vertices) {
    r.done = false;
    r.collecting = false;
    if (vertices.empty()) {
        r.pointsEntered = 0;
        ShowPromptA(state);
        return;
    }
    r.pointsEntered = 1;
    r.points[0] = vertices.back();
    r.lastPoint = vertices.back();
    ShowPromptB(state);
}

// The head of the entity list is the version of the polyline that holds exactly these vertices.
bool HeadIsPolyline(const EntityStore& store, const std::vector<Point2>& vertices) {
    EntityRecord* head = store.head;
    if (head == nullptr || vertices.size() < 2 || (head->kind() & 0xF0) != kClassFlatPoly ||
        head->Has(kErased) || head == store.undoMark) {
        return false;
    }
    FlatPolyView poly{head};
    if (poly.vertexCount() != static_cast<int>(vertices.size())) {
        return false;
    }
    for (int i = 0; i < poly.vertexCount(); ++i) {
        if (!(poly.vertex(i) == vertices[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

// Each point of the continuous polyline replaces the polyline drawn so far by a version with the
// point appended (a point equal to the last vertex takes that vertex away); past the segment limit
// (integer 430) the polyline is kept and a new one starts at its last point. Everything the command
// draws lies in front of the undo mark, so that one undo removes it.
void PolylineContinuation(ProgramState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr) {
        return;
    }
    SystemValues& values = state.values;
    std::vector<Point2>& vertices = state.edit.polylineVertices;
    const bool point = values.Integer(kLastInputKind75) == kEndedByPoint;
    if (point && !r->done) {
        // The first point of a polyline.
        if (r->pointsEntered == 1) {
            vertices.assign(1, r->points[0]);
            state.edit.polylineMarked = false;
        }
        return;
    }
    if (!r->done) {
        return;
    }
    if (point && r->pointsEntered >= 2) {
        const Point2 p = r->points[1];
        if (vertices.empty()) {
            vertices.push_back(r->points[0]);
        }
        if (HeadIsPolyline(state.store, vertices)) {
            DrawEntity(state, *state.store.head, true);
            PopAndFree(state.store);
            Commit(state);
        } else if (!state.edit.polylineMarked) {
            // A new polyline: what was drawn before it stays a step of its own.
            CommitAndMark(state);
            state.edit.polylineMarked = true;
        } else {
            Commit(state);
        }
        if (p == vertices.back()) {
            vertices.pop_back();
        } else {
            vertices.push_back(p);
        }
        if (vertices.size() >= 2) {
            CreatePoly(state, vertices.data(), static_cast<int>(vertices.size()) - 1, false, true);
            int limit = values.Integer(kPolylineSegments);
            limit = limit < 1 ? 1 : (limit > kMaxVertices - 1 ? kMaxVertices - 1 : limit);
            if (static_cast<int>(vertices.size()) - 1 >= limit) {
                vertices.assign(1, vertices.back());
            }
        }
        ContinueFrom(state, *r, vertices);
        return;
    }
    // Escape or the right button: the polyline is finished. With switch 51 a new one begins; at the
    // first point the command ends.
    const bool begun = !vertices.empty();
    vertices.clear();
    state.edit.polylineMarked = false;
    if (begun && values.Switch(kRequestRestarts) != 0 && !state.interpreter.running) {
        ContinueFrom(state, *r, vertices);
        return;
    }
    ReleaseAndEnd(state, kPolylineButton, kInputPolyline);
}

// The circle by its centre and a second point or a typed radius. Each circle is one undo step; with
// switch 51 the command asks for the next centre.
void CircleContinuation(ProgramState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr || !r->done) {
        return;
    }
    SystemValues& values = state.values;
    const int how = values.Integer(kLastInputKind75);
    if (how == kEndedByCancel || r->pointsEntered < 1) {
        ReleaseAndEnd(state, kCircleButton, kInputCircle);
        return;
    }
    const Point2 centre = r->points[0];
    double radius = 0;
    if (how == kEndedByValue) {
        radius = state.input.typedValue;
    } else if (r->pointsEntered >= 2) {
        radius = std::hypot(r->points[1].x - centre.x, r->points[1].y - centre.y);
    }
    if (radius != 0) {
        CommitAndMark(state);
        CreateArc(state, centre.x, centre.y, centre.x + radius, centre.y, centre.x + radius, centre.y);
        state.edit.circleDefault = FieldText(radius);
        r->defaultB = state.edit.circleDefault;
    }
    if (values.Switch(kRequestRestarts) != 0 && !state.interpreter.running) {
        ContinueFrom(state, *r, {});
        return;
    }
    ReleaseAndEnd(state, kCircleButton, kInputCircle);
}

}  // namespace

void InstallEditContinuations(ProgramState& state) {
    for (const EditRequest& request : kRequests) {
        const int kind = request.kind;
        state.input.hooks.continuation[static_cast<std::size_t>(kind)] = [kind](ProgramState& s) {
            EditContinuation(s, kind);
        };
    }
    state.input.hooks.continuation[kInputPolyline] = PolylineContinuation;
    state.input.hooks.continuation[kInputCircle] = CircleContinuation;
}

}  // namespace planorex
