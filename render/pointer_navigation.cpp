// Wheel zoom about the pointer and the middle-button pan.
#include "render/pointer_navigation.h"

#include <cmath>

#include "render/drag_navigation.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "render/render_state.h"

namespace planorex {

bool ZoomAboutPixel(RenderState& state, int px, int py, double factor, bool pushHistory) {
    if (!(factor > 0) || !CheckZoomLimit(state, false, factor)) {
        return false;
    }
    RecomputeView(state);
    SystemValues& values = state.values;
    const double scale = values.Real(kViewScale);
    const double rowsBelow = state.view.derived.maxPixelY - py;
    const double worldX = px * scale + values.Real(kViewOriginX);
    const double worldY = rowsBelow * scale + values.Real(kViewOriginY);
    if (pushHistory) {
        PushHistory(state);
    }
    const double newScale = scale * factor;
    values.Real(kViewScale) = newScale;
    values.Real(kViewOriginX) = worldX - px * newScale;
    values.Real(kViewOriginY) = worldY - rowsBelow * newScale;
    Redraw(state);
    return true;
}

double WheelZoomFactor(int eighths) {
    return std::pow(0.8, eighths / 120.0);
}

void BeginPointerPan(RenderState& state) {
    BeginDragNavigation(state);
}

void PointerPanStep(RenderState& state, int dx, int dy) {
    DragNavigation& drag = state.view.drag;
    if (!drag.running || (dx == 0 && dy == 0)) {
        return;
    }
    if (!drag.historyPushed) {
        PushHistory(state);
        drag.historyPushed = true;
    }
    SystemValues& values = state.values;
    const double scale = values.Real(kViewScale);
    values.Real(kViewOriginX) -= dx * scale;
    values.Real(kViewOriginY) += dy * scale;
    drag.changed = true;
    Redraw(state);
}

void EndPointerPan(RenderState& state) {
    EndDragNavigation(state);
}

}  // namespace planorex
