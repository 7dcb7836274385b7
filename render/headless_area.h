// The drawing area of a run without a window: a raster canvas that counts as shown, so that
// drawing, redraws, zooms and the grid work as on the screen and scripts can copy its pixels.
#pragma once

namespace planorex {

struct RenderState;
class RasterCanvas;

constexpr int kHeadlessAreaWidth = 800;
constexpr int kHeadlessAreaHeight = 600;

// Sizes `canvas` to width x height in the background colour, makes it the screen canvas and the
// current canvas of the Screen device, marks the first paint done and computes the view. The canvas
// must outlive the program's use of it. False when the canvas cannot have that size.
bool ShowHeadlessDrawingArea(RenderState& state, RasterCanvas& canvas, int width, int height);

}  // namespace planorex
