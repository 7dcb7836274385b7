// Thin lines of the raster canvas: the pen position, dash styles, the tie rule, clipping before a
// pixel is touched, and the tables of short lines. A wide pen's lines go to raster_wide_pens.cpp.
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <typeinfo>

#include "platform/raster_arithmetic.h"
#include "platform/raster_canvas.h"

namespace planorex {

using namespace raster;

namespace {

// Device dash styles of thin pens: pixel counts, dash first, alternating with gaps.
struct DashPattern {
    std::uint32_t onMask;  // bit i set: pixel i of the pattern is drawn
    int length;
};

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

// Thin lines step their minor axis in 32.32 fixed point while 2n·(pixels + 1) stays below this.
constexpr std::int64_t kFixedPointLimit = std::int64_t{1} << 32;

}  // namespace

void RasterCanvas::Line(PixelPoint a, PixelPoint b) {
    changed = true;
    MoveTo(a);
    LineTo(b);
}

void RasterCanvas::MoveTo(PixelPoint p) {
    position_ = p;
    dashPhase_ = 0;
}

void RasterCanvas::LineTo(PixelPoint p) {
    changed = true;
    const PixelPoint from = position_;
    position_ = p;
    if (penStyle_ == PenStyle::Clear || width_ == 0 || height_ == 0) {
        return;
    }
    if (queued_) {
        // Only the rows the pen can reach.
        const i64 reach = penWidth_;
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
    if (lineTablesWidth_ != width_) [[unlikely]] {
        BuildLineTables();
    }
    const Colour colour = penColour_;
    std::uint32_t* first = pixels_.data() + static_cast<std::ptrdiff_t>(a.y) * width_ + a.x;
    constexpr int kNearSide = 2 * kNearReach + 1;
    constexpr int kFarSide = 2 * kFarReach + 1;
    const unsigned nearColumn = static_cast<unsigned>(dx + kNearReach);
    const unsigned nearRow = static_cast<unsigned>(dy + kNearReach);
    if (nearColumn < kNearSide && nearRow < kNearSide) [[likely]] {
        if (dx == 0 && dy == 0) {
            return;
        }
        const std::int32_t* offsets = nearLines_.data() + (nearRow * kNearSide + nearColumn) * kNearReach;
        static_assert(kNearReach == 8);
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
    position_ = end[-1];
    dashPhase_ = 0;
}

void RasterCanvas::BuildLineTables() {
    lineTablesWidth_ = width_;
    // The pixels ThinLineOnCanvas lights, found on a scratch canvas around the line's first pixel.
    const auto build = [this](std::vector<std::int32_t>& table, int reach) {
        const int side = 2 * reach + 1;
        table.assign(static_cast<std::size_t>(side) * side * reach, 0);
        RasterCanvas scratch(side, side, 0);
        scratch.SetPen(1, 1, PenStyle::Solid);
        const PixelPoint a{reach, reach};
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const PixelPoint b{column, row};
                scratch.ThinLineOnCanvas<false>(a, b);
                std::int32_t* offsets = table.data() + (row * side + column) * reach;
                int k = 0;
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
    MoveTo(points[0]);
    if (count < 2 || penStyle_ == PenStyle::Clear || width_ == 0 || height_ == 0) {
        position_ = points[count - 1];
        return;
    }
    if (penWidth_ > 1) {
        WidePath(points, count, false);
        position_ = points[count - 1];
        return;
    }
    for (int i = 1; i < count; ++i) {
        ThinLine(points[i - 1], points[i]);
    }
    position_ = points[count - 1];
}

template <bool kNotXor, bool kDashed>
void RasterCanvas::ThinLineRun(std::uint32_t* base, std::int64_t count, std::int64_t rem,
                               std::int64_t twoMinor, std::int64_t twoMajor, std::ptrdiff_t majorStep,
                               std::ptrdiff_t minorStep, int phase) {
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
    if (twoMajor < kFixedPointLimit && twoMajor * (count + 1) < kFixedPointLimit) {
        // The minor offset (rem + i·2m) / 2n steps in 32.32 fixed point with both terms rounded up:
        // after count steps the error is below (count + 1)·2^-32 <= 1/2n, while the exact value is a
        // multiple of 1/2n, so its integer part comes out exact; and no step waits for the last one.
        const std::uint64_t slope = ((static_cast<std::uint64_t>(twoMinor) << 32) + twoMajor - 1) / twoMajor;
        std::uint64_t minor = ((static_cast<std::uint64_t>(rem) << 32) + twoMajor - 1) / twoMajor;
        std::ptrdiff_t major = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            plot(major + static_cast<std::ptrdiff_t>(minor >> 32) * minorStep);
            major += majorStep;
            minor += slope;
        }
        return;
    }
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
    for (int i = 0; i < n; ++i) {
        if constexpr (kNotXor) {
            *p = Inverted(*p, colour);
        } else {
            *p = colour;
        }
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
    if (pattern == nullptr && OnCanvas(a) && OnCanvas(b)) {
        if (mode_ == RasterMode::NotXor) {
            ThinLineOnCanvas<true>(a, b);
        } else {
            SolidLineOnCanvas(a, b);
        }
        return;
    }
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
        dashPhase_ = static_cast<int>((phase + n) % pattern->length);
    }

    i64 first = 0;
    i64 last = n - 1;
    if (majorSign > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorLimit - 1 - major0);
    } else {
        first = std::max(first, major0 - (majorLimit - 1));
        last = std::min(last, major0);
    }
    if (first > last) {
        return;
    }
    const i64 kMin = minorSign > 0 ? -minor0 : minor0 - (minorLimit - 1);
    const i64 kMax = minorSign > 0 ? minorLimit - 1 - minor0 : minor0;
    if (kMax < 0 || kMin > m) {
        return;
    }
    if (m > 0) {
        const i128 twoN = i128{2} * n;
        const i128 twoM = i128{2} * m;
        if (kMin > 0) {
            first = std::max<i64>(first, static_cast<i64>(CeilDiv<i128>(twoN * kMin - n + bias, twoM)));
        }
        if (kMax < m) {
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
        const int startPhase = static_cast<int>((phase + first) % pattern->length);
        if (mode_ == RasterMode::NotXor) {
            ThinLineRun<true, true>(start, count, rem, 2 * m, 2 * n, majorStep, minorStep, startPhase);
        } else {
            ThinLineRun<false, true>(start, count, rem, 2 * m, 2 * n, majorStep, minorStep, startPhase);
        }
    }
}

}  // namespace planorex
