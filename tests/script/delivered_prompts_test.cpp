// The delivered catalogue cs\PROMPTS.TXT: code page 1250 with CR LF, one entry a text, and an entry
// for every text the delivered programs show (prompts, message boxes, dialogs, file dialogs) and
// for nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage1250.h"
#include "script/screen_texts.h"
#include "script/words.h"

namespace planorex {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CatalogueBytes() {
    return ReadFile(std::filesystem::path(PLANOREX_DATA_DIR) / "cs" / "PROMPTS.TXT");
}

// The statements of a program line: split at semicolons outside quoted words.
std::vector<std::string> Statements(const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        }
        if (c == ';' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

std::string Unquoted(const std::string& word) {
    std::string t = word.substr(1);
    if (!t.empty() && t.back() == '"') {
        t.pop_back();
    }
    return t;
}

// The quoted words a statement shows the user. The statement word, or the function word after
// "V =", decides; the words that are no shown texts are left out: the text of an edit field
// (`dialog 3 k set`), the initial name of a file dialog, the picture of a message box.
std::vector<std::string> ShownLiterals(const std::string& statement) {
    Arguments args;
    SplitWordTexts(statement, args);
    if (args.count < 0) {
        return {};
    }
    int head = 0;
    if (args.count >= 2 && args.word[1].text == "=") {
        head = 2;
    }
    const std::string& word = args.word[head].text;
    const std::string second = args.count > head ? args.word[head + 1].text : std::string();
    static const std::set<std::string> showing = {"fptp", "getd",   "input", "getl",  "sketch", "sel",
                                                  "msg",  "dialog", "print", "gmenu", "foname", "fsname"};
    if (showing.count(word) == 0 && !(word == "edit" && second == "mshow")) {
        return {};
    }
    std::set<int> skipped;
    if (word == "dialog" && second == "3") {
        return {};
    }
    if (word == "foname" || word == "fsname") {
        skipped.insert(head + 1);
    }
    if (word == "msg" && second != "err" && second != "info" && second != "cnf") {
        skipped.insert(head + 2);
    }
    if (word == "gmenu") {
        skipped.insert(head + 6);
    }
    std::vector<std::string> out;
    for (int i = head + 1; i <= args.count; ++i) {
        const Argument& a = args.word[static_cast<std::size_t>(i)];
        if (a.form == WordForm::Quoted && skipped.count(i) == 0) {
            std::string text = Unquoted(a.text);
            if (!text.empty()) {
                out.push_back(text);
            }
        }
    }
    return out;
}

// Every shown literal of data/*.QVP, with the programs that show it.
std::map<std::string, std::set<std::string>> DeliveredShownLiterals() {
    std::map<std::string, std::set<std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(PLANOREX_DATA_DIR)) {
        if (entry.path().extension() != ".QVP") {
            continue;
        }
        const std::string bytes = ReadFile(entry.path());
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            std::size_t end = bytes.find('\n', pos);
            if (end == std::string::npos) {
                end = bytes.size();
            }
            std::string line = bytes.substr(pos, end - pos);
            pos = end + 1;
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (line.empty() || line.front() == '/') {
                continue;
            }
            for (const std::string& statement : Statements(line)) {
                for (const std::string& text : ShownLiterals(statement)) {
                    found[text].insert(entry.path().filename().string());
                }
            }
        }
    }
    return found;
}

TEST(DeliveredPrompts, TheCatalogueIsCodePage1250WithCrLf) {
    const std::string bytes = CatalogueBytes();
    ASSERT_FALSE(bytes.empty());
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line " << line << " ends in LF alone";
            ++line;
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "line " << line << ": CR alone";
        } else {
            EXPECT_FALSE(c < 0x20 || c == 0x7f) << "line " << line << ": control character " << int(c);
            // Bytes that code page 1250 leaves undefined.
            EXPECT_FALSE(c == 0x81 || c == 0x83 || c == 0x88 || c == 0x90 || c == 0x98)
                << "line " << line << ": byte " << int(c) << " is no character of code page 1250";
            // A file saved as UTF-8 by mistake: a lead byte of Czech letters with a continuation byte.
            if ((c == 0xc3 || c == 0xc4 || c == 0xc5) && i + 1 < bytes.size()) {
                const unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
                EXPECT_FALSE(next >= 0x80 && next <= 0xbf) << "line " << line << " looks like UTF-8";
            }
        }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(bytes)), bytes);
}

TEST(DeliveredPrompts, EveryEntryIsWellFormedAndItsTextUnique) {
    std::vector<std::string> problems;
    const std::vector<ScreenTextEntry> entries = ParseScreenTexts(CatalogueBytes(), &problems);
    for (const std::string& problem : problems) {
        ADD_FAILURE() << problem;
    }
    ASSERT_GT(entries.size(), 100u);
    std::map<std::string, int> firstLine;
    for (const ScreenTextEntry& e : entries) {
        auto [at, fresh] = firstLine.emplace(e.english, e.line);
        EXPECT_TRUE(fresh) << "\"" << e.english << "\" on line " << e.line << " and line " << at->second;
        EXPECT_FALSE(e.translated.empty()) << "line " << e.line;
        // The Czech text takes the place of the literal: it fits a quoted word of 127 characters.
        EXPECT_LE(e.translated.size(), kMaxWordText - 2) << "line " << e.line;
        // A piece of a built text keeps the spaces that join it to the rest.
        EXPECT_EQ(e.english.front() == ' ', e.translated.front() == ' ') << "line " << e.line;
        EXPECT_EQ(e.english.back() == ' ', e.translated.back() == ' ') << "line " << e.line;
        // A file dialog filter: labels translated, the same patterns in the same places.
        if (e.english.find('|') != std::string::npos) {
            std::vector<std::string> en, cs;
            for (auto* pieces : {&en, &cs}) {
                const std::string& text = pieces == &en ? e.english : e.translated;
                std::size_t from = 0;
                for (;;) {
                    const std::size_t bar = text.find('|', from);
                    pieces->push_back(text.substr(from, bar - from));
                    if (bar == std::string::npos) {
                        break;
                    }
                    from = bar + 1;
                }
            }
            ASSERT_EQ(en.size(), cs.size()) << "line " << e.line;
            for (std::size_t k = 1; k < en.size(); k += 2) {
                EXPECT_EQ(en[k], cs[k]) << "line " << e.line << ": the patterns differ";
            }
        }
    }
}

TEST(DeliveredPrompts, EveryShownLiteralOfTheProgramsHasAnEntryAndEveryEntryIsShown) {
    const std::map<std::string, std::set<std::string>> shown = DeliveredShownLiterals();
    ASSERT_GT(shown.size(), 100u);
    // The extraction itself: a prompt, a piece of a message, a dialog label, a file dialog filter.
    for (const char* text : {"Line - start point (Escape ends):", "Cannot import ", "Text height",
                             "DXF files (*.dxf)|*.dxf;*.DXF|All files (*.*)|*.*"}) {
        EXPECT_EQ(shown.count(text), 1u) << text;
    }
    std::set<std::string> keys;
    for (const ScreenTextEntry& e : ParseScreenTexts(CatalogueBytes(), nullptr)) {
        keys.insert(e.english);
        EXPECT_EQ(shown.count(e.english), 1u)
            << "line " << e.line << ": \"" << e.english << "\" is shown by no delivered program";
    }
    for (const auto& [text, programs] : shown) {
        EXPECT_EQ(keys.count(text), 1u)
            << "\"" << text << "\" (" << *programs.begin() << ") has no entry in cs\\PROMPTS.TXT";
    }
}

TEST(DeliveredPrompts, TheShownWordsAreFoundInTheirStatements) {
    struct Case {
        std::string statement;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"fptp 1 0 \"\" \"Line - start point:\"", {"Line - start point:"}},
        {"R = getd 1 0 \"\" \"Radius:\"", {"Radius:"}},
        {"msg err \"Cannot open \" 301$", {"Cannot open "}},
        {"msg \"Text\" \"MSG_INF\" \"Caption\" \"Hint\" \"Yes\" V \"No\" \"\"",
         {"Text", "Caption", "Hint", "Yes", "No"}},
        {"dialog 2 1 set 1 1 12 16 70 13 -1 \"Text height\"", {"Text height"}},
        {"dialog 3 1 set 1 1 90 12 70 21 -1 \"2.5\"", {}},
        {"301$ = foname \"A.QVD\" \"Drawings (*.QVD)|*.QVD\" \"Open\"", {"Drawings (*.QVD)|*.QVD", "Open"}},
        {"run 1 1 \"DIM.QVP\"", {}},
        {"301$ = \"Cannot open \"", {}},
        {"pdmenu 1 0 set 1 1 \"&File\"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShownLiterals(c.statement), c.shown) << c.statement;
    }
}

}  // namespace
}  // namespace planorex
