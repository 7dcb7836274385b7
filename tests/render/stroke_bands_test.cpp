// The row-limited thin line of the band queues: drawn band by band it lights exactly the pixels of
// the canvas's own line, for lines on the canvas, across its edges and with ends far beyond it.
#include "render/stroke_bands.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/raster_canvas.h"
#include "tests/render/seeded_numbers.h"

namespace planorex {
namespace {

TEST(StrokeBandsTest, ThinLineBandByBandIsTheCanvasLine) {
    constexpr int kWidth = 77;
    constexpr int kHeight = 3 * StrokeBands::kBandRows + 9;
    testing::SeededNumbers n(21);
    RasterCanvas canvas(kWidth, kHeight, 0);
    canvas.SetPen(0xFFFFFF, 1, PenStyle::Solid);
    std::vector<std::uint32_t> banded(static_cast<std::size_t>(kWidth) * kHeight, 0);
    const auto end = [&n](int size) {
        switch (n.Integer(0, 5)) {
            case 0:
                return n.OneIn(2) ? INT_MAX - n.Integer(0, 3) : INT_MIN + n.Integer(0, 3);
            case 1:
                return n.Integer(-100000, 100000);
            default:
                return n.Integer(-10, size + 10);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const PixelPoint a{end(kWidth), end(kHeight)};
        const PixelPoint b{end(kWidth), end(kHeight)};
        const Colour colour = static_cast<Colour>(i + 1) & 0xFFFFFF;
        canvas.SetPen(colour, 1, PenStyle::Solid);
        canvas.Line(a, b);
        for (int top = 0; top < kHeight; top += StrokeBands::kBandRows) {
            ThinLineInRows(banded.data(), kWidth, kHeight, a, b, colour, top,
                           top + StrokeBands::kBandRows - 1);
        }
        if (i % 100 == 99) {
            ASSERT_EQ(canvas.Pixels(), banded)
                << "line " << i << ": " << a.x << "," << a.y << " " << b.x << "," << b.y;
        }
    }
}

}  // namespace
}  // namespace planorex
