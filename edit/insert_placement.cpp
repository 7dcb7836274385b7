// Where an insert puts the members of its block.
#include "edit/insert_placement.h"

#include <cmath>
#include <cstring>

#include "core/blocks.h"

namespace planorex {

namespace {

// Rewrites one stored point in place. A point may pass through here only once per copy, since a
// second pass would scale and turn it again.
void PlacePointAt(EntityRecord& r, int offset, const InsertPlacement& t) {
    r.SetPointAt(offset, t.Apply(r.PointAt(offset)));
}

}  // namespace

// Cosine and sine are taken once here, so Apply needs neither per point. With base (1, 1), scales
// 2 and 2, angle pi/2 and position (10, 10), the member point (2, 1) gives x = 2, y = 0 and lands
// on (10, 12).
InsertPlacement PlacementOf(const EntityRecord& ins, const BlockDef& block) {
    InsertPlacement t;
    t.scaleX = ins.Real(insert::kScaleX);
    t.scaleY = ins.Real(insert::kScaleY);
    t.angle = ins.Real(insert::kAngle);
    t.cosA = std::cos(t.angle);
    t.sinA = std::sin(t.angle);
    t.base = block.base;
    t.position = ins.PointAt(insert::kPosition);
    return t;
}

// A copy of a block member in `buffer`, placed by the insert.
EntityRecord& PlacedCopy(const EntityRecord& member, const InsertPlacement& t,
                         std::vector<std::uint8_t>& buffer) {
    // The copy is as long as this record's own body, not sizeof. Refilling the buffer ends the
    // life of a copy made in it earlier.
    const int size = BodySize(member);
    buffer.assign(static_cast<std::size_t>(kBodyOffset + size), 0);
    std::memcpy(buffer.data(), &member, static_cast<std::size_t>(kBodyOffset + size));
    EntityRecord& r = *reinterpret_cast<EntityRecord*>(buffer.data());
    // The copied link would lead back into the block's own member list.
    r.next = nullptr;
    switch (r.entityClass()) {
        case kClassFlatPoly: {
            const int count = r.Byte(poly::kLastVertex) + 1;
            for (int i = 0; i < count; ++i) {
                PlacePointAt(r, poly::kVertices + poly::kFlatVertexSize * i, t);
            }
            break;
        }
        case kClassArc:
            PlacePointAt(r, arc::kCentre, t);
            PlacePointAt(r, arc::kStart, t);
            PlacePointAt(r, arc::kEnd, t);
            // The product is negative when just one axis is mirrored: scales -1 and 1 swap the
            // ends, while -1 and -1 amount to a half turn and keep the direction.
            if (t.scaleX * t.scaleY < 0) {  // a mirrored arc runs the other way
                const Point2 s = r.PointAt(arc::kStart);
                r.SetPointAt(arc::kStart, r.PointAt(arc::kEnd));
                r.SetPointAt(arc::kEnd, s);
            }
            break;
        case kClassText:
        case kClassAttDef:
            PlacePointAt(r, text::kPosition, t);
            break;
        case kClassDim:
            for (int offset :
                 {dim::kFirstPoint, dim::kLineStart, dim::kLineEnd, dim::kSecondPoint, dim::kTextPosition}) {
                PlacePointAt(r, offset, t);
            }
            break;
        case kClassInsert: {
            PlacePointAt(r, insert::kPosition, t);
            const int attCount = r.Byte(insert::kAttCount);
            for (int i = 0; i < attCount && i < insert::kMaxAttributes; ++i) {
                PlacePointAt(r, insert::kAttPositions + 16 * i, t);
            }
            // Scales multiply and angles add: an inner scale of 3 under an outer 2 becomes 6.
            r.SetReal(insert::kScaleX, r.Real(insert::kScaleX) * t.scaleX);
            r.SetReal(insert::kScaleY, r.Real(insert::kScaleY) * t.scaleY);
            r.SetReal(insert::kAngle, r.Real(insert::kAngle) + t.angle);
            break;
        }
        case kClassDrawingRef:
            PlacePointAt(r, drawing_ref::kPosition, t);
            break;
        default:
            break;
    }
    return r;
}

}  // namespace planorex
