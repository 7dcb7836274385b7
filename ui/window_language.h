// The language of the window: Czech when the user's locale is Czech, English otherwise. It picks
// the texts file (cs\QV.QVT beside the program) and the few texts the window itself writes.
#pragma once

#include <string>

namespace planorex {

// From the locale variables in the order the C library reads them (LC_ALL, LC_MESSAGES, LANG):
// the first that is set decides; "cs" and "cs_CZ..." are Czech.
bool CzechLocale(const char* lcAll, const char* lcMessages, const char* lang);
bool CzechLocale();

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

}  // namespace planorex
