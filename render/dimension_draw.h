// DrawDimension: extension lines, arrowheads or ticks, the dimension line and the dimension text; in
// collect mode line, arc and text entities instead.
#pragma once

namespace planorex {

struct ProgramState;
struct EntityRecord;

// False when collect mode could not create an entity (the caller stops).
bool DrawDimension(ProgramState& state, bool collect, const EntityRecord& dimension);

}  // namespace planorex
