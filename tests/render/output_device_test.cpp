// Clipping, the last-pixel extension, pens, the dash engine, extents and collect mode.
#include "platform/raster_canvas.h"
#include "render/output_device.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "render/dash.h"
#include "render/pens.h"
#include "tests/render/render_fixture.h"

namespace planorex {

// EXPECT_EQ needs this operator. It stands outside the unnamed namespace so that
// argument-dependent lookup from inside the gtest templates finds it.
static bool operator==(PixelPoint a, PixelPoint b) {
    return a.x == b.x && a.y == b.y;
}
[[maybe_unused]] static std::ostream& operator<<(std::ostream& os, PixelPoint p) {
    return os << "(" << p.x << "," << p.y << ")";
}

namespace {

using test::RenderProgram;

// World window 0..100 x 0..50 at one unit per pixel: row = 50 - y.
ClipWindow TestWindow() {
    // Both borders belong to the window: x 100 is column 100 and y 50 is row 0, while y 0 is row
    // 50. A point on the edge is therefore still visible.
    ClipWindow w;
    w.xmin = 0;
    w.ymin = 0;
    w.xmax = 100;
    w.ymax = 50;
    w.pixelWidth = 1;
    w.pixelHeight = 1;
    w.rowBase = 50;
    w.maxColumn = 100;
    w.maxRow = 50;
    return w;
}

// Expected points are pixels, so rows run downwards. From (10, 10) to (1010, 20) the slope is
// 0.01: at x 100 y is 10.9, which gives row 39.1, rounded to 39. The steep line across, from (30,
// -10) to (40, 60), meets y 0 at x 31.43 and y 50 at x 38.57, and comes back with its top end
// first. The two corner cases have ends beyond different borders, so comparing the ends with one
// border at a time cannot reject them: the first reaches x 0 only at y 55.
TEST(ClipSegment, CasesOfTheBorder) {
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        bool visible;
        PixelPoint a, b;
    } cases[] = {
        {"both inside", 10, 10, 20, 30, true, {10, 40}, {20, 20}},
        {"inside to far right keeps its direction", 10, 10, 1010, 20, true, {10, 40}, {100, 39}},
        {"far right to inside keeps its direction", 1010, 20, 10, 10, true, {100, 39}, {10, 40}},
        {"steep from inside to above", 50, 25, 60, 200, true, {50, 25}, {51, 0}},
        {"steep from below to inside", 60, -150, 50, 25, true, {51, 50}, {50, 25}},
        {"horizontal across", -50, 25, 150, 25, true, {0, 25}, {100, 25}},
        {"diagonal across, left to top", -10, -10, 110, 110, true, {0, 50}, {50, 0}},
        {"steep across, top then bottom", 30, -10, 40, 60, true, {39, 0}, {31, 50}},
        {"vertical on the right edge", 100, -10, 100, 60, true, {100, 50}, {100, 0}},
        {"vertical from inside down", 20, 10, 20, -30, true, {20, 40}, {20, 50}},
        {"both left", -5, 0, -1, 40, false, {}, {}},
        {"both above", 0, 60, 90, 51, false, {}, {}},
        {"misses the top-left corner", -10, 45, 10, 65, false, {}, {}},
        {"misses the bottom-left corner", -10, 5, 10, -15, false, {}, {}},
        {"not a number", 10, 10, std::nan(""), 20, false, {}, {}},
    };
    const ClipWindow w = TestWindow();
    for (const auto& c : cases) {
        PixelPoint a, b;
        ASSERT_EQ(ClipSegment(w, c.x1, c.y1, c.x2, c.y2, a, b), c.visible) << c.name;
        // A rejected segment has no expected points, so a and b are compared only when something
        // is visible.
        if (c.visible) {
            EXPECT_EQ(a, c.a) << c.name;
            EXPECT_EQ(b, c.b) << c.name;
        }
    }
}

// The longer axis moves by one pixel, and the shorter one moves too once it exceeds half the
// longer: (10, 5) becomes (11, 5), but (10, 6) becomes (11, 7). Exactly half does not count, as
// (-10, -20) shows. A line of zero length grows to the right.
TEST(ExtendLastPixel, MovesBAwayFromA) {
    const struct {
        PixelPoint b, extended;
    } cases[] = {
        {{10, 0}, {11, 0}}, {{-10, 0}, {-11, 0}},     {{0, -5}, {0, -6}},
        {{0, 0}, {1, 0}},   {{10, 5}, {11, 5}},       {{10, 6}, {11, 7}},
        {{5, 10}, {5, 11}}, {{-10, -20}, {-10, -21}}, {{-9, 10}, {-10, 11}},
    };
    for (const auto& c : cases) {
        PixelPoint b = c.b;
        ExtendLastPixel({0, 0}, b);
        EXPECT_EQ(b, c.extended) << c.b;
    }
}

// The extended line lights the end of its step: a stroke that starts there may leave its first pixel
// out when the one before it was drawn in the same colour.
TEST(ExtendLastPixel, ExtendedLineLightsTheStepEnd) {
    // From the start at 31, offsets of up to 30 and one more pixel of extension reach 0 to 62, so
    // no line leaves the canvas of 64.
    RasterCanvas canvas(64, 64, 0);
    canvas.SetPen(1, 1, PenStyle::Solid);
    for (int dy = -30; dy <= 30; ++dy) {
        for (int dx = -30; dx <= 30; ++dx) {
            // Clearing before every line makes sure that the pixel read back was lit by this line
            // and not by an earlier one.
            canvas.Clear(0);
            const PixelPoint a{31, 31};
            const PixelPoint b{a.x + dx, a.y + dy};
            PixelPoint extended = b;
            ExtendLastPixel(a, extended);
            canvas.Line(a, extended);
            ASSERT_EQ(canvas.GetPixel(b.x, b.y), 1u) << dx << " " << dy;
        }
    }
}

// The program is declared first because the two references below it bind into it. Tests read the
// recorded segments through lines, which refers to the screen canvas's own list, so drawing on
// another canvas does not show up there.
struct OutputTest : ::testing::Test {
    RenderProgram program;
    ProgramState& state = *program;
    std::vector<test::RecordingCanvas::Segment>& lines = program.canvas.lines;

    // Colour and layer keep the defaults of PenSource, since the line tests look at style and
    // width alone.
    void Pen(int style, int width, std::uint8_t kind = 0x10) {
        PenSource source;
        source.kind = kind;
        source.styleByte = static_cast<std::uint8_t>(style);
        source.width = static_cast<std::uint8_t>(width);
        SetEntityPen(state, source, false);
    }
};

// World y 10 lands on row 470, as rows count down from 480. The end at column 20 is recorded as
// 21, and the zero-length line at column 5 as 5 to 6.
TEST_F(OutputTest, ScreenLinesGetTheirLastPixel) {
    Pen(1, 1);
    DrawLine(state, 10, 10, 20, 10);
    DrawLine(state, 5, 5, 5, 5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].a, (PixelPoint{10, 470}));
    EXPECT_EQ(lines[0].b, (PixelPoint{21, 470}));
    EXPECT_EQ(lines[1].a, (PixelPoint{5, 475}));
    EXPECT_EQ(lines[1].b, (PixelPoint{6, 475}));
    // A wider pen is not a simple pen: no extension.
    Pen(1, 3);
    DrawLine(state, 10, 10, 20, 10);
    EXPECT_EQ(lines[2].b, (PixelPoint{20, 470}));
    EXPECT_EQ(lines[2].width, 3);
}

// With the offset of 7 and 3, the point (10, 10) becomes column 10 + 7 = 17 and row 50 - 10 + 3 =
// 43. The end stays at 27 although the pen is thin and solid: the printer gets no extra pixel.
TEST_F(OutputTest, PrinterUsesItsViewportAndOffset) {
    program.canvas.lines.clear();
    test::RecordingCanvas page;
    SetPrinterViewport(state, 0, 0, 100, 50, 1, 1, 100, 50, 7, 3);
    SetOutputDevice(state, OutputDevice::Printer, &page);
    Pen(1, 1);
    DrawLine(state, 10, 10, 20, 30);
    ASSERT_EQ(page.lines.size(), 1u);
    EXPECT_EQ(page.lines[0].a, (PixelPoint{17, 43}));
    EXPECT_EQ(page.lines[0].b, (PixelPoint{27, 23}));
    // Going back to the screen without naming a canvas must restore the program's own one,
    // otherwise later drawing would still go to the page.
    SetOutputDevice(state, OutputDevice::Screen);
    EXPECT_EQ(state.output.canvas, &program.canvas);
}

// DashSegment takes pixels, so row 0 stays 0. The first dash covers 0 to 10 and is cut at the
// vertices 4 and 8, giving three lines. The gap swallows 10 to 18, including the whole segment
// from 12 to 16, and the next dash starts at 18.
TEST_F(OutputTest, DashRunsOnAcrossVertices) {
    Pen(2, 1);  // 10 on, 8 off
    ResetDash(state);
    for (int x = 0; x < 20; x += 4) {
        DashSegment(state, {x, 0}, {x + 4, 0});
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].a, (PixelPoint{0, 0}));
    EXPECT_EQ(lines[0].b, (PixelPoint{4, 0}));
    EXPECT_EQ(lines[1].b, (PixelPoint{8, 0}));
    EXPECT_EQ(lines[2].a, (PixelPoint{8, 0}));
    EXPECT_EQ(lines[2].b, (PixelPoint{10, 0}));
    EXPECT_EQ(lines[3].a, (PixelPoint{18, 0}));
    EXPECT_EQ(lines[3].b, (PixelPoint{20, 0}));
    // The last dash has used 2 of its 10 pixels, so 8 are left for a following segment.
    EXPECT_DOUBLE_EQ(state.output.dash.remainder, 8);
    // A reset starts the pattern afresh.
    ResetDash(state);
    DashSegment(state, {0, 5}, {30, 5});
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4].a, (PixelPoint{0, 5}));
    EXPECT_EQ(lines[4].b, (PixelPoint{10, 5}));
    EXPECT_EQ(lines[5].a, (PixelPoint{18, 5}));
    EXPECT_EQ(lines[5].b, (PixelPoint{28, 5}));
}

TEST_F(OutputTest, ClippedLineKeepsThePhaseFromTheInsidePoint) {
    state.values.Real(kViewScale) = 1;
    // The derived view values must be recomputed after the scale changes and before anything is
    // drawn.
    RecomputeView(state);
    Pen(2, 1);
    ResetDash(state);
    // From x 630 far past the right edge (column 640): the dash starts at the inside point.
    DrawLine(state, 630, 0, 5000, 0);
    // The 10 visible pixels from 630 to 640 are exactly the first dash, hence one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].a, (PixelPoint{630, 480}));
    EXPECT_EQ(lines[0].b, (PixelPoint{640, 480}));
}

// In these cases a negative mode multiplies by the width to the power 0.7071 and a positive one by
// the width itself. For width 3 the power is about 2.17, so a gap of 4 becomes 9; for width 20 it
// is about 8.3, so the same gap becomes 33 and is then raised to 40.
TEST_F(OutputTest, PatternsScaleWithThePenWidth) {
    const struct {
        int style, width, patternMode;
        std::vector<int> dash;
    } cases[] = {
        {2, 3, -1, {22, 17}},           // Round(3^0.7071 x 10), gap 17 is more than 6
        {2, 3, 2, {30, 24}},            // linear
        {3, 3, -1, {2, 9}},             // dots of 2 are not scaled
        {3, 20, -1, {2, 40}},           // gap 33 raised to twice the width
        {4, 1, -1, {10, 4, 2, 4}},      // width 1: as stored
        {5, 2, 1, {20, 8, 2, 8, 2, 8}}  // linear; dots of 2 stay
    };
    for (const auto& c : cases) {
        state.values.Integer(kPatternMode) = c.patternMode;
        Pen(c.style, c.width);
        ResetDash(state);
        DashSegment(state, {0, 0}, {1, 0});
        const DashState& dash = state.output.dash;
        // lastIndex is the index of the last entry in use, not a count, hence the + 1.
        std::vector<int> built(dash.dash.begin(), dash.dash.begin() + dash.lastIndex + 1);
        EXPECT_EQ(built, c.dash) << c.style << " " << c.width << " " << c.patternMode;
    }
}

// Mode -4 makes a pen of width 1 count as 4. The factor is about 2.67, which turns the gap of 8
// into 21.
TEST_F(OutputTest, PrinterDashUsesTheMinimumWidth) {
    test::RecordingCanvas page;
    state.output.printerViewport.window = TestWindow();
    SetOutputDevice(state, OutputDevice::Printer, &page);
    state.values.Integer(kPatternMode) = -4;
    Pen(2, 1);
    ResetDash(state);
    DashSegment(state, {0, 0}, {1, 0});
    EXPECT_EQ(state.output.dash.dash[0], 27);  // Round(4^0.7071 x 10)
    EXPECT_EQ(state.output.dash.dash[1], 21);
}

TEST_F(OutputTest, PatternModeZeroUsesTheCanvasDashStyles) {
    state.values.Integer(kPatternMode) = 0;
    Pen(4, 1);
    DrawLine(state, 0, 0, 100, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].style, PenStyle::DashDot);
    // The dash style holds for the line alone. The canvas must be back to solid afterwards, or
    // later strokes would come out dashed.
    EXPECT_EQ(program.canvas.penStyle, PenStyle::Solid);
    // Invisible draws nothing with the own engine.
    state.values.Integer(kPatternMode) = -1;
    Pen(6, 1);
    DrawLine(state, 0, 0, 100, 0);
    EXPECT_EQ(lines.size(), 1u);
}

// Zero for colour, width or style in the source means taking it from the layer. A pen is simple
// when both width and style end up as 1, which is why the text with layer width 5 is not. The low
// bit of the kind marks a selected entity and replaces its colour, and erasing overrides even
// that. Of the style byte 0x0B only the low bits count, giving style 3.
TEST_F(OutputTest, EntityPenFromEntityAndLayer) {
    SystemValues& v = state.values;
    v.Integer(kFirstLayer + 3) = 0x00040503;  // colour 3, width 5, style 4
    v.Integer(kFirstLayer + 9) = 0x00010109;
    const struct {
        const char* name;
        PenSource source;
        bool erase;
        Colour colour;
        int penValue, style;
        bool simple;
    } cases[] = {
        {"by layer", {0x10, 3, 0, 0, 0, 1}, false, 0x00FF00, 5, 4, false},
        {"own colour and width", {0x10, 3, 1, 1, 2, 3}, false, 0x0000FF, 1, 2, false},
        {"point: style 1", {0x10, 3, 1, 1, 2, 0}, false, 0x0000FF, 1, 1, true},
        {"selected", {0x11, 9, 0, 0, 0, 1}, false, 0x0000FF, 1, 1, true},
        {"erased", {0x11, 9, 0, 0, 0, 1}, true, 0x808080, 1, 1, true},
        {"arc style byte", {0x20, 9, 0, 0, 0x0B, 0}, false, 0x000080, 1, 3, false},
        {"style 7 draws solid", {0x10, 9, 0, 0, 0x07, 1}, false, 0x000080, 1, 1, true},
        {"text: style 1", {0x30, 3, 0, 0, 0x02, 0}, false, 0x00FF00, 5, 1, false},
    };
    for (const auto& c : cases) {
        SetEntityPen(state, c.source, c.erase);
        const EntityPen& pen = state.output.pen;
        EXPECT_EQ(pen.colour, c.colour) << c.name;
        EXPECT_EQ(pen.penValue, c.penValue) << c.name;
        EXPECT_EQ(pen.lineStyle, c.style) << c.name;
        EXPECT_EQ(pen.simplePen, c.simple) << c.name;
        EXPECT_EQ(program.canvas.penColour, c.colour) << c.name;
        EXPECT_EQ(program.canvas.penWidth, c.penValue) << c.name;
    }
    // Widths not shown: 1 on the screen, the pen table's pen on the printer.
    v.Switch(kWidthsShown) = 0;
    // The source asks for width 7, which is ignored in both calls. On the printer colour 3 of the
    // layer selects pen table entry 3, and 0x1004 there gives 4.
    SetEntityPen(state, {0x10, 3, 0, 7, 0, 1}, false);
    EXPECT_EQ(state.output.pen.penValue, 1);
    test::RecordingCanvas page;
    SetOutputDevice(state, OutputDevice::Printer, &page);
    v.Integer(kPenTable + 3) = 0x1004;
    SetEntityPen(state, {0x10, 3, 0, 7, 0, 1}, false);
    EXPECT_EQ(state.output.pen.penValue, 4);
    // Extents: the pen stays as it was.
    SetOutputDevice(state, OutputDevice::Extents);
    SetEntityPen(state, {0x10, 9, 0, 0, 0, 1}, false);
    // Layer 9 would have given colour index 9, so 3 proves that the call left the pen alone.
    EXPECT_EQ(state.output.pen.colourIndex, 3);
}

// The caller's colour has to be set before the entity pen. It survives even the selection colour,
// while the colour index still follows the layer.
TEST_F(OutputTest, GhostDrawingKeepsTheCallersColour) {
    state.output.ghostDrawing[0] = true;
    SetPenColour(state, 0x123456);
    SetEntityPen(state, {0x11, 9, 0, 0, 0, 1}, false);
    EXPECT_EQ(state.output.pen.colour, 0x123456u);
    EXPECT_EQ(state.output.pen.colourIndex, 9);
}

TEST_F(OutputTest, PenBodyImage) {
    std::array<std::uint8_t, 56> body{};
    body[0] = 0x21;
    body[1] = 4;
    body[2] = 6;
    body[3] = 2;
    body[55] = 5;
    PenSource arc = PenSourceFromBody(body.data());
    EXPECT_EQ(arc.kind, 0x21);
    EXPECT_EQ(arc.layer, 4);
    EXPECT_EQ(arc.colour, 6);
    EXPECT_EQ(arc.width, 2);
    EXPECT_EQ(arc.styleByte, 5);
    // Byte 55 still holds 5 here, so reading 0x1A shows that this kind takes its style from byte
    // 10 instead.
    body[0] = 0x10;
    body[10] = 0x1A;
    body[11] = 3;
    PenSource poly = PenSourceFromBody(body.data());
    EXPECT_EQ(poly.styleByte, 0x1A);
    EXPECT_EQ(poly.lastVertex, 3);
}

// Every table entry carries its own index, so the result tells which one was chosen. Indexes up to
// 15 select their entry directly; 20 and 255 end at the entries 5 and 15. Colour 100 is set to a
// value without a match and falls back to entry 16.
TEST_F(OutputTest, PenForColourMatchesBaseColours) {
    SystemValues& v = state.values;
    for (int i = 0; i <= 16; ++i) {
        v.Integer(kPenTable + i) = 0x1000 + i;
    }
    const struct {
        int colourIndex;
        int entry;
    } cases[] = {{0, 0x1000}, {5, 0x1005}, {15, 0x100F}, {20, 0x1005}, {255, 0x100F}, {100, 0x1010}};
    v.Integer(kFirstColour - 1 + 100) = 0x123456;
    for (const auto& c : cases) {
        state.output.pen.colourIndex = c.colourIndex;
        EXPECT_EQ(PenForColour(state), c.entry) << c.colourIndex;
    }
}

// The line supplies both minima, one from each end, and the box both maxima. Extents are kept in
// world units, and nothing reaches the canvas.
TEST_F(OutputTest, ExtentsWidenByBothEnds) {
    SetOutputDevice(state, OutputDevice::Extents);
    state.view.extents = ExtentsBox{};
    DrawLine(state, 5, -3, -2, 8);
    DrawBox(state, 10, 10, 12, 11);
    EXPECT_EQ(state.view.extents.xmin, -2);
    EXPECT_EQ(state.view.extents.ymin, -3);
    EXPECT_EQ(state.view.extents.xmax, 12);
    EXPECT_EQ(state.view.extents.ymax, 11);
    EXPECT_TRUE(lines.empty());
}

struct RecordingSink : CollectSink {
    std::vector<std::array<double, 4>> created;
    int room = 100;
    bool CreateLine(double x1, double y1, double x2, double y2) override {
        // Once room is used up every further call fails too, which stands in for a failed
        // allocation.
        if (room-- <= 0) {
            return false;
        }
        created.push_back({x1, y1, x2, y2});
        return true;
    }
};

TEST_F(OutputTest, CollectModeCreatesLinesUntilAllocationFails) {
    RecordingSink sink;
    sink.room = 1;
    state.output.collectSink = &sink;
    EXPECT_TRUE(EmitLine(state, true, 1, 2, 3, 4));
    EXPECT_FALSE(EmitLine(state, true, 5, 6, 7, 8));
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
    ASSERT_EQ(sink.created.size(), 1u);
    EXPECT_EQ(sink.created[0], (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(lines.empty());
    // Without collecting, the line is drawn as usual, even though the failure flag is still set.
    EXPECT_TRUE(EmitLine(state, false, 1, 1, 9, 1));
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace planorex
