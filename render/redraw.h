// The redraw cycle: clear the drawing area and draw the whole drawing again.
#pragma once

namespace planorex {

struct RenderState;

void Redraw(RenderState& state);

// The walk of a redraw on the current device: every entity of the list from its head that is not
// erased, in normal (not erasing) mode; outside the plan projection only space polylines.
void DrawAllEntities(RenderState& state);

// The drawing area in the background colour; the feedback forgets what it had drawn.
void ClearView(RenderState& state);

}  // namespace planorex
