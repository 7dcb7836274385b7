// Numeric and string assignments, their operators and their error messages.
#include "script/assignment.h"

#include <gtest/gtest.h>

#include "expression_fixture.h"

namespace planorex {
namespace {

struct NumericCase {
    const char* statement;
    double expected;  // value of A afterwards
};

TEST(Assignment, NumericOperators) {
    const NumericCase cases[] =
        {
            {"A = 2 + 3 * 4", 5},  // words after word 4 are ignored
            {"A = 7 \\ 2", 3},    {"A = -7 \\ 2", -3}, {"A = -7 % 2", -1},
            {"A = 7 % -2", 1},    {"A = 5 ^ 1", 4},    {"A = 12 & 10", 8},
            {"A = 12 | 3", 15},   {"A = 7 / 2", 3.5},  {"A = 7.9 % 2.9", 1},  // truncated integers
            {"A = 3 - 5", -2},    {"A = 1.5 * 4", 6},  {"A = 5 B", 5},  // a fourth word alone is ignored
            {"A = 0FFh", 255},    {"A = 2*3", 6},  // one word: the value parser does the operation
        };
    for (const NumericCase& c : cases) {
        ExpressionProgram p;
        p.Assign(c.statement);
        EXPECT_DOUBLE_EQ(p.Letter('A'), c.expected) << c.statement;
        EXPECT_EQ(p.TakeError(), "") << c.statement;
    }
}

TEST(Assignment, CompoundOperators) {
    // A starts at 10, binary 1010, so &= 6 gives 2 and ^= 3 gives 9. The right side is worked out
    // first: A += 2 * 3 adds 6.
    const NumericCase cases[] = {
        {"A += 1", 11}, {"A -= 4", 6},  {"A *= 3", 30}, {"A /= 4", 2.5}, {"A %= 3", 1},
        {"A &= 6", 2},  {"A |= 5", 15}, {"A ^= 3", 9},  {"A \\= 3", 3},  {"A += 2 * 3", 16},
    };
    for (const NumericCase& c : cases) {
        ExpressionProgram p;
        p.Letter('A') = 10;
        p.Assign(c.statement);
        EXPECT_DOUBLE_EQ(p.Letter('A'), c.expected) << c.statement;
        EXPECT_EQ(p.TakeError(), "") << c.statement;
    }
}

TEST(Assignment, ReadsOldValuesBeforeAssigning) {
    ExpressionProgram p;
    p.Letter('A') = 4;
    p.Assign("A = A + 1");
    EXPECT_EQ(p.Letter('A'), 5);
    p.Assign("A += 1");
    EXPECT_EQ(p.Letter('A'), 6);
    p.Letter('K') = 7;
    // K# is the cell whose number is in K, here cell 7, while K alone is the letter's value: 7 * 2
    // = 14.
    p.Assign("K# = K * 2");
    EXPECT_EQ(p.Cell(7), 14);
    p.Assign("K# += 1");
    EXPECT_EQ(p.Cell(7), 15);
}

TEST(Assignment, MultipleAssignment) {
    ExpressionProgram p;
    p.Assign("A = 1 B 2 C 3");
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_EQ(p.Letter('B'), 2);
    EXPECT_EQ(p.Letter('C'), 3);
    p.Assign("A = 4 5# 6");
    EXPECT_EQ(p.Letter('A'), 4);
    EXPECT_EQ(p.Cell(5), 6);
    ExpressionProgram q;
    // A name without a value after it is ignored, and the pair before it still takes effect.
    q.Assign("A = 1 B");
    EXPECT_EQ(q.Letter('A'), 1);
    EXPECT_EQ(q.Letter('B'), 0);
}

TEST(Assignment, NotAVariableDoesNothing) {
    ExpressionProgram p;
    p.Assign("X1 = 3");
    p.Assign("5 = 3");
    EXPECT_EQ(p.TakeError(), "");
}

TEST(Assignment, TextToNumberConversion) {
    ExpressionProgram p;
    p.state.interpreter.area.Set(2, "0FFh");
    p.Assign("A = 2$");
    EXPECT_EQ(p.Letter('A'), 255);
    EXPECT_EQ(p.state.values.Integer(kConversionFailed), 0);
    // Text that is not a number gives 0 and sets kConversionFailed instead of raising an error.
    // The next conversion that succeeds clears the flag.
    p.state.interpreter.area.Set(2, "x");
    p.Assign("A = 2$");
    EXPECT_EQ(p.Letter('A'), 0);
    EXPECT_EQ(p.state.values.Integer(kConversionFailed), 1);
    p.Assign("A = \"1\" \"2\"");
    EXPECT_EQ(p.Letter('A'), 12);
    EXPECT_EQ(p.state.values.Integer(kConversionFailed), 0);
    EXPECT_EQ(p.TakeError(), "");
}

TEST(Assignment, FunctionsWithASign) {
    ExpressionProgram p;
    // The sign applies to the function's result, not to its argument: -abs 3 is -(3), and +abs -3
    // is 3.
    p.Assign("A = -abs 3");
    EXPECT_EQ(p.Letter('A'), -3);
    p.Assign("A = +abs -3");
    EXPECT_EQ(p.Letter('A'), 3);
    p.Assign("A = -sv 1352");
    EXPECT_EQ(p.Letter('A'), -1);
}

TEST(Assignment, SystemValuePairs) {
    ExpressionProgram p;
    p.Assign("A = sv 702 B 707 C 1321");
    EXPECT_EQ(p.Letter('A'), 0);
    EXPECT_EQ(p.Letter('B'), 1);
    EXPECT_EQ(p.Letter('C'), 2);
    p.Assign("A = sv 5000");
    EXPECT_EQ(p.Letter('A'), 0);
}

TEST(Assignment, StringOperators) {
    // += and -= put the new text behind or in front of the old, and /= and *= do the same with a
    // line break between. After a first text the unknown word hello counts as 0, whereas alone on
    // the right it is an error, as ErrorMessages shows.
    const struct {
        const char* statement;
        const char* expected;
    } cases[] = {
        {"1$ = \"abc\" 12", "abc12"},    {"1$ = \"x\" hello", "x0"},
        {"1$ = \"new\"", "new"},         {"1$ += \"new\"", "oldnew"},
        {"1$ /= \"new\"", "old\r\nnew"}, {"1$ -= \"new\"", "newold"},
        {"1$ *= \"new\"", "new\r\nold"}, {"1$ = 2$", "two"},
        {"1$ = 2$ \"-\" 2$", "two-two"}, {"1$ = 3", "3"},
        {"1$ = chr 65 66", "AB"},
    };
    for (const auto& c : cases) {
        ExpressionProgram p;
        p.state.interpreter.area.Set(1, "old");
        p.state.interpreter.area.Set(2, "two");
        p.Assign(c.statement);
        EXPECT_EQ(p.Line(1), c.expected) << c.statement;
        EXPECT_EQ(p.TakeError(), "") << c.statement;
    }
}

TEST(Assignment, StringWithNumberFormat) {
    ExpressionProgram p;
    // 8 * 256 + 2 packs a width of 8 and two decimals, so 12 becomes 12.00 with three spaces
    // before it.
    p.state.values.Integer(kNumberFormat) = 8 * 256 + 2;
    p.Assign("1$ = \"abc\" 12");
    EXPECT_EQ(p.Line(1), "abc   12.00");
}

TEST(Assignment, StringKeeps127Characters) {
    ExpressionProgram p;
    p.state.interpreter.area.Set(2, std::string(100, 'x'));
    p.Assign("1$ = 2$ 2$");
    EXPECT_EQ(p.Line(1).size(), 127u);
    // The third argument marks the line as compiled. New text has to clear the mark, or plain text
    // would be taken for compiled.
    p.state.interpreter.area.Set(3, "compiled", true);
    p.Assign("3$ = \"plain\"");
    EXPECT_FALSE(p.state.interpreter.area.Compiled(3));
}

TEST(Assignment, LetterVariableAsStringNumber) {
    ExpressionProgram p;
    p.Letter('N') = 7;
    p.Assign("N$ = \"seven\"");
    EXPECT_EQ(p.Line(7), "seven");
}

TEST(Assignment, StepModeShowsTheValue) {
    ExpressionProgram p;
    p.state.values.Switch(kStepMode) = 1;
    p.Assign("A = 2.5");
    EXPECT_EQ(p.shell.prompt, "2.5");
    p.Assign("1$ = \"text\"");
    EXPECT_EQ(p.shell.prompt, "text");
}

TEST(Assignment, ErrorMessages) {
    const struct {
        const char* statement;
        const char* message;
    } cases[] = {
        {"A = 1 / 0", "Division by zero"},
        {"A = 1 % 0", "Division by zero"},
        {"A = 1 \\ 0.5", "Division by zero"},
        {"A /= 0", "Division by zero"},
        {"A = 1 ? 2", "Invalid operator"},
        {"A = 1 ++ 2", "Invalid operator"},
        {"A === 1", "Invalid operator"},
        {"A <= 1", "Invalid operator"},
        {"1$ %= \"x\"", "Invalid operator"},
        {"A = sqrt -1", "Math error"},
        {"A = ln 0", "Math error"},
        {"A = hello", "Unknown function hello"},
        {"1$ = hello", "Unknown function hello"},
        {"1000# = 1", "1000# out of range"},
        {"1000$ = \"x\"", "1000$ out of range"},
        {"A = 1000$", "1000$ out of range"},
        {"A = 1 5000# 2", "5000# out of range"},
    };
    for (const auto& c : cases) {
        ExpressionProgram p;
        p.Letter('A') = 9;
        p.Assign(c.statement);
        EXPECT_EQ(p.TakeError(), c.message) << c.statement;
        EXPECT_EQ(p.Letter('A'), 9) << c.statement;
    }
}

TEST(Assignment, OneErrorPerStatement) {
    ExpressionProgram p;
    // Both sides are out of range, so the first error has to end the statement, or a second
    // message would follow.
    p.Assign("1000# = 2000#");
    EXPECT_EQ(p.shell.shownMessages.size(), 1u);
}

}  // namespace
}  // namespace planorex
