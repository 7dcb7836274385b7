// Loading fonts into their slots.
#include "render/fonts.h"

#include <chrono>

#include "platform/file_changes.h"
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

namespace {

std::int64_t SteadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether what was found missing still is: the same folder, no file changed by the program, and the
// folder's stamp the same (when it is due to be looked at).
bool StillMissing(MissingFonts& missing, const std::string& programDirectory, int n) {
    if ((missing.mask >> n & 1u) == 0 || missing.folder != programDirectory ||
        missing.fileChanges != FileChangeCount()) {
        return false;
    }
    const std::int64_t now = SteadyNanoseconds();
    if (now - missing.lastFolderCheck < MissingFonts::kFolderCheckInterval) {
        return true;
    }
    missing.lastFolderCheck = now;
    return FolderStamp(programDirectory) == missing.folderStamp;
}

// Notes font n as missing; what was noted under other circumstances is forgotten.
void NoteMissing(MissingFonts& missing, const std::string& programDirectory, int n, std::uint64_t fileChanges,
                 std::int64_t folderStamp) {
    if (missing.folder != programDirectory || missing.fileChanges != fileChanges ||
        missing.folderStamp != folderStamp) {
        missing.mask = 0;
        missing.folder = programDirectory;
        missing.fileChanges = fileChanges;
        missing.folderStamp = folderStamp;
    }
    missing.lastFolderCheck = SteadyNanoseconds();
    missing.mask |= 1u << n;
}

}  // namespace

bool EnsureFont(FontSet& fonts, const std::string& programDirectory, int n) {
    if (fonts.Loaded(n)) {
        return true;
    }
    if (n < 0 || n >= kFontSlotCount) {
        return false;
    }
    if (StillMissing(fonts.missing, programDirectory, n)) {
        return false;
    }
    // The stamp and the count from before the look, so that a file that comes meanwhile is looked
    // for again.
    const std::uint64_t fileChanges = FileChangeCount();
    const std::int64_t folderStamp = FolderStamp(programDirectory);
    if (LoadFont(fonts, programDirectory, n)) {
        return true;
    }
    NoteMissing(fonts.missing, programDirectory, n, fileChanges, folderStamp);
    return false;
}

}  // namespace planorex
