// Reading the catalogue of shown texts.
#include "script/screen_texts.h"

#include "platform/file_layer.h"
#include "platform/user_language.h"
#include "script/script_state.h"

namespace planorex {

namespace {

// The text between the first and the last quotation mark after the keyword; false without two.
bool QuotedRest(std::string_view line, std::size_t from, std::string& text) {
    const std::size_t first = line.find('"', from);
    const std::size_t last = line.rfind('"');
    if (first == std::string_view::npos || last == first) {
        return false;
    }
    for (std::size_t k = from; k < first; ++k) {
        if (line[k] != ' ') {
            return false;
        }
    }
    for (std::size_t k = last + 1; k < line.size(); ++k) {
        if (line[k] != ' ') {
            return false;
        }
    }
    text.assign(line.substr(first + 1, last - first - 1));
    return true;
}

bool StartsWith(std::string_view line, std::string_view word) {
    return line.substr(0, word.size()) == word;
}

}  // namespace

std::vector<ScreenTextEntry> ParseScreenTexts(std::string_view bytes, std::vector<std::string>* problems) {
    std::vector<ScreenTextEntry> entries;
    auto report = [problems](int line, const char* what) {
        if (problems != nullptr) {
            problems->push_back("line " + std::to_string(line) + ": " + what);
        }
    };
    bool haveId = false;
    ScreenTextEntry pending;
    int number = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::string text;
        if (StartsWith(line, "msgid ")) {
            if (haveId) {
                report(pending.line, "msgid without msgstr");
            }
            haveId = QuotedRest(line, 6, text);
            if (!haveId) {
                report(number, "msgid without a quoted text");
                continue;
            }
            pending = ScreenTextEntry{std::move(text), std::string(), number};
        } else if (StartsWith(line, "msgstr ")) {
            if (!haveId) {
                report(number, "msgstr without msgid");
                continue;
            }
            haveId = false;
            if (!QuotedRest(line, 7, text)) {
                report(number, "msgstr without a quoted text");
                continue;
            }
            pending.translated = std::move(text);
            entries.push_back(std::move(pending));
        } else {
            report(number, "neither msgid, msgstr nor a comment");
        }
    }
    if (haveId) {
        report(pending.line, "msgid without msgstr");
    }
    return entries;
}

void LoadScreenTexts(ScriptState& state) {
    ScreenTexts& texts = state.screenTexts;
    texts.active = false;
    texts.translations.clear();
    if (!CzechLocale()) {
        return;
    }
    std::string bytes;
    if (ReadWholeFile(state.programDirectory + "cs\\PROMPTS.TXT", bytes) != kIoOk) {
        return;
    }
    for (ScreenTextEntry& entry : ParseScreenTexts(bytes, nullptr)) {
        // The first entry of a text holds.
        texts.translations.emplace(std::move(entry.english), std::move(entry.translated));
    }
    texts.active = !texts.translations.empty();
}

const std::string* FindScreenText(const ScreenTexts& texts, std::string_view english) {
    if (!texts.active) {
        return nullptr;
    }
    auto found = texts.translations.find(english);
    return found == texts.translations.end() ? nullptr : &found->second;
}

}  // namespace planorex
