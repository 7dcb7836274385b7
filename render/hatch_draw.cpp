// DrawHatch: the outline of a hatch without its duplicate edges, the fill lines of its pattern by the
// even-odd rule, solid fills as one canvas polygon or as pixel rows, and the same lines as entities in
// collect mode.
#include "render/hatch_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "core/entity_record.h"
#include "render/dash.h"
#include "render/line_type_draw.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/plotter.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

namespace {

constexpr int kFillWhileGhost = 29;
constexpr int kAlignHatchFills = 64;
constexpr int kSolidPattern = 30;
constexpr int kSolidFamily = 15;
constexpr int kMaxHatchPoints = 256;
// A solid fill whose box lies within this pixel range is one canvas polygon.
constexpr double kPolygonPixelRange = 15000;

constexpr std::uint8_t kEdgeNormal = 0;
constexpr std::uint8_t kEdgeCut = 1;
constexpr std::uint8_t kEdgeDone = 2;
constexpr std::uint8_t kEdgeHidden = 0xFF;

enum class Scan { Horizontal, Vertical, Diagonal };

// The first fill line lies a hair less than one step in: 1 - 424 x 2^-64 steps.
constexpr long double kFirstLineFraction = 1.0L - 424.0L / 18446744073709551616.0L;

struct HatchWork {
    RenderState& state;
    bool collect = false;
    bool screenDraw = false;  // the Screen in draw mode
    int edges = 0;            // edges 1..edges run from q[i - 1] to q[i]
    std::array<Point2, kMaxHatchPoints + 1> q{};
    std::array<std::uint8_t, kMaxHatchPoints + 1> mark{};
    std::array<Point2, kMaxHatchPoints> cut{};
    // The hatch's own header, line type and style, for fill lines drawn with a line type.
    std::array<std::uint8_t, 4> header{};
    std::uint8_t lineType = 0;
    int hatchStyle = 1;  // the line style bits of the hatch
    int keptLineStyle = 1;
    // The pen the entity's SetEntityPen chose.
    int penStyle = 1;
    bool penSimple = true;

    explicit HatchWork(RenderState& s) : state(s) {}
};

// The scan value of a point: constant along a fill line of this family.
inline long double ScanValue(Scan scan, int slope, Point2 p) {
    switch (scan) {
        case Scan::Horizontal:
            return p.y;
        case Scan::Vertical:
            return p.x;
        case Scan::Diagonal:
            break;
    }
    return static_cast<long double>(p.y) - slope * static_cast<long double>(p.x);
}

void SetPenStyle(HatchWork& w, int style) {
    EntityPen& pen = w.state.output.pen;
    pen.lineStyle = style;
    pen.simplePen = pen.penValue == 1 && style == 1;
}

// The points where the fill line of scan value c meets the visible edges; passed edges are dropped
// for good. Returns the number of points.
int CutEdges(HatchWork& w, Scan scan, int slope, long double c) {
    int count = 0;
    for (int i = 1; i <= w.edges; ++i) {
        const std::uint8_t m = w.mark[i];
        if (m != kEdgeNormal && m != kEdgeCut) {
            continue;
        }
        const Point2 a = w.q[i - 1];
        const Point2 b = w.q[i];
        const long double ga = ScanValue(scan, slope, a);
        const long double gb = ScanValue(scan, slope, b);
        if (ga == gb) {
            w.mark[i] = kEdgeDone;  // parallel to the fill lines
            continue;
        }
        const long double lo = std::min(ga, gb);
        const long double hi = std::max(ga, gb);
        // An edge holds its lower end and not its upper one, so that a line through a vertex
        // between an edge below and one above meets the outline once there, not twice.
        if (hi <= c) {
            w.mark[i] = kEdgeDone;  // the lines only move on
            continue;
        }
        if (lo > c || !(c == c)) {
            continue;
        }
        const long double t = (c - ga) / (gb - ga);
        Point2 p;
        switch (scan) {
            case Scan::Horizontal:
                p.x = static_cast<double>(a.x + t * (static_cast<long double>(b.x) - a.x));
                p.y = static_cast<double>(c);
                break;
            case Scan::Vertical:
                p.x = static_cast<double>(c);
                p.y = static_cast<double>(a.y + t * (static_cast<long double>(b.y) - a.y));
                break;
            case Scan::Diagonal: {
                const long double x = a.x + t * (static_cast<long double>(b.x) - a.x);
                p.x = static_cast<double>(x);
                p.y = static_cast<double>(slope * x + c);
                break;
            }
        }
        w.mark[i] = kEdgeCut;
        w.cut[count++] = p;
    }
    if ((count & 1) != 0) {
        --count;  // an odd count drops the last point found
    }
    if (count >= 2) {
        if (scan == Scan::Vertical) {
            std::sort(w.cut.begin(), w.cut.begin() + count, [](Point2 p, Point2 r) { return p.y < r.y; });
        } else {
            std::sort(w.cut.begin(), w.cut.begin() + count, [](Point2 p, Point2 r) { return p.x < r.x; });
        }
    }
    return count;
}

// One piece of a fill line: a line entity, a dashed line starting its pattern afresh, or a line of
// the hatch's line type.
bool DrawFillPiece(HatchWork& w, int style, Point2 a, Point2 b) {
    RenderState& state = w.state;
    if (w.collect) {
        return EmitLine(state, true, a.x, a.y, b.x, b.y);
    }
    if (w.lineType == 0) {
        ResetDash(state);
        DrawLine(state, a.x, a.y, b.x, b.y);
        return true;
    }
    alignas(8) std::uint8_t image[kBodyOffset + poly::kVertices + 2 * poly::kFlatVertexSize] = {};
    auto* line = reinterpret_cast<EntityRecord*>(image);
    std::uint8_t* body = line->body();
    std::memcpy(body, w.header.data(), w.header.size());
    body[poly::kLineType] = w.lineType;
    body[poly::kStyle] = static_cast<std::uint8_t>(style);
    body[poly::kLastVertex] = 1;
    FlatPolyView view{line};
    view.setVertex(0, a);
    view.setVertex(1, b);
    return DrawLineType(state, false, *line);
}

void ResetMarks(HatchWork& w) {
    for (int i = 1; i <= w.edges; ++i) {
        if (w.mark[i] != kEdgeHidden) {
            w.mark[i] = kEdgeNormal;
        }
    }
}

struct Box {
    double xmin, ymin, xmax, ymax;
};

// Solid fill on the Screen in draw mode: one pixel row after the other, straight on the canvas.
void FillPixelRows(HatchWork& w, const Box& box) {
    RenderState& state = w.state;
    const ViewDerived& view = state.view.derived;
    const double left = state.values.Real(kViewOriginX);
    const double bottom = state.values.Real(kViewOriginY);
    const double right = view.worldRight;
    const double top = view.worldTop;
    const int firstRow = box.ymin < bottom ? view.maxPixelY : WorldToPixelY(state, box.ymin) - 1;
    const int lastRow = box.ymax > top ? 0 : WorldToPixelY(state, box.ymax) + 1;
    for (int row = firstRow; row >= lastRow; --row) {
        const int count = CutEdges(w, Scan::Horizontal, 0, PixelToWorldY(state, row));
        for (int k = 0; k + 1 < count; k += 2) {
            double x1 = w.cut[k].x;
            double x2 = w.cut[k + 1].x;
            if (x1 > right || x2 < left) {
                continue;
            }
            x1 = std::max(x1, left);
            x2 = std::min(x2, right);
            CanvasSegment(state, {WorldToPixelX(state, x1), row}, {WorldToPixelX(state, x2) + 1, row});
        }
    }
}

// The plotter's own polygon fill: "PM0;PD" with the outline's points, then the fill commands.
void PlotPolygon(HatchWork& w) {
    RenderState& state = w.state;
    PlotMoveTo(state, w.q[0].x, w.q[0].y);
    PlotWrite(state, "PM0;PD");
    for (int i = 1; i <= w.edges; ++i) {
        if (i > 1) {
            PlotWrite(state, ",");
        }
        PlotCoord(state, "", w.q[i].x, w.q[i].y);
    }
    PlotWrite(state, ";PM2;FT;FP;");
    state.output.plotter.x = w.q[w.edges].x;
    state.output.plotter.y = w.q[w.edges].y;
    state.output.plotter.penUp = false;
}

// One family of fill lines. False when collect mode could not create a line.
bool FillFamily(HatchWork& w, int family, double d, const Box& box) {
    RenderState& state = w.state;
    const OutputDevice device = state.output.device;
    Scan scan = Scan::Diagonal;
    int slope = 0;
    switch (family) {
        case 1:
        case 7:
        case kSolidFamily:
            scan = Scan::Horizontal;
            break;
        case 3:
        case 9:
            scan = Scan::Vertical;
            break;
        case 2:
        case 8:
        case 11:
        case 13:
            slope = 1;
            break;
        default:  // 4, 10, 12, 14
            slope = -1;
            break;
    }
    long double step = d;
    if (family == kSolidFamily) {
        if (device == OutputDevice::Screen) {
            if (!w.collect) {
                FillPixelRows(w, box);
                return true;
            }
            step = 0.999999 * state.values.Real(kViewScale);
        } else if (device == OutputDevice::Printer) {
            step = 0.999999 * state.output.printerViewport.window.pixelHeight;
        } else {
            const int pen0 = state.values.Integer(kPenTable);
            const double width = pen0 > 0 ? 0.01 * pen0 : 0.25;
            step = width / state.output.plotter.factor;
        }
    } else if (scan == Scan::Diagonal) {
        step = (family <= 10 ? 0.70710678 * d * 2 : 0.70710678 * d);
    }
    if (!(step > 0)) {
        return true;
    }
    long double start = 0;
    long double end = 0;
    switch (scan) {
        case Scan::Horizontal:
            start = box.ymin;
            end = box.ymax;
            break;
        case Scan::Vertical:
            start = box.xmin;
            end = box.xmax;
            break;
        case Scan::Diagonal: {
            start = end = ScanValue(scan, slope, w.q[0]);
            for (int i = 1; i <= w.edges; ++i) {
                const long double g = ScanValue(scan, slope, w.q[i]);
                start = std::min(start, g);
                end = std::max(end, g);
            }
            break;
        }
    }
    if (state.values.Switch(kAlignHatchFills) != 0) {
        // On a world-wide grid of the step, so that neighbouring hatches line up.
        if (start < 0) {
            start -= step;
        }
        start = std::trunc(start / step) * step;
    }
    if (w.screenDraw) {
        const double left = state.values.Real(kViewOriginX);
        const double bottom = state.values.Real(kViewOriginY);
        const double right = state.view.derived.worldRight;
        const double top = state.view.derived.worldTop;
        long double low = 0;
        long double high = 0;
        switch (scan) {
            case Scan::Horizontal:
                low = bottom;
                high = top;
                break;
            case Scan::Vertical:
                low = left;
                high = right;
                break;
            case Scan::Diagonal:
                low = slope > 0 ? static_cast<long double>(bottom) - right
                                : static_cast<long double>(bottom) + left;
                high =
                    slope > 0 ? static_cast<long double>(top) - left : static_cast<long double>(top) + right;
                break;
        }
        // Raised by whole steps, never past a line that would show.
        if (start < low) {
            start += std::floor((low - start) / step) * step;
        }
        end = std::min(end, high);
    }
    const bool alternating = family >= 7 && family <= 10;
    const int groupLimit = family == 11 || family == 12 ? 1 : (family == 13 || family == 14 ? 2 : 0);
    bool ownStyle = true;
    int drawn = 0;
    for (long double c = start + kFirstLineFraction * step; c < end; c += step) {
        if (groupLimit != 0 && drawn == groupLimit) {
            drawn = -1;  // one line position left out
            continue;
        }
        const int style = ownStyle ? w.hatchStyle : 1;
        if (alternating) {
            SetPenStyle(w, ownStyle ? w.penStyle : 1);
            state.values.Integer(kCurrentLineStyle) = ownStyle ? w.keptLineStyle : 1;
        }
        const int count = CutEdges(w, scan, slope, c);
        for (int k = 0; k + 1 < count; k += 2) {
            if (!DrawFillPiece(w, style, w.cut[k], w.cut[k + 1])) {
                return false;
            }
        }
        if (alternating) {
            ownStyle = !ownStyle;
        }
        ++drawn;
        if (c + step == c) {
            break;  // a step too small to move on at this distance from the origin
        }
    }
    return true;
}

// Keeps the current line type and line style settings and the pen style, and puts them back.
struct KeptSettings {
    RenderState& state;
    int lineType;
    int lineStyle;
    int penStyle;
    bool penSimple;
    explicit KeptSettings(RenderState& s)
        : state(s),
          lineType(s.values.Integer(kCurrentLineType)),
          lineStyle(s.values.Integer(kCurrentLineStyle)),
          penStyle(s.output.pen.lineStyle),
          penSimple(s.output.pen.simplePen) {}
    ~KeptSettings() {
        state.values.Integer(kCurrentLineType) = lineType;
        state.values.Integer(kCurrentLineStyle) = lineStyle;
        state.output.pen.lineStyle = penStyle;
        state.output.pen.simplePen = penSimple;
    }
};

}  // namespace

bool DrawHatch(RenderState& state, bool collect, const EntityRecord& hatch) {
    const std::uint8_t* body = hatch.body();
    OutputState& output = state.output;
    const bool fillsShown = state.values.Switch(kHatchFillsShown) != 0;
    const bool ghost = output.AnyGhost();
    const bool fillInGhost = state.values.Switch(kFillWhileGhost) != 0;
    int pattern = body[poly::kStyle] >> 3;
    if ((pattern & 1) == 0 && pattern != kSolidPattern) {
        if (ghost) {
            if (fillsShown && !fillInGhost) {
                ++pattern;  // previews show the outline
            }
        } else if (!fillsShown && !collect) {
            return true;
        }
    }

    HatchWork w(state);
    w.collect = collect;
    w.screenDraw = output.device == OutputDevice::Screen && !collect;
    std::memcpy(w.header.data(), body, w.header.size());
    w.lineType = body[poly::kLineType];
    w.hatchStyle = body[poly::kStyle] & 7;
    const double size = LoadFloat(body + poly::kSize);

    int n = body[poly::kLastVertex];
    for (int i = 0; i <= n; ++i) {
        const std::uint8_t* v = body + poly::kVertices + poly::kFlatVertexSize * i;
        w.q[i] = {LoadReal(v), LoadReal(v + 8)};
    }
    bool degenerate = false;
    if (!(w.q[n] == w.q[0])) {
        if (n < kMaxHatchPoints - 1) {
            w.q[n + 1] = w.q[0];
            ++n;
        }
    } else if (n == 2) {
        degenerate = true;  // there and back: a single line
    }
    w.edges = n;

    Box box{w.q[0].x, w.q[0].y, w.q[0].x, w.q[0].y};
    for (int i = 1; i <= n; ++i) {
        box.xmin = std::min(box.xmin, w.q[i].x);
        box.xmax = std::max(box.xmax, w.q[i].x);
        box.ymin = std::min(box.ymin, w.q[i].y);
        box.ymax = std::max(box.ymax, w.q[i].y);
    }

    if (output.device == OutputDevice::Extents) {
        DrawLine(state, box.xmin, box.ymin, box.xmax, box.ymax);
        return true;
    }
    if (w.screenDraw) {
        const double left = state.values.Real(kViewOriginX);
        const double bottom = state.values.Real(kViewOriginY);
        if (box.xmin > state.view.derived.worldRight || box.xmax < left ||
            box.ymin > state.view.derived.worldTop || box.ymax < bottom) {
            return true;
        }
        if (pattern == kSolidPattern && fillsShown) {
            const auto inRange = [](int p) { return p >= -kPolygonPixelRange && p <= kPolygonPixelRange; };
            const int px0 = WorldToPixelX(state, box.xmin);
            const int px1 = WorldToPixelX(state, box.xmax);
            const int py0 = WorldToPixelY(state, box.ymin);
            const int py1 = WorldToPixelY(state, box.ymax);
            if (!ghost && inRange(px0) && inRange(px1) && inRange(py0) && inRange(py1) && !degenerate) {
                std::array<PixelPoint, kMaxHatchPoints> pixels{};
                int count = 0;
                for (int i = 0; i < n && count < kMaxHatchPoints; ++i) {
                    const PixelPoint p{WorldToPixelX(state, w.q[i].x), WorldToPixelY(state, w.q[i].y)};
                    if (count == 0 || p.x != pixels[count - 1].x || p.y != pixels[count - 1].y) {
                        pixels[count++] = p;
                    }
                }
                if (output.canvas != nullptr) {
                    const EntityPen& pen = output.pen;
                    output.canvas->SetPen(pen.colour, 1, PenStyle::Solid);
                    output.canvas->SetBrush(pen.colour, BrushStyle::Solid);
                    output.canvas->Polygon(pixels.data(), count);
                    output.canvas->SetBrush(pen.colour, BrushStyle::Clear);
                    output.canvas->SetPen(pen.colour, pen.penValue, PenStyle::Solid);
                }
                return true;
            }
            pattern = kSolidPattern + 1;
        }
    } else if (output.device == OutputDevice::Printer && !collect) {
        const ClipWindow& window = output.printerViewport.window;
        if (box.xmin > window.xmax || box.xmax < window.xmin || box.ymin > window.ymax ||
            box.ymax < window.ymin) {
            return true;
        }
    }

    KeptSettings kept(state);
    w.keptLineStyle = kept.lineStyle;
    w.penStyle = kept.penStyle;
    w.penSimple = kept.penSimple;
    state.values.Integer(kCurrentLineStyle) = 1;
    SetPenStyle(w, 1);
    if (degenerate) {
        return EmitLine(state, collect, w.q[0].x, w.q[0].y, w.q[1].x, w.q[1].y);
    }

    // An edge that occurs an even number of times (a bridge to an island, walked there and back) is
    // neither drawn nor filled.
    for (int i = 1; i <= n; ++i) {
        if (w.mark[i] != kEdgeNormal) {
            continue;
        }
        const Point2 a = w.q[i - 1];
        const Point2 b = w.q[i];
        int copies = 0;
        for (int j = i + 1; j <= n; ++j) {
            if (w.mark[j] == kEdgeNormal &&
                ((w.q[j - 1] == a && w.q[j] == b) || (w.q[j - 1] == b && w.q[j] == a))) {
                w.mark[j] = kEdgeHidden;
                ++copies;
            }
        }
        if ((copies & 1) != 0) {
            w.mark[i] = kEdgeHidden;
        } else if ((pattern & 1) != 0) {
            if (!EmitLine(state, collect, a.x, a.y, b.x, b.y)) {
                return false;
            }
        }
    }

    output.pen.lineStyle = kept.penStyle;
    output.pen.simplePen = kept.penSimple;
    if (!(fillsShown || collect) || (ghost && !fillInGhost)) {
        return true;
    }
    const int family = pattern >> 1;
    if (family == 0) {
        return true;
    }
    double d = size;
    if (family < kSolidFamily) {
        if (d == 0 || !(d == d)) {
            return true;
        }
        d = std::fabs(d);
        if (w.screenDraw) {
            d = std::max(d, 3 * state.values.Real(kViewScale));
        } else if (output.device == OutputDevice::Printer && !collect) {
            d = std::max(d, 3 * output.printerViewport.largerPixelSize);
        }
    } else if (output.device == OutputDevice::Plotter && (pattern & 1) == 0 &&
               state.values.Integer(kPenTable) <= 0) {
        PlotPolygon(w);
        return true;
    }
    state.values.Integer(kCurrentLineType) = w.lineType;
    state.values.Integer(kCurrentLineStyle) = kept.lineStyle;
    if (family == 5 || family == 6) {
        if (!FillFamily(w, family == 5 ? 1 : 2, d, box)) {
            return false;
        }
        ResetMarks(w);
        return FillFamily(w, family == 5 ? 3 : 4, d, box);
    }
    return FillFamily(w, family, d, box);
}

}  // namespace planorex
