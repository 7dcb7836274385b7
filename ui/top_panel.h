// The top panel HorniPanel as plain data: the texts, colours and pictures of its fields computed
// from the current properties, and what a click on a field does.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "script/input_request.h"

namespace planorex {

struct ProgramState;

constexpr int kMsgLayerField = 11;
constexpr int kMsgColourField = 14;
constexpr int kMsgWidthField = 17;
constexpr int kMsgLineTypeField = 20;
constexpr int kMsgLineStyleField = 23;
constexpr int kMsgEmptyPropertySet = 62;
constexpr std::uint32_t kLayerOffBackground = 0x0000FF;     // red
constexpr std::uint32_t kLayerLockedBackground = 0xFFFFFF;  // white

// Everything the top panel shows. Texts are code page 1250; colours 0x00BBGGRR.
struct TopPanelView {
    std::string layerText;      // Label2
    std::string colourText;     // Label3
    std::string widthText;      // Label4
    std::string lineTypeText;   // Label5
    std::string lineStyleText;  // Label6
    std::string scaleText;      // Label7
    // Label2's background: the button colour unless the layer is locked (white) or off (red);
    // white text when it is both.
    bool layerLocked = false;
    bool layerOff = false;
    std::uint32_t swatchColour = 0;  // Panel1
    int widthPicture = 0;            // Image1: WIDTHn
    int lineTypePicture = 0;         // Image2: SLINEn
    int lineStylePicture = 0;        // Image3: TLINEn
};

TopPanelView ComputeTopPanel(ProgramState& state);

// Label7: "1:?" for scale 0; s ≥ 1 gives s + ":1"; below 1 "1:" + 1/s (current number format).
std::string ScaleLabelText(ProgramState& state);

// Stored names (resolved against the program directory) of the pictures under BMP\.
std::string WidthPictureFile(ProgramState& state, int n);
std::string LineTypePictureFile(ProgramState& state, int n);
std::string LineStylePictureFile(ProgramState& state, int n);

// A picture is loaded again only when its number changed: true when `shown` differs from n (and
// then remembers n).
bool PictureChanged(int& shown, int n);

// Property set i (1..10): integers 710 + 5(i-1) .. 714 + 5(i-1); it exists while its layer is not
// negative, and is pressed when its five values equal the current properties 702..706.
struct PropertySetButton {
    bool exists = false;
    bool pressed = false;
};
std::array<PropertySetButton, 10> PropertySetButtons(ProgramState& state);

// Left click on property-set button 30 + i: an empty set shows message 62; otherwise its values
// become the current properties and the take-from-source options are cleared.
void PropertySetClick(ProgramState& state, int i);
// Ctrl + right click: a set equal to the current values is emptied, otherwise it takes them.
void PropertySetStore(ProgramState& state, int i);

// Left click on saved-view button i (1..10): shows the view, or message 34 for an empty slot.
void SavedViewClick(ProgramState& state, int i);
// Ctrl + right click: stores the current view in slot i, or empties the slot when it holds it.
void SavedViewStore(ProgramState& state, int i);

// The top-panel action of a field (TOPLAYER, TOPCOLOR, TOPWIDTH, TOPSLINE, TOPTLINE): runs the
// script of that name; when none runs, opens the built-in chooser. SCALE only runs its script.
void TopPanelAction(ProgramState& state, const std::string& name);

// Left click on Label2: Alt toggles the lock bit of the current layer, Ctrl its off bit (the panel
// is refreshed); without modifier TOPLAYER runs.
void LayerFieldClick(ProgramState& state, KeyModifiers modifiers);

// The whole top panel again through the window (clears the stale mark).
void RefreshTopPanelNow(ProgramState& state);

}  // namespace planorex
