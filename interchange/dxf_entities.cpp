// DXF import of the classic entities: LINE, POINT, SOLID, 3DFACE, POLYLINE, CIRCLE, ARC, ELLIPSE, and
// how every record is stored (drawn in the drawing, or moved into the block being defined).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "interchange/dxf_importer.h"
#include "render/entity_draw.h"
#include "render/record_transform.h"

namespace planorex::dxf {

// ---- creation ----

void Importer::Prepare(int lineType, int lineStyle) {
    values_.Integer(kCurrentLayer) = layer_;
    values_.Integer(kCurrentColour) = colour_;
    values_.Integer(kCurrentWidth) = 1;
    values_.Integer(kCurrentLineType) = lineType;
    values_.Integer(kCurrentLineStyle) = lineStyle;
    // Members of a block definition are not drawn where they stand.
    values_.Switch(kDrawingEnabled) = insideBlock_ ? 0 : drawingEnabled_;
}

// The record a creation operation made (the head of the entity list): moved into the block being
// defined, or left in the drawing. False when the import must stop (memory exhausted).
bool Importer::Keep(EntityRecord* record) {
    if (record == nullptr) {
        return !MemoryExhausted();
    }
    if (!insideBlock_) {
        return true;
    }
    EntityStore& store = state_.store;
    if (store.head == record) {
        KeepRemoved(store, *record);
        store.head = record->next;
    }
    if (lastAttDef_ == nullptr) {
        record->next = block_->entities;
        block_->entities = record;
    } else {
        record->next = lastAttDef_->next;
        lastAttDef_->next = record;
    }
    if (record->entityClass() == kClassAttDef) {
        lastAttDef_ = record;
    }
    return true;
}

bool Importer::StorePoly(const Point2* vertices, int lastVertex, bool hatch, int lineType) {
    if (LeftOut()) {
        return true;
    }
    Prepare(lineType, lineStyle_);
    return Keep(CreatePoly(state_, vertices, lastVertex, hatch, !insideBlock_));
}

bool Importer::StoreArc(Point2 centre, Point2 start, Point2 end) {
    if (LeftOut()) {
        return true;
    }
    Prepare(lineType_, lineStyle_);
    return Keep(CreateArc(state_, centre.x, centre.y, start.x, start.y, end.x, end.y));
}

// The arc of a bulged polyline segment from s to e.
bool Importer::StorePolylineArc(Point2 s, Point2 e, double bulge) {
    const double t = std::tan(std::numbers::pi / 2 - 2 * std::atan(bulge));
    const double dx = (e.x - s.x) * t;
    const double dy = (e.y - s.y) * t;
    if (bulge < 0) {
        std::swap(s, e);
    }
    const Point2 centre{(s.x + e.x - dy) / 2, (s.y + e.y + dx) / 2};
    return StoreArc(centre, s, e);
}

// ---- entities ----

// LINE and 3DLINE; SOLID and TRACE (a solid hatch, corners 1, 2, 4, 3); 3DFACE (an outline).
Flow Importer::Line(bool face, bool solid) {
    std::array<Point2, 4> c{};
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code >= 10 && g_.code <= 13) {
            c[g_.code - 10].x = g_.real;
        } else if (g_.code >= 20 && g_.code <= 23) {
            c[g_.code - 20].y = g_.real;
        }
    }
    if (!face && !solid) {
        return StorePoly(c.data(), 1, false, lineType_) ? Flow::Next : Flow::Stop;
    }
    const bool triangle = std::memcmp(&c[3], &c[2], sizeof(Point2)) == 0;
    std::array<Point2, 4> v = c;
    if (solid) {
        v = {c[0], c[1], c[3], c[2]};
        if (triangle) {
            v[2] = c[2];
        }
    }
    const int lastVertex = triangle ? 2 : 3;
    if (!solid) {
        return StorePoly(v.data(), lastVertex, false, lineType_) ? Flow::Next : Flow::Stop;
    }
    const std::int32_t savedPattern = values_.Integer(kCurrentHatchPattern);
    values_.Integer(kCurrentHatchPattern) = kSolidPattern;
    const bool kept = StorePoly(v.data(), lastVertex, true, lineType_);
    values_.Integer(kCurrentHatchPattern) = savedPattern;
    return kept ? Flow::Next : Flow::Stop;
}

Flow Importer::PointEntity() {
    Point2 p;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code == 10) {
            p.x = g_.real;
        } else if (g_.code == 20) {
            p.y = g_.real;
        }
    }
    return StorePoly(&p, 0, false, lineType_) ? Flow::Next : Flow::Stop;
}

// POLYLINE with its VERTEX entities up to SEQEND: polyline records of at most 256 vertices and an
// arc for every bulged segment.
Flow Importer::Polyline() {
    std::array<Point2, kMaxVertices> v{};
    int i = -1;
    Point2 first;
    double bulge = 0;
    double previousBulge = 0;
    bool closed = false;
    bool mesh = false;
    bool countVertex = true;

    // Stores vertices 0..last as a polyline record (a mesh outline when the mesh flag is set).
    auto storeVertices = [&](int last) -> bool {
        if (!mesh) {
            return StorePoly(v.data(), last, false, lineType_);
        }
        std::vector<Point2> outline;
        for (int k = 0; k <= last; k += 2) {
            outline.push_back(v[k]);
        }
        for (int k = (last % 2 == 1) ? last : last - 1; k >= 1; k -= 2) {
            outline.push_back(v[k]);
        }
        const std::int32_t savedPattern = values_.Integer(kCurrentHatchPattern);
        const double savedScale = values_.Real(kHatchScale);
        values_.Integer(kCurrentHatchPattern) = kSolidPattern;
        values_.Real(kHatchScale) = 0;
        const bool kept = StorePoly(outline.data(), last, true, lineType_);
        values_.Integer(kCurrentHatchPattern) = savedPattern;
        values_.Real(kHatchScale) = savedScale;
        return kept;
    };
    // Step 1: the arc from vertex i-1 to vertex i, after the straight part before it.
    auto arcStep = [&]() -> bool {
        if (previousBulge == 0 || i <= 0) {
            return true;
        }
        if (i > 1 && !storeVertices(i - 1)) {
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
    // A further vertex: a full record is stored and continued from its last vertex.
    auto nextVertex = [&]() -> bool {
        if (i == kMaxVertices - 1) {
            if (!storeVertices(i)) {
                return false;
            }
            v[0] = v[i];
            i = 0;
        }
        ++i;
        return true;
    };

    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code != 0) {
            switch (g_.code) {
                case 10:
                case 20:
                    if (i >= 0) {
                        double& coordinate = g_.code == 10 ? v[i].x : v[i].y;
                        coordinate = g_.real;
                        if (i == 0) {
                            (g_.code == 10 ? first.x : first.y) = g_.real;
                        }
                    }
                    break;
                case 42:
                    bulge = g_.real;
                    break;
                case 70:
                    if ((g_.integer & 1) != 0) {
                        closed = true;
                    }
                    break;
                case 71:
                case 72:
                case 73:
                case 74:
                    if (g_.integer != 0) {
                        countVertex = false;
                        mesh = true;
                    }
                    break;
                default:
                    break;
            }
            continue;
        }
        if (countVertex) {
            if (!arcStep()) {
                return Flow::Stop;
            }
            if (bulge != 0) {
                previousBulge = bulge;
                bulge = 0;
            }
            if (g_.value == "VERTEX") {
                if (!nextVertex()) {
                    return Flow::Stop;
                }
                continue;
            }
        }
        if (g_.value != "SEQEND") {
            if (i < 0) {
                i = 0;
            }
            countVertex = true;
            continue;
        }
        // SEQEND.
        if (!countVertex) {
            --i;
        }
        if (i >= 0 && (i > 0 || closed)) {
            if (closed) {
                if (!nextVertex()) {
                    return Flow::Stop;
                }
                v[i] = first;
                closed = false;
                if (previousBulge != 0 && !arcStep()) {  // the closing arc
                    return Flow::Stop;
                }
            }
            if (i > 0 && !storeVertices(i)) {
                return Flow::Stop;
            }
        }
        return Skip();
    }
}

// CIRCLE (0), ARC (1) and ELLIPSE (2).
Flow Importer::ArcEntity(int kind) {
    Point2 centre, axis;
    double radius = 0, ratio = 1, a1 = 0, a2 = 0;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        switch (g_.code) {
            case 10:
                centre.x = g_.real;
                break;
            case 20:
                centre.y = g_.real;
                break;
            case 11:
                axis.x = g_.real;
                break;
            case 21:
                axis.y = g_.real;
                break;
            case 40:
                (kind == 2 ? ratio : radius) = g_.real;
                break;
            case 41:
                a1 = g_.real;
                break;
            case 42:
                a2 = g_.real;
                break;
            case 50:
                a1 = g_.real * kDegree;
                break;
            case 51:
                a2 = g_.real * kDegree;
                break;
            default:
                break;
        }
    }
    if (kind == 0) {
        a1 = a2 = 0;
    } else if (std::fabs(a2 - kTwoPi) < 1e-6) {
        a2 = 0;
    }
    if (kind == 2) {
        radius = std::hypot(axis.x, axis.y);
    }
    const Point2 start{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
    const Point2 end{centre.x + radius * std::cos(a2), centre.y + radius * std::sin(a2)};
    if (kind != 2) {
        return StoreArc(centre, start, end) ? Flow::Next : Flow::Stop;
    }
    // The ellipse: the arc as a polyline, scaled by the axis ratio in y and turned to the major axis.
    alignas(8) std::uint8_t image[kBodyOffset + arc::kBodySize] = {};
    EntityRecord* arcRecord = reinterpret_cast<EntityRecord*>(image);
    arcRecord->setKind(kClassArc);
    ArcView view{arcRecord};
    view.setCentre(centre);
    view.setStart(start);
    view.setEnd(end);
    view.setLineStyle(static_cast<std::uint8_t>(lineStyle_));
    int segments = values_.Integer(kCircleSegments);
    if (segments == 0) {
        segments = kDefaultEllipseSegments;
    }
    EntityRecord& work = ArcToPolyline(state_.store, *arcRecord, 1.0, segments);
    ScaleRecord(state_, work, 0, 0, centre.x, centre.y, 1, ratio);
    RotateRecord(state_, work, centre.x, centre.y, AngleOf(axis.x, axis.y));
    FlatPolyView poly{&work};
    const int last = poly.lastVertex();
    std::vector<Point2> vertices(static_cast<std::size_t>(last + 1));
    for (int k = 0; k <= last; ++k) {
        vertices[k] = poly.vertex(k);
    }
    return StorePoly(vertices.data(), last, false, 0) ? Flow::Next : Flow::Stop;
}

}  // namespace planorex::dxf

namespace planorex::dxf {

// The groups of the entity up to the next code 0 (which is then the current group).
bool Importer::ReadEntityGroups(std::vector<KeptGroup>& groups) {
    for (;;) {
        if (!ReadGroup()) {
            return false;
        }
        if (g_.code == 0) {
            return true;
        }
        KeptGroup kept{g_.code, g_.real, g_.integer, {}};
        if (g_.code < 10 || g_.code > 59) {
            kept.value = g_.value;
        }
        groups.push_back(std::move(kept));
    }
}

// Points as polyline records of at most 256 vertices, each continuing from the last vertex of the
// one before; a closed path repeats its first point at its end.
bool Importer::StoreOpenPath(const std::vector<Point2>& points, bool closed) {
    std::vector<Point2> all = points;
    if (closed && all.size() >= 2 && !(all.front() == all.back())) {
        all.push_back(all.front());
    }
    if (all.size() < 2) {
        return true;
    }
    std::size_t from = 0;
    while (from + 1 < all.size()) {
        const std::size_t to = std::min(all.size() - 1, from + kMaxVertices - 1);
        if (!StorePoly(all.data() + from, static_cast<int>(to - from), false, lineType_)) {
            return false;
        }
        from = to;
    }
    return true;
}

}  // namespace planorex::dxf
