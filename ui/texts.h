// The texts of the user interface, read once from the texts file QV.QVT: 173 messages, the hints of
// 13 controls of the main window and of the right panel's first 80 buttons, and the undo hint.
#pragma once

#include <array>
#include <string>

namespace planorex {

constexpr int kMessageCount = 173;
constexpr int kControlHintCount = 13;
constexpr int kButtonHintCount = 80;

struct Texts {
    std::array<std::string, kMessageCount> messages;  // code page 1250
    // Edit1, Label1, Label2, Label3, Panel1, Label4, Image1, Label5, Image2, Label6, Image3, Image4, Label7.
    std::array<std::string, kControlHintCount> controlHints;
    std::array<std::string, kButtonHintCount> buttonHints;  // SpeedButton1..SpeedButton80
    std::string undoHint;                                   // a copy of the hint of SpeedButton65
};

// Message n; empty outside 0..172.
inline const std::string& Message(const Texts& texts, int n) {
    static const std::string none;
    return n >= 0 && n < kMessageCount ? texts.messages[n] : none;
}

}  // namespace planorex
