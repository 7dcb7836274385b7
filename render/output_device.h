// The output layer every drawing routine ends in: world segments go to the screen canvas, the
// printer canvas, the plot file or the extents box, or become line entities in collect mode.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/entity_record.h"
#include "platform/canvas.h"
#include "render/raster_strokes.h"
#include "render/view.h"

namespace planorex {

struct RenderState;
class RasterCanvas;

enum class OutputDevice { Screen, Printer, Plotter, Extents };

// The world window of a canvas device and its pixel transform:
// column = Round((x - xmin) / pixelWidth), row = Round(rowBase - y / pixelHeight).
struct ClipWindow {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    double pixelWidth = 1, pixelHeight = 1;
    double rowBase = 0;
    int maxColumn = 0;  // right edge column R
    int maxRow = 0;     // bottom row D
    // Every point inside has its pixel within a quarter of the int range, so that the conversion
    // needs no check; set by NoteWindowRange whenever the window changes.
    bool pixelsWellInRange = false;
};

// Sets pixelsWellInRange for the window as it is now.
void NoteWindowRange(ClipWindow& w);

// Set up by printing: the window on the page and the offset added to every printer pixel.
struct PrinterViewport {
    ClipWindow window;
    double largerPixelSize = 1;  // the larger of pixel width and height
    int offsetX = 0;
    int offsetY = 0;
};

// The pen of the entity being drawn (SetEntityPen).
struct EntityPen {
    int colourIndex = 7;
    Colour colour = 0xFFFFFF;
    int penValue = 1;       // pixel width on canvases, pen width source on the plotter
    int lineStyle = 1;      // 1..6
    bool simplePen = true;  // width 1 and solid: the screen extends lines by their last pixel
};

// The dash engine's state, carried from segment to segment so a pattern runs on across vertices.
struct DashState {
    std::array<int, 8> dash{};
    int lastIndex = -1;
    int index = 0;
    double remainder = 0;
    bool reset = true;  // set by polyline-like entities before their first segment
    // What the dash array was built for; another style or width builds it again.
    int builtStyle = 0;
    int builtWidth = 0;
};

// Where the plotter's HPGL text goes (the HPGL export opens the plot file behind it).
class PlotSink {
  public:
    virtual ~PlotSink() = default;
    virtual void Write(std::string_view text) = 0;
};

struct PlotterState {
    int lastStyle = 1;
    int lastPen = 0;
    int lastVelocity = 0;
    int lastPw = 0;
    double x = -3.3e38;
    double y = -3.3e38;
    bool penUp = false;
    double originX = 0;  // plotter x = (x - originX) * factor
    double originY = 0;
    double factor = 1;
};

// Collect mode turns segments into line entities through the creation operations.
class CollectSink {
  public:
    virtual ~CollectSink() = default;
    // A two-vertex line with the drawing's current layer, colour, width, line style and line type;
    // false when the record could not be allocated.
    virtual bool CreateLine(double x1, double y1, double x2, double y2) = 0;
    // The polyline, arc and text that dimensions and line types make of themselves, as the entity
    // creation makes them (null when nothing was made). A polyline made with draw off stands in
    // front of the list for its maker to draw and remove.
    virtual EntityRecord* CreatePoly(const Point2* /*vertices*/, int /*lastVertex*/, bool /*hatch*/,
                                     bool /*draw*/) {
        return nullptr;
    }
    virtual EntityRecord* CreateArc(double /*cx*/, double /*cy*/, double /*sx*/, double /*sy*/, double /*ex*/,
                                    double /*ey*/) {
        return nullptr;
    }
    virtual EntityRecord* CreateText(std::string_view /*text*/, int /*justify*/, double /*x*/, double /*y*/,
                                     double /*height*/, double /*charWidth*/, double /*angle*/) {
        return nullptr;
    }
};

// The creation of the collect sink (null when there is none).
EntityRecord* CollectPoly(RenderState& state, const Point2* vertices, int lastVertex, bool hatch, bool draw);

struct OutputState {
    OutputDevice device = OutputDevice::Screen;
    Canvas* canvas = nullptr;  // the current canvas: the drawing area or the printer page
    ClipWindow screenWindow;   // refreshed by RecomputeView
    PrinterViewport printerViewport;
    EntityPen pen;
    DashState dash;
    PlotterState plotter;
    PlotSink* plotSink = nullptr;
    CollectSink* collectSink = nullptr;
    // The two ghost drawing switches (moving previews): the caller has set the pen colour.
    std::array<bool, 2> ghostDrawing{};
    // Where DrawStrokes gathers the pixel ends of its lines for the canvas.
    std::array<PixelPoint, 256> gatheredEnds;
    // The pixels of short extended lines, for strokes drawn straight into the raster canvas.
    ExtendedLineTables lineTables;
    bool AnyGhost() const { return ghostDrawing[0] || ghostDrawing[1]; }
};

// The printer viewport for a world window printed at pixel sizes pixelWidth x pixelHeight onto
// columns 0..maxColumn and rows 0..maxRow, shifted by the offset.
void SetPrinterViewport(RenderState& state, double xmin, double ymin, double xmax, double ymax,
                        double pixelWidth, double pixelHeight, int maxColumn, int maxRow, int offsetX,
                        int offsetY);

// Switches the device; the current canvas follows (screen canvas, or `printerCanvas`).
void SetOutputDevice(RenderState& state, OutputDevice device, Canvas* printerCanvas = nullptr);

// The screen device's window from the current view (called by RecomputeView).
void RefreshScreenWindow(RenderState& state);

// An end point is inside when xmin <= x <= xmax and ymin <= y <= ymax.
inline bool InsideWindow(const ClipWindow& w, double x, double y) {
    return w.xmin <= x && x <= w.xmax && w.ymin <= y && y <= w.ymax;
}

// Both ends inside (the first result) and both ends beyond the same side of the window (the second),
// tested without branching on each comparison.
inline void WindowSides(const ClipWindow& w, double x1, double y1, double x2, double y2, bool& bothInside,
                        bool& bothBeyond) {
#if defined(__SSE2__)
    const __m128d low = _mm_set_pd(w.ymin, w.xmin);
    const __m128d high = _mm_set_pd(w.ymax, w.xmax);
    const __m128d p1 = _mm_set_pd(y1, x1);
    const __m128d p2 = _mm_set_pd(y2, x2);
    const __m128d in1 = _mm_and_pd(_mm_cmple_pd(low, p1), _mm_cmple_pd(p1, high));
    const __m128d in2 = _mm_and_pd(_mm_cmple_pd(low, p2), _mm_cmple_pd(p2, high));
    const __m128d below = _mm_and_pd(_mm_cmplt_pd(p1, low), _mm_cmplt_pd(p2, low));
    const __m128d above = _mm_and_pd(_mm_cmpgt_pd(p1, high), _mm_cmpgt_pd(p2, high));
    bothInside = _mm_movemask_pd(_mm_and_pd(in1, in2)) == 3;
    bothBeyond = _mm_movemask_pd(_mm_or_pd(below, above)) != 0;
#else
    bothInside = InsideWindow(w, x1, y1) && InsideWindow(w, x2, y2);
    bothBeyond = (x1 < w.xmin && x2 < w.xmin) || (x1 > w.xmax && x2 > w.xmax) ||
                 (y1 < w.ymin && y2 < w.ymin) || (y1 > w.ymax && y2 > w.ymax);
#endif
}

// The pixel of a world point: (Round((x - xmin) / pixelWidth), Round(rowBase - y / pixelHeight)).
inline PixelPoint WindowPixel(const ClipWindow& w, double x, double y) {
#if defined(__SSE2__)
    // Both quotients at once; rowBase + -(y / h) is rowBase - y / h exactly, 0 + c is c.
    const __m128d quotient = _mm_div_pd(_mm_sub_pd(_mm_set_pd(y, x), _mm_set_pd(0.0, w.xmin)),
                                        _mm_set_pd(w.pixelHeight, w.pixelWidth));
    const __m128d value = _mm_add_pd(_mm_set_pd(w.rowBase, 0.0), _mm_xor_pd(quotient, _mm_set_pd(-0.0, 0.0)));
    const __m128i rounded = _mm_cvtpd_epi32(value);
    PixelPoint p{_mm_cvtsi128_si32(rounded), _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, 1))};
    // The conversion gives INT_MIN for what lies beyond the int range; RoundPixel clamps that.
    if (p.x == INT_MIN) [[unlikely]] {
        p.x = RoundPixel(_mm_cvtsd_f64(value));
    }
    if (p.y == INT_MIN) [[unlikely]] {
        p.y = RoundPixel(_mm_cvtsd_f64(_mm_unpackhi_pd(value, value)));
    }
    return p;
#else
    return {RoundPixel((x - w.xmin) / w.pixelWidth), RoundPixel(w.rowBase - y / w.pixelHeight)};
#endif
}

// Clips a world segment to `window` and transforms it to pixels. False when nothing is visible.
bool ClipSegment(const ClipWindow& window, double x1, double y1, double x2, double y2, PixelPoint& a,
                 PixelPoint& b);

// A canvas line omits its last pixel: B moves one pixel further away from A. Horizontal (and zero
// length) moves x, vertical moves y; otherwise with k = |dy / dx| only x up to 0.5, only y from 2,
// both between.
inline void ExtendLastPixel(PixelPoint a, PixelPoint& b) {
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t ay = dy < 0 ? -dy : dy;
    const bool moveX = ay < 2 * ax || dy == 0;
    const bool moveY = 2 * ay > ax;
    const int stepX = dx < 0 ? -1 : 1;
    const int stepY = dy < 0 ? -1 : 1;
    b.x += moveX ? stepX : 0;
    b.y += moveY ? stepY : 0;
}

void DrawLine(RenderState& state, double x1, double y1, double x2, double y2);
// Segments through count world points (x, y pairs): from point i - 1 to point i wherever joined[i] is
// set (joined[0] is not read; no joined array joins every point), each drawn as DrawLine draws it. On
// the canvas devices every point is transformed once and solid lines reach the canvas together, on
// the screen with a simple pen straight into the raster canvas.
void DrawStrokes(RenderState& state, const double* xy, const std::uint8_t* joined, int count);
// The raster canvas that solid strokes on the screen go straight into (DrawScreenStrokes) with the
// pen as it is now, or null when they take another way.
RasterCanvas* ScreenStrokeCanvas(const OutputState& output);
// count (up to 512) set bytes: every point joined.
const std::uint8_t* AllJoined();
void DrawBox(RenderState& state, double xa, double ya, double xb, double yb);
// DrawLine, or in collect mode a new line entity; false when that entity could not be made (the
// failure flag is set then and the caller stops).
bool EmitLine(RenderState& state, bool collect, double x1, double y1, double x2, double y2);
void CanvasSegment(RenderState& state, PixelPoint a, PixelPoint b);

}  // namespace planorex
