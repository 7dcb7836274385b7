// The interactive drawing commands of the right panel: the continuous polyline (request kind 4), the
// circle by centre and radius (kind 5), and the erase command's own request (kind 12), which only
// waits for its pick.
#pragma once

namespace planorex {

struct EditorState;

// Connects the continuations of kinds 4, 5 and 12 to the input requests.
void InstallDrawContinuations(EditorState& state);

}  // namespace planorex
