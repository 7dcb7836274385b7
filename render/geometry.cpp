// Directions and intersections. The intersections compute in extended precision and compare exactly,
// so that a point found on a line's end is inside its range.
#include "render/geometry.h"

#include <cmath>
#include <numbers>

namespace planorex {

namespace {

using Wide = long double;

constexpr Wide kPi = std::numbers::pi_v<long double>;

// Tests the box around AB, which is enough for a point already on the line. On a vertical line the
// x range is a single value, so x must equal it exactly.
bool WithinRange(Wide x, Wide y, Point2 a, Point2 b) {
    const Wide xlo = a.x < b.x ? a.x : b.x;
    const Wide xhi = a.x < b.x ? b.x : a.x;
    const Wide ylo = a.y < b.y ? a.y : b.y;
    const Wide yhi = a.y < b.y ? b.y : a.y;
    return xlo <= x && x <= xhi && ylo <= y && y <= yhi;
}

Wide WideAngle(Wide dx, Wide dy) {
    if (dx == 0) {
        if (dy > 0) {
            return kPi / 2;
        }
        return dy < 0 ? 3 * kPi / 2 : 0;
    }
    Wide t = std::atan(dy / dx);
    if (dx < 0) {
        t += kPi;
    }
    if (t < 0) {
        t += 2 * kPi;
    }
    return t;
}

}  // namespace

double Angle(double dx, double dy) {
    if (dx == 0) {
        if (dy > 0) {
            return std::numbers::pi / 2;
        }
        return dy < 0 ? 3 * std::numbers::pi / 2 : 0;
    }
    // The arctangent covers only the right half plane, so dx < 0 adds pi: (-1, -1) gives pi/4,
    // then 5 pi/4. Only directions down to the right are still negative and get 2 pi: (1, -1)
    // gives -pi/4, then 7 pi/4.
    double t = std::atan(dy / dx);
    if (dx < 0) {
        t += std::numbers::pi;
    }
    if (t < 0) {
        t += 2 * std::numbers::pi;
    }
    return t;
}

bool IntersectLines(Point2 p1, Point2 p2, Point2 p3, Point2 p4, int boundsFlags, Point2& point) {
    // Two equal points also count as vertical, so they stand for the vertical line through them.
    const bool firstVertical = p1.x == p2.x;
    const bool secondVertical = p3.x == p4.x;
    if (firstVertical && secondVertical) {
        return false;
    }
    Wide k1 = 0, b1 = 0, k2 = 0, b2 = 0;
    if (!firstVertical) {
        // Widened before subtracting, so the difference itself is not rounded to double.
        k1 = (static_cast<Wide>(p2.y) - p1.y) / (static_cast<Wide>(p2.x) - p1.x);
        b1 = p1.y - k1 * p1.x;
    }
    if (!secondVertical) {
        k2 = (static_cast<Wide>(p4.y) - p3.y) / (static_cast<Wide>(p4.x) - p3.x);
        b2 = p3.y - k2 * p3.x;
    }
    Wide x = 0;
    Wide y = 0;
    if (firstVertical) {
        // Taken straight from the end point, not computed, so that the exact comparison in
        // WithinRange holds.
        x = p1.x;
        y = k2 * p1.x + b2;
    } else if (secondVertical) {
        x = p3.x;
        y = k1 * p3.x + b1;
    } else {
        if (k1 == k2) {
            return false;
        }
        // From k1 x + b1 = k2 x + b2. For y = x and y = -x + 2 this gives x = (2 - 0) / 2 = 1 and
        // y = (1 * 2 - 0) / 2 = 1.
        x = (b2 - b1) / (k1 - k2);
        y = (k1 * b2 - b1 * k2) / (k1 - k2);
    }
    point = {static_cast<double>(x), static_cast<double>(y)};
    // The range tests use the extended values, not the rounded ones just stored in point.
    if ((boundsFlags & kWithinFirst) != 0 && !WithinRange(x, y, p1, p2)) {
        return false;
    }
    if ((boundsFlags & kWithinSecond) != 0 && !WithinRange(x, y, p3, p4)) {
        return false;
    }
    return true;
}

int IntersectLineCircle(Point2 p1, Point2 p2, Point2 c, double r, bool bounded, Point2& i1, Point2& i2) {
    const Wide radius = r;
    Wide x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool second = false;
    if (p1.x != p2.x) {
        const Wide k = (static_cast<Wide>(p2.y) - p1.y) / (static_cast<Wide>(p2.x) - p1.x);
        const Wide a = k * k + 1;
        const Wide u = static_cast<Wide>(p1.y) - c.y - (static_cast<Wide>(p1.x) - c.x) * k;
        const Wide q = radius * radius * a - u * u;
        if (q < 0) {
            return 0;
        }
        const Wide root = std::sqrt(q);
        x1 = c.x + (root - u * k) / a;
        y1 = c.y + (u + k * root) / a;
        // At a tangent the root is 0; there is no second point and i2 is left alone.
        if (root > 0) {
            second = true;
            x2 = c.x + (-u * k - root) / a;
            y2 = c.y + (u - k * root) / a;
        }
    } else {
        const Wide u = static_cast<Wide>(p1.x) - c.x;
        const Wide q = radius * radius - u * u;
        if (q < 0) {
            return 0;
        }
        const Wide root = std::sqrt(q);
        x1 = p1.x;
        // Here the lower point comes first, while on other lines the first is the one with the
        // larger x.
        y1 = c.y - root;
        if (root > 0) {
            second = true;
            x2 = p1.x;
            y2 = c.y + root;
        }
    }
    bool firstCounts = true;
    bool secondCounts = second;
    if (bounded) {
        firstCounts = WithinRange(x1, y1, p1, p2);
        secondCounts = second && WithinRange(x2, y2, p1, p2);
    }
    i1 = {static_cast<double>(x1), static_cast<double>(y1)};
    if (second) {
        i2 = {static_cast<double>(x2), static_cast<double>(y2)};
    }
    if (firstCounts && secondCounts) {
        return 2;
    }
    if (secondCounts) {
        i1 = i2;
        return 1;
    }
    return firstCounts ? 1 : 0;
}

int IntersectCircles(Point2 c1, double r1, Point2 c2, double r2, Point2& i1, Point2& i2) {
    const Wide dx = static_cast<Wide>(c2.x) - c1.x;
    const Wide dy = static_cast<Wide>(c2.y) - c1.y;
    const Wide d = std::sqrt(dx * dx + dy * dy);
    // Stops equal centres before the division by d, even when the radii are equal too.
    if (d == 0) {
        return 0;
    }
    const Wide radius1 = r1;
    const Wide radius2 = r2;
    // The distance from c1, along the line to c2, of the chord through both points. For d = 6 and
    // radii 5 and 5, h = 3 and q = 25 - 9 = 16, half the chord being 4. Circles too far apart, or
    // one inside the other, make q negative.
    const Wide h = (d + (radius1 * radius1 - radius2 * radius2) / d) / 2;
    const Wide q = radius1 * radius1 - h * h;
    if (q < 0) {
        return 0;
    }
    const Wide t = WideAngle(dx, dy);
    // The angle at c1 between the direction to c2 and a point. It exceeds pi/2 when h is negative.
    // The first point lies counter-clockwise of that direction, the second clockwise.
    const Wide alpha = WideAngle(h, std::sqrt(q));
    i1 = {static_cast<double>(c1.x + radius1 * std::cos(t + alpha)),
          static_cast<double>(c1.y + radius1 * std::sin(t + alpha))};
    if (q > 0) {
        i2 = {static_cast<double>(c1.x + radius1 * std::cos(t - alpha)),
              static_cast<double>(c1.y + radius1 * std::sin(t - alpha))};
        return 2;
    }
    return 1;
}

}  // namespace planorex
