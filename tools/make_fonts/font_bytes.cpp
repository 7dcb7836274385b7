// From glyph paths to the bytes of a font file: simplified paths, holes joined to their contours,
// and the layout that fits a whole font into the file's cell.
#include <algorithm>
#include <cmath>
#include <vector>

#include "font_maker.h"
#include "platform/codepage1250.h"

namespace planorex::font_maker {

namespace {

double SegmentDistance(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    double ex = a.x + t * dx - p.x;
    double ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

void Simplify(const Path& path, std::size_t from, std::size_t to, double tolerance, std::vector<bool>& keep) {
    if (to <= from + 1) {
        return;
    }
    double worst = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
        double d = SegmentDistance(path[i], path[from], path[to]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tolerance) {
        keep[at] = true;
        Simplify(path, from, at, tolerance, keep);
        Simplify(path, at, to, tolerance, keep);
    }
}

}  // namespace

BytePath ToBytes(const Path& path, double tolerance) {
    std::vector<bool> keep(path.size(), tolerance <= 0);
    if (!path.empty()) {
        keep.front() = true;
        keep.back() = true;
        if (tolerance > 0) {
            Simplify(path, 0, path.size() - 1, tolerance, keep);
        }
    }
    BytePath bytes;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!keep[i]) {
            continue;
        }
        std::pair<int, int> p{static_cast<int>(std::lround(path[i].x)),
                              static_cast<int>(std::lround(path[i].y))};
        if (bytes.empty() || bytes.back() != p) {
            bytes.push_back(p);
        }
    }
    return bytes;
}

namespace {

double SignedArea(const BytePath& path) {
    double area = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        area += static_cast<double>(path[i].first) * path[i + 1].second -
                static_cast<double>(path[i + 1].first) * path[i].second;
    }
    return area / 2;
}

bool Inside(const std::pair<int, int>& p, const BytePath& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        auto [xi, yi] = polygon[i];
        auto [xj, yj] = polygon[j];
        if ((yi > p.second) != (yj > p.second) &&
            p.first < static_cast<double>(xj - xi) * (p.second - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Joins each hole to the contour around it by a cut there and back, so that the filled outline of a
// letter like o keeps its hole: the two edges of the cut cancel under the even-odd rule.
std::vector<BytePath> JoinHoles(std::vector<BytePath> contours) {
    std::size_t n = contours.size();
    std::vector<int> depth(n, 0);
    std::vector<int> parent(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        double best = 1e30;
        for (std::size_t j = 0; j < n; ++j) {
            if (i != j && contours[j].size() >= 3 && Inside(contours[i][0], contours[j])) {
                ++depth[i];
                double area = std::fabs(SignedArea(contours[j]));
                if (area < best) {
                    best = area;
                    parent[i] = static_cast<int>(j);
                }
            }
        }
    }
    std::vector<BytePath> joined;
    std::vector<int> slot(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 == 0) {
            slot[i] = static_cast<int>(joined.size());
            joined.push_back(contours[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 == 0 || parent[i] < 0 || slot[parent[i]] < 0) {
            if (depth[i] % 2 == 1) {
                joined.push_back(contours[i]);
            }
            continue;
        }
        BytePath& outer = joined[slot[parent[i]]];
        const BytePath& hole = contours[i];
        std::size_t bestOuter = 0;
        std::size_t bestHole = 0;
        double best = 1e30;
        for (std::size_t a = 0; a < outer.size(); ++a) {
            for (std::size_t b = 0; b + 1 < hole.size(); ++b) {
                double dx = outer[a].first - hole[b].first;
                double dy = outer[a].second - hole[b].second;
                double d = dx * dx + dy * dy;
                if (d < best) {
                    best = d;
                    bestOuter = a;
                    bestHole = b;
                }
            }
        }
        BytePath merged(outer.begin(), outer.begin() + static_cast<long>(bestOuter) + 1);
        std::size_t ring = hole.size() - 1;  // the hole is closed: its last point repeats the first
        for (std::size_t k = 0; k <= ring; ++k) {
            merged.push_back(hole[(bestHole + k) % ring]);
        }
        merged.insert(merged.end(), outer.begin() + static_cast<long>(bestOuter), outer.end());
        outer = merged;
    }
    return joined;
}

struct Layout {
    double scale = 1;     // bytes per source unit
    double baseline = 0;  // byte row of y = 0
    int xMax = 127;       // full-width cell
    int capBytes = 0;
};

Layout PlanLayout(const SourceFont& font, const std::vector<const Shape*>& shapes) {
    double widest = 0;
    for (int code = 33; code < 127; ++code) {
        widest = std::max(widest, font.Glyph(static_cast<char32_t>(code)).advance);
    }
    double lowest = 0;
    double highest = font.cap;
    for (const Shape* shape : shapes) {
        Box box = Bounds(*shape);
        if (!box.Empty()) {
            lowest = std::min(lowest, box.minY);
            highest = std::max(highest, box.maxY);
        }
    }
    Layout layout;
    layout.scale = std::min(127.0 / widest, 253.0 / (highest - lowest));
    layout.baseline = std::ceil(-lowest * layout.scale) + 1;
    layout.capBytes = static_cast<int>(std::lround(font.cap * layout.scale));
    layout.xMax = std::min(127, layout.capBytes);
    return layout;
}

std::vector<GlyphPoint> GlyphBytes(const Shape& source, const Layout& layout, bool contours) {
    Shape shape = source;
    Box box = Bounds(shape);
    double right = std::max(shape.advance, box.Empty() ? 0.0 : box.maxX);
    double fx = layout.scale;
    if (right * fx > 127) {
        fx = 127 / right;  // an over-wide glyph is narrowed to the largest width a file can hold
    }
    for (Path& path : shape.paths) {
        for (Pt& p : path) {
            p = {p.x * fx, layout.baseline + p.y * layout.scale};
        }
    }
    std::vector<BytePath> paths;
    double tolerance = contours ? 0.35 : 0.0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        paths.clear();
        for (const Path& path : shape.paths) {
            BytePath bytes = ToBytes(path, tolerance);
            if (contours && bytes.size() < 4) {
                continue;  // a contour flattened to nothing
            }
            paths.push_back(bytes);
        }
        if (!contours) {
            break;
        }
        paths = JoinHoles(paths);
        std::size_t largest = 0;
        for (const BytePath& path : paths) {
            largest = std::max(largest, path.size());
        }
        if (largest <= 256) {
            break;
        }
        tolerance *= 1.4;
    }
    std::vector<GlyphPoint> points;
    for (const BytePath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            int x = std::clamp(path[i].first, 0, 127);
            int y = std::clamp(path[i].second, 0, 255);
            points.push_back(
                {static_cast<std::uint8_t>(x | (i == 0 ? kPenUp : 0)), static_cast<std::uint8_t>(y)});
        }
        if (path.size() == 1) {  // a single point is a dot: a zero-length stroke
            points.push_back({static_cast<std::uint8_t>(points.back().x & 0x7F), points.back().y});
        }
    }
    int advance = std::clamp(static_cast<int>(std::lround(shape.advance * fx)), 0, 127);
    points.push_back(
        {static_cast<std::uint8_t>(advance | kPenUp), static_cast<std::uint8_t>(layout.baseline)});
    return points;
}

}  // namespace

FontDesign BuildDesign(const SourceFont& font, int kind) {
    std::vector<const Shape*> shapes;
    const Shape blank = font.Glyph(' ');
    for (int byte = 32; byte < 256; ++byte) {
        char32_t code = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        bool defined = byte != 127 && (byte < 0x80 || code >= 0xA0);
        const Shape& shape = font.Glyph(code);
        shapes.push_back(defined && shape.present ? &shape : &blank);
    }
    Layout layout = PlanLayout(font, shapes);
    FontDesign design;
    design.yMin = static_cast<std::uint8_t>(layout.baseline);
    design.yMax = static_cast<std::uint8_t>(layout.baseline + layout.capBytes);
    design.xMin = 0;
    design.xMax = static_cast<std::uint8_t>(layout.xMax);
    design.kind = static_cast<std::uint8_t>(kind);
    for (const Shape* shape : shapes) {
        design.glyphs.push_back(GlyphBytes(*shape, layout, font.contours));
    }
    return design;
}

}  // namespace planorex::font_maker
