// A 1920 x 1080 canvas that takes the calls, counts the lines and draws nothing: what a benchmark
// on it measures is the cost of the layers above the canvas.
#pragma once

#include <string>

#include "platform/canvas.h"

namespace planorex {

class NullCanvas : public Canvas {
  public:
    long long lines = 0;
    int Width() const override { return 1920; }
    int Height() const override { return 1080; }
    void SetPen(Colour, int, PenStyle) override {}
    void SetRasterMode(RasterMode) override {}
    void SetBrush(Colour, BrushStyle) override {}
    void Line(PixelPoint, PixelPoint) override { ++lines; }
    void Lines(const PixelPoint*, int count) override { lines += count; }
    void Polygon(const PixelPoint*, int) override {}
    void FrameRect(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void SetPixel(int, int, Colour) override {}
    Colour GetPixel(int, int) const override { return 0; }
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string&) const override { return 0; }
    int TextHeight() const override { return 0; }
    void Clear(Colour) override {}
};

}  // namespace planorex
