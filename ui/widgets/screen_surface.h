// The pixels of the drawing area: the raster canvas, kept in device pixels, shown as an image.
#pragma once

#include <QImage>

#include "platform/raster_canvas.h"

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

// The canvas's pixels as a Format_RGB32 image.
QImage ImageOf(const RasterCanvas& canvas);

}  // namespace planorex
