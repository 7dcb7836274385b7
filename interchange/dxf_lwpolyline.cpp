// DXF import of LWPOLYLINE: read as POLYLINE is, its vertices (groups 10, 20) with their bulges
// (42) and the closed flag (70 bit 0); straight runs become polyline records of at most 256 vertices,
// every bulged segment an arc. Widths (40, 41, 43) and the elevation (38) are read and not kept.
#include <array>
#include <vector>

#include "interchange/dxf_importer.h"

namespace planorex::dxf {

namespace {

struct LwVertex {
    Point2 p;
    double bulge = 0;
};

}  // namespace

Flow Importer::LwPolyline() {
    std::vector<LwVertex> vertices;
    bool closed = false;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        switch (g_.code) {
            case 10:
                vertices.push_back({{g_.real, 0}, 0});
                break;
            case 20:
                if (!vertices.empty()) {
                    vertices.back().p.y = g_.real;
                }
                break;
            case 42:
                if (!vertices.empty()) {
                    vertices.back().bulge = g_.real;
                }
                break;
            case 70:
                closed = (g_.integer & 1) != 0;
                break;
            default:
                break;
        }
    }
    if (vertices.empty()) {
        return Flow::Next;
    }

    // The POLYLINE rules: a bulged segment from vertex i-1 to vertex i first stores the straight run
    // before it, then its arc, and the run starts again at vertex i; a full record is stored and
    // continued from its last vertex.
    std::array<Point2, kMaxVertices> v{};
    int i = -1;
    double previousBulge = 0;
    auto arcStep = [&]() -> bool {
        if (previousBulge == 0 || i <= 0) {
            return true;
        }
        if (i > 1 && !StorePoly(v.data(), i - 1, false, lineType_)) {
            return false;
        }
        if (!StorePolylineArc(v[i - 1], v[i], previousBulge)) {
            return false;
        }
        v[0] = v[i];
        i = 0;
        previousBulge = 0;
        return true;
    };
    auto nextVertex = [&]() -> bool {
        if (i == kMaxVertices - 1) {
            if (!StorePoly(v.data(), i, false, lineType_)) {
                return false;
            }
            v[0] = v[i];
            i = 0;
        }
        ++i;
        return true;
    };
    for (const LwVertex& vertex : vertices) {
        if (i < 0) {
            i = 0;
        } else if (!nextVertex()) {
            return Flow::Stop;
        }
        v[i] = vertex.p;
        if (!arcStep()) {
            return Flow::Stop;
        }
        previousBulge = vertex.bulge;
    }
    if (closed) {
        if (!nextVertex()) {
            return Flow::Stop;
        }
        v[i] = vertices.front().p;
        if (!arcStep()) {  // the closing arc
            return Flow::Stop;
        }
    }
    if (i > 0 && !StorePoly(v.data(), i, false, lineType_)) {
        return Flow::Stop;
    }
    return Flow::Next;
}

}  // namespace planorex::dxf
