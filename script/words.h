// A statement split into words, and the word operations every statement uses: number of i,
// integer of i, text of i, text from i, text pair from i, set number of i, set text of i.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace planorex {

struct ScriptState;

constexpr int kMaxWords = 63;
constexpr std::size_t kMaxWordText = 127;
constexpr std::size_t kMaxIntermediateText = 255;

// What the split found out about a word, so that a cached split can be evaluated again cheaply.
enum class WordForm : std::uint8_t {
    Quoted,    // "..." (value 0)
    Decimal,   // the whole word is a decimal real: `constant`
    Letter,    // a letter variable, perhaps signed and with a $ or # suffix: `letter`
    Constant,  // what remains after suffix and sign is a fixed value: `constant`
    NoValue,   // what remains after suffix and sign can never be a value (command words)
    General,   // what remains goes through the value parser at every evaluation
};

struct Argument {
    std::string text;          // the word as written (at most 127 characters), quotes kept
    double value = 0;          // its real value
    std::int32_t integer = 0;  // the real truncated (for a $ word: the variable number)
    int cellIndex = -1;        // for a word ending in #: the number cell (may be out of 0..999)

    // Set by the split (SplitWordTexts), read by the evaluation.
    WordForm form = WordForm::NoValue;
    char suffix = 0;      // '$', '#' or 0
    bool negate = false;  // a leading '-' before what remains
    char letter = 0;      // WordForm::Letter
    double constant = 0;  // WordForm::Decimal and WordForm::Constant

    // Set by the evaluation: the word has a numeric value (a decimal, a letter variable, a number
    // cell or a text the value parser accepts; never a quoted or a $ word).
    bool numeric = false;
};

struct Arguments {
    std::array<Argument, kMaxWords> word;
    int count = -1;  // number of the last word
};

// Real to 32-bit integer: truncated toward zero; outside -2147483648..4294967295 gives 0, and above
// 2147483647 wraps to the negative value.
std::int32_t TruncateToInteger(double value);

// Splits a statement and evaluates every unquoted word, left to right. Errors go through the
// interpreter's error path. Equivalent to SplitWordTexts followed by EvaluateWords.
void SplitStatement(ScriptState& state, std::string_view statement, Arguments& args);

// The two steps of SplitStatement. SplitWordTexts depends on the text only, so its result may be
// kept (per line version) and evaluated again with EvaluateWords each time the statement runs;
// EvaluateWords changes only value, integer, cellIndex and numeric.
void SplitWordTexts(std::string_view statement, Arguments& args);
void EvaluateWords(ScriptState& state, Arguments& args);
// Evaluates one word of a split (used by EvaluateWords; also for a word changed by a command).
void EvaluateWord(ScriptState& state, Argument& word);
// Sets the split fields of a word from its text (used by SplitWordTexts).
void ClassifyWord(Argument& word);

// The word operations on one split statement.
class Words {
  public:
    Words(ScriptState& state, Arguments& args) : state_(state), args_(args) {}

    int Count() const { return args_.count; }
    bool Absent(int i) const { return i < 0 || i > args_.count; }
    const std::string& Word(int i) const;  // raw text ("" when absent)
    double Number(int i) const { return Absent(i) ? 0.0 : args_.word[i].value; }
    std::int32_t Integer(int i) const { return Absent(i) ? 0 : args_.word[i].integer; }
    std::string Text(int i);
    std::string TextFrom(int i);
    // Appends text of i to out (at most 255 characters in out). Shown: a quoted word is taken in the
    // user's language when the catalogue of shown texts has it.
    void AppendText(int i, std::string& out, bool shown = false);
    std::pair<std::string, std::string> TextPairFrom(int i);
    // Text of i and text from i as the user sees them: each quoted word in the user's language (the
    // parts that variables and numbers give stay as they are). For prompts, message boxes, dialog
    // captions and file dialog titles and filters; never for what is stored or compared.
    std::string ShownText(int i);
    std::string ShownTextFrom(int i);
    void SetNumber(int i, double value);
    void SetText(int i, std::string_view text);
    // True when word i is one letter or ends in '#', so that SetNumber would store into it.
    bool IsNumberVariable(int i) const;
    bool Quoted(int i) const { return !Absent(i) && args_.word[i].form == WordForm::Quoted; }
    bool IsStringVariable(int i) const { return !Absent(i) && args_.word[i].suffix == '$'; }
    bool HasNumericValue(int i) const { return !Absent(i) && args_.word[i].numeric; }

    ScriptState& state() { return state_; }
    Arguments& args() { return args_; }

  private:
    ScriptState& state_;
    Arguments& args_;
};

}  // namespace planorex
