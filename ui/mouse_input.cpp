// The drawing area's mouse handlers.
#include "ui/mouse_input.h"

#include "edit/creation.h"
#include "edit/feedback.h"
#include "render/drag_navigation.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/command_line.h"
#include "script/interpreter.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

constexpr int kRightButtonIsEnter = 49;
constexpr int kSelectionSnapMode = 12;
constexpr std::uint32_t kLeftButtonNavigates = 1u << 24;
constexpr std::uint32_t kDragEndsWithButton = 1u << 25;

std::uint32_t NavigationSettings(ProgramState& state) {
    return static_cast<std::uint32_t>(state.values.Integer(kNavigationSettings));
}

// The cursor point (reals 771, 772) for the pointer at the pixel, with the cursor and its
// followers moved there.
void TrackTo(ProgramState& state, int px, int py) {
    if (state.input.hooks.trackCursor) {
        state.input.hooks.trackCursor(state, px, py);
        return;
    }
    TrackCursor(state, px, py);
}

void StartDrag(ProgramState& state, int px, int py) {
    BeginDragNavigation(state);
    state.input.dragStartPixel = {px, py};
    state.input.dragLastPixel = {px, py};
}

void TopPanelAction(ProgramState& state, const std::string& script) {
    if (state.input.hooks.topPanelAction) {
        state.input.hooks.topPanelAction(state, script);
    } else {
        RunByName(state, script);
    }
}

}  // namespace

void MouseDown(ProgramState& state, MouseButton button, int px, int py, KeyModifiers modifiers) {
    InputState& in = state.input;
    TrackTo(state, px, py);
    const bool leftNavigates = (NavigationSettings(state) & kLeftButtonNavigates) != 0;
    const MouseButton navigationButton = leftNavigates ? MouseButton::Left : MouseButton::Right;
    if (!in.navigationActive[kInputDetailZoom] &&
        (button == MouseButton::Middle || (modifiers.shift && button == navigationButton))) {
        DetailZoom(state, true, modifiers.alt);
        return;
    }
    int pointButton = 0;
    if (button == MouseButton::Right) {
        if (modifiers.shift && leftNavigates) {
            StartDrag(state, px, py);
            return;
        }
        if (modifiers.alt) {
            TopPanelAction(state, "TOPCOLOR");
            return;
        }
        if (modifiers.ctrl) {
            TopPanelAction(state, "TOPLAYER");
            return;
        }
        if (state.values.Switch(kRightButtonIsEnter) != 0) {
            CommandLineEnter(state);
            return;
        }
        pointButton = 1;
    } else if (button == MouseButton::Left) {
        if (modifiers.shift && !leftNavigates) {
            StartDrag(state, px, py);
            return;
        }
        if (in.objectSnapMode == kSelectionSnapMode && in.hooks.snapSelect &&
            in.hooks.snapSelect(state, modifiers.alt)) {
            return;
        }
        if (!InputPending(state)) {
            RunByName(state, "MKEY1");
            return;
        }
        const InputRequest& r = *TopRequest(state);
        if (r.kind == kInputSketch) {
            in.sketchPenDown = true;
            in.sketchLast = {state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)};
            return;
        }
        // Without an object snap to ask, a click in a snap mode takes the point as it is.
        if (r.pointsRequired > 0 && in.objectSnapMode >= 1 && in.objectSnapMode < kSelectionSnapMode &&
            !modifiers.ctrl && in.hooks.snapPoint && !in.hooks.snapPoint(state)) {
            return;
        }
        if (state.shell != nullptr) {
            state.shell->SetCommandLine("");
        }
    } else {
        return;
    }
    if (InputPending(state)) {
        PointEntered(state, pointButton, false, modifiers.alt);
    }
}

void MouseUp(ProgramState& state, MouseButton button, int, int, KeyModifiers) {
    if (state.view.drag.running && (NavigationSettings(state) & kDragEndsWithButton) != 0) {
        EndDragNavigation(state);
    }
    if (button == MouseButton::Left) {
        state.input.sketchPenDown = false;
    }
}

void MouseMove(ProgramState& state, int px, int py, KeyModifiers modifiers) {
    InputState& in = state.input;
    if (state.view.drag.running) {
        if (!modifiers.shift && (NavigationSettings(state) & kDragEndsWithButton) == 0) {
            EndDragNavigation(state);
            return;
        }
        const bool putBack =
            DragNavigationStep(state, px - in.dragLastPixel.x, py - in.dragLastPixel.y, modifiers.ctrl);
        in.dragLastPixel = putBack ? in.dragStartPixel : PixelPoint{px, py};
        return;
    }
    TrackTo(state, px, py);
    if (!in.sketchPenDown) {
        return;
    }
    const InputRequest* r = TopRequest(state);
    if (r == nullptr || r->kind != kInputSketch) {
        in.sketchPenDown = false;
        return;
    }
    const Point2 now{state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)};
    if (now == in.sketchLast) {
        return;
    }
    CreateSketchLine(state, in.sketchLast, now);
    in.sketchLast = now;
}

void ShiftReleased(ProgramState& state) {
    if (state.view.drag.running && (NavigationSettings(state) & kDragEndsWithButton) == 0) {
        EndDragNavigation(state);
    }
}

}  // namespace planorex
