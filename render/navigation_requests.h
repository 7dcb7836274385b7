// Connects the zoom-window, pan and detail-zoom requests and the mark of a received point to the
// input-request stack.
#pragma once

namespace planorex {

struct RenderState;

void InstallNavigationRequests(RenderState& state);

}  // namespace planorex
