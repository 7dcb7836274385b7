// Text layout: units, justification, rotation, blanks for missing characters, the tiny-text rules,
// the box, and contours.
#include "render/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/font_file.h"

namespace planorex {
namespace {

struct Segment {
    double x1, y1, x2, y2;
};

// Keeps what LayOutText sends, in call order. Nothing is cleared between calls, so a test that
// lays out two texts into one sink finds the strokes of the second after those of the first.
struct RecordingSink : TextSink {
    std::vector<Segment> lines;
    std::vector<std::pair<char, std::pair<double, double>>> marks;
    std::vector<std::vector<double>> contours;
    int fillPattern = -1;
    int began = 0;
    int ended = 0;
    int failAfter = -1;  // contours accepted before creation fails

    void Line(double x1, double y1, double x2, double y2) override { lines.push_back({x1, y1, x2, y2}); }
    void Mark(char marker, double x, double y) override { marks.push_back({marker, {x, y}}); }
    void BeginGlyphs(int pattern) override {
        fillPattern = pattern;
        ++began;
    }
    // Copies 2 * count numbers, x and y in turn, so a stored contour does not depend on the
    // caller's buffer. Its size is therefore twice its number of points: a closed triangle of four
    // points has size 8.
    bool Contour(const double* xy, int count) override {
        if (failAfter >= 0 && static_cast<int>(contours.size()) >= failAfter) {
            return false;
        }
        contours.emplace_back(xy, xy + 2 * count);
        return true;
    }
    void EndGlyphs() override { ++ended; }
};

// A font from lines of "x y" pairs for codes 32, 33, ...
FontSlot MakeFont(std::vector<std::string> glyphLines, std::string header = "0 255 0 127 0") {
    // The image is a header line followed by the glyph lines. The position in the list decides the
    // code, so a code cannot simply be left out: an empty string holds its place and gives a line
    // with only the underscore.
    std::string image = header + "\r\n";
    for (const std::string& line : glyphLines) {
        image += "_" + line + "\r\n";
    }
    FontSlot slot;
    EXPECT_TRUE(ReadFontFile(image, slot));
    return slot;
}

// Code 32: a blank of width 40. Code 33 '!': a full-width diagonal from (0,0) to (127,255).
FontSlot DiagonalFont() {
    // Adding 128 to x makes a point a move without drawing. So 168 0 goes to x = 40 and draws
    // nothing, while 128 0 127 255 moves to (0,0) and then draws to (127,255).
    return MakeFont({" 168 0", " 128 0 127 255"});
}

// Height 10 is 10 / 0.01 = 1000 pixels here, far above the one-pixel limit for tiny texts and the
// eight-pixel limit for fills. The view reaches 1000 units to either side of the origin, so texts
// placed near it are not culled.
TextTarget Paper() {  // a large view on the screen, 0.01 units per pixel
    TextTarget target;
    target.scale = 0.01;
    target.viewLeft = -1000;
    target.viewBottom = -1000;
    target.viewRight = 1000;
    target.viewTop = 1000;
    return target;
}

TextPlacement At(double x, double y, double height, double width) {
    TextPlacement placement;
    placement.x = x;
    placement.y = y;
    placement.height = height;
    placement.width = width;
    return placement;
}

TEST(TextLayout, FullWidthGlyphAdvancesExactlyTheWidth) {
    FontSlot font = DiagonalFont();
    RecordingSink sink;
    TextResult result = LayOutText(font, Paper(), At(1, 2, 10, 5), "!!", sink);
    EXPECT_EQ(result.outcome, TextOutcome::Glyphs);
    EXPECT_DOUBLE_EQ(result.advance, 10.0);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(sink.lines[0].x1, 1.0);
    EXPECT_DOUBLE_EQ(sink.lines[0].y1, 2.0);
    EXPECT_DOUBLE_EQ(sink.lines[0].x2, 6.0);   // 127 x 5/127
    EXPECT_DOUBLE_EQ(sink.lines[0].y2, 12.0);  // 255 x 10/255
    EXPECT_DOUBLE_EQ(sink.lines[1].x1, 6.0);
    EXPECT_DOUBLE_EQ(sink.lines[1].x2, 11.0);
    EXPECT_EQ(sink.fillPattern, 0);
    EXPECT_EQ(sink.ended, 1);
}

TEST(TextLayout, VerticalJustification) {
    // y range 0..255: middle is 255 div 2 = 127 units, top 255 units.
    FontSlot font = DiagonalFont();
    struct Case {
        int justify;
        double firstY;
    } cases[] = {{0, 0.0}, {1, 0.0}, {2, -127 * 10.0 / 255}, {3, -10.0}};
    // Codes 0 and 1 leave the bottom of the range on the insertion point, 2 lowers the text by its
    // middle and 3 by its full height. The integer halving shows in code 2: 127 x 10/255 is about
    // 4.98, not 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justify);
        RecordingSink sink;
        TextPlacement placement = At(0, 0, 10, 5);
        placement.verticalJustify = c.justify;
        LayOutText(font, Paper(), placement, "!", sink);
        ASSERT_EQ(sink.lines.size(), 1u);
        EXPECT_DOUBLE_EQ(sink.lines[0].y1, c.firstY);
    }
    // A header whose y range does not start at 0: bottom is y minimum, the middle halves the sum.
    FontSlot raised = MakeFont({" 168 0", " 128 50 127 150"}, "50 150 0 127 0");
    RecordingSink sink;
    TextPlacement placement = At(0, 0, 10, 5);
    LayOutText(raised, Paper(), placement, "!", sink);
    // The range 50..150 is 100 units high, so the scale is 10/100 = 0.1: y = 50 lands at 0 and y =
    // 150 at 10.
    EXPECT_DOUBLE_EQ(sink.lines[0].y1, 0.0);
    EXPECT_DOUBLE_EQ(sink.lines[0].y2, 10.0);
    placement.verticalJustify = 2;
    LayOutText(raised, Paper(), placement, "!", sink);
    // The middle is (50 + 150) div 2 = 100, which is 50 units above the bottom, and 50 x 0.1 = 5.
    // Index 1 is the stroke of this second layout, as the sink still holds the first.
    EXPECT_DOUBLE_EQ(sink.lines[1].y1, -5.0);
}

TEST(TextLayout, HorizontalJustificationAndRotation) {
    FontSlot font = DiagonalFont();
    TextTarget boxes = Paper();
    boxes.glyphsShown = false;
    // The first line of the box is the baseline, so both ends of the text can be read from it.
    // "!!" is 10 long: centring (1) moves the start from x = 3 to -2, and right-justifying (2)
    // moves it to -7. Code 3 gives the same baseline as code 0.
    struct Case {
        int justify;
        double angle;
        double baselineX1, baselineY1, baselineX2, baselineY2;
    } cases[] = {
        {0, 0.0, 3, 4, 13, 4},
        {3, 0.0, 3, 4, 13, 4},
        {1, 0.0, -2, 4, 8, 4},
        {2, 0.0, -7, 4, 3, 4},
        // rotated by 90 degrees and right-justified: reads upwards and ends at the insertion point
        {2, std::numbers::pi / 2, 3, -6, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.justify);
        RecordingSink sink;
        TextPlacement placement = At(3, 4, 10, 5);
        placement.horizontalJustify = c.justify;
        placement.angle = c.angle;
        EXPECT_EQ(LayOutText(font, boxes, placement, "!!", sink).outcome, TextOutcome::Box);
        ASSERT_EQ(sink.lines.size(), 4u);
        EXPECT_NEAR(sink.lines[0].x1, c.baselineX1, 1e-12);
        EXPECT_NEAR(sink.lines[0].y1, c.baselineY1, 1e-12);
        EXPECT_NEAR(sink.lines[0].x2, c.baselineX2, 1e-12);
        EXPECT_NEAR(sink.lines[0].y2, c.baselineY2, 1e-12);
    }
    // The glyphs follow the rotation: the diagonal of the first '!' runs up and to the left.
    RecordingSink sink;
    TextPlacement placement = At(3, 4, 10, 5);
    placement.horizontalJustify = 2;
    placement.angle = std::numbers::pi / 2;
    LayOutText(font, Paper(), placement, "!!", sink);
    ASSERT_EQ(sink.lines.size(), 2u);
    // A quarter turn sends an offset (dx, dy) to (-dy, dx). Right-justified, the first diagonal
    // runs from (-10, 0) to (-5, 10) relative to the insertion point. Turned, that is (0, -10) to
    // (-10, -5), and with (3, 4) added it goes from (3, -6) to (-7, -1).
    EXPECT_NEAR(sink.lines[0].x1, 3, 1e-12);
    EXPECT_NEAR(sink.lines[0].y1, -6, 1e-12);
    EXPECT_NEAR(sink.lines[0].x2, -7, 1e-12);
    EXPECT_NEAR(sink.lines[0].y2, -1, 1e-12);
    EXPECT_NEAR(sink.lines[1].y2, 4, 1e-12);
}

TEST(TextLayout, BoxIsOneFullGlyphRangeHigh) {
    FontSlot font = DiagonalFont();
    TextTarget boxes = Paper();
    boxes.glyphsShown = false;
    RecordingSink sink;
    LayOutText(font, boxes, At(0, 0, 10, 5), "!", sink);
    ASSERT_EQ(sink.lines.size(), 4u);
    // P3-P2 lies 256 units above the baseline: 256 x 10/255.
    EXPECT_DOUBLE_EQ(sink.lines[1].y1, 2560.0 / 255);
    EXPECT_DOUBLE_EQ(sink.lines[1].x2, 5.0);
}

TEST(TextLayout, MissingCharactersAreBlanks) {
    std::vector<std::string> lines(95, "");  // codes 32..126
    lines[0] = " 168 0";
    lines['!' - 32] = " 128 0 127 255";
    FontSlot font = MakeFont(lines);
    ASSERT_EQ(font.lastCode, 126);
    // The texts are a code just past lastCode, a code above 127 that is negative where char is
    // signed, a control code below 32, and the space itself. With width 127 one font unit is one
    // drawing unit across, so the blank of code 32 shows as an advance of 40 before the '!'.
    for (std::string text :
         {std::string("\x7F"), std::string("\xE1"), std::string("\x09"), std::string(" ")}) {
        RecordingSink sink;
        TextResult result = LayOutText(font, Paper(), At(0, 0, 10, 127), text + "!", sink);
        EXPECT_EQ(result.outcome, TextOutcome::Glyphs);
        EXPECT_DOUBLE_EQ(result.advance, 40.0 + 127.0);
        ASSERT_EQ(sink.lines.size(), 1u);
        EXPECT_DOUBLE_EQ(sink.lines[0].x1, 40.0);
    }
}

TEST(TextLayout, EmptyOrZeroLengthTextDrawsNothing) {
    FontSlot font = MakeFont({"", " 128 0 0 255"});  // a blank of width 0, a glyph of width 0
    // An empty text, a blank of no width, and glyphs that have a stroke but do not advance: the
    // length of 0 decides, so even the stroke of "!!" is left out and BeginGlyphs is not called.
    for (std::string text : {"", " ", "!!"}) {
        RecordingSink sink;
        TextPlacement placement = At(0, 0, 10, 5);
        placement.marker = true;
        EXPECT_EQ(LayOutText(font, Paper(), placement, text, sink).outcome, TextOutcome::NothingDrawn);
        EXPECT_TRUE(sink.lines.empty());
        EXPECT_EQ(sink.began, 0);
        ASSERT_EQ(sink.marks.size(), 1u);  // the insertion point still shows
        EXPECT_EQ(sink.marks[0].first, 'T');
    }
    FontSlot noGlyphs = MakeFont({});
    RecordingSink sink;
    EXPECT_EQ(LayOutText(noGlyphs, Paper(), At(0, 0, 10, 5), "abc", sink).outcome, TextOutcome::NothingDrawn);
}

TEST(TextLayout, TinyTextsOnTheScreen) {
    FontSlot font = DiagonalFont();
    TextTarget screen = Paper();
    screen.scale = 1.0;  // one unit per pixel
    // At width 1 and one unit per pixel, these texts are as many pixels long as they have
    // characters. Below one pixel in height, 2 pixels become a dot and 3 become a line; height 1.0
    // is the limit itself and still gives glyphs.
    struct Case {
        const char* text;
        double height;
        TextOutcome outcome;
    } cases[] = {
        {"!!", 0.5, TextOutcome::Dot},        // 2 pixels long
        {"!!!", 0.5, TextOutcome::TinyLine},  // 3 pixels long
        {"!!", 1.0, TextOutcome::Glyphs},     // one pixel high is drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingSink sink;
        TextPlacement placement = At(10, 20, c.height, 1);
        placement.verticalJustify = 3;  // not applied to tiny texts
        // The 'T' marker is asked for in these cases but shows only with the glyphs: the dot is
        // the single mark of its case, and the line has none.
        placement.marker = true;
        EXPECT_EQ(LayOutText(font, screen, placement, c.text, sink).outcome, c.outcome);
        if (c.outcome == TextOutcome::Dot) {
            ASSERT_EQ(sink.marks.size(), 1u);
            EXPECT_EQ(sink.marks[0].first, '.');
            EXPECT_TRUE(sink.lines.empty());
        } else if (c.outcome == TextOutcome::TinyLine) {
            EXPECT_TRUE(sink.marks.empty());
            ASSERT_EQ(sink.lines.size(), 1u);
            EXPECT_DOUBLE_EQ(sink.lines[0].x1, 10);
            EXPECT_DOUBLE_EQ(sink.lines[0].y1, 20);
            EXPECT_DOUBLE_EQ(sink.lines[0].x2, 13);
            EXPECT_DOUBLE_EQ(sink.lines[0].y2, 20);
        } else {
            ASSERT_EQ(sink.marks.size(), 1u);
            EXPECT_EQ(sink.marks[0].first, 'T');
        }
    }
    // Not on the screen, or when collecting, there are no tiny texts.
    TextTarget printer = screen;
    printer.device = OutputDevice::Printer;
    RecordingSink sink;
    EXPECT_EQ(LayOutText(font, printer, At(0, 0, 0.5, 1), "!!", sink).outcome, TextOutcome::Glyphs);
}

TEST(TextLayout, CullingAndExtents) {
    FontSlot font = DiagonalFont();
    TextTarget screen = Paper();
    RecordingSink culled;
    // Text at 1001 begins beyond the right edge at 1000, while text at 996 runs to 1001 and
    // crosses it, which is enough to be drawn.
    EXPECT_EQ(LayOutText(font, screen, At(1001, 0, 10, 5), "!", culled).outcome, TextOutcome::Culled);
    EXPECT_TRUE(culled.lines.empty());
    RecordingSink overlapping;  // the box reaches into the view
    EXPECT_EQ(LayOutText(font, screen, At(996, 0, 10, 5), "!", overlapping).outcome, TextOutcome::Glyphs);

    TextTarget extents;
    extents.device = OutputDevice::Extents;
    RecordingSink sink;
    EXPECT_EQ(LayOutText(font, extents, At(1001, 0, 10, 5), "!", sink).outcome, TextOutcome::ExtentsBox);
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(sink.lines[1].x1, 1001);
    EXPECT_DOUBLE_EQ(sink.lines[1].x2, 1006);
}

TEST(TextLayout, ContourFontsFillOnlyWhereTheFillShows) {
    // Code 33: a closed triangle; code 34: two contours.
    std::vector<std::string> glyphs = {" 168 0", " 128 0 100 0 50 200 0 0 228 0",
                                       " 128 0 10 0 10 10 0 0 148 20 30 20 30 30 20 20"};
    // At 0.01 units per pixel a height of 0.07 is 7 pixels, so the solid font falls back to
    // strokes on the screen. A printer or a collecting target keeps the fill at the same height.
    // The last row shows contours with pattern 0, so the pattern alone does not tell how the
    // glyphs arrive.
    struct Case {
        int kind;
        double height;
        OutputDevice device;
        bool collect;
        int pattern;
        bool contours;
    } cases[] = {
        {kSolidFont, 10, OutputDevice::Screen, false, 30, true},
        {kHatchedFont, 10, OutputDevice::Screen, false, 1, true},
        {kSolidFont, 0.07, OutputDevice::Screen, false, 0, false},  // below eight pixels: strokes
        {kSolidFont, 0.07, OutputDevice::Printer, false, 30, true},
        {kSolidFont, 0.07, OutputDevice::Screen, true, 30, true},
        {kStrokeFont, 10, OutputDevice::Screen, true, 0, true},  // collected strokes are polylines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.height);
        FontSlot font = MakeFont(glyphs, "0 255 0 127 " + std::to_string(c.kind));
        TextTarget target = Paper();
        target.device = c.device;
        target.collect = c.collect;
        RecordingSink sink;
        EXPECT_EQ(LayOutText(font, target, At(0, 0, c.height, c.height), "!\"", sink).outcome,
                  TextOutcome::Glyphs);
        EXPECT_EQ(sink.fillPattern, c.pattern);
        if (c.contours) {
            EXPECT_TRUE(sink.lines.empty());
            // One contour comes from code 33 and two from code 34, four points in each. The final
            // 228 0 of code 33 is a lone move and adds no contour.
            ASSERT_EQ(sink.contours.size(), 3u);
            EXPECT_EQ(sink.contours[0].size(), 8u);
            EXPECT_EQ(sink.contours[1].size(), 8u);
            EXPECT_EQ(sink.contours[2].size(), 8u);
        } else {
            EXPECT_EQ(sink.lines.size(), 9u);
            EXPECT_TRUE(sink.contours.empty());
        }
    }
}

TEST(TextLayout, LongContoursAreSplitAt256Points) {
    std::string glyph = " 128 0";
    for (int i = 1; i < 300; ++i) {
        // x stays below 100, so none of the added points is a move without drawing, and the 300
        // points, counting the first, form one contour.
        glyph += " " + std::to_string(i % 100) + " " + std::to_string(i % 7);
    }
    FontSlot font = MakeFont({" 168 0", glyph}, "0 255 0 127 2");
    RecordingSink sink;
    LayOutText(font, Paper(), At(0, 0, 10, 5), "!", sink);
    ASSERT_EQ(sink.contours.size(), 2u);
    ASSERT_EQ(sink.contours[0].size(), 512u);
    ASSERT_EQ(sink.contours[1].size(), 2u * 45);  // the last point of the first, then 44 more
    EXPECT_EQ(sink.contours[1][0], sink.contours[0][510]);
    EXPECT_EQ(sink.contours[1][1], sink.contours[0][511]);
}

TEST(TextLayout, FailedContourStopsTheText) {
    FontSlot font = MakeFont({" 168 0", " 128 0 100 0 50 200 0 0 228 0"}, "0 255 0 127 2");
    RecordingSink sink;
    // The second '!' meets the refusal and ends the layout with Stopped. EndGlyphs still has to
    // run once, or the sink would be left between begin and end.
    sink.failAfter = 1;
    EXPECT_EQ(LayOutText(font, Paper(), At(0, 0, 10, 5), "!!!", sink).outcome, TextOutcome::Stopped);
    EXPECT_EQ(sink.contours.size(), 1u);
    EXPECT_EQ(sink.ended, 1);
}

TEST(TextLayout, StrokesCarryTheirLastPointOverGlyphs) {
    // Code 33 begins with a drawing move: it joins the previous glyph's last point, and draws
    // nothing when it is the first point of the text.
    FontSlot font = MakeFont({" 168 0", " 0 0 10 10"});
    RecordingSink sink;
    // Height 255 and width 127 make one font unit one drawing unit. The strokes are (0,0)-(10,10),
    // then the joining stroke (10,10)-(10,0), then (10,0)-(20,10).
    LayOutText(font, Paper(), At(0, 0, 255, 127), "!!", sink);
    ASSERT_EQ(sink.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(sink.lines[1].x1, 10);
    EXPECT_DOUBLE_EQ(sink.lines[1].x2, 10);  // the second '!' starts at advance 10
    EXPECT_DOUBLE_EQ(sink.lines[1].y1, 10);
    EXPECT_DOUBLE_EQ(sink.lines[1].y2, 0);
}

}  // namespace
}  // namespace planorex
