// Reading and writing the font file image.
#include "render/font_file.h"

#include <new>

#include "platform/codepage1250.h"

namespace planorex {

namespace {

// One line of the image at a time; a final line without a line end counts, an empty remainder
// after the last line end does not.
class LineReader {
  public:
    // Keeps only a view, so the image's text must outlive the reader.
    explicit LineReader(std::string_view image) : image_(image) {}

    bool Next(std::string_view& line) {
        if (position_ >= image_.size()) {
            return false;
        }
        std::size_t end = image_.find('\n', position_);
        if (end == std::string_view::npos) {
            end = image_.size();
        }
        line = image_.substr(position_, end - position_);
        // Steps over the line end. For "a\n" the position becomes 2, the size, so no empty line
        // follows; without a line end it becomes size + 1, which the >= test above also stops.
        position_ = end + 1;
        // Drops one carriage return, so lines ending CR LF and LF alone read alike.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        return true;
    }

  private:
    std::string_view image_;
    std::size_t position_ = 0;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The next integer of the line, kept as its low byte. False at the end of the line or at a word
// that is not a number (which ends the line's numbers).
bool NextNumber(std::string_view line, std::size_t& position, std::uint8_t& value) {
    while (position < line.size() && IsBlank(line[position])) {
        ++position;
    }
    if (position >= line.size()) {
        return false;
    }
    bool negative = false;
    if (line[position] == '-' || line[position] == '+') {
        negative = line[position] == '-';
        ++position;
    }
    // A sign without a digit lands here too. Moving the position to the line's end makes later
    // calls on this line fail as well.
    if (position >= line.size() || line[position] < '0' || line[position] > '9') {
        position = line.size();
        return false;
    }
    unsigned lowByte = 0;
    while (position < line.size() && line[position] >= '0' && line[position] <= '9') {
        // Masking at every digit gives the same low byte as masking the full number and cannot
        // overflow, however long the number: 300 goes 3, 30, 300 & 255 = 44.
        lowByte = (lowByte * 10 + static_cast<unsigned>(line[position] - '0')) & 0xFFu;
        ++position;
    }
    // Digits running into another character, as in "12a", are refused as a whole; value keeps what
    // it held.
    if (position < line.size() && !IsBlank(line[position])) {
        position = line.size();
        return false;
    }
    // The negative low byte in two's complement: -1 gives 256 - 1 = 255. The second mask is for
    // -0, where 256 - 0 must become 0.
    value = static_cast<std::uint8_t>(negative ? (256u - lowByte) & 0xFFu : lowByte);
    return true;
}

// Calls visit(x, y) for each whole pair of a glyph line (its label character skipped).
template <typename Visit>
void ForEachPair(std::string_view line, Visit visit) {
    // The first character is skipped whatever it is, so the label of the glyph "5" is not read as
    // an x.
    std::size_t position = line.empty() ? 0 : 1;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    // A lone last x is read, but the second call fails and visit is not called for it.
    while (NextNumber(line, position, x) && NextNumber(line, position, y)) {
        visit(x, y);
    }
}

constexpr int kMaxGlyphLines = kLastPossibleCode - kFirstGlyphCode + 1;

}  // namespace

std::string WriteFontFile(const FontDesign& design) {
    std::string image = std::to_string(design.yMin) + " " + std::to_string(design.yMax) + " " +
                        std::to_string(design.xMin) + " " + std::to_string(design.xMax) + " " +
                        std::to_string(design.kind) + "\r\n";
    int code = kFirstGlyphCode;
    for (const std::vector<GlyphPoint>& glyph : design.glyphs) {
        // The upper limit is tested before the cast, so a code above 255 cannot wrap round to
        // another character. Codes from 128 on whose Unicode value is below 0xA0 get a blank.
        bool labelled = code > kFirstGlyphCode && code != 127 && code <= kLastPossibleCode &&
                        (code < 0x80 || Cp1250ToUnicode(static_cast<unsigned char>(code)) >= 0xA0);
        image += labelled ? static_cast<char>(code) : ' ';
        for (const GlyphPoint& point : glyph) {
            image += ' ';
            image += std::to_string(point.x);
            image += ' ';
            image += std::to_string(point.y);
        }
        image += "\r\n";
        ++code;
    }
    return image;
}

bool ReadFontFile(std::string_view image, FontSlot& slot) {
    // Counting pass.
    LineReader counter(image);
    std::string_view line;
    if (!counter.Next(line)) {
        return false;
    }
    std::uint8_t header[5] = {};
    std::size_t position = 0;
    for (std::uint8_t& value : header) {
        if (!NextNumber(line, position, value)) {
            return false;
        }
    }
    // The low bytes are compared, so a range written as 0 and 256 counts as empty.
    if (header[0] == header[1] || header[2] == header[3]) {
        return false;  // the units of a text divide by these ranges
    }
    int glyphCount = 0;
    long pointCount = 0;
    // The limit is tested first, so lines after the 224th glyph are neither parsed nor counted as
    // points.
    while (glyphCount < kMaxGlyphLines && counter.Next(line)) {
        ++glyphCount;
        ForEachPair(line, [&](std::uint8_t, std::uint8_t) { ++pointCount; });
        if (pointCount > kMaxFontPoints) {
            return false;
        }
    }

    std::vector<GlyphIndexEntry> index;
    std::vector<std::uint8_t> points;
    try {
        index.resize(static_cast<std::size_t>(glyphCount) + 1);
        // Both passes use ForEachPair, so this count is exact and the push_back calls of the
        // reading pass do not have to allocate.
        points.reserve(static_cast<std::size_t>(pointCount) * 2);
    } catch (const std::bad_alloc&) {
        return false;
    }

    // Reading pass.
    LineReader reader(image);
    reader.Next(line);
    for (int glyph = 0; glyph < glyphCount && reader.Next(line); ++glyph) {
        GlyphIndexEntry& entry = index[glyph];
        // Points take two bytes each, so half the size is the number of the next point. The limit
        // of 32000 keeps it within 16 bits.
        entry.first = static_cast<std::uint16_t>(points.size() / 2);
        ForEachPair(line, [&](std::uint8_t x, std::uint8_t y) {
            points.push_back(x);
            points.push_back(y);
            std::uint8_t plainX = x & 0x7F;
            if (plainX > entry.width) {
                entry.width = plainX;
            }
        });
    }
    // The closing entry ends the last glyph; without it EndPoint would have nothing to read for
    // lastCode.
    index[glyphCount].first = static_cast<std::uint16_t>(points.size() / 2);

    // The slot is written only from here on, after the last possible refusal.
    slot.yMin = header[0];
    slot.yMax = header[1];
    slot.xMin = header[2];
    slot.xMax = header[3];
    slot.kind = header[4];
    // No glyph lines give 31, and the full 224 give 255, the largest value the byte holds.
    slot.lastCode = static_cast<std::uint8_t>(kFirstGlyphCode + glyphCount - 1);
    slot.index = std::move(index);
    slot.points = std::move(points);
    return true;
}

}  // namespace planorex
