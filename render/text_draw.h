// DrawText: a text in the program's vector fonts through the current output device, or turned
// into entities in collect mode.
#pragma once

#include <string_view>

namespace planorex {

struct RenderState;

// Draws text (code page 1250) in font 0..16 at (x, y): height, width (advance of a full-width
// glyph), angle in radians, vertical justification 0..3 and horizontal justification 0..3. In
// collect mode its strokes and contours become entities. A font that cannot be loaded draws
// nothing. A text drawn glyph by glyph leaves 0.75 x its length in fonts.lastTextLength.
void DrawText(RenderState& state, bool collect, bool marker, int font, double x, double y, double height,
              double width, double angle, int verticalJustify, int horizontalJustify, std::string_view text);

}  // namespace planorex
