// Loading fonts into their slots.
#include "render/fonts.h"

#include "platform/file_layer.h"
#include "render/font_file.h"

namespace planorex {

bool LoadFont(FontSet& fonts, const std::string& programDirectory, int n) {
    if (n < 0 || n >= kFontSlotCount) {
        return false;
    }
    FontSlot& slot = fonts.slots[n];
    // Emptied and marked as not loaded before the file is read, so a failed reload does not leave
    // the old font behind.
    slot = FontSlot{};
    fonts.loadedMask &= ~(1u << n);
    std::string image;
    if (ReadWholeFile(programDirectory + FontFileName(n), image) != kIoOk) {
        return false;
    }
    FontSlot loaded;
    if (!ReadFontFile(image, loaded)) {
        return false;
    }
    slot = std::move(loaded);
    fonts.loadedMask |= 1u << n;
    return true;
}

bool EnsureFont(FontSet& fonts, const std::string& programDirectory, int n) {
    // For n out of range Loaded is false and LoadFont refuses it, so the result is false.
    return fonts.Loaded(n) || LoadFont(fonts, programDirectory, n);
}

}  // namespace planorex
