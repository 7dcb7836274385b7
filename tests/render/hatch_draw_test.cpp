// Hatches on the raster canvas: fill lines at their spacing, islands behind bridge edges, the fill
// switch, the screen's minimum spacing, the world-wide grid, solid fills, and collect mode.
#include "render/hatch_draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/entity_store.h"
#include "render/plotter.h"
#include "render/view.h"
#include "tests/render/entity_fixture.h"

namespace planorex {
namespace {

using test::PolyBody;
using test::RasterProgram;

constexpr int kAlignFills = 64;

std::vector<Point2> Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A hatch of the given pattern and size; colour 3 (green).
EntityRecord* Hatch(RasterProgram& p, std::vector<Point2> points, int pattern, float size) {
    return PolyBody(std::move(points), 0, 3, 1 + 8 * pattern, size).Link(p.state);
}

// The rows of world y with at least one lit pixel in columns x0..x1.
std::vector<int> LitRows(const RasterProgram& p, int x0, int x1, int y0, int y1) {
    std::vector<int> rows;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (p.At(x, y) != test::kGrey) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

int LitInRow(const RasterProgram& p, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        n += p.At(x, y) != test::kGrey ? 1 : 0;
    }
    return n;
}

TEST(HatchDraw, HorizontalFillLinesLieAHairBelowEachStepAndNoneAtTheBottom) {
    RasterProgram p(120, 120);
    EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), 2, 10);  // fill only, no outline
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(LitRows(p, 0, 119, 0, 119), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(LitInRow(p, 50, 0, 119), 101);  // from edge to edge
}

TEST(HatchDraw, FillSwitchOffDrawsTheOutlineOfOddPatternsOnly) {
    struct Case {
        int pattern;
        int lit;
    };
    for (const Case c : {Case{2, 0}, Case{3, 400}, Case{31, 400}, Case{30, 0}}) {
        RasterProgram p(120, 120);
        p.state.values.Switch(kHatchFillsShown) = 0;
        EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), c.pattern, 10);
        DrawEntity(p.state, *hatch, false);
        EXPECT_EQ(p.Lit(), c.lit) << "pattern " << c.pattern;
    }
}

TEST(HatchDraw, BridgeToAnIslandIsNeitherDrawnNorFilled) {
    RasterProgram p(120, 120);
    // The outer square, the bridge to the hole, the hole, and the bridge back.
    EntityRecord* hatch = Hatch(
        p, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {35, 35}, {35, 65}, {65, 65}, {65, 35}, {35, 35}},
        3, 10);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(p.At(15, 15), test::kGrey);  // on the bridge
    EXPECT_EQ(p.At(25, 25), test::kGrey);
    // Row 50: the outer edges, the fill up to the hole's sides, nothing inside the hole.
    EXPECT_EQ(LitInRow(p, 50, 0, 34), 35);
    EXPECT_EQ(LitInRow(p, 50, 36, 64), 0);
    EXPECT_NE(p.At(35, 50), test::kGrey);
    EXPECT_NE(p.At(65, 50), test::kGrey);
    EXPECT_EQ(LitInRow(p, 50, 66, 100), 35);
    EXPECT_EQ(LitInRow(p, 45, 36, 64), 0);  // a row between fill lines: the hole's sides only
}

TEST(HatchDraw, ScreenSpreadsFillLinesToThreePixels) {
    RasterProgram p(120, 120);
    p.state.values.Real(kViewScale) = 10;
    RecomputeView(p.state);
    EntityRecord* hatch = Hatch(p, Square(0, 0, 1000, 1000), 2, 1);
    DrawEntity(p.state, *hatch, false);
    // Lines every 30 units, that is every third row: 30, 60, ..., 990.
    std::vector<int> expected;
    for (int y = 3; y <= 99; y += 3) {
        expected.push_back(y);
    }
    EXPECT_EQ(LitRows(p, 0, 100, 0, 119), expected);
}

TEST(HatchDraw, AlignmentPutsTheFillLinesOfNeighboursInLine) {
    for (const bool aligned : {false, true}) {
        RasterProgram p(120, 120);
        p.state.values.Switch(kAlignFills) = aligned ? 1 : 0;
        EntityRecord* left = Hatch(p, Square(0, 0, 40, 50), 2, 10);
        EntityRecord* right = Hatch(p, Square(60, 3, 100, 53), 2, 10);
        DrawEntity(p.state, *left, false);
        DrawEntity(p.state, *right, false);
        const std::vector<int> leftRows = LitRows(p, 0, 40, 0, 119);
        const std::vector<int> rightRows = LitRows(p, 60, 100, 0, 119);
        EXPECT_EQ(leftRows, (std::vector<int>{10, 20, 30, 40, 50}));
        EXPECT_EQ(rightRows,
                  aligned ? (std::vector<int>{10, 20, 30, 40, 50}) : (std::vector<int>{13, 23, 33, 43, 53}))
            << "aligned " << aligned;
    }
}

TEST(HatchDraw, SquareGridDrawsBothFamilies) {
    RasterProgram p(120, 120);
    EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), 10, 10);
    DrawEntity(p.state, *hatch, false);
    EXPECT_NE(p.At(55, 10), test::kGrey);  // horizontal
    EXPECT_NE(p.At(10, 55), test::kGrey);  // vertical
    EXPECT_EQ(p.At(55, 55), test::kGrey);
    EXPECT_EQ(p.At(0, 55), test::kGrey);  // no outline
}

TEST(HatchDraw, SolidFillCoversTheInterior) {
    RasterProgram p(120, 120);
    EntityRecord* hatch = Hatch(p, Square(10, 10, 50, 50), 30, 10);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(p.At(30, 30), p.ColourOf(3));
    EXPECT_EQ(p.At(5, 30), test::kGrey);
    EXPECT_EQ(p.At(30, 55), test::kGrey);
}

TEST(HatchDraw, SolidFillBeyondThePolygonRangeFillsPixelRows) {
    RasterProgram p(60, 40);
    EntityRecord* hatch = Hatch(p, Square(-20000, -20000, 20000, 20000), 30, 10);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(p.Lit(), 60 * 40);
}

TEST(HatchDraw, HatchOutsideTheViewDrawsNothing) {
    RasterProgram p(60, 40);
    EntityRecord* hatch = Hatch(p, Square(100, 0, 200, 30), 3, 1);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(p.Lit(), 0);
}

TEST(HatchDraw, ExtentsTakeTheBoundingBox) {
    RasterProgram p(60, 40);
    EntityRecord* hatch = Hatch(p, {{5, 7}, {40, 2}, {30, 90}}, 3, 10);
    p.state.view.extents = ExtentsBox{};
    SetOutputDevice(p.state, OutputDevice::Extents);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(p.state.view.extents.xmin, 5);
    EXPECT_EQ(p.state.view.extents.ymin, 2);
    EXPECT_EQ(p.state.view.extents.xmax, 40);
    EXPECT_EQ(p.state.view.extents.ymax, 90);
}

// Collect mode: the number of line entities a square 0..100 of size 10 turns into.
TEST(HatchDraw, CollectModeMakesOneLineForEachOutlineEdgeAndFillPiece) {
    struct Case {
        int pattern;
        int lines;
    };
    const Case cases[] = {
        {1, 4},    // outline only
        {2, 10},   // horizontal: 10 .. 100
        {3, 14},   // the same with the outline
        {6, 10},   // vertical
        {4, 14},   // rising diagonal, 14.14 apart in c over -100..100
        {10, 20},  // square grid
        {12, 28},  // diamond grid: 14 + 14
        {22, 19},  // half spacing, 28 positions: draw, skip, then draw, draw, skip
        {26, 21},  // 28 positions: draw, draw, skip, then draw, draw, draw, skip
    };
    for (const Case& c : cases) {
        RasterProgram p(120, 120);
        EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), c.pattern, 10);
        EntityRecord* before = p.state.store.head;
        ASSERT_TRUE(DrawHatch(p.state, true, *hatch));
        int lines = 0;
        for (EntityRecord* e = p.state.store.head; e != before; e = e->next) {
            ASSERT_EQ(e->entityClass(), kClassFlatPoly);
            EXPECT_EQ(e->Byte(poly::kLastVertex), 1);
            ++lines;
        }
        EXPECT_EQ(lines, c.lines) << "pattern " << c.pattern;
    }
}

TEST(HatchDraw, CollectedLinesCarryTheHatchLineTypeAndTheSettingsComeBack) {
    RasterProgram p(120, 120);
    p.state.values.Integer(kCurrentLineType) = 0;
    p.state.values.Integer(kCurrentLineStyle) = 2;
    EntityRecord* hatch = PolyBody(Square(0, 0, 100, 100), 0, 3, 1 + 8 * 3, 10, 7).Link(p.state);
    EntityRecord* before = p.state.store.head;
    ASSERT_TRUE(DrawHatch(p.state, true, *hatch));
    std::vector<EntityRecord*> made;
    for (EntityRecord* e = p.state.store.head; e != before; e = e->next) {
        made.insert(made.begin(), e);
    }
    ASSERT_EQ(made.size(), 14u);
    // The outline first, solid with the current line type; then the fill with the hatch's.
    EXPECT_EQ(made[0]->Byte(poly::kStyle), 1);
    EXPECT_EQ(made[0]->Byte(poly::kLineType), 0);
    EXPECT_EQ(made[4]->Byte(poly::kStyle), 2);
    EXPECT_EQ(made[4]->Byte(poly::kLineType), 7);
    EXPECT_EQ(p.state.values.Integer(kCurrentLineType), 0);
    EXPECT_EQ(p.state.values.Integer(kCurrentLineStyle), 2);
}

TEST(HatchDraw, ThereAndBackIsASingleLine) {
    RasterProgram p(120, 120);
    EntityRecord* hatch = Hatch(p, {{10, 10}, {50, 10}, {10, 10}}, 3, 10);
    EntityRecord* before = p.state.store.head;
    ASSERT_TRUE(DrawHatch(p.state, true, *hatch));
    ASSERT_NE(p.state.store.head, before);
    EXPECT_EQ(p.state.store.head->next, before);
}

TEST(HatchDraw, NegativeSizeFillsAtItsMagnitude) {
    RasterProgram p(120, 120);
    EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), 2, -10);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(LitRows(p, 0, 119, 0, 119).size(), 10u);
}

TEST(HatchDraw, GhostDrawingShowsTheOutlineAndFillsOnlyWithSwitch29) {
    for (const bool fillWhileGhost : {false, true}) {
        RasterProgram p(120, 120);
        p.state.values.Switch(29) = fillWhileGhost ? 1 : 0;
        EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), 2, 10);
        p.state.output.ghostDrawing[0] = true;
        SetEntityPen(p.state, *hatch, false);
        SetPenColour(p.state, 0xFFFFFF);
        DrawHatch(p.state, false, *hatch);
        EXPECT_EQ(p.At(0, 55) != test::kGrey, !fillWhileGhost) << "outline, switch 29 " << fillWhileGhost;
        EXPECT_EQ(p.At(50, 50) != test::kGrey, fillWhileGhost) << "fill, switch 29 " << fillWhileGhost;
    }
}

TEST(HatchDraw, AlternatingPatternsSwitchBetweenTheHatchStyleAndSolid) {
    RasterProgram p(120, 120);
    // Pattern 15 in the dashed style 2: the first line dashed, the second solid, and so on.
    EntityRecord* hatch = PolyBody(Square(0, 0, 100, 100), 0, 3, 2 + 8 * 15, 10).Link(p.state);
    DrawEntity(p.state, *hatch, false);
    EXPECT_LT(LitInRow(p, 10, 1, 99), 99);
    EXPECT_EQ(LitInRow(p, 20, 1, 99), 99);
    EXPECT_LT(LitInRow(p, 30, 1, 99), 99);
    EXPECT_EQ(LitInRow(p, 40, 1, 99), 99);
    EXPECT_EQ(LitInRow(p, 0, 1, 99), 99);  // the outline is solid
}

// Font 14 fills its contours solid; they take the pen of their text, also when it is erased.
TEST(HatchDraw, FilledFontContoursAreSolidInTheColourOfTheirText) {
    RasterProgram p(120, 60);
    p.state.values.Integer(kCurrentColour) = 1;
    EntityRecord* text = test::TextBody("IO", {10, 10}, 30, 14 << 4, 0, 3).Link(p.state);
    EntityRecord* head = p.state.store.head;
    DrawEntity(p.state, *text, false);
    EXPECT_EQ(p.state.store.head, head);  // the contours are gone again
    int green = 0;
    int other = 0;
    for (std::uint32_t pixel : p.raster.Pixels()) {
        green += pixel == p.ColourOf(3) ? 1 : 0;
        other += pixel != p.ColourOf(3) && pixel != test::kGrey ? 1 : 0;
    }
    EXPECT_GT(green, 0);
    EXPECT_EQ(p.At(16, 30), p.ColourOf(3));  // the middle of the "I": filled, not only outlined
    EXPECT_EQ(other, 0);
    DrawEntity(p.state, *text, true);
    EXPECT_EQ(p.Lit(), 0);
}

// A fill line through a vertex where the outline goes on upwards meets it there once.
TEST(HatchDraw, LineThroughAVertexBetweenAnEdgeBelowAndOneAboveIsFilled) {
    RasterProgram p(120, 120);
    p.state.values.Switch(29) = 1;  // fill also while ghost drawing: the solid fill goes by pixel rows
    EntityRecord* hatch = Hatch(p, {{10, 10}, {90, 50}, {10, 90}}, 30, 10);
    p.state.output.ghostDrawing[0] = true;
    SetEntityPen(p.state, *hatch, false);
    SetPenColour(p.state, 0xFFFFFF);
    DrawHatch(p.state, false, *hatch);
    EXPECT_EQ(LitInRow(p, 50, 10, 90), 81);  // through the vertex (90, 50)
    EXPECT_GE(LitInRow(p, 51, 10, 90), 79);
    EXPECT_GE(LitInRow(p, 49, 10, 90), 79);
}

struct StringSink : PlotSink {
    std::string text;
    void Write(std::string_view t) override { text += t; }
};

TEST(HatchDraw, PlotterSendsASolidFillWithoutPenWidthAsItsOwnPolygon) {
    RasterProgram p(120, 120);
    StringSink sink;
    p.state.output.plotSink = &sink;
    SetOutputDevice(p.state, OutputDevice::Plotter);
    ResetPlotterState(p.state);
    p.state.values.Integer(kPenTable) = 0;
    EntityRecord* hatch = Hatch(p, {{0, 0}, {10, 0}, {10, 10}}, 30, 10);
    DrawEntity(p.state, *hatch, false);
    EXPECT_EQ(sink.text, "SP1;VS16;PU0,0;PM0;PD10,0,10,10,0,0;PM2;FT;FP;");
}

TEST(HatchDraw, PlotterFillsSolidWithLinesAtThePenWidth) {
    RasterProgram p(120, 120);
    StringSink sink;
    p.state.output.plotSink = &sink;
    SetOutputDevice(p.state, OutputDevice::Plotter);
    ResetPlotterState(p.state);
    p.state.values.Integer(kPenTable) = 50;  // 0.5 units apart
    EntityRecord* hatch = Hatch(p, Square(0, 0, 2, 2), 31, 10);
    DrawEntity(p.state, *hatch, false);
    int pieces = 0;
    for (std::size_t at = sink.text.find("PD"); at != std::string::npos; at = sink.text.find("PD", at + 1)) {
        ++pieces;
    }
    EXPECT_EQ(pieces, 4 + 4);  // the outline and fill lines a hair below 0.5, 1, 1.5, 2
}

TEST(HatchDraw, PrinterSpreadsFillLinesToThreePrinterPixels) {
    RasterProgram p(120, 120);
    test::RecordingCanvas page;
    // World 0..100 on 50 x 50 printer pixels of 2 units.
    SetPrinterViewport(p.state, 0, 0, 100, 100, 2, 2, 50, 50, 0, 0);
    SetOutputDevice(p.state, OutputDevice::Printer, &page);
    EntityRecord* hatch = Hatch(p, Square(0, 0, 100, 100), 2, 1);
    DrawEntity(p.state, *hatch, false);
    // Lines every 6 units: 6, 12, ..., 96.
    EXPECT_EQ(page.lines.size(), 16u);
}

}  // namespace
}  // namespace planorex
