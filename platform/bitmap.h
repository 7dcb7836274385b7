// Pictures in memory and .BMP files: loading (uncompressed 1, 4, 8, 24 and 32 bits per pixel, either
// row order), saving (24 bits, bottom-up), and copying between a picture and the raster canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace planorex {

class RasterCanvas;

// Top-down rows of 0x00BBGGRR colour values, width × height of them.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    Colour At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void Set(int x, int y, Colour colour) { pixels[static_cast<std::size_t>(y) * width + x] = colour; }
};

// Largest picture the program makes or reads: each side and the pixel count.
constexpr int kMaxBitmapSide = 32768;
constexpr std::int64_t kMaxBitmapPixels = std::int64_t{1} << 26;

// A width × height picture in colour; false (and an empty picture) when a side is not positive,
// the size is beyond the limits above, or memory runs out.
bool CreateBitmap(Bitmap& bitmap, int width, int height, Colour colour = 0);

// Reads a .BMP image; false (and an empty picture) for anything malformed or unsupported.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, Bitmap& bitmap);
bool LoadBmp(const std::string& hostPath, Bitmap& bitmap);

// The .BMP image of a picture: file header, 40-byte info header, 24-bit bottom-up rows padded to four
// bytes. Empty for an empty picture.
std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap);
bool SaveBmp(const Bitmap& bitmap, const std::string& hostPath);
// The same with the I/O code of the failure (kIoAccessDenied for an empty picture); the file under
// the name is replaced only when the new one is whole on the disk.
int SaveBmpFile(const Bitmap& bitmap, const std::string& hostPath);

// Copies the canvas pixels from (x1, y1) up to but not including (x2, y2) (corners in any order) into
// the picture with their top-left corner at (x, y); whatever falls outside either is left out.
void CopyCanvasToBitmap(const RasterCanvas& canvas, int x1, int y1, int x2, int y2, Bitmap& bitmap, int x,
                        int y);

// Draws the whole picture on the canvas with its top-left corner at (x, y), clipped.
void DrawBitmap(RasterCanvas& canvas, const Bitmap& bitmap, int x, int y);

}  // namespace planorex
