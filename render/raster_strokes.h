// Strokes on the screen drawn straight into the raster canvas: with a simple pen every segment is a
// thin solid line extended by its last pixel, and a short one lights pixels that depend only on its
// pixel step, so they are looked up instead of computed.
#pragma once

#include <cstdint>
#include <vector>

namespace planorex {

struct ClipWindow;
class RasterCanvas;

// For each pixel step (dx, dy) of a segment, the offsets of the pixels its extended line lights,
// from the first pixel, for rows of `width` pixels; unused places repeat the first pixel.
struct ExtendedLineTables {
    static constexpr int kTinyReach = 3;   // steps up to 3 pixels: at most 4 pixels lit
    static constexpr int kNearReach = 7;   // steps up to 7 pixels: at most 8 pixels lit
    static constexpr int kFarReach = 15;   // steps up to 15 pixels: at most 16 pixels lit
    static constexpr int kWideReach = 23;  // steps up to 23 pixels: at most 24 pixels lit
    int width = -1;
    std::vector<std::int32_t> tinyLines;
    std::vector<std::int32_t> nearLines;
    std::vector<std::int32_t> farLines;
    std::vector<std::int32_t> wideLines;
};

// Whether DrawScreenStrokes can draw into canvas: the raster canvas itself (not a class derived
// from it) with a thin solid pen in the copy mode.
bool TakesScreenStrokes(const RasterCanvas& canvas);

// What DrawStrokes does on the screen with a simple pen and line style 1, for a canvas that
// TakesScreenStrokes, for a window whose inside points have pixels well within the int range.
void DrawScreenStrokes(RasterCanvas& canvas, ExtendedLineTables& tables, const ClipWindow& window,
                       const double* xy, const std::uint8_t* joined, int count);

}  // namespace planorex
