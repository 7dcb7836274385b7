// Pictures that must stay the same pixel for pixel: thousands of random segments (solid and dashed,
// thin and wide, every pattern mode, screen and printer, copying and inverting) and texts in every
// delivered font, drawn into a raster canvas and summed up in one checksum each. A change in the
// clipping, the rounding, the last-pixel extension, the dash phases or the text strokes changes the
// sum.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "render/dash.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/text_draw.h"
#include "render/view.h"
#include "tests/render/picture_sum.h"
#include "tests/render/render_fixture.h"
#include "tests/render/seeded_numbers.h"

namespace planorex {
namespace {

constexpr Colour kBackground = 0x808080;

using Numbers = testing::SeededNumbers;

class PixelIdentityTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 317;
    static constexpr int kHeight = 203;

    void SetUp() override {
        state.screenCanvas = &raster;
        state.output.canvas = &raster;
        state.programDirectory = StoredName(PLANOREX_DATA_DIR) + "\\";
        // Contours of the filled fonts are drawn as their segments, not through the hatching.
        state.fonts.emitContour = nullptr;
    }

    void View(double scale, double originX, double originY) {
        state.values.Real(kViewScale) = scale;
        state.values.Real(kViewOriginX) = originX;
        state.values.Real(kViewOriginY) = originY;
        RecomputeView(state);
    }

    void Pen(int colour, int style, int width) {
        PenSource source;
        source.kind = kClassFlatPoly;
        source.lastVertex = 1;
        source.colour = static_cast<std::uint8_t>(colour);
        source.styleByte = static_cast<std::uint8_t>(style);
        source.width = static_cast<std::uint8_t>(width);
        SetEntityPen(state, source, false);
    }

    // Chains of one to six segments, each chain one entity with its own pen, its pattern starting
    // afresh; ends spread over `spread` view sizes around the view given in world units.
    void RandomChains(Numbers& n, int chains, double left, double bottom, double right, double top,
                      double spread, bool quarter, int maxWidth) {
        const double w = right - left;
        const double h = top - bottom;
        auto x = [&] {
            const double lo = left - w * (spread - 1) / 2;
            const double hi = right + w * (spread - 1) / 2;
            return quarter ? n.Quarter(lo, hi) : n.Real(lo, hi);
        };
        auto y = [&] {
            const double lo = bottom - h * (spread - 1) / 2;
            const double hi = top + h * (spread - 1) / 2;
            return quarter ? n.Quarter(lo, hi) : n.Real(lo, hi);
        };
        for (int c = 0; c < chains; ++c) {
            const int style = n.OneIn(3) ? 1 : n.Integer(1, 6);
            const int width = n.OneIn(2) ? 1 : n.Integer(1, maxWidth);
            Pen(n.Integer(1, 15), style, width);
            ResetDash(state);
            double px = x();
            double py = y();
            const int segments = n.Integer(1, 6);
            for (int s = 0; s < segments; ++s) {
                double qx = x();
                double qy = y();
                switch (n.Integer(0, 7)) {
                    case 0:  // short
                        qx =
                            px + (quarter ? n.Quarter(-6, 6) : n.Real(-6, 6)) * state.values.Real(kViewScale);
                        qy =
                            py + (quarter ? n.Quarter(-6, 6) : n.Real(-6, 6)) * state.values.Real(kViewScale);
                        break;
                    case 1:  // vertical
                        qx = px;
                        break;
                    case 2:  // horizontal
                        qy = py;
                        break;
                    case 3:  // nearly horizontal
                        qy = py + 1e-14 * (qx - px);
                        break;
                    case 4:  // zero length
                        qx = px;
                        qy = py;
                        break;
                    default:
                        break;
                }
                DrawLine(state, px, py, qx, qy);
                px = qx;
                py = qy;
            }
            if (c % 50 == 49) {
                Fold();
            }
        }
    }

    // Segments along, onto and through the edges and corners of the window.
    void EdgeSegments(double left, double bottom, double right, double top) {
        const double xs[] = {left, right, (left + right) / 2, left - 1, right + 1};
        const double ys[] = {bottom, top, (bottom + top) / 2, bottom - 1, top + 1};
        for (int style : {1, 2}) {
            Pen(style == 1 ? 2 : 3, style, 1);
            for (double x1 : xs) {
                for (double y1 : ys) {
                    for (double x2 : xs) {
                        for (double y2 : ys) {
                            ResetDash(state);
                            DrawLine(state, x1, y1, x2, y2);
                        }
                    }
                }
            }
            Fold();
        }
    }

    // Texts of 10^low to 10^high pixels in every font, style and width, rotated or not, some with
    // negative height or width, inside, across the edges and outside the view.
    void Texts(Numbers& n, int count, double low, double high) {
        const auto& d = state.view.derived;
        const std::string characters =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,-+/()\x8a\xe8\xfd";
        const double scale = state.values.Real(kViewScale);
        const double left = state.values.Real(kViewOriginX);
        const double bottom = state.values.Real(kViewOriginY);
        for (int t = 0; t < count; ++t) {
            std::string text;
            const int length = n.Integer(1, 14);
            for (int i = 0; i < length; ++i) {
                text += characters[n.Integer(0, static_cast<int>(characters.size()) - 1)];
            }
            const int font = n.Integer(0, 16);
            const int style = n.OneIn(4) ? n.Integer(1, 5) : 1;
            Pen(n.Integer(1, 15), style, n.OneIn(5) ? n.Integer(2, 3) : 1);
            ResetDash(state);
            double height = std::pow(10.0, n.Real(low, high)) * scale;
            double width = height * n.Real(0.5, 1.5);
            if (n.OneIn(20)) {
                height = -height;
            }
            if (n.OneIn(20)) {
                width = -width;
            }
            const double angle = n.OneIn(3) ? n.Real(-7, 7) : (n.OneIn(8) ? std::acos(-1.0) / 2 : 0.0);
            state.values.Switch(kTextGlyphsShown) = n.OneIn(15) ? 0 : 1;
            const double x = n.Real(left - 100 * scale, d.worldRight + 50 * scale);
            const double y = n.Real(bottom - 50 * scale, d.worldTop + 40 * scale);
            DrawText(state, false, n.OneIn(4), font, x, y, height, width, angle, n.Integer(0, 3),
                     n.Integer(0, 3), text);
            if (t % 40 == 39) {
                Fold();
            }
        }
        state.values.Switch(kTextGlyphsShown) = 1;
    }

    // Adds the picture so far to the sum and starts a fresh one, so that later lines do not hide a
    // changed pixel by drawing over it.
    void Fold() {
        sum_.Add(raster);
        if (const char* dump = std::getenv("PLANOREX_DUMP_PICTURES")) {
            std::ofstream out(std::string(dump) + "/" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                                  std::to_string(folds_) + ".ppm",
                              std::ios::binary);
            out << "P6 " << kWidth << " " << kHeight << " 255\n";
            for (std::uint32_t pixel : raster.Pixels()) {
                out.put(static_cast<char>(pixel & 0xFF)).put(static_cast<char>((pixel >> 8) & 0xFF));
                out.put(static_cast<char>((pixel >> 16) & 0xFF));
            }
        }
        raster.Clear(kBackground);
        ++folds_;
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
    int folds_ = 0;
};

TEST_F(PixelIdentityTest, SolidThinSegmentsOnPixelHalves) {
    // Half a unit per pixel: quarter-unit ends land on whole and half pixels.
    View(0.5, -10, -20);
    Numbers n(11);
    const auto& d = state.view.derived;
    EdgeSegments(-10, -20, d.worldRight, d.worldTop);
    for (int c = 0; c < 3000; ++c) {
        Pen(n.Integer(1, 15), 1, 1);
        ResetDash(state);
        const double x1 = n.Quarter(-10 - 150, d.worldRight + 150);
        const double y1 = n.Quarter(-20 - 100, d.worldTop + 100);
        const bool shortOne = n.OneIn(2);
        const double x2 = shortOne ? x1 + n.Quarter(-4, 4) : n.Quarter(-10 - 150, d.worldRight + 150);
        const double y2 = shortOne ? y1 + n.Quarter(-4, 4) : n.Quarter(-20 - 100, d.worldTop + 100);
        DrawLine(state, x1, y1, x2, y2);
        if (c % 100 == 99) {
            Fold();
        }
    }
    ExpectPictures(0x78830e1347bb7030ull);
}

TEST_F(PixelIdentityTest, DashedAndWideChainsInEveryPatternMode) {
    Numbers n(23);
    const int modes[] = {-1, 2, 0, -3};
    const double scales[] = {0.731, 0.5, 3.2, 0.0625};
    for (int i = 0; i < 4; ++i) {
        state.values.Integer(kPatternMode) = modes[i];
        View(scales[i], -40.25 * scales[i], 17.5 * scales[i]);
        const auto& d = state.view.derived;
        RandomChains(n, 700, state.values.Real(kViewOriginX), state.values.Real(kViewOriginY), d.worldRight,
                     d.worldTop, 2.5, i == 1, 5);
    }
    ExpectPictures(0x314e28eeae29f796ull);
}

TEST_F(PixelIdentityTest, InvertingPen) {
    View(1, 0, 0);
    raster.SetRasterMode(RasterMode::NotXor);
    Numbers n(37);
    RandomChains(n, 1500, 0, 0, kWidth - 1, kHeight - 1, 1.6, true, 3);
    ExpectPictures(0x274f3830606266bull);
}

TEST_F(PixelIdentityTest, PrinterPage) {
    // The printer is not extended by its last pixel and adds the page offset.
    SetOutputDevice(state, OutputDevice::Printer, &raster);
    SetPrinterViewport(state, 100, 50, 100 + 290 * 0.3, 50 + 180 * 0.25, 0.3, 0.25, 290, 180, 7, 11);
    Numbers n(41);
    for (int mode : {-1, 1}) {
        state.values.Integer(kPatternMode) = mode;
        RandomChains(n, 800, 100, 50, 100 + 290 * 0.3, 50 + 180 * 0.25, 2, false, 4);
    }
    EdgeSegments(100, 50, 100 + 290 * 0.3, 50 + 180 * 0.25);
    ExpectPictures(0x4d60661419e8c0b7ull);
}

TEST_F(PixelIdentityTest, TextsInEveryFont) {
    View(0.8, -30, -12);
    Numbers n(53);
    Texts(n, 1200, -0.8, 1.6);
    ExpectPictures(0x5ed4e74e2b990c6dull);
}

TEST_F(PixelIdentityTest, MidSizeTextsOnScreenAndPrinter) {
    View(1.25, 40, -7);
    Numbers n(59);
    Texts(n, 800, 0.6, 1.4);
    SetOutputDevice(state, OutputDevice::Printer, &raster);
    SetPrinterViewport(state, 40, -7, 40 + 300 * 1.1, -7 + 190 * 1.3, 1.1, 1.3, 300, 190, -3, 4);
    Texts(n, 600, 0.6, 1.4);
    ExpectPictures(0x1d4e1eed2c4ac7f8ull);
}

// DrawStrokes draws exactly what DrawLine draws segment by segment: on the screen and the printer,
// solid and dashed, thin and wide, copying and inverting, with points inside, across and beyond the
// view, joined at random or all joined; the canvas's pen ends in the same place too.
TEST_F(PixelIdentityTest, StrokesDrawWhatTheirLinesDraw) {
    Numbers n(61);
    RasterCanvas byLines(kWidth, kHeight, kBackground);
    for (int trial = 0; trial < 600; ++trial) {
        const bool printer = n.OneIn(4);
        View(n.OneIn(2) ? 0.5 : 0.731, -10.25, -7.5);
        const auto& d = state.view.derived;
        const double left = state.values.Real(kViewOriginX);
        const double bottom = state.values.Real(kViewOriginY);
        const int count = n.Integer(2, 700);
        std::vector<double> xy;
        std::vector<std::uint8_t> joined(count);
        double x = n.Real(left - 20, d.worldRight + 20);
        double y = n.Real(bottom - 20, d.worldTop + 20);
        for (int i = 0; i < count; ++i) {
            if (n.OneIn(40)) {
                x = n.Real(left - 200, d.worldRight + 200);
                y = n.Real(bottom - 200, d.worldTop + 200);
            } else {
                const double reach = n.OneIn(6) ? 12 : 4;
                x += n.Quarter(-reach, reach);
                y += n.Quarter(-reach, reach);
            }
            xy.push_back(x);
            xy.push_back(y);
            joined[i] = n.OneIn(4) ? 0 : 1;
        }
        const bool allJoined = n.OneIn(5);
        const int style = n.OneIn(2) ? 1 : n.Integer(2, 6);
        const int width = n.OneIn(3) ? n.Integer(2, 3) : 1;
        const RasterMode mode = n.OneIn(5) ? RasterMode::NotXor : RasterMode::Copy;
        state.values.Integer(kPatternMode) = n.OneIn(3) ? 0 : -1;
        const int colour = n.Integer(1, 15);
        for (RasterCanvas* canvas : {&raster, &byLines}) {
            if (printer) {
                SetOutputDevice(state, OutputDevice::Printer, canvas);
                SetPrinterViewport(state, left, bottom, left + 250 * 0.4, bottom + 150 * 0.4, 0.4, 0.4, 250,
                                   150, 5, 9);
            } else {
                SetOutputDevice(state, OutputDevice::Screen);
                state.screenCanvas = canvas;
                state.output.canvas = canvas;
            }
            canvas->SetRasterMode(mode);
            Pen(colour, style, width);
            ResetDash(state);
            if (canvas == &raster) {
                DrawStrokes(state, xy.data(), allJoined ? nullptr : joined.data(), count);
            } else {
                for (int i = 1; i < count; ++i) {
                    if (allJoined || joined[i] != 0) {
                        DrawLine(state, xy[2 * i - 2], xy[2 * i - 1], xy[2 * i], xy[2 * i + 1]);
                    }
                }
            }
        }
        ASSERT_EQ(raster.Pixels(), byLines.Pixels()) << "trial " << trial;
        ASSERT_EQ(raster.PenPosition().x, byLines.PenPosition().x) << "trial " << trial;
        ASSERT_EQ(raster.PenPosition().y, byLines.PenPosition().y) << "trial " << trial;
        if (n.OneIn(8)) {
            raster.Clear(kBackground);
            byLines.Clear(kBackground);
        }
    }
    SetOutputDevice(state, OutputDevice::Screen);
}

// Halves go to the even integer, as the processor rounds; beyond the int range the result is clamped
// and a value that is not a number gives 0.
TEST(RoundPixelTest, RoundsHalvesToEvenAndClamps) {
    struct Case {
        double value;
        int expected;
    };
    const Case cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {0.49999999999999994, 0},
        {-0.49999999999999994, 0},
        {2147483646.5, 2147483646},
        {2147483647.4, 2147483647},
        {2147483647.5, 2147483647},
        {1e300, 2147483647},
        {-2147483648.4, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1},
        {-1e300, -2147483647 - 1},
        {std::nan(""), 0},
        {INFINITY, 2147483647},
        {-INFINITY, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundPixel(c.value), c.expected) << c.value;
    }
    // Every quarter from -1000 to 1000 and random reals as the processor rounds them.
    for (int q = -4000; q <= 4000; ++q) {
        const double v = q / 4.0;
        ASSERT_EQ(RoundPixel(v), static_cast<int>(std::nearbyint(v))) << v;
    }
    Numbers n(3);
    for (int i = 0; i < 100000; ++i) {
        const double v = n.Real(-3e9, 3e9) / std::pow(10.0, n.Integer(0, 9));
        const double r = std::nearbyint(v);
        const int expected = r > 2147483647.0    ? 2147483647
                             : r < -2147483648.0 ? -2147483647 - 1
                                                 : static_cast<int>(r);
        ASSERT_EQ(RoundPixel(v), expected) << v;
    }
}

}  // namespace
}  // namespace planorex
