// DXF import of LWPOLYLINE: read as POLYLINE is, its vertices (groups 10, 20) with their bulges
// (42) and the closed flag (70 bit 0); straight runs become polyline records of at most 256 vertices,
// every bulged segment an arc. Widths (40, 41, 43) and the elevation (38) are read and not kept.
#include <array>
#include <vector>

#include "interchange/dxf_importer.h"

namespace planorex::dxf {

Flow Importer::LwPolyline() {
    // Vertex and bulge; the buffers stay from one entity to the next.
    std::vector<std::pair<Point2, double>>& vertices = lwVertices_;
    vertices.clear();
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
                vertices.push_back({{g_.real, 0}, 0.0});
                break;
            case 20:
                if (!vertices.empty()) {
                    vertices.back().first.y = g_.real;
                }
                break;
            case 42:
                if (!vertices.empty()) {
                    vertices.back().second = g_.real;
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
    if (run_.size() != kMaxVertices) {
        run_.resize(kMaxVertices);
    }
    Point2* const v = run_.data();
    int i = -1;
    double previousBulge = 0;
    auto arcStep = [&]() -> bool {
        if (previousBulge == 0 || i <= 0) {
            return true;
        }
        if (i > 1 && !StorePoly(v, i - 1, false, lineType_)) {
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
            if (!StorePoly(v, i, false, lineType_)) {
                return false;
            }
            v[0] = v[i];
            i = 0;
        }
        ++i;
        return true;
    };
    for (const auto& [point, bulge] : vertices) {
        if (i < 0) {
            i = 0;
        } else if (!nextVertex()) {
            return Flow::Stop;
        }
        v[i] = point;
        if (!arcStep()) {
            return Flow::Stop;
        }
        previousBulge = bulge;
    }
    if (closed) {
        if (!nextVertex()) {
            return Flow::Stop;
        }
        v[i] = vertices.front().first;
        if (!arcStep()) {  // the closing arc
            return Flow::Stop;
        }
    }
    if (i > 0 && !StorePoly(v, i, false, lineType_)) {
        return Flow::Stop;
    }
    return Flow::Next;
}

}  // namespace planorex::dxf
