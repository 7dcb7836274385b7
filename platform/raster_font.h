// The small bitmap font of the raster canvas: 5 x 9 glyphs (7 rows above the baseline, 2 below) in
// 6 x 12 cells, with two rows on top for the accents of capital letters.
#pragma once

#include <cstdint>

namespace planorex {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphCellRows = 12;

// Row r of the cell: bit 4 is the leftmost column, bit 0 the rightmost.
struct RasterGlyph {
    std::uint8_t rows[kGlyphCellRows];
};

// The glyph of a code page 1250 byte: ASCII 32..126 as drawn, accented letters as their base letter
// with the accent above (or the hook below), any other byte as a box.
const RasterGlyph& RasterFontGlyph(unsigned char byte);

}  // namespace planorex
