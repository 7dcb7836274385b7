// The grid: a pixel at every grid point inside the view.
#include "render/grid.h"

#include <cmath>

#include "render/output_device.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

bool GridTooDense(const RenderState& state) {
    const SystemValues& values = state.values;
    if (values.switches[kGridShown] == 0) {
        return false;
    }
    const double scale = values.reals[kViewScale - kRealBase];
    const double gx = values.reals[kGridSpacingX - kRealBase];
    const double gy = values.reals[kGridSpacingY - kRealBase];
    return !(gx >= 10 * scale && gy >= 10 * scale);
}

void DrawGrid(RenderState& state, std::uint32_t colour) {
    RecomputeView(state);
    SystemValues& values = state.values;
    ViewState& view = state.view;
    Canvas* canvas = state.screenCanvas;
    if (canvas == nullptr) {
        return;
    }
    if (values.Switch(kGridShown) == 0 && colour != values.ColourValue(0)) {
        return;
    }
    if (view.drag.running) {
        return;
    }
    const double scale = values.Real(kViewScale);
    const double gx = values.Real(kGridSpacingX);
    const double gy = values.Real(kGridSpacingY);
    if (!(gx >= 10 * scale && gy >= 10 * scale)) {
        return;
    }
    view.Hooks().HideCursor();
    const double originX = values.Real(kViewOriginX);
    const double originY = values.Real(kViewOriginY);
    double x = std::trunc(originX / gx) * gx;
    double y = std::trunc(originY / gy) * gy;
    if (values.Switch(kSnapBaseOn) != 0) {
        const double bx = values.Real(kSnapBaseX);
        const double by = values.Real(kSnapBaseY);
        x = bx - std::trunc(bx / gx) * gx + x - gx;
        y = by - std::trunc(by / gy) * gy + y - gy;
    }
    if (x < originX) {
        x += gx;
    }
    if (y < originY) {
        y += gy;
    }
    const ViewDerived& d = view.derived;
    // A spacing lost in the magnitude of the coordinates would never reach the far edge.
    if (x + gx == x || y + gy == y) {
        return;
    }
    for (double column = x; column <= d.worldRight; column += gx) {
        const int px = WorldToPixelX(state, column);
        for (double row = y; row <= d.worldTop; row += gy) {
            canvas->SetPixel(px, RoundPixel(d.pixelYBase - row / scale), colour);
        }
    }
}

void GridSwitched(RenderState& state) {
    const SystemValues& values = state.values;
    if (values.switches[kGridShown] != 0) {
        DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
    } else {
        DrawGrid(state, values.ColourValue(0));
    }
    state.view.Hooks().ShowCursor();
}

}  // namespace planorex
