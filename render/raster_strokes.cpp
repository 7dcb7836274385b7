// DrawScreenStrokes: both coordinates of a point are tested against the window and transformed at
// once, and a segment whose ends lie inside the window and well inside the canvas has its pixels
// looked up by its pixel step; every other segment goes the way of DrawLine.
#include "render/raster_strokes.h"

#include <algorithm>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/raster_canvas.h"
#include "render/output_device.h"

namespace planorex {

namespace {

// The offsets of the pixels the canvas lights for each step up to `reach`, the step's end moved by
// ExtendLastPixel first: found by drawing every such line on a scratch canvas.
void BuildTable(std::vector<std::int32_t>& table, int reach, int width) {
    const int side = 2 * reach + 1;
    const int places = reach + 1;  // an extended step of reach pixels lights at most reach + 1
    table.assign(static_cast<std::size_t>(side) * side * places, 0);
    const int scratchSide = 2 * (reach + 1) + 1;
    RasterCanvas scratch(scratchSide, scratchSide, 0);
    scratch.SetPen(1, 1, PenStyle::Solid);
    const PixelPoint a{reach + 1, reach + 1};
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            PixelPoint b{a.x + column - reach, a.y + row - reach};
            ExtendLastPixel(a, b);
            scratch.Line(a, b);
            std::int32_t* offsets = table.data() + (static_cast<std::size_t>(row) * side + column) * places;
            int k = 0;
            for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
                for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                    if (scratch.GetPixel(x, y) != 0) {
                        if (k < places) {
                            offsets[k++] = (y - a.y) * width + (x - a.x);
                        }
                        scratch.SetPixel(x, y, 0);
                    }
                }
            }
            // The first pixel first, so that a stroke that starts where the one before it ended can
            // leave it out.
            std::iter_swap(offsets, std::find(offsets, offsets + k, 0));
        }
    }
}

void PrepareTables(ExtendedLineTables& tables, int width) {
    if (tables.width == width) {
        return;
    }
    BuildTable(tables.tinyLines, ExtendedLineTables::kTinyReach, width);
    BuildTable(tables.nearLines, ExtendedLineTables::kNearReach, width);
    BuildTable(tables.farLines, ExtendedLineTables::kFarReach, width);
    BuildTable(tables.wideLines, ExtendedLineTables::kWideReach, width);
    tables.width = width;
}

// One segment as DrawLine draws it on the screen with a simple pen; false when nothing of it shows.
bool SlowStroke(RasterCanvas& canvas, const ClipWindow& w, const double* xy) {
    PixelPoint a;
    PixelPoint b;
    if (InsideWindow(w, xy[0], xy[1]) && InsideWindow(w, xy[2], xy[3])) {
        a = WindowPixel(w, xy[0], xy[1]);
        b = WindowPixel(w, xy[2], xy[3]);
    } else if (!ClipSegment(w, xy[0], xy[1], xy[2], xy[3], a, b)) {
        return false;
    }
    ExtendLastPixel(a, b);
    canvas.Line(a, b);
    return true;
}

// A thin solid line in the copy mode from the pixel `first` by (dx, dy) pixels, the last one left
// out, as the canvas draws it when both ends lie on it: one pixel per step of the major axis, ties
// to the smaller y and to the larger x.
// The pixels of one short line of major step `major` (0..23), looked up by its step: its extended line
// lights major + 1 pixels, the first major + 1 offsets of its table entry. The strokes of one
// entity mostly share their length, so the jump is well foreseen.
inline void StoreExact(std::uint32_t* first, const std::int32_t* o, int major, std::uint32_t colour) {
    switch (major) {
#define PLANOREX_STORE(k)     \
    case k:                   \
        first[o[k]] = colour; \
        [[fallthrough]];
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
#undef PLANOREX_STORE
        default:
            first[o[0]] = colour;
    }
}

[[gnu::noinline]] void OnCanvasLine(std::uint32_t* first, int width, int dx, int dy, std::uint32_t colour) {
    const int adx = dx < 0 ? -dx : dx;
    const int ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const int n = xMajor ? adx : ady;
    const int m = xMajor ? ady : adx;
    const std::ptrdiff_t stepX = dx < 0 ? -1 : 1;
    const std::ptrdiff_t stepY = dy < 0 ? -static_cast<std::ptrdiff_t>(width) : width;
    const std::ptrdiff_t majorStep = xMajor ? stepX : stepY;
    const std::ptrdiff_t minorStep = xMajor ? stepY : stepX;
    const int bias = xMajor ? (dy >= 0 ? 1 : 0) : (dx < 0 ? 1 : 0);
    const int twoMajor = 2 * n;
    const int twoMinor = 2 * m;
    int rem = -n - bias;
    std::uint32_t* p = first;
    for (int i = 0; i < n; ++i) {
        *p = colour;
        rem += twoMinor;
        const std::ptrdiff_t carry = ~static_cast<std::ptrdiff_t>(rem >> 31);
        rem -= twoMajor & static_cast<int>(carry);
        p += majorStep + (minorStep & carry);
    }
}

}  // namespace

bool TakesScreenStrokes(const RasterCanvas& canvas) {
    return typeid(canvas) == typeid(RasterCanvas) && canvas.PenWidth() == 1 &&
           canvas.CurrentPenStyle() == PenStyle::Solid && canvas.CurrentRasterMode() == RasterMode::Copy &&
           canvas.Width() >= 3 && canvas.Height() >= 3;
}

#if defined(__SSE2__) && defined(__x86_64__)

void DrawScreenStrokes(RasterCanvas& canvas, ExtendedLineTables& tables, const ClipWindow& w,
                       const double* xy, const std::uint8_t* joined, int count) {
    if (count < 2) {
        return;
    }
    const int width = canvas.Width();
    PrepareTables(tables, width);
    constexpr int kTiny = ExtendedLineTables::kTinyReach;
    constexpr int kNear = ExtendedLineTables::kNearReach;
    constexpr int kFar = ExtendedLineTables::kFarReach;
    constexpr int kWide = ExtendedLineTables::kWideReach;
    static_assert(kTiny < kNear && kNear < kFar && kFar < kWide && kWide == 23);
    struct LineTable {
        const std::int32_t* offsets;
        int reach;
        unsigned side;
        unsigned places;
    };
    const auto table = [](const std::vector<std::int32_t>& offsets, int reach) {
        return LineTable{offsets.data(), reach, static_cast<unsigned>(2 * reach + 1),
                         static_cast<unsigned>(reach + 1)};
    };
    const LineTable lineTables[4] = {table(tables.tinyLines, kTiny), table(tables.nearLines, kNear),
                                     table(tables.farLines, kFar), table(tables.wideLines, kWide)};
    std::uint32_t* pixels = canvas.Pixels().data();
    const std::uint32_t colour = canvas.PenColour();

    const __m128d low = _mm_set_pd(w.ymin, w.xmin);
    const __m128d high = _mm_set_pd(w.ymax, w.xmax);
    const __m128d shift = _mm_set_pd(0.0, w.xmin);
    const __m128d divisor = _mm_set_pd(w.pixelHeight, w.pixelWidth);
    const __m128d base = _mm_set_pd(w.rowBase, 0.0);
    const __m128d negateY = _mm_set_pd(-0.0, 0.0);
    // The operations of WindowPixel on both coordinates (x in the low lane, y above it); the pixel of
    // a point outside the window is not used.
    const auto pixel = [&](__m128d p) {
        const __m128d value =
            _mm_add_pd(base, _mm_xor_pd(_mm_div_pd(_mm_sub_pd(p, shift), divisor), negateY));
        return _mm_cvtpd_epi32(value);
    };
    const auto inside = [&](__m128d p) {
        return _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(low, p), _mm_cmple_pd(p, high))) == 3;
    };
    // Both ends at least one pixel from the canvas edge, so that the extended end is on the canvas.
    const __m128i lastPixel = _mm_set_epi32(canvas.Height() - 1, width - 1, canvas.Height() - 1, width - 1);
    const __m128i zero = _mm_setzero_si128();

    bool drewLast = false;  // the last segment drawn was looked up, not drawn by the canvas
    // The segment before this one was looked up: it lit its end, which is this one's first pixel,
    // in the same colour (a looked-up stroke always lights the end of its step).
    bool startLit = false;
    PixelPoint lastStart;
    PixelPoint lastStep;
    __m128d p1 = _mm_loadu_pd(xy);
    bool in1 = inside(p1);
    __m128i q1 = pixel(p1);
    for (int i = 1; i < count; ++i) {
        const __m128d p2 = _mm_loadu_pd(xy + 2 * i);
        const bool in2 = inside(p2);
        const __m128i q2 = pixel(p2);
        if (joined[i] != 0) {
            const __m128i ends = _mm_unpacklo_epi64(q1, q2);
            const bool onCanvas =
                _mm_movemask_epi8(
                    _mm_and_si128(_mm_cmpgt_epi32(ends, zero), _mm_cmpgt_epi32(lastPixel, ends))) == 0xFFFF;
            const __m128i step = _mm_sub_epi32(q2, q1);
            const int dx = _mm_cvtsi128_si32(step);
            const int dy = _mm_cvtsi128_si32(_mm_shuffle_epi32(step, 1));
            const int ax = _mm_cvtsi128_si32(q1);
            const int ay = _mm_cvtsi128_si32(_mm_shuffle_epi32(q1, 1));
            // A segment drawn here, not by the canvas: the canvas pen follows it afterwards.
            auto remember = [&] {
                drewLast = true;
                lastStart = PixelPoint{ax, ay};
                lastStep = PixelPoint{dx, dy};
            };
            const int adx = dx < 0 ? -dx : dx;
            const int ady = dy < 0 ? -dy : dy;
            const int major = adx > ady ? adx : ady;
            std::uint32_t* first = pixels + static_cast<std::ptrdiff_t>(ay) * width + ax;
            if (in1 && in2 && onCanvas && major <= kWide) [[likely]] {
                // The smallest table that holds the step: fewer offsets to fetch for the many short
                // steps of small circles.
                const int size = (major > kTiny) + (major > kNear) + (major > kFar);
                const LineTable& t = lineTables[size];
                const std::int32_t* o = t.offsets + (static_cast<unsigned>(dy + t.reach) * t.side +
                                                     static_cast<unsigned>(dx + t.reach)) *
                                                        t.places;
                if (!startLit) {
                    StoreExact(first, o, major, colour);
                } else if (major > 0) {
                    StoreExact(first, o + 1, major - 1, colour);
                }
                startLit = true;
                remember();
            } else if (in1 && in2 && onCanvas) {
                PixelPoint end{ax + dx, ay + dy};
                ExtendLastPixel(PixelPoint{ax, ay}, end);
                OnCanvasLine(first, width, end.x - ax, end.y - ay, colour);
                startLit = false;
                remember();
            } else {
                startLit = false;
                if (SlowStroke(canvas, w, xy + 2 * i - 2)) {
                    drewLast = false;  // the canvas has moved its pen itself
                }
            }
        } else {
            startLit = false;
        }
        in1 = in2;
        q1 = q2;
    }
    // The canvas's pen ends where a Line call would have left it.
    if (drewLast) {
        PixelPoint end{lastStart.x + lastStep.x, lastStart.y + lastStep.y};
        ExtendLastPixel(lastStart, end);
        canvas.MoveTo(end);
    }
}

#else

void DrawScreenStrokes(RasterCanvas& canvas, ExtendedLineTables&, const ClipWindow& w, const double* xy,
                       const std::uint8_t* joined, int count) {
    for (int i = 1; i < count; ++i) {
        if (joined[i] != 0) {
            SlowStroke(canvas, w, xy + 2 * i - 2);
        }
    }
}

#endif

}  // namespace planorex
