// Pixel-exact checks of the raster canvas: thin lines and their omitted last pixel, wide pens, dash
// styles, the inverting mode, clipping of huge coordinates, fills, frames, pixels and text.
#include "platform/raster_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster_font.h"

namespace planorex {
namespace {

// Draws on small in-memory canvases and compares the resulting pixels with hand-drawn pictures,
// with a second drawing, or with a reference computed in the test. LitPixels and Picture turn a
// canvas into a set of points or into text, so a failure shows which pixels differ. The randomised
// tests use fixed seeds, which gives the same sequence of raw random numbers on each run. Pens,
// brushes and raster mode are state of the canvas and must be set before the drawing call they are
// meant for.
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
// The lowest byte holds red and the highest of the three holds blue, the reverse of the usual web
// notation.
constexpr Colour kRed = 0x0000FF;
constexpr Colour kBlue = 0xFF0000;

using PixelSet = std::set<std::pair<int, int>>;

PixelSet LitPixels(const RasterCanvas& canvas, Colour background = kBlack) {
    PixelSet lit;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // Only a difference from the background counts, so a pixel drawn in the background
            // colour is not seen; callers choose pen and background accordingly.
            if (canvas.GetPixel(x, y) != background) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

// Rows of the canvas as text: '#' for the pen colour, 'o' for the brush colour, '.' for black.
std::string Picture(const RasterCanvas& canvas, Colour pen = kWhite, Colour brush = kBlue) {
    std::string text;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Colour c = canvas.GetPixel(x, y);
            // The pen is tested first, so it wins if two of the colours are equal. A colour that
            // is none of the three becomes '?', which no expected picture contains, and so fails
            // the comparison.
            text += c == pen ? '#' : c == brush ? 'o' : c == kBlack ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

// Ends each row with a newline, the last one too, because Picture does the same and the two
// strings are compared whole.
std::string Lines(std::initializer_list<const char*> rows) {
    std::string text;
    for (const char* row : rows) {
        text += row;
        text += '\n';
    }
    return text;
}

struct ThinLineCase {
    const char* name;
    PixelPoint a;
    PixelPoint b;
    PixelSet expected;
};

TEST(RasterCanvasLine, ThinLinesLightTheirPixelsWithoutTheLastOne) {
    // The expected pixels follow from rounding at each step. From (0,0) to (5,1) the ideal y is
    // 0.4 at x = 2 and 0.6 at x = 3, so the line moves down at 3. From (0,0) to (4,2) y is exactly
    // 0.5 at x = 1 and 1.5 at x = 3, and the ties go to 0 and 1.
    const ThinLineCase cases[] = {
        {"horizontal", {1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"horizontal reversed", {5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {"vertical", {2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
        {"vertical reversed", {2, 3}, {2, 0}, {{2, 3}, {2, 2}, {2, 1}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"anti-diagonal", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        {"shallow", {0, 0}, {5, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {"steep", {0, 0}, {1, 5}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
        {"x-major ties go to the smaller y", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"the same ties drawn backwards", {4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {"x-major ties upwards", {0, 2}, {4, 0}, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
        {"y-major ties go to the larger x", {0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
        {"the same ties drawn backwards", {2, 4}, {0, 0}, {{2, 4}, {2, 3}, {1, 2}, {1, 1}}},
        {"one pixel long", {3, 3}, {4, 3}, {{3, 3}}},
        {"zero length", {3, 3}, {3, 3}, {}},
    };
    for (const ThinLineCase& c : cases) {
        RasterCanvas canvas(8, 8);
        canvas.SetPen(kWhite, 1, PenStyle::Solid);
        canvas.Line(c.a, c.b);
        EXPECT_EQ(LitPixels(canvas), c.expected) << c.name;
    }
}

TEST(RasterCanvasLine, BothDirectionsLightTheSamePixelsApartFromTheEnds) {
    std::mt19937 random(7);
    // The range matches the 40 by 40 canvases, so no pixel is lost to clipping and the counts
    // below are exact.
    std::uniform_int_distribution<int> coordinate(0, 39);
    for (int trial = 0; trial < 2000; ++trial) {
        const PixelPoint a{coordinate(random), coordinate(random)};
        const PixelPoint b{coordinate(random), coordinate(random)};
        RasterCanvas forward(40, 40);
        RasterCanvas backward(40, 40);
        forward.SetPen(kWhite, 1, PenStyle::Solid);
        backward.SetPen(kWhite, 1, PenStyle::Solid);
        forward.Line(a, b);
        backward.Line(b, a);
        PixelSet one = LitPixels(forward);
        PixelSet other = LitPixels(backward);
        // A thin line lights one pixel for each step along its longer axis: from (2,3) to (9,5)
        // that is max(7, 2) = 7 pixels, with the end point left out.
        const std::size_t steps = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
        ASSERT_EQ(one.size(), steps);
        ASSERT_EQ(one.count({b.x, b.y}), 0u);
        if (steps > 0) {
            // Each direction omits its own end point. Once both are added, the sets must be equal,
            // which holds only if ties are rounded by position and not by drawing direction.
            one.insert({b.x, b.y});
            other.insert({a.x, a.y});
        }
        ASSERT_EQ(one, other) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
}

// A small canvas must show exactly the window of the same drawing on a large one.
TEST(RasterCanvasLine, ClippedLinesMatchTheUnclippedDrawing) {
    const int offset = 100;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-offset, 130);
    const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDotDot};
    for (int trial = 0; trial < 1500; ++trial) {
        const PixelPoint a{coordinate(random), coordinate(random)};
        const PixelPoint b{coordinate(random), coordinate(random)};
        // The style repeats every 3 trials and the width every 5, so each style meets both widths
        // within 15 trials.
        const PenStyle style = styles[trial % 3];
        const int width = trial % 5 == 4 ? 4 : 1;
        RasterCanvas small(31, 23);
        // Shifted by the offset, coordinates from -100 to 130 become 0 to 230, which lies inside
        // the 271 by 263 canvas. The thin lines are therefore not clipped there, and the small
        // canvas corresponds to the window that starts at (100, 100).
        RasterCanvas large(31 + 2 * offset + 40, 23 + 2 * offset + 40);
        small.SetPen(kWhite, width, style);
        large.SetPen(kWhite, width, style);
        small.Line(a, b);
        large.Line({a.x + offset, a.y + offset}, {b.x + offset, b.y + offset});
        for (int y = 0; y < small.Height(); ++y) {
            for (int x = 0; x < small.Width(); ++x) {
                ASSERT_EQ(small.GetPixel(x, y), large.GetPixel(x + offset, y + offset))
                    << "line " << a.x << "," << a.y << " " << b.x << "," << b.y << " width " << width
                    << " at " << x << "," << y;
            }
        }
    }
}

// Long lines crossing a small canvas: every visible pixel is the ideal line rounded by the canvas's
// tie rule, computed here directly for each visible step (the inner loop changes with the length).
TEST(RasterCanvasLine, LongLinesRoundEveryStepExactly) {
    std::mt19937 random(13);
    // The sizes go from lines about as long as the canvas up to spans of around a thousand million
    // steps, so that an error which builds up per step, or a product too large for its type, would
    // show.
    const int ranges[] = {40, 70000, 1 << 24, 1 << 30};
    std::uniform_int_distribution<int> near(-20, 80);
    for (int trial = 0; trial < 800; ++trial) {
        std::uniform_int_distribution<int> coordinate(-ranges[trial % 4], ranges[trial % 4]);
        PixelPoint a{coordinate(random), coordinate(random)};
        PixelPoint b{near(random), near(random)};
        // The far point is otherwise the start. Swapping in every third trial also tests lines
        // that begin near the canvas and leave it; as 3 and 4 share no factor, each range is met
        // in both forms.
        if (trial % 3 == 0) {
            std::swap(a, b);
        }
        RasterCanvas canvas(64, 48);
        canvas.SetPen(kWhite, 1, PenStyle::Solid);
        canvas.Line(a, b);
        const long long dx = static_cast<long long>(b.x) - a.x;
        const long long dy = static_cast<long long>(b.y) - a.y;
        const bool xMajor = std::llabs(dx) >= std::llabs(dy);
        const long long n = std::max(std::llabs(dx), std::llabs(dy));
        const long long m = std::min(std::llabs(dx), std::llabs(dy));
        const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
        const long long major0 = xMajor ? a.x : a.y;
        PixelSet expected;
        for (long long major = 0; major < (xMajor ? 64 : 48); ++major) {
            const long long i = (major - major0) * majorSign;
            // Steps outside 0 to n - 1 are not drawn, which leaves out the end point. A
            // zero-length line has n = 0 and skips every step, so the division by 2n below is
            // never reached with zero.
            if (i < 0 || i >= n) {
                continue;
            }
            // i·m/n rounded to nearest; an exact half goes to the smaller y or the larger x.
            const __int128 twice = static_cast<__int128>(2) * i * m + n;
            long long k = static_cast<long long>(twice / (2 * n));
            // The division rounds an exact half away from the start, so k is taken back by one
            // where that would give the larger y or the smaller x. For (0,0) to (4,2) at step 1,
            // twice is 2·1·2 + 4 = 8 and 2n is 8: k is 1 with no remainder, and becomes 0.
            if (twice % (2 * n) == 0 && (xMajor ? minorSign > 0 : minorSign < 0)) {
                --k;
            }
            const long long minor = (xMajor ? a.y : a.x) + minorSign * k;
            const long long x = xMajor ? major : minor;
            const long long y = xMajor ? minor : major;
            // The loop bounds only the major axis, so the minor coordinate still has to be checked
            // against the canvas.
            if (x >= 0 && x < 64 && y >= 0 && y < 48) {
                expected.insert({static_cast<int>(x), static_cast<int>(y)});
            }
        }
        ASSERT_EQ(LitPixels(canvas), expected) << a.x << "," << a.y << " " << b.x << "," << b.y;
    }
}

TEST(RasterCanvasLine, HugeCoordinatesAreClippedExactly) {
    struct Case {
        const char* name;
        PixelPoint a;
        PixelPoint b;
        int width;
        std::string expected;
    };
    // These spans reach 2^32 - 1 steps, more than an int can hold. In the "one step down" case the
    // ideal y is just below one half at x = -1 and just above it at x = 0, so the whole visible
    // row is row 1; an error of a single step would leave a pixel in row 0. The wide pen at y = -3
    // covers rows -4 to -2 and so stays outside.
    const Case cases[] = {
        {"diagonal over the whole int range",
         {INT_MIN, INT_MIN},
         {INT_MAX, INT_MAX},
         1,
         Lines({"#.....", ".#....", "..#...", "...#..", "....#."})},
        {"row 2 from end to end",
         {INT_MIN, 2},
         {INT_MAX, 2},
         1,
         Lines({"......", "......", "######", "......", "......"})},
        {"one step down in the middle of the int range",
         {INT_MIN, 0},
         {INT_MAX, 1},
         1,
         Lines({"......", "######", "......", "......", "......"})},
        {"column 3 upwards",
         {3, INT_MAX},
         {3, INT_MIN},
         1,
         Lines({"...#..", "...#..", "...#..", "...#..", "...#.."})},
        {"entirely outside",
         {INT_MIN, -5},
         {INT_MAX, -5},
         1,
         Lines({"......", "......", "......", "......", "......"})},
        {"wide row from end to end",
         {INT_MIN, 2},
         {INT_MAX, 2},
         3,
         Lines({"......", "######", "######", "######", "......"})},
        {"wide, passing outside",
         {INT_MIN, -3},
         {INT_MAX, -3},
         3,
         Lines({"......", "......", "......", "......", "......"})},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(6, 5);
        canvas.SetPen(kWhite, c.width, PenStyle::Solid);
        canvas.Line(c.a, c.b);
        EXPECT_EQ(Picture(canvas), c.expected) << c.name;
    }
}

TEST(RasterCanvasWidePen, PointLinesAreDiscs) {
    struct Case {
        int width;
        std::string expected;
    };
    // A zero-length line lights nothing with a thin pen but leaves a disc with a wide one. The
    // disc starts at 2 - width / 2 in whole numbers, so an even width reaches one pixel further up
    // and left: width 4 covers 0 to 3, while width 5 covers 0 to 4.
    const Case cases[] = {
        {2, Lines({".......", ".##....", ".##....", ".......", ".......", ".......", "......."})},
        {3, Lines({".......", ".###...", ".###...", ".###...", ".......", ".......", "......."})},
        {4, Lines({".##....", "####...", "####...", ".##....", ".......", ".......", "......."})},
        {5, Lines({".###...", "#####..", "#####..", "#####..", ".###...", ".......", "......."})},
    };
    for (const Case& c : cases) {
        RasterCanvas canvas(7, 7);
        canvas.SetPen(kWhite, c.width, PenStyle::Solid);
        canvas.Line({2, 2}, {2, 2});
        EXPECT_EQ(Picture(canvas), c.expected) << "width " << c.width;
    }
}

TEST(RasterCanvasWidePen, LinesHaveRoundEndsAndKeepTheirLastPoint) {
    RasterCanvas canvas(13, 7);
    canvas.SetPen(kWhite, 5, PenStyle::Solid);
    // With width 5 the pen reaches 2 pixels beyond each end, so points 3 and 9 give columns 1 to
    // 11. Unlike a thin line, the last point is part of the drawing.
    canvas.Line({3, 3}, {9, 3});
    EXPECT_EQ(Picture(canvas), Lines({".............", "..#########..", ".###########.", ".###########.",
                                      ".###########.", "..#########..", "............."}));

    RasterCanvas even(10, 4);
    even.SetPen(kWhite, 2, PenStyle::Solid);
    // Width 2 covers the named row and the one above it, here rows 1 and 2, and columns 0 to 8
    // with the end point included.
    even.Line({1, 2}, {8, 2});
    EXPECT_EQ(Picture(even), Lines({"..........", "#########.", "#########.", ".........."}));
}

TEST(RasterCanvasWidePen, InvertingPolylineTouchesEachPixelOnce) {
    // A polyline that runs back over itself and crosses itself: with single inversion its pixels show
    // exactly the union of the segments drawn in copy mode.
    const PixelPoint path[] = {{4, 4}, {20, 4}, {4, 4}, {12, 12}, {12, 0}};
    RasterCanvas inverted(24, 16);
    // A black pen in this mode turns a black pixel white and a white one black again. A pixel
    // touched twice, on the way back to (4,4) or at the crossing near (12,4), would therefore show
    // as a hole in the picture.
    inverted.SetPen(kBlack, 5, PenStyle::Solid);
    inverted.SetRasterMode(RasterMode::NotXor);
    inverted.Polyline(path, 5);

    RasterCanvas copied(24, 16);
    copied.SetPen(kWhite, 5, PenStyle::Solid);
    for (int i = 0; i + 1 < 5; ++i) {
        copied.Line(path[i], path[i + 1]);
    }
    EXPECT_EQ(Picture(inverted), Picture(copied));
}

TEST(RasterCanvasInverting, DrawingEverythingTwiceRestoresTheImage) {
    RasterCanvas canvas(64, 48);
    std::mt19937 random(3);
    for (std::uint32_t& pixel : canvas.Pixels()) {
        pixel = random() & 0xFFFFFF;
    }
    const std::vector<std::uint32_t> original = canvas.Pixels();
    const PixelPoint star[] = {{32, 2}, {44, 40}, {12, 16}, {52, 16}, {20, 40}};
    // Applying the mode twice with one pen gives back the old value, and the order of different
    // pens does not matter. A second identical scene therefore cancels the first even where shapes
    // overlap, but only if both runs touch exactly the same pixels. Lines and text that start
    // outside the canvas bring clipping into this.
    const auto drawScene = [&](RasterCanvas& c) {
        c.SetRasterMode(RasterMode::NotXor);
        c.SetPen(0x123456, 1, PenStyle::Solid);
        c.Line({-10, -3}, {80, 50});
        c.Line({5, 40}, {60, 1});
        c.SetPen(0x00FF00, 1, PenStyle::DashDot);
        c.Polyline(star, 5);
        c.SetPen(0xABCDEF, 7, PenStyle::Solid);
        c.Polyline(star, 5);
        c.Line({30, 30}, {30, 30});
        c.SetBrush(0x445566, BrushStyle::Solid);
        c.SetPen(0x010203, 3, PenStyle::Solid);
        c.Polygon(star, 5);
        c.SetPen(0x777777, 1, PenStyle::Solid);
        c.FrameRect(3, 3, 40, 30);
        c.TextOut(-2, 20, "Ab\xC8");
    };
    drawScene(canvas);
    // Without this check a canvas that drew nothing at all would pass the test.
    EXPECT_NE(canvas.Pixels(), original);
    drawScene(canvas);
    EXPECT_EQ(canvas.Pixels(), original);
}

TEST(RasterCanvasInverting, InvertsAgainstThePenColour) {
    RasterCanvas canvas(4, 1, 0x00FF00);
    canvas.SetRasterMode(RasterMode::NotXor);
    canvas.SetPen(0x0000FF, 1, PenStyle::Solid);
    canvas.Line({0, 0}, {2, 0});
    // The two colours combine to 0x00FFFF, whose inverse within 24 bits is 0xFF0000. The mask is
    // needed because ~ also sets the top byte of the 32-bit value.
    EXPECT_EQ(canvas.GetPixel(0, 0), ~(0x00FF00u ^ 0x0000FFu) & 0xFFFFFF);
    EXPECT_EQ(canvas.GetPixel(2, 0), 0x00FF00u);
}

struct DashCase {
    PenStyle style;
    const char* row;  // the first 50 pixels of a line from (0, 0) to (60, 0)
};

TEST(RasterCanvasDash, ThinPensFollowTheDeviceDashStyles) {
    // Each dashed pattern repeats within 24 pixels: Dash is 18 on and 6 off, Dot is 3 and 3,
    // DashDot is 9, 6, 3, 6, and DashDotDot is 9 followed by five runs of 3. Pixels 48 and 49 thus
    // show the start of a new period. The line runs on to 60 so that its omitted end lies outside
    // the row.
    const DashCase cases[] = {
        {PenStyle::Solid, "##################################################"},
        {PenStyle::Dash, "##################......##################......##"},
        {PenStyle::Dot, "###...###...###...###...###...###...###...###...##"},
        {PenStyle::DashDot, "#########......###......#########......###......##"},
        {PenStyle::DashDotDot, "#########...###...###...#########...###...###...##"},
        {PenStyle::Clear, ".................................................."},
    };
    for (const DashCase& c : cases) {
        RasterCanvas canvas(50, 1);
        canvas.SetPen(kWhite, 1, c.style);
        canvas.Line({0, 0}, {60, 0});
        EXPECT_EQ(Picture(canvas), std::string(c.row) + "\n") << static_cast<int>(c.style);
    }
}

TEST(RasterCanvasDash, PatternRunsOnAlongAPolylineAndRestartsForEachLine) {
    const std::string dashed = "##################......##################......\n";
    // The joints at 7 and 20 fall inside the first dash and inside the first gap, so a pattern
    // that restarted at a joint would change the picture in either place.
    const PixelPoint path[] = {{0, 0}, {7, 0}, {20, 0}, {60, 0}};
    RasterCanvas polyline(48, 1);
    polyline.SetPen(kWhite, 1, PenStyle::Dash);
    polyline.Polyline(path, 4);
    EXPECT_EQ(Picture(polyline), dashed.substr(0, 48) + "\n");

    RasterCanvas moveTo(48, 1);
    moveTo.SetPen(kWhite, 1, PenStyle::Dash);
    // MoveTo begins the pattern and the LineTo calls carry it on, so the three segments must look
    // like the single polyline above.
    moveTo.MoveTo({0, 0});
    moveTo.LineTo({7, 0});
    moveTo.LineTo({20, 0});
    moveTo.LineTo({60, 0});
    EXPECT_EQ(Picture(moveTo), dashed.substr(0, 48) + "\n");

    RasterCanvas lines(48, 1);
    lines.SetPen(kWhite, 1, PenStyle::Dash);
    lines.Line({0, 0}, {7, 0});
    lines.Line({7, 0}, {30, 0});
    // The second line starts a new dash at 7, which covers 7 to 24 and joins the 7 pixels of the
    // first line: 25 lit pixels in all. Had the pattern run on, the gap would have begun at 18.
    EXPECT_EQ(Picture(lines), std::string(25, '#') + std::string(23, '.') + "\n");
}

TEST(RasterCanvasDash, PatternCountsStepsOfTheMajorAxisAndSurvivesClipping) {
    RasterCanvas canvas(8, 8);
    canvas.SetPen(kWhite, 1, PenStyle::Dot);
    // The pattern counts from the true start, not from the first visible pixel. Point (0,0) is
    // step 4, in the gap of steps 3 to 5; steps 6 to 8 light (2,2) to (4,4), and steps 9 to 11 are
    // a gap again.
    canvas.Line({-4, -4}, {8, 8});
    EXPECT_EQ(Picture(canvas), Lines({"........", "........", "..#.....", "...#....", "....#...", "........",
                                      "........", "........"}));
}

TEST(RasterCanvasDash, WidePensDrawSolid) {
    RasterCanvas canvas(40, 3);
    canvas.SetPen(kWhite, 3, PenStyle::Dash);
    // With width 3 the ends reach columns 0 and 39, so an unbroken line fills the canvas
    // completely and a gap from the Dash style would show at once.
    canvas.Line({1, 1}, {38, 1});
    EXPECT_EQ(Picture(canvas),
              Lines({"########################################", "########################################",
                     "########################################"}));
}

TEST(RasterCanvasPolygon, TriangleFillSamplesPixelCentres) {
    RasterCanvas canvas(9, 9);
    canvas.SetPen(kWhite, 1, PenStyle::Clear);
    canvas.SetBrush(kBlue, BrushStyle::Solid);
    // In row 0 the centre line y = 0.5 meets the slanted side at x = 7.5. The centres 0.5 to 6.5
    // lie inside, and the centre of pixel 7 lies exactly on this right-hand side and is left out,
    // which gives 7 pixels.
    const PixelPoint triangle[] = {{0, 0}, {8, 0}, {0, 8}};
    canvas.Polygon(triangle, 3);
    EXPECT_EQ(Picture(canvas), Lines({"ooooooo..", "oooooo...", "ooooo....", "oooo.....", "ooo......",
                                      "oo.......", "o........", ".........", "........."}));
}

TEST(RasterCanvasPolygon, OutlineIsTheClosedPolylineOfThePen) {
    RasterCanvas canvas(9, 7);
    canvas.SetPen(kWhite, 1, PenStyle::Solid);
    canvas.SetBrush(kBlue, BrushStyle::Solid);
    // The last side, from (1,5) back to (1,1), is added by the polygon itself. A thin side omits
    // its end point, but the next side starts there, so the corners are closed. The outline also
    // covers column 7 and row 5, which the fill alone does not reach.
    const PixelPoint box[] = {{1, 1}, {7, 1}, {7, 5}, {1, 5}};
    canvas.Polygon(box, 4);
    EXPECT_EQ(Picture(canvas), Lines({".........", ".#######.", ".#ooooo#.", ".#ooooo#.", ".#ooooo#.",
                                      ".#######.", "........."}));

    // Without the pen the fill covers the same pixels as FillRect.
    RasterCanvas filled(9, 7);
    filled.SetPen(kWhite, 1, PenStyle::Clear);
    filled.SetBrush(kBlue, BrushStyle::Solid);
    filled.Polygon(box, 4);
    RasterCanvas rect(9, 7);
    rect.SetBrush(kBlue, BrushStyle::Solid);
    rect.FillRect(1, 1, 7, 5);
    EXPECT_EQ(Picture(filled), Picture(rect));
}

TEST(RasterCanvasPolygon, SelfIntersectingStarIsFilledEvenOdd) {
    RasterCanvas canvas(21, 21);
    canvas.SetPen(kWhite, 1, PenStyle::Clear);
    canvas.SetBrush(kBlue, BrushStyle::Solid);
    // A cross-shaped star drawn as one self-crossing outline: the middle square is covered twice.
    const PixelPoint star[] = {{0, 7}, {21, 7}, {21, 14}, {7, 14}, {7, 0}, {14, 0}, {14, 21}, {0, 21}};
    canvas.Polygon(star, 8);
    EXPECT_EQ(canvas.GetPixel(10, 10), kBlack);  // inside twice
    EXPECT_EQ(canvas.GetPixel(2, 10), kBlue);    // inside once
    EXPECT_EQ(canvas.GetPixel(10, 2), kBlue);
    EXPECT_EQ(canvas.GetPixel(2, 2), kBlack);  // outside
    EXPECT_EQ(canvas.GetPixel(3, 17), kBlue);  // the lower left block
    EXPECT_EQ(canvas.GetPixel(17, 17), kBlack);

    // The five-pointed star: the points are filled and the pentagon in the middle is not.
    RasterCanvas pentagram(101, 101);
    pentagram.SetPen(kWhite, 1, PenStyle::Clear);
    pentagram.SetBrush(kBlue, BrushStyle::Solid);
    PixelPoint points[5];
    for (int k = 0; k < 5; ++k) {
        // Steps of 144 degrees join every second corner of a regular pentagon, which makes the
        // outline cross itself. Starting at -90 puts the first tip at the top, (50,2), because y
        // grows downwards.
        const double angle = (-90 + 144 * k) * 3.14159265358979 / 180;
        points[k] = {static_cast<int>(std::lround(50 + 48 * std::cos(angle))),
                     static_cast<int>(std::lround(50 + 48 * std::sin(angle)))};
    }
    pentagram.Polygon(points, 5);
    EXPECT_EQ(pentagram.GetPixel(50, 52), kBlack);
    EXPECT_EQ(pentagram.GetPixel(50, 10), kBlue);
    EXPECT_EQ(pentagram.GetPixel(10, 37), kBlue);
    EXPECT_EQ(pentagram.GetPixel(50, 95), kBlack);
}

// Random polygons against a direct even-odd test of each pixel centre: a pixel is inside when an odd
// number of edges cross its row centre at or left of its centre.
TEST(RasterCanvasPolygon, FillMatchesTheEvenOddRuleAtPixelCentres) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> coordinate(-10, 40);
    for (int trial = 0; trial < 300; ++trial) {
        // The corner count runs from 3 to 12, and coordinates reach beyond the 32 by 24 canvas on
        // all sides, so self-crossing and clipped outlines are both included.
        std::vector<PixelPoint> points(3 + trial % 10);
        for (PixelPoint& p : points) {
            p = {coordinate(random), coordinate(random)};
        }
        RasterCanvas canvas(32, 24);
        canvas.SetPen(kWhite, 1, PenStyle::Clear);
        canvas.SetBrush(kBlue, BrushStyle::Solid);
        canvas.Polygon(points.data(), static_cast<int>(points.size()));
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 32; ++x) {
                bool inside = false;
                for (std::size_t i = 0; i < points.size(); ++i) {
                    PixelPoint p = points[i];
                    PixelPoint q = points[(i + 1) % points.size()];
                    // The edge is put with its upper end first, so that q.y - p.y is positive and
                    // multiplying the inequality by it keeps its direction.
                    if (p.y > q.y) {
                        std::swap(p, q);
                    }
                    // The half-open range skips horizontal edges and counts a corner shared by two
                    // edges once. The second condition is "edge x at the row centre <= x + 0.5",
                    // multiplied by 2(q.y - p.y) to stay in whole numbers. For the edge (8,0) to
                    // (0,8) at pixel (7,0) it gives 1·8 + 1·(-8) = 0, so a centre exactly on an
                    // edge counts as crossed.
                    if (p.y <= y && y < q.y &&
                        (2LL * p.x - 2 * x - 1) * (q.y - p.y) + (2LL * y + 1 - 2 * p.y) * (q.x - p.x) <= 0) {
                        inside = !inside;
                    }
                }
                ASSERT_EQ(canvas.GetPixel(x, y), inside ? kBlue : kBlack)
                    << "trial " << trial << " at " << x << "," << y;
            }
        }
    }
}

TEST(RasterCanvasPolygon, HugeCoordinatesFillTheVisiblePart) {
    RasterCanvas canvas(5, 4);
    canvas.SetPen(kWhite, 1, PenStyle::Clear);
    canvas.SetBrush(kBlue, BrushStyle::Solid);
    // The width and height of this quad are 2^32 - 1, which does not fit in an int, so edge
    // differences need a wider type.
    const PixelPoint quad[] = {
        {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    canvas.Polygon(quad, 4);
    EXPECT_EQ(Picture(canvas), Lines({"ooooo", "ooooo", "ooooo", "ooooo"}));
    // A thin sliver whose left edge crosses the canvas diagonally.
    RasterCanvas sliver(5, 4);
    sliver.SetPen(kWhite, 1, PenStyle::Clear);
    sliver.SetBrush(kBlue, BrushStyle::Solid);
    const PixelPoint edge[] = {
        {-1000000000, -1000000000}, {1000000000, -1000000000}, {1000000000, 1000000000}};
    // The left edge is the line x = y, which passes through the centre of pixel (y, y) in each
    // row. A centre on a left edge is filled, so row 1 starts at column 1 and row 3 at column 3.
    sliver.Polygon(edge, 3);
    EXPECT_EQ(Picture(sliver), Lines({"ooooo", ".oooo", "..ooo", "...oo"}));
}

TEST(RasterCanvasRect, FrameAndFill) {
    RasterCanvas canvas(8, 6);
    canvas.SetPen(kWhite, 9, PenStyle::Dot);  // width and style do not apply to frames
    canvas.SetBrush(kBlue, BrushStyle::Solid);
    // Right and bottom are exclusive for both calls: the fill covers columns 2 to 4 and rows 2 to
    // 3, and the frame runs along columns 1 and 6 and rows 1 and 4.
    canvas.FillRect(2, 2, 5, 4);
    canvas.FrameRect(1, 1, 7, 5);
    EXPECT_EQ(Picture(canvas),
              Lines({"........", ".######.", ".#ooo.#.", ".#ooo.#.", ".######.", "........"}));

    // Frames one pixel wide or high invert each pixel once.
    RasterCanvas thin(5, 5);
    thin.SetRasterMode(RasterMode::NotXor);
    thin.SetPen(kBlack, 1, PenStyle::Solid);
    thin.FrameRect(1, 0, 2, 4);
    thin.FrameRect(2, 4, 5, 5);
    thin.FrameRect(4, 1, 4, 3);  // empty
    EXPECT_EQ(Picture(thin), Lines({".#...", ".#...", ".#...", ".#...", "..###"}));
}

TEST(RasterCanvasRect, FillIsClippedAndNeedsASolidBrush) {
    RasterCanvas canvas(4, 3);
    canvas.SetBrush(kBlue, BrushStyle::Clear);
    canvas.FillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(Picture(canvas), Lines({"....", "....", "...."}));
    canvas.SetBrush(kBlue, BrushStyle::Solid);
    canvas.FillRect(3, 1, 1, 2);  // reversed: nothing
    EXPECT_EQ(Picture(canvas), Lines({"....", "....", "...."}));
    canvas.FillRect(INT_MIN, 1, INT_MAX, INT_MAX);
    EXPECT_EQ(Picture(canvas), Lines({"....", "oooo", "oooo"}));
    canvas.SetPen(kWhite, 1, PenStyle::Solid);
    // The bottom side lies in row 1, because 2 is exclusive, and is the only side that falls on
    // the canvas. Row 2 keeps its fill, and the limits at the ends of the int range must not wrap
    // around.
    canvas.FrameRect(INT_MIN, INT_MIN, INT_MAX, 2);
    EXPECT_EQ(Picture(canvas), Lines({"....", "####", "oooo"}));
}

TEST(RasterCanvasPixels, SetAndGetAreBoundsChecked) {
    // The background is not black because GetPixel returns 0 outside the canvas; with a black one,
    // a read that wrongly hit a pixel would look the same.
    RasterCanvas canvas(3, 2, 0x010101);
    // The top byte is no part of the colour and must not come back from GetPixel.
    canvas.SetPixel(2, 1, 0x7F123456);
    EXPECT_EQ(canvas.GetPixel(2, 1), 0x123456u);
    for (const PixelPoint p :
         {PixelPoint{-1, 0}, PixelPoint{3, 0}, PixelPoint{0, 2}, PixelPoint{INT_MIN, INT_MAX}}) {
        canvas.SetPixel(p.x, p.y, kWhite);
        EXPECT_EQ(canvas.GetPixel(p.x, p.y), 0u);
    }
    // Shows that the refused writes did not land on another pixel, as (3,0) would on (0,1) if the
    // rows were stored one after another without a check of x.
    EXPECT_EQ(LitPixels(canvas, 0x010101), (PixelSet{{2, 1}}));
    canvas.Clear(kRed);
    EXPECT_EQ(LitPixels(canvas, kRed), PixelSet{});
}

TEST(RasterCanvasPixels, ResizeKeepsTheOverlapAndRejectsBadSizes) {
    RasterCanvas canvas(2, 2, kRed);
    canvas.SetPixel(1, 1, kWhite);
    ASSERT_TRUE(canvas.Resize(3, 1, kBlue));
    EXPECT_EQ(canvas.GetPixel(0, 0), kRed);
    EXPECT_EQ(canvas.GetPixel(2, 0), kBlue);
    ASSERT_TRUE(canvas.Resize(2, 2, kBlue));
    // Shrinking to one row discarded the white pixel at (1,1), so growing again fills that place
    // with the new background instead of bringing the old value back.
    EXPECT_EQ(canvas.GetPixel(1, 1), kBlue);
    EXPECT_FALSE(canvas.Resize(-1, 5));
    // A refused size does not keep the previous image: the canvas is empty afterwards, and the
    // drawing calls below rely on that.
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_FALSE(canvas.Resize(RasterCanvas::kMaxSide + 1, 1));
    // An empty canvas takes any drawing without effect.
    canvas.SetPen(kWhite, 5, PenStyle::Solid);
    canvas.Line({0, 0}, {10, 10});
    canvas.SetPen(kWhite, 1, PenStyle::Solid);
    canvas.Line({0, 0}, {10, 10});
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(canvas.GetPixel(0, 0), 0u);
}

TEST(RasterCanvasText, GlyphsAreDrawnInThePenColourInTheirCells) {
    RasterCanvas canvas(12, 12);
    canvas.SetPen(kWhite, 1, PenStyle::Solid);
    canvas.SetBrush(kBlue, BrushStyle::Clear);
    canvas.TextOut(0, 0, "I.");
    EXPECT_EQ(Picture(canvas), Lines({"............", "............", ".###........", "..#.........",
                                      "..#.........", "..#.........", "..#.........", "..#....##...",
                                      ".###...##...", "............", "............", "............"}));
    // A character cell is 6 pixels wide and 12 high, so two characters take 12 and exactly fill
    // this canvas.
    EXPECT_EQ(canvas.TextWidth("I."), 12);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    EXPECT_EQ(canvas.TextHeight(), 12);

    // A solid brush fills the rest of the cells.
    RasterCanvas opaque(7, 12);
    opaque.SetPen(kWhite, 1, PenStyle::Solid);
    opaque.SetBrush(kBlue, BrushStyle::Solid);
    opaque.TextOut(0, 0, " ");
    // The canvas is one column wider than the cell. All 72 pixels of the cell are painted even for
    // a space, and column 6 must stay black.
    EXPECT_EQ(LitPixels(opaque).size(), 6u * 12u);
    EXPECT_EQ(opaque.GetPixel(6, 0), kBlack);
}

TEST(RasterCanvasText, AccentedLettersAddTheirMarkToTheBaseLetter) {
    const auto pixelsOf = [](unsigned char byte) {
        RasterCanvas canvas(6, 12);
        canvas.SetPen(kWhite, 1, PenStyle::Solid);
        canvas.SetBrush(kBlack, BrushStyle::Clear);
        canvas.TextOut(0, 0, std::string(1, static_cast<char>(byte)));
        return LitPixels(canvas);
    };
    const struct {
        unsigned char accented;
        char base;
    } letters[] = {{0xC8, 'C'}, {0xE8, 'c'}, {0xD9, 'U'}, {0xF9, 'u'}, {0xC1, 'A'}, {0xFD, 'y'}, {0x9E, 'z'}};
    for (const auto& letter : letters) {
        const PixelSet base = pixelsOf(static_cast<unsigned char>(letter.base));
        const PixelSet accented = pixelsOf(letter.accented);
        EXPECT_GT(accented.size(), base.size()) << letter.base;
        // More pixels alone would not be enough: every pixel of the base letter must be lit at the
        // same place, so the mark may neither move nor cut the letter.
        for (const auto& p : base) {
            EXPECT_EQ(accented.count(p), 1u) << letter.base;
        }
    }
    // Bytes without a glyph show a box.
    const PixelSet box = pixelsOf(0x81);
    EXPECT_EQ(box.size(), 20u);
    // Sets of positions are compared, so two different bytes without a glyph must give the same
    // box at the same place in the cell.
    EXPECT_EQ(pixelsOf(0x01), box);
}

}  // namespace
}  // namespace planorex
