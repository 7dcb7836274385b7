// The messages and control hints of the window, read from the texts file (code page 1250). This is
// the window's own copy until the program's texts table is shared through the program state.
#pragma once

#include <array>
#include <string>

namespace planorex {

constexpr int kMessageCount = 173;
constexpr int kControlHintCount = 13;  // Edit1, Label1, Label2..Label7 with Panel1 and Image1..Image4
constexpr int kButtonHintCount = 80;   // SpeedButton1..SpeedButton80

// Control hints in file order.
enum ControlHint {
    kHintEdit1,
    kHintLabel1,
    kHintLabel2,
    kHintLabel3,
    kHintPanel1,
    kHintLabel4,
    kHintImage1,
    kHintLabel5,
    kHintImage2,
    kHintLabel6,
    kHintImage3,
    kHintImage4,
    kHintLabel7,
};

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
