// The value parser: typed text to a number, for the words of scripts and for the command line.
// Forms: decimal reals, hexadecimal integers (0FFh), a:b with a sub-unit divisor, d.m.s in degrees,
// and at most one operation between two such operands.
#pragma once

#include <cstdint>
#include <string_view>

namespace planorex {

struct SystemValues;

constexpr double kValueLimit = 1e19;

struct ParsedValue {
    double value = 0;
    std::int32_t integer = 0;  // the value truncated, used by the command line as a number of items
};

// The settings that change what the parser accepts.
struct ValueParserSettings {
    int subUnitDivisor = 0;  // integer 443; 0: the a:b form is not accepted
    int angleUnit = 0;       // integer 760; 0 (degrees) accepts d.m.s
};

ValueParserSettings ParserSettingsOf(const SystemValues& values);

// True with the result, false when the text is no value (the result is then left alone).
bool ParseValue(std::string_view text, const ValueParserSettings& settings, ParsedValue& result);
bool ParseValue(std::string_view text, const SystemValues& values, ParsedValue& result);

// Whether the whole text has the form of a decimal real: optional sign, digits, optional point and
// fraction (at least one digit in all), optional exponent with digits. No blanks; "inf", "nan" and
// hexadecimal floats, which the library conversions also take, are refused.
bool IsDecimalSyntax(std::string_view text);

// A decimal real: optional sign, digits, optional point and fraction, optional exponent. The whole
// text must be the number; no blanks. Values beyond the limit of 1e19 are refused.
bool ParseDecimal(std::string_view text, double& value);

}  // namespace planorex
