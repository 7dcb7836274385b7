// The icon buttons: `icon n get|set`, their places, hints and pictures loaded from bitmap files.
#include <cstdint>
#include <string>

#include "core/file_names.h"
#include "platform/bitmap.h"
#include "platform/file_layer.h"
#include "script/menus.h"
#include "script/script_state.h"
#include "script/words.h"

namespace planorex {

namespace {

// The picture of a bitmap file (stored name resolved against the program directory); false when
// it cannot be read or is no picture.
bool LoadIconPicture(ScriptState& state, const std::string& text, Bitmap& picture) {
    std::string name = text;
    ResolveFileName(state, "", name);
    std::string bytes;
    if (name.empty() || ReadWholeFile(name, bytes) != kIoOk) {
        return false;
    }
    return DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), picture);
}

}  // namespace

// icon n get V L T W H S$ / icon n set visible left top width height hint [picture...]
void IconCommand(ScriptState& state, Words& words) {
    const int n = words.Integer(1);
    if (n < 1 || n > kIconCount) {
        return;
    }
    IconButtonState& icon = state.menus.icons[static_cast<std::size_t>(n - 1)];
    const std::string& action = words.Word(2);
    if (action == "get") {
        words.SetNumber(3, icon.visible ? 1 : 0);
        words.SetNumber(4, icon.left);
        words.SetNumber(5, icon.top);
        words.SetNumber(6, icon.width);
        words.SetNumber(7, icon.height);
        words.SetText(8, icon.hint);
        return;
    }
    if (action != "set") {
        return;
    }
    auto given = [&words](int i) { return !words.Absent(i) && words.Integer(i) >= 0; };
    if (given(3)) {
        icon.visible = words.Integer(3) != 0;
    }
    if (given(4)) {
        icon.left = words.Integer(4);
    }
    // The upper part of the right panel belongs to the fixed buttons.
    if (given(5) && (n > kRightPanelIcons || words.Integer(5) >= kRightIconsMinimumTop)) {
        icon.top = words.Integer(5);
    }
    if (given(6)) {
        icon.width = words.Integer(6);
    }
    if (given(7)) {
        icon.height = words.Integer(7);
    }
    if (!words.Absent(8)) {
        icon.hint = words.Text(8);
    }
    if (!words.Absent(9)) {
        const std::string file = words.TextFrom(9);
        Bitmap picture;
        if (LoadIconPicture(state, file, picture)) {
            icon.picture = std::move(picture);
            icon.caption.clear();
        } else {
            icon.picture = Bitmap();
            icon.caption = file;
        }
    }
    if (state.shell != nullptr) {
        state.shell->IconChanged(n);
    }
}

}  // namespace planorex
