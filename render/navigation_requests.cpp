// The navigation requests of the input stack: zoom window and pan by two points, the detail zoom,
// and the mark of a received point, connected to the input requests as their continuations.
#include "render/navigation_requests.h"

#include "render/mark_point.h"
#include "render/navigation_buttons.h"
#include "render/render_state.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/input_request.h"
#include "script/interpreter.h"

namespace planorex {

namespace {

constexpr int kZoomWindowButton = 11;
constexpr int kPanButton = 19;
constexpr int kDetailButton = 22;
constexpr int kMarkerColour = 356;

// Zoom window and pan by two points: after a window or a pan the request starts over while
// switch 51 is on; a cancelled request always ends, so that Escape leaves the mode.
void TwoPointNavigation(RenderState& state, int kind) {
    InputRequest& r = *TopRequest(state);
    if (!r.done) {
        return;
    }
    const bool cancelled = state.values.Integer(kLastInputKind75) == kEndedByCancel;
    if (r.pointsEntered >= 2) {
        WorldPoint a{r.points[0].x, r.points[0].y};
        WorldPoint b{r.points[1].x, r.points[1].y};
        if (kind == kInputZoomWindow) {
            if (ZoomWindow(state, a, b)) {
                r.pointsEntered = 0;
            }
        } else {
            PanTwoPoints(state, a, b);
            r.pointsEntered = 0;
        }
    }
    if (state.values.Switch(kRequestRestarts) != 0 && !cancelled) {
        r.pointsEntered = 0;
        r.done = false;
        r.collecting = false;
        ShowPromptA(state);
        return;
    }
    EndNavigation(state, kind);
    state.view.Hooks().ReleaseSpeedButton(kind == kInputZoomWindow ? kZoomWindowButton : kPanButton);
    EndOfCommand(state);
}

void DetailZoomRequest(RenderState& state) {
    InputRequest& r = *TopRequest(state);
    if (!r.done) {
        return;
    }
    if (state.values.Integer(kLastInputKind75) == kEndedByPoint) {
        DetailZoom(state, false, r.alt);
    }
    EndNavigation(state, kInputDetailZoom);
    if (!state.view.detailActive) {
        state.view.Hooks().ReleaseSpeedButton(kDetailButton);
    }
    EndOfCommand(state);
}

// Switch 27: a received point is marked with a cross in the marker colour.
void MarkPointReceived(RenderState& state, Point2 p) {
    if (state.screenCanvas == nullptr) {
        return;
    }
    state.screenCanvas->SetRasterMode(RasterMode::Copy);
    state.screenCanvas->SetPen(static_cast<std::uint32_t>(state.values.Integer(kMarkerColour)), 1,
                               PenStyle::Solid);
    MarkPoint(state, 'x', p.x, p.y);
}

}  // namespace

void InstallNavigationRequests(RenderState& state) {
    InputHooks& hooks = state.input.hooks;
    hooks.continuation[kInputZoomWindow] = [](ScriptState& s) {
        TwoPointNavigation(LayerState<RenderState>(s), kInputZoomWindow);
    };
    hooks.continuation[kInputPan] = [](ScriptState& s) {
        TwoPointNavigation(LayerState<RenderState>(s), kInputPan);
    };
    hooks.continuation[kInputDetailZoom] = [](ScriptState& s) {
        DetailZoomRequest(LayerState<RenderState>(s));
    };
    hooks.repeatNavigation = LayerHook<RepeatNavigationButton>;
    hooks.projectPoint = [](const ScriptState& s, double x, double y, double z, double& u, double& v) {
        return ProjectPoint(LayerState<RenderState>(s), x, y, z, u, v);
    };
    hooks.markReceivedPoint = [](ScriptState& s, Point2 p) {
        MarkPointReceived(LayerState<RenderState>(s), p);
    };
}

}  // namespace planorex
