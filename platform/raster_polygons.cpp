// Polygons of the raster canvas: the even-odd fill by pixel centres, then the outline with the pen.
#include <algorithm>
#include <vector>

#include "platform/raster_arithmetic.h"
#include "platform/raster_canvas.h"

namespace planorex {

using namespace raster;

namespace {

struct Edge {
    i64 x0, y0, x1, y1;  // y0 < y1
};

// First pixel column whose centre lies at or right of where the edge crosses the row centre y + 0.5:
// ceil(x0 − 0.5 + (2y + 1 − 2·y0)·dx / 2dy).
template <typename T>
i64 CrossingColumn(const Edge& e, i64 y) {
    const T dy = static_cast<T>(e.y1 - e.y0);
    const T dx = static_cast<T>(e.x1 - e.x0);
    const T numerator = (T{2} * e.x0 - 1) * dy + (T{2} * y + 1 - T{2} * e.y0) * dx;
    return static_cast<i64>(CeilDiv<T>(numerator, T{2} * dy));
}

}  // namespace

// Even-odd fill of the pixels whose centres lie inside; the edges are taken row by row from a list
// sorted by their top, so the work grows with the rows and the edges that cross them.
void RasterCanvas::FillPolygon(const PixelPoint* points, int count) {
    std::vector<Edge> edges;
    edges.reserve(count);
    bool small = true;
    const auto far = [](int v) { return v > kWideSafeRange || v < -kWideSafeRange; };
    for (int i = 0; i < count; ++i) {
        const PixelPoint p = points[i];
        const PixelPoint q = points[(i + 1) % count];
        small = small && !far(p.x) && !far(p.y);
        if (p.y == q.y) {
            continue;  // a row centre never lies on a horizontal edge
        }
        const Edge e = p.y < q.y ? Edge{p.x, p.y, q.x, q.y} : Edge{q.x, q.y, p.x, p.y};
        if (e.y1 > 0 && e.y0 < height_) {
            edges.push_back(e);
        }
    }
    if (edges.empty()) {
        return;
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.y0 < q.y0; });
    i64 bottom = 0;
    for (const Edge& e : edges) {
        bottom = std::max(bottom, e.y1 - 1);
    }
    bottom = std::min<i64>(bottom, height_ - 1);
    std::vector<Edge> active;
    std::vector<i64> crossings;
    std::size_t next = 0;
    for (i64 y = std::max<i64>(edges.front().y0, 0); y <= bottom; ++y) {
        while (next < edges.size() && edges[next].y0 <= y) {
            active.push_back(edges[next]);
            ++next;
        }
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge& e) { return e.y1 <= y; }),
                     active.end());
        crossings.clear();
        for (const Edge& e : active) {
            crossings.push_back(small ? CrossingColumn<i64>(e, y) : CrossingColumn<i128>(e, y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const i64 left = std::max<i64>(crossings[i], 0);
            const i64 right = std::min<i64>(crossings[i + 1], width_) - 1;
            if (left <= right) {
                HorizontalRun(static_cast<int>(y), static_cast<int>(left), static_cast<int>(right),
                              brushColour_, mode_);
            }
        }
    }
}

void RasterCanvas::Polygon(const PixelPoint* points, int count) {
    changed = true;
    DrawQueued();
    if (points == nullptr || count <= 0 || width_ == 0 || height_ == 0) {
        return;
    }
    if (brushStyle_ == BrushStyle::Solid && count >= 3) {
        FillPolygon(points, count);
    }
    if (penStyle_ == PenStyle::Clear || count < 2) {
        return;
    }
    MoveTo(points[0]);
    if (penWidth_ > 1) {
        WidePath(points, count, true);
    } else {
        for (int i = 1; i <= count; ++i) {
            ThinLine(points[i - 1], points[i % count]);
        }
    }
    position_ = points[0];
}

}  // namespace planorex
