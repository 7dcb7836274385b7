// Puts the program's parts together on a fresh program object: the command table and the hooks
// through which the store, the view and the interpreter reach each other. Batch runs, the desktop
// program and tests call it once, after the host and shell are set.
#pragma once

namespace planorex {

struct ProgramState;

void InstallProgramParts(ProgramState& state);

}  // namespace planorex
