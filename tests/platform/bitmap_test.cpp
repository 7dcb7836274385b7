// .BMP pictures: the saved file image, reading every supported depth and row order, rejecting
// malformed files, and copies between pictures and the raster canvas.
#include "platform/bitmap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/raster_canvas.h"

namespace planorex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// BMP fields are little-endian, so the low byte goes first whatever the host's own order is.
void Put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Low half first: 0x12345678 is stored as 78 56 34 12.
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A .BMP file with a 40-byte header; rows are given in file order and padded here.
struct BmpSpec {
    std::int32_t width = 2;
    // A negative height means that the rows are stored top-down; a positive one means bottom-up.
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    // Zero stands for the full palette of the depth, such as 256 entries at 8 bits, and not for an
    // empty one.
    std::uint32_t coloursUsed = 0;
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB as stored (blue in the low byte)
    std::vector<Bytes> rows;
};

// Nothing is checked against the pixel data, so a test can describe a header that does not fit its
// rows or palette.
Bytes MakeBmp(const BmpSpec& spec) {
    Bytes pixels;
    for (const Bytes& row : spec.rows) {
        pixels.insert(pixels.end(), row.begin(), row.end());
        // Testing the total size is enough, because each earlier row already ended on a multiple
        // of four: two one-byte rows end at 4 and 8.
        while (pixels.size() % 4 != 0) {
            pixels.push_back(0);
        }
    }
    // File header, info header, then four bytes for each palette entry: two colours put the pixels
    // at 62. Bit-field masks are passed as palette entries too, and three of them give 66.
    const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(spec.palette.size());
    Bytes out = {'B', 'M'};
    Put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    // The casts keep the two's complement bits, so a height of -2 is stored as 0xFFFFFFFE.
    Put32(out, static_cast<std::uint32_t>(spec.width));
    Put32(out, static_cast<std::uint32_t>(spec.height));
    Put16(out, 1);
    Put16(out, spec.bitCount);
    Put32(out, spec.compression);
    Put32(out, static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, spec.coloursUsed);
    Put32(out, 0);
    for (std::uint32_t entry : spec.palette) {
        Put32(out, entry);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// EXPECT is needed here, since the ASSERT macros return without a value and so work only in void
// functions. After a failed decode the caller still gets the bitmap's size and pixels to compare.
std::vector<Colour> Decode(const Bytes& bytes, int& width, int& height) {
    Bitmap bitmap;
    EXPECT_TRUE(DecodeBmp(bytes.data(), bytes.size(), bitmap));
    width = bitmap.width;
    height = bitmap.height;
    return bitmap.pixels;
}

// A Colour has red in the low byte, the reverse of a palette entry in the file, where 0x0000FF is
// blue.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kGreen = 0x00FF00;
constexpr Colour kBlue = 0xFF0000;
constexpr Colour kWhite = 0xFFFFFF;

TEST(Bitmap, EncodesTwentyFourBitBottomUpRows) {
    Bitmap bitmap;
    ASSERT_TRUE(CreateBitmap(bitmap, 3, 2));
    // The pixels are placed so that mixed-up rows, columns or channels show: 0x332211 at the end
    // of the top row must come out as the bytes 33 22 11, blue first.
    bitmap.Set(0, 0, kRed);
    bitmap.Set(2, 0, 0x332211);
    bitmap.Set(1, 1, kBlue);
    const Bytes bytes = EncodeBmp(bitmap);
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // rows of 9 bytes padded to 12
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[2], 78);   // file size
    EXPECT_EQ(bytes[10], 54);  // pixel offset
    EXPECT_EQ(bytes[14], 40);  // info header size
    EXPECT_EQ(bytes[18], 3);   // width
    EXPECT_EQ(bytes[22], 2);   // height, positive: bottom-up
    EXPECT_EQ(bytes[26], 1);   // planes
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    // Row y = 1 comes first in the file; its blue pixel at x = 1 starts at byte 3 of the row.
    const Bytes bottomRow(bytes.begin() + 54, bytes.begin() + 66);
    const Bytes topRow(bytes.begin() + 66, bytes.end());
    EXPECT_EQ(bottomRow, (Bytes{0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(topRow, (Bytes{0, 0, 0xFF, 0, 0, 0, 0x33, 0x22, 0x11, 0, 0, 0}));

    Bitmap back;
    ASSERT_TRUE(DecodeBmp(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, bitmap.pixels);
}

TEST(Bitmap, SavesAndLoadsThroughAFile) {
    Bitmap bitmap;
    ASSERT_TRUE(CreateBitmap(bitmap, 5, 7, 0x123456));
    // The far corner of a picture that is not square would move if width and height were
    // exchanged.
    bitmap.Set(4, 6, kGreen);
    // The process number keeps test runs going on at the same time from writing or removing each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("planorex_bitmap_test_" + std::to_string(::getpid()) + ".bmp"))
                                 .string();
    ASSERT_TRUE(SaveBmp(bitmap, path));
    Bitmap loaded;
    ASSERT_TRUE(LoadBmp(path, loaded));
    EXPECT_EQ(loaded.pixels, bitmap.pixels);
    std::remove(path.c_str());
    // The bitmap still holds the loaded picture at this point, so the check below shows that a
    // failed load clears it.
    EXPECT_FALSE(LoadBmp(path, loaded));
    EXPECT_TRUE(loaded.Empty());
    EXPECT_FALSE(SaveBmp(Bitmap{}, path));
    EXPECT_FALSE(SaveBmp(bitmap, "/nonexistent-directory/x.bmp"));
}

TEST(Bitmap, ReadsEveryDepthAndRowOrder) {
    struct Case {
        const char* name;
        BmpSpec spec;
        std::vector<Colour> expected;  // top-down
    };
    const std::vector<std::uint32_t> twoColours = {0x000000, 0xFFFFFF};
    // In the bottom-up case 0b10100000 is the lower row and so comes last in the expected pixels;
    // with height -2 the same bytes come first. For 4 bits the high nibble is the left pixel, so
    // 0x21 0x00 selects entries 2, 1 and 0. In the 32-bit case the fourth byte, 0xFF or 0, has no
    // effect.
    const Case cases[] = {
        {"1 bit, bottom-up",
         {3, 2, 1, 0, 0, twoColours, {{0b10100000}, {0b01000000}}},
         {0, kWhite, 0, kWhite, 0, kWhite}},
        {"1 bit, top-down",
         {3, -2, 1, 0, 0, twoColours, {{0b10100000}, {0b01000000}}},
         {kWhite, 0, kWhite, 0, kWhite, 0}},
        {"4 bit with a short palette",
         {3, 1, 4, 0, 3, {0x0000FF, 0x00FF00, 0xFF0000}, {{0x21, 0x00}}},
         {kRed, kGreen, kBlue}},
        {"8 bit, index past the palette shows black",
         {2, 1, 8, 0, 2, {0x000000, 0x00FF00}, {{1, 7}}},
         {kGreen, 0}},
        {"24 bit", {1, 2, 24, 0, 0, {}, {{0x01, 0x02, 0x03}, {0x0A, 0x0B, 0x0C}}}, {0x0A0B0C, 0x010203}},
        {"32 bit, top-down", {2, -1, 32, 0, 0, {}, {{1, 2, 3, 0xFF, 4, 5, 6, 0}}}, {0x010203, 0x040506}},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        const std::vector<Colour> pixels = Decode(MakeBmp(c.spec), width, height);
        EXPECT_EQ(width, c.spec.width) << c.name;
        // The sign of the height only tells the row order; the decoded picture has a positive
        // height.
        EXPECT_EQ(height, std::abs(c.spec.height)) << c.name;
        EXPECT_EQ(pixels, c.expected) << c.name;
    }
}

TEST(Bitmap, ReadsBitFieldsAndCoreHeaders) {
    // 32-bit bit fields, masks after the 40-byte header: red in the top byte.
    BmpSpec spec{1, 1, 32, 3, 0, {0xFF000000, 0x00FF0000, 0x0000FF00}, {{0x00, 0x30, 0x20, 0x10}}};
    int width = 0;
    int height = 0;
    // The pixel bytes form the word 0x10203000. The masks pick red 0x10, green 0x20 and blue 0x30,
    // which make the Colour 0x302010.
    EXPECT_EQ(Decode(MakeBmp(spec), width, height), (std::vector<Colour>{0x302010}));

    // The 12-byte core header with a palette of three-byte entries.
    Bytes core = {'B', 'M'};
    // The file size is left at 0 and the picture must still decode, so that field is not relied
    // on.
    Put32(core, 0);
    Put32(core, 0);
    // File header, core header and two palette entries of three bytes put the pixels at 32.
    Put32(core, 14 + 12 + 6);
    Put32(core, 12);
    Put16(core, 2);                                                 // width
    Put16(core, 1);                                                 // height
    Put16(core, 1);                                                 // planes
    Put16(core, 1);                                                 // bits per pixel
    core.insert(core.end(), {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00});  // red, blue
    // The first two bits, 0 and 1, select red and then blue; the three zeros pad the row to four
    // bytes.
    core.insert(core.end(), {0b01000000, 0, 0, 0});
    EXPECT_EQ(Decode(core, width, height), (std::vector<Colour>{kRed, kBlue}));
}

TEST(Bitmap, RejectsMalformedFiles) {
    // This file has 70 bytes: 54 of headers, 8 of palette and two rows of 4. The patches below
    // rely on that layout.
    const BmpSpec valid{2, 2, 8, 0, 2, {0x000000, 0xFFFFFF}, {{0, 1}, {1, 0}}};
    const Bytes good = MakeBmp(valid);
    Bitmap bitmap;
    ASSERT_TRUE(DecodeBmp(good.data(), good.size(), bitmap));

    // Every truncation that cuts into the pixels, palette or headers fails.
    for (std::size_t length = 0; length < good.size() - 2; ++length) {
        EXPECT_FALSE(DecodeBmp(good.data(), length, bitmap)) << "length " << length;
        // Before the first pass the bitmap holds the valid picture, so a failed decode has to
        // empty it and not merely leave it alone.
        EXPECT_TRUE(bitmap.Empty());
    }

    struct Patch {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
        int size;  // bytes written
    };
    // Some values aim at the arithmetic: an offset of 2^32 - 1 wraps if a size is added in 32
    // bits, and the most negative height has no positive counterpart in 32 bits. Three colours
    // would need a palette reaching to byte 66, but the pixels start at 62.
    const Patch patches[] = {
        {"magic", 0, 'X', 1},
        {"pixel offset past the end", 10, 1000, 4},
        {"pixel offset at 2^32 - 1", 10, 0xFFFFFFFF, 4},
        {"pixel offset inside the header", 10, 20, 4},
        {"header size 0", 14, 0, 4},
        {"header size past the end", 14, 0x7FFFFFFF, 4},
        {"zero width", 18, 0, 4},
        {"negative width", 18, 0xFFFFFFFE, 4},
        {"huge width", 18, 0x7FFFFFFF, 4},
        {"zero height", 22, 0, 4},
        {"most negative height", 22, 0x80000000, 4},
        {"huge height", 22, 0x00100000, 4},
        {"width × height beyond any file", 18, 30000, 4},
        {"two planes", 26, 2, 2},
        {"16 bits per pixel", 28, 16, 2},
        {"7 bits per pixel", 28, 7, 2},
        {"run-length compression", 30, 1, 4},
        {"bit fields on 8 bits", 30, 3, 4},
        {"more colours than the palette holds", 46, 3, 4},
    };
    for (const Patch& patch : patches) {
        // Each patch starts from a fresh copy, so a single field is wrong at a time.
        Bytes bad = good;
        for (int i = 0; i < patch.size; ++i) {
            // Writes the value low byte first, as the file stores it: 1000 becomes E8 03 00 00.
            bad[patch.offset + i] = static_cast<std::uint8_t>(patch.value >> (8 * i));
        }
        EXPECT_FALSE(DecodeBmp(bad.data(), bad.size(), bitmap)) << patch.name;
        EXPECT_TRUE(bitmap.Empty()) << patch.name;
    }
    EXPECT_FALSE(DecodeBmp(nullptr, 100, bitmap));

    // A full palette is needed when the header gives no count.
    BmpSpec shortPalette = valid;
    // At 8 bits this asks for 256 entries, or 1024 bytes, while the file has room for two.
    shortPalette.coloursUsed = 0;
    // The pointer and the size come from two separate temporaries; both have equal contents and
    // live until the call has returned.
    EXPECT_FALSE(DecodeBmp(MakeBmp(shortPalette).data(), MakeBmp(shortPalette).size(), bitmap));
}

TEST(Bitmap, RandomDamageNeverReadsOutside) {
    const Bytes good = MakeBmp({5,
                                -3,
                                4,
                                0,
                                16,
                                std::vector<std::uint32_t>(16, 0x808080),
                                {{0x12, 0x34, 0x50}, {0x67, 0x89, 0xA0}, {0xBC, 0xDE, 0xF0}}});
    // The fixed seed repeats the same damage in each run, so a failing trial can be reproduced.
    std::mt19937 random(5);
    Bitmap bitmap;
    for (int trial = 0; trial < 5000; ++trial) {
        Bytes bad = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            bad[random() % bad.size()] = static_cast<std::uint8_t>(random());
        }
        // Up to seven bytes are also cut from the end, which is more than the last row of four.
        bad.resize(bad.size() - random() % 8);
        // Some damage still leaves a readable file, for instance a changed palette colour, so
        // success is allowed but the pixel count must fit the size. Nothing here detects a stray
        // read by itself; it shows as a crash or under a memory checker.
        if (DecodeBmp(bad.data(), bad.size(), bitmap)) {
            ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
        }
    }
}

TEST(Bitmap, CreateChecksTheSize) {
    Bitmap bitmap;
    EXPECT_FALSE(CreateBitmap(bitmap, 0, 5));
    EXPECT_FALSE(CreateBitmap(bitmap, 5, -1));
    EXPECT_FALSE(CreateBitmap(bitmap, kMaxBitmapSide + 1, 1));
    // Neither side is above the limit here, so it is the area that is refused.
    EXPECT_FALSE(CreateBitmap(bitmap, kMaxBitmapSide, kMaxBitmapSide));
    EXPECT_TRUE(bitmap.Empty());
    // The top byte is no part of a colour and is dropped from the fill: 0x7F010203 is stored as
    // 0x010203.
    EXPECT_TRUE(CreateBitmap(bitmap, 2, 3, 0x7F010203));
    EXPECT_EQ(bitmap.pixels, std::vector<Colour>(6, 0x010203));
}

// Draws each pixel as a letter counted from 'a', so this suits only small colour values: canvas
// pixel (1,1) holds 6 and shows as 'g'.
std::string PictureOf(const Bitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            text += static_cast<char>('a' + bitmap.At(x, y));
        }
        text += '\n';
    }
    return text;
}

TEST(Bitmap, CopiesCanvasRectanglesClipped) {
    // Canvas pixel (x, y) holds 5·y + x so each copied pixel shows where it came from.
    RasterCanvas canvas(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            canvas.SetPixel(x, y, static_cast<Colour>(5 * y + x));
        }
    }
    struct Case {
        const char* name;
        // The second corner is exclusive: 1, 1, 3, 3 copies two by two pixels. The last pair is
        // where the first copied corner goes in the bitmap.
        int x1, y1, x2, y2, x, y;
        const char* expected;  // the 3 × 3 picture, '{' for untouched
    };
    // Clipping one side must move the other along: with a source from (-2,-1), canvas pixel (0,0)
    // lands at (2,1). In the last case the width of the rectangle does not fit an int, yet source
    // and target start alike, so pixels keep their places.
    const Case cases[] = {
        {"inside", 1, 1, 3, 3, 0, 0, "gh{\nlm{\n{{{\n"},
        {"corners in any order", 3, 3, 1, 1, 1, 1, "{{{\n{gh\n{lm\n"},
        {"canvas edge", 3, 2, 9, 9, 0, 0, "no{\nst{\n{{{\n"},
        {"bitmap edge", 0, 0, 5, 4, 2, 1, "{{{\n{{a\n{{f\n"},
        {"negative target", 0, 0, 5, 4, -3, -2, "no{\nst{\n{{{\n"},
        {"negative source", -2, -1, 2, 2, 0, 0, "{{{\n{{a\n{{f\n"},
        {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, "abc\nfgh\nklm\n"},
    };
    for (const Case& c : cases) {
        Bitmap bitmap;
        // '{' follows 'z', so the filler 26 cannot be mistaken for a canvas value, which ends at
        // 19 or 't'.
        ASSERT_TRUE(CreateBitmap(bitmap, 3, 3, '{' - 'a'));
        CopyCanvasToBitmap(canvas, c.x1, c.y1, c.x2, c.y2, bitmap, c.x, c.y);
        EXPECT_EQ(PictureOf(bitmap), c.expected) << c.name;
    }
}

TEST(Bitmap, DrawsOntoTheCanvasClipped) {
    Bitmap bitmap;
    ASSERT_TRUE(CreateBitmap(bitmap, 2, 2));
    bitmap.Set(0, 0, kRed);
    bitmap.Set(1, 0, kGreen);
    bitmap.Set(0, 1, kBlue);
    bitmap.Set(1, 1, kWhite);
    RasterCanvas canvas(3, 3, 0x111111);
    // One pixel of each of the first two copies falls on the canvas: green from (1,0) lands at
    // (0,2), and blue from (0,1) at (2,0).
    DrawBitmap(canvas, bitmap, -1, 2);
    DrawBitmap(canvas, bitmap, 2, -1);
    // Adding a column to INT_MAX would overflow an int; the call must draw nothing.
    DrawBitmap(canvas, bitmap, INT_MAX, INT_MIN);
    const std::vector<Colour> expected = {0x111111, 0x111111, kBlue,    0x111111, 0x111111,
                                          0x111111, kGreen,   0x111111, 0x111111};
    EXPECT_EQ(canvas.Pixels(), expected);
}

}  // namespace
}  // namespace planorex
