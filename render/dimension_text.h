// The default text position of a dimension: the middle of the dimension line, moved sideways by the
// text offset (real 1341), unless flag bit 0x02 says the user placed the text.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;

void PlaceDimensionText(RenderState& state, EntityRecord& dimension);

}  // namespace planorex
