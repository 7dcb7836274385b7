// DrawLineType: a line or polyline with a line type (parallels, gaps, symbols, band), drawn on the
// current device or, in collect mode, made into entities.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;

// A FlatPoly with `lineType` not 0 and at least one segment. False when collect mode could not
// create an entity (the caller stops).
bool DrawLineType(RenderState& state, bool collect, const EntityRecord& poly);

}  // namespace planorex
