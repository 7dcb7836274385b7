// DrawDimension: the extension lines with their gaps and dots, arrowheads or ticks, the measured text
// and the dimension line, straight, broken around the text or an arc; in collect mode the same parts
// become line, arc and text entities.
#include "render/dimension_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "core/arc_polyline.h"
#include "core/entity_record.h"
#include "render/dash.h"
#include "render/dimension_format.h"
#include "render/entity_draw.h"
#include "render/geometry.h"
#include "render/output_device.h"
#include "render/render_state.h"
#include "render/text_draw.h"
#include "render/view.h"

namespace planorex {

namespace {

constexpr double kArrowSpread = 0.174533;  // 10 degrees either side of the line
constexpr std::size_t kMaxDimensionText = 255;

struct DimensionWork {
    RenderState& state;
    bool collect;
    Point2 p1, s, e, p2, t;
    double value = 0;
    std::uint8_t flags = 0;
    bool angular = false;
    bool radius = false;
    bool ticks = false;
    // What the ends share: the direction sign, the line direction and the arrow and tick vectors.
    double sigma = 1;
    bool firstEnd = true;
    bool arrowsOutside = false;
    double theta = 0;
    Point2 a1, a2, stub, tick;

    DimensionWork(RenderState& st, bool c) : state(st), collect(c) {}
};

bool Emit(DimensionWork& w, Point2 a, Point2 b) {
    return EmitLine(w.state, w.collect, a.x, a.y, b.x, b.y);
}

// One end: the extension line from the measured point p to the dimension line's end q, and the
// arrowheads or the tick at q.
bool DimensionEnd(DimensionWork& w, Point2 p, Point2 q) {
    SystemValues& values = w.state.values;
    const double alpha = Angle(q.x - p.x, q.y - p.y);
    const double arrowLength = values.Real(kDimArrowLength);
    const double tickSize = values.Real(kDimTickSize);
    if (w.angular) {
        w.theta = alpha + std::numbers::pi / 2;
    } else if (w.firstEnd) {
        w.theta = Angle(w.e.x - w.s.x, w.e.y - w.s.y);
    }
    if (w.firstEnd || w.angular) {
        const double c = std::cos(w.theta);
        const double s = std::sin(w.theta);
        if (w.ticks) {
            w.tick = {(c - s) * tickSize, (c + s) * tickSize};
        } else {
            w.a1 = {arrowLength * std::cos(w.theta + kArrowSpread),
                    arrowLength * std::sin(w.theta + kArrowSpread)};
            w.a2 = {arrowLength * std::cos(w.theta - kArrowSpread),
                    arrowLength * std::sin(w.theta - kArrowSpread)};
            if (std::hypot(w.s.x - w.e.x, w.s.y - w.e.y) <= 2.5 * arrowLength) {
                // No room between the ends: the arrows point inwards from outside, with a stub.
                w.arrowsOutside = true;
                if (w.firstEnd) {
                    w.sigma = -w.sigma;
                }
                w.stub = {1.5 * arrowLength * c, 1.5 * arrowLength * s};
            }
        }
    }
    bool drawEnd = true;
    if (p == q) {
        if (w.radius && w.firstEnd) {
            // The centre of a radius dimension gets a cross instead of an arrow.
            if (!Emit(w, {q.x, q.y + tickSize}, {q.x, q.y - tickSize}) ||
                !Emit(w, {q.x - tickSize, q.y}, {q.x + tickSize, q.y})) {
                return false;
            }
            drawEnd = false;
        }
    } else {
        const double ca = std::cos(alpha);
        const double sa = std::sin(alpha);
        const double gap = w.ticks ? values.Real(kDimPointGap) : 0;
        const Point2 from{p.x + gap * ca, p.y + gap * sa};
        const double beyond = values.Real(kDimExtension);
        if (!Emit(w, from, {q.x + beyond * ca, q.y + beyond * sa})) {
            return false;
        }
        // Switch 40 also marks the measured point that the gap leaves bare.
        const OutputDevice device = w.state.output.device;
        if (values.Switch(kInsertionMarkers) != 0 && !w.collect &&
            (device == OutputDevice::Screen || device == OutputDevice::Extents) && !(from == p)) {
            DrawLine(w.state, p.x, p.y, p.x, p.y);
        }
    }
    if (drawEnd) {
        const double sg = w.sigma;
        if (w.ticks) {
            if (!Emit(w, {q.x - w.tick.x, q.y - w.tick.y}, {q.x + w.tick.x, q.y + w.tick.y})) {
                return false;
            }
        } else {
            if (!Emit(w, q, {q.x + sg * w.a1.x, q.y + sg * w.a1.y}) ||
                !Emit(w, q, {q.x + sg * w.a2.x, q.y + sg * w.a2.y})) {
                return false;
            }
            if (w.arrowsOutside && !Emit(w, q, {q.x + sg * w.stub.x, q.y + sg * w.stub.y})) {
                return false;
            }
        }
    }
    w.sigma = -w.sigma;
    w.firstEnd = false;
    return true;
}

std::string DimensionText(const DimensionWork& w, std::string_view freeText) {
    SystemValues& values = w.state.values;
    std::string text;
    const double factor = values.Real(kDimValueFactor);
    if ((w.flags & 0x10) == 0 && factor != 0) {
        if (w.angular) {
            const int unit = values.Integer(kAngleUnit);
            text = FormatNumber(values.Integer(kDimAngleDecimals), AngleToUnit(unit, w.value));
            text += AngleUnitText(w.state, unit);
        } else {
            if (w.radius) {
                text = UnitText(w.state, kUnitTextRadius);
            } else if ((w.flags & 0x0C) == 0x08) {
                text = UnitText(w.state, kUnitTextDiameter);
            }
            text += FormatNumber(values.Integer(kDimLengthDecimals), w.value * factor);
        }
    }
    const OutputDevice device = w.state.output.device;
    if ((w.flags & 0x01) != 0 && values.Switch(kShowStaleDimensions) != 0 && !w.collect &&
        (device == OutputDevice::Screen || device == OutputDevice::Extents)) {
        text += '*';
    }
    text += freeText;
    if (text.size() > kMaxDimensionText) {
        text.resize(kMaxDimensionText);
    }
    return text;
}

bool DrawDimensionText(DimensionWork& w, const std::string& text) {
    RenderState& state = w.state;
    SystemValues& values = state.values;
    const double angle = (w.flags & 0x40) != 0 ? ReadableAngle(w.e.x - w.s.x, w.e.y - w.s.y) : 0;
    const int vertical = w.flags >= 0xC0 && !w.angular ? 0 : 2;
    int font = values.Integer(kDimFont);
    if (font < 0 || font >= kSymbolFont) {
        font = 0;
    }
    const double height = values.Real(kDimTextHeight);
    const double width = values.Real(kDimTextWidth);
    if (!w.collect) {
        DrawText(state, false, false, font, w.t.x, w.t.y, height, width, angle, vertical, 1, text);
        return true;
    }
    const bool made = state.output.collectSink != nullptr &&
                      state.output.collectSink->CreateText(text, font * 16 + vertical * 4 + 1, w.t.x, w.t.y,
                                                           height, width, angle) != nullptr;
    // Drawing the new text measured it; a collected dimension line is not broken all the same.
    state.fonts.lastTextLength = 0;
    return made;
}

// The arc of an angular dimension from S to E about c, counter-clockwise, in the layer's style.
bool DrawDimensionArc(DimensionWork& w, Point2 c) {
    RenderState& state = w.state;
    if (w.collect) {
        int& lineStyle = state.values.Integer(kCurrentLineStyle);
        const int kept = lineStyle;
        lineStyle = 0;
        const bool made =
            state.output.collectSink != nullptr &&
            state.output.collectSink->CreateArc(c.x, c.y, w.s.x, w.s.y, w.e.x, w.e.y) != nullptr;
        lineStyle = kept;
        if (!made) {
            state.values.Switch(kFailureFlag) = 1;
        }
        return made;
    }
    alignas(8) std::uint8_t image[kBodyOffset + arc::kBodySize] = {};
    auto* arcRecord = reinterpret_cast<EntityRecord*>(image);
    arcRecord->setKind(kClassArc);
    ArcView view{arcRecord};
    view.setCentre(c);
    view.setStart(w.s);
    view.setEnd(w.e);
    const double pixelSize = state.output.device == OutputDevice::Printer
                                 ? state.output.printerViewport.largerPixelSize
                                 : state.values.Real(kViewScale);
    DrawPolyline(state,
                 ArcToPolyline(state.store, *arcRecord, pixelSize, state.values.Integer(kCircleSegments)));
    return true;
}

bool DrawDimensionLine(DimensionWork& w) {
    if (w.angular) {
        Point2 c;
        if (IntersectLines(w.p1, w.s, w.e, w.p2, 0, c)) {
            return DrawDimensionArc(w, c);
        }
    }
    if ((w.flags & 0xC0) == 0xC0) {
        return Emit(w, w.s, w.e);
    }
    const Point2 m{(w.s.x + w.e.x) / 2, (w.s.y + w.e.y) / 2};
    Point2 g;
    if ((w.flags & 0x40) == 0 && w.s.x == w.e.x) {
        g = {0, w.state.values.Real(kDimTextHeight)};
    } else {
        const double half = 0.75 * w.state.fonts.lastTextLength;
        g = {half * std::cos(w.theta), half * std::sin(w.theta)};
    }
    return Emit(w, w.s, {m.x - g.x, m.y - g.y}) && Emit(w, {m.x + g.x, m.y + g.y}, w.e);
}

}  // namespace

bool DrawDimension(RenderState& state, bool collect, const EntityRecord& dimension) {
    state.values.Switch(kFailureFlag) = 0;
    // Everything is read first: the record may be the work polyline that an arc is built in.
    DimensionWork w(state, collect);
    const DimView view{const_cast<EntityRecord*>(&dimension)};
    w.p1 = view.firstPoint();
    w.s = view.lineStart();
    w.e = view.lineEnd();
    w.p2 = view.secondPoint();
    w.t = view.textPosition();
    w.value = view.real(10);
    w.flags = view.dimFlags();
    const std::string freeText(view.text());
    w.angular = (w.flags & 0x0C) == 0x0C;
    w.radius = (w.flags & 0x0C) == 0x04;
    w.ticks = (w.flags & 0x20) == 0;

    if (!DimensionEnd(w, w.p1, w.s) || !DimensionEnd(w, w.p2, w.e)) {
        return false;
    }
    state.fonts.lastTextLength = 0;
    const std::string text = DimensionText(w, freeText);
    if (!text.empty() && !DrawDimensionText(w, text)) {
        return false;
    }
    return DrawDimensionLine(w);
}

}  // namespace planorex
