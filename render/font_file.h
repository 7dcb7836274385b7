// The font file (.QVF): plain text in code page 1250, lines ending CR LF. Line 1 holds five
// integers (y minimum, y maximum, x minimum, x maximum, font kind); every further line is the glyph
// of the next code from 32 on: a label character, then x y pairs, x + 128 marking a pen-up move.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/fonts.h"

namespace planorex {

struct GlyphPoint {
    std::uint8_t x = 0;  // bit 7: pen-up move
    std::uint8_t y = 0;
};

// A font as the generator builds it: the header and the glyphs of codes 32, 33, ...
struct FontDesign {
    std::uint8_t yMin = 0;
    std::uint8_t yMax = 255;
    std::uint8_t xMin = 0;
    std::uint8_t xMax = 127;
    std::uint8_t kind = kStrokeFont;
    std::vector<std::vector<GlyphPoint>> glyphs;
};

// The file image of a design, CR LF line ends; each glyph line is labelled with its own character
// (a blank for the control characters and the blank).
std::string WriteFontFile(const FontDesign& design);

// Parses a font file image into a slot: a counting pass, then the reading pass into exactly sized
// arrays. Refuses (false, slot untouched) an image without a five-number header, a header whose y
// or x range is empty, or more than kMaxFontPoints points. Glyph lines after code 255 are ignored;
// on a glyph line, a lone last number and everything from the first word that is not a number
// are ignored. Numbers keep their low byte.
bool ReadFontFile(std::string_view image, FontSlot& slot);

}  // namespace planorex
