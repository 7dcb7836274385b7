// The preview square is drawn on a canvas of its own, so that it needs no visible drawing area.
#include "render/preview.h"

#include "platform/bitmap.h"
#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "render/output_device.h"
#include "render/redraw.h"
#include "render/render_state.h"
#include "render/view.h"
#include "render/zoom.h"

namespace planorex {

bool MakePreview(RenderState& state, const std::string& bitmapName) {
    SystemValues& values = state.values;
    ViewState& view = state.view;
    const ViewRecord savedView = CurrentView(values);
    Canvas* savedScreen = state.screenCanvas;
    Canvas* savedCanvas = state.output.canvas;
    const OutputDevice savedDevice = state.output.device;
    const std::uint8_t savedDrawing = values.Switch(kDrawingEnabled);

    RasterCanvas square(kPreviewSide, kPreviewSide, values.ColourValue(0));
    state.screenCanvas = &square;
    state.output.canvas = &square;
    state.output.device = OutputDevice::Screen;
    view.renderingPreview = true;
    RecomputeView(state);
    const int side = kPreviewSide - 1;
    const bool hasExtents = FitBox(state, true, side, side, side, side, 1.05);
    if (hasExtents) {
        values.Real(kExtentsMinX) = view.extents.xmin;
        values.Real(kExtentsMinX + 1) = view.extents.ymin;
        values.Real(kExtentsMinX + 2) = view.extents.xmax;
        values.Real(kExtentsMinX + 3) = view.extents.ymax;
    }
    const bool drawPicture = hasExtents && !bitmapName.empty();
    if (drawPicture) {
        values.Switch(kDrawingEnabled) = 1;
        RecomputeView(state);
        square.Clear(values.ColourValue(0));
        const auto savedGhosts = state.output.ghostDrawing;
        state.output.ghostDrawing = {};
        DrawAllEntities(state);
        state.output.ghostDrawing = savedGhosts;
        Bitmap picture;
        if (CreateBitmap(picture, kPreviewSide, kPreviewSide)) {
            CopyCanvasToBitmap(square, 0, 0, kPreviewSide, kPreviewSide, picture, 0, 0);
            SaveBmp(picture, HostPath(bitmapName));
        }
        values.Switch(kDrawingEnabled) = savedDrawing;
    }

    view.renderingPreview = false;
    state.screenCanvas = savedScreen;
    state.output.canvas = savedCanvas;
    state.output.device = savedDevice;
    SetCurrentView(values, savedView);
    RecomputeView(state);
    if (drawPicture) {
        Redraw(state);
    }
    return hasExtents;
}

}  // namespace planorex
