// DrawScreenStrokes: both coordinates of a point are tested against the window and transformed at
// once, and a short segment whose ends lie on the canvas (after clipping, for one that leaves the
// window) has its pixels looked up by its pixel step and is queued on the canvas; every other
// segment goes the way of DrawLine.
#include "render/raster_strokes.h"

#include <algorithm>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/raster_canvas.h"
#include "render/output_device.h"
#include "render/stroke_bands.h"

namespace planorex {

namespace {

// The offsets of the pixels the canvas lights for each step up to `reach`, the step's end moved by
// ExtendLastPixel first: found by drawing every such line on a scratch canvas.
void BuildTable(std::vector<std::int32_t>& table, std::vector<ExtendedLineTables::Lit>& lit,
                std::vector<std::uint8_t>& above, int reach, int width) {
    const int side = 2 * reach + 1;
    const int places = reach + 1;  // an extended step of reach pixels lights at most reach + 1
    table.assign(static_cast<std::size_t>(side) * side * places, 0);
    lit.assign(static_cast<std::size_t>(side) * side, ExtendedLineTables::Lit{});
    above.clear();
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
            ExtendedLineTables::Lit& entry = lit[static_cast<std::size_t>(row) * side + column];
            int k = 0;
            std::vector<int> rows;  // the row of each lit pixel, from the first pixel's
            for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
                for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
                    if (scratch.GetPixel(x, y) != 0) {
                        if (k < places) {
                            // Row by row, top row first.
                            offsets[k++] = (y - a.y) * width + (x - a.x);
                            rows.push_back(y - a.y);
                            if (k == 1) {
                                entry.top = static_cast<std::int8_t>(y - a.y);
                            }
                            entry.bottom = static_cast<std::int8_t>(y - a.y);
                        }
                        scratch.SetPixel(x, y, 0);
                    }
                }
            }
            entry.count = static_cast<std::uint8_t>(k);
            entry.above = static_cast<std::uint32_t>(above.size());
            for (int r = entry.top; r <= entry.bottom; ++r) {
                above.push_back(static_cast<std::uint8_t>(
                    std::count_if(rows.begin(), rows.end(), [r](int y) { return y < r; })));
            }
        }
    }
}

void PrepareTables(ExtendedLineTables& tables, int width) {
    if (tables.width == width) {
        return;
    }
    BuildTable(tables.lines, tables.lit, tables.above, ExtendedLineTables::kReach, width);
    tables.width = width;
}

// The pixels of one segment as DrawLine finds them on the screen, before its end is extended; false
// when nothing of it shows.
bool SlowStrokeEnds(const ClipWindow& w, const double* xy, PixelPoint& a, PixelPoint& b) {
    if (InsideWindow(w, xy[0], xy[1]) && InsideWindow(w, xy[2], xy[3])) {
        a = WindowPixel(w, xy[0], xy[1]);
        b = WindowPixel(w, xy[2], xy[3]);
        return true;
    }
    return ClipSegment(w, xy[0], xy[1], xy[2], xy[3], a, b);
}

}  // namespace

bool TakesScreenStrokes(const RasterCanvas& canvas) {
    return typeid(canvas) == typeid(RasterCanvas) && canvas.PenWidth() == 1 &&
           canvas.CurrentPenStyle() == PenStyle::Solid && canvas.CurrentRasterMode() == RasterMode::Copy &&
           canvas.Width() >= 3 && canvas.Height() >= 3;
}

#if defined(__SSE2__) && defined(__x86_64__)

namespace {

// The last looked-up stroke of a run, when it was the last one drawn at all.
struct LastStroke {
    bool drawn = false;
    PixelPoint start;
    PixelPoint step;
};

// The strokes of DrawScreenStrokes for a canvas of width x height pixels, handed to `sink`: a
// looked-up one as Queue(first, entry, count, top, bottom, above), any other as Line(a, b) with its
// end extended. Returns the last stroke when it was looked up.
template <typename Sink>
LastStroke ScreenStrokeSteps(Sink& sink, const ExtendedLineTables& tables, int width, int height,
                             const ClipWindow& w, const double* xy, const std::uint8_t* joined, int count) {
    constexpr int kReach = ExtendedLineTables::kReach;
    constexpr int kSide = ExtendedLineTables::kSide;
    const ExtendedLineTables::Lit* lit = tables.lit.data();
    const std::uint8_t* above = tables.above.data();
    // A step from (ax, ay) on the canvas by (dx, dy), each up to kReach pixels, whose other end lies on the
    // canvas too: every pixel it lights lies between them, so it is looked up.
    const auto queue = [&](int ax, int ay, int dx, int dy) __attribute__((always_inline)) {
        const std::uint32_t first = static_cast<std::uint32_t>(ay) * static_cast<std::uint32_t>(width) +
                                    static_cast<std::uint32_t>(ax);
        const auto entry = static_cast<std::uint32_t>((dy + kReach) * kSide + dx + kReach);
        const ExtendedLineTables::Lit pixels = lit[entry];
        sink.Queue(first, entry, pixels.count, ay + pixels.top, ay + pixels.bottom, above + pixels.above);
    };
    // The step of a segment with an end outside the window may be anything the pixel conversion
    // gives for a far point (INT_MIN beyond the int range): the test counts modulo 2^32, so it never
    // overflows.
    const auto withinReach = [](int dx, int dy) {
        return (static_cast<unsigned>(dx) + unsigned{kReach} <= 2u * kReach) &
               (static_cast<unsigned>(dy) + unsigned{kReach} <= 2u * kReach);
    };
    const auto onCanvas = [width, height](PixelPoint p) {
        return static_cast<unsigned>(p.x) < static_cast<unsigned>(width) &&
               static_cast<unsigned>(p.y) < static_cast<unsigned>(height);
    };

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
        return _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(low, p), _mm_cmple_pd(p, high)));
    };
    // Both ends at least one pixel from the canvas edge, so that the extended end is on the canvas.
    const __m128i lastPixel = _mm_set_epi32(height - 1, width - 1, height - 1, width - 1);
    const __m128i zero = _mm_setzero_si128();

    LastStroke last;
    __m128d p1 = _mm_loadu_pd(xy);
    int in1 = inside(p1);
    __m128i q1 = pixel(p1);
    for (int i = 1; i < count; ++i) {
        const __m128d p2 = _mm_loadu_pd(xy + 2 * i);
        const int in2 = inside(p2);
        const __m128i q2 = pixel(p2);
        if (joined[i] != 0) {
            const __m128i ends = _mm_unpacklo_epi64(q1, q2);
            const int endsOnCanvas = _mm_movemask_epi8(
                _mm_and_si128(_mm_cmpgt_epi32(ends, zero), _mm_cmpgt_epi32(lastPixel, ends)));
            const __m128i step = _mm_sub_epi32(q2, q1);
            const int dx = _mm_cvtsi128_si32(step);
            const int dy = _mm_cvtsi128_si32(_mm_shuffle_epi32(step, 1));
            const int ax = _mm_cvtsi128_si32(q1);
            const int ay = _mm_cvtsi128_si32(_mm_shuffle_epi32(q1, 1));
            if (((in1 & in2) == 3) & (endsOnCanvas == 0xFFFF) & withinReach(dx, dy)) [[likely]] {
                queue(ax, ay, dx, dy);
                last = {true, PixelPoint{ax, ay}, PixelPoint{dx, dy}};
            } else {
                // Clipped, or too long for the table: ends as DrawLine finds them.
                PixelPoint a;
                PixelPoint b;
                if (SlowStrokeEnds(w, xy + 2 * i - 2, a, b)) {
                    if (onCanvas(a) && onCanvas(b) && withinReach(b.x - a.x, b.y - a.y)) {
                        queue(a.x, a.y, b.x - a.x, b.y - a.y);
                        last = {true, a, PixelPoint{b.x - a.x, b.y - a.y}};
                    } else {
                        ExtendLastPixel(a, b);
                        sink.Line(a, b);
                        last.drawn = false;
                    }
                }
            }
        }
        in1 = in2;
        q1 = q2;
    }
    return last;
}

// Looked-up strokes go to the canvas's queue, the others to its Line.
struct CanvasStrokeSink {
    RasterCanvas& canvas;
    RasterCanvas::StrokeWriter strokes;
    void Queue(std::uint32_t first, std::uint32_t entry, int count, int top, int bottom,
               const std::uint8_t* above) __attribute__((always_inline)) {
        strokes.Queue(first, entry, count, top, bottom, above);
    }
    // The canvas moves its pen itself; the queue's places stay where they are.
    void Line(PixelPoint a, PixelPoint b) { canvas.Line(a, b); }
};

}  // namespace

void DrawScreenStrokes(RasterCanvas& canvas, ExtendedLineTables& tables, const ClipWindow& w,
                       const double* xy, const std::uint8_t* joined, int count) {
    if (count < 2) {
        return;
    }
    const int width = canvas.Width();
    PrepareTables(tables, width);
    // The looked-up strokes are queued on the canvas, which draws them band by band.
    canvas.UseStrokeTable(tables.lines, ExtendedLineTables::kPlaces, width);
    CanvasStrokeSink sink{canvas, RasterCanvas::StrokeWriter(canvas)};
    const LastStroke last = ScreenStrokeSteps(sink, tables, width, canvas.Height(), w, xy, joined, count);
    // The canvas's pen ends where a Line call would have left it.
    if (last.drawn) {
        PixelPoint end{last.start.x + last.step.x, last.start.y + last.step.y};
        ExtendLastPixel(last.start, end);
        canvas.MoveTo(end);
    }
}

void QueueScreenStrokes(StrokeBands& bands, const ExtendedLineTables& tables, int width, int height,
                        const ClipWindow& w, const double* xy, const std::uint8_t* joined, int count) {
    if (count < 2) {
        return;
    }
    ScreenStrokeSteps(bands, tables, width, height, w, xy, joined, count);
}

#else

void DrawScreenStrokes(RasterCanvas& canvas, ExtendedLineTables&, const ClipWindow& w, const double* xy,
                       const std::uint8_t* joined, int count) {
    for (int i = 1; i < count; ++i) {
        PixelPoint a;
        PixelPoint b;
        if (joined[i] != 0 && SlowStrokeEnds(w, xy + 2 * i - 2, a, b)) {
            ExtendLastPixel(a, b);
            canvas.Line(a, b);
        }
    }
}

void QueueScreenStrokes(StrokeBands& bands, const ExtendedLineTables&, int, int, const ClipWindow& w,
                        const double* xy, const std::uint8_t* joined, int count) {
    for (int i = 1; i < count; ++i) {
        PixelPoint a;
        PixelPoint b;
        if (joined[i] != 0 && SlowStrokeEnds(w, xy + 2 * i - 2, a, b)) {
            ExtendLastPixel(a, b);
            bands.Line(a, b);
        }
    }
}

#endif

void PrepareStrokeTables(ExtendedLineTables& tables, int width) {
    PrepareTables(tables, width);
}

}  // namespace planorex
