// DXF import of what a LEADER draws (its vertices as a polyline, with the arrowhead as a solid
// triangle when it has one) and of a DIMENSION whose block is missing: the lines of the simpler
// kinds drawn from its own points, and its text.
#include <cmath>
#include <vector>

#include "edit/creation.h"
#include "interchange/dxf_importer.h"
#include "edit/editor_state.h"

namespace planorex::dxf {

namespace {

Point2 PointOf(const std::vector<KeptGroup>& groups, int codeX, Point2 otherwise = {}) {
    Point2 p = otherwise;
    for (const KeptGroup& g : groups) {
        if (g.code == codeX) {
            p.x = g.real;
        } else if (g.code == codeX + 10) {
            p.y = g.real;
        }
    }
    return p;
}

bool HasCode(const std::vector<KeptGroup>& groups, int code) {
    for (const KeptGroup& g : groups) {
        if (g.code == code) {
            return true;
        }
    }
    return false;
}

}  // namespace

Flow Importer::Leader() {
    std::vector<KeptGroup> groups;
    if (!ReadEntityGroups(groups)) {
        return Flow::Stop;
    }
    std::vector<Point2> vertices;
    bool arrow = true;
    double arrowSize = 2.5;
    for (const KeptGroup& g : groups) {
        if (g.code == 10) {
            vertices.push_back({g.real, 0});
        } else if (g.code == 20 && !vertices.empty()) {
            vertices.back().y = g.real;
        } else if (g.code == 71) {
            arrow = g.integer != 0;
        } else if (g.code == 41 && g.real > 0) {
            arrowSize = g.real;  // the text height is the common arrow size
        }
    }
    if (!StoreOpenPath(vertices, false)) {
        return Flow::Stop;
    }
    if (arrow && vertices.size() >= 2 && !LeftOut()) {
        const Point2 tip = vertices[0];
        const double dx = vertices[1].x - tip.x;
        const double dy = vertices[1].y - tip.y;
        const double length = std::hypot(dx, dy);
        if (length > 0) {
            const double ux = dx / length;
            const double uy = dy / length;
            const double size = std::min(arrowSize, length);
            const Point2 base{tip.x + ux * size, tip.y + uy * size};
            const double half = size / 6;
            const Point2 triangle[3] = {
                tip, {base.x - uy * half, base.y + ux * half}, {base.x + uy * half, base.y - ux * half}};
            const std::int32_t savedPattern = values_.Integer(kCurrentHatchPattern);
            values_.Integer(kCurrentHatchPattern) = kSolidPattern;
            const bool kept = StorePoly(triangle, 2, true, lineType_);
            values_.Integer(kCurrentHatchPattern) = savedPattern;
            if (!kept) {
                return Flow::Stop;
            }
        }
    }
    return Flow::Next;
}

// Linear (0) and aligned (1) dimensions: the two extension lines from the measured points (13/23,
// 14/24) to the dimension line through 10/20, and the dimension line; radius (4) and diameter (3):
// the line from the centre or far point (15/25 to 10/20). The text (1, or the measured length)
// stands at 11/21. Other kinds draw their text only.
bool Importer::StoreDimensionLines(const std::vector<KeptGroup>& groups, int type) {
    if (LeftOut()) {
        return true;
    }
    const Point2 defPoint = PointOf(groups, 10);
    const Point2 textPoint = PointOf(groups, 11, defPoint);
    std::vector<std::pair<Point2, Point2>> lines;
    double measured = 0;
    if ((type == 0 || type == 1) && HasCode(groups, 13) && HasCode(groups, 14)) {
        const Point2 p1 = PointOf(groups, 13);
        const Point2 p2 = PointOf(groups, 14);
        double angle = 0;
        for (const KeptGroup& g : groups) {
            if (g.code == 50) {
                angle = g.real * kDegree;
            }
        }
        if (type == 1) {
            angle = std::atan2(p2.y - p1.y, p2.x - p1.x);
        }
        // The dimension line runs through defPoint in the direction of the angle.
        const double ux = std::cos(angle);
        const double uy = std::sin(angle);
        auto onLine = [&](Point2 p) {
            const double t = (p.x - defPoint.x) * ux + (p.y - defPoint.y) * uy;
            return Point2{defPoint.x + ux * t, defPoint.y + uy * t};
        };
        const Point2 a = onLine(p1);
        const Point2 b = onLine(p2);
        lines = {{p1, a}, {p2, b}, {a, b}};
        measured = std::hypot(b.x - a.x, b.y - a.y);
    } else if ((type == 3 || type == 4) && HasCode(groups, 15)) {
        const Point2 p = PointOf(groups, 15);
        lines = {{p, defPoint}};
        measured = std::hypot(p.x - defPoint.x, p.y - defPoint.y);
    }
    for (const auto& [a, b] : lines) {
        const Point2 v[2] = {a, b};
        if (!StorePoly(v, 1, false, lineType_)) {
            return false;
        }
    }
    std::string text;
    for (const KeptGroup& g : groups) {
        if (g.code == 1) {
            text = g.value;
        }
    }
    if (text.empty() || text == "<>") {
        if (lines.empty()) {
            return true;
        }
        char number[32];
        std::snprintf(number, sizeof number, "%.2f", measured);
        text = number;
    }
    const double height = 2.5;
    Prepare(lineType_, lineStyle_);
    return Keep(CreateText(state_, text.substr(0, 255), 0x01 | 0x08 | (font_ << 4), textPoint.x, textPoint.y,
                           height, height, 0));
}

}  // namespace planorex::dxf
