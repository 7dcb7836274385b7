// Screen strokes are queued on the raster canvas and drawn band by band: the picture must be the one
// their lines draw one after the other, whatever the colours of crossing strokes, wherever a stroke
// crosses from one band into the next, and whatever else is drawn or read in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/raster_canvas.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/view.h"
#include "tests/render/render_fixture.h"
#include "tests/render/seeded_numbers.h"

namespace planorex {
namespace {

constexpr Colour kBackground = 0x808080;

// The same canvas, but a class of its own: it gets each line through Line, drawn at once.
class LineByLineCanvas : public RasterCanvas {
  public:
    using RasterCanvas::RasterCanvas;
};

class QueuedStrokesTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 97;
    static constexpr int kHeight = 6 * RasterCanvas::kBandRows + 13;

    void SetUp() override {
        state.values.Real(kViewScale) = 0.5;
        state.values.Real(kViewOriginX) = -3.25;
        state.values.Real(kViewOriginY) = -2.5;
        RecomputeView(state);
    }

    void Pen(int colour) {
        PenSource source;
        source.kind = kClassFlatPoly;
        source.lastVertex = 1;
        source.colour = static_cast<std::uint8_t>(colour);
        source.styleByte = 1;
        source.width = 1;
        SetEntityPen(state, source, false);
    }

    void Use(RasterCanvas& canvas) {
        state.screenCanvas = &canvas;
        state.output.canvas = &canvas;
    }

    // A chain of short steps (up to about 26 pixels, so some are not looked up), now and then
    // jumping, partly beyond the view.
    void Chain(testing::SeededNumbers& n, std::vector<double>& xy, std::vector<std::uint8_t>& joined) {
        const auto& d = state.view.derived;
        const int count = n.Integer(2, 60);
        xy.clear();
        joined.assign(count, 1);
        double x = n.Real(-10, d.worldRight + 10);
        double y = n.Real(-10, d.worldTop + 10);
        for (int i = 0; i < count; ++i) {
            if (n.OneIn(30)) {
                x = n.Real(-10, d.worldRight + 10);
                y = n.Real(-10, d.worldTop + 10);
            } else {
                const double reach = n.OneIn(8) ? 13 : 6;
                x += n.Quarter(-reach, reach);
                y += n.Quarter(-reach, reach);
            }
            xy.push_back(x);
            xy.push_back(y);
            joined[i] = n.OneIn(6) ? 0 : 1;
        }
    }

    test::RenderProgram program{kWidth, kHeight};
    ProgramState& state = *program;
    RasterCanvas queued{kWidth, kHeight, kBackground};
    LineByLineCanvas direct{kWidth, kHeight, kBackground};
};

TEST_F(QueuedStrokesTest, CrossingStrokesOfManyColoursDrawWhatTheirLinesDraw) {
    testing::SeededNumbers n(5);
    std::vector<double> xy;
    std::vector<std::uint8_t> joined;
    // Enough strokes for every band to fill its queue more than once between two looks.
    for (int round = 0; round < 4; ++round) {
        for (int c = 0; c < 3000; ++c) {
            Chain(n, xy, joined);
            const int colour = n.Integer(1, 15);
            for (RasterCanvas* canvas :
                 {static_cast<RasterCanvas*>(&queued), static_cast<RasterCanvas*>(&direct)}) {
                Use(*canvas);
                Pen(colour);
                DrawStrokes(state, xy.data(), joined.data(), static_cast<int>(joined.size()));
            }
        }
        ASSERT_EQ(queued.Pixels(), direct.Pixels()) << "round " << round;
    }
}

// Whatever else uses the canvas sees the strokes queued before it, and draws over them.
TEST_F(QueuedStrokesTest, OtherDrawingAndReadingSeeTheQueuedStrokes) {
    testing::SeededNumbers n(9);
    std::vector<double> xy;
    std::vector<std::uint8_t> joined;
    for (int c = 0; c < 4000; ++c) {
        Chain(n, xy, joined);
        const int colour = n.Integer(1, 15);
        const int other = n.Integer(0, 5);
        const int x = n.Integer(-5, kWidth + 5);
        const int y = n.Integer(-5, kHeight + 5);
        for (RasterCanvas* canvas :
             {static_cast<RasterCanvas*>(&queued), static_cast<RasterCanvas*>(&direct)}) {
            Use(*canvas);
            Pen(colour);
            DrawStrokes(state, xy.data(), joined.data(), static_cast<int>(joined.size()));
            canvas->SetPen(0x123456, 1, PenStyle::Solid);
            switch (other) {
                case 0:
                    canvas->SetPixel(x, y, 0xABCDEF);
                    break;
                case 1:
                    canvas->Line(PixelPoint{x, y}, PixelPoint{x + 30, y - 40});
                    break;
                case 2:
                    canvas->SetBrush(0x00FF00, BrushStyle::Solid);
                    canvas->FillRect(x - 20, y - 15, x + 20, y + 15);
                    break;
                case 3:
                    canvas->SetRasterMode(RasterMode::NotXor);
                    canvas->Line(PixelPoint{x, y}, PixelPoint{x - 9, y + 70});
                    canvas->SetRasterMode(RasterMode::Copy);
                    break;
                case 4:
                    canvas->TextOut(x - 12, y - 6, "Abcd");
                    break;
                default:
                    break;
            }
        }
        // Reading now and then, so that many strokes are queued when the others draw.
        if (c % 25 == 0) {
            ASSERT_EQ(queued.GetPixel(x, y), direct.GetPixel(x, y)) << "chain " << c;
        }
        if (n.OneIn(500)) {
            queued.Clear(kBackground);
            direct.Clear(kBackground);
        }
    }
    ASSERT_EQ(queued.Pixels(), direct.Pixels());
    std::vector<std::uint32_t> rows;
    for (int y = 0; y < kHeight; ++y) {
        rows.insert(rows.end(), direct.Row(y), direct.Row(y) + kWidth);
    }
    EXPECT_EQ(rows, queued.Pixels());
}

// A vertex far beyond the view, whose pixel lies near or beyond the end of the int range, next to
// one inside: the step between them is no short stroke, and the segment is drawn clipped to the
// border, as its line draws it.
TEST_F(QueuedStrokesTest, VertexFarBeyondTheViewIsClippedLikeItsLine) {
    const double scale = state.values.Real(kViewScale);
    const double originX = state.values.Real(kViewOriginX);
    const double originY = state.values.Real(kViewOriginY);
    struct Far {
        double x, y;
    };
    // Columns and rows just below INT_MAX, just above INT_MIN, and far beyond either.
    const Far far[] = {
        {originX + 2147483640.0 * scale, 10.0},
        {originX - 2147483640.0 * scale, 10.0},
        {10.0, originY - 2147483000.0 * scale},
        {10.0, originY + 2147483000.0 * scale},
        {1e12, 5.0},
        {-1e12, 5.0},
        {5.0, 1e12},
        {5.0, -1e12},
        {1e15, -1e15},
    };
    for (const Far& f : far) {
        const std::vector<double> xy = {1.0, 1.0, f.x, f.y, 2.0, 3.0};
        const std::vector<std::uint8_t> joined(3, 1);
        for (RasterCanvas* canvas :
             {static_cast<RasterCanvas*>(&queued), static_cast<RasterCanvas*>(&direct)}) {
            canvas->Clear(kBackground);
            Use(*canvas);
            Pen(4);
            DrawStrokes(state, xy.data(), joined.data(), 3);
        }
        ASSERT_EQ(queued.Pixels(), direct.Pixels()) << f.x << ", " << f.y;
        EXPECT_NE(std::count(direct.Pixels().begin(), direct.Pixels().end(), kBackground),
                  static_cast<std::ptrdiff_t>(direct.Pixels().size()));
    }
}

}  // namespace
}  // namespace planorex
