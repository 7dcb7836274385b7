// DrawHatch: a hatch's outline and its fill lines by the even-odd rule, or a solid fill; in collect
// mode the same lines become line entities.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;

// A FlatPoly with hatch pattern bits and at least three vertices. False when collect mode could not
// create an entity (the caller stops).
bool DrawHatch(RenderState& state, bool collect, const EntityRecord& hatch);

}  // namespace planorex
