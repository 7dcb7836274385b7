// The raster canvas as a Qt image.
#include "ui/widgets/screen_surface.h"

#include <cstring>

namespace planorex {

// Copies the raster canvas row by row into an opaque 32-bit Qt image, exchanging red and blue on
// the way; a canvas without area gives a null image.
QImage ImageOf(const RasterCanvas& canvas) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    if (width <= 0 || height <= 0) {
        return QImage();
    }
    QImage image(width, height, QImage::Format_RGB32);
    const std::uint32_t* pixels = canvas.Pixels().data();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            // 0x00BBGGRR becomes 0xFFRRGGBB, so 0x00102030 turns into 0xFF302010.
            line[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
    return image;
}

}  // namespace planorex
