// The catalogue of the texts the delivered programs show (prompts, message boxes, dialog captions,
// file dialog titles and filters): each English literal as a program writes it, and its text in the
// user's language. The words that show a text look their quoted words up in it (Words::ShownText).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace planorex {

struct ScriptState;

// Looked up by the bytes of a word without making a string of them.
struct ScreenTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct ScreenTexts {
    // Off (English): every text stays as the program writes it, and nothing is looked up.
    bool active = false;
    std::unordered_map<std::string, std::string, ScreenTextHash, std::equal_to<>> translations;
};

// One entry of a catalogue file, with the line of its msgid (1-based).
struct ScreenTextEntry {
    std::string english;
    std::string translated;
    int line = 0;
};

// A catalogue file in the manner of gettext, code page 1250: pairs of lines
//     msgid "English literal"
//     msgstr "its translation"
// The text is what lies between the first and the last quotation mark of the line, as it stands (a
// literal of a program holds no quotation mark, so there are no escapes). Lines starting with # and
// empty lines are comments. Lines end in CR LF or LF. Each malformed line is reported in problems
// ("line N: ..."); the entries read so far are kept.
std::vector<ScreenTextEntry> ParseScreenTexts(std::string_view bytes, std::vector<std::string>* problems);

// Under a Czech locale reads cs\PROMPTS.TXT of the program directory into the catalogue and turns it
// on; otherwise, or when the file cannot be read, turns it off. Run once, after the program
// directory is set.
void LoadScreenTexts(ScriptState& state);

// The text in the user's language, or nullptr when the catalogue has none for it.
const std::string* FindScreenText(const ScreenTexts& texts, std::string_view english);

}  // namespace planorex
