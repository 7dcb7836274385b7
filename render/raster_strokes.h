// Strokes on the screen drawn straight into the raster canvas: with a simple pen every segment is a
// thin solid line extended by its last pixel, and a short one lights pixels that depend only on its
// pixel step, so they are looked up instead of computed, and queued on the canvas, which draws them
// band by band.
#pragma once

#include <cstdint>
#include <vector>

namespace planorex {

struct ClipWindow;
class RasterCanvas;
class StrokeBands;

// For each pixel step (dx, dy) of a segment up to kReach pixels along either axis, the offsets of the
// pixels its extended line lights, from the first pixel, for rows of `width` pixels: the lit ones
// (major step + 1 of them) first, row by row from the top, unused places repeating the first pixel.
struct ExtendedLineTables {
    static constexpr int kReach = 23;
    static constexpr int kSide = 2 * kReach + 1;
    static constexpr int kPlaces = kReach + 1;
    // For each step: how many pixels it lights, the rows of the first and last from the first pixel,
    // and where in `above` the counts of its lit pixels above each of its rows (top row first) start.
    struct Lit {
        std::uint8_t count = 0;
        std::int8_t top = 0;
        std::int8_t bottom = 0;
        std::uint32_t above = 0;
    };
    int width = -1;
    std::vector<std::int32_t> lines;
    std::vector<Lit> lit;
    std::vector<std::uint8_t> above;
};

// Whether DrawScreenStrokes can draw into canvas: the raster canvas itself (not a class derived
// from it) with a thin solid pen in the copy mode.
bool TakesScreenStrokes(const RasterCanvas& canvas);

// What DrawStrokes does on the screen with a simple pen and line style 1, for a canvas that
// TakesScreenStrokes, for a window whose inside points have pixels well within the int range.
void DrawScreenStrokes(RasterCanvas& canvas, ExtendedLineTables& tables, const ClipWindow& window,
                       const double* xy, const std::uint8_t* joined, int count);

// The tables for rows of `width` pixels, made unless they are made for that width already.
void PrepareStrokeTables(ExtendedLineTables& tables, int width);

// What DrawScreenStrokes draws onto a canvas of width x height pixels, queued in `bands` in their
// colour instead; the tables are prepared for that width. Leaves no canvas pen to move.
void QueueScreenStrokes(StrokeBands& bands, const ExtendedLineTables& tables, int width, int height,
                        const ClipWindow& window, const double* xy, const std::uint8_t* joined, int count);

}  // namespace planorex
