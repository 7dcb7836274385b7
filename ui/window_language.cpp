// The window's language and its own texts.
#include "ui/window_language.h"

#include <cstdlib>
#include <cstring>

namespace planorex {

bool CzechLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || value[0] == '\0') {
            continue;
        }
        return std::strncmp(value, "cs", 2) == 0 && (value[2] == '\0' || value[2] == '_' || value[2] == '.');
    }
    return false;
}

bool CzechLocale() {
    return CzechLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string WindowTextOf(WindowText text, bool czech) {
    switch (text) {
        case WindowText::GridTooDense:
            return czech ? "Mřížka je příliš hustá, není zobrazena" : "Grid too dense to show";
        case WindowText::CoordinateFieldHint:
            return czech ? "Poloha kurzoru v jednotkách výkresu: G absolutně, R relativně k poslednímu "
                           "bodu, d<úhel polárně (st stupně, gr grady, rad radiány)"
                         : "Cursor position in drawing units: G absolute, R relative to the last point, "
                           "d<angle polar (st degrees, gr grads, rad radians)";
        case WindowText::LayerManagerTitle:
            return czech ? "Hladiny" : "Layers";
        case WindowText::LayerColumnNumber:
            return czech ? "Číslo" : "Number";
        case WindowText::LayerColumnName:
            return czech ? "Název" : "Name";
        case WindowText::LayerColumnColour:
            return czech ? "Barva" : "Colour";
        case WindowText::LayerColumnLineStyle:
            return czech ? "Styl čáry" : "Line style";
        case WindowText::LayerColumnOn:
            return czech ? "Zapnuta" : "On";
        case WindowText::LayerColumnLocked:
            return czech ? "Zamčena" : "Locked";
        case WindowText::LayerColumnEntities:
            return czech ? "Objekty" : "Entities";
        case WindowText::LayerMakeCurrent:
            return czech ? "Nastavit jako aktuální" : "Make current";
        case WindowText::LayerClose:
            return czech ? "Zavřít" : "Close";
        case WindowText::LayerFieldHint:
            return czech ? "Pravé tlačítko: správce hladin" : "Right click: layer manager";
        case WindowText::LayerShowUsed:
            return czech ? "Jen použité a pojmenované" : "Only used and named layers";
    }
    return {};
}

}  // namespace planorex
