// The plotter primitives on their own sink.
#include "render/plotter.h"

#include <gtest/gtest.h>

#include <string>

#include "render/output_device.h"
#include "render/pens.h"
#include "tests/render/render_fixture.h"

namespace planorex {
namespace {

// Each test sets a pen, issues moves or lines, and compares the full plotter text that reached a
// string with the expected commands. The set-up puts that string in place as the sink, selects the
// plotter and resets its remembered state. Output depends on what was sent before: a pen, style,
// width or position already in force is not written again. Expected texts therefore hold only
// changes, and the order of calls within a test matters.
struct StringSink : PlotSink {
    std::string text;
    void Write(std::string_view t) override { text += t; }
};

struct PlotterTest : ::testing::Test {
    test::RenderProgram program;
    ProgramState& state = *program;
    StringSink sink;
    void SetUp() override {
        state.output.plotSink = &sink;
        SetOutputDevice(state, OutputDevice::Plotter);
        ResetPlotterState(state);
    }
    void Pen(int colour, int style, int width = 1) {
        PenSource source;
        source.colour = static_cast<std::uint8_t>(colour);
        source.styleByte = static_cast<std::uint8_t>(style);
        source.width = static_cast<std::uint8_t>(width);
        SetEntityPen(state, source, false);
    }
};

TEST_F(PlotterTest, SameColourSelectsThePenOnce) {
    Pen(1, 1);
    DrawLine(state, 0, 0, 10, 10);
    // Starts where the last line ended, so only a PD follows; the third line starts elsewhere and
    // needs a PU.
    DrawLine(state, 10, 10, 20, 0);
    Pen(1, 1);
    DrawLine(state, 5, 5, 6, 6);
    EXPECT_EQ(sink.text, "SP1;VS16;PU0,0;PD10,10;PD20,0;PU5,5;PD6,6;");
    EXPECT_FALSE(state.output.plotter.penUp);
}

TEST_F(PlotterTest, LineStylesWriteLineTypes) {
    state.values.Integer(kPlotterPatternLengths + 1) = 25;  // style 3: 2.5
    Pen(1, 2);
    PlotMoveTo(state, 0, 0);
    Pen(1, 3);
    PlotMoveTo(state, 0, 0);
    Pen(1, 3);
    PlotMoveTo(state, 0, 0);
    Pen(1, 1);
    PlotMoveTo(state, 0, 0);
    EXPECT_EQ(sink.text, "LT2,1.0;SP1;VS16;PU0,0;LT1,2.5;LT;");
    // Invisible: nothing written, nothing moved, the last style stays.
    sink.text.clear();
    Pen(1, 6);
    DrawLine(state, 3, 3, 4, 4);
    EXPECT_EQ(sink.text, "");
    EXPECT_EQ(state.output.plotter.lastStyle, 1);
}

TEST_F(PlotterTest, PenWidthFactorWritesPw) {
    state.values.Integer(kPwFactor) = 2;
    Pen(1, 1, 3);
    PlotMoveTo(state, 1, 1);
    // Neither width nor position has changed, so colour 2 adds no text at all: with PW in use no
    // SP appears.
    Pen(2, 1, 3);  // same width: no new PW
    PlotMoveTo(state, 1, 1);
    state.values.Switch(46) = 0;  // widths not shown: the pen-table entry
    Pen(1, 1, 3);
    PlotMoveTo(state, 1, 1);
    EXPECT_EQ(sink.text, "PW0.150;PU1,1;PW102.425;");
}

TEST_F(PlotterTest, CoordinatesAreTransformedAndRoundedToEven) {
    state.output.plotter.originX = 10;
    state.output.plotter.originY = -10;
    state.output.plotter.factor = 0.5;
    PlotCoord(state, "PU", 15, -3);    // 2.5, 3.5
    // The small negative result must come out as 0, not -0. PlotCoord adds no semicolon, so the
    // two commands run together.
    PlotCoord(state, "PD", 9.5, -10);  // -0.25 and 0
    EXPECT_EQ(sink.text, "PU2,4PD0,0");
}

TEST_F(PlotterTest, PenTableForColoursBeyondFifteen) {
    // The high byte is the velocity and the low byte the pen, so 0x0309 below gives SP9 and VS3.
    state.values.Integer(kPenTable + 5) = 0x0807;  // colour 5: pen 7, velocity 8
    state.values.Integer(kPenTable + 16) = 0x0309;
    state.values.Integer(kFirstColour - 1 + 40) = 0x0A0B0C;
    Pen(20, 1);  // colour 20 has colour 5's colour
    PlotMoveTo(state, 0, 0);
    Pen(40, 1);  // no base colour matches: entry 16
    PlotMoveTo(state, 0, 0);
    EXPECT_EQ(sink.text, "SP7;VS8;PU0,0;SP9;VS3;");
}

}  // namespace
}  // namespace planorex
