// Texts of a DXF file to code page 1250: UTF-8 from version AC1021 on, and the "\\U+XXXX" escapes.
#include "interchange/dxf_encoding.h"

#include <cstdio>

#include "platform/codepage1250.h"

namespace planorex {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string Utf8ToCp1250Escaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t code = n == 4 ? (c & 0x07u) : n == 3 ? (c & 0x0Fu) : n == 2 ? (c & 0x1Fu) : c;
        bool valid = n != 0 && i + n <= text.size();
        for (std::size_t k = 1; valid && k < n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        i += n;
        const int byte = UnicodeToCp1250(code);
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
        } else if (code <= 0xFFFF) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
            out += escape;
        } else {
            out.push_back('?');
        }
    }
    return out;
}

void DecodeText(std::string& value, bool utf8) {
    if (utf8) {
        for (char c : value) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                value = Utf8ToCp1250Escaped(value);
                break;
            }
        }
    }
    std::size_t at = value.find("\\U+");
    if (at == std::string::npos) {
        return;
    }
    std::string out;
    std::size_t from = 0;
    for (; at != std::string::npos; at = value.find("\\U+", at + 1)) {
        if (at + 7 > value.size()) {
            break;
        }
        char32_t code = 0;
        bool hex = true;
        for (std::size_t k = at + 3; k < at + 7; ++k) {
            const int d = HexDigit(value[k]);
            hex = hex && d >= 0;
            code = code * 16 + static_cast<char32_t>(d < 0 ? 0 : d);
        }
        const int byte = hex ? UnicodeToCp1250(code) : -1;
        if (byte < 0) {
            continue;
        }
        out.append(value, from, at - from);
        out.push_back(static_cast<char>(byte));
        from = at + 7;
        at = from - 1;
    }
    if (from > 0) {
        out.append(value, from, std::string::npos);
        value = out;
    }
}

}  // namespace planorex
