// The value parser: decimals, hexadecimal integers, a:b, d.m.s and one operation.
#include "script/value_parser.h"

#include <charconv>
#include <cmath>

#include "core/system_values.h"
#include "script/words.h"

namespace planorex {

namespace {

// Reads one operand, or two joined by an operator, from text into a double that is finite and
// within kValueLimit. ParseValue trims the text, looks for an operator and hands each side to
// ParseOperand, which tries the accepted notations in turn. The helpers report failure by
// returning false and write their output only on success, so a failed attempt leaves nothing
// behind for the next one. The settings arrive as an argument, which lets a caller switch off the
// notations that depend on them.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// The unsigned cast keeps characters above 127 from turning negative and counting as blanks.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Tests isfinite as well, so NaN and infinity are refused.
bool Within(double v) {
    return std::isfinite(v) && std::fabs(v) <= kValueLimit;
}

// Unsigned digits only.
bool ParseDigits(std::string_view t, double& value) {
    if (t.empty()) {
        return false;
    }
    double v = 0;
    for (char c : t) {
        if (!IsDigit(c)) {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

bool ParseHex(std::string_view t, double& value) {
    // Two characters are the minimum, so a lone h is not read as a number without digits.
    if (t.size() < 2 || (t.back() != 'h' && t.back() != 'H')) {
        return false;
    }
    t.remove_suffix(1);
    double v = 0;
    for (char c : t) {
        int d;
        if (IsDigit(c)) {
            d = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else {
            return false;
        }
        // Accumulating in a double avoids integer overflow on long input; ParseValue checks the
        // limit afterwards.
        v = v * 16 + d;
    }
    value = v;
    return true;
}

// Splits off an optional sign; returns -1 or 1.
double TakeSign(std::string_view& t) {
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        double sign = t.front() == '-' ? -1.0 : 1.0;
        t.remove_prefix(1);
        return sign;
    }
    return 1.0;
}

// a:b means a + |b| / divisor; b may be empty.
bool ParseSubUnits(std::string_view t, int divisor, double& value) {
    std::size_t colon = t.find(':');
    if (divisor == 0 || colon == std::string_view::npos) {
        return false;
    }
    // The sign is taken off first so that it covers the whole sum: with divisor 12, -5:6 is -(5 +
    // 0.5) = -5.5, and -0:6 keeps its sign as -0.5.
    double sign = TakeSign(t);
    // Searched again because TakeSign may have shortened the text by one character.
    colon = t.find(':');
    double whole = 0;
    // A negative whole here means a second sign, as in --5:6, and is refused.
    if (!ParseDecimal(t.substr(0, colon), whole) || whole < 0) {
        return false;
    }
    std::string_view rest = t.substr(colon + 1);
    double part = 0;
    if (!rest.empty() && !ParseDecimal(rest, part)) {
        return false;
    }
    value = sign * (whole + std::fabs(part) / divisor);
    return true;
}

// d.m.s in degrees: three parts separated by points, m an integer, s may be empty.
bool ParseDegreesMinutesSeconds(std::string_view t, double& value) {
    double sign = TakeSign(t);
    std::size_t first = t.find('.');
    if (first == std::string_view::npos) {
        return false;
    }
    std::size_t second = t.find('.', first + 1);
    // Exactly two points are required, so 12.5 can never be read as degrees and minutes.
    if (second == std::string_view::npos || t.find('.', second + 1) != std::string_view::npos) {
        return false;
    }
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
    if (!ParseDigits(t.substr(0, first), degrees) ||
        !ParseDigits(t.substr(first + 1, second - first - 1), minutes)) {
        return false;
    }
    std::string_view s = t.substr(second + 1);
    if (!s.empty() && !ParseDigits(s, seconds)) {
        return false;
    }
    // 12.30.36 gives 12 + 0.5 + 0.01 = 12.51. Minutes and seconds are not limited to 59, so 0.90.
    // gives 1.5.
    value = sign * (degrees + minutes / 60 + seconds / 3600);
    return true;
}

bool ParseOperand(std::string_view t, const ValueParserSettings& settings, double& value) {
    // Trimming each operand allows blanks around the operator, as in "3 + 4".
    t = TrimBlanks(t);
    if (ParseDecimal(t, value) || ParseHex(t, value)) {
        return true;
    }
    if (settings.subUnitDivisor != 0 && ParseSubUnits(t, settings.subUnitDivisor, value)) {
        return true;
    }
    return settings.angleUnit == 0 && ParseDegreesMinutesSeconds(t, value);
}

// These are the characters after which an operator can split the text. E is absent, which protects
// exponents, and so is the colon, which keeps 5:-6 in one piece.
bool FollowsOperatorContext(char c) {
    return c == ' ' || c == '.' || IsDigit(c) || c == 'H' || c == 'h';
}

}  // namespace

bool IsDecimalSyntax(std::string_view t) {
    std::size_t i = 0;
    std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < n && IsDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so .5 and 5. pass while a lone point
    // or sign does not.
    if (digits == 0) {
        return false;
    }
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < n && IsDigit(t[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    return i == n;
}

bool ParseDecimal(std::string_view text, double& value) {
    if (!IsDecimalSyntax(text)) {
        return false;
    }
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars does not accept a leading plus. Reading *begin is valid because the syntax check
    // has already required a digit.
    if (*begin == '+') {
        ++begin;
    }
    double v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // A number too large for a double, such as 1e400, comes back as an error code and is refused
    // too.
    if (ec != std::errc() || ptr != end || !Within(v)) {
        return false;
    }
    value = v;
    return true;
}

ValueParserSettings ParserSettingsOf(const SystemValues& values) {
    ValueParserSettings s;
    s.subUnitDivisor = values.integers[kSubUnitDivisor - kIntegerBase];
    s.angleUnit = values.integers[kAngleUnit - kIntegerBase];
    return s;
}

bool ParseValue(std::string_view text, const ValueParserSettings& settings, ParsedValue& result) {
    text = TrimBlanks(text);
    if (text.empty()) {
        return false;
    }
    // The first operator that directly follows a blank, a point, a digit or H, searched from the
    // second character to the next-to-last (so 1E-5 and -5 stay single operands).
    std::size_t op = std::string_view::npos;
    // Only the first match splits the text, and what follows must be a single operand: 2*-3 gives
    // -6, but 2+3*4 fails because 3*4 is not an operand.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if ((c == '*' || c == '+' || c == '-' || c == '/') && FollowsOperatorContext(text[i - 1])) {
            op = i;
            break;
        }
    }
    double v = 0;
    if (op == std::string_view::npos) {
        if (!ParseOperand(text, settings, v)) {
            return false;
        }
    } else {
        double left = 0;
        double right = 0;
        if (!ParseOperand(text.substr(0, op), settings, left) ||
            !ParseOperand(text.substr(op + 1), settings, right)) {
            return false;
        }
        switch (text[op]) {
            case '*':
                v = left * right;
                break;
            case '+':
                v = left + right;
                break;
            case '-':
                v = left - right;
                break;
            default:
                if (right == 0) {
                    return false;
                }
                v = left / right;
                break;
        }
    }
    // Needed even when both operands are within the limit, since 1e19*2 is not; hexadecimal
    // operands are checked only here.
    if (!Within(v)) {
        return false;
    }
    result.value = v;
    result.integer = TruncateToInteger(v);
    return true;
}

bool ParseValue(std::string_view text, const SystemValues& values, ParsedValue& result) {
    return ParseValue(text, ParserSettingsOf(values), result);
}

}  // namespace planorex
