// Text layout and stroking, independent of the output devices: the tiny-text rules, justification,
// rotation, glyph advance, the text box, and the glyph points turned into line segments or
// contours. DrawText feeds the result to the current device or to the creation operations.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/fonts.h"
#include "render/output_device.h"

namespace planorex {

// Where the text goes and what of the view it needs.
struct TextTarget {
    OutputDevice device = OutputDevice::Screen;
    bool collect = false;     // create entities instead of drawing
    bool glyphsShown = true;  // switch 32; off draws every text as its box
    double scale = 1.0;       // drawing units per screen pixel
    double viewLeft = 0.0;    // originX
    double viewBottom = 0.0;  // originY
    double viewRight = 0.0;   // worldRight
    double viewTop = 0.0;     // worldTop
};

struct TextPlacement {
    double x = 0.0;
    double y = 0.0;
    double height = 1.0;
    double width = 1.0;         // advance of a glyph of width xMax - xMin
    double angle = 0.0;         // radians, counter-clockwise
    int verticalJustify = 0;    // 0, 1 bottom of the glyph y range, 2 middle, 3 top
    int horizontalJustify = 0;  // 0 left, 1 centre, 2 right, 3 as left
    bool marker = false;        // insertion-point cross on the screen
};

// Receives what a text turns into. Coordinates are world units.
class TextSink {
  public:
    virtual ~TextSink() = default;
    // One segment through the current device (glyph strokes, the text box, the tiny-text line).
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // Glyph strokes through count points (xy pairs): a segment from point i - 1 to point i wherever
    // joined[i] is set, in order, as that many Line calls.
    virtual void Strokes(const double* xy, const std::uint8_t* joined, int count) {
        for (int i = 1; i < count; ++i) {
            if (joined[i] != 0) {
                Line(xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1]);
            }
        }
    }
    // A screen marker: "T" insertion point of a text, "." the dot of a text below one pixel.
    virtual void Mark(char marker, double x, double y) = 0;
    // The glyphs are about to be laid out. fillPattern is 1 or 30 for contours to be filled
    // (hatched or solid fonts, large enough or not on the screen), 0 for strokes.
    virtual void BeginGlyphs(int /*fillPattern*/) {}
    // A finished contour of count points (xy pairs): a polyline, or a hatch outline when
    // BeginGlyphs was given a fill pattern. False (out of memory) stops the text.
    virtual bool Contour(const double* /*xy*/, int /*count*/) { return true; }
    // The glyphs are done (also after a stop); the saved settings go back.
    virtual void EndGlyphs() {}
};

// How far a text got.
enum class TextOutcome {
    NothingDrawn,  // empty text, zero length, or below one pixel with the dot only
    Dot,           // shown as the one-pixel dot
    TinyLine,      // shown as one line
    Culled,        // its box lies outside the view
    ExtentsBox,    // two sides of its box widened the extents
    Box,           // drawn as its box (glyphs switched off)
    Glyphs,        // drawn glyph by glyph (or collected)
    Stopped,       // a contour could not be created
};

struct TextResult {
    TextOutcome outcome = TextOutcome::NothingDrawn;
    double advance = 0.0;  // the text's length when laid out glyph by glyph
};

// Lays out text in font, which must be loaded. Characters below 32 or beyond the font's last code
// count as blanks.
TextResult LayOutText(const FontSlot& font, const TextTarget& target, const TextPlacement& placement,
                      std::string_view text, TextSink& sink);

// Sum of the glyph widths of text in font units, blanks standing in for missing characters.
int TextWidthUnits(const FontSlot& font, std::string_view text);

}  // namespace planorex
