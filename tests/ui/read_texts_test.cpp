// Reading the texts file: the table of lines, short and long files, the quote rule.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/file_names.h"
#include "core/texts_file.h"
#include "platform/file_layer.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

// A program directory of its own with the given texts file (none when lines is negative).
struct TextsProgram {
    // Each test makes its own instance, so nothing ReadTexts stores in one state reaches another
    // test.
    ProgramState state;
    std::string folder;

    explicit TextsProgram(const std::string& name) {
        // The slash at the end is needed because the file name is appended directly. The result of
        // mkdir is ignored, so a folder from an earlier run is used again, and the unlink below
        // removes its old texts file, which the MissingFile test relies on.
        folder = testing::TempDir() + "texts_" + name + "/";
        ::mkdir(folder.c_str(), 0755);
        ::unlink((folder + "QV.QVT").c_str());
        state.programDirectory = StoredName(folder);
    }
    void Write(const std::string& bytes) {
        ASSERT_EQ(WriteWholeFile(state.programDirectory + "QV.QVT", bytes), kIoOk);
    }
};

// Line numbers start at 1 but message numbers at 0, so message n is expected to read "line n+1".
std::string NumberedLines(int count) {
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        bytes += "line " + std::to_string(i) + "\r\n";
    }
    return bytes;
}

// 266 lines fill the whole table: 1 to 173 are messages 0 to 172, 174 to 186 the control hints,
// 187 to 266 button hints 0 to 79. A message number outside 0 to 172 gives an empty text.
TEST(ReadTexts, TableOfLines) {
    TextsProgram p("full");
    p.Write(NumberedLines(266));
    ReadTexts(p.state);
    EXPECT_EQ(Message(p.state, 0), "line 1");
    EXPECT_EQ(Message(p.state, 172), "line 173");
    EXPECT_EQ(Message(p.state, 173), "");
    EXPECT_EQ(Message(p.state, -1), "");
    EXPECT_EQ(p.state.texts.controlHints[kHintEdit1], "line 174");
    EXPECT_EQ(p.state.texts.controlHints[kHintLabel7], "line 186");
    EXPECT_EQ(p.state.texts.buttonHints[0], "line 187");
    EXPECT_EQ(p.state.texts.buttonHints[79], "line 266");
    EXPECT_EQ(p.state.texts.undoHint, "line 251");
    EXPECT_EQ(IoStatus(p.state), 0);
}

TEST(ReadTexts, LongerFileGivesTheSameTable) {
    TextsProgram a("exact");
    a.Write(NumberedLines(266));
    ReadTexts(a.state);
    TextsProgram b("longer");
    // The 34 lines past 266 must change nothing.
    b.Write(NumberedLines(300));
    ReadTexts(b.state);
    EXPECT_EQ(a.state.texts.messages, b.state.texts.messages);
    EXPECT_EQ(a.state.texts.controlHints, b.state.texts.controlHints);
    EXPECT_EQ(a.state.texts.buttonHints, b.state.texts.buttonHints);
}

TEST(ReadTexts, ShortFileLeavesTheRestEmpty) {
    TextsProgram p("short");
    p.Write(NumberedLines(100));
    ReadTexts(p.state);
    EXPECT_EQ(Message(p.state, 99), "line 100");
    EXPECT_EQ(Message(p.state, 100), "");
    EXPECT_EQ(Message(p.state, 172), "");
    EXPECT_EQ(p.state.texts.controlHints[0], "");
    EXPECT_EQ(p.state.texts.buttonHints[79], "");
    EXPECT_EQ(p.state.texts.undoHint, "");
}

TEST(ReadTexts, MissingFile) {
    TextsProgram p("missing");
    // An old text is planted to show that the table is emptied even when there is no file to read.
    p.state.texts.messages[3] = "old";
    ReadTexts(p.state);
    EXPECT_EQ(Message(p.state, 3), "");
    EXPECT_EQ(IoStatus(p.state), kIoFileNotFound);
}

TEST(ReadTexts, QuoteRuleAndLongLines) {
    TextsProgram p("quotes");
    std::string long_line(300, 'x');
    // Lines end here with CR LF, a lone LF, a lone CR and, for the last, nothing; each must still
    // count as one line. The 300 characters are cut to 255.
    p.Write("\"  word  \"\r\n\"\r\n\"open\r\nclose\"\r\n\"\"\r\n" + long_line + "\nlf only\rcr only\r\nlast");
    ReadTexts(p.state);
    EXPECT_EQ(Message(p.state, 0), "  word  ");
    EXPECT_EQ(Message(p.state, 1), "\"");
    EXPECT_EQ(Message(p.state, 2), "\"open");
    EXPECT_EQ(Message(p.state, 3), "close\"");
    EXPECT_EQ(Message(p.state, 4), "");
    EXPECT_EQ(Message(p.state, 5), std::string(255, 'x'));
    EXPECT_EQ(Message(p.state, 6), "lf only");
    EXPECT_EQ(Message(p.state, 7), "cr only");
    EXPECT_EQ(Message(p.state, 8), "last");
    EXPECT_EQ(Message(p.state, 9), "");
}

TEST(UnquoteTextsLine, Rule) {
    // Quotes go only as a pair around the whole line. A single quote cannot be both ends, and a"b"
    // stays because it does not begin with one.
    const std::pair<const char*, const char*> cases[] = {
        {"\"ab\"", "ab"}, {"\"\"", ""}, {"\"", "\""}, {"\"a", "\"a"}, {"a\"", "a\""}, {"a\"b\"", "a\"b\""}};
    for (auto [line, expected] : cases) {
        std::string text = line;
        UnquoteTextsLine(text);
        EXPECT_EQ(text, expected) << line;
    }
}

}  // namespace
}  // namespace planorex
