// Number to text without the locale: snprintf's "%e" and "%f" only ever write a point.
#include "script/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace planorex {

namespace {

// Writes a double as text, in the shortest form or in a fixed form with padding. AppendNumberText
// picks the form by the sign of the format, and NumberToText wraps it for callers that want a new
// string. Both forms take the digits and the power of ten from snprintf's scientific output and
// then place the point themselves. Since just the digit characters are copied out of the buffer,
// the separator snprintf wrote never reaches the result.
void AppendShortest(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    // Fifteen significant digits: d.dddddddddddddde[+-]x
    char buffer[40];
    int n = std::snprintf(buffer, sizeof buffer, "%.14e", value);
    if (n <= 0) {
        return;
    }
    const char* p = buffer;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    char digits[16];
    int count = 0;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9' && count < 15) {
            digits[count++] = *p;
        }
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // Trailing zeros go, but one digit stays: 100 leaves the digit 1 with exponent 2.
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    if (negative) {
        out += '-';
    }
    // Very large and very small values take the exponent form: 1e15 gives 1E15 and 0.00001 gives
    // 1E-5, while 0.0001 is still written out.
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, count - 1);
        }
        out += 'E';
        if (exponent < 0) {
            out += '-';
            exponent = -exponent;
        }
        char e[8];
        int en = std::snprintf(e, sizeof e, "%d", exponent);
        out.append(e, en);
        return;
    }
    // 0.00125 has exponent -3 and digits 125, so two zeros go between the point and the digits.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, count);
        return;
    }
    int whole = exponent + 1;
    // 1200 has digits 12 and four whole places, so two zeros are added; 12.5 has digits 125 and
    // two whole places, so the point goes after the 2.
    if (count <= whole) {
        out.append(digits, count);
        out.append(static_cast<std::size_t>(whole - count), '0');
    } else {
        out.append(digits, whole);
        out += '.';
        out.append(digits + whole, count - whole);
    }
}

// The fixed form with `decimals` decimals, rounded half away from zero on the 18 significant digits
// of the value (so 2.5 gives 3 and 0.125 gives 0.13, while 1.005, stored as 1.00499..., gives 1.00).
std::string FixedText(double value, int decimals) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17e", value);
    const char* p = buffer;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::string digits;
    for (; *p != 'e' && *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
        }
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;  // value = d.ddd * 10^exponent
    int keep = exponent + 1 + decimals;               // digits up to the last decimal
    // The first digit lies at least two places past the last decimal, so rounding cannot reach it:
    // 0.004 with one decimal gives 0.0.
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            // The carry runs left through nines. 9.96 with one decimal keeps 99, which turns to
            // 00; a 1 is put in front and the exponent grows, giving 10.0.
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Tested after rounding, so that -0.04 with one decimal shows as 0.0 without a sign.
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
    std::string out;
    if (negative && !zero) {
        out += '-';
    }
    if (exponent < 0) {
        out += '0';
    } else {
        for (int i = 0; i <= exponent; ++i) {
            out += digitAt(i);
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 1; k <= decimals; ++k) {
            out += digitAt(exponent + k);
        }
    }
    return out;
}

}  // namespace

void AppendNumberText(std::string& text, double value, int format) {
    if (format < 0) {
        AppendShortest(text, value);
        return;
    }
    // Format 2051 is 8*256 + 3: 1.5 becomes 1.500 with three blanks before it. Text longer than
    // the width is not cut.
    int width = (format >> 8) & 0xFF;
    int decimals = format & 0xFF;
    if (decimals > 30) {
        decimals = 30;
    }
    if (!std::isfinite(value) || std::fabs(value) >= 1e30) {
        std::string shortest;
        AppendShortest(shortest, value);
        if (static_cast<int>(shortest.size()) < width) {
            text.append(width - shortest.size(), ' ');
        }
        text += shortest;
        return;
    }
    std::string fixed = FixedText(value, decimals);
    if (static_cast<int>(fixed.size()) < width) {
        text.append(width - fixed.size(), ' ');
    }
    text += fixed;
}

std::string NumberToText(double value, int format) {
    std::string text;
    AppendNumberText(text, value, format);
    return text;
}

}  // namespace planorex
