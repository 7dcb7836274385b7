// Arcs, elliptic arcs, bulges and splines as points.
#include "interchange/dxf_curves.h"

#include <cmath>
#include <numbers>

#include "core/arc_polyline.h"

namespace planorex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMaxSplineDegree = 25;

}  // namespace

void AppendArcPoints(Point2 c, double radius, double a1, double a2, int segments, std::vector<Point2>& out) {
    alignas(8) std::uint8_t image[kBodyOffset + arc::kBodySize] = {};
    EntityRecord* arcRecord = reinterpret_cast<EntityRecord*>(image);
    arcRecord->setKind(kClassArc);
    ArcView view{arcRecord};
    const Point2 start{c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)};
    // A full turn is a circle: start and end the very same point.
    const bool full = a1 == a2 || std::fabs(std::fabs(a2 - a1) - kTwoPi) < 1e-9;
    const Point2 end = full ? start : Point2{c.x + radius * std::cos(a2), c.y + radius * std::sin(a2)};
    view.setCentre(c);
    view.setStart(start);
    view.setEnd(end);
    double xy[2 * kMaxVertices];
    const int last = ArcPolylineVertices(*arcRecord, 1.0, segments, xy);
    for (int k = 0; k <= last; ++k) {
        out.push_back({xy[2 * k], xy[2 * k + 1]});
    }
}

void AppendEllipsePoints(Point2 c, Point2 major, double ratio, double t1, double t2, int segments,
                         std::vector<Point2>& out) {
    std::vector<Point2> unit;
    AppendArcPoints({0, 0}, 1, t1, t2, segments, unit);
    const Point2 minor{-major.y * ratio, major.x * ratio};
    for (const Point2& u : unit) {
        out.push_back({c.x + major.x * u.x + minor.x * u.y, c.y + major.y * u.x + minor.y * u.y});
    }
}

void AppendBulgePoints(Point2 s, Point2 e, double bulge, int segments, std::vector<Point2>& out) {
    const double chord = std::hypot(e.x - s.x, e.y - s.y);
    if (bulge == 0 || chord == 0 || !std::isfinite(bulge)) {
        out.push_back(e);
        return;
    }
    // The included angle is 4 atan(bulge); the centre lies on the chord's perpendicular bisector.
    const double included = 4 * std::atan(bulge);
    const double radius = chord / (2 * std::sin(std::fabs(included) / 2));
    const double toCentre = radius * std::cos(std::fabs(included) / 2);  // from the chord's middle
    const Point2 middle{(s.x + e.x) / 2, (s.y + e.y) / 2};
    const Point2 left{-(e.y - s.y) / chord, (e.x - s.x) / chord};  // the chord turned counter-clockwise
    const double side = bulge > 0 ? 1 : -1;
    const Point2 c{middle.x + left.x * toCentre * side, middle.y + left.y * toCentre * side};
    const double a1 = std::atan2(s.y - c.y, s.x - c.x);
    const double a2 = std::atan2(e.y - c.y, e.x - c.x);
    std::vector<Point2> points;
    if (bulge > 0) {
        AppendArcPoints(c, std::fabs(radius), a1, a2, segments, points);
    } else {
        AppendArcPoints(c, std::fabs(radius), a2, a1, segments, points);
        std::vector<Point2> reversed(points.rbegin(), points.rend());
        points.swap(reversed);
    }
    // The arc's own ends are the segment's ends exactly.
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        out.push_back(points[k]);
    }
    out.push_back(e);
}

bool EvaluateSpline(int degree, const std::vector<Point2>& control, const std::vector<double>& knots,
                    const std::vector<double>& weights, int count, std::vector<Point2>& out) {
    const int n = static_cast<int>(control.size());
    // A degree beyond any real spline's would make the evaluation cost grow with its square.
    if (degree < 1 || degree > kMaxSplineDegree || n < degree + 1 || count < 1) {
        return false;
    }
    const bool rational = weights.size() == control.size();
    std::vector<double> u = knots;
    if (static_cast<int>(u.size()) != n + degree + 1) {
        // Without a fitting knot vector: the clamped uniform one.
        u.assign(static_cast<std::size_t>(n + degree + 1), 0);
        for (int k = 0; k < n + degree + 1; ++k) {
            u[k] = k <= degree ? 0
                   : k >= n    ? static_cast<double>(n - degree)
                               : static_cast<double>(k - degree);
        }
    }
    for (std::size_t k = 1; k < u.size(); ++k) {
        if (!(u[k] >= u[k - 1])) {
            return false;
        }
    }
    const double uStart = u[static_cast<std::size_t>(degree)];
    const double uEnd = u[static_cast<std::size_t>(n)];
    if (!(uEnd > uStart)) {
        return false;
    }
    // De Boor's algorithm on homogeneous points (x w, y w, w).
    struct H {
        double x, y, w;
    };
    std::vector<H> d(static_cast<std::size_t>(degree + 1));
    for (int step = 0; step <= count; ++step) {
        const double t = step == count ? uEnd : uStart + (uEnd - uStart) * step / count;
        int span = degree;
        while (span < n - 1 && t >= u[static_cast<std::size_t>(span + 1)]) {
            ++span;
        }
        for (int j = 0; j <= degree; ++j) {
            const int i = span - degree + j;
            const double w = rational ? weights[static_cast<std::size_t>(i)] : 1.0;
            d[j] = {control[i].x * w, control[i].y * w, w};
        }
        for (int r = 1; r <= degree; ++r) {
            for (int j = degree; j >= r; --j) {
                const int i = span - degree + j;
                const double denominator =
                    u[static_cast<std::size_t>(i + degree - r + 1)] - u[static_cast<std::size_t>(i)];
                const double alpha =
                    denominator == 0 ? 0 : (t - u[static_cast<std::size_t>(i)]) / denominator;
                d[j] = {(1 - alpha) * d[j - 1].x + alpha * d[j].x, (1 - alpha) * d[j - 1].y + alpha * d[j].y,
                        (1 - alpha) * d[j - 1].w + alpha * d[j].w};
            }
        }
        const H& p = d[static_cast<std::size_t>(degree)];
        if (p.w == 0 || !std::isfinite(p.x / p.w) || !std::isfinite(p.y / p.w)) {
            return false;
        }
        out.push_back({p.x / p.w, p.y / p.w});
    }
    return true;
}

}  // namespace planorex
