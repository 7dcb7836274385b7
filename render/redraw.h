// The redraw cycle: clear the drawing area and draw the whole drawing again.
#pragma once

namespace planorex {

struct ProgramState;

void Redraw(ProgramState& state);

// The drawing area in the background colour; the feedback forgets what it had drawn.
void ClearView(ProgramState& state);

}  // namespace planorex
