// Screen markers drawn in pixels.
#include "render/mark_point.h"

#include "render/output_device.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

void MarkPoint(RenderState& state, char marker, double x, double y) {
    Canvas* canvas = state.screenCanvas;
    if (canvas == nullptr || state.output.device != OutputDevice::Screen) {
        return;
    }
    const double left = state.values.Real(kViewOriginX);
    const double bottom = state.values.Real(kViewOriginY);
    if (x < left || x > state.view.derived.worldRight || y < bottom || y > state.view.derived.worldTop) {
        return;
    }
    const int px = WorldToPixelX(state, x);
    const int py = WorldToPixelY(state, y);
    if (marker == '.') {
        canvas->Line({px, py}, {px + 1, py});
        return;
    }
    const int arm = marker == 'T' ? 2 : marker == '^' ? 4 : 3;
    canvas->Line({px, py - arm}, {px, py + 1 + arm});
    canvas->Line({px - arm, py}, {px + 1 + arm, py});
}

}  // namespace planorex
