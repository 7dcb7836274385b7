// The font files delivered in the program directory: all present, complete for code page 1250,
// and shaped the way the text drawing needs them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/codepage1250.h"
#include "render/font_file.h"

namespace planorex {
namespace {

FontSlot ReadDelivered(int n) {
    std::ifstream in(std::string(PLANOREX_DATA_DIR) + "/" + FontFileName(n), std::ios::binary);
    std::ostringstream image;
    image << in.rdbuf();
    FontSlot slot;
    EXPECT_TRUE(ReadFontFile(image.str(), slot)) << n;
    return slot;
}

bool DefinedCharacter(int code) {
    return code > 32 && code != 127 &&
           (code < 0x80 || Cp1250ToUnicode(static_cast<unsigned char>(code)) >= 0xA0);
}

TEST(DeliveredFonts, TextFontsCoverCodePage1250) {
    for (int n = 0; n < kSymbolFont; ++n) {
        SCOPED_TRACE(n);
        FontSlot font = ReadDelivered(n);
        ASSERT_EQ(font.lastCode, 255);
        EXPECT_GT(font.Width(' '), 0);
        EXPECT_LE(font.xMax, 127);
        for (int code = 33; code < 256; ++code) {
            if (DefinedCharacter(code) && code != 0xA0 && code != 0xAD) {
                EXPECT_GT(font.EndPoint(code) - font.FirstPoint(code), 1) << code;
                EXPECT_GT(font.Width(code), 0) << code;
            }
        }
    }
}

TEST(DeliveredFonts, DefaultFontIsAStrokeFont) {
    FontSlot font = ReadDelivered(2);
    EXPECT_EQ(font.kind, kStrokeFont);
    // capitals stand on the bottom of the y range and reach its top
    int top = 0;
    int bottom = 255;
    for (int i = font.FirstPoint('H'); i < font.EndPoint('H'); ++i) {
        top = std::max<int>(top, font.points[2 * i + 1]);
        bottom = std::min<int>(bottom, font.points[2 * i + 1]);
    }
    EXPECT_EQ(top, font.yMax);
    EXPECT_EQ(bottom, font.yMin);
}

TEST(DeliveredFonts, ContourFontsKeepEachContourWhole) {
    // A contour of more than 256 points would be cut into pieces that fill separately.
    int contourFonts = 0;
    for (int n = 0; n < kSymbolFont; ++n) {
        FontSlot font = ReadDelivered(n);
        if (font.kind == kStrokeFont) {
            continue;
        }
        ++contourFonts;
        for (int code = 32; code < 256; ++code) {
            int run = 0;
            for (int i = font.FirstPoint(code); i < font.EndPoint(code); ++i) {
                run = (font.points[2 * i] & kPenUp) ? 1 : run + 1;
                EXPECT_LE(run, 256) << n << " " << code;
            }
        }
    }
    EXPECT_GE(contourFonts, 1);
}

TEST(DeliveredFonts, SymbolFontIsCentredInItsSquare) {
    FontSlot font = ReadDelivered(kSymbolFont);
    EXPECT_EQ((font.yMin + font.yMax) / 2, 63);
    for (char symbol : std::string("o*+x|#>A~")) {
        EXPECT_EQ(font.Width(symbol), 126) << symbol;  // centring puts the middle on the point
        EXPECT_GT(font.EndPoint(symbol) - font.FirstPoint(symbol), 2) << symbol;
    }
}

}  // namespace
}  // namespace planorex
