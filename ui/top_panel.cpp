// The top panel's texts and pictures from the current properties, and its clicks.
#include "ui/top_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/file_names.h"
#include "core/system_values.h"
#include "core/texts_file.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/interpreter.h"
#include "script/number_text.h"
#include "ui/choosers.h"
#include "ui/message_box.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

// Computes what the top panel shows from the system values and carries out the clicks on its
// fields, property sets and saved views. Nothing is drawn here: ComputeTopPanel returns plain
// data, and the click handlers change the values first and then ask for a refresh through hooks or
// for a redraw. Property sets and saved views follow the same pattern, where storing what is
// already stored empties the slot and a negative layer or scale marks it empty.
constexpr int kFirstPropertySet = 710;
constexpr int kMsgEmptyView = 34;
constexpr int kMaxWidthPicture = 14;

std::string Decimal(long long n) {
    return std::to_string(n);
}

// The stem "WIDTH" with 3 gives BMP\WIDTH3.BMP, which ResolveFileName then rewrites in place.
std::string PictureFile(ProgramState& state, const char* stem, int n) {
    std::string name = std::string("BMP\\") + stem + Decimal(n) + ".BMP";
    ResolveFileName(state, "", name);
    return name;
}

// Sets count from 1 and places from 0, five integers to a set: set 3, place 1 is 710 + 10 + 1 =
// 721.
int PropertySetValue(ProgramState& state, int set, int place) {
    return state.values.Integer(kFirstPropertySet + 5 * (set - 1) + place);
}

// Relies on the five current properties being numbered consecutively from kCurrentLayer, in the
// same order as the places of a set.
bool PropertySetIsCurrent(ProgramState& state, int set) {
    for (int place = 0; place < 5; ++place) {
        if (PropertySetValue(state, set, place) != state.values.Integer(kCurrentLayer + place)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TopPanelView ComputeTopPanel(ProgramState& state) {
    SystemValues& values = state.values;
    TopPanelView view;
    const int layer = values.Integer(kCurrentLayer);
    // A layer number outside 0..255 has no word; 0 stands in, so it shows as neither locked nor
    // off.
    const std::uint32_t word = layer >= 0 && layer <= 255 ? values.LayerWord(layer) : 0;
    const int colour = values.Integer(kCurrentColour);
    const int width = values.Integer(kCurrentWidth);
    const int lineType = values.Integer(kCurrentLineType);
    const int style = values.Integer(kCurrentLineStyle);
    // The layer word packs colour in bits 0 to 7, width in bits 8 to 15 and line style in bits 16
    // to 18: 0x020503 gives colour 3, width 5, style 2.
    const int layerColour = static_cast<int>(word & 0xFF);
    const int layerWidth = static_cast<int>((word >> 8) & 0xFF);
    const int layerStyle = static_cast<int>((word >> 16) & 0x7);
    view.layerText = Message(state, kMsgLayerField) + Decimal(layer) + " ";
    view.colourText = Message(state, kMsgColourField) + Decimal(colour) + " (" + Decimal(layerColour) + ") ";
    view.widthText = Message(state, kMsgWidthField) + Decimal(width) + " (" + Decimal(layerWidth) + ") ";
    view.lineTypeText = Message(state, kMsgLineTypeField) + Decimal(lineType) + " ";
    view.lineStyleText =
        Message(state, kMsgLineStyleField) + Decimal(style) + " (" + Decimal(layerStyle) + ") ";
    view.layerLocked = (word & kLayerLocked) != 0;
    view.layerOff = (word & kLayerOff) != 0;
    // A property of 0 defers to the layer: colour 0 on a layer of colour 3 paints swatch 3, while
    // the text keeps both numbers, "0 (3)". Width and line style work alike below; the line type
    // has no layer value.
    const int swatch = colour != 0 ? colour : layerColour;
    view.swatchColour = swatch >= 0 && swatch <= 255 ? values.ColourValue(swatch) : 0;
    // Widths above 14 share the last picture, so width 20 shows picture 14.
    view.widthPicture = std::min(kMaxWidthPicture, width != 0 ? width : layerWidth);
    view.lineTypePicture = lineType;
    view.lineStylePicture = style != 0 ? style : layerStyle;
    view.scaleText = ScaleLabelText(state);
    return view;
}

std::string ScaleLabelText(ProgramState& state) {
    const double scale = state.values.Real(kViewScale);
    const int format = state.values.Integer(kNumberFormat);
    // Has to come before the reciprocal at the end, which would divide by zero.
    if (scale == 0) {
        return "1:?";
    }
    // The shortest form would show all fifteen digits of a zoom's quotient (1:3.75238095238095);
    // the field shows six significant digits then, which a user can read.
    auto text = [format](double value) {
        if (format < 0 && std::isfinite(value)) {
            char buffer[32];
            // One digit before the point and five after it make the six: 3.75238095238095 is
            // printed as 3.75238e+00 and read back as 3.75238. The shortest form then has no
            // further digits to show.
            std::snprintf(buffer, sizeof buffer, "%.5e", value);
            value = std::strtod(buffer, nullptr);
        }
        return NumberToText(value, format);
    };
    if (scale >= 1) {
        return text(scale) + ":1";
    }
    return "1:" + text(1 / scale);
}

std::string WidthPictureFile(ProgramState& state, int n) {
    return PictureFile(state, "WIDTH", n);
}

std::string LineTypePictureFile(ProgramState& state, int n) {
    return PictureFile(state, "SLINE", n);
}

std::string LineStylePictureFile(ProgramState& state, int n) {
    return PictureFile(state, "TLINE", n);
}

bool PictureChanged(int& shown, int n) {
    if (shown == n) {
        return false;
    }
    shown = n;
    return true;
}

std::array<PropertySetButton, 10> PropertySetButtons(ProgramState& state) {
    std::array<PropertySetButton, 10> buttons{};
    for (int i = 1; i <= 10; ++i) {
        PropertySetButton& b = buttons[static_cast<std::size_t>(i - 1)];
        b.exists = PropertySetValue(state, i, 0) >= 0;
        b.pressed = b.exists && PropertySetIsCurrent(state, i);
    }
    return buttons;
}

void PropertySetClick(ProgramState& state, int i) {
    if (i < 1 || i > 10) {
        return;
    }
    // Without this test the negative layer of an empty set would become the current layer.
    if (PropertySetValue(state, i, 0) < 0) {
        ShowInformationBox(state, Message(state, kMsgEmptyPropertySet));
        RefreshTopPanelNow(state);
        return;
    }
    SystemValues& values = state.values;
    for (int place = 0; place < 5; ++place) {
        values.Integer(kCurrentLayer + place) = PropertySetValue(state, i, place);
    }
    values.takePropertyFromSource.fill(false);
    RefreshTopPanelNow(state);
}

void PropertySetStore(ProgramState& state, int i) {
    if (i < 1 || i > 10) {
        return;
    }
    SystemValues& values = state.values;
    const int first = kFirstPropertySet + 5 * (i - 1);
    if (PropertySetValue(state, i, 0) >= 0 && PropertySetIsCurrent(state, i)) {
        // Only the layer is overwritten, since its sign alone decides whether the set exists; the
        // other four values stay behind unused.
        values.Integer(first) = -1;
    } else {
        for (int place = 0; place < 5; ++place) {
            values.Integer(first + place) = values.Integer(kCurrentLayer + place);
        }
    }
    RefreshTopPanelNow(state);
}

void SavedViewClick(ProgramState& state, int i) {
    if (i < 1 || i > kSavedViewCount) {
        return;
    }
    const ViewRecord saved = ReadView(state.values, i);
    // Written as a negation so that a scale that is not a number counts as empty too.
    if (!(saved.scale > 0)) {
        ShowViewMessage(state, kMsgEmptyView);
        state.view.Hooks().RefreshViewButtons(ViewButtons(state));
        return;
    }
    // The history is pushed while the old view is still the current one; SetCurrentView replaces
    // it below.
    PushHistory(state);
    EndDetailIndicator(state);
    SetCurrentView(state.values, saved);
    Redraw(state);
    state.view.lastSavedView = i;
}

void SavedViewStore(ProgramState& state, int i) {
    if (i < 1 || i > kSavedViewCount) {
        return;
    }
    ViewRecord saved = ReadView(state.values, i);
    const ViewRecord current = CurrentView(state.values);
    if (saved.scale > 0 && SameView(saved, current)) {
        // A scale of -1 fails the test for a positive scale in SavedViewClick, which makes the
        // slot empty.
        saved.scale = -1.0;
        WriteView(state.values, i, saved);
    } else {
        WriteView(state.values, i, current);
    }
    state.view.Hooks().RefreshViewButtons(ViewButtons(state));
    state.window.viewButtonsStale = false;
}

void TopPanelAction(ProgramState& state, const std::string& name) {
    static const char* const kChooserScripts[] = {"TOPLAYER", "TOPCOLOR", "TOPWIDTH", "TOPSLINE", "TOPTLINE"};
    // The built-in chooser is only the fallback for a script that did not run.
    if (RunByName(state, name)) {
        return;
    }
    for (int mode = 1; mode <= 5; ++mode) {
        // The table order must match the chooser modes: TOPWIDTH at index 2 opens mode 3, the
        // width chooser. A name that is not in the table, such as SCALE, does nothing more.
        if (name == kChooserScripts[mode - 1]) {
            OpenTopPanelChooser(state, mode);
            return;
        }
    }
}

void LayerFieldClick(ProgramState& state, KeyModifiers modifiers) {
    const int layer = state.values.Integer(kCurrentLayer);
    if ((modifiers.alt || modifiers.ctrl) && layer >= 0 && layer <= 255) {
        std::int32_t& word = state.values.Integer(kFirstLayer + layer);
        // Alt wins when both keys are held, so one click flips a single bit.
        const std::uint32_t bit = modifiers.alt ? kLayerLocked : kLayerOff;
        word = static_cast<std::int32_t>(static_cast<std::uint32_t>(word) ^ bit);
        RefreshTopPanelNow(state);
        return;
    }
    // A modifier click on a layer outside 0..255 also gets this far and must not start the script.
    if (!modifiers.alt && !modifiers.ctrl) {
        TopPanelAction(state, "TOPLAYER");
    }
}

void RefreshTopPanelNow(ProgramState& state) {
    // Cleared before the hook runs, so a mark set during the refresh is kept.
    state.window.topPanelStale = false;
    if (state.values.hooks != nullptr) {
        state.values.hooks->RefreshTopPanel();
    }
}

}  // namespace planorex
