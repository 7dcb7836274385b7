// DrawLine and its companions: device switching, clipping to the view, the screen's last-pixel
// extension, collect mode.
#include "render/output_device.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <typeinfo>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/raster_canvas.h"
#include "render/dash.h"
#include "render/plotter.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

void SetOutputDevice(RenderState& state, OutputDevice device, Canvas* printerCanvas) {
    OutputState& output = state.output;
    output.device = device;
    output.canvas = device == OutputDevice::Printer ? printerCanvas : state.screenCanvas;
}

void SetPrinterViewport(RenderState& state, double xmin, double ymin, double xmax, double ymax,
                        double pixelWidth, double pixelHeight, int maxColumn, int maxRow, int offsetX,
                        int offsetY) {
    PrinterViewport& viewport = state.output.printerViewport;
    ClipWindow& w = viewport.window;
    w.xmin = xmin;
    w.ymin = ymin;
    w.xmax = xmax;
    w.ymax = ymax;
    w.pixelWidth = pixelWidth;
    w.pixelHeight = pixelHeight;
    w.rowBase = ymin / pixelHeight + maxRow;
    w.maxColumn = maxColumn;
    w.maxRow = maxRow;
    viewport.largerPixelSize = std::fmax(pixelWidth, pixelHeight);
    viewport.offsetX = offsetX;
    viewport.offsetY = offsetY;
    NoteWindowRange(w);
}

void RefreshScreenWindow(RenderState& state) {
    const ViewDerived& d = state.view.derived;
    ClipWindow& w = state.output.screenWindow;
    w.xmin = state.values.Real(kViewOriginX);
    w.ymin = state.values.Real(kViewOriginY);
    w.xmax = d.worldRight;
    w.ymax = d.worldTop;
    w.pixelWidth = state.values.Real(kViewScale);
    w.pixelHeight = w.pixelWidth;
    w.rowBase = d.pixelYBase;
    w.maxColumn = d.maxPixelX;
    w.maxRow = d.maxPixelY;
    NoteWindowRange(w);
}

// Tests the pixel values of the four edges against 2^29. Column and row each change in one
// direction across the window, so the edges bound every point inside it.
void NoteWindowRange(ClipWindow& w) {
    constexpr double kLimit = 536870912.0;
    const double values[4] = {(w.xmin - w.xmin) / w.pixelWidth, (w.xmax - w.xmin) / w.pixelWidth,
                              w.rowBase - w.ymin / w.pixelHeight, w.rowBase - w.ymax / w.pixelHeight};
    w.pixelsWellInRange = true;
    for (double v : values) {
        // Written as a negated "less than" so that a value that is not a number also clears the
        // flag, for example 0 / 0 from a pixel width of zero.
        if (!(std::fabs(v) < kLimit)) {
            w.pixelsWellInRange = false;
        }
    }
}

namespace {

inline int ColumnOf(const ClipWindow& w, double x) {
    return RoundPixel((x - w.xmin) / w.pixelWidth);
}
inline int RowOf(const ClipWindow& w, double y) {
    return RoundPixel(w.rowBase - y / w.pixelHeight);
}

}  // namespace

// Repeats the side test DrawLine has already made, because the stroke routines call it directly.
// The results go to a and b only on a true return, so callers must not use them after false.
bool ClipSegment(const ClipWindow& w, double x1, double y1, double x2, double y2, PixelPoint& a,
                 PixelPoint& b) {
    bool bothInside;
    bool bothBeyond;
    WindowSides(w, x1, y1, x2, y2, bothInside, bothBeyond);
    if (bothInside) [[likely]] {
        a = WindowPixel(w, x1, y1);
        b = WindowPixel(w, x2, y2);
        return true;
    }
    if (bothBeyond) {
        return false;
    }
    const bool in1 = InsideWindow(w, x1, y1);
    const bool in2 = InsideWindow(w, x2, y2);
    // A coordinate that is not a number (a damaged record) crosses no border.
    if (x1 != x1 || y1 != y1 || x2 != x2 || y2 != y2) {
        return false;
    }
    // Handled apart because the slope would divide by zero. The column is within the window here,
    // as both ends would otherwise be beyond one side; an outside end moves to the bottom row or
    // to row 0.
    if (x1 == x2) {
        const int column = ColumnOf(w, x1);
        a = {column, in1 ? RowOf(w, y1) : (y1 < w.ymin ? w.maxRow : 0)};
        b = {column, in2 ? RowOf(w, y2) : (y2 < w.ymin ? w.maxRow : 0)};
        return true;
    }
    const double m = (y2 - y1) / (x2 - x1);
    // A nearly flat line takes one row for both ends, which also keeps the divisions by m further
    // down away from a slope of almost zero.
    if (std::fabs(m) < 1e-12) {
        const int row = RowOf(w, y1);
        a = {in1 ? ColumnOf(w, x1) : (x1 < w.xmin ? 0 : w.maxColumn), row};
        b = {in2 ? ColumnOf(w, x2) : (x2 < w.xmin ? 0 : w.maxColumn), row};
        return true;
    }
    // Heights at which the endless line meets the left and right borders. Testing the endless line
    // is enough: as the ends are not beyond one common side, any part of it within the window lies
    // between them.
    const double yl = (w.xmin - x1) * m + y1;
    const double yr = (w.xmax - x1) * m + y1;
    if (m > 0) {
        // A rising line misses the window when it is already at the top on the left border or
        // still at the bottom on the right one. Equality counts as a miss, so merely touching that
        // corner draws nothing.
        if (yl >= w.ymax || yr <= w.ymin) {
            return false;
        }
    } else if (yl <= w.ymin || yr >= w.ymax) {
        return false;
    }
    // The two points where the line crosses the border: right, left, top, bottom.
    bool haveA = false;
    bool haveB = false;
    // Take a window of 0 to 10 both ways with pixel size 1 and rowBase 10, and the segment (-2, 4)
    // to (6, 12). The slope is 1, yl is 6 and yr is 16, so the right border is missed and a
    // becomes (0, 4) on the left. The top is met at x = 4, which makes b (4, 0).
    if (w.ymin <= yr && yr <= w.ymax) {
        a = {w.maxColumn, RowOf(w, yr)};
        haveA = true;
    }
    if (w.ymin <= yl && yl <= w.ymax) {
        if (!haveA) {
            a = {0, RowOf(w, yl)};
            haveA = true;
        } else {
            b = {0, RowOf(w, yl)};
            haveB = true;
        }
    }
    if (!haveB) {
        const double xt = (w.ymax - y1) / m + x1;
        if (!haveA) {
            // With neither side border met, the line must cross both top and bottom, so a takes
            // the top and b falls through to the bottom.
            a = {ColumnOf(w, xt), 0};
        } else if (w.xmin <= xt && xt <= w.xmax && a.y != 0) {
            b = {ColumnOf(w, xt), 0};
            haveB = true;
        }
        if (!haveB) {
            const double xb = (w.ymin - y1) / m + x1;
            b = {ColumnOf(w, xb), w.maxRow};
        }
    }
    if (in1 || in2) {
        // Keep the segment's own direction, so that a dash pattern runs on from the inside point.
        const bool reversed = std::fabs(m) <= 1 ? ((x1 < x2) != (b.x > a.x)) : ((y1 < y2) != (a.y > b.y));
        if (in1) {
            if (reversed) {
                b = a;
            }
            a = {ColumnOf(w, x1), RowOf(w, y1)};
        } else {
            if (reversed) {
                a = b;
            }
            b = {ColumnOf(w, x2), RowOf(w, y2)};
        }
    }
    return true;
}

void CanvasSegment(RenderState& state, PixelPoint a, PixelPoint b) {
    if (state.output.canvas != nullptr) {
        state.output.canvas->Line(a, b);
    }
}

namespace {

PenStyle DeviceDashStyle(int style) {
    switch (style) {
        case 2:
            return PenStyle::Dash;
        case 3:
            return PenStyle::Dot;
        case 4:
            return PenStyle::DashDot;
        case 5:
            return PenStyle::DashDotDot;
        case 6:
            return PenStyle::Clear;
        default:
            return PenStyle::Solid;
    }
}

// A clipped pixel segment in the pen's line style.
void PixelSegment(RenderState& state, PixelPoint a, PixelPoint b) {
    OutputState& output = state.output;
    const int style = output.pen.lineStyle;
    if (style == 1) {
        CanvasSegment(state, a, b);
        return;
    }
    if (state.values.Integer(kPatternMode) == 0) {
        if (output.canvas != nullptr) {
            output.canvas->SetPen(output.pen.colour, output.pen.penValue, DeviceDashStyle(style));
            output.canvas->Line(a, b);
            output.canvas->SetPen(output.pen.colour, output.pen.penValue, PenStyle::Solid);
        }
        return;
    }
    if (style == 6) {
        return;
    }
    DashSegment(state, a, b);
}

}  // namespace

void DrawLine(RenderState& state, double x1, double y1, double x2, double y2) {
    OutputState& output = state.output;
    switch (output.device) {
        case OutputDevice::Extents: {
            ExtentsBox& box = state.view.extents;
            NoteExtentsZeros(state.view.extentsZeros, x1, y1);
            NoteExtentsZeros(state.view.extentsZeros, x2, y2);
            box.xmin = std::fmin(box.xmin, std::fmin(x1, x2));
            box.xmax = std::fmax(box.xmax, std::fmax(x1, x2));
            box.ymin = std::fmin(box.ymin, std::fmin(y1, y2));
            box.ymax = std::fmax(box.ymax, std::fmax(y1, y2));
            return;
        }
        case OutputDevice::Plotter:
            PlotMoveTo(state, x1, y1);
            if (output.pen.lineStyle == 6) {
                return;
            }
            PlotCoord(state, "PD", x2, y2);
            PlotWrite(state, ";");
            output.plotter.x = x2;
            output.plotter.y = y2;
            output.plotter.penUp = false;
            return;
        case OutputDevice::Screen:
        case OutputDevice::Printer:
            break;
    }
    const bool screen = output.device == OutputDevice::Screen;
    const ClipWindow& w = screen ? output.screenWindow : output.printerViewport.window;
    PixelPoint a;
    PixelPoint b;
    bool bothInside;
    bool bothBeyond;
    WindowSides(w, x1, y1, x2, y2, bothInside, bothBeyond);
    if (bothInside) [[likely]] {
        a = WindowPixel(w, x1, y1);
        b = WindowPixel(w, x2, y2);
    } else if (bothBeyond) {
        return;
    } else {
        // Kept apart so that the ends of the common case stay in registers.
        PixelPoint clippedA;
        PixelPoint clippedB;
        if (!ClipSegment(w, x1, y1, x2, y2, clippedA, clippedB)) {
            return;
        }
        a = clippedA;
        b = clippedB;
    }
    if (!screen) {
        a.x += output.printerViewport.offsetX;
        a.y += output.printerViewport.offsetY;
        b.x += output.printerViewport.offsetX;
        b.y += output.printerViewport.offsetY;
    } else if (output.pen.simplePen) {
        ExtendLastPixel(a, b);
    }
    if (output.pen.lineStyle == 1) {
        if (output.canvas != nullptr) {
            output.canvas->Line(a, b);
        }
        return;
    }
    PixelSegment(state, a, b);
}

namespace {

#if defined(__SSE2__) && defined(__x86_64__)
// A segment of DrawStrokes with an end outside the window: clipped, moved and extended as DrawLine
// does it, its ends written to `ends`. Returns the number of lines written, 0 or 1.
[[gnu::noinline]] int ClippedStroke(const ClipWindow& w, PixelPoint offset, bool extend, const double* xy,
                                    PixelPoint* ends) {
    PixelPoint a;
    PixelPoint b;
    if (!ClipSegment(w, xy[0], xy[1], xy[2], xy[3], a, b)) {
        return 0;
    }
    a.x += offset.x;
    a.y += offset.y;
    b.x += offset.x;
    b.y += offset.y;
    if (extend) {
        ExtendLastPixel(a, b);
    }
    ends[0] = a;
    ends[1] = b;
    return 1;
}

// DrawStrokes for solid lines on a window whose inside points all have pixels well within the int
// range: both coordinates of a point are tested and transformed at once, and only segments with an
// end outside go through ClipSegment. kExtend: the screen with a simple pen; kOffset: the printer.
template <bool kExtend, bool kOffset>
void GatherStrokes(OutputState& output, const ClipWindow& w, PixelPoint offset, const double* xy,
                   const std::uint8_t* joined, int count) {
    Canvas* canvas = output.canvas;
    PixelPoint* ends = output.gatheredEnds.data();
    // Two ends make a line, so the 256 gathered points hold 128 lines.
    const int capacity = static_cast<int>(output.gatheredEnds.size()) / 2;
    int gathered = 0;
    const __m128d low = _mm_set_pd(w.ymin, w.xmin);
    const __m128d high = _mm_set_pd(w.ymax, w.xmax);
    // The low lane carries x and the high lane y. Only x is shifted by xmin, and only y is negated
    // and added to rowBase. With xmin 10, rowBase 100 and both pixel sizes 0.5, the point (12, 20)
    // gives column 4 and row 60.
    const __m128d shift = _mm_set_pd(0.0, w.xmin);
    const __m128d divisor = _mm_set_pd(w.pixelHeight, w.pixelWidth);
    const __m128d base = _mm_set_pd(w.rowBase, 0.0);
    const __m128d negateY = _mm_set_pd(-0.0, 0.0);
    const __m128i shiftPixel = _mm_set_epi32(0, 0, offset.y, offset.x);
    // The operations of WindowPixel on both coordinates (x in the low lane, y above it); the pixel
    // of a point outside is not used.
    const auto pixel = [&](__m128d p) {
        const __m128d value =
            _mm_add_pd(base, _mm_xor_pd(_mm_div_pd(_mm_sub_pd(p, shift), divisor), negateY));
        // No clamp follows the conversion as it does in WindowPixel, so this relies on
        // pixelsWellInRange for the points inside.
        const __m128i rounded = _mm_cvtpd_epi32(value);
        return kOffset ? _mm_add_epi32(rounded, shiftPixel) : rounded;
    };
    const auto inside = [&](__m128d p) {
        // Both lanes must pass. Comparisons with a value that is not a number fail, which sends
        // such a segment to ClipSegment, where it is dropped.
        return _mm_movemask_pd(_mm_and_pd(_mm_cmple_pd(low, p), _mm_cmple_pd(p, high))) == 3;
    };
    const __m128i lowLaneOnly = _mm_set_epi32(0, 0, 0, -1);
    const __m128i one = _mm_set1_epi32(1);
    __m128d p1 = _mm_loadu_pd(xy);
    bool in1 = inside(p1);
    __m128i q1 = pixel(p1);
    for (int i = 1; i < count; ++i) {
        const __m128d p2 = _mm_loadu_pd(xy + 2 * i);
        const bool in2 = inside(p2);
        const __m128i q2 = pixel(p2);
        if (joined[i] == 0) {
        } else if (in1 && in2) [[likely]] {
            __m128i b = q2;
            if constexpr (kExtend) {
                // ExtendLastPixel on both axes at once (the pixels are small enough for 32 bits):
                // with d = b - a, x moves when 2|dx| > |dy| or dy = 0, y when 2|dy| > |dx|, each
                // by the sign of its d (+1 for 0).
                const __m128i d = _mm_sub_epi32(q2, q1);
                // The shift gives -1 for a negative d and 0 otherwise, from which come both the
                // absolute size and the step. For d = (3, -1) the sizes are (3, 1): 6 > 1 moves x
                // by +1, while 2 > 3 fails and y stays.
                const __m128i sign = _mm_srai_epi32(d, 31);
                const __m128i size = _mm_sub_epi32(_mm_xor_si128(d, sign), sign);
                const __m128i across = _mm_shuffle_epi32(size, _MM_SHUFFLE(3, 2, 0, 1));
                __m128i move = _mm_cmpgt_epi32(_mm_add_epi32(size, size), across);
                const __m128i flat =
                    _mm_cmpeq_epi32(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 2, 0, 1)), _mm_setzero_si128());
                move = _mm_or_si128(move, _mm_and_si128(flat, lowLaneOnly));
                b = _mm_add_epi32(b, _mm_and_si128(_mm_or_si128(sign, one), move));
            }
            // Stores a start and an end point as four ints in a row, so PixelPoint must stay a
            // plain pair of ints with x first.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(ends + 2 * gathered), _mm_unpacklo_epi64(q1, b));
            ++gathered;
        } else {
            gathered += ClippedStroke(w, offset, kExtend, xy + 2 * i - 2, ends + 2 * gathered);
        }
        // Tested after every point, so there is room for the next line before it is written.
        // Without a canvas the lines are dropped, but the counter still has to return to 0.
        if (gathered == capacity) [[unlikely]] {
            if (canvas != nullptr) {
                canvas->Lines(ends, gathered);
            }
            gathered = 0;
        }
        // Carries the unextended pixel forward; the extension was made on the copy b, so the next
        // stroke starts at the true vertex.
        in1 = in2;
        q1 = q2;
    }
    if (gathered > 0 && canvas != nullptr) {
        canvas->Lines(ends, gathered);
    }
}

#endif

}  // namespace

namespace {

constexpr std::array<std::uint8_t, 512> kJoined = [] {
    std::array<std::uint8_t, 512> all{};
    all.fill(1);
    return all;
}();

}  // namespace

const std::uint8_t* AllJoined() {
    return kJoined.data();
}

RasterCanvas* ScreenStrokeCanvas(const OutputState& output) {
#if defined(__SSE2__) && defined(__x86_64__)
    Canvas* canvas = output.canvas;
    if (output.device == OutputDevice::Screen && output.pen.lineStyle == 1 && output.pen.simplePen &&
        output.screenWindow.pixelsWellInRange && canvas != nullptr &&
        typeid(*canvas) == typeid(RasterCanvas) &&
        TakesScreenStrokes(static_cast<const RasterCanvas&>(*canvas))) {
        return static_cast<RasterCanvas*>(canvas);
    }
#else
    (void)output;
#endif
    return nullptr;
}

void DrawStrokes(RenderState& state, const double* xy, const std::uint8_t* joined, int count) {
    if (joined == nullptr) {
        // A polyline: every point joined, in pieces that share their end points.
        constexpr int kPiece = static_cast<int>(kJoined.size());
        for (int start = 0; start + 1 < count; start += kPiece - 1) {
            DrawStrokes(state, xy + 2 * start, kJoined.data(), std::min(kPiece, count - start));
        }
        return;
    }
    OutputState& output = state.output;
    if (output.device != OutputDevice::Screen && output.device != OutputDevice::Printer) {
        for (int i = 1; i < count; ++i) {
            if (joined[i] != 0) {
                DrawLine(state, xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1]);
            }
        }
        return;
    }
    if (count < 2) {
        return;
    }
    const bool screen = output.device == OutputDevice::Screen;
    const ClipWindow& w = screen ? output.screenWindow : output.printerViewport.window;
    const bool extend = screen && output.pen.simplePen;
    const PixelPoint offset =
        screen ? PixelPoint{0, 0}
               : PixelPoint{output.printerViewport.offsetX, output.printerViewport.offsetY};
    // Solid lines are gathered for the canvas; other styles go through the dash engine one by one.
    const bool gather = output.pen.lineStyle == 1;
#if defined(__SSE2__) && defined(__x86_64__)
    if (gather && w.pixelsWellInRange) {
        if (RasterCanvas* raster = ScreenStrokeCanvas(output); raster != nullptr) {
            DrawScreenStrokes(*raster, output.lineTables, w, xy, joined, count);
        } else if (extend) {
            GatherStrokes<true, false>(output, w, offset, xy, joined, count);
        } else if (screen) {
            GatherStrokes<false, false>(output, w, offset, xy, joined, count);
        } else {
            GatherStrokes<false, true>(output, w, offset, xy, joined, count);
        }
        return;
    }
#endif
    Canvas* canvas = output.canvas;
    PixelPoint* ends = output.gatheredEnds.data();
    const int capacity = static_cast<int>(output.gatheredEnds.size()) / 2;
    int gathered = 0;

    double x1 = xy[0];
    double y1 = xy[1];
    bool in1 = InsideWindow(w, x1, y1);
    PixelPoint p1 = in1 ? WindowPixel(w, x1, y1) : PixelPoint{};
    for (int i = 1; i < count; ++i) {
        const double x2 = xy[2 * i];
        const double y2 = xy[2 * i + 1];
        const bool in2 = InsideWindow(w, x2, y2);
        const PixelPoint p2 = in2 ? WindowPixel(w, x2, y2) : PixelPoint{};
        PixelPoint a = p1;
        PixelPoint b = p2;
        const bool visible = joined[i] != 0 && ((in1 && in2) || ClipSegment(w, x1, y1, x2, y2, a, b));
        x1 = x2;
        y1 = y2;
        in1 = in2;
        p1 = p2;
        if (!visible) {
            continue;
        }
        a.x += offset.x;
        a.y += offset.y;
        b.x += offset.x;
        b.y += offset.y;
        if (extend) {
            ExtendLastPixel(a, b);
        }
        if (!gather) {
            PixelSegment(state, a, b);
            continue;
        }
        ends[2 * gathered] = a;
        ends[2 * gathered + 1] = b;
        if (++gathered == capacity) {
            if (canvas != nullptr) {
                canvas->Lines(ends, gathered);
            }
            gathered = 0;
        }
    }
    if (gathered > 0 && canvas != nullptr) {
        canvas->Lines(ends, gathered);
    }
}

void DrawBox(RenderState& state, double xa, double ya, double xb, double yb) {
    DrawLine(state, xa, ya, xb, ya);
    DrawLine(state, xa, ya, xa, yb);
    DrawLine(state, xb, ya, xb, yb);
    DrawLine(state, xa, yb, xb, yb);
}

bool EmitLine(RenderState& state, bool collect, double x1, double y1, double x2, double y2) {
    if (!collect) {
        DrawLine(state, x1, y1, x2, y2);
        return true;
    }
    CollectSink* sink = state.output.collectSink;
    if (sink == nullptr || !sink->CreateLine(x1, y1, x2, y2)) {
        state.values.Switch(kFailureFlag) = 1;
        return false;
    }
    return true;
}

EntityRecord* CollectPoly(RenderState& state, const Point2* vertices, int lastVertex, bool hatch, bool draw) {
    CollectSink* sink = state.output.collectSink;
    return sink != nullptr ? sink->CreatePoly(vertices, lastVertex, hatch, draw) : nullptr;
}

}  // namespace planorex
