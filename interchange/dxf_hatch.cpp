// DXF import of HATCH: its boundary paths flattened (lines, arcs, elliptic arcs, splines and
// polyline paths with bulges, curves by the arc segment rule) into one hatch polygon; the islands
// are joined to the first path's start by bridge edges that are traversed twice, so that the fill's
// even-odd rule leaves them empty. SOLID fills take the solid pattern; a pattern of lines takes the
// delivered pattern of the nearest direction (or grid), its spacing scaled as in the file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "edit/creation.h"
#include "interchange/dxf_curves.h"
#include "interchange/dxf_importer.h"
#include "edit/editor_state.h"

namespace planorex::dxf {

namespace {

// Reads the groups in their order; a group of another code than the one asked for is not taken.
struct GroupCursor {
    const std::vector<KeptGroup>& groups;
    std::size_t at = 0;

    bool AtCode(int code) const { return at < groups.size() && groups[at].code == code; }
    bool Take(int code, double& real) {
        if (!AtCode(code)) {
            return false;
        }
        real = groups[at++].real;
        return true;
    }
    double Real(int code, double otherwise = 0) {
        double value = otherwise;
        Take(code, value);
        return value;
    }
    long Integer(int code, long otherwise = 0) {
        if (!AtCode(code)) {
            return otherwise;
        }
        return groups[at++].integer;
    }
    // Skips to the next group of `code`; false when there is none.
    bool SeekCode(int code) {
        while (at < groups.size() && groups[at].code != code) {
            ++at;
        }
        return at < groups.size();
    }
};

// A path of boundary points (closed implicitly).
using Path = std::vector<Point2>;

// Two points the same but for the rounding of the curve they were computed on.
bool SamePoint(Point2 a, Point2 b) {
    const double tolerance = 1e-9 * (1 + std::max(std::fabs(a.x), std::fabs(a.y)));
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The ends of consecutive edges meet: a point equal to the last one is not repeated.
void AddPoint(Path& path, Point2 p) {
    if (path.empty() || !SamePoint(path.back(), p)) {
        path.push_back(p);
    }
}

void AddPoints(Path& path, const std::vector<Point2>& points) {
    for (const Point2& p : points) {
        AddPoint(path, p);
    }
}

constexpr long kMaxBoundaryItems = 1 << 20;  // a count beyond this is not believed

// An edge path: edges of type 1 line, 2 arc, 3 elliptic arc, 4 spline. Clockwise arcs and elliptic
// arcs keep their angles as 360 minus the angle: they run from -start to -end clockwise.
bool ReadEdgePath(GroupCursor& c, int segments, Path& path) {
    const long edges = c.Integer(93);
    for (long e = 0; e < edges && e < kMaxBoundaryItems; ++e) {
        if (!c.SeekCode(72)) {
            return false;
        }
        const long type = c.Integer(72);
        if (type == 1) {
            const Point2 a{c.Real(10), c.Real(20)};
            const Point2 b{c.Real(11), c.Real(21)};
            AddPoint(path, a);
            AddPoint(path, b);
        } else if (type == 2 || type == 3) {
            const Point2 centre{c.Real(10), c.Real(20)};
            Point2 major{1, 0};
            double radius = 1;
            double ratio = 1;
            if (type == 3) {
                major = {c.Real(11), c.Real(21)};
                ratio = c.Real(40, 1);
            } else {
                radius = c.Real(40);
            }
            const double start = c.Real(50) * kDegree;
            const double end = c.Real(51) * kDegree;
            const bool ccw = c.Integer(73, 1) != 0;
            std::vector<Point2> points;
            const double a1 = ccw ? start : -end;
            const double a2 = ccw ? end : -start;
            if (type == 2) {
                AppendArcPoints(centre, radius, a1, a2, segments, points);
            } else {
                AppendEllipsePoints(centre, major, ratio, a1, a2, segments, points);
            }
            if (!ccw) {
                std::reverse(points.begin(), points.end());
            }
            AddPoints(path, points);
        } else if (type == 4) {
            const int degree = static_cast<int>(c.Integer(94, 3));
            c.Integer(73);
            c.Integer(74);
            const long knotCount = c.Integer(95);
            const long controlCount = c.Integer(96);
            std::vector<double> knots;
            for (long k = 0; k < knotCount && c.AtCode(40) && k < kMaxBoundaryItems; ++k) {
                knots.push_back(c.Real(40));
            }
            std::vector<Point2> control;
            std::vector<double> weights;
            for (long k = 0; k < controlCount && c.AtCode(10) && k < kMaxBoundaryItems; ++k) {
                const double x = c.Real(10);
                control.push_back({x, c.Real(20)});
                if (c.AtCode(42)) {
                    weights.push_back(c.Real(42));
                }
            }
            std::vector<Point2> points;
            const int count = std::clamp(static_cast<int>(control.size()) * 8, 8, 255);
            if (EvaluateSpline(degree, control, knots, weights, count, points)) {
                AddPoints(path, points);
            } else {
                AddPoints(path, control);
            }
            // Fit points and tangents that may follow are not needed for the curve.
        } else {
            return false;
        }
    }
    return true;
}

// A polyline path: vertices with optional bulges.
void ReadPolylinePath(GroupCursor& c, int segments, Path& path) {
    const bool bulges = c.Integer(72) != 0;
    const bool closed = c.Integer(73) != 0;
    const long count = c.Integer(93);
    std::vector<std::pair<Point2, double>> vertices;
    for (long k = 0; k < count && c.AtCode(10) && k < kMaxBoundaryItems; ++k) {
        const double x = c.Real(10);
        const double y = c.Real(20);
        const double bulge = bulges ? c.Real(42) : 0;
        vertices.push_back({{x, y}, bulge});
    }
    if (vertices.empty()) {
        return;
    }
    AddPoint(path, vertices.front().first);
    const std::size_t n = vertices.size();
    for (std::size_t k = 0; k + 1 < n || (closed && k < n); ++k) {
        const Point2 a = vertices[k].first;
        const Point2 b = vertices[(k + 1) % n].first;
        std::vector<Point2> points;
        AppendBulgePoints(a, b, vertices[k].second, segments, points);
        AddPoints(path, points);
    }
}

// The delivered pattern of a line direction (degrees): 2 horizontal, 4 rising, 6 vertical, 8 falling
// (the fill alone, no outline); two directions a right angle apart make the square (10) or the
// diamond (12) grid.
int PatternOfDirections(const std::vector<double>& angles) {
    auto family = [](double degrees) {
        double a = std::fmod(degrees, 180.0);
        if (a < 0) {
            a += 180;
        }
        const int nearest = static_cast<int>(std::lround(a / 45.0)) % 4;  // 0, 45, 90, 135
        return nearest;
    };
    if (angles.empty()) {
        return 4;  // a pattern without its lines: the most common one, rising diagonals
    }
    const int first = family(angles[0]);
    for (std::size_t k = 1; k < angles.size(); ++k) {
        const int other = family(angles[k]);
        if ((other + 4 - first) % 4 == 2) {
            return first % 2 == 0 ? 10 : 12;
        }
    }
    static constexpr int kPatterns[4] = {2, 4, 6, 8};
    return kPatterns[first];
}

}  // namespace

Flow Importer::Hatch() {
    std::vector<KeptGroup> groups;
    if (!ReadEntityGroups(groups)) {
        return Flow::Stop;
    }
    int segments = values_.Integer(kCircleSegments);
    if (segments == 0) {
        segments = kDefaultEllipseSegments;
    }
    GroupCursor c{groups};
    bool solid = false;
    std::string patternName;
    for (const KeptGroup& group : groups) {
        if (group.code == 2) {
            patternName = group.value;
            break;
        }
    }
    if (c.SeekCode(70)) {
        solid = c.Integer(70) != 0;
    }
    std::vector<Path> paths;
    if (c.SeekCode(91)) {
        const long pathCount = c.Integer(91);
        for (long k = 0; k < pathCount && k < kMaxBoundaryItems && c.SeekCode(92); ++k) {
            const long type = c.Integer(92);
            Path path;
            if ((type & 2) != 0) {
                ReadPolylinePath(c, segments, path);
            } else if (!ReadEdgePath(c, segments, path)) {
                break;
            }
            if (path.size() >= 2 && SamePoint(path.front(), path.back())) {
                path.pop_back();
            }
            if (path.size() >= 3) {
                paths.push_back(std::move(path));
            }
        }
    }
    // The pattern: angle and spacing of its lines (53 angle, 45/46 offset, already scaled and
    // turned), or the pattern scale (41) times the common spacing.
    std::vector<double> angles;
    double spacing = 0;
    double scale = 1;
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (groups[k].code == 41 && k > 0) {
            scale = groups[k].real;
        }
        if (groups[k].code == 53) {
            const double angle = groups[k].real;
            angles.push_back(angle);
            double ox = 0;
            double oy = 0;
            for (std::size_t j = k + 1; j < groups.size() && j < k + 6; ++j) {
                if (groups[j].code == 45) {
                    ox = groups[j].real;
                } else if (groups[j].code == 46) {
                    oy = groups[j].real;
                }
            }
            const double distance =
                std::fabs(-ox * std::sin(angle * kDegree) + oy * std::cos(angle * kDegree));
            if (spacing == 0 && distance > 0) {
                spacing = distance;
            }
        }
    }
    if (spacing == 0) {
        spacing = 3.175 * (scale > 0 ? scale : 1);  // the 1/8 inch of the common line patterns
    }
    if (solid || patternName == "SOLID") {
        solid = true;
    }
    if (paths.empty() || LeftOut()) {
        return Flow::Next;
    }
    // One polygon: each path closed at its own start, every island reached from the first path's
    // start and left back to it.
    std::vector<Path> polygons;
    Path chain;
    const Point2 anchor = paths.front().front();
    for (std::size_t k = 0; k < paths.size(); ++k) {
        Path closedPath = paths[k];
        closedPath.push_back(closedPath.front());
        const std::size_t needed = closedPath.size() + (k > 0 ? 1 : 0) + 1;
        if (chain.size() + needed > static_cast<std::size_t>(kMaxVertices)) {
            if (!chain.empty()) {
                polygons.push_back(chain);
                chain.clear();
            }
        }
        if (!chain.empty() && !(chain.back() == anchor)) {
            chain.push_back(anchor);
        }
        chain.insert(chain.end(), closedPath.begin(), closedPath.end());
    }
    polygons.push_back(chain);

    const std::int32_t savedPattern = values_.Integer(kCurrentHatchPattern);
    const double savedScale = values_.Real(kHatchScale);
    values_.Integer(kCurrentHatchPattern) = solid ? kSolidPattern : PatternOfDirections(angles);
    values_.Real(kHatchScale) = solid ? savedScale : spacing;
    bool kept = true;
    for (Path& polygon : polygons) {
        // A path longer than a record keeps every n-th point.
        if (polygon.size() > static_cast<std::size_t>(kMaxVertices)) {
            const std::size_t step = (polygon.size() + kMaxVertices - 2) / (kMaxVertices - 1);
            Path thinned;
            for (std::size_t k = 0; k < polygon.size(); k += step) {
                thinned.push_back(polygon[k]);
            }
            polygon.swap(thinned);
        }
        kept = StorePoly(polygon.data(), static_cast<int>(polygon.size()) - 1, true, lineType_);
        if (!kept) {
            break;
        }
    }
    values_.Integer(kCurrentHatchPattern) = savedPattern;
    values_.Real(kHatchScale) = savedScale;
    return kept ? Flow::Next : Flow::Stop;
}

}  // namespace planorex::dxf
