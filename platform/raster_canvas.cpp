// The raster canvas: thin and wide pens, dash styles, inverting mode, fills, frames, pixels and the
// built-in font, all clipped to the canvas before a pixel is touched.
#include "platform/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <typeinfo>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/raster_font.h"

namespace planorex {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

// Draws lines, polygons, rectangles and text into an array of 24-bit colours, one 32-bit word per
// pixel, row after row. Thin pens are stepped pixel by pixel, with short solid lines read from
// offset tables; wide pens and polygon fills become horizontal spans that HorizontalRun clips and
// paints. Strokes may also wait in queues, one for each band of rows, holding pixel indices, table
// places and colour slots. Direct drawing and reading therefore paint the waiting strokes first,
// at least in the rows concerned, to keep the painting order, and so must whatever changes the
// width, the table or the slots.
constexpr Colour kColourMask = 0xFFFFFF;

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

inline std::uint32_t Inverted(std::uint32_t pixel, Colour colour) {
    // Drawing twice with one colour restores the pixel: black turns 0x123456 into 0xEDCBA9 and
    // back again. White leaves it unchanged. The mask keeps the unused top byte zero.
    return ~(pixel ^ colour) & kColourMask;
}

// Division rounding towards minus and plus infinity; the divisor is positive.
template <typename T>
T FloorDiv(T a, T b) {
    // C++ division truncates towards zero, so a negative inexact quotient is one too high: -7 / 2
    // gives -3, corrected to -4.
    T q = a / b;
    if (a % b != 0 && a < 0) {
        --q;
    }
    return q;
}

template <typename T>
T CeilDiv(T a, T b) {
    T q = a / b;
    // Only positive inexact quotients need raising: 7 / 2 gives 3, corrected to 4, while -7 / 2 is
    // already -3.
    if (a % b != 0 && a > 0) {
        ++q;
    }
    return q;
}

// Device dash styles of thin pens: pixel counts, dash first, alternating with gaps.
struct DashPattern {
    std::uint32_t onMask;  // bit i set: pixel i of the pattern is drawn
    int length;
};

// Elements alternate between drawn and blank: {3, 3} gives the mask 000111 in binary and length 6.
// The lengths must add up to at most 32, the bits of the mask; the patterns below reach 24.
constexpr DashPattern MakePattern(std::initializer_list<int> elements) {
    DashPattern pattern{0, 0};
    bool on = true;
    for (int element : elements) {
        for (int i = 0; i < element; ++i) {
            if (on) {
                pattern.onMask |= 1u << pattern.length;
            }
            ++pattern.length;
        }
        on = !on;
    }
    return pattern;
}

constexpr DashPattern kDashPattern = MakePattern({18, 6});
constexpr DashPattern kDotPattern = MakePattern({3, 3});
constexpr DashPattern kDashDotPattern = MakePattern({9, 6, 3, 6});
constexpr DashPattern kDashDotDotPattern = MakePattern({9, 3, 3, 3, 3, 3});

// Solid and Clear both give null. ThinLine takes null for a solid line, so its callers turn Clear
// away beforehand.
const DashPattern* PatternOf(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return &kDashPattern;
        case PenStyle::Dot:
            return &kDotPattern;
        case PenStyle::DashDot:
            return &kDashDotPattern;
        case PenStyle::DashDotDot:
            return &kDashDotDotPattern;
        default:
            return nullptr;
    }
}

// Wide pens work in doubled coordinates so that the half-pixel centre of even widths is exact.
constexpr i64 kWideSafeRange = i64{1} << 28;

// Thin lines step their minor axis in 32.32 fixed point while 2n·(pixels + 1) stays below this.
constexpr std::int64_t kFixedPointLimit = std::int64_t{1} << 32;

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

// ---- lines ----

void RasterCanvas::Line(PixelPoint a, PixelPoint b) {
    changed = true;
    MoveTo(a);
    LineTo(b);
}

void RasterCanvas::MoveTo(PixelPoint p) {
    position_ = p;
    // A new start also restarts the dash pattern; LineTo carries the phase on from segment to
    // segment.
    dashPhase_ = 0;
}

void RasterCanvas::LineTo(PixelPoint p) {
    changed = true;
    const PixelPoint from = position_;
    // The position moves even when nothing is drawn, so a clear pen or an empty canvas still
    // leaves the next line starting in the right place.
    position_ = p;
    if (penStyle_ == PenStyle::Clear || width_ == 0 || height_ == 0) {
        return;
    }
    if (queued_) {
        // Only the rows the pen can reach.
        const i64 reach = penWidth_;
        // The whole pen width is allowed on either side, more than the half it covers. Width 5
        // from row 100 to 120 paints the queues of rows 95 to 125. The 64-bit sums cannot overflow
        // for extreme coordinates.
        const i64 top = std::max<i64>(0, std::min<i64>(from.y, p.y) - reach);
        const i64 bottom = std::min<i64>(height_ - 1, std::max<i64>(from.y, p.y) + reach);
        if (top <= bottom) {
            DrawQueuedRowsSlow(static_cast<int>(top), static_cast<int>(bottom));
        }
    }
    if (penWidth_ > 1) {
        const PixelPoint ends[2] = {from, p};
        WidePath(ends, 2, false);
    } else {
        ThinLine(from, p);
    }
}

[[gnu::always_inline]] inline void RasterCanvas::SolidLineOnCanvas(PixelPoint a, PixelPoint b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    // Table entries are offsets of the form y * width + x, so they hold for one canvas width and
    // are rebuilt after a change.
    if (lineTablesWidth_ != width_) [[unlikely]] {
        BuildLineTables();
    }
    const Colour colour = penColour_;
    std::uint32_t* first = pixels_.data() + static_cast<std::ptrdiff_t>(a.y) * width_ + a.x;
    constexpr int kNearSide = 2 * kNearReach + 1;
    constexpr int kFarSide = 2 * kFarReach + 1;
    // A difference below -8 wraps to a huge unsigned number, so one comparison tests both ends of
    // the range. For dx -3 and dy 2 the column is 5 and the row 10, and the entry starts at (10 *
    // 17 + 5) * 8 = 1400.
    const unsigned nearColumn = static_cast<unsigned>(dx + kNearReach);
    const unsigned nearRow = static_cast<unsigned>(dy + kNearReach);
    if (nearColumn < kNearSide && nearRow < kNearSide) [[likely]] {
        // A line without length lights nothing, but its zero-filled table entry would light the
        // first pixel.
        if (dx == 0 && dy == 0) {
            return;
        }
        const std::int32_t* offsets = nearLines_.data() + (nearRow * kNearSide + nearColumn) * kNearReach;
        static_assert(kNearReach == 8);
        // Eight stores are made whatever the length. Unused places hold offset 0, so a line of 3
        // pixels stores its first pixel again five times. That is harmless when copying but would
        // flip the pixel repeatedly in the inverting mode, which therefore does not come here.
        first[offsets[0]] = colour;
        first[offsets[1]] = colour;
        first[offsets[2]] = colour;
        first[offsets[3]] = colour;
        first[offsets[4]] = colour;
        first[offsets[5]] = colour;
        first[offsets[6]] = colour;
        first[offsets[7]] = colour;
        return;
    }
    const unsigned farColumn = static_cast<unsigned>(dx + kFarReach);
    const unsigned farRow = static_cast<unsigned>(dy + kFarReach);
    // The same lookup with 16 stores for lines reaching up to 16 pixels in both axes.
    if (farColumn < kFarSide && farRow < kFarSide) {
        const std::int32_t* offsets = farLines_.data() + (farRow * kFarSide + farColumn) * kFarReach;
        static_assert(kFarReach == 16);
        first[offsets[0]] = colour;
        first[offsets[1]] = colour;
        first[offsets[2]] = colour;
        first[offsets[3]] = colour;
        first[offsets[4]] = colour;
        first[offsets[5]] = colour;
        first[offsets[6]] = colour;
        first[offsets[7]] = colour;
        first[offsets[8]] = colour;
        first[offsets[9]] = colour;
        first[offsets[10]] = colour;
        first[offsets[11]] = colour;
        first[offsets[12]] = colour;
        first[offsets[13]] = colour;
        first[offsets[14]] = colour;
        first[offsets[15]] = colour;
        return;
    }
    ThinLineOnCanvas<false>(a, b);
}

void RasterCanvas::Lines(const PixelPoint* ends, int count) {
    if (ends == nullptr || count <= 0) {
        return;
    }
    DrawQueued();
    // A derived canvas may draw its lines differently (or not at all).
    if (typeid(*this) != typeid(RasterCanvas)) {
        Canvas::Lines(ends, count);
        return;
    }
    if (penStyle_ != PenStyle::Solid || penWidth_ > 1 || width_ == 0 || height_ == 0) {
        for (int i = 0; i < count; ++i) {
            Line(ends[2 * i], ends[2 * i + 1]);
        }
        return;
    }
    // Thin and solid: no dash phase to carry, and most lines lie wholly on the canvas.
    const PixelPoint* end = ends + 2 * count;
    // The mode cannot change during the batch, so it is tested once outside the loops.
    if (mode_ == RasterMode::NotXor) {
        for (const PixelPoint* p = ends; p != end; p += 2) {
            if (OnCanvas(p[0]) && OnCanvas(p[1])) {
                ThinLineOnCanvas<true>(p[0], p[1]);
            } else {
                ThinLine(p[0], p[1]);
            }
        }
    } else {
        for (const PixelPoint* p = ends; p != end; p += 2) {
            if (OnCanvas(p[0]) && OnCanvas(p[1])) {
                SolidLineOnCanvas(p[0], p[1]);
            } else {
                ThinLine(p[0], p[1]);
            }
        }
    }
    // Leaves the position and the dash phase as a separate Line call for the last pair would.
    position_ = end[-1];
    dashPhase_ = 0;
}

void RasterCanvas::BuildLineTables() {
    lineTablesWidth_ = width_;
    // The pixels ThinLineOnCanvas lights, found on a scratch canvas around the line's first pixel.
    const auto build = [this](std::vector<std::int32_t>& table, int reach) {
        const int side = 2 * reach + 1;
        table.assign(static_cast<std::size_t>(side) * side * reach, 0);
        // The scratch canvas is just large enough for lines from its centre to each of its pixels.
        // They go straight to ThinLineOnCanvas, because SolidLineOnCanvas would start building
        // tables again.
        RasterCanvas scratch(side, side, 0);
        scratch.SetPen(1, 1, PenStyle::Solid);
        const PixelPoint a{reach, reach};
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const PixelPoint b{column, row};
                scratch.ThinLineOnCanvas<false>(a, b);
                std::int32_t* offsets = table.data() + (row * side + column) * reach;
                int k = 0;
                // Scanning the box between both ends collects the lit pixels in row order, not in
                // drawing order, which is enough for storing one colour. Each is blanked once
                // found, so the next line starts on an empty canvas.
                for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
                    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                        if (scratch.GetPixel(x, y) != 0) {
                            if (k < reach) {
                                offsets[k++] = (y - a.y) * width_ + (x - a.x);
                            }
                            scratch.SetPixel(x, y, 0);
                        }
                    }
                }
            }
        }
    };
    build(nearLines_, kNearReach);
    build(farLines_, kFarReach);
}

void RasterCanvas::Polyline(const PixelPoint* points, int count) {
    changed = true;
    DrawQueued();
    if (points == nullptr || count <= 0) {
        return;
    }
    // Resets the dash phase once, so the pattern runs on through the corners of the path.
    MoveTo(points[0]);
    if (count < 2 || penStyle_ == PenStyle::Clear || width_ == 0 || height_ == 0) {
        position_ = points[count - 1];
        return;
    }
    if (penWidth_ > 1) {
        // The whole path goes in one call so that overlapping joints can be merged. Wide pens draw
        // solid whatever their dash style.
        WidePath(points, count, false);
        position_ = points[count - 1];
        return;
    }
    for (int i = 1; i < count; ++i) {
        // A segment omits its end pixel, which the next one lights as its start. A joint is thus
        // inverted once, and the final point of the path stays unlit.
        ThinLine(points[i - 1], points[i]);
    }
    position_ = points[count - 1];
}

template <bool kNotXor, bool kDashed>
void RasterCanvas::ThinLineRun(std::uint32_t* base, std::int64_t count, std::int64_t rem,
                               std::int64_t twoMinor, std::int64_t twoMajor, std::ptrdiff_t majorStep,
                               std::ptrdiff_t minorStep, int phase) {
    // The run is already clipped: base is the first visible pixel, rem its remainder between 0 and
    // twoMajor - 1, and count the visible pixels. Inversion and dashing are template parameters,
    // so the plain loop carries no tests for them.
    const Colour colour = penColour_;
    const DashPattern* pattern = PatternOf(penStyle_);
    const std::uint32_t onMask = kDashed ? pattern->onMask : 0;
    const int length = kDashed ? pattern->length : 1;
    const auto plot = [&](std::ptrdiff_t index) {
        if (!kDashed || ((onMask >> phase) & 1u) != 0) {
            if constexpr (kNotXor) {
                base[index] = Inverted(base[index], colour);
            } else {
                base[index] = colour;
            }
        }
        if constexpr (kDashed) {
            if (++phase == length) {
                phase = 0;
            }
        }
    };
    // Testing twoMajor first keeps the product within 64 bits. With 2n = 60000 and 30000 pixels
    // the product is about 1.8 billion, below the limit of about 4.29 billion, so fixed point is
    // used.
    if (twoMajor < kFixedPointLimit && twoMajor * (count + 1) < kFixedPointLimit) {
        // The minor offset (rem + i·2m) / 2n steps in 32.32 fixed point with both terms rounded up:
        // after count steps the error is below (count + 1)·2^-32 <= 1/2n, while the exact value is a
        // multiple of 1/2n, so its integer part comes out exact; and no step waits for the last one.
        const std::uint64_t slope = ((static_cast<std::uint64_t>(twoMinor) << 32) + twoMajor - 1) / twoMajor;
        // The upper 32 bits are the minor offset. With 2n = 8, 2m = 2 and rem 3 the pixels stand
        // at 3/8, 5/8, 7/8 and 9/8, which gives offsets 0, 0, 0 and 1.
        std::uint64_t minor = ((static_cast<std::uint64_t>(rem) << 32) + twoMajor - 1) / twoMajor;
        std::ptrdiff_t major = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            plot(major + static_cast<std::ptrdiff_t>(minor >> 32) * minorStep);
            major += majorStep;
            minor += slope;
        }
        return;
    }
    // Longer lines use whole remainders, which stay exact at this length. The doubled minor
    // distance does not exceed the doubled major one, so one carry per step is enough.
    std::ptrdiff_t index = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        plot(index);
        rem += twoMinor;
        if (rem >= twoMajor) {
            rem -= twoMajor;
            index += minorStep;
        }
        index += majorStep;
    }
}

// Both ends on the canvas, so every pixel from a up to b is on it too; the steps of ThinLineRun
// without its clipping, and the carry of the minor axis taken without a branch.
template <bool kNotXor>
void RasterCanvas::ThinLineOnCanvas(PixelPoint a, PixelPoint b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    // Equal distances count as x-major, here and in ThinLine, so both light the same pixels on
    // diagonals.
    const bool xMajor = adx >= ady;
    const int n = xMajor ? adx : ady;
    const int m = xMajor ? ady : adx;
    const std::ptrdiff_t stepX = dx < 0 ? -1 : 1;
    const std::ptrdiff_t stepY = dy < 0 ? -static_cast<std::ptrdiff_t>(width_) : width_;
    const std::ptrdiff_t majorStep = xMajor ? stepX : stepY;
    const std::ptrdiff_t minorStep = xMajor ? stepY : stepX;
    // Ties go to the smaller y and to the larger x.
    const int bias = xMajor ? (dy >= 0 ? 1 : 0) : (dx < 0 ? 1 : 0);
    const int twoMajor = 2 * n;
    const int twoMinor = 2 * m;
    // rem - 2n runs from -n - bias; a step that makes it reach 0 carries into the minor axis.
    int rem = -n - bias;
    const Colour colour = penColour_;
    std::uint32_t* p = pixels_.data() + static_cast<std::ptrdiff_t>(a.y) * width_ + a.x;
    // Pixel n, the end b, is left out; with a equal to b the loop does not run.
    for (int i = 0; i < n; ++i) {
        if constexpr (kNotXor) {
            *p = Inverted(*p, colour);
        } else {
            *p = colour;
        }
        // For dx 4 and dy 1, rem runs -5, -3, -1 and then 1, which carries and leaves -7. Pixels 0
        // to 2 stay in the first row and pixel 3 lies one row down.
        rem += twoMinor;
        // All ones when the step carries, without a branch.
        const std::ptrdiff_t carry = ~static_cast<std::ptrdiff_t>(rem >> 31);
        rem -= twoMajor & static_cast<int>(carry);
        p += majorStep + (minorStep & carry);
    }
}

// The line steps along its major axis; pixel i (0 <= i < n) has the minor offset
// k(i) = floor((2·i·m + n − bias) / 2n), which is i·m/n rounded with the tie rule of the canvas. The
// visible range of i is found from both axes before any pixel is touched.
void RasterCanvas::ThinLine(PixelPoint a, PixelPoint b) {
    const DashPattern* pattern = PatternOf(penStyle_);
    // Solid lines wholly on the canvas need neither clipping nor a dash phase.
    if (pattern == nullptr && OnCanvas(a) && OnCanvas(b)) {
        if (mode_ == RasterMode::NotXor) {
            ThinLineOnCanvas<true>(a, b);
        } else {
            SolidLineOnCanvas(a, b);
        }
        return;
    }
    // The difference of two int coordinates may not fit an int, so it is taken in 64 bits.
    const i64 dx = i64{b.x} - a.x;
    const i64 dy = i64{b.y} - a.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const i64 n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const i64 m = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Ties go to the smaller y and to the larger x.
    const i64 bias = xMajor ? (minorSign > 0 ? 1 : 0) : (minorSign > 0 ? 0 : 1);
    const i64 major0 = xMajor ? a.x : a.y;
    const i64 minor0 = xMajor ? a.y : a.x;
    const i64 majorLimit = xMajor ? width_ : height_;
    const i64 minorLimit = xMajor ? height_ : width_;

    const int phase = dashPhase_;
    if (pattern != nullptr) {
        // The phase advances by the full length before the early returns below, so hidden parts
        // use up the pattern too. Phase 20 plus 10 pixels in a pattern of 24 leaves 6 for the next
        // segment.
        dashPhase_ = static_cast<int>((phase + n) % pattern->length);
    }

    i64 first = 0;
    i64 last = n - 1;
    if (majorSign > 0) {
        // Pixels ahead of the canvas are skipped: starting at -5 the first visible index is 5.
        // Running backwards from 120 on a side of 100 it is 21, which lands on 99.
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorLimit - 1));
        last = std::min(last, major0);
    }
    if (first > last) {
        return;
    }
    // The minor offsets that fall on the canvas. An offset runs from 0 to m, so a range outside
    // that means the line passes by.
    const i64 kMin = minorSign > 0 ? -minor0 : minor0 - (minorLimit - 1);
    const i64 kMax = minorSign > 0 ? minorLimit - 1 - minor0 : minor0;
    if (kMax < 0 || kMin > m) {
        return;
    }
    // With no minor distance the test above has settled visibility, and the divisions by 2m must
    // be avoided.
    if (m > 0) {
        const i128 twoN = i128{2} * n;
        const i128 twoM = i128{2} * m;
        if (kMin > 0) {
            // The smallest index whose offset reaches kMin. With n 8, m 4, bias 1 and kMin 2 it is
            // ceil(25 / 8) = 4: pixel 3 still has offset 1 and pixel 4 has 2. The products can
            // exceed 64 bits for distant ends.
            first = std::max<i64>(first, static_cast<i64>(CeilDiv<i128>(twoN * kMin - n + bias, twoM)));
        }
        if (kMax < m) {
            // The largest index whose offset is still at most kMax, hence the bound one below the
            // point where kMax + 1 begins.
            last =
                std::min<i64>(last, static_cast<i64>(FloorDiv<i128>(twoN * (kMax + 1) - n + bias - 1, twoM)));
        }
        if (first > last) {
            return;
        }
    }

    i64 k = 0;
    i64 rem = n - bias;
    if (first > 0) {
        // Jumps to the state that stepping from pixel 0 would have reached, so clipping does not
        // shift the visible pixels. In the example above, index 4 gives 39, so k is 2 and the
        // remainder 7.
        const i128 numerator = i128{2} * first * m + n - bias;
        k = static_cast<i64>(numerator / (i128{2} * n));
        rem = static_cast<i64>(numerator - i128{k} * 2 * n);
    }
    const i64 majorAt = major0 + majorSign * first;
    const i64 minorAt = minor0 + minorSign * k;
    const i64 x = xMajor ? majorAt : minorAt;
    const i64 y = xMajor ? minorAt : majorAt;
    std::uint32_t* start = pixels_.data() + y * width_ + x;
    const std::ptrdiff_t majorStep = xMajor ? majorSign : majorSign * static_cast<std::ptrdiff_t>(width_);
    const std::ptrdiff_t minorStep = xMajor ? minorSign * static_cast<std::ptrdiff_t>(width_) : minorSign;
    const i64 count = last - first + 1;
    if (pattern == nullptr) {
        if (mode_ == RasterMode::NotXor) {
            ThinLineRun<true, false>(start, count, rem, 2 * m, 2 * n, majorStep, minorStep, 0);
        } else {
            ThinLineRun<false, false>(start, count, rem, 2 * m, 2 * n, majorStep, minorStep, 0);
        }
    } else {
        // Skipped pixels count in the pattern as well, so dashes stay in place as the line is
        // clipped differently.
        const int startPhase = static_cast<int>((phase + first) % pattern->length);
        if (mode_ == RasterMode::NotXor) {
            ThinLineRun<true, true>(start, count, rem, 2 * m, 2 * n, majorStep, minorStep, startPhase);
        } else {
            ThinLineRun<false, true>(start, count, rem, 2 * m, 2 * n, majorStep, minorStep, startPhase);
        }
    }
}

// ---- wide pens ----

namespace {

// The disc of diameter w swept along A..B, in doubled coordinates: pixel (x, y) is the point (2x, 2y)
// and the radius is w.
struct Capsule {
    // The ends A and B; dx and dy below are B minus A, and lengthSquared belongs to them.
    i64 ax, ay, bx, by;
    i64 dx, dy;
    i128 lengthSquared;
    i64 radius;

    bool small;  // all doubled coordinates within ±2^26: the products below fit 64 bits but one

    bool Contains(i64 px, i64 py) const {
        if (small) {
            const i64 vx = 2 * px - ax;
            const i64 vy = 2 * py - ay;
            const i64 r2 = radius * radius;
            // The projection on the axis times the length. Up to 0 the disc at A decides, from
            // lengthSquared on the disc at B, and in between the distance to the line. Equal ends
            // give 0 and so a plain disc.
            const i64 along = vx * dx + vy * dy;
            if (along <= 0) {
                return vx * vx + vy * vy <= r2;
            }
            if (along >= static_cast<i64>(lengthSquared)) {
                const i64 wx = 2 * px - bx;
                const i64 wy = 2 * py - by;
                return wx * wx + wy * wy <= r2;
            }
            const i64 across = vx * dy - vy * dx;
            // Comparing squares needs no root or division. For A (0, 0), B (20, 0) and radius 3,
            // pixel (5, 1) gives 1600 against 3600 and is inside; pixel (5, 2) gives 6400 and is
            // not. This product can exceed 64 bits.
            return i128{across} * across <= i128{r2} * lengthSquared;
        }
        const i128 vx = 2 * px - ax;
        const i128 vy = 2 * py - ay;
        const i128 r2 = i128{radius} * radius;
        const i128 along = vx * dx + vy * dy;
        if (along <= 0) {
            return vx * vx + vy * vy <= r2;
        }
        if (along >= lengthSquared) {
            const i128 wx = 2 * px - bx;
            const i128 wy = 2 * py - by;
            return wx * wx + wy * wy <= r2;
        }
        const i128 across = vx * dy - vy * dx;
        return across * across <= r2 * lengthSquared;
    }
};

struct Interval {
    // Starts out empty, with low above high, so the first Hull takes over the other interval as it
    // is.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool Empty() const { return low > high; }
    void Hull(const Interval& other) {
        if (!other.Empty()) {
            low = std::min(low, other.low);
            high = std::max(high, other.high);
        }
    }
};

// x with c1·x + c0 in [lo, hi]; inverse is 1 / c1.
Interval LinearRange(double c1, double inverse, double c0, double lo, double hi) {
    Interval result;
    // Without x in the expression, the condition holds for the whole row or for none of it.
    if (c1 == 0) {
        if (c0 >= lo && c0 <= hi) {
            result.low = -std::numeric_limits<double>::infinity();
            result.high = std::numeric_limits<double>::infinity();
        }
        return result;
    }
    const double x1 = (lo - c0) * inverse;
    const double x2 = (hi - c0) * inverse;
    // A negative c1 swaps the two solutions, so they are put in order.
    result.low = std::min(x1, x2);
    result.high = std::max(x1, x2);
    return result;
}

// Cuts a..b to the rectangle (Liang-Barsky); false when nothing is left.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, double left, double top, double right,
               double bottom) {
    double t0 = 0;
    double t1 = 1;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this side: it is lost when it starts outside and otherwise
        // sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the line enters across this side and raises the start; a positive one
        // means it leaves and lowers the end.
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    // Both new ends are worked out from the old a, so a is overwritten last.
    const double nax = ax + t0 * dx;
    const double nay = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = nax;
    ay = nay;
    return true;
}

}  // namespace

void RasterCanvas::WideSpans(PixelPoint a, PixelPoint b, std::vector<Span>& spans) const {
    const i64 w = penWidth_;
    i64 ax = a.x;
    i64 ay = a.y;
    i64 bx = b.x;
    i64 by = b.y;
    const auto far = [](i64 v) { return v > kWideSafeRange || v < -kWideSafeRange; };
    if (far(ax) || far(ay) || far(bx) || far(by)) {
        // Off-canvas parts are cut away first; the cut ends lie beyond the pen's reach.
        const double margin = static_cast<double>(w + 2);
        double fax = static_cast<double>(ax);
        double fay = static_cast<double>(ay);
        double fbx = static_cast<double>(bx);
        double fby = static_cast<double>(by);
        if (!ClipToBox(fax, fay, fbx, fby, -margin, -margin, width_ - 1 + margin, height_ - 1 + margin)) {
            return;
        }
        ax = std::llround(fax);
        ay = std::llround(fay);
        bx = std::llround(fbx);
        by = std::llround(fby);
    }
    // An even pen has its centre half a pixel up and to the left. Width 4 at 10 is centred on 19
    // in doubled coordinates and spans 15 to 23, pixels 8 to 11; width 3 spans 17 to 23, pixels 9
    // to 11.
    const i64 even = (w % 2 == 0) ? 1 : 0;
    Capsule capsule;
    capsule.ax = 2 * ax - even;
    capsule.ay = 2 * ay - even;
    capsule.bx = 2 * bx - even;
    capsule.by = 2 * by - even;
    capsule.dx = capsule.bx - capsule.ax;
    capsule.dy = capsule.by - capsule.ay;
    capsule.lengthSquared = i128{capsule.dx} * capsule.dx + i128{capsule.dy} * capsule.dy;
    capsule.radius = w;
    const i64 kSmall = i64{1} << 26;
    // The canvas size is included because the pixels being tested enter the products too.
    capsule.small = std::max<i64>({std::llabs(capsule.ax), std::llabs(capsule.ay), std::llabs(capsule.bx),
                                   std::llabs(capsule.by), 2 * i64{width_}, 2 * i64{height_}}) < kSmall;

    // The rows within the pen's reach, cut to the canvas: doubled ends of 15 and 23 give rows 8 to
    // 11.
    const i64 top = std::max<i64>(0, CeilDiv<i64>(std::min(capsule.ay, capsule.by) - w, 2));
    const i64 bottom = std::min<i64>(height_ - 1, FloorDiv<i64>(std::max(capsule.ay, capsule.by) + w, 2));
    // A slightly larger radius makes the floating-point rows a superset; the exact test trims them.
    const double radius = static_cast<double>(w) + 1.0 / 1024;
    const double length = std::sqrt(static_cast<double>(capsule.lengthSquared));
    const double cax = static_cast<double>(capsule.ax);
    const double cay = static_cast<double>(capsule.ay);
    const double cbx = static_cast<double>(capsule.bx);
    const double cby = static_cast<double>(capsule.by);
    const double cdx = static_cast<double>(capsule.dx);
    const double cdy = static_cast<double>(capsule.dy);
    const double inverseDx = cdx != 0 ? 1 / cdx : 0;
    const double inverseDy = cdy != 0 ? 1 / cdy : 0;
    // The cross product equals distance times length, so the limit is scaled by the length as
    // well.
    const double reach = radius * length;
    const double along2 = static_cast<double>(capsule.lengthSquared);
    for (i64 py = top; py <= bottom; ++py) {
        const double row = static_cast<double>(2 * py);
        Interval hull;
        for (int end = 0; end < 2; ++end) {
            const double cx = end == 0 ? cax : cbx;
            const double h = row - (end == 0 ? cay : cby);
            // The row cuts the disc at this end, and the chord has half the width sqrt(r² - h²).
            if (std::fabs(h) <= radius) {
                const double half = std::sqrt(radius * radius - h * h);
                hull.Hull(Interval{cx - half, cx + half});
            }
        }
        if (capsule.lengthSquared > 0) {
            const double h = row - cay;
            // across(x) = (x − ax)·dy − h·dx, along(x) = (x − ax)·dx + h·dy
            const Interval across = LinearRange(cdy, inverseDy, -h * cdx, -reach, reach);
            const Interval along = LinearRange(cdx, inverseDx, h * cdy, 0, along2);
            Interval slab;
            // The straight part between the ends must satisfy both limits. Its x values are
            // relative to A, so A's x is added afterwards.
            slab.low = std::max(across.low, along.low);
            slab.high = std::min(across.high, along.high);
            if (!slab.Empty()) {
                slab.low += cax;
                slab.high += cax;
                hull.Hull(slab);
            }
        }
        if (hull.Empty()) {
            continue;
        }
        // Back from doubled coordinates to whole pixels, rounded inwards and limited to the
        // columns of the canvas.
        const double lowPixel = std::max(0.0, std::ceil(hull.low / 2));
        const double highPixel = std::min(static_cast<double>(width_ - 1), std::floor(hull.high / 2));
        if (lowPixel > highPixel) {
            continue;
        }
        i64 left = static_cast<i64>(lowPixel);
        i64 right = static_cast<i64>(highPixel);
        // The exact test removes border pixels that the enlarged radius let in. Testing from both
        // ends is enough, because the shape is convex and fills the row between them.
        while (left <= right && !capsule.Contains(left, py)) {
            ++left;
        }
        while (right >= left && !capsule.Contains(right, py)) {
            --right;
        }
        if (left <= right) {
            spans.push_back(Span{static_cast<int>(py), static_cast<int>(left), static_cast<int>(right)});
        }
    }
}

void RasterCanvas::WidePath(const PixelPoint* points, int count, bool closed) {
    // The list is a member so that its memory is reused from path to path.
    spanScratch_.clear();
    for (int i = 0; i + 1 < count; ++i) {
        WideSpans(points[i], points[i + 1], spanScratch_);
    }
    if (closed && count > 2) {
        WideSpans(points[count - 1], points[0], spanScratch_);
    }
    // A single segment gives at most one span per row, so there is nothing to merge.
    ApplySpans(spanScratch_, penColour_, count > 2 || closed);
}

// Draws the spans in the raster mode; with merge, overlapping spans of a row are joined first so
// that an inverting pen touches each pixel once.
void RasterCanvas::ApplySpans(std::vector<Span>& spans, Colour colour, bool merge) {
    // When copying, painting a pixel twice leaves the same colour, so sorting would be wasted.
    if (!merge || mode_ == RasterMode::Copy) {
        for (const Span& span : spans) {
            HorizontalRun(span.y, span.left, span.right, colour, mode_);
        }
        return;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& p, const Span& q) { return p.y != q.y ? p.y < q.y : p.left < q.left; });
    std::size_t i = 0;
    while (i < spans.size()) {
        Span run = spans[i];
        std::size_t j = i + 1;
        // Touching spans are joined along with overlapping ones: 3 to 7 and 8 to 12 become 3 to
        // 12.
        while (j < spans.size() && spans[j].y == run.y && spans[j].left <= run.right + 1) {
            run.right = std::max(run.right, spans[j].right);
            ++j;
        }
        HorizontalRun(run.y, run.left, run.right, colour, mode_);
        i = j;
    }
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

// ---- fills, frames and pixels ----

namespace {

struct Edge {
    i64 x0, y0, x1, y1;  // y0 < y1
};

// First pixel column whose centre lies at or right of where the edge crosses the row centre y + 0.5:
// ceil(x0 − 0.5 + (2y + 1 − 2·y0)·dx / 2dy).
template <typename T>
i64 CrossingColumn(const Edge& e, i64 y) {
    const T dy = static_cast<T>(e.y1 - e.y0);
    const T dx = static_cast<T>(e.x1 - e.x0);
    // For the edge (0, 0) to (4, 8) in row 1, the crossing lies at 0.75. The numerator is -8 + 12
    // = 4 over 16, rounded up to column 1, the first whose centre is not left of it.
    const T numerator = (T{2} * e.x0 - 1) * dy + (T{2} * y + 1 - T{2} * e.y0) * dx;
    return static_cast<i64>(CeilDiv<T>(numerator, T{2} * dy));
}

}  // namespace

// Even-odd fill of the pixels whose centres lie inside; the edges are taken row by row from a list
// sorted by their top, so the work grows with the rows and the edges that cross them.
void RasterCanvas::FillPolygon(const PixelPoint* points, int count) {
    std::vector<Edge> edges;
    edges.reserve(count);
    bool small = true;
    const auto far = [](int v) { return v > kWideSafeRange || v < -kWideSafeRange; };
    for (int i = 0; i < count; ++i) {
        const PixelPoint p = points[i];
        // The last point is joined to the first, so the caller need not repeat it.
        const PixelPoint q = points[(i + 1) % count];
        small = small && !far(p.x) && !far(p.y);
        if (p.y == q.y) {
            continue;  // a row centre never lies on a horizontal edge
        }
        const Edge e = p.y < q.y ? Edge{p.x, p.y, q.x, q.y} : Edge{q.x, q.y, p.x, p.y};
        // Edges above or below the canvas are dropped, but those to the left or right must stay,
        // since they count in the even-odd pairing.
        if (e.y1 > 0 && e.y0 < height_) {
            edges.push_back(e);
        }
    }
    if (edges.empty()) {
        return;
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.y0 < q.y0; });
    i64 bottom = 0;
    for (const Edge& e : edges) {
        // An edge covers rows y0 to y1 - 1, so two edges meeting at a corner do not both count in
        // the same row.
        bottom = std::max(bottom, e.y1 - 1);
    }
    bottom = std::min<i64>(bottom, height_ - 1);
    std::vector<Edge> active;
    std::vector<i64> crossings;
    std::size_t next = 0;
    for (i64 y = std::max<i64>(edges.front().y0, 0); y <= bottom; ++y) {
        // The edges are sorted by their top, so one pass over the list serves the whole fill.
        while (next < edges.size() && edges[next].y0 <= y) {
            active.push_back(edges[next]);
            ++next;
        }
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge& e) { return e.y1 <= y; }),
                     active.end());
        crossings.clear();
        for (const Edge& e : active) {
            // 128-bit arithmetic is needed only if some point lies beyond the safe range.
            crossings.push_back(small ? CrossingColumn<i64>(e, y) : CrossingColumn<i128>(e, y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const i64 left = std::max<i64>(crossings[i], 0);
            // The second crossing is exclusive: crossings 3 and 7 fill columns 3 to 6, so shapes
            // sharing an edge do not overlap there.
            const i64 right = std::min<i64>(crossings[i + 1], width_) - 1;
            if (left <= right) {
                HorizontalRun(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right),
                              brushColour_, mode_);
            }
        }
    }
}

void RasterCanvas::Polygon(const PixelPoint* points, int count) {
    changed = true;
    DrawQueued();
    if (points == nullptr || count <= 0 || width_ == 0 || height_ == 0) {
        return;
    }
    // The inside is filled first, so the outline lies on top of it.
    if (brushStyle_ == BrushStyle::Solid && count >= 3) {
        FillPolygon(points, count);
    }
    if (penStyle_ == PenStyle::Clear || count < 2) {
        return;
    }
    MoveTo(points[0]);
    if (penWidth_ > 1) {
        WidePath(points, count, true);
    } else {
        // The index wraps at count, which adds the closing side back to the first point.
        for (int i = 1; i <= count; ++i) {
            ThinLine(points[i - 1], points[i % count]);
        }
    }
    position_ = points[0];
}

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

// ---- queued strokes ----

namespace {

// The first count (1..32) offsets of o from first, in the copy mode.
inline void StoreRun(std::uint32_t* first, const std::int32_t* o, unsigned count, std::uint32_t colour) {
    // Entry is at the case for count and falls through to the first offset: 3 stores o[2], o[1]
    // and o[0]. A count of 0 or above 32 stores nothing.
    switch (count) {
#define PLANOREX_STORE(k)     \
    case k + 1:               \
        first[o[k]] = colour; \
        [[fallthrough]];
        PLANOREX_STORE(31)
        PLANOREX_STORE(30)
        PLANOREX_STORE(29)
        PLANOREX_STORE(28)
        PLANOREX_STORE(27)
        PLANOREX_STORE(26)
        PLANOREX_STORE(25)
        PLANOREX_STORE(24)
        PLANOREX_STORE(23)
        PLANOREX_STORE(22)
        PLANOREX_STORE(21)
        PLANOREX_STORE(20)
        PLANOREX_STORE(19)
        PLANOREX_STORE(18)
        PLANOREX_STORE(17)
        PLANOREX_STORE(16)
        PLANOREX_STORE(15)
        PLANOREX_STORE(14)
        PLANOREX_STORE(13)
        PLANOREX_STORE(12)
        PLANOREX_STORE(11)
        PLANOREX_STORE(10)
        PLANOREX_STORE(9)
        PLANOREX_STORE(8)
        PLANOREX_STORE(7)
        PLANOREX_STORE(6)
        PLANOREX_STORE(5)
        PLANOREX_STORE(4)
        PLANOREX_STORE(3)
        PLANOREX_STORE(2)
        PLANOREX_STORE(1)
        PLANOREX_STORE(0)
#undef PLANOREX_STORE
        default:
            break;
    }
}

}  // namespace

void RasterCanvas::PrepareBands(const std::vector<std::int32_t>& table, int places, int tableWidth) {
    // Waiting strokes refer to places in the old table, so they are painted before it is replaced.
    DrawQueued();
    strokeTable_ = table;
    strokePlaces_ = places;
    strokeTableWidth_ = tableWidth;
    // Rounded up, so that a partly filled last band gets a queue too.
    const std::size_t count = (static_cast<std::size_t>(height_) + kBandRows - 1) >> kBandShift;
    if (bandCounts_.size() != count) {
        bandCounts_.assign(count, 0);
        queue_.resize(count * kBandStride);
    }
}

std::uint32_t RasterCanvas::ColourSlot(Colour colour) {
    slotPen_ = colour;
    slotValid_ = true;
    std::uint16_t& cached = slotCache_[(colour * 2654435761u) >> 26];
    // Cached numbers are slot + 1, leaving 0 for an empty place. Different colours can share a
    // place, so the colour itself is compared before the slot is used.
    if (cached != 0 && slotColours_[cached - 1u] == colour) {
        return cached - 1u;
    }
    auto found = std::find(slotColours_.begin(), slotColours_.end(), colour);
    if (found == slotColours_.end()) {
        if (slotColours_.size() == kColourSlots) {
            // Waiting strokes name their colours by slot number, so they must be painted before
            // the slots are given to other colours.
            DrawQueued();
            slotColours_.clear();
            // Old entries would point past the end of the emptied colour list.
            slotCache_.fill(0);
        }
        slotColours_.push_back(colour);
        found = slotColours_.end() - 1;
    }
    const auto slot = static_cast<std::uint32_t>(found - slotColours_.begin());
    slotCache_[(colour * 2654435761u) >> 26] = static_cast<std::uint16_t>(slot + 1);
    return slot;
}

void RasterCanvas::DrawBand(int band) {
    // A reference, so that setting it to 0 at the end empties this band's queue.
    std::uint32_t& queued = bandCounts_[static_cast<std::size_t>(band)];
    std::uint32_t* pixels = pixels_.data();
    const std::int32_t* table = strokeTable_.data();
    const std::size_t places = static_cast<std::size_t>(strokePlaces_);
    const Colour* colours = slotColours_.data();
    const QueuedStroke* s = queue_.data() + static_cast<std::size_t>(band) * kBandStride;
    const QueuedStroke* end = s + queued;
    for (; s != end; ++s) {
        const std::uint32_t packed = s->packed;
        // The word holds the colour slot in bits 0 to 7, the count in 8 to 12, the first place in
        // 13 to 17 and the table row above. With row 5, place 2, count 6 and slot 3, the stroke
        // stores offsets 2 to 7 of row 5 in colour 3.
        const std::int32_t* o = table + (packed >> 18) * places + ((packed >> 13) & 31);
        StoreRun(pixels + s->first, o, (packed >> 8) & 31, colours[packed & 255]);
    }
    queued = 0;
}

void RasterCanvas::DrawAllQueued() {
    for (std::size_t band = 0; band < bandCounts_.size(); ++band) {
        if (bandCounts_[band] != 0) {
            DrawBand(static_cast<int>(band));
        }
    }
    queued_ = false;
}

void RasterCanvas::DrawQueuedRowsSlow(int top, int bottom) {
    // Rows below the last band are cut off here, and a negative top is raised to 0. The queued_
    // flag stays set, since other bands may still hold strokes.
    const int last = std::min(bottom >> kBandShift, static_cast<int>(bandCounts_.size()) - 1);
    for (int band = std::max(top, 0) >> kBandShift; band <= last; ++band) {
        if (bandCounts_[static_cast<std::size_t>(band)] != 0) {
            DrawBand(band);
        }
    }
}

// ---- text ----

void RasterCanvas::TextOut(int x, int y, const std::string& text) {
    changed = true;
    DrawQueued();
    const bool opaque = brushStyle_ == BrushStyle::Solid;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const i64 cellLeft = x + static_cast<i64>(i) * kCharWidth;
        // Later characters lie further right, so the loop can end; one left of the canvas is
        // merely skipped, as later ones may be visible.
        if (cellLeft >= width_) {
            break;
        }
        if (cellLeft + kCharWidth <= 0) {
            continue;
        }
        // The byte is made unsigned so that characters above 127 do not become negative.
        const RasterGlyph& glyph = RasterFontGlyph(static_cast<unsigned char>(text[i]));
        for (int row = 0; row < kCharHeight; ++row) {
            const i64 py = i64{y} + row;
            if (py < 0 || py >= height_) {
                continue;
            }
            std::uint32_t* line = Row(static_cast<int>(py));
            for (int column = 0; column < kCharWidth; ++column) {
                const i64 px = cellLeft + column;
                if (px < 0 || px >= width_) {
                    continue;
                }
                // The leftmost column is the highest bit of the row. Columns past the glyph's own
                // are spacing and count as background.
                const bool ink =
                    column < kGlyphColumns && ((glyph.rows[row] >> (kGlyphColumns - 1 - column)) & 1);
                if (!ink && !opaque) {
                    continue;
                }
                const Colour colour = ink ? penColour_ : brushColour_;
                // In the inverting mode the background of opaque text is combined with the picture
                // too, not just the letters.
                line[px] = mode_ == RasterMode::NotXor ? Inverted(line[px], colour) : colour;
            }
        }
    }
}

int RasterCanvas::TextWidth(const std::string& text) const {
    // Very long texts are cut to the number of characters whose total width still fits an int.
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max() / kCharWidth);
    return static_cast<int>(std::min(text.size(), limit)) * kCharWidth;
}

int RasterCanvas::TextHeight() const {
    return kCharHeight;
}

}  // namespace planorex
