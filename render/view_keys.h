// The view keys of the command line: zoom, pan, previous view, history, saved views, redraw.
#pragma once

namespace planorex {

struct RenderState;

enum class ViewKey { PageUp, PageDown, End, Home, Left, Right, Up, Down, Insert, Delete };

// Runs the operation bound to the key; Alt is tested before Ctrl.
void ViewKeyOperation(RenderState& state, ViewKey key, bool alt, bool ctrl);

}  // namespace planorex
