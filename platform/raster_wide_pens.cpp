// Wide pens of the raster canvas: the disc of the pen swept along each segment, found row by row as
// spans, which an inverting pen merges so that each pixel is touched once.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/raster_arithmetic.h"
#include "platform/raster_canvas.h"

namespace planorex {

using namespace raster;

namespace {

// The disc of diameter w swept along A..B, in doubled coordinates: pixel (x, y) is the point (2x, 2y)
// and the radius is w.
struct Capsule {
    i64 ax, ay, bx, by;
    i64 dx, dy;
    i128 lengthSquared;
    i64 radius;

    bool small;  // all doubled coordinates within ±2^26: the products below fit 64 bits but one

    bool Contains(i64 px, i64 py) const {
        if (small) {
            const i64 vx = 2 * px - ax;
            const i64 vy = 2 * py - ay;
            const i64 r2 = radius * radius;
            const i64 along = vx * dx + vy * dy;
            if (along <= 0) {
                return vx * vx + vy * vy <= r2;
            }
            if (along >= static_cast<i64>(lengthSquared)) {
                const i64 wx = 2 * px - bx;
                const i64 wy = 2 * py - by;
                return wx * wx + wy * wy <= r2;
            }
            const i64 across = vx * dy - vy * dx;
            return i128{across} * across <= i128{r2} * lengthSquared;
        }
        const i128 vx = 2 * px - ax;
        const i128 vy = 2 * py - ay;
        const i128 r2 = i128{radius} * radius;
        const i128 along = vx * dx + vy * dy;
        if (along <= 0) {
            return vx * vx + vy * vy <= r2;
        }
        if (along >= lengthSquared) {
            const i128 wx = 2 * px - bx;
            const i128 wy = 2 * py - by;
            return wx * wx + wy * wy <= r2;
        }
        const i128 across = vx * dy - vy * dx;
        return across * across <= r2 * lengthSquared;
    }
};

struct Interval {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    bool Empty() const { return low > high; }
    void Hull(const Interval& other) {
        if (!other.Empty()) {
            low = std::min(low, other.low);
            high = std::max(high, other.high);
        }
    }
};

// x with c1·x + c0 in [lo, hi]; inverse is 1 / c1.
Interval LinearRange(double c1, double inverse, double c0, double lo, double hi) {
    Interval result;
    if (c1 == 0) {
        if (c0 >= lo && c0 <= hi) {
            result.low = -std::numeric_limits<double>::infinity();
            result.high = std::numeric_limits<double>::infinity();
        }
        return result;
    }
    const double x1 = (lo - c0) * inverse;
    const double x2 = (hi - c0) * inverse;
    result.low = std::min(x1, x2);
    result.high = std::max(x1, x2);
    return result;
}

// Cuts a..b to the rectangle (Liang-Barsky); false when nothing is left.
bool ClipToBox(double& ax, double& ay, double& bx, double& by, double left, double top, double right,
               double bottom) {
    double t0 = 0;
    double t1 = 1;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) {
        return false;
    }
    const double nax = ax + t0 * dx;
    const double nay = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = nax;
    ay = nay;
    return true;
}

}  // namespace

void RasterCanvas::WideSpans(PixelPoint a, PixelPoint b, std::vector<Span>& spans) const {
    const i64 w = penWidth_;
    i64 ax = a.x;
    i64 ay = a.y;
    i64 bx = b.x;
    i64 by = b.y;
    const auto far = [](i64 v) { return v > kWideSafeRange || v < -kWideSafeRange; };
    if (far(ax) || far(ay) || far(bx) || far(by)) {
        // Off-canvas parts are cut away first; the cut ends lie beyond the pen's reach.
        const double margin = static_cast<double>(w + 2);
        double fax = static_cast<double>(ax);
        double fay = static_cast<double>(ay);
        double fbx = static_cast<double>(bx);
        double fby = static_cast<double>(by);
        if (!ClipToBox(fax, fay, fbx, fby, -margin, -margin, width_ - 1 + margin, height_ - 1 + margin)) {
            return;
        }
        ax = std::llround(fax);
        ay = std::llround(fay);
        bx = std::llround(fbx);
        by = std::llround(fby);
    }
    const i64 even = (w % 2 == 0) ? 1 : 0;
    Capsule capsule;
    capsule.ax = 2 * ax - even;
    capsule.ay = 2 * ay - even;
    capsule.bx = 2 * bx - even;
    capsule.by = 2 * by - even;
    capsule.dx = capsule.bx - capsule.ax;
    capsule.dy = capsule.by - capsule.ay;
    capsule.lengthSquared = i128{capsule.dx} * capsule.dx + i128{capsule.dy} * capsule.dy;
    capsule.radius = w;
    const i64 kSmall = i64{1} << 26;
    capsule.small = std::max<i64>({std::llabs(capsule.ax), std::llabs(capsule.ay), std::llabs(capsule.bx),
                                   std::llabs(capsule.by), 2 * i64{width_}, 2 * i64{height_}}) < kSmall;

    const i64 top = std::max<i64>(0, CeilDiv<i64>(std::min(capsule.ay, capsule.by) - w, 2));
    const i64 bottom = std::min<i64>(height_ - 1, FloorDiv<i64>(std::max(capsule.ay, capsule.by) + w, 2));
    // A slightly larger radius makes the floating-point rows a superset; the exact test trims them.
    const double radius = static_cast<double>(w) + 1.0 / 1024;
    const double length = std::sqrt(static_cast<double>(capsule.lengthSquared));
    const double cax = static_cast<double>(capsule.ax);
    const double cay = static_cast<double>(capsule.ay);
    const double cbx = static_cast<double>(capsule.bx);
    const double cby = static_cast<double>(capsule.by);
    const double cdx = static_cast<double>(capsule.dx);
    const double cdy = static_cast<double>(capsule.dy);
    const double inverseDx = cdx != 0 ? 1 / cdx : 0;
    const double inverseDy = cdy != 0 ? 1 / cdy : 0;
    const double reach = radius * length;
    const double along2 = static_cast<double>(capsule.lengthSquared);
    for (i64 py = top; py <= bottom; ++py) {
        const double row = static_cast<double>(2 * py);
        Interval hull;
        for (int end = 0; end < 2; ++end) {
            const double cx = end == 0 ? cax : cbx;
            const double h = row - (end == 0 ? cay : cby);
            if (std::fabs(h) <= radius) {
                const double half = std::sqrt(radius * radius - h * h);
                hull.Hull(Interval{cx - half, cx + half});
            }
        }
        if (capsule.lengthSquared > 0) {
            const double h = row - cay;
            // across(x) = (x − ax)·dy − h·dx, along(x) = (x − ax)·dx + h·dy
            const Interval across = LinearRange(cdy, inverseDy, -h * cdx, -reach, reach);
            const Interval along = LinearRange(cdx, inverseDx, h * cdy, 0, along2);
            Interval slab;
            slab.low = std::max(across.low, along.low);
            slab.high = std::min(across.high, along.high);
            if (!slab.Empty()) {
                slab.low += cax;
                slab.high += cax;
                hull.Hull(slab);
            }
        }
        if (hull.Empty()) {
            continue;
        }
        const double lowPixel = std::max(0.0, std::ceil(hull.low / 2));
        const double highPixel = std::min(static_cast<double>(width_ - 1), std::floor(hull.high / 2));
        if (lowPixel > highPixel) {
            continue;
        }
        i64 left = static_cast<i64>(lowPixel);
        i64 right = static_cast<i64>(highPixel);
        while (left <= right && !capsule.Contains(left, py)) {
            ++left;
        }
        while (right >= left && !capsule.Contains(right, py)) {
            --right;
        }
        if (left <= right) {
            spans.push_back(Span{static_cast<int>(py), static_cast<int>(left), static_cast<int>(right)});
        }
    }
}

void RasterCanvas::WidePath(const PixelPoint* points, int count, bool closed) {
    spanScratch_.clear();
    for (int i = 0; i + 1 < count; ++i) {
        WideSpans(points[i], points[i + 1], spanScratch_);
    }
    if (closed && count > 2) {
        WideSpans(points[count - 1], points[0], spanScratch_);
    }
    ApplySpans(spanScratch_, penColour_, count > 2 || closed);
}

// Draws the spans in the raster mode; with merge, overlapping spans of a row are joined first so
// that an inverting pen touches each pixel once.
void RasterCanvas::ApplySpans(std::vector<Span>& spans, Colour colour, bool merge) {
    if (!merge || mode_ == RasterMode::Copy) {
        for (const Span& span : spans) {
            HorizontalRun(span.y, span.left, span.right, colour, mode_);
        }
        return;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& p, const Span& q) { return p.y != q.y ? p.y < q.y : p.left < q.left; });
    std::size_t i = 0;
    while (i < spans.size()) {
        Span run = spans[i];
        std::size_t j = i + 1;
        while (j < spans.size() && spans[j].y == run.y && spans[j].left <= run.right + 1) {
            run.right = std::max(run.right, spans[j].right);
            ++j;
        }
        HorizontalRun(run.y, run.left, run.right, colour, mode_);
        i = j;
    }
}

}  // namespace planorex
