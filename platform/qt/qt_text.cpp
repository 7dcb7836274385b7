// Code page 1250 bytes to and from QString.
#include "platform/qt/qt_text.h"

#include "platform/codepage1250.h"

namespace planorex {

// Converts text one unit at a time, each stored byte to one UTF-16 unit and back, so lengths stay
// equal; a unit with no code page 1250 byte comes back as a question mark.
QString ToQString(const std::string& cp1250) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1250.size()));
    for (char c : cp1250) {
        out += QChar(static_cast<char16_t>(Cp1250ToUnicode(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        int b = UnicodeToCp1250(c.unicode());
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

}  // namespace planorex
