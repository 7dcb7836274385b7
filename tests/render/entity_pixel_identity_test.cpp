// Pictures of whole entities that must stay the same pixel for pixel: thousands of random lines,
// polylines with many vertices, arcs and circles (solid and dashed, thin and wide, inside, across
// and beyond the view) drawn through DrawEntity into a raster canvas, on the screen and the printer,
// copying and inverting, in every pattern mode, with automatic and fixed circle segments. Each
// picture and the canvas's pen position after every entity are summed up in one checksum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/entity_record.h"
#include "platform/raster_canvas.h"
#include "render/entity_draw.h"
#include "render/output_device.h"
#include "render/view.h"
#include "tests/render/entity_fixture.h"
#include "tests/render/picture_sum.h"
#include "tests/render/seeded_numbers.h"

namespace planorex {
namespace {

constexpr Colour kBackground = 0x808080;

using Numbers = testing::SeededNumbers;

class EntityPixelIdentityTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 331;
    static constexpr int kHeight = 211;

    void SetUp() override {
        state.screenCanvas = &raster;
        state.output.canvas = &raster;
        InstallEntityDrawing(state);
    }

    void View(double scale, double originX, double originY) {
        state.values.Real(kViewScale) = scale;
        state.values.Real(kViewOriginX) = originX;
        state.values.Real(kViewOriginY) = originY;
        RecomputeView(state);
    }

    // A style byte: mostly solid, some dashed, some from the layer (0) or without a pattern (7).
    int Style(Numbers& n) {
        if (n.OneIn(2)) {
            return 1;
        }
        return n.OneIn(6) ? (n.OneIn(2) ? 0 : 7) : n.Integer(1, 6);
    }

    // `count` random entities around the world window (left, bottom)-(right, top), spread over
    // `spread` window sizes; each is drawn at once and then freed.
    void RandomEntities(Numbers& n, int count, double left, double bottom, double right, double top,
                        double spread, double pixel) {
        const double w = right - left;
        const double h = top - bottom;
        auto x = [&] { return n.Real(left - w * (spread - 1) / 2, right + w * (spread - 1) / 2); };
        auto y = [&] { return n.Real(bottom - h * (spread - 1) / 2, top + h * (spread - 1) / 2); };
        for (int e = 0; e < count; ++e) {
            const int colour = n.Integer(1, 15);
            const int width = n.OneIn(3) ? n.Integer(0, 4) : 1;
            const int layer = n.Integer(0, 3);
            const int kind = n.Integer(0, 3);
            test::Body body(kClassFlatPoly);
            if (kind < 2) {
                // A line, or a polyline walking in small (often sub-pixel) or larger steps, now and
                // then jumping far.
                const int points = kind == 0 ? 2 : (n.OneIn(4) ? n.Integer(100, 255) : n.Integer(3, 30));
                std::vector<Point2> vertices;
                double px = x();
                double py = y();
                const double reach = pixel * (n.OneIn(3) ? 20 : 3);
                for (int i = 0; i < points; ++i) {
                    vertices.push_back({px, py});
                    if (n.OneIn(30)) {
                        px = x();
                        py = y();
                    } else if (n.OneIn(2)) {
                        px += n.Quarter(-reach, reach);
                        py += n.Quarter(-reach, reach);
                    } else {
                        px += n.Real(-reach, reach);
                        py += n.Real(-reach, reach);
                    }
                }
                body = test::PolyBody(vertices, layer, colour, Style(n));
            } else {
                const Point2 c{x(), y()};
                const double r = pixel * std::pow(10.0, n.Real(-0.7, 2.7));
                const double a = n.Real(0, 6.283185307179586);
                const Point2 s{c.x + r * std::cos(a), c.y + r * std::sin(a)};
                if (kind == 2) {
                    body = test::ArcBody(c, s, s, layer, colour, Style(n));
                } else {
                    const double b = n.Real(0, 6.283185307179586);
                    body = test::ArcBody(c, s, {c.x + r * std::cos(b), c.y + r * std::sin(b)}, layer, colour,
                                         Style(n));
                }
            }
            EntityRecord* record = body.Make(state);
            record->body()[kWidthOffset] = static_cast<std::uint8_t>(width);
            DrawEntity(state, *record, n.OneIn(20));
            FreeRecord(state.store, record);
            const PixelPoint pen = raster.PenPosition();
            sum_.Add(static_cast<std::uint32_t>(pen.x));
            sum_.Add(static_cast<std::uint32_t>(pen.y));
            if (e % 60 == 59) {
                Fold();
            }
        }
    }

    // Adds the picture so far to the sum and starts a fresh one.
    void Fold() {
        sum_.Add(raster);
        raster.Clear(kBackground);
    }

    void ExpectPictures(std::uint64_t expected) {
        Fold();
        EXPECT_EQ(sum_.Value(), expected) << "0x" << std::hex << sum_.Value();
    }

    test::RenderProgram program{kWidth, kHeight};
    ProgramState& state = *program;
    RasterCanvas raster{kWidth, kHeight, kBackground};

  private:
    testing::PictureSum sum_;
};

TEST_F(EntityPixelIdentityTest, ScreenInEveryPatternModeAndWidth) {
    Numbers n(71);
    struct Pass {
        double scale;
        int patternMode;
        bool widths;
        int circleSegments;
    };
    const Pass passes[] = {{0.5, -1, false, 0},  {0.731, 0, true, 0},   {1, 2, true, 0},
                           {3.2, -1, false, 12}, {0.0625, -3, true, 0}, {1, -1, false, 0}};
    for (const Pass& pass : passes) {
        state.values.Integer(kPatternMode) = pass.patternMode;
        state.values.Switch(kWidthsShown) = pass.widths ? 1 : 0;
        state.values.Integer(kCircleSegments) = pass.circleSegments;
        View(pass.scale, -40.25 * pass.scale, 17.5 * pass.scale);
        const auto& d = state.view.derived;
        RandomEntities(n, 900, state.values.Real(kViewOriginX), state.values.Real(kViewOriginY), d.worldRight,
                       d.worldTop, 2.2, pass.scale);
    }
    ExpectPictures(0x5dbb0a92fad6d674ull);
}

TEST_F(EntityPixelIdentityTest, InvertingPen) {
    View(1, 0, 0);
    raster.SetRasterMode(RasterMode::NotXor);
    Numbers n(73);
    RandomEntities(n, 1500, 0, 0, kWidth - 1, kHeight - 1, 1.8, 1);
    ExpectPictures(0xd712d1bfaf3e32bull);
}

TEST_F(EntityPixelIdentityTest, PrinterPage) {
    SetOutputDevice(state, OutputDevice::Printer, &raster);
    SetPrinterViewport(state, 100, 50, 100 + 300 * 0.3, 50 + 190 * 0.25, 0.3, 0.25, 300, 190, 7, 11);
    Numbers n(79);
    for (int mode : {-1, 0}) {
        state.values.Integer(kPatternMode) = mode;
        RandomEntities(n, 1000, 100, 50, 100 + 300 * 0.3, 50 + 190 * 0.25, 2, 0.3);
    }
    ExpectPictures(0x14d43448a5c5c3eull);
}

}  // namespace
}  // namespace planorex
