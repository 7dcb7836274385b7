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
inline bool Inside(const ClipWindow& w, double x, double y) {
    return w.xmin <= x && x <= w.xmax && w.ymin <= y && y <= w.ymax;
}

}  // namespace

bool ClipSegment(const ClipWindow& w, double x1, double y1, double x2, double y2, PixelPoint& a,
                 PixelPoint& b) {
    const bool in1 = Inside(w, x1, y1);
    const bool in2 = Inside(w, x2, y2);
    if (in1 && in2) {
        a = {ColumnOf(w, x1), RowOf(w, y1)};
        b = {ColumnOf(w, x2), RowOf(w, y2)};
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

void ExtendLastPixel(PixelPoint a, PixelPoint& b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dy == 0) {
        b.x += dx >= 0 ? 1 : -1;
    } else if (dx == 0) {
        b.y += dy > 0 ? 1 : -1;
    } else {
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        // k = |dy / dx|: up to 0.5 only x moves, from 2 only y, between both.
        const bool moveX = ay < 2LL * ax;  // k < 2
        const bool moveY = 2LL * ay > ax;  // k > 0.5
        if (moveX) {
            b.x += dx > 0 ? 1 : -1;
        }
        if (moveY) {
            b.y += dy > 0 ? 1 : -1;
        }
    }
}

void CanvasSegment(ProgramState& state, PixelPoint a, PixelPoint b) {
    if (state.output.canvas != nullptr) {
        state.output.canvas->Line(a, b);
    }
}

static PenStyle DeviceDashStyle(int style) {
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
