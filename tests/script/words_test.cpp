// Splitting statements, evaluating words and the word operations.
#include "script/words.h"

#include <gtest/gtest.h>

#include "expression_fixture.h"

namespace planorex {
namespace {

// Splits statements into words, evaluates them against a program's variables and reads or writes
// those variables through the resulting Words. ExpressionProgram supplies the state: letters,
// numbered cells, text lines and a pending error. Its Split evaluates at once, so variables must
// be set before the call; SplitWordTexts and EvaluateWords do the two steps separately, which lets
// one split be evaluated again. Out-of-range indices do not stop a call but leave a message for
// TakeError.
TEST(Split, WordsAndQuotes) {
    ExpressionProgram p;
    Words w = p.Split("text \"a b\" x \"c");
    // Count is the index of the last word, not the number of words: these four words, 0 to 3, give
    // 3.
    ASSERT_EQ(w.Count(), 3);
    EXPECT_EQ(w.Word(0), "text");
    EXPECT_EQ(w.Word(1), "\"a b\"");
    EXPECT_EQ(w.Word(2), "x");
    EXPECT_EQ(w.Word(3), "\"c\"");  // the missing closing quote is supplied
    EXPECT_EQ(w.Text(1), "a b");
    EXPECT_EQ(w.Text(3), "c");
    // Reading past the last word is allowed and gives empty text or 0.
    EXPECT_EQ(w.Word(4), "");
    EXPECT_EQ(w.Number(9), 0);
}

TEST(Split, TheCharacterAfterAClosingQuoteGoes) {
    ExpressionProgram p;
    Words w = p.Split("\"ab\"cd ef");
    ASSERT_EQ(w.Count(), 2);
    EXPECT_EQ(w.Word(0), "\"ab\"");
    EXPECT_EQ(w.Word(1), "d");  // the c went with the closing quote
    EXPECT_EQ(w.Word(2), "ef");
}

TEST(Split, AtMost63Words) {
    ExpressionProgram p;
    std::string statement;
    for (int i = 0; i < 70; ++i) {
        statement += std::to_string(i) + " ";
    }
    Words w = p.Split(statement);
    // Words 0 to 62 are kept, 63 in all, and the remaining seven are dropped. The next check shows
    // that the last kept word is still plain 62, with nothing joined to it.
    EXPECT_EQ(w.Count(), 62);
    EXPECT_EQ(w.Number(62), 62);
}

TEST(Evaluate, WordValues) {
    ExpressionProgram p;
    p.Letter('A') = 3;
    p.Letter('a') = -2;
    // With A at 3, "A#" reads cell 3. In "-A#" the sign applies to the cell's content, giving -42,
    // not to the index.
    p.Cell(3) = 42;
    p.Cell(255) = 7;
    p.state.values.Integer(kSubUnitDivisor) = 10;
    const struct {
        const char* word;
        double value;
        bool numeric;
    } cases[] = {
        {"12", 12, true},       {"-3.5", -3.5, true}, {"1E3", 1000, true}, {"A", 3, true},
        {"a", -2, true},        {"-A", -3, true},     {"+A", 3, true},     {"A#", 42, true},
        {"-A#", -42, true},     {"3#", 42, true},     {"0FFh#", 7, true},  {"0FFh", 255, true},
        {"2*3", 6, true},       {"1:5", 1.5, true},   {"line", 0, false},  {"\"5\"", 0, false},
        {"2e19", 0, false},     {"[", 0, false},      {"-", 0, false},     {"5$", 5, false},
        {"30.30.", 30.5, true},
    };
    for (const auto& c : cases) {
        Words w = p.Split(c.word);
        EXPECT_DOUBLE_EQ(w.Number(0), c.value) << c.word;
        // The value alone cannot tell a word from a real zero, and "5$" even yields 5 without
        // counting as numeric, so both answers are checked.
        EXPECT_EQ(w.HasNumericValue(0), c.numeric) << c.word;
    }
    EXPECT_EQ(p.TakeError(), "");
}

TEST(Evaluate, CachedSplitSeesNewValues) {
    ExpressionProgram p;
    Arguments args;
    // Only the texts are split here. Word 2 is the A after the equals sign and word 4 is "1:2",
    // which becomes 1 + 2 / 4 = 1.5 once the divisor is 4.
    SplitWordTexts("A = A + 1:2", args);
    p.Letter('A') = 1;
    EvaluateWords(p.state, args);
    EXPECT_EQ(args.word[2].value, 1);
    EXPECT_EQ(args.word[4].value, 0);  // no sub-unit divisor yet
    p.Letter('A') = 5;
    p.state.values.Integer(kSubUnitDivisor) = 4;
    EvaluateWords(p.state, args);
    EXPECT_EQ(args.word[2].value, 5);
    EXPECT_EQ(args.word[4].value, 1.5);
}

TEST(Evaluate, CellOutOfRange) {
    ExpressionProgram p;
    p.Split("x 1000#");
    EXPECT_EQ(p.TakeError(), "1000# out of range");
    p.Letter('B') = -1;
    p.Split("x B#");
    // The message names the index that was computed, -1, and not the letter it came from.
    EXPECT_EQ(p.TakeError(), "-1# out of range");
}

TEST(WordOperations, TextOfStringVariables) {
    ExpressionProgram p;
    p.state.interpreter.area.Set(5, "five");
    p.state.interpreter.area.Set(6, "compiled", true);
    p.Letter('K') = 5;
    Words w = p.Split("x 5$ K$ 6$ \"q\" 2.5 name");
    EXPECT_EQ(w.Text(1), "five");
    EXPECT_EQ(w.Text(2), "five");
    EXPECT_EQ(w.Text(3), "");  // a compiled line reads as empty
    EXPECT_EQ(w.Text(4), "q");
    EXPECT_EQ(w.Text(5), "2.5");
    EXPECT_EQ(w.Text(6), "0");  // an unquoted word that is no value joins as 0
    EXPECT_EQ(w.Text(7), "");
    EXPECT_EQ(w.TextFrom(4), "q2.50");
    EXPECT_EQ(w.TextFrom(9), "");
    // The pair splits after one word: word 4 alone, then everything behind it joined.
    auto pair = w.TextPairFrom(4);
    EXPECT_EQ(pair.first, "q");
    EXPECT_EQ(pair.second, "2.50");
    // With a single word left, that word goes into the second half and the first stays empty.
    auto last = w.TextPairFrom(6);
    EXPECT_EQ(last.first, "");
    EXPECT_EQ(last.second, "0");
    EXPECT_EQ(p.TakeError(), "");
    Words bad = p.Split("x 1000$");
    EXPECT_EQ(bad.Text(1), "");
    EXPECT_EQ(p.TakeError(), "1000$ out of range");
}

TEST(WordOperations, NumberFormatAppliesToText) {
    ExpressionProgram p;
    p.state.values.Integer(kNumberFormat) = 8 * 256 + 2;
    Words w = p.Split("x 12");
    EXPECT_EQ(w.Text(1), "   12.00");
}

TEST(WordOperations, SetNumberAndSetText) {
    ExpressionProgram p;
    p.Letter('C') = 4;
    Words w = p.Split("A 17# C# X1 5 B$ 3$ -A");
    // C holds 4, so writing to "C#" changes cell 4 and not C. The later write to "-A" has no
    // effect, since a signed letter can be read but not assigned; A keeps its 1.5.
    w.SetNumber(0, 1.5);
    w.SetNumber(1, 2.5);
    w.SetNumber(2, 3.5);
    w.SetNumber(3, 9);  // not a variable: nothing happens
    w.SetNumber(4, 9);
    w.SetNumber(7, 9);
    EXPECT_EQ(p.Letter('A'), 1.5);
    EXPECT_EQ(p.Cell(17), 2.5);
    EXPECT_EQ(p.Cell(4), 3.5);
    w.SetText(6, "three");
    w.SetText(0, "nothing");
    EXPECT_EQ(p.Line(3), "three");
    EXPECT_TRUE(w.IsNumberVariable(1));
    EXPECT_FALSE(w.IsNumberVariable(3));
    EXPECT_EQ(p.TakeError(), "");
}

}  // namespace
}  // namespace planorex
