// The one program object: the state of every layer, owned in one place so that a test can build a
// fresh program. Procedures take the narrowest layer's state they work on; the window's own code
// takes the whole program.
#pragma once

#include "edit/editor_state.h"
#include "ui/panel_state.h"

namespace planorex {

struct ProgramState : EditorState {
    // The top panel, the status bar and the button panels.
    PanelState panels;
};

}  // namespace planorex
