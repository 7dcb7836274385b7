// Text of the raster canvas: the built-in 6 x 12 font drawn cell by cell, clipped to the canvas.
#include <algorithm>
#include <limits>

#include "platform/raster_arithmetic.h"
#include "platform/raster_canvas.h"
#include "platform/raster_font.h"

namespace planorex {

using namespace raster;

void RasterCanvas::TextOut(int x, int y, const std::string& text) {
    changed = true;
    DrawQueued();
    const bool opaque = brushStyle_ == BrushStyle::Solid;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const i64 cellLeft = x + static_cast<i64>(i) * kCharWidth;
        if (cellLeft >= width_) {
            break;
        }
        if (cellLeft + kCharWidth <= 0) {
            continue;
        }
        const RasterGlyph& glyph = RasterFontGlyph(static_cast<unsigned char>(text[i]));
        for (int row = 0; row < kCharHeight; ++row) {
            const i64 py = i64{y} + row;
            if (py < 0 || py >= height_) {
                continue;
            }
            std::uint32_t* line = Row(static_cast<int>(py));
            for (int column = 0; column < kCharWidth; ++column) {
                const i64 px = cellLeft + column;
                if (px < 0 || px >= width_) {
                    continue;
                }
                const bool ink =
                    column < kGlyphColumns && ((glyph.rows[row] >> (kGlyphColumns - 1 - column)) & 1);
                if (!ink && !opaque) {
                    continue;
                }
                const Colour colour = ink ? penColour_ : brushColour_;
                line[px] = mode_ == RasterMode::NotXor ? Inverted(line[px], colour) : colour;
            }
        }
    }
}

int RasterCanvas::TextWidth(const std::string& text) const {
    const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max() / kCharWidth);
    return static_cast<int>(std::min(text.size(), limit)) * kCharWidth;
}

int RasterCanvas::TextHeight() const {
    return kCharHeight;
}

}  // namespace planorex
