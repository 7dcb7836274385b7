// Typed input for a pending request: Enter with coordinates, a distance, a value or a named point
// on the command line.
#pragma once

#include <string>

#include "core/entity_record.h"

namespace planorex {

struct ScriptState;

// Reads the command-line text for the request at the current level and enters what it says:
// x,y (cartesian), d<a (polar, the angle in the angle unit), R... (relative to the request's last
// point), $NAME (the position of the text NAME), x,y,z (projected to the plan), a typed value when
// the request accepts one, a distance toward the cursor with distance-only input. An empty text
// ends the request as the right button does. False when the text enters nothing (it stays).
bool EnterTypedText(ScriptState& state, const std::string& text);

// The first text entity (not erased, on a layer that is on) whose text is `name`.
bool FindNamedPoint(ScriptState& state, const std::string& name, Point2& position);

}  // namespace planorex
