// The mouse in the drawing area: detail zoom, drag navigation, MKEY1, the sketch pen, the right
// button as Enter, object snap and points for the pending request.
#pragma once

#include "script/input_request.h"

namespace planorex {

struct ProgramState;

enum class MouseButton { Left, Right, Middle };

// A button pressed at pixel (px, py) of the drawing area.
void MouseDown(ProgramState& state, MouseButton button, int px, int py, KeyModifiers modifiers);
// A button released.
void MouseUp(ProgramState& state, MouseButton button, int px, int py, KeyModifiers modifiers);
// The pointer moved to pixel (px, py): a drag navigation step, or the cursor tracking and, with
// the sketch pen down, one sketch line.
void MouseMove(ProgramState& state, int px, int py, KeyModifiers modifiers);
// Shift released: a drag navigation that does not end with the button ends now.
void ShiftReleased(ProgramState& state);

}  // namespace planorex
