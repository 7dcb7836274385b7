// The texts file QV.QVT: 173 messages, the hints of 13 controls and of the 80 buttons of the right
// panel, and the undo hint. Read once at start-up from the program directory.
#pragma once

#include <array>
#include <string>

namespace planorex {

struct CoreState;

constexpr int kMessageCount = 173;
constexpr int kControlHintCount = 13;
constexpr int kButtonHintCount = 80;
constexpr int kUndoButton = 65;  // SpeedButton65
constexpr std::size_t kMaxTextsLine = 255;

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

struct Texts {
    std::array<std::string, kMessageCount> messages;
    std::array<std::string, kControlHintCount> controlHints;
    std::array<std::string, kButtonHintCount> buttonHints;  // SpeedButton1..80 at 0..79
    std::string undoHint;
};

// Reads QV.QVT of the program directory; a missing file leaves every text empty and IoStatus set.
void ReadTexts(CoreState& state);
// The same for a texts file of any name (stored form), for example one given to a batch run.
void ReadTextsFrom(CoreState& state, const std::string& storedName);

// The same from another texts file (stored name), as the --texts option of the program asks.
void ReadTextsFrom(CoreState& state, const std::string& storedName);

// Message n (0..172); empty outside the table.
const std::string& Message(const CoreState& state, int n);

// One texts-file line: a line of at least two characters that begins and ends with a double quote
// loses both, so that a text can keep leading or trailing blanks.
void UnquoteTextsLine(std::string& line);

}  // namespace planorex
