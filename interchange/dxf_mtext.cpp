// MTEXT formatting codes and their removal; an MTEXT becomes one text per paragraph.
#include "interchange/dxf_mtext.h"

#include <cctype>
#include <cmath>

#include "core/arc_polyline.h"
#include "edit/creation.h"
#include "interchange/dxf_importer.h"
#include "edit/editor_state.h"

namespace planorex {

namespace {

constexpr char kDegreeSign = static_cast<char>(0xB0);     // code page 1250
constexpr char kPlusMinusSign = static_cast<char>(0xB1);  // code page 1250

// "%%d" and the like at text[i]; the length taken (0 when there is none) and what it stands for.
std::size_t PercentCode(const std::string& text, std::size_t i, std::string& out) {
    if (i + 2 >= text.size() || text[i] != '%' || text[i + 1] != '%') {
        return 0;
    }
    switch (std::tolower(static_cast<unsigned char>(text[i + 2]))) {
        case 'd':
            out.push_back(kDegreeSign);
            return 3;
        case 'p':
            out.push_back(kPlusMinusSign);
            return 3;
        case 'c':
            out.push_back('o');
            return 3;
        case '%':
            out.push_back('%');
            return 3;
        case 'u':
        case 'o':
        case 'k':
            return 3;
        default:
            return 0;
    }
}

}  // namespace

std::string DecodePercentCodes(const std::string& text) {
    if (text.find("%%") == std::string::npos) {
        return text;
    }
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t taken = PercentCode(text, i, out);
        if (taken != 0) {
            i += taken;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::vector<std::string> MtextParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs(1);
    auto add = [&](char c) { paragraphs.back().push_back(c); };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char c = text[i];
        if (c == '\\' && i + 1 < n) {
            const char code = text[i + 1];
            switch (code) {
                case 'P':
                case 'X':
                case 'N':
                    paragraphs.emplace_back();
                    i += 2;
                    continue;
                case '~':
                    add(' ');
                    i += 2;
                    continue;
                case '\\':
                case '{':
                case '}':
                    add(code);
                    i += 2;
                    continue;
                case 'L':
                case 'l':
                case 'O':
                case 'o':
                case 'K':
                case 'k':
                    i += 2;  // underline, overline and strike-through on and off
                    continue;
                case 'S': {
                    // A stacked fraction up to ";": "1^2", "1/2" and "1#2" all become "1/2".
                    std::size_t end = text.find(';', i + 2);
                    if (end == std::string::npos) {
                        end = n;
                    }
                    for (std::size_t k = i + 2; k < end; ++k) {
                        const char f = text[k];
                        add(f == '^' || f == '#' ? '/' : f);
                    }
                    i = end < n ? end + 1 : n;
                    continue;
                }
                case 'A':
                case 'C':
                case 'c':
                case 'F':
                case 'f':
                case 'H':
                case 'h':
                case 'Q':
                case 'q':
                case 'T':
                case 't':
                case 'W':
                case 'w':
                case 'p': {
                    // A code with a value up to ";" (font, colour, height, slant, spacing, width,
                    // alignment, paragraph settings).
                    const std::size_t end = text.find(';', i + 2);
                    i = end == std::string::npos ? n : end + 1;
                    continue;
                }
                default:
                    add(c);
                    ++i;
                    continue;
            }
        }
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '^' && i + 1 < n) {
            // Caret notation: "^X" stands for the character (X - 64) modulo 126, so ^J is a line
            // break, ^I a tab, "^ " a caret and "^a" an exclamation mark; other control characters
            // are dropped.
            const int code = (static_cast<unsigned char>(text[i + 1]) - 64 + 126) % 126;
            if (code == '\n') {
                paragraphs.emplace_back();
            } else if (code == '\t') {
                add(' ');
            } else if (code >= 32) {
                add(static_cast<char>(code));
            }
            i += 2;
            continue;
        }
        std::string decoded;
        const std::size_t taken = PercentCode(text, i, decoded);
        if (taken != 0) {
            paragraphs.back() += decoded;
            i += taken;
            continue;
        }
        add(c);
        ++i;
    }
    return paragraphs;
}

namespace dxf {

// The paragraphs of an MTEXT stand one line spacing (5/3 of the height times the spacing factor)
// below each other, along the text's own direction; the attachment point holds the first line (top),
// the middle of the lines (middle) or the last line (bottom). Empty paragraphs keep their place.
bool Importer::StoreMtext(const TextValues& t, double charWidth, double height) {
    const std::vector<std::string> paragraphs = MtextParagraphs(t.text);
    const int lines = static_cast<int>(paragraphs.size());
    const double spacing = std::fabs(height) * 5.0 / 3.0 * t.lineSpacing;
    const int vertical = (t.justify >> 2) & 3;  // 3 top, 2 middle, 0 bottom
    const double firstOffset = vertical == 3   ? 0
                               : vertical == 2 ? (lines - 1) * spacing / 2
                                               : (lines - 1) * spacing;
    // Down the page is the text direction turned clockwise by a right angle.
    const double downX = std::sin(t.angle);
    const double downY = -std::cos(t.angle);
    const int justify = (t.justify & 0x0F) | (font_ << 4);
    for (int k = 0; k < lines; ++k) {
        const std::string& line = paragraphs[static_cast<std::size_t>(k)];
        if (line.empty()) {
            continue;
        }
        const double along = k * spacing - firstOffset;
        const double x = t.position.x + downX * along;
        const double y = t.position.y + downY * along;
        Prepare(lineType_, lineStyle_);
        const std::string text = line.size() > 255 ? line.substr(0, 255) : line;
        if (!Keep(CreateText(state_, text, justify, x, y, height, charWidth, t.angle))) {
            return false;
        }
    }
    return true;
}

}  // namespace dxf

}  // namespace planorex
