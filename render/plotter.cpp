// HPGL primitives of the plotter device: line type, pen and velocity or pen width, pen-up moves
// and coordinates, written into the plot sink.
#include "render/plotter.h"

#include <cmath>
#include <cstdio>

#include "render/output_device.h"
#include "render/pens.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

void PlotWrite(RenderState& state, std::string_view text) {
    if (state.output.plotSink != nullptr) {
        state.output.plotSink->Write(text);
    }
}

void ResetPlotterState(RenderState& state) {
    PlotterState& plotter = state.output.plotter;
    plotter.x = -3.3e38;
    plotter.y = -3.3e38;
    plotter.lastPen = 0;
    plotter.lastVelocity = 0;
    plotter.lastPw = 0;
    plotter.lastStyle = 1;
    plotter.penUp = false;
}

// A plotter coordinate rounded to no decimals (halves to even), as an integer text.
static int FormatRounded(char* out, int size, double value) {
    const double r = std::nearbyint(value);
    // 9e18 lies just below the long long limit of about 9.22e18, so the cast is defined; larger
    // values and NaN take the floating format instead.
    if (std::fabs(r) < 9e18) {
        return std::snprintf(out, size, "%lld", static_cast<long long>(r));
    }
    return std::snprintf(out, size, "%.0f", r);
}

void PlotCoord(RenderState& state, std::string_view cmd, double x, double y) {
    const PlotterState& plotter = state.output.plotter;
    char text[96];
    int n = 0;
    for (char c : cmd.substr(0, 8)) {
        text[n++] = c;
    }
    n += FormatRounded(text + n, static_cast<int>(sizeof text) - n, (x - plotter.originX) * plotter.factor);
    text[n++] = ',';
    n += FormatRounded(text + n, static_cast<int>(sizeof text) - n, (y - plotter.originY) * plotter.factor);
    PlotWrite(state, std::string_view(text, static_cast<std::size_t>(n)));
}

// The plotter's line-type numbers of styles 2..5.
static int PlotterLineType(int style) {
    switch (style) {
        case 2:
            return 2;
        case 3:
            return 1;
        case 4:
            return 4;
        default:
            return 6;
    }
}

void PlotMoveTo(RenderState& state, double x, double y) {
    OutputState& output = state.output;
    PlotterState& plotter = output.plotter;
    const SystemValues& values = state.values;
    char text[64];
    const int style = output.pen.lineStyle;
    if (style != plotter.lastStyle) {
        if (style == 1) {
            PlotWrite(state, "LT;");
        } else if (style >= 2 && style <= 5) {
            const double length = 0.1 * values.integers[kPlotterPatternLengths - kIntegerBase + style - 2];
            const int n = std::snprintf(text, sizeof text, "LT%d,%.1f;", PlotterLineType(style), length);
            PlotWrite(state, std::string_view(text, static_cast<std::size_t>(n)));
        } else {
            return;
        }
        plotter.lastStyle = style;
    }
    const int v = PenForColour(state);
    const int pwFactor = values.integers[kPwFactor - kIntegerBase];
    if (pwFactor < 1) {
        const int pen = v & 0xFF;
        const int velocity = (v >> 8) & 0xFF;
        if (pen != plotter.lastPen) {
            const int n = std::snprintf(text, sizeof text, "SP%d;", pen);
            PlotWrite(state, std::string_view(text, static_cast<std::size_t>(n)));
            plotter.lastPen = pen;
        }
        if (velocity != plotter.lastVelocity) {
            const int n = std::snprintf(text, sizeof text, "VS%d;", velocity);
            PlotWrite(state, std::string_view(text, static_cast<std::size_t>(n)));
            plotter.lastVelocity = velocity;
        }
    } else {
        const int p = (values.switches[kWidthsShown] != 0 ? output.pen.penValue * pwFactor : v) & 0xFFFF;
        if (p != plotter.lastPw) {
            const int n = std::snprintf(text, sizeof text, "PW%.3f;", p * 0.025);
            PlotWrite(state, std::string_view(text, static_cast<std::size_t>(n)));
            plotter.lastPw = p;
        }
    }
    if (x != plotter.x || y != plotter.y) {
        PlotCoord(state, "PU", x, y);
        PlotWrite(state, ";");
        plotter.x = x;
        plotter.y = y;
        plotter.penUp = true;
    }
}

}  // namespace planorex
