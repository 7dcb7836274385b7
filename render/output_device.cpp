// DrawLine and its companions: device switching, clipping to the view, the screen's last-pixel
// extension, collect mode.
#include "render/output_device.h"

#include <cmath>
#include <cstdlib>

#include "render/dash.h"
#include "render/plotter.h"
#include "render/view.h"
#include "script/program_state.h"

namespace planorex {

void SetOutputDevice(ProgramState& state, OutputDevice device, Canvas* printerCanvas) {
    OutputState& output = state.output;
    output.device = device;
    output.canvas = device == OutputDevice::Printer ? printerCanvas : state.screenCanvas;
}

void SetPrinterViewport(ProgramState& state, double xmin, double ymin, double xmax, double ymax,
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
}

void RefreshScreenWindow(ProgramState& state) {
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
}

namespace {

inline int ColumnOf(const ClipWindow& w, double x) {
    return RoundPixel((x - w.xmin) / w.pixelWidth);
}
inline int RowOf(const ClipWindow& w, double y) {
    return RoundPixel(w.rowBase - y / w.pixelHeight);
}

}  // namespace

bool ClipSegment(const ClipWindow& w, double x1, double y1, double x2, double y2, PixelPoint& a,
                 PixelPoint& b) {
    const bool in1 = InsideWindow(w, x1, y1);
    const bool in2 = InsideWindow(w, x2, y2);
    if (in1 && in2) [[likely]] {
        a = WindowPixel(w, x1, y1);
        b = WindowPixel(w, x2, y2);
        return true;
    }
    if ((x1 < w.xmin && x2 < w.xmin) || (x1 > w.xmax && x2 > w.xmax) || (y1 < w.ymin && y2 < w.ymin) ||
        (y1 > w.ymax && y2 > w.ymax)) {
        return false;
    }
    // A coordinate that is not a number (a damaged record) crosses no border.
    if (x1 != x1 || y1 != y1 || x2 != x2 || y2 != y2) {
        return false;
    }
    if (x1 == x2) {
        const int column = ColumnOf(w, x1);
        a = {column, in1 ? RowOf(w, y1) : (y1 < w.ymin ? w.maxRow : 0)};
        b = {column, in2 ? RowOf(w, y2) : (y2 < w.ymin ? w.maxRow : 0)};
        return true;
    }
    const double m = (y2 - y1) / (x2 - x1);
    if (std::fabs(m) < 1e-12) {
        const int row = RowOf(w, y1);
        a = {in1 ? ColumnOf(w, x1) : (x1 < w.xmin ? 0 : w.maxColumn), row};
        b = {in2 ? ColumnOf(w, x2) : (x2 < w.xmin ? 0 : w.maxColumn), row};
        return true;
    }
    const double yl = (w.xmin - x1) * m + y1;
    const double yr = (w.xmax - x1) * m + y1;
    if (m > 0) {
        if (yl >= w.ymax || yr <= w.ymin) {
            return false;
        }
    } else if (yl <= w.ymin || yr >= w.ymax) {
        return false;
    }
    // The two points where the line crosses the border: right, left, top, bottom.
    bool haveA = false;
    bool haveB = false;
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

void CanvasSegment(ProgramState& state, PixelPoint a, PixelPoint b) {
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
void PixelSegment(ProgramState& state, PixelPoint a, PixelPoint b) {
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

void DrawLine(ProgramState& state, double x1, double y1, double x2, double y2) {
    OutputState& output = state.output;
    switch (output.device) {
        case OutputDevice::Extents: {
            ExtentsBox& box = state.view.extents;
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
    PixelPoint a;
    PixelPoint b;
    if (!ClipSegment(screen ? output.screenWindow : output.printerViewport.window, x1, y1, x2, y2, a, b)) {
        return;
    }
    if (!screen) {
        a.x += output.printerViewport.offsetX;
        a.y += output.printerViewport.offsetY;
        b.x += output.printerViewport.offsetX;
        b.y += output.printerViewport.offsetY;
    } else if (output.pen.simplePen) {
        ExtendLastPixel(a, b);
    }
    PixelSegment(state, a, b);
}

void DrawStrokes(ProgramState& state, const double* xy, const std::uint8_t* joined, int count) {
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

void DrawBox(ProgramState& state, double xa, double ya, double xb, double yb) {
    DrawLine(state, xa, ya, xb, ya);
    DrawLine(state, xa, ya, xa, yb);
    DrawLine(state, xb, ya, xb, yb);
    DrawLine(state, xa, yb, xb, yb);
}

bool EmitLine(ProgramState& state, bool collect, double x1, double y1, double x2, double y2) {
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

}  // namespace planorex
