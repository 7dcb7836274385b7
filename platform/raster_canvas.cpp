// The raster canvas itself: its pixels and size, pen, brush and raster mode, single pixels,
// rectangles and the horizontal run that every filled shape ends in.
#include "platform/raster_canvas.h"

#include <algorithm>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/raster_arithmetic.h"

namespace planorex {

using namespace raster;

namespace {

// A picture as large as a screen is written at scattered places all over: asking for large pages
// before the first write spares most of the address translations.
void AllocatePixels(std::vector<std::uint32_t>& pixels, std::size_t count, Colour fill) {
    // Reserving fixes the address without writing to the memory, so the advice below comes before
    // the first touch.
    pixels.reserve(count);
#if defined(__linux__)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // From two large pages upwards, 4 MiB or 1048576 pixels, the block is sure to contain a whole
    // aligned one.
    if (bytes >= 2 * kLargePage) {
        const auto start = reinterpret_cast<std::uintptr_t>(pixels.data());
        // The range is shrunk inwards to 2 MiB boundaries: a start of 0x300000 moves up to
        // 0x400000, and the end is rounded down.
        const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
        const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
        if (last > first) {
            // This is a hint whose result is ignored; the pixels work the same if the system
            // declines.
            madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
        }
    }
#endif
    // The count fits the reserved capacity, so the vector does not move away from the advised
    // range.
    pixels.assign(count, fill);
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, Colour fill) {
    Resize(width, height, fill);
}

bool RasterCanvas::Resize(int width, int height, Colour fill) {
    changed = true;
    // Queued strokes hold pixel indices worked out with the old width, so they are painted before
    // the size changes.
    DrawQueued();
    bandCounts_.clear();
    // No canvas has this width, so the stroke table counts as belonging to none.
    strokeTableWidth_ = -1;
    fill &= kColourMask;
    // A refused size leaves an empty canvas of 0 by 0, as does running out of memory below.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        width_ = 0;
        height_ = 0;
        pixels_.clear();
        return false;
    }
    // An unchanged size keeps the picture and does not apply the fill colour.
    if (width == width_ && height == height_) {
        return true;
    }
    try {
        std::vector<std::uint32_t> resized;
        AllocatePixels(resized, static_cast<std::size_t>(width) * height, fill);
        // The common top left part survives: going from 100 by 50 to 80 by 60 copies 80 columns of
        // 50 rows, and rows 50 to 59 keep the fill.
        const int keepWidth = std::min(width, width_);
        const int keepHeight = std::min(height, height_);
        for (int y = 0; y < keepHeight; ++y) {
            std::copy_n(Row(y), keepWidth, resized.data() + static_cast<std::size_t>(y) * width);
        }
        // Row works with the old width while copying, so the new pixels and the new size take over
        // together only now.
        pixels_.swap(resized);
        width_ = width;
        height_ = height;
    } catch (const std::bad_alloc&) {
        width_ = 0;
        height_ = 0;
        pixels_.clear();
        return false;
    }
    return true;
}

void RasterCanvas::SetPen(Colour colour, int width, PenStyle style) {
    penColour_ = colour & kColourMask;
    penWidth_ = std::clamp(width, 1, 255);
    penStyle_ = style;
}

void RasterCanvas::SetRasterMode(RasterMode mode) {
    mode_ = mode;
}

void RasterCanvas::SetBrush(Colour colour, BrushStyle style) {
    brushColour_ = colour & kColourMask;
    brushStyle_ = style;
}

// Both ends are inclusive, and clipping happens here, so callers may pass runs that stick out of
// the canvas or miss it.
void RasterCanvas::HorizontalRun(int y, int left, int right, Colour colour, RasterMode mode) {
    if (y < 0 || y >= height_) {
        return;
    }
    left = std::max(left, 0);
    right = std::min(right, width_ - 1);
    if (left > right) {
        return;
    }
    std::uint32_t* row = Row(y);
    if (mode == RasterMode::NotXor) {
        for (int x = left; x <= right; ++x) {
            row[x] = Inverted(row[x], colour);
        }
    } else {
        std::fill(row + left, row + right + 1, colour);
    }
}

// ---- frames, rectangles and pixels ----

void RasterCanvas::FrameRect(int left, int top, int right, int bottom) {
    changed = true;
    DrawQueued();
    if (right <= left || bottom <= top) {
        return;
    }
    const int lastColumn = right - 1;
    const int lastRow = bottom - 1;
    // Frames use the pen's colour but neither its width nor its style.
    HorizontalRun(top, left, lastColumn, penColour_, mode_);
    // A frame one row high has no separate bottom; drawing it again would undo an inversion.
    if (lastRow > top) {
        HorizontalRun(lastRow, left, lastColumn, penColour_, mode_);
    }
    // The sides leave out the rows of the top and bottom runs, so corners are inverted once. From
    // top 10 to bottom 20 the sides cover rows 11 to 18, limited to the canvas to keep the loop
    // short.
    const i64 firstSide = std::max<i64>(i64{top} + 1, 0);
    const i64 lastSide = std::min<i64>(i64{lastRow} - 1, height_ - 1);
    for (i64 y = firstSide; y <= lastSide; ++y) {
        HorizontalRun(static_cast<int>(y), left, left, penColour_, mode_);
        if (lastColumn > left) {
            HorizontalRun(static_cast<int>(y), lastColumn, lastColumn, penColour_, mode_);
        }
    }
}

void RasterCanvas::FillRect(int left, int top, int right, int bottom) {
    changed = true;
    DrawQueued();
    if (brushStyle_ == BrushStyle::Clear || right <= left || bottom <= top) {
        return;
    }
    const int firstRow = std::max(top, 0);
    const int lastRow = static_cast<int>(std::min<i64>(i64{bottom} - 1, height_ - 1));
    for (int y = firstRow; y <= lastRow; ++y) {
        // The fill copies its colour even while the inverting mode is set, unlike Polygon.
        HorizontalRun(y, left, right - 1, brushColour_, RasterMode::Copy);
    }
}

void RasterCanvas::SetPixel(int x, int y, Colour colour) {
    changed = true;
    DrawQueued();
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        // The colour is stored directly, whatever the pen and raster mode.
        Row(y)[x] = colour & kColourMask;
    }
}

Colour RasterCanvas::GetPixel(int x, int y) const {
    // Reading must see strokes that are still waiting, so even this const method may paint.
    DrawQueued();
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        return Row(y)[x];
    }
    // Outside the canvas the result cannot be told from a black pixel.
    return 0;
}

void RasterCanvas::Clear(Colour colour) {
    changed = true;
    // Whatever is queued would be covered.
    std::fill(bandCounts_.begin(), bandCounts_.end(), 0);
    queued_ = false;
    std::fill(pixels_.begin(), pixels_.end(), colour & kColourMask);
}

}  // namespace planorex
