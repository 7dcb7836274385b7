// The interactive forms of move, rotate, scale, stretch and copy, the continuous polyline and the
// circle: the continuations that carry the command out with the points of its input request.
#pragma once

namespace planorex {

struct ProgramState;

// Connects the continuations of the edit kinds to the input requests.
void InstallEditContinuations(ProgramState& state);

}  // namespace planorex
