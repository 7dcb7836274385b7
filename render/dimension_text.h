// The default text position of a dimension: the middle of the dimension line, moved sideways by the
// text offset (real 1341), unless flag bit 0x02 says the user placed the text.
#pragma once

namespace planorex {

struct ProgramState;
struct EntityRecord;

void PlaceDimensionText(ProgramState& state, EntityRecord& dimension);

}  // namespace planorex
