// The pixels of the drawing area: a canvas kept in device pixels that the window shows as an image.
#pragma once

#include <QImage>
#include <memory>

#include "platform/canvas.h"

namespace planorex {

// 0x00BBGGRR colour value to Qt's 0xAARRGGBB and back.
inline QRgb QtRgbOf(Colour colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}
inline Colour ColourOf(QRgb rgb) {
    return static_cast<Colour>(qRed(rgb)) | (static_cast<Colour>(qGreen(rgb)) << 8) |
           (static_cast<Colour>(qBlue(rgb)) << 16);
}

class ScreenSurface {
  public:
    virtual ~ScreenSurface() = default;
    virtual Canvas& ScreenCanvas() = 0;
    // A new size in device pixels; the contents are lost.
    virtual void Resize(int width, int height) = 0;
    // The pixels as Format_RGB32.
    virtual QImage Image() const = 0;
};

std::unique_ptr<ScreenSurface> MakeScreenSurface(int width, int height);

}  // namespace planorex
