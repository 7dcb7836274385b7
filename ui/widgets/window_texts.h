// The messages and control hints of the window, read from the texts file (code page 1250). This is
// the window's own copy until the program's texts table is shared through the program state.
#pragma once

#include <array>
#include <string>

#include "ui/texts_file.h"

namespace planorex {

struct WindowTexts {
    std::array<std::string, kMessageCount> messages;
    std::array<std::string, kControlHintCount> controlHints;
    std::array<std::string, kButtonHintCount> buttonHints;
    std::string undoHint;

    const std::string& Message(int n) const;
};

// Reads the file at hostPath; a missing file leaves every text empty and returns false.
bool ReadWindowTexts(const std::string& hostPath, WindowTexts& texts);

}  // namespace planorex
