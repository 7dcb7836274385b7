// A statement split into words, and the word operations every statement uses: number of i,
// integer of i, text of i, text from i, text pair from i, set number of i, set text of i.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace planorex {

struct ProgramState;

constexpr int kMaxWords = 63;

struct Argument {
    std::string text;       // the word as written (at most 127 characters), quotes kept
    double value = 0;       // its real value
    std::int32_t integer = 0;  // the real truncated (for a $ word: the variable number)
    int cellIndex = -1;     // for a word ending in #: the number cell
};

struct Arguments {
    std::array<Argument, kMaxWords> word;
    int count = -1;  // number of the last word
};

// Real to 32-bit integer: truncated toward zero; outside -2147483648..4294967295 gives 0, and above
// 2147483647 wraps to the negative value.
std::int32_t TruncateToInteger(double value);

// Splits a statement and evaluates every unquoted word, left to right. Errors go through the
// interpreter's error path.
void SplitStatement(ProgramState& state, std::string_view statement, Arguments& args);

// The word operations on one split statement.
class Words {
public:
    Words(ProgramState& state, Arguments& args) : state_(state), args_(args) {}

    int Count() const { return args_.count; }
    bool Absent(int i) const { return i > args_.count; }
    const std::string& Word(int i) const;  // raw text ("" when absent)
    double Number(int i) const { return Absent(i) ? 0.0 : args_.word[i].value; }
    std::int32_t Integer(int i) const { return Absent(i) ? 0 : args_.word[i].integer; }
    std::string Text(int i);
    std::string TextFrom(int i);
    std::pair<std::string, std::string> TextPairFrom(int i);
    void SetNumber(int i, double value);
    void SetText(int i, std::string_view text);
    // True when word i is one letter or ends in '#', so that SetNumber would store into it.
    bool IsNumberVariable(int i) const;

    ProgramState& state() { return state_; }
    Arguments& args() { return args_; }

private:
    ProgramState& state_;
    Arguments& args_;
};

}  // namespace planorex
