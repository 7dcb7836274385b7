// Drag navigation: the view follows the pointer while Shift is held; with Ctrl it zooms.
#include "render/drag_navigation.h"

#include "render/grid.h"
#include "render/redraw.h"
#include "render/render_state.h"
#include "render/view.h"
#include "render/zoom.h"

namespace planorex {

// Pans or zooms the view step by step during a pointer drag, with these four switches turned off
// to lighten the drawing unless full drawing is set. BeginDragNavigation saves them in
// state.view.drag, DragNavigationStep changes the view, and EndDragNavigation puts them back.
// Steps and the end do nothing unless a drag is running. A running drag must end before another
// begins, or the zeroed switches would be saved as the values to restore.
static constexpr int kReducedSwitches[4] = {kHatchFillsShown, kTextGlyphsShown, kReferencesDrawn,
                                            kWidthsShown};

void BeginDragNavigation(RenderState& state) {
    DragNavigation& drag = state.view.drag;
    drag = DragNavigation{};
    drag.running = true;
    if (state.host != nullptr) {
        drag.start = state.host->CursorPos();
    }
    if (state.values.Switch(kFullDragDrawing) == 0) {
        for (int i = 0; i < 4; ++i) {
            drag.savedSwitches[i] = state.values.Switch(kReducedSwitches[i]);
            state.values.Switch(kReducedSwitches[i]) = 0;
        }
        drag.reducedDrawing = true;
    }
}

bool DragNavigationStep(RenderState& state, int dx, int dy, bool ctrl) {
    DragNavigation& drag = state.view.drag;
    SystemValues& values = state.values;
    const std::uint32_t settings = static_cast<std::uint32_t>(values.Integer(kNavigationSettings));
    const bool putBack = (settings & (1u << 26)) != 0;
    if (!drag.running || (dx == 0 && dy == 0)) {
        return false;
    }
    const double p = static_cast<double>((settings & 0xFF) + 1);
    const double q = static_cast<double>(((settings >> 8) & 0xFF) * 256 + 256);
    if (ctrl) {
        if (dy == 0) {
            return false;
        }
        const double step = (settings & (1u << 29)) != 0 ? -dy / q : dy / q;
        const double factor = 1 - step;
        if (!(factor > 0) || !CheckZoomLimit(state, false, factor)) {
            return putBack;
        }
        if (!drag.historyPushed) {
            PushHistory(state);
            drag.historyPushed = true;
        }
        ZoomBy(state, false, factor);
    } else {
        if (!drag.historyPushed) {
            PushHistory(state);
            drag.historyPushed = true;
        }
        const double direction = (settings & (1u << 28)) != 0 ? -1.0 : 1.0;
        const double scale = values.Real(kViewScale);
        values.Real(kViewOriginX) += direction * dx * scale / p;
        values.Real(kViewOriginY) -= direction * dy * scale / p;
        Redraw(state);
    }
    drag.changed = true;
    if (putBack && state.host != nullptr) {
        state.host->SetCursorPos(drag.start);
    }
    return putBack;
}

void EndDragNavigation(RenderState& state) {
    DragNavigation& drag = state.view.drag;
    if (!drag.running) {
        return;
    }
    drag.running = false;
    if (drag.reducedDrawing) {
        for (int i = 0; i < 4; ++i) {
            state.values.Switch(kReducedSwitches[i]) = drag.savedSwitches[i];
        }
    }
    if (drag.changed && drag.reducedDrawing) {
        Redraw(state);
    } else {
        DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
    }
    drag = DragNavigation{};
}

}  // namespace planorex
