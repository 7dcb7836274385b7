// Dragging the view with the mouse: pan with Shift, zoom with Shift and Ctrl.
#pragma once

namespace planorex {

struct RenderState;

// Starts a drag: switches hatch fills, text glyphs, drawing references and widths off (unless
// full drawing while dragging is on).
void BeginDragNavigation(RenderState& state);

// One pointer movement of dx, dy pixels. With bit 26 of integer 434 the system pointer is put back
// where the drag started, and the result is true: the next movement counts from there again.
bool DragNavigationStep(RenderState& state, int dx, int dy, bool ctrl);

// Ends the drag: restores the switches, redraws when needed and draws the grid.
void EndDragNavigation(RenderState& state);

}  // namespace planorex
