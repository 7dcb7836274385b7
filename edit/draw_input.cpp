// The continuous polyline and the circle of the right panel's drawing buttons, carried out by the
// continuations of their input requests, and the erase command's request under its pick.
#include "edit/draw_input.h"

#include <algorithm>
#include <cmath>

#include "core/entity_store.h"
#include "core/system_values.h"
#include "edit/creation.h"
#include "edit/edit_input.h"
#include "edit/editor_state.h"
#include "edit/feedback.h"
#include "render/entity_draw.h"
#include "render/view.h"
#include "script/input_request.h"

namespace planorex {

namespace {

constexpr int kPolylineButton = 56;
constexpr int kCircleButton = 57;
constexpr int kMaxPolylineSegments = 255;

void ReleaseButton(EditorState& state, int button) {
    if (state.input.hooks.setButtonDown) {
        state.input.hooks.setButtonDown(state, button, false);
    }
}

// The command is over: its button comes up, its wait is released and the end-of-command
// processing runs.
void EndCommand(EditorState& state, int button, int kind) {
    ReleaseButton(state, button);
    EndRequest(state, kind);
}

// The request asks for its first point again (prompt A).
void AskFirstPoint(EditorState& state, InputRequest& r) {
    r.pointsEntered = 0;
    r.done = false;
    r.collecting = false;
    ShowPromptA(state);
}

// The request goes on from p: one point counts as entered, and p is the point that the next one
// (and the rubber band) starts from.
void GoOnFrom(EditorState& state, InputRequest& r, Point2 p) {
    r.points[0] = p;
    r.lastPoint = p;
    state.values.Real(kLastPointX) = p.x;
    state.values.Real(kLastPointY) = p.y;
    r.pointsEntered = 1;
    r.done = false;
    r.collecting = false;
    ShowPromptB(state);
    RenewPerpendicularMarks(state);  // for the new last point
}

void ForgetPolyline(EditState& edit) {
    edit.polylineVertices.clear();
    edit.polylineRecord = nullptr;
    edit.polylineMarked = false;
}

// The record of the polyline's current version is still the newest entity, as this command left it.
bool CurrentVersionListed(const EditorState& state) {
    const EntityRecord* record = state.edit.polylineRecord;
    return record != nullptr && state.store.head == record && !record->Has(kErased);
}

// The previous version goes (drawn in the background colour and freed) and the vertices become a new
// record. The first record of a polyline commits and moves the undo mark, the later ones only commit,
// so that everything the polyline made is one undo step. False when the record could not be made.
bool ReplaceVersion(EditorState& state) {
    EditState& edit = state.edit;
    if (edit.polylineRecord != nullptr) {
        if (state.store.currentEntity == edit.polylineRecord) {
            state.store.currentEntity = nullptr;
        }
        DrawEntity(state, *edit.polylineRecord, true);
        PopAndFree(state.store);
        edit.polylineRecord = nullptr;
    }
    const std::vector<Point2>& vertices = edit.polylineVertices;
    if (vertices.size() < 2) {
        return true;
    }
    if (edit.polylineMarked) {
        Commit(state);
    } else {
        CommitAndMark(state);
        edit.polylineMarked = true;
    }
    edit.polylineRecord =
        CreatePoly(state, vertices.data(), static_cast<int>(vertices.size()) - 1, false, true);
    return edit.polylineRecord != nullptr;
}

void PolylineContinuation(EditorState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr || r->kind != kInputPolyline || r->collecting) {
        return;
    }
    SystemValues& values = state.values;
    EditState& edit = state.edit;
    std::vector<Point2>& vertices = edit.polylineVertices;
    const int ended = values.Integer(kLastInputKind75);
    if (!r->done) {
        if (r->pointsEntered == 1 && ended == kEndedByPoint) {
            // The first point begins a new polyline.
            ForgetPolyline(edit);
            vertices.push_back(r->lastPoint);
        }
        return;
    }
    if (ended != kEndedByPoint) {
        // The right button, Escape or an empty Enter finish the polyline; with switch 51 the next
        // one begins. Without a polyline begun they end the command.
        const bool drawing = r->pointsEntered >= 1;
        ForgetPolyline(edit);
        if (drawing && values.Switch(kRequestRestarts) != 0) {
            AskFirstPoint(state, *r);
            return;
        }
        EndCommand(state, kPolylineButton, kInputPolyline);
        return;
    }
    if (vertices.empty()) {
        vertices.push_back(r->points[0]);
    }
    if (edit.polylineRecord != nullptr && !CurrentVersionListed(state)) {
        // The drawing changed under the polyline (an undo, a script): it begins again at its last
        // vertex, as the rubber band showed.
        const Point2 last = vertices.back();
        ForgetPolyline(edit);
        vertices.push_back(last);
    }
    const Point2 p = r->lastPoint;
    if (p == vertices.back()) {
        vertices.pop_back();  // the same point again takes the last vertex back
    } else {
        vertices.push_back(p);
    }
    if (!ReplaceVersion(state)) {
        ForgetPolyline(edit);
        EndCommand(state, kPolylineButton, kInputPolyline);
        return;
    }
    const int limit = std::clamp(values.Integer(kPolylineSegments), 1, kMaxPolylineSegments);
    if (static_cast<int>(vertices.size()) - 1 >= limit) {
        // The record is kept; a new one starts at its last point, in the same undo step.
        const Point2 last = vertices.back();
        vertices.assign(1, last);
        edit.polylineRecord = nullptr;
    }
    if (vertices.empty()) {
        AskFirstPoint(state, *r);
        return;
    }
    GoOnFrom(state, *r, vertices.back());
}

void CircleContinuation(EditorState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr || r->kind != kInputCircle || !r->done) {
        return;
    }
    SystemValues& values = state.values;
    EditState& edit = state.edit;
    const int ended = values.Integer(kLastInputKind75);
    const Point2 centre = r->points[0];
    double radius = 0;
    if (ended == kEndedByValue && r->pointsEntered >= 1) {
        radius = state.input.typedValue;
    } else if (ended == kEndedByPoint && r->pointsEntered >= 2) {
        radius = std::hypot(r->points[1].x - centre.x, r->points[1].y - centre.y);
    } else {
        EndCommand(state, kCircleButton, kInputCircle);
        return;
    }
    // A circle of radius 0 would be neither seen nor picked: nothing is made.
    if (radius != 0) {
        CommitAndMark(state);  // one undo takes one circle
        CreateArc(state, centre.x, centre.y, centre.x + radius, centre.y, centre.x + radius, centre.y);
        edit.radiusDefault = StatusFieldText(radius);
        r->defaultB = edit.radiusDefault;
    }
    if (values.Switch(kRequestRestarts) != 0) {
        AskFirstPoint(state, *r);
        return;
    }
    EndCommand(state, kCircleButton, kInputCircle);
}

// The erase command's request takes no points: its pick, above it, erases when it ends. It ends
// itself only when an Escape or the right button reaches it.
void EraseContinuation(EditorState& state) {
    InputRequest* r = TopRequest(state);
    if (r == nullptr || r->kind != kInputErase || !r->done) {
        return;
    }
    EndCommand(state, kEraseButton, kInputErase);
}

}  // namespace

void InstallDrawContinuations(EditorState& state) {
    auto& continuation = state.input.hooks.continuation;
    continuation[kInputPolyline] = LayerHook<PolylineContinuation>;
    continuation[kInputCircle] = LayerHook<CircleContinuation>;
    continuation[kInputErase] = LayerHook<EraseContinuation>;
}

}  // namespace planorex
