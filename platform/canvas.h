// The drawing surface every output device ends on: the screen's raster canvas, the printer page, a
// bitmap. Coordinates are device pixels, y downwards; colours are 0x00BBGGRR colour values.
#pragma once

#include <cstdint>
#include <string>

namespace planorex {

using Colour = std::uint32_t;

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Device dash styles of the pen (pattern mode 0 of the line styles draws through these).
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

// Copy paints the pen colour; NotXor inverts so that drawing the same thing twice removes it.
enum class RasterMode { Copy, NotXor };

enum class BrushStyle { Solid, Clear };

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void SetPen(Colour colour, int width, PenStyle style) = 0;
    virtual void SetRasterMode(RasterMode mode) = 0;
    virtual void SetBrush(Colour colour, BrushStyle style) = 0;

    // A two-point line from a to b; like the platform's line drawing it omits the pixel at b. A dashed
    // pen starts its pattern afresh at a.
    virtual void Line(PixelPoint a, PixelPoint b) = 0;
    // Consecutive lines through count points; the dash pattern runs on across the vertices. Each
    // segment omits its last pixel as Line does, so a vertex is drawn once (as the next segment's
    // first pixel) and the final point is left out.
    virtual void Polyline(const PixelPoint* points, int count) {
        for (int i = 0; i + 1 < count; ++i) {
            Line(points[i], points[i + 1]);
        }
    }
    // count separate lines, ends[2i] to ends[2i + 1], each drawn as Line draws it.
    virtual void Lines(const PixelPoint* ends, int count) {
        for (int i = 0; i < count; ++i) {
            Line(ends[2 * i], ends[2 * i + 1]);
        }
    }
    // A polygon filled with the brush and outlined with the pen.
    virtual void Polygon(const PixelPoint* points, int count) = 0;
    // The one-pixel outline of left..right-1, top..bottom-1 in the pen colour.
    virtual void FrameRect(int left, int top, int right, int bottom) = 0;
    // left..right-1, top..bottom-1 filled with the brush colour.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    virtual void SetPixel(int x, int y, Colour colour) = 0;
    virtual Colour GetPixel(int x, int y) const = 0;

    // Text in the canvas's own small font (code page 1250 bytes), top-left corner at x, y.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual int TextHeight() const = 0;

    // Every pixel in colour.
    virtual void Clear(Colour colour) = 0;
};

}  // namespace planorex
