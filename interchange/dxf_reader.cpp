// The DXF group reader: code and value lines, trimmed and converted.
#include "interchange/dxf_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "script/value_parser.h"
#include "script/words.h"

namespace planorex {

std::string TrimDxfText(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool ParseDxfInteger(const std::string& text, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        return false;
    }
    long long v = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!std::isdigit(c)) {
            return false;
        }
        if (v > 100000000000LL) {  // far beyond any code; stops an overflow
            return false;
        }
        v = v * 10 + (c - '0');
    }
    value = negative ? -v : v;
    return true;
}

namespace {

std::string_view TrimView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) {
        ++begin;
    }
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool ParseRealView(std::string_view text, double& value) {
    // Checked first: the library conversion would also take "inf", "nan" and hex forms.
    if (!IsDecimalSyntax(text)) {
        return false;
    }
    // Both conversions round correctly, so they agree; from_chars takes no "+" and needs no copy.
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+') {
        digits.remove_prefix(1);
    }
    double v = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        const std::string copy(text);
        errno = 0;
        v = std::strtod(copy.c_str(), nullptr);
    }
    if (!std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

}  // namespace

bool ParseDxfReal(const std::string& text, double& value) {
    return ParseRealView(text, value);
}

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

// Codes 0..13: the line ends and the controls before them.
bool IsControl(char c) {
    return static_cast<unsigned char>(c) <= '\r';
}

// Makes sure the buffer holds a character unless the file has ended; false at the end (or a fault).
bool Fill(DxfReader& reader) {
    if (reader.next < reader.filled) {
        return true;
    }
    if (reader.atFileEnd || reader.error != kIoOk || !reader.file.IsOpen()) {
        return false;
    }
    if (reader.buffer.size() != kBufferSize) {
        reader.buffer.resize(kBufferSize);
    }
    reader.bufferStart += static_cast<std::int64_t>(reader.filled);
    reader.next = 0;
    reader.filled = 0;
    std::size_t got = 0;
    const int status = reader.file.Read(reader.buffer.data(), kBufferSize, got);
    if (status != kIoOk) {
        reader.error = status;
        return false;
    }
    reader.filled = got;
    if (got == 0) {
        reader.atFileEnd = true;
        return false;
    }
    return true;
}

// One text line (CR LF, LF or CR ends it) of at most maxLength characters, the rest skipped; atEnd
// when the file ended before any character. An I/O code.
int ReadBufferedLine(DxfReader& reader, std::string& line, std::size_t maxLength, bool& atEnd) {
    line.clear();
    atEnd = false;
    if (!Fill(reader)) {
        atEnd = true;
        return reader.error;
    }
    for (;;) {
        const char* data = reader.buffer.data();
        std::size_t k = reader.next;
        while (k < reader.filled && data[k] != '\n' && data[k] != '\r') {
            ++k;
        }
        const std::size_t room = maxLength > line.size() ? maxLength - line.size() : 0;
        line.append(data + reader.next, std::min(room, k - reader.next));
        reader.next = k;
        if (k < reader.filled) {
            const char end = data[k];
            ++reader.next;
            if (end == '\r' && Fill(reader) && reader.buffer[reader.next] == '\n') {
                ++reader.next;
            }
            return reader.error;
        }
        if (!Fill(reader)) {
            return reader.error;  // the last line has no line end
        }
    }
}

bool AtEnd(DxfReader& reader) {
    return !Fill(reader);
}

// The end of the line that starts at p: the CR or LF that ends it, or `end` when the buffer ends
// first.
const char* LineEnd(const char* p, const char* end) {
    for (;;) {
        while (p != end && !IsControl(*p)) {
            ++p;
        }
        if (p == end || *p == '\n' || *p == '\r') {
            return p;
        }
        ++p;
    }
}

// Past the line end at p (CR LF, LF or CR); nullptr when the buffer ends before it is known whether
// an LF follows a CR.
const char* PastLineEnd(const char* p, const char* end) {
    if (*p == '\n') {
        return p + 1;
    }
    ++p;
    if (p == end) {
        return nullptr;
    }
    return *p == '\n' ? p + 1 : p;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The usual number of a DXF file, blanks, a sign, digits with one point, blanks, whose digits fit
// 53 bits: the digits as an integer divided by a power of ten, both exact, so the one rounding of
// the division gives the nearest double, as the library's conversion does. False for any other
// text, which goes the general way.
bool ParsePlainReal(const char* p, const char* end, double& value) {
    while (p < end && static_cast<unsigned char>(*p) <= 32) {
        ++p;
    }
    while (end > p && static_cast<unsigned char>(end[-1]) <= 32) {
        --end;
    }
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p) {
        digits = digits * 10 + static_cast<unsigned>(*p - '0');
        ++count;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && static_cast<unsigned>(*p - '0') < 10; ++p) {
            digits = digits * 10 + static_cast<unsigned>(*p - '0');
            ++count;
            ++fraction;
        }
    }
    if (p != end || count == 0 || count > 19 || fraction > 22 || digits > (std::uint64_t{1} << 53)) {
        return false;
    }
    const double v = static_cast<double>(digits) / kExactPowersOfTen[fraction];
    value = negative ? -v : v;
    return true;
}

// Codes 10..230 carry a number: the value as a real (0 when it is none) and truncated.
void ConvertNumber(DxfGroup& group, std::string_view text) {
    group.real = 0;
    group.integer = 0;
    if (group.code >= 10 && group.code <= 230) {
        double v = 0;
        if (ParsePlainReal(text.data(), text.data() + text.size(), v) || ParseRealView(TrimView(text), v)) {
            group.real = v;
        }
        group.integer = TruncateToInteger(group.real);
    }
}

// The common group, both of its lines whole in the buffer: a code of at most nine digits padded with
// blanks, and a value line of at most kDxfMaxValueLine characters. False, with nothing read, for
// anything else.
bool ReadBufferedGroup(DxfReader& reader, DxfGroup& group) {
    const char* const start = reader.buffer.data() + reader.next;
    const char* const end = reader.buffer.data() + reader.filled;
    const char* p = start;
    while (p < end && *p == ' ') {
        ++p;
    }
    int code = 0;
    const char* const digits = p;
    for (; p < end && static_cast<unsigned>(*p - '0') < 10; ++p) {
        if (p - digits < 9) {  // a longer code is refused below; its sum would overflow
            code = code * 10 + (*p - '0');
        }
    }
    if (p == digits || p - digits > 9) {
        return false;
    }
    while (p < end && *p == ' ') {
        ++p;
    }
    if (p == end || (*p != '\n' && *p != '\r') || static_cast<std::size_t>(p - start) > kDxfMaxLine) {
        return false;
    }
    const char* const value = PastLineEnd(p, end);
    if (value == nullptr) {
        return false;
    }
    const char* const valueEnd = LineEnd(value, end);
    if (valueEnd == end || static_cast<std::size_t>(valueEnd - value) > kDxfMaxValueLine) {
        return false;
    }
    const char* const next = PastLineEnd(valueEnd, end);
    if (next == nullptr) {
        return false;
    }
    group.code = code;
    if (HasNumberOnly(code)) {
        group.value.clear();
        ConvertNumber(group, std::string_view(value, static_cast<std::size_t>(valueEnd - value)));
    } else {
        group.value.assign(value, static_cast<std::size_t>(valueEnd - value));
        ConvertNumber(group, group.value);
    }
    reader.next = static_cast<std::size_t>(next - reader.buffer.data());
    reader.lineCounter += 2;
    return true;
}

}  // namespace

bool ReadDxfGroup(DxfReader& reader, DxfGroup& group) {
    if (reader.next < reader.filled && ReadBufferedGroup(reader, group)) {
        return true;
    }
    if (AtEnd(reader)) {
        return false;
    }
    ++reader.lineCounter;
    std::string& line = group.value;  // the code line goes through the value's storage
    bool atEnd = false;
    if (ReadBufferedLine(reader, line, kDxfMaxLine, atEnd) != kIoOk || atEnd || AtEnd(reader)) {
        return false;
    }
    long long code = 0;
    const std::string_view codeText = TrimView(line);
    bool plain = !codeText.empty() && codeText.size() <= 9;  // the common case: a few digits
    for (std::size_t i = 0; plain && i < codeText.size(); ++i) {
        const char c = codeText[i];
        plain = c >= '0' && c <= '9';
        code = code * 10 + (c - '0');
    }
    if (!plain &&
        (!ParseDxfInteger(std::string(codeText), code) || code < -2147483647LL || code > 2147483647LL)) {
        return false;
    }
    group.code = static_cast<int>(code);
    ++reader.lineCounter;
    if (ReadBufferedLine(reader, group.value, kDxfMaxValueLine, atEnd) != kIoOk) {
        return false;
    }
    ConvertNumber(group, group.value);
    if (HasNumberOnly(group.code)) {
        group.value.clear();
    }
    return true;
}

int SeekDxfReader(DxfReader& reader, std::int64_t position) {
    reader.next = 0;
    reader.filled = 0;
    reader.bufferStart = position;
    reader.atFileEnd = false;
    reader.error = kIoOk;
    return reader.file.Seek(position);
}

int DxfReaderPosition(DxfReader& reader, std::int64_t& position) {
    position = reader.bufferStart + static_cast<std::int64_t>(reader.next);
    return kIoOk;
}

int RestartDxfReader(DxfReader& reader) {
    reader.lineCounter = 0;
    return SeekDxfReader(reader, 0);
}

}  // namespace planorex
