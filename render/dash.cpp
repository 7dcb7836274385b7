// The dash engine: the pattern of the line style laid along pixel segments, the element that a
// segment ends in carried on to the next one.
#include "render/dash.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/output_device.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

// Lays a dash pattern along consecutive pixel segments so that it runs on across their joints.
// DashSegment resumes at the element and remaining length kept in state.output.dash, and has
// BuildDashArray scale the pattern anew after a reset or a change of pen. Even indexes are dashes
// and go to CanvasSegment, odd ones are gaps that only use up length. A line that should not
// continue the previous pattern needs ResetDash before its first segment.
const std::array<std::uint8_t, 8>& LinePattern(int style) {
    static constexpr std::array<std::array<std::uint8_t, 8>, 8> kPatterns = {{
        {},                   // 0: none
        {},                   // 1 solid
        {10, 8},              // 2 dashed
        {2, 4},               // 3 dotted
        {10, 4, 2, 4},        // 4 dash-dot
        {10, 4, 2, 4, 2, 4},  // 5 dash-dot-dot
        {},                   // 6 invisible
        {},                   // 7 has no pattern
    }};
    // The mask keeps any style number, even a negative one, inside the table: 9 reads entry 1.
    return kPatterns[static_cast<unsigned>(style) & 7];
}

void ResetDash(RenderState& state) {
    state.output.dash.reset = true;
}

// The pattern of the current style scaled by the pen width.
static void BuildDashArray(RenderState& state) {
    OutputState& output = state.output;
    DashState& dash = output.dash;
    const int patternMode = state.values.Integer(kPatternMode);
    int w = output.pen.penValue;
    if (output.device == OutputDevice::Printer) {
        w = std::max(w, std::abs(patternMode));
    }
    const double widthPower = std::pow(static_cast<double>(w), 0.70710678);
    const auto& pattern = LinePattern(output.pen.lineStyle);
    dash.lastIndex = -1;
    for (int i = 0; i < 8 && pattern[i] != 0; ++i) {
        int d = pattern[i];
        const bool gap = (i & 1) != 0;
        if (w > 1 && (gap || d > 2)) {
            if (patternMode > 0) {
                d *= w;
            } else {
                d = RoundPixel(widthPower * d);
                if (gap && d < 2 * w) {
                    d = 2 * w;
                }
            }
        }
        dash.dash[i] = d > 0 ? d : 1;
        dash.lastIndex = i;
    }
    dash.builtStyle = output.pen.lineStyle;
    dash.builtWidth = output.pen.penValue;
}

static inline PixelPoint RoundPoint(double x, double y) {
    return {RoundPixel(x), RoundPixel(y)};
}

void DashSegment(RenderState& state, PixelPoint a, PixelPoint b) {
    const long long ddx = static_cast<long long>(a.x) - b.x;
    const long long ddy = static_cast<long long>(a.y) - b.y;
    double length = std::sqrt(static_cast<double>(ddx * ddx + ddy * ddy));
    if (length == 0) {
        return;
    }
    OutputState& output = state.output;
    DashState& dash = output.dash;
    // A pen of another style or width than the array was built for starts its own pattern.
    if (dash.reset || dash.builtStyle != output.pen.lineStyle || dash.builtWidth != output.pen.penValue) {
        dash.reset = false;
        dash.index = 0;
        dash.remainder = 0;
        BuildDashArray(state);
    }
    if (dash.lastIndex < 0) {
        return;
    }
    auto advance = [&dash] { dash.index = dash.index >= dash.lastIndex ? 0 : dash.index + 1; };
    double sx = a.x;
    double sy = a.y;
    if (dash.remainder > 0) {
        const bool drawn = (dash.index & 1) == 0;
        if (dash.remainder > length) {
            if (drawn) {
                CanvasSegment(state, a, b);
            }
            dash.remainder -= length;
            return;
        }
        const double t = dash.remainder / length;
        const double ex = a.x + (b.x - a.x) * t;
        const double ey = a.y + (b.y - a.y) * t;
        if (drawn) {
            CanvasSegment(state, a, RoundPoint(ex, ey));
        }
        length -= dash.remainder;
        dash.remainder = 0;
        sx = ex;
        sy = ey;
        advance();
    }
    while (dash.dash[dash.index] <= length) {
        const int d = dash.dash[dash.index];
        const double t = d / length;
        const double ex = sx + (b.x - sx) * t;
        const double ey = sy + (b.y - sy) * t;
        if ((dash.index & 1) == 0) {
            CanvasSegment(state, RoundPoint(sx, sy), RoundPoint(ex, ey));
        }
        length -= d;
        sx = ex;
        sy = ey;
        advance();
    }
    if (length > 0) {
        if ((dash.index & 1) == 0) {
            CanvasSegment(state, RoundPoint(sx, sy), b);
        }
        dash.remainder = dash.dash[dash.index] - length;
    }
}

}  // namespace planorex
