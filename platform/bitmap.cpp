// .BMP reading and writing, and copies between pictures and the raster canvas. A picture file is
// untrusted input: every size and offset is checked against the bytes that are there.
#include "platform/bitmap.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <new>

#include "platform/raster_canvas.h"
#include "platform/safe_save.h"

namespace planorex {

namespace {

// Decodes .BMP bytes into rows of colours, encodes such rows as a 24-bit file, and copies clipped
// rectangles between a picture and the canvas. LoadBmp passes the file's bytes to DecodeBmp, which
// checks headers, masks, palette and pixel range before it touches a pixel; SaveBmp writes what
// EncodeBmp returns. In memory row 0 is the top row and red is the low byte of a colour, whereas
// the file puts blue first and, as written here, the bottom row first.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::uint32_t kRgbCompression = 0;
constexpr std::uint32_t kBitFieldsCompression = 3;

std::uint32_t ReadU16(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8);
}

std::uint32_t ReadU32(const std::uint8_t* p) {
    // The braces widen each byte before the shift; a byte of 128 or more shifted by 24 as a plain
    // int would reach the sign bit.
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::int32_t ReadI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(ReadU32(p));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

Colour FromBgr(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    return red | (Colour{green} << 8) | (Colour{blue} << 16);
}

// One colour channel of a 32-bit bit-fields pixel, scaled to 0..255.
struct Channel {
    int shift = 0;
    int bits = 0;

    // Finds the lowest set bit and the length of the run above it: 0x00FF0000 gives shift 16 and 8
    // bits, while 0x0F0F is refused because bits remain above the first run. A zero mask must be
    // turned away first, or the search for a set bit would run past bit 31.
    static bool FromMask(std::uint32_t mask, Channel& channel) {
        if (mask == 0) {
            return false;
        }
        int shift = 0;
        while (((mask >> shift) & 1u) == 0) {
            ++shift;
        }
        int bits = 0;
        while (shift + bits < 32 && ((mask >> (shift + bits)) & 1u) != 0) {
            ++bits;
        }
        if (shift + bits < 32 && (mask >> (shift + bits)) != 0) {
            return false;  // not one run of bits
        }
        channel.shift = shift;
        channel.bits = bits;
        return true;
    }

    std::uint8_t Extract(std::uint32_t pixel) const {
        const std::uint32_t value = bits >= 32 ? pixel : (pixel >> shift) & ((1u << bits) - 1);
        if (bits >= 8) {
            return static_cast<std::uint8_t>(value >> (bits - 8));
        }
        // A short channel is stretched with rounding so that its largest value becomes 255: for 5
        // bits, 31 gives 255 and 16 gives (4080 + 15) / 31 = 132. A successful FromMask guarantees
        // at least one bit, so the divisor is not zero.
        const std::uint32_t top = (1u << bits) - 1;
        return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
    }
};

}  // namespace

// Fills a new picture with one colour. The old content goes first, and the size is stored only
// after the memory is there, so a false return leaves the picture empty.
bool CreateBitmap(Bitmap& bitmap, int width, int height, Colour colour) {
    bitmap = Bitmap{};
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        std::int64_t{width} * height > kMaxBitmapPixels) {
        return false;
    }
    try {
        bitmap.pixels.assign(static_cast<std::size_t>(width) * height, colour & 0xFFFFFF);
    } catch (const std::bad_alloc&) {
        bitmap.pixels.clear();
        return false;
    }
    bitmap.width = width;
    bitmap.height = height;
    return true;
}

bool DecodeBmp(const std::uint8_t* data, std::size_t size, Bitmap& bitmap) {
    bitmap = Bitmap{};
    // The 26 bytes asked for cover the file header and the shortest info header, so that the
    // fixed-offset reads that follow and the subtraction of the file header size stay in range.
    if (data == nullptr || size < kFileHeaderSize + kCoreHeaderSize || data[0] != 'B' || data[1] != 'M') {
        return false;
    }
    const std::uint32_t pixelOffset = ReadU32(data + 10);
    const std::uint32_t headerSize = ReadU32(data + 14);
    // Accepts 12 bytes, or anything from 40 up to what the file holds; a size between would leave
    // fields read below outside the header.
    if (headerSize != kCoreHeaderSize &&
        (headerSize < kInfoHeaderSize || headerSize > size - kFileHeaderSize)) {
        return false;
    }
    const std::uint8_t* info = data + kFileHeaderSize;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kRgbCompression;
    std::uint64_t paletteCount = 0;
    std::size_t paletteEntrySize = 4;
    if (headerSize == kCoreHeaderSize) {
        width = ReadU16(info + 4);
        height = ReadU16(info + 6);
        planes = ReadU16(info + 8);
        bitCount = ReadU16(info + 10);
        paletteEntrySize = 3;
    } else {
        width = ReadI32(info + 4);
        height = ReadI32(info + 8);
        planes = ReadU16(info + 12);
        bitCount = ReadU16(info + 14);
        compression = ReadU32(info + 16);
        paletteCount = ReadU32(info + 32);
    }
    const bool topDown = height < 0;
    // Negated in 64 bits, since the lowest 32-bit value has no positive counterpart in 32 bits. A
    // negative height means that the rows are stored top first.
    height = height < 0 ? -height : height;
    if (planes != 1 || width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        width * height > kMaxBitmapPixels) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
        return false;
    }
    const bool bitFields = compression == kBitFieldsCompression && bitCount == 32;
    if (compression != kRgbCompression && !bitFields) {
        return false;
    }

    // What follows the header: the bit-field masks (40-byte header only) and the palette.
    std::size_t cursor = kFileHeaderSize + headerSize;
    Channel red;
    Channel green;
    Channel blue;
    if (bitFields) {
        // The masks follow a 40-byte header and are part of every longer one.
        const std::uint8_t* masks = info + 40;
        // With a 40-byte header the 12 mask bytes come after it and have to be stepped over; a
        // longer header must have at least 52 bytes to contain them.
        if (headerSize == kInfoHeaderSize) {
            if (size - cursor < 12) {
                return false;
            }
            cursor += 12;
        } else if (headerSize < kInfoHeaderSize + 12) {
            return false;
        }
        if (!Channel::FromMask(ReadU32(masks), red) || !Channel::FromMask(ReadU32(masks + 4), green) ||
            !Channel::FromMask(ReadU32(masks + 8), blue)) {
            return false;
        }
    }
    std::vector<Colour> palette;
    if (bitCount <= 8) {
        // No count means a full palette; entries beyond what the pixels can index are never used.
        const std::uint64_t fullCount = std::uint64_t{1} << bitCount;
        if (paletteCount == 0 || paletteCount > fullCount) {
            paletteCount = fullCount;
        }
        // Compares entry counts, not byte counts: a full 4-bit palette needs 16 entries, which is
        // 64 bytes with 4-byte entries and 48 with the 3-byte ones of the short header.
        if ((size - cursor) / paletteEntrySize < paletteCount) {
            return false;
        }
        palette.resize(static_cast<std::size_t>(paletteCount));
        for (std::size_t i = 0; i < palette.size(); ++i) {
            const std::uint8_t* entry = data + cursor + i * paletteEntrySize;
            palette[i] = FromBgr(entry[0], entry[1], entry[2]);
        }
        cursor += palette.size() * paletteEntrySize;
    }

    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bitCount;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which take 15
    // bytes and a stride of 16.
    const std::uint64_t stride = ((rowBits + 31) / 32) * 4;
    const std::uint64_t rowBytes = (rowBits + 7) / 8;
    // The last row may lack its padding.
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(height - 1) + rowBytes;
    // The pixels may not begin inside the headers or the palette, and the offset is compared with
    // the size before the subtraction, which would wrap otherwise. Together with the stride this
    // bounds the row reads in the loop below.
    if (pixelOffset < cursor || pixelOffset > size || size - pixelOffset < needed) {
        return false;
    }
    Bitmap decoded;
    if (!CreateBitmap(decoded, static_cast<int>(width), static_cast<int>(height))) {
        return false;
    }
    const std::uint8_t* pixels = data + pixelOffset;
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* source = pixels + stride * static_cast<std::uint64_t>(row);
        const int y = static_cast<int>(topDown ? row : height - 1 - row);
        std::uint32_t* target = decoded.pixels.data() + static_cast<std::size_t>(y) * decoded.width;
        for (std::int64_t x = 0; x < width; ++x) {
            Colour colour = 0;
            if (bitCount <= 8) {
                const std::uint64_t bit = static_cast<std::uint64_t>(x) * bitCount;
                // The leftmost pixel sits in the highest bits of a byte. With 4 bits, x = 0 gives
                // shift 4 and x = 1 gives shift 0; with 8 bits the shift is 0 throughout.
                const unsigned shift = 8 - bitCount - static_cast<unsigned>(bit % 8);
                const unsigned index = (source[bit / 8] >> shift) & ((1u << bitCount) - 1);
                // An index past the palette shows black.
                colour = index < palette.size() ? palette[index] : 0;
            } else if (bitCount == 24) {
                const std::uint8_t* p = source + x * 3;
                colour = FromBgr(p[0], p[1], p[2]);
            } else {
                const std::uint8_t* p = source + x * 4;
                if (bitFields) {
                    const std::uint32_t value = ReadU32(p);
                    colour = FromBgr(blue.Extract(value), green.Extract(value), red.Extract(value));
                } else {
                    colour = FromBgr(p[0], p[1], p[2]);
                }
            }
            target[x] = colour;
        }
    }
    bitmap = std::move(decoded);
    return true;
}

bool LoadBmp(const std::string& hostPath, Bitmap& bitmap) {
    bitmap = Bitmap{};
    std::ifstream file(hostPath, std::ios::binary);
    if (!file) {
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    // Larger than the biggest picture we accept can ever need.
    constexpr std::streamoff kMaxFileSize = std::streamoff{kMaxBitmapPixels} * 4 + (1 << 20);
    // The lower bound also catches a failed position query, which gives -1.
    if (length <= 0 || length > kMaxFileSize) {
        return false;
    }
    file.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!file.read(reinterpret_cast<char*>(bytes.data()), length)) {
        return false;
    }
    return DecodeBmp(bytes.data(), bytes.size(), bitmap);
}

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap) {
    std::vector<std::uint8_t> out;
    if (bitmap.Empty() || bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height) {
        return out;
    }
    const std::uint32_t stride = (static_cast<std::uint32_t>(bitmap.width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(bitmap.height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutU32(out, offset + imageSize);
    PutU32(out, 0);
    PutU32(out, offset);
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(bitmap.width));
    // The positive height announces rows from the bottom up, which is why the loop below starts at
    // the last row.
    PutU32(out, static_cast<std::uint32_t>(bitmap.height));
    PutU16(out, 1);   // planes
    PutU16(out, 24);  // bits per pixel
    PutU32(out, kRgbCompression);
    PutU32(out, imageSize);
    PutU32(out, 2835);  // 72 dots per inch
    PutU32(out, 2835);
    PutU32(out, 0);  // colours used
    PutU32(out, 0);  // important colours
    for (int y = bitmap.height - 1; y >= 0; --y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const Colour c = bitmap.At(x, y);
            out.push_back(static_cast<std::uint8_t>(c >> 16));
            out.push_back(static_cast<std::uint8_t>(c >> 8));
            out.push_back(static_cast<std::uint8_t>(c));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(bitmap.width) * 3; pad < stride; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}

bool SaveBmp(const Bitmap& bitmap, const std::string& hostPath) {
    return SaveBmpFile(bitmap, hostPath) == kIoOk;
}

int SaveBmpFile(const Bitmap& bitmap, const std::string& hostPath) {
    const std::vector<std::uint8_t> bytes = EncodeBmp(bitmap);
    if (bytes.empty()) {
        return kIoAccessDenied;
    }
    return SaveBytesSafely(hostPath, bytes.data(), bytes.size());
}

// Copies the rectangle between two corners given in any order, right and bottom edge excluded, so
// that its top left corner falls on (x, y) of the picture.
void CopyCanvasToBitmap(const RasterCanvas& canvas, int x1, int y1, int x2, int y2, Bitmap& bitmap, int x,
                        int y) {
    if (bitmap.Empty()) {
        return;
    }
    std::int64_t left = std::min(x1, x2);
    std::int64_t right = std::max(x1, x2);
    std::int64_t top = std::min(y1, y2);
    std::int64_t bottom = std::max(y1, y2);
    // Target position of each source pixel: (sx − left + x, sy − top + y).
    const std::int64_t shiftX = std::int64_t{x} - left;
    const std::int64_t shiftY = std::int64_t{y} - top;
    // Clips to the canvas and the picture at once, in canvas coordinates. For columns 10 to 50
    // copied to x = -5 the shift is -15, so left becomes 15 and lands on picture column 0.
    left = std::max<std::int64_t>({left, 0, -shiftX});
    top = std::max<std::int64_t>({top, 0, -shiftY});
    right = std::min<std::int64_t>({right, canvas.Width(), bitmap.width - shiftX});
    bottom = std::min<std::int64_t>({bottom, canvas.Height(), bitmap.height - shiftY});
    for (std::int64_t sy = top; sy < bottom; ++sy) {
        const std::uint32_t* source = canvas.Row(static_cast<int>(sy));
        std::uint32_t* target = bitmap.pixels.data() + static_cast<std::size_t>(sy + shiftY) * bitmap.width;
        for (std::int64_t sx = left; sx < right; ++sx) {
            target[sx + shiftX] = source[sx];
        }
    }
}

// Overwrites canvas pixels without blending. The loops count in picture coordinates: at x = -3 the
// first three columns are skipped and column 3 lands on canvas column 0. The position is widened
// to 64 bits before it is negated, so that even the lowest int does not overflow.
void DrawBitmap(RasterCanvas& canvas, const Bitmap& bitmap, int x, int y) {
    if (bitmap.Empty()) {
        return;
    }
    const std::int64_t left = std::max<std::int64_t>(0, -std::int64_t{x});
    const std::int64_t top = std::max<std::int64_t>(0, -std::int64_t{y});
    const std::int64_t right = std::min<std::int64_t>(bitmap.width, std::int64_t{canvas.Width()} - x);
    const std::int64_t bottom = std::min<std::int64_t>(bitmap.height, std::int64_t{canvas.Height()} - y);
    for (std::int64_t by = top; by < bottom; ++by) {
        std::uint32_t* target = canvas.Row(static_cast<int>(by + y));
        const std::uint32_t* source = bitmap.pixels.data() + static_cast<std::size_t>(by) * bitmap.width;
        for (std::int64_t bx = left; bx < right; ++bx) {
            target[bx + x] = source[bx];
        }
    }
}

}  // namespace planorex
