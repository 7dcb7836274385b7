// The headless drawing area: what the main window's creation and first paint do for the screen.
#include "render/headless_area.h"

#include "platform/raster_canvas.h"
#include "render/output_device.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

bool ShowHeadlessDrawingArea(RenderState& state, RasterCanvas& canvas, int width, int height) {
    if (!canvas.Resize(width, height, state.values.ColourValue(0))) {
        return false;
    }
    canvas.SetPen(0, 1, PenStyle::Solid);
    canvas.SetRasterMode(RasterMode::Copy);
    state.screenCanvas = &canvas;
    SetOutputDevice(state, OutputDevice::Screen);
    state.window.firstPaint = false;
    RecomputeView(state);
    return true;
}

}  // namespace planorex
