// DrawInsert: the members of an insert's block drawn through the insert's position, scale and angle,
// with their attribute texts; or, in explode mode, copied into the drawing as new entities.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;

// Draws the insert's members (draw mode) or links a transformed copy of each member at the head of
// the entity list and draws it (explode mode; nested inserts stay inserts). False when memory ran
// out while exploding: the copies made so far stay in the drawing.
bool DrawInsert(RenderState& state, bool explode, const EntityRecord& insert, bool erase);

}  // namespace planorex
