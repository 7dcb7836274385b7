// The DXF group reader: code and value lines, trimmed and converted.
#include "interchange/dxf_reader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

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

bool ParseDxfReal(const std::string& text, double& value) {
    // Checked first: the library conversion would also take "inf", "nan" and hex forms.
    if (!IsDecimalSyntax(text)) {
        return false;
    }
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v)) {
        return false;
    }
    value = v;
    return true;
}

bool ReadDxfGroup(DxfReader& reader, DxfGroup& group) {
    if (reader.file.AtEnd()) {
        return false;
    }
    ++reader.lineCounter;
    std::string line;
    bool atEnd = false;
    if (reader.file.ReadLine(line, kDxfMaxLine, atEnd) != kIoOk || atEnd || reader.file.AtEnd()) {
        return false;
    }
    long long code = 0;
    if (!ParseDxfInteger(TrimDxfText(line), code) || code < -2147483647LL || code > 2147483647LL) {
        return false;
    }
    group.code = static_cast<int>(code);
    ++reader.lineCounter;
    if (reader.file.ReadLine(group.value, kDxfMaxValueLine, atEnd) != kIoOk) {
        return false;
    }
    group.real = 0;
    group.integer = 0;
    if (group.code >= 10 && group.code <= 230) {
        double v = 0;
        if (ParseDxfReal(TrimDxfText(group.value), v)) {
            group.real = v;
        }
        group.integer = TruncateToInteger(group.real);
    }
    return true;
}

int RestartDxfReader(DxfReader& reader) {
    reader.lineCounter = 0;
    return reader.file.Seek(0);
}

}  // namespace planorex
