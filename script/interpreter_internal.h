// Pieces of the interpreter shared by its own files (interpreter.cpp, step_mode.cpp).
#pragma once

namespace planorex {

struct ScriptState;

// Step 4 of the start of a run, also performed by `run`: the per-program state back to its start.
void StartProgram(ScriptState& state);

// The step-mode wait before a statement: shows line:statement, watches the command line and waits
// until the statement field is clicked, step mode is switched off or a stop request arrives.
void StepWait(ScriptState& state);

}  // namespace planorex
