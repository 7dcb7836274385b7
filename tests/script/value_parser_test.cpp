// The value parser, number to text and the integer conversion.
#include "script/value_parser.h"

#include <gtest/gtest.h>

#include <cmath>

#include "script/number_text.h"
#include "script/words.h"

namespace planorex {
namespace {

// Feeds tables of inputs to the script number functions and compares each result with a
// hand-written expectation. Text goes through ParseValue together with a divisor and an angle
// unit, which decide whether the colon form and the degree form are accepted. Numbers go the other
// way through NumberToText, with or without a packed format. TruncateToInteger is checked on its
// own, where it wraps and where it yields 0. In the parser rows the expected value counts only
// when ok is true, so the 0 of a rejected row is mere filler.
struct ParseCase {
    const char* text;
    int divisor;
    int angleUnit;
    bool ok;
    double value;
};

TEST(ValueParser, Forms) {
    const ParseCase cases[] = {
        {"12", 0, 0, true, 12},
        {"-3.5", 0, 0, true, -3.5},
        {"+4", 0, 0, true, 4},
        {"1E3", 0, 0, true, 1000},
        {"1E-5", 0, 0, true, 1e-5},  // the minus after E is no operator
        {".5", 0, 0, true, 0.5},
        {"  7  ", 0, 0, true, 7},
        {"0FFh", 0, 0, true, 255},
        {"1AH", 0, 0, true, 26},
        {"1G", 0, 0, false, 0},
        {"h", 0, 0, false, 0},
        {"FFx", 0, 0, false, 0},
        {"2*3.5", 0, 0, true, 7},
        {"10/4", 0, 0, true, 2.5},
        {"1 + 2", 0, 0, true, 3},
        {"-2-3", 0, 0, true, -5},
        {"2*-3", 0, 0, true, -6},
        {"0FFh+1", 0, 0, true, 256},
        {"5/0", 0, 0, false, 0},
        {"2+3*4", 0, 0, false, 0},  // one operation only: "3*4" is no operand
        {"5-", 0, 0, false, 0},
        {"", 0, 0, false, 0},
        {"abc", 0, 0, false, 0},
        {"inf", 0, 0, false, 0},
        {"nan", 0, 0, false, 0},
        {"1e19", 0, 0, true, 1e19},
        {"2e19", 0, 0, false, 0},  // beyond the coordinate limit
        {"-2e19", 0, 0, false, 0},
        {"1e10*1e10", 0, 0, false, 0},
        {"3:6", 12, 0, true, 3.5},
        {"-3:6", 12, 0, true, -3.5},
        {"3:-6", 12, 0, true, 3.5},
        {"3:", 12, 0, true, 3},
        {"3:6", 0, 0, false, 0},  // no divisor: the form is not accepted
        {"30.15.20", 0, 0, true, 30 + 15 / 60.0 + 20 / 3600.0},
        {"-30.15.20", 0, 0, true, -(30 + 15 / 60.0 + 20 / 3600.0)},
        {"30.30.", 0, 0, true, 30.5},
        {"30.-30.", 0, 0, true, 0},  // a minus after a point is an operator: 30. - 30.
        {"30.x.1", 0, 0, false, 0},
        {"30.15.20", 0, 1, false, 0},  // grads: no d.m.s
        {"30.5", 1, 1, true, 30.5},
        {"30.5", 0, 2, true, 30.5},
        {"1.2.3.4", 0, 0, false, 0},
    };
    for (const ParseCase& c : cases) {
        ParsedValue result;
        // No row expects -999, so a parser that returned true without storing a value would fail.
        // A row expecting 0, such as "30.-30.", could otherwise pass on a leftover zero.
        result.value = -999;
        bool ok = ParseValue(c.text, ValueParserSettings{c.divisor, c.angleUnit}, result);
        EXPECT_EQ(ok, c.ok) << c.text;
        if (c.ok && ok) {
            // The tolerance grows with the magnitude: about 1e-12 for an expected 0, but 1e7 for
            // 1e19.
            EXPECT_NEAR(result.value, c.value, 1e-12 * (1 + std::fabs(c.value))) << c.text;
        }
    }
}

TEST(ValueParser, KeepsTheTruncatedInteger) {
    ParsedValue result;
    ASSERT_TRUE(ParseValue("-7.9", ValueParserSettings{}, result));
    // The fraction is cut towards zero; rounding down would give -8.
    EXPECT_EQ(result.integer, -7);
}

// Wrapping is one-sided. Values from 2147483648 to 4294967295 keep their 32 bits and read as
// signed, so 4294967295 becomes -1, while one below the lowest integer gives 0 instead of wrapping
// round to 2147483647.
TEST(TruncateToInteger, RangeAndWrap) {
    const std::pair<double, std::int32_t> cases[] = {
        {3.9, 3},
        {-3.9, -3},
        {2147483647.0, 2147483647},
        {2147483648.0, -2147483647 - 1},
        {4294967295.0, -1},
        {4294967296.0, 0},
        {-2147483648.0, -2147483647 - 1},
        {-2147483649.0, 0},
        {1e19, 0},
        {NAN, 0},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(TruncateToInteger(value), expected) << value;
    }
}

TEST(NumberText, ShortestForm) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {12, "12"},
        {-12.25, "-12.25"},
        {1e20, "1E20"},
        {1e-5, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {3.14159265358979, "3.14159265358979"},
        {-1e19, "-1E19"},
        {1e300 * 1e300, "INF"},
    };
    for (auto [value, expected] : cases) {
        EXPECT_EQ(NumberToText(value), expected) << value;
    }
}

TEST(NumberText, FixedForm) {
    // The format packs width times 256 plus decimals: 8 * 256 + 2 pads "12.00" with three blanks
    // to 8 characters. Rounding to zero also drops the sign, as -0.004 shows.
    const struct {
        double value;
        int format;
        const char* expected;
    } cases[] = {
        {12, 8 * 256 + 2, "   12.00"},
        {-1.5, 2 * 256 + 1, "-1.5"},  // wider than the width: nothing cut
        {2.5, 0, "3"},                // no decimal point with 0 decimals; halves away from zero
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},  // stored as 1.00499999999999989...
        {9.996, 2, "10.00"},
        {0.004, 2, "0.00"},
        {-0.004, 2, "0.00"},
        {0.0006, 3, "0.001"},
        {123456.0, 1, "123456.0"},
        {1e18, 0, "1000000000000000000"},
        {0, 2, "0.00"},
        {3.14159, 3, "3.142"},
        {7, 5 * 256, "    7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
}

}  // namespace
}  // namespace planorex
