// The language of the window: Czech when the user's locale is Czech, English otherwise. It picks
// the texts file (cs\QV.QVT beside the program), the menus (the start-up script asks `lang`) and the
// few texts the window itself writes: its messages and the captions of the right panel's buttons.
#pragma once

#include <string>

#include "platform/user_language.h"

namespace planorex {

// The window's own texts, in UTF-8 (screen texts, never stored).
enum class WindowText {
    GridTooDense,
    CoordinateFieldHint,
    LayerManagerTitle,
    LayerColumnNumber,
    LayerColumnName,
    LayerColumnColour,
    LayerColumnLineStyle,
    LayerColumnOn,
    LayerColumnLocked,
    LayerColumnEntities,
    LayerMakeCurrent,
    LayerClose,
    LayerShowUsed,
    LayerFieldHint,
};
std::string WindowTextOf(WindowText text, bool czech);

// The caption of a function button of the right panel that has no picture (11..30, 41, 54..80),
// in UTF-8; empty for the other buttons.
std::string FunctionButtonCaption(int button, bool czech);
// The caption of the object-snap button of mode 1..12 (the point it snaps to), in UTF-8; empty
// for another mode.
std::string SnapButtonCaption(int mode, bool czech);

}  // namespace planorex
