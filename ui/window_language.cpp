// The window's language and its own texts.
#include "ui/window_language.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace planorex {

namespace {

struct Caption {
    int n;
    const char* english;
    const char* czech;
};

// The function buttons by what they do: zooms, pans and the drawing aids (11..30), collect (41),
// viewpoint and system values (54, 55), the drawing and edit commands (56..65), the pick options
// (66..79) and stop (80). Short enough for a 24-pixel button; their hints say the whole.
constexpr Caption kFunctionCaptions[] = {
    {11, "Zw", "ZO"},         {12, "Z\u2212", "Z\u2212"},
    {13, "\u2196", "\u2196"}, {14, "\u2191", "\u2191"},
    {15, "\u2197", "\u2197"}, {16, "R", "Př"},
    {17, "Z+", "Z+"},         {18, "\u2190", "\u2190"},
    {19, "P", "P"},           {20, "\u2192", "\u2192"},
    {21, "ZPr", "ZPř"},       {22, "D", "D"},
    {23, "\u2199", "\u2199"}, {24, "\u2193", "\u2193"},
    {25, "\u2198", "\u2198"}, {26, "Za", "ZV"},
    {27, "#", "#"},           {28, "\u22a5", "\u22a5"},
    {29, "\u2220", "\u2220"}, {30, "S", "K"},
    {41, "C", "Sb"},          {54, "VP", "NP"},
    {55, "SV", "SH"},         {56, "PL", "LČ"},
    {57, "CI", "Kr"},         {58, "RO", "Ot"},
    {59, "ST", "Pr"},         {60, "SC", "Mě"},
    {61, "MV", "Po"},         {62, "CP", "Ko"},
    {63, "ER", "Vy"},         {64, "EL", "VP"},
    {65, "U", "Zp"},          {66, "All", "Vše"},
    {67, "Win", "Okn"},       {68, "Pick", "Jed"},
    {69, "Crs", "Pro"},       {70, "Fen", "Čár"},
    {71, "Tag", "Zna"},       {72, "Cls", "Tří"},
    {73, "Lay", "Hla"},       {74, "Col", "Bar"},
    {75, "L+C", "H+B"},       {76, "Prv", "Pře"},
    {77, "New", "Nov"},       {78, "+", "+"},
    {79, "\u2212", "\u2212"}, {80, "Stop", "Stop"},
};

// Object-snap modes 1..12; mode 7 snaps to nothing.
constexpr Caption kSnapCaptions[] = {
    {1, "Bas", "Zák"}, {2, "Cen", "Stř"},  {3, "End", "Kon"},       {4, "Int", "Prů"},
    {5, "Mid", "Pol"}, {6, "Nea", "Nej"},  {7, "\u2014", "\u2014"}, {8, "Per", "Kol"},
    {9, "Qua", "Kva"}, {10, "Tan", "Teč"}, {11, "Ins", "Vlo"},      {12, "Mrk", "Bod"},
};

template <std::size_t N>
std::string CaptionOf(const Caption (&table)[N], int n, bool czech) {
    for (const Caption& c : table) {
        if (c.n == n) {
            return czech ? c.czech : c.english;
        }
    }
    return {};
}

}  // namespace

std::string FunctionButtonCaption(int button, bool czech) {
    return CaptionOf(kFunctionCaptions, button, czech);
}

std::string SnapButtonCaption(int mode, bool czech) {
    return CaptionOf(kSnapCaptions, mode, czech);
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
