// Where an insert puts the members of its block: scale about the block's base point, rotate, move
// to the insert's position; and a placed copy of one member for hit tests and snapping.
#pragma once

#include <cstdint>
#include <vector>

#include "core/entity_record.h"

namespace planorex {

struct BlockDef;

struct InsertPlacement {
    double scaleX = 1, scaleY = 1, angle = 0;
    double cosA = 1, sinA = 0;
    Point2 base, position;

    Point2 Apply(Point2 p) const {
        const double x = (p.x - base.x) * scaleX;
        const double y = (p.y - base.y) * scaleY;
        return {position.x + x * cosA - y * sinA, position.y + x * sinA + y * cosA};
    }
};

// The placement of the members of `block` by the insert record `insert`.
InsertPlacement PlacementOf(const EntityRecord& insert, const BlockDef& block);

// A copy of a block member in `buffer`, placed by the insert (a mirrored arc runs the other way;
// a nested insert takes on the scale and angle).
EntityRecord& PlacedCopy(const EntityRecord& member, const InsertPlacement& t,
                         std::vector<std::uint8_t>& buffer);

}  // namespace planorex
