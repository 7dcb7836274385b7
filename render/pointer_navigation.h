// The view under the pointer: the wheel zooms about the pixel under the pointer, and a drag with
// the middle button moves the drawing with the pointer.
#pragma once

namespace planorex {

struct RenderState;

// Scales the view by `factor` (below 1 zooms in) so that the world point under pixel (px, py)
// stays under it; the zoom limits refuse silently. With pushHistory the view first goes into the
// view history (once per turn of the wheel, not per notch). False when refused.
bool ZoomAboutPixel(RenderState& state, int px, int py, double factor, bool pushHistory);

// The zoom factor of a turn of the wheel by `eighths` of a degree (a notch is 120): each notch
// zooms in (turned away from the user) or out by a fifth.
double WheelZoomFactor(int eighths);

// A drag with the middle button: the drawing follows the pointer pixel for pixel, with the reduced
// drawing of a drag navigation (no hatch fills, text glyphs, references or widths unless switch 30
// is on) and one entry in the view history for the whole drag.
void BeginPointerPan(RenderState& state);
void PointerPanStep(RenderState& state, int dx, int dy);
void EndPointerPan(RenderState& state);

}  // namespace planorex
