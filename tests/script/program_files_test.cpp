// Program files: normalisation of source lines, loading at a start line, menu lines, the compiled
// form and the compiler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter_fixture.h"

namespace planorex {
namespace {

// A string rather than a character, so that it can be joined to the literals in the expected
// lines.
const std::string kSep(1, kStatementSeparator);

// Outside quotes, runs of blanks and tabs shrink to one blank, blanks around a semicolon go, and
// empty statements vanish, so the first case leaves just two statements. Inside quotes blanks,
// tabs and semicolons are kept as they are.
TEST(Normalise, WhiteSpaceSeparatorsAndQuotes) {
    struct Case {
        std::string raw;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"  A = 1 ;  ;B = 2  ;", "A = 1" + kSep + "B = 2"},
        {"A$ = \"x ; y\"", "A$ = \"x ; y\""},
        {"A\t\t=  1", "A = 1"},
        {";A = 1", "A = 1"},
        {"A = 1;;;", "A = 1"},
        {"A = 1 ; B = 2", "A = 1" + kSep + "B = 2"},
        {"print \"a  \tb\";stop", "print \"a  \tb\"" + kSep + "stop"},
        {"print \"a" + kSep + "b\"", "print \"a b\""},  // a separator inside quotes becomes a blank
        {"   ", ""},
        {"", ""},
        {"@L ;x", "@L" + kSep + "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormaliseLine(c.raw), c.expected) << c.raw;
    }
    // A longer line is cut to 127 characters, not rejected.
    EXPECT_EQ(NormaliseLine(std::string(200, 'x')).size(), 127u);
}

TEST(Normalise, RemoveComments) {
    EXPECT_EQ(RemoveComments("/ all"), "");
    // A slash opens a comment only at the start of a statement, and the comment takes the rest of
    // the line with it, B = 2 included. In 1/2 the slash is a division and stays.
    EXPECT_EQ(RemoveComments("A = 1" + kSep + "/ note" + kSep + "B = 2"), "A = 1");
    EXPECT_EQ(RemoveComments("A = 1/2"), "A = 1/2");
}

TEST(Normalise, TextLines) {
    EXPECT_EQ(SplitSourceLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A line end closes a line and does not open another: two of them give two lines, not three.
    // Empty text therefore has no lines at all.
    EXPECT_EQ(SplitSourceLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitSourceLines("").empty());
}

// These lines are labels to be compared, not statements to be run.
std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        lines.push_back("L" + std::to_string(i));
    }
    return lines;
}

TEST(LoadProgram, LongProgramsKeepTheirFirstLinesOnly) {
    InterpreterProgram p;
    p.WriteFile("BIG.QVP", NumberedLines(1200));
    ASSERT_TRUE(LoadProgram(p.state, "BIG.QVP", 1));
    EXPECT_EQ(p.Line(1), "L1");
    EXPECT_EQ(p.Line(999), "L999");
    EXPECT_EQ(p.ip.loadedLineCount, 999);
    p.ip.area.Set(499, "before");
    ASSERT_TRUE(LoadProgram(p.state, "BIG.QVP", 500));
    EXPECT_EQ(p.Line(499), "before");
    EXPECT_EQ(p.Line(500), "L1");
    EXPECT_EQ(p.Line(999), "L500");
    EXPECT_NE(p.ip.programName.find("BIG.QVP"), std::string::npos);
}

TEST(LoadProgram, StartLineZeroDropsTheFirstLine) {
    InterpreterProgram p;
    p.ip.area.Set(0, "zero");
    p.WriteFile("P.QVP", {"first", "second", "third"});
    ASSERT_TRUE(LoadProgram(p.state, "P.QVP", 0));
    EXPECT_EQ(p.Line(0), "zero");
    EXPECT_EQ(p.Line(1), "second");
    EXPECT_EQ(p.Line(2), "third");
    EXPECT_EQ(p.ip.loadedLineCount, 2);
}

TEST(LoadProgram, LinesAfterTheProgramStay) {
    InterpreterProgram p;
    p.ip.area.Set(3, "old three");
    p.WriteFile("P.QVP", {"one", "two"});
    ASSERT_TRUE(LoadProgram(p.state, "P.QVP", 1));
    EXPECT_EQ(p.Line(3), "old three");
    // A missing file and an empty name fail, whereas a file that exists but holds nothing loads
    // successfully.
    EXPECT_FALSE(LoadProgram(p.state, "NONE.QVP", 1));
    EXPECT_FALSE(LoadProgram(p.state, "", 1));
    p.WriteBytes("EMPTY.QVP", "");
    EXPECT_TRUE(LoadProgram(p.state, "EMPTY.QVP", 1));
}

TEST(LoadLine, MenuLines) {
    InterpreterProgram p;
    p.WriteFile("M.QVM", {"  A = 1 ;B = 2", "", "/ comment"});
    p.ip.area.Set(2, "untouched");
    EXPECT_TRUE(LoadLine(p.state, "M.QVM", 1));
    EXPECT_EQ(p.Line(1), "A = 1" + kSep + "B = 2");
    EXPECT_EQ(p.Line(2), "untouched");
    EXPECT_FALSE(LoadLine(p.state, "M.QVM", 2));
    EXPECT_FALSE(LoadLine(p.state, "M.QVM", 3));
    EXPECT_FALSE(LoadLine(p.state, "M.QVM", 4));
    EXPECT_FALSE(LoadLine(p.state, "M.QVM", 0));
}

std::array<std::uint8_t, 256> TestKey(std::uint8_t seed) {
    std::array<std::uint8_t, 256> key{};
    for (int i = 0; i < 256; ++i) {
        // The cast keeps the low eight bits. As 97 is odd, the 256 entries of a table all differ,
        // and another seed shifts them by a multiple of 31.
        key[i] = static_cast<std::uint8_t>(i * 97 + seed * 31 + 7);
    }
    return key;
}

TEST(CompiledForm, RoundTripHidesTheText) {
    const std::vector<std::string> lines = {"A = 1" + kSep + "B = 2", "", "print \"secret words\"", "stop"};
    std::string file = BuildCompiledFile(lines, TestKey(3));
    // The cast is needed because char may be signed, and a mark above 127 would then compare as a
    // negative number.
    ASSERT_EQ(static_cast<std::uint8_t>(file[0]), kCompiledFileMark);
    EXPECT_EQ(file.find("secret"), std::string::npos);
    EXPECT_EQ(file.find("print"), std::string::npos);
    std::vector<std::string> read;
    // The reader is given no key, so the file has to carry what is needed to decode it. The empty
    // second line must come back too, or the later lines would change their numbers.
    ASSERT_TRUE(ReadCompiledFile(file, read));
    EXPECT_EQ(read, lines);
    // Another key table gives other bytes for the same text.
    EXPECT_NE(BuildCompiledFile(lines, TestKey(4)).substr(262 + 12), file.substr(262 + 12));
}

TEST(CompiledForm, TrailingEmptyLinesAreNotRestored) {
    std::vector<std::string> read;
    ASSERT_TRUE(ReadCompiledFile(BuildCompiledFile({"stop", "", ""}, TestKey(1)), read));
    EXPECT_EQ(read, (std::vector<std::string>{"stop"}));
}

TEST(CompiledForm, AnyChangedOrMissingByteIsCorrupt) {
    const std::string file = BuildCompiledFile({"A = 1", "stop"}, TestKey(9));
    std::vector<std::string> read;
    // Starts at byte 270, behind the 256-byte table. Flipping a single bit of one byte must be
    // enough for the file to be refused.
    for (std::size_t i = 2 + 12 + 256; i < file.size(); ++i) {  // the check word and the records
        std::string changed = file;
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_FALSE(ReadCompiledFile(changed, read)) << i;
    }
    // Tries each shorter length from 0 up, so cuts inside the header and between records are
    // refused as well.
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_FALSE(ReadCompiledFile(file.substr(0, size), read)) << size;
    }
}

TEST(Compile, CompiledProgramLoadsMarkedAndRuns) {
    InterpreterProgram p;
    p.WriteFile("P.QVP", {"/ a comment line", "A = 1;/ rest", "@L;B = 2", "stop \"done\""});
    int lines = 0;
    ASSERT_TRUE(CompileProgram(p.state, "P.QVP", lines));
    // The count includes the comment line, although none of its text is kept.
    EXPECT_EQ(lines, 4);
    EXPECT_EQ(p.ReadBytes("P.QVP").find("done"), std::string::npos);
    // Emptied so that what is found below can only come from the load.
    for (int n = 1; n <= 10; ++n) {
        p.ip.area.Set(n, "");
    }
    ASSERT_TRUE(LoadProgram(p.state, "P.QVP", 1));
    EXPECT_TRUE(p.ip.area.Compiled(2));
    // The comment becomes an empty line instead of being removed, which keeps the second line at
    // number 2.
    EXPECT_EQ(p.Line(1), "");
    EXPECT_EQ(p.Line(2), "A = 1");
    // The same line is visible as program text but reads as empty when taken as a string variable,
    // so a script cannot get at compiled text that way.
    EXPECT_EQ(p.ip.area.Variable(2), "");
    EXPECT_FALSE(LoadLine(p.state, "P.QVP", 2));  // no single lines from a compiled file
    ASSERT_TRUE(RunByName(p.state, "P"));
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_EQ(p.Letter('B'), 2);
    EXPECT_EQ(p.shell.commandLine, "done");
}

TEST(Compile, CorruptFileReportsAndFails) {
    InterpreterProgram p;
    p.WriteFile("P.QVP", {"A = 1", "stop"});
    int lines = 0;
    ASSERT_TRUE(CompileProgram(p.state, "P.QVP", lines));
    std::string bytes = p.ReadBytes("P.QVP");
    // One flipped bit in the last byte is enough to make the load fail.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x20);
    p.WriteBytes("P.QVP", bytes);
    EXPECT_FALSE(LoadProgram(p.state, "P.QVP", 1));
    EXPECT_EQ(p.Messages(), "QVP file is corrupt");
    EXPECT_FALSE(RunByName(p.state, "P"));
}

TEST(Compile, EmptyFileAfterALongerProgramWritesNothing) {
    InterpreterProgram p;
    p.WriteFile("LONG.QVP", {"A = 1", "B = 2", "stop"});
    // Leaves three lines in the program area. Compiling the empty file next must not pick them up,
    // and the count has to go from -1 to 0.
    ASSERT_TRUE(LoadProgram(p.state, "LONG.QVP", 1));
    p.WriteBytes("E.QVP", "");
    int lines = -1;
    ASSERT_TRUE(CompileProgram(p.state, "E.QVP", lines));
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(p.ReadBytes("E.QVP"), "");
}

TEST(Compile, OnlyCommentsWritesNothingButSucceeds) {
    InterpreterProgram p;
    p.WriteFile("C.QVP", {"/ one", "/ two"});
    p.RunLines({"compile \"C.QVP\""});
    EXPECT_EQ(p.Messages(), "2 lines compiled in C.QVP");
    // No statement is left to store, so the source stays on disk as it was, while the message
    // still counts both lines.
    EXPECT_EQ(p.ReadBytes("C.QVP"), "/ one\r\n/ two\r\n");
}

}  // namespace
}  // namespace planorex
