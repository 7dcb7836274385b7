// The entity drawing entry point: draws one entity on the current output device, or in the
// background colour when erasing.
#pragma once

namespace planorex {

struct ProgramState;
struct EntityRecord;

void DrawEntity(ProgramState& state, EntityRecord& entity, bool erase);

}  // namespace planorex
