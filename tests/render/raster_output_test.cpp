// The output layer on the raster canvas: the pixels a line, a dashed line and the grid light.
#include <gtest/gtest.h>

#include <string>

#include "platform/raster_canvas.h"
#include "render/dash.h"
#include "render/grid.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/redraw.h"
#include "tests/render/render_fixture.h"

namespace planorex {
namespace {

constexpr Colour kBackground = 0x808080;
constexpr Colour kRed = 0x0000FF;

struct RasterOutputTest : ::testing::Test {
    test::RenderProgram program{64, 32};
    ProgramState& state = *program;
    RasterCanvas raster{64, 32, kBackground};

    void SetUp() override {
        state.screenCanvas = &raster;
        state.output.canvas = &raster;
        RecomputeView(state);
    }
    void Pen(int style, int width) {
        PenSource source;
        source.colour = 1;  // red
        source.styleByte = static_cast<std::uint8_t>(style);
        source.width = static_cast<std::uint8_t>(width);
        SetEntityPen(state, source, false);
    }
    // Row y as text: '#' the pen colour, '.' the background, 'w' white, '?' anything else.
    std::string Row(int y, int from, int to) {
        std::string text;
        for (int x = from; x <= to; ++x) {
            const Colour c = raster.GetPixel(x, y);
            text += c == kRed ? '#' : c == kBackground ? '.' : c == 0xFFFFFF ? 'w' : '?';
        }
        return text;
    }
};

TEST_F(RasterOutputTest, OnePixelLineLightsBothEnds) {
    Pen(1, 1);
    // World y 10 is row 31 - 10 = 21.
    DrawLine(state, 10, 10, 11, 10);
    EXPECT_EQ(Row(21, 8, 13), "..##..");
    DrawLine(state, 20, 20, 20, 20);  // zero length: one pixel, row 11
    EXPECT_EQ(Row(11, 18, 22), "..#..");
    EXPECT_EQ(Row(10, 18, 22), ".....");
    // A diagonal lights its last pixel too.
    DrawLine(state, 30, 5, 33, 2);
    EXPECT_EQ(Row(26, 29, 34), ".#....");
    EXPECT_EQ(Row(29, 29, 34), "....#.");
}

TEST_F(RasterOutputTest, LineBeyondTheEdgeEndsInTheLastColumn) {
    Pen(1, 1);
    DrawLine(state, 60, 3, 1000, 3);
    EXPECT_EQ(Row(28, 58, 63), "..####");
    DrawLine(state, 63, -50, 63, 50);  // the right edge column, top to bottom
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(raster.GetPixel(63, y), kRed) << y;
    }
}

TEST_F(RasterOutputTest, DashedPolylineRunsOnAcrossVertices) {
    Pen(2, 1);  // 10 on, 8 off
    ResetDash(state);
    // Three segments of 6, 6 and 30 pixels along row 16 (world y 15).
    DrawLine(state, 0, 15, 6, 15);
    DrawLine(state, 6, 15, 12, 15);
    DrawLine(state, 12, 15, 42, 15);
    EXPECT_EQ(Row(16, 0, 41), "##########........##########........######");
}

TEST_F(RasterOutputTest, WidePenDashesAreScaled) {
    Pen(3, 3);  // dotted at width 3: dots of 2, gaps of Round(3^0.7071 x 4) = 9
    ResetDash(state);
    DrawLine(state, 2, 15, 40, 15);
    // Discs of diameter 3 around 2..4 and 13..15 (row 16 is the centre row).
    EXPECT_EQ(Row(16, 0, 28), ".#####......#####......#####.");
}

TEST_F(RasterOutputTest, RedrawClearsAndDrawsTheGrid) {
    raster.SetPixel(5, 5, kRed);
    state.values.Switch(kGridShown) = 1;
    state.values.Real(kGridSpacingX) = 10;
    state.values.Real(kGridSpacingY) = 10;
    Redraw(state);
    EXPECT_EQ(raster.GetPixel(5, 5), kBackground);
    // Grid columns 0, 10, ..., 60; rows at world 0, 10, 20, 30 = pixel rows 31, 21, 11, 1.
    EXPECT_EQ(Row(31, 0, 20), "w.........w.........w");
}

}  // namespace
}  // namespace planorex
