// The font file image: writing, reading back, and the files the reader must refuse or mend.
#include "render/font_file.h"

#include <gtest/gtest.h>

namespace planorex {
namespace {

TEST(FontFile, WritesLabelledLinesAndReadsThemBack) {
    FontDesign design;
    design.yMin = 56;
    design.yMax = 200;
    design.xMin = 0;
    design.xMax = 90;
    design.kind = kSolidFont;
    // Glyph i stands for code 32 + i, so these are the blank, "!" and the quotation mark. Adding
    // 128 to an x sets the pen-up bit.
    design.glyphs = {{{128 + 40, 0}}, {{128 + 5, 10}, {5, 100}, {30, 100}, {128 + 35, 0}}, {}};
    std::string image = WriteFontFile(design);
    // Each glyph line is its label followed by its numbers, a blank before each. The glyph of code
    // 32 therefore starts with two blanks, and the empty glyph is a label alone.
    EXPECT_EQ(image, "56 200 0 90 2\r\n  168 0\r\n! 133 10 5 100 30 100 163 0\r\n\"\r\n");

    FontSlot slot;
    ASSERT_TRUE(ReadFontFile(image, slot));
    EXPECT_EQ(slot.yMin, 56);
    EXPECT_EQ(slot.yMax, 200);
    EXPECT_EQ(slot.xMax, 90);
    EXPECT_EQ(slot.kind, kSolidFont);
    EXPECT_EQ(slot.lastCode, 34);
    // Three glyphs and a closing entry, which gives the last glyph its end.
    ASSERT_EQ(slot.index.size(), 4u);
    EXPECT_EQ(slot.Width(32), 40);
    EXPECT_EQ(slot.Width(33), 35);  // the pen-up bit does not count
    EXPECT_EQ(slot.Width(34), 0);   // empty glyph
    EXPECT_EQ(slot.FirstPoint(33), 1);
    // The end is exclusive: one point for code 32 and four for code 33 make 5. The empty glyph
    // after them starts and ends there.
    EXPECT_EQ(slot.EndPoint(33), 5);
    EXPECT_EQ(slot.EndPoint(34), 5);
    // The stored bytes keep the pen-up bit, 168 and not 40; only the width leaves it out.
    std::vector<std::uint8_t> expected = {168, 0, 133, 10, 5, 100, 30, 100, 163, 0};
    EXPECT_EQ(slot.points, expected);
}

TEST(FontFile, LabelsOfUndefinedAndControlCodesAreBlanks) {
    FontDesign design;
    design.glyphs.resize(256 - 32);
    std::string image = WriteFontFile(design);
    FontSlot slot;
    ASSERT_TRUE(ReadFontFile(image, slot));
    EXPECT_EQ(slot.lastCode, 255);
    EXPECT_NE(image.find("\r\n~\r\n \r\n"), std::string::npos);             // 126, then 127 unlabelled
    EXPECT_NE(image.find("\r\n\x80\r\n \r\n\x82\r\n"), std::string::npos);  // 0x81 is not a character
}

TEST(FontFile, NinetyFiveGlyphLinesEndAtTilde) {
    std::string image = "0 255 0 127 0\r\n";
    for (int code = 32; code < 127; ++code) {
        // All labels are the same here, so a glyph's code can come only from the position of its
        // line: 95 lines give 32 to 126.
        image += "x 10 20\r\n";
    }
    FontSlot slot;
    ASSERT_TRUE(ReadFontFile(image, slot));
    EXPECT_EQ(slot.lastCode, 126);
    EXPECT_FALSE(slot.HasGlyph(127));
    EXPECT_FALSE(slot.HasGlyph(0xE1));
}

struct MalformedCase {
    const char* name;
    std::string image;
    bool loads;
    // Compared only when the image loads; the refused cases put 0 here.
    int lastCode;
    // An empty list skips the comparison of the bytes, so a case may load points without listing
    // them.
    std::vector<std::uint8_t> points;  // all points, when it loads
};

TEST(FontFile, MalformedImages) {
    std::string manyLines = "0 255 0 127 0\n";
    // Codes 32 to 255 take 224 of these lines, which leaves 76 to ignore.
    for (int i = 0; i < 300; ++i) {
        manyLines += "a 1 2\n";
    }
    std::string tooManyPoints = "0 255 0 127 0\r\nA";
    // One pair above the limit, all in a single glyph; the next image stops exactly at it.
    for (int i = 0; i < 32001; ++i) {
        tooManyPoints += " 1 1";
    }
    std::string exactlyFull = "0 255 0 127 0\r\nA";
    for (int i = 0; i < 32000; ++i) {
        exactlyFull += " 1 1";
    }
    // Numbers are cut to a byte: 300 becomes 44 (300 - 256) and -1 becomes 255. An empty line
    // still uses up a code, so the B after it is 33.
    const MalformedCase cases[] = {
        {"empty file", "", false, 0, {}},
        {"header of four numbers", "0 255 0 127\r\nA 1 2\r\n", false, 0, {}},
        {"header with a word", "0 255 zero 127 0\r\n", false, 0, {}},
        {"empty y range", "7 7 0 127 0\r\nA 1 2\r\n", false, 0, {}},
        {"empty x range", "0 255 9 9 0\r\nA 1 2\r\n", false, 0, {}},
        {"header only", "0 255 0 127 0\r\n", true, 31, {}},
        {"line ends without CR", "0 255 0 127 0\nA 1 2\nB 3 4", true, 33, {1, 2, 3, 4}},
        {"empty line is an empty glyph", "0 255 0 127 0\r\n\r\nB 3 4\r\n", true, 33, {3, 4}},
        {"lone last number", "0 255 0 127 0\r\nA 1 2 3\r\n", true, 32, {1, 2}},
        {"word ends the pairs", "0 255 0 127 0\r\nA 1 2 x 5 6\r\nB 7 8\r\n", true, 33, {1, 2, 7, 8}},
        {"number glued to a word", "0 255 0 127 0\r\nA 1 2 5a 6\r\n", true, 32, {1, 2}},
        {"low bytes", "0 255 0 127 0\r\nA 300 -1 999999999999999999999 0\r\n", true, 32, {44, 255, 255, 0}},
        {"tabs and trailing blanks", "0 255 0 127 0\r\nA\t1\t2   \r\n", true, 32, {1, 2}},
        {"lines after code 255 are ignored", manyLines, true, 255, {}},
        {"more than 32000 points", tooManyPoints, false, 0, {}},
        {"32000 points", exactlyFull, true, 32, {}},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FontSlot slot;
        // No case expects 99 as its last code, so a loaded image must have replaced it.
        slot.lastCode = 99;  // a refused image leaves the slot alone
        bool loaded = ReadFontFile(c.image, slot);
        EXPECT_EQ(loaded, c.loads);
        if (!loaded) {
            EXPECT_EQ(slot.lastCode, 99);
            continue;
        }
        EXPECT_EQ(slot.lastCode, c.lastCode);
        // One entry for each glyph and the closing one: a header alone has last code 31 and index
        // size 1.
        EXPECT_EQ(slot.index.size(), static_cast<std::size_t>(c.lastCode - 31 + 1));
        // The closing entry holds the total number of points, each stored as two bytes.
        EXPECT_EQ(slot.index.back().first * 2u, slot.points.size());
        if (!c.points.empty()) {
            EXPECT_EQ(slot.points, c.points);
        }
    }
}

}  // namespace
}  // namespace planorex
