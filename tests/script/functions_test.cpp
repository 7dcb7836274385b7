// The functions of the assignment forms.
#include "script/functions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <numbers>

#include "expression_fixture.h"
#include "platform/file_layer.h"
#include "script/number_text.h"

namespace planorex {
namespace {

// Statements run through ExpressionProgram::Assign, which clears the error flag, splits the text
// and executes the assignment; the tests then read the result from a letter or a string line, and
// some also check TakeError for an error box. The table tests build a new program for each row, so
// no letter, switch or message carries over. The tests that keep one program rely on the order of
// their statements, as when a key is read twice or a file search is continued. System values and
// host fields are set before the statement that depends on them.
constexpr double kPi = std::numbers::pi;

// Shared by the numeric and the quadrant tables. Both loops read letter A, so a statement put here
// must assign to A.
struct Case {
    const char* statement;
    double expected;
};

TEST(Functions, Numeric) {
    // not complements the bits, so 5 gives -6, and int cuts towards zero, so -2.7 gives -2 and not
    // -3. asc and pos count characters from 1; 0 therefore means no such character, or no match.
    const Case cases[] = {
        {"A = pi", kPi},
        {"A = not 0", -1},
        {"A = not 5", -6},
        {"A = int -2.7", -2},
        {"A = int 1e12", 1e12},  // a real, not a 32-bit integer
        {"A = abs -4", 4},
        {"A = min 3 -1 2", -1},
        {"A = max 3 -1 2", 3},
        {"A = dist 0 0 3 4", 5},
        {"A = sqrt 16", 4},
        {"A = cos 0", 1},
        {"A = sin 0", 0},
        {"A = atn 1", kPi / 4},
        {"A = exp 0", 1},
        {"A = ln 1", 0},
        {"A = len \"abc\" \"de\"", 5},
        {"A = asc 2 \"abc\"", 'b'},
        {"A = asc 4 \"abc\"", 0},
        {"A = asc 0 \"abc\"", 0},
        {"A = pos \"c\" \"abcabc\"", 3},
        {"A = pos \"x\" \"abc\"", 0},
        {"A = pos \"\" \"abc\"", 0},
        {"A = ret", 0},
        {"A = dgr 3.14159265358979", 180},
        {"A = rad 90", kPi / 2},
        {"A = rad 450", kPi / 2},  // reduced modulo 2 pi
    };
    for (const Case& c : cases) {
        ExpressionProgram p;
        p.Assign(c.statement);
        EXPECT_NEAR(p.Letter('A'), c.expected, 1e-9) << c.statement;
        // Several rows expect 0, so the value alone would not show that a statement was accepted;
        // the empty error text does.
        EXPECT_EQ(p.TakeError(), "") << c.statement;
    }
}

TEST(Functions, AngleQuadrants) {
    // The direction from the first point to the second is given in the range from 0 up to 2 pi, so
    // straight down is 3 pi / 2 and not -pi / 2. Two equal points have no direction and give 0.
    const Case cases[] = {
        {"A = angle 0 0 1 0", 0},
        {"A = angle 0 0 1 1", kPi / 4},
        {"A = angle 0 0 0 1", kPi / 2},
        {"A = angle 0 0 -1 1", 3 * kPi / 4},
        {"A = angle 0 0 -1 0", kPi},
        {"A = angle 0 0 -1 -1", 5 * kPi / 4},
        {"A = angle 0 0 0 -1", 3 * kPi / 2},
        {"A = angle 0 0 1 -1", 7 * kPi / 4},
        {"A = angle 2 2 2 2", 0},
    };
    for (const Case& c : cases) {
        ExpressionProgram p;
        p.Assign(c.statement);
        EXPECT_NEAR(p.Letter('A'), c.expected, 1e-12) << c.statement;
    }
}

TEST(Functions, AngleUnits) {
    ExpressionProgram p;
    // With this unit a half turn is 200, where the numeric table gets 180 with the unit left as
    // the fixture sets it; 100 is then a quarter turn.
    p.state.values.Integer(kAngleUnit) = 1;
    p.Assign("A = dgr 3.14159265358979");
    EXPECT_NEAR(p.Letter('A'), 200, 1e-9);
    p.Assign("A = rad 100");
    EXPECT_NEAR(p.Letter('A'), kPi / 2, 1e-12);
    // Here the number stays in radians but is still reduced by full turns: 7 becomes 7 - 2 pi,
    // about 0.717.
    p.state.values.Integer(kAngleUnit) = 2;
    p.Assign("A = dgr 7");
    EXPECT_NEAR(p.Letter('A'), 7 - 2 * kPi, 1e-12);
}

TEST(Functions, Random) {
    ExpressionProgram p;
    for (int i = 0; i < 200; ++i) {
        p.Assign("A = rnd");
        EXPECT_GE(p.Letter('A'), 0);
        EXPECT_LT(p.Letter('A'), 1);
        p.Assign("B = rnd 3");
        // The argument is an excluded upper limit, and comparing with the three whole numbers also
        // rejects any fraction.
        EXPECT_TRUE(p.Letter('B') == 0 || p.Letter('B') == 1 || p.Letter('B') == 2);
    }
}

TEST(Functions, BinaryNumbers) {
    // The sign of the type matters: 65535 fits two bytes only without a sign, while -2 and -100000
    // need the signed types. 4 and 8 hold reals; 1.5 is exact in four bytes, but 0.1 would not
    // survive the comparison below unless kept in eight.
    const struct {
        int type;
        double value;
        int bytes;
    } cases[] = {{2, 65535, 2}, {-2, -2, 2}, {4, 1.5, 4}, {-4, -100000, 4}, {8, 0.1, 8}};
    for (const auto& c : cases) {
        ExpressionProgram p;
        std::string statement = "1$ = bin " + std::to_string(c.type) + " " + NumberToText(c.value);
        p.Assign(statement);
        ASSERT_EQ(p.Line(1).size(), static_cast<std::size_t>(c.bytes)) << statement;
        // Set beforehand so that the 0 expected below proves that a successful conversion clears
        // the flag.
        p.state.values.Integer(kConversionFailed) = 1;
        p.Assign("A = bin " + std::to_string(c.type) + " 1$");
        EXPECT_DOUBLE_EQ(p.Letter('A'), c.value) << statement;
        EXPECT_EQ(p.state.values.Integer(kConversionFailed), 0);
    }
    ExpressionProgram p;
    // One type serves all the values that follow, and their bytes are joined: 258 is 1 * 256 + 2,
    // giving 02 01, and 1 gives 01 00. The expected string needs its explicit length because it
    // contains a zero byte.
    p.Assign("1$ = bin 2 258 1");
    EXPECT_EQ(p.Line(1), std::string("\x02\x01\x01\x00", 4));  // little-endian
    p.Assign("1$ = bin 3 1 2");
    EXPECT_EQ(p.Line(1), "");  // an unknown type stops at once
    p.state.values.Integer(kConversionFailed) = 0;
    // A value other than 0 shows that the short string really stores 0 in A; the conversion flag
    // stays clear in this case.
    p.Letter('A') = 9;
    p.Assign("A = bin 4 \"ab\"");  // shorter than the type
    EXPECT_EQ(p.Letter('A'), 0);
    EXPECT_EQ(p.state.values.Integer(kConversionFailed), 0);
}

TEST(Functions, IntersectionOfTwoCircles) {
    ExpressionProgram p;
    // After the four result letters come centre and radius of each circle. The common chord lies
    // at x = 4, half of 8, and its half length is sqrt(25 - 16) = 3; the point with positive y is
    // expected first.
    p.Assign("N = isec A B C D 0 0 5 8 0 5");
    EXPECT_EQ(p.Letter('N'), 2);
    EXPECT_NEAR(p.Letter('A'), 4, 1e-12);
    EXPECT_NEAR(p.Letter('B'), 3, 1e-12);
    EXPECT_NEAR(p.Letter('C'), 4, 1e-12);
    EXPECT_NEAR(p.Letter('D'), -3, 1e-12);
    p.Assign("N = isec A B C D 0 0 5 10 0 5");  // touching
    EXPECT_EQ(p.Letter('N'), 1);
    EXPECT_NEAR(p.Letter('A'), 5, 1e-12);
    EXPECT_NEAR(p.Letter('B'), 0, 1e-12);
    p.Assign("N = isec A B C D 0 0 5 20 0 5");
    EXPECT_EQ(p.Letter('N'), 0);
    p.Assign("N = isec A B C D 0 0 5 0 0 3");  // concentric
    EXPECT_EQ(p.Letter('N'), 0);
}

TEST(Functions, IntersectionOfTwoLines) {
    // The last argument limits the crossing: 0 takes endless lines, 1 the stretch between the
    // first two points, 2 that between the second two, 3 both. In the last rows the lines meet at
    // (1.5, 1.5), beyond (1, 1) but between (0, 3) and (3, 0), so only 0 and 2 report it.
    const struct {
        const char* statement;
        double count;
        double x;
        double y;
    } cases[] = {
        {"N = isec X Y 0 0 2 2 0 2 2 0 0", 1, 1, 1},
        {"N = isec X Y 0 0 1 1 3 0 3 5 0", 1, 3, 3},  // vertical second line
        {"N = isec X Y 2 1 2 3 0 1 5 1 0", 1, 2, 1},  // vertical first line
        {"N = isec X Y 0 0 1 1 0 1 1 2 0", 0, 0, 0},  // parallel
        {"N = isec X Y 0 0 1 1 3 3 4 4 0", 0, 0, 0},  // the same line: parallel too
        {"N = isec X Y 0 0 1 1 0 3 3 0 0", 1, 1.5, 1.5},
        {"N = isec X Y 0 0 1 1 0 3 3 0 1", 0, 0, 0},      // outside the first pair
        {"N = isec X Y 0 0 1 1 0 3 3 0 2", 1, 1.5, 1.5},  // within the second pair
        {"N = isec X Y 0 0 1 1 0 3 3 0 3", 0, 0, 0},
    };
    for (const auto& c : cases) {
        ExpressionProgram p;
        p.Assign(c.statement);
        EXPECT_EQ(p.Letter('N'), c.count) << c.statement;
        EXPECT_NEAR(p.Letter('X'), c.x, 1e-12) << c.statement;
        EXPECT_NEAR(p.Letter('Y'), c.y, 1e-12) << c.statement;
    }
}

TEST(Functions, IntersectionOfLineAndCircle) {
    ExpressionProgram p;
    // The points are expected in the direction of the line, x = -5 before x = 5. When the flag
    // drops the first one, the remaining point moves up into A and B.
    p.Assign("N = isec A B C D -10 0 10 0 0 0 5 0");
    EXPECT_EQ(p.Letter('N'), 2);
    EXPECT_NEAR(p.Letter('A'), -5, 1e-12);
    EXPECT_NEAR(p.Letter('C'), 5, 1e-12);
    p.Assign("N = isec A B C D 0 0 10 0 0 0 5 1");  // the flag drops the point at x = -5
    EXPECT_EQ(p.Letter('N'), 1);
    EXPECT_NEAR(p.Letter('A'), 5, 1e-12);
    p.Assign("N = isec A B C D -10 5 10 5 0 0 5 0");  // tangent
    EXPECT_EQ(p.Letter('N'), 1);
    EXPECT_NEAR(p.Letter('A'), 0, 1e-9);
    EXPECT_NEAR(p.Letter('B'), 5, 1e-12);
    p.Assign("N = isec A B C D -10 6 10 6 0 0 5 0");
    EXPECT_EQ(p.Letter('N'), 0);
}

TEST(Functions, Strings) {
    // Positions count from 1 and lengths are cut at the end of the text. A start of 0 acts as 1
    // for scopy but makes sdelete change nothing. schange overwrites and may lengthen the text: XY
    // at position 4 of abcd replaces only d and gives abcXY.
    const struct {
        const char* statement;
        const char* expected;
    } cases[] = {
        {"1$ = chr 72 105", "Hi"},
        {"1$ = hex \"A\" \"z\"", "417A"},
        {"1$ = scopy 2 3 \"abcdef\"", "bcd"},
        {"1$ = scopy 0 2 \"abcdef\"", "ab"},
        {"1$ = scopy 5 9 \"abcdef\"", "ef"},
        {"1$ = scopy 9 2 \"abcdef\"", ""},
        {"1$ = sdelete 2 3 \"abcdef\"", "aef"},
        {"1$ = sdelete 0 3 \"abcdef\"", "abcdef"},
        {"1$ = sinsert 3 \"XY\" \"abcd\"", "abXYcd"},
        {"1$ = sinsert 9 \"XY\" \"abcd\"", "abcdXY"},
        {"1$ = schange 2 \"XY\" \"abcd\"", "aXYd"},
        {"1$ = schange 4 \"XY\" \"abcd\"", "abcXY"},
        {"1$ = norm \"  a.qvd  \"", "A.QVD"},
        {"1$ = ver", kIdentificationText},
        {"1$ = param 5", ""},
        {"1$ = name qvp", "DEMO"},
        {"1$ = name", "NONAME.QVD"},
    };
    for (const auto& c : cases) {
        ExpressionProgram p;
        p.state.interpreter.programName = "DEMO";
        p.Assign(c.statement);
        EXPECT_EQ(p.Line(1), c.expected) << c.statement;
        EXPECT_EQ(p.TakeError(), "") << c.statement;
    }
}

TEST(Functions, NormFollowsSwitch47AndCodePage) {
    ExpressionProgram p;
    p.state.values.Switch(kNormUpperCase) = 1;
    // The a is written as an escape because a plain a is a hex digit and would be read as part of
    // \xE8; the same holds for the A in the expected text.
    p.Assign("1$ = norm \"\xE8\x61\"");  // c with caron, a
    EXPECT_EQ(p.Line(1), "\xC8\x41");
    p.state.values.Switch(kNormUpperCase) = 0;
    // With the switch off the letters keep their case, but the blanks at both ends are still
    // removed.
    p.Assign("1$ = norm \" ab \"");
    EXPECT_EQ(p.Line(1), "ab");
}

TEST(Functions, NormName) {
    ExpressionProgram p;
    p.state.programDirectory = "\\opt\\planorex\\";
    p.Assign("1$ = norm name \".DXF\" \"plan.qvd\"");
    EXPECT_EQ(p.Line(1), "\\opt\\planorex\\plan.DXF");
}

TEST(Functions, KeyOfTheCommandLine) {
    ExpressionProgram p;
    p.state.interpreter.lastCommandLineKey = 65;
    p.Assign("A = kbd");
    EXPECT_EQ(p.Letter('A'), 65);
    p.Assign("A = kbd");
    EXPECT_EQ(p.Letter('A'), 0);  // forgotten once read
    p.host.keyStates[16] = -128;
    p.Assign("A = kbd status 16");
    EXPECT_EQ(p.Letter('A'), -128);
}

TEST(Functions, KbdWaitsForAListedKey) {
    ExpressionProgram p;
    int messages = 0;
    p.host.scriptedLines = {"a", "b", "c"};
    // Each scripted line stands for one key message. Key 20 is not in the list, so the wait goes
    // on; 27 ends it and the third line is never taken.
    p.host.onTypedLine = [&](const std::string&) {
        ++messages;
        p.state.interpreter.lastCommandLineKey = messages == 1 ? 20 : 27;
    };
    p.Assign("A = kbd 13 27");
    EXPECT_EQ(p.Letter('A'), 27);
    EXPECT_EQ(messages, 2);
}

TEST(Functions, KbdEndsOnAStopRequest) {
    ExpressionProgram p;
    p.state.values.Switch(kYieldBeforeLine) = 1;
    p.host.onEscape = [&] { p.state.interpreter.stopRequest = true; };
    // Starts at 5 so that the 0 below shows that the interrupted wait still stores a result.
    p.Letter('A') = 5;
    p.Assign("A = kbd 13");
    EXPECT_EQ(p.Letter('A'), 0);
}

TEST(Functions, ExecPassesArgumentsWithoutAShell) {
    ExpressionProgram p;
    // The text is put into the string line directly, so its inner quotes reach exec unchanged.
    // They group a b into one argument, while the semicolon is an ordinary character inside c;rm.
    p.state.interpreter.area.Set(1, "/bin/true \"a b\" c;rm x");
    p.Assign("A = exec 1$");
    ASSERT_EQ(p.host.programsStarted.size(), 1u);
    std::vector<std::string> expected = {"/bin/true", "a b", "c;rm", "x"};
    EXPECT_EQ(p.host.programsStarted[0], expected);
    EXPECT_GT(p.Letter('A'), 31);
}

TEST(Functions, SplitCommandLine) {
    // Quotes may also open in the middle of a word: x"y z"w stays one argument, and the blanks at
    // either end add no empty ones.
    EXPECT_EQ(SplitCommandLine("  prog  \"two words\" x\"y z\"w "),
              (std::vector<std::string>{"prog", "two words", "xy zw"}));
    EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(Functions, Day) {
    ExpressionProgram p;
    p.Assign("A = day");
    // Some day after 2020-01-01 (43831) and before 2100.
    EXPECT_GT(p.Letter('A'), 43831);
    EXPECT_LT(p.Letter('A'), 73051);
}

TEST(Functions, PendingFunctionsAreKnown) {
    for (const char* statement : {"A = fptp", "A = trfr"}) {
        ExpressionProgram p;
        // Only the absence of an error box is checked; the value left in A is not.
        p.Assign(statement);
        EXPECT_EQ(p.TakeError(), "") << statement;
    }
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

TEST(Functions, ExistAndNameFile) {
    ExpressionProgram p;
    std::string folder = testing::TempDir() + "expr_name_file";
    ::mkdir(folder.c_str(), 0755);
    ASSERT_EQ(WriteWholeFile(StoredName(folder + "/Plan.QVD"), "12345"), kIoOk);
    p.state.programDirectory = StoredName(folder) + "\\";
    p.Assign("A = exist \"PLAN.qvd\"");  // relative to the program directory, any case
    EXPECT_EQ(p.Letter('A'), 1);
    p.Assign("A = exist \"none.qvd\"");
    EXPECT_EQ(p.Letter('A'), 0);
    // A pattern starts a search and fills the three letters for the file found, here with a size
    // of 5 for the five characters written above. The later call without a pattern continues this
    // search, so it must come second; an empty name means no further match.
    p.Assign("1$ = name file T S D \"*.QVD\"");
    EXPECT_EQ(p.Line(1), "Plan.QVD");
    EXPECT_EQ(p.Letter('T'), kAttrArchive);
    EXPECT_EQ(p.Letter('S'), 5);
    EXPECT_GT(p.Letter('D'), 40000);
    p.Assign("1$ = name file T S D");
    EXPECT_EQ(p.Line(1), "");
}

}  // namespace
}  // namespace planorex
