// Arc to polyline: the segment count follows the arc's size on the device, at most 252 for a full turn.
#include "core/arc_polyline.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace planorex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Rounds to the nearest integer, halves to the even neighbour. NaN gives 0, and values beyond
// +-2^62 stop there: the coordinates of an arc drawn in an insert of a huge scale can overflow to
// infinities, whose differences are NaN.
long RoundEven(double v) {
    // Adding and taking away 2^52 leaves the integer the current rounding rounds to, as nearbyint
    // does, without a library call.
    constexpr double kShift = 4503599627370496.0;
    constexpr double kLimit = 4611686018427387904.0;
    if (v >= 0 && v < kShift) {
        return static_cast<long>((v + kShift) - kShift);
    }
    if (!(v > -kLimit && v < kLimit)) {
        return v > 0 ? static_cast<long>(kLimit) : (v < 0 ? -static_cast<long>(kLimit) : 0);
    }
    return static_cast<long>(std::nearbyint(v));
}

// The root of the radius in pixels that the segment count follows: sqrt(hypot(dx, dy) / unitsPerPixel).
// The plain root of the squares is within a few units in the last place of hypot; hypot is only
// worked out when that could change the count, near a half (where the rounding turns) or when the
// squares could leave the range of doubles.
double SegmentRoot(double dx, double dy, double unitsPerPixel) {
    const double squares = dx * dx + dy * dy;
    if (squares > 1e-280 && squares < 1e280) {
        const double g = std::sqrt(std::sqrt(squares) / unitsPerPixel);
        const double fraction = g - std::floor(g);
        if (std::fabs(fraction - 0.5) > 1e-9 && g < 1e6) {
            return g;
        }
    }
    return std::sqrt(std::hypot(dx, dy) / unitsPerPixel);
}

// The turn of one segment of a full circle of n segments, for n up to the most a polyline holds:
// the same cosine and sine as of the step worked out for the circle.
struct TurnStep {
    double cosine = 1;
    double sine = 0;
};

const std::array<TurnStep, kMaxVertices>& FullTurnSteps() {
    static const std::array<TurnStep, kMaxVertices> steps = [] {
        std::array<TurnStep, kMaxVertices> table{};
        for (std::size_t n = 1; n < table.size(); ++n) {
            const double step = kTwoPi / static_cast<double>(n);
            table[n] = {std::cos(step), std::sin(step)};
        }
        return table;
    }();
    return steps;
}

}  // namespace

double AngleOf(double dx, double dy) {
    if (dx == 0) {
        if (dy > 0) {
            return std::numbers::pi / 2;
        }
        if (dy < 0) {
            return 3 * std::numbers::pi / 2;
        }
        return 0;
    }
    double a = std::atan(dy / dx);
    if (dx < 0) {
        a += std::numbers::pi;
    } else if (a < 0) {
        a += kTwoPi;
    }
    return a;
}

int ArcPolylineVertices(const EntityRecord& arc, double unitsPerPixel, int fixedSegments, double* xy) {
    ArcView source{const_cast<EntityRecord*>(&arc)};
    const Point2 c = source.centre();
    const Point2 s = source.start();
    const Point2 e = source.end();
    long n = 0;  // segments of a full turn; 0: one straight segment from s to e
    if (fixedSegments != 0) {
        n = fixedSegments;
    } else {
        double g = SegmentRoot(s.x - c.x, s.y - c.y, unitsPerPixel);
        if (!(g < 62.5)) {  // also a NaN from a zero or broken scale
            n = 252;
        } else {
            long rounded = RoundEven(g);
            n = rounded == 0 ? 0 : 4 * rounded;
            if (n == 4) {
                n = 6;
            }
        }
    }
    double sweep = kTwoPi;
    if (n != 0 && !IsCircle(arc)) {
        double a = AngleOf(s.x - c.x, s.y - c.y);
        double b = AngleOf(e.x - c.x, e.y - c.y);
        if (a > b) {
            a -= kTwoPi;
        }
        sweep = b - a;
        n = RoundEven(sweep * static_cast<double>(n) / kTwoPi);
    }
    if (n < 1 || n > kMaxVertices - 1) {
        n = n < 1 ? 1 : kMaxVertices - 1;
        if (n == 1) {
            sweep = 0;
        }
    }
    xy[0] = s.x;
    xy[1] = s.y;
    if (n > 1) {
        double cs;
        double sn;
        if (sweep == kTwoPi) {
            const TurnStep& turn = FullTurnSteps()[static_cast<std::size_t>(n)];
            cs = turn.cosine;
            sn = turn.sine;
        } else {
            const double step = sweep / static_cast<double>(n);
            cs = std::cos(step);
            sn = std::sin(step);
        }
        double x = s.x - c.x;
        double y = s.y - c.y;
        for (long i = 1; i < n; ++i) {
            double nx = x * cs - y * sn;
            double ny = x * sn + y * cs;
            x = nx;
            y = ny;
            xy[2 * i] = x + c.x;
            xy[2 * i + 1] = y + c.y;
        }
    }
    xy[2 * n] = e.x;
    xy[2 * n + 1] = e.y;
    return static_cast<int>(n);
}

EntityRecord& ArcToPolyline(EntityStore& store, const EntityRecord& arc, double unitsPerPixel,
                            int fixedSegments) {
    // Everything of the arc is read before the work polyline is written: the arc may be the work
    // polyline itself (a member of an insert is drawn from a copy there).
    double xy[2 * kMaxVertices];
    const int n = ArcPolylineVertices(arc, unitsPerPixel, fixedSegments, xy);
    const float tag = arc.tag();
    const std::uint8_t kind = static_cast<std::uint8_t>(kClassFlatPoly | arc.flags());
    const std::uint8_t layer = arc.layer();
    const std::uint8_t colour = arc.colour();
    const std::uint8_t width = arc.width();
    const auto lineStyle = ArcView{const_cast<EntityRecord*>(&arc)}.lineStyle();
    EntityRecord& work = *store.workPolyline;
    work.next = nullptr;
    work.setTag(tag);
    std::uint8_t* body = work.body();
    body[kKindOffset] = kind;
    body[kLayerOffset] = layer;
    body[kColourOffset] = colour;
    body[kWidthOffset] = width;
    FlatPolyView poly{&work};
    poly.setSize(0.0f);
    work.SetByte(poly::kReserved, 0);
    poly.setLineType(0);
    poly.setStyle(lineStyle);
    work.SetByte(poly::kLastVertex, static_cast<std::uint8_t>(n));
    for (int i = 0; i <= n; ++i) {
        poly.setVertex(i, {xy[2 * i], xy[2 * i + 1]});
    }
    return work;
}

EntityRecord& ArcToPolyline(EntityStore& store, SystemValues& values, const EntityRecord& arc) {
    return ArcToPolyline(store, arc, values.Real(kViewScale), values.Integer(kCircleSegments));
}

}  // namespace planorex
