// Line types: where the repetitions fall, the parallels with their mitres and caps, the band, the
// symbols and their angles, seen through the entities of collect mode and on the raster canvas.
#include "render/line_type_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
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

struct Entry {
    unsigned flags = 0;
    int vertexSymbol = 0;
    int lineSymbol = 0;
    float period = 0;
    float offset = 0;
    float symbolSize = 0;
    float gap = 0;
};

void SetEntry(ProgramState& state, int n, const Entry& e) {
    std::uint8_t* p = state.values.lineTypes.data() + (n - 1) * kLineTypeEntrySize;
    StoreU16(p, static_cast<std::uint16_t>(e.flags));
    p[2] = static_cast<std::uint8_t>(e.vertexSymbol);
    p[3] = static_cast<std::uint8_t>(e.lineSymbol);
    StoreFloat(p + 4, e.period);
    StoreFloat(p + 8, e.offset);
    StoreFloat(p + 12, e.symbolSize);
    StoreFloat(p + 16, e.gap);
}

struct Piece {
    bool hatch = false;
    int style = 0;
    std::vector<Point2> v;
};

// The entities collect mode makes of a polyline with line type 1 = `entry`, in creation order.
std::vector<Piece> Collect(RasterProgram& p, const Entry& entry, std::vector<Point2> points,
                           bool* finished = nullptr) {
    SetEntry(p.state, 1, entry);
    p.state.values.Integer(kCurrentLineType) = 0;
    EntityRecord* line = PolyBody(std::move(points), 0, 7, 1, 0, 1).Link(p.state);
    EntityRecord* before = p.state.store.head;
    const bool done = DrawLineType(p.state, true, *line);
    if (finished != nullptr) {
        *finished = done;
    }
    std::vector<Piece> pieces;
    for (EntityRecord* e = p.state.store.head; e != before; e = e->next) {
        Piece piece;
        piece.hatch = e->Byte(poly::kStyle) >= 8;
        piece.style = e->Byte(poly::kStyle) & 7;
        for (int k = 0; k <= e->Byte(poly::kLastVertex); ++k) {
            piece.v.push_back(e->PointAt(poly::kVertices + poly::kFlatVertexSize * k));
        }
        pieces.insert(pieces.begin(), piece);
    }
    return pieces;
}

// The middles of the gaps between consecutive pieces along the x axis.
std::vector<double> GapMiddles(const std::vector<Piece>& pieces) {
    std::vector<double> middles;
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        middles.push_back((pieces[k - 1].v[1].x + pieces[k].v[0].x) / 2);
    }
    return middles;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k], want[k], 1e-9) << what << " #" << k;
    }
}

void ExpectPoint(Point2 got, Point2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

TEST(LineTypeDraw, GapsOfPeriodTenOnALineOf35) {
    RasterProgram p(120, 120);
    const std::vector<Piece> pieces = Collect(p, {.period = 10, .gap = 2}, {{0, 0}, {35, 0}});
    ASSERT_EQ(pieces.size(), 4u);
    ExpectNear(GapMiddles(pieces), {35.0 / 6, 35.0 / 2, 35.0 * 5 / 6}, "gap middles");
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        EXPECT_NEAR(pieces[k].v[0].x - pieces[k - 1].v[1].x, 2, 1e-9);  // each gap is 2 long
    }
    EXPECT_EQ(pieces.front().v[0].x, 0);
    EXPECT_EQ(pieces.back().v[1].x, 35);
}

// A tiny period on a long line would repeat billions of times; the segment is drawn plainly instead.
TEST(LineTypeDraw, TooManyRepetitionsDrawThePlainSegment) {
    RasterProgram p(120, 120);
    bool finished = false;
    const std::vector<Piece> pieces =
        Collect(p, {.period = 1e-6f, .gap = 1e-7f}, {{0, 0}, {1e6, 0}}, &finished);
    EXPECT_TRUE(finished);
    // Plain pieces from one end to the other (at most the one gap of the segment's middle).
    ASSERT_FALSE(pieces.empty());
    ASSERT_LE(pieces.size(), 2u);
    ExpectPoint(pieces.front().v.front(), {0, 0}, "start");
    ExpectPoint(pieces.back().v.back(), {1e6, 0}, "end");
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        EXPECT_NEAR(pieces[k].v.front().x, pieces[k - 1].v.back().x, 1e-3);
    }
}

TEST(LineTypeDraw, RepetitionPositions) {
    struct Case {
        const char* name;
        unsigned flags;
        float period;
        double from, to;
        std::vector<double> middles;
    };
    const Case cases[] = {
        {"centred, three fixed", 0x800 | 0x600, 10, 0, 100, {40, 50, 60}},
        {"centred, from the period", 0x800, 10, 0, 100, {5, 15, 25, 35, 45, 55, 65, 75, 85, 95}},
        {"three fixed do not fit", 0x600, 40, 0, 100, {25, 75}},
        {"shorter than the period", 0, 10, 0, 5, {2.5}},
        {"shorter than the gap", 0, 10, 0, 1.5, {}},
        {"grid-aligned from 3", 0x8000, 10, 3, 47, {10, 20, 30, 40}},
        {"grid-aligned from 8", 0x8000, 10, 8, 47, {20, 30, 40}},
        {"grid-aligned backwards", 0x8000, 10, 47, 3, {40, 30, 20, 10}},
        {"grid-aligned below zero", 0x8000, 10, -27, 4, {-20, -10}},
    };
    for (const Case& c : cases) {
        RasterProgram p(120, 120);
        const std::vector<Piece> pieces =
            Collect(p, {.flags = c.flags, .period = c.period, .gap = 2}, {{c.from, 0}, {c.to, 0}});
        ASSERT_EQ(pieces.size(), c.middles.size() + 1) << c.name;
        ExpectNear(GapMiddles(pieces), c.middles, c.name);
    }
}

// A square, counter-clockwise, with both parallels 5 away in style 2 and both caps asked for.
TEST(LineTypeDraw, ClosedSquareMitresEveryCornerAndHasNoCaps) {
    RasterProgram p(120, 120);
    p.state.values.Integer(kCurrentLineStyle) = 1;
    const Entry entry{.flags = 0x4 | 0x8 | 0x20 | 0x80 | 0x100, .period = 1, .offset = 5};
    const std::vector<Piece> pieces = Collect(p, entry, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    ASSERT_EQ(pieces.size(), 12u);  // per side: centre, right, left
    const Point2 outer[4] = {{-5, -5}, {105, -5}, {105, 105}, {-5, 105}};
    const Point2 inner[4] = {{5, 5}, {95, 5}, {95, 95}, {5, 95}};
    for (int side = 0; side < 4; ++side) {
        const Piece& centre = pieces[3 * side];
        const Piece& right = pieces[3 * side + 1];
        const Piece& left = pieces[3 * side + 2];
        EXPECT_EQ(centre.style, 1);
        EXPECT_EQ(right.style, 2);
        EXPECT_EQ(left.style, 2);
        ExpectPoint(right.v[0], outer[side], "right start");
        ExpectPoint(right.v[1], outer[(side + 1) % 4], "right end");
        ExpectPoint(left.v[0], inner[side], "left start");
        ExpectPoint(left.v[1], inner[(side + 1) % 4], "left end");
    }
    EXPECT_EQ(p.state.values.Integer(kCurrentLineStyle), 1);
}

TEST(LineTypeDraw, OpenPolylineGetsItsCapsAndAMitreAtTheCorner) {
    RasterProgram p(120, 120);
    const Entry entry{.flags = 0x4 | 0x8 | 0x80 | 0x100, .period = 1, .offset = 5};
    const std::vector<Piece> pieces = Collect(p, entry, {{0, 0}, {100, 0}, {100, 100}});
    // Start caps (right, left), the first side, then the second side with the end caps in between.
    ASSERT_EQ(pieces.size(), 10u);
    ExpectPoint(pieces[0].v[0], {0, 0}, "right start cap");
    ExpectPoint(pieces[0].v[1], {0, -5}, "right start cap");
    ExpectPoint(pieces[1].v[1], {0, 5}, "left start cap");
    ExpectPoint(pieces[3].v[1], {105, -5}, "right mitre");
    ExpectPoint(pieces[4].v[1], {95, 5}, "left mitre");
    ExpectPoint(pieces[5].v[0], {100, 100}, "right end cap");
    ExpectPoint(pieces[5].v[1], {105, 100}, "right end cap");
    ExpectPoint(pieces[6].v[1], {95, 100}, "left end cap");
    ExpectPoint(pieces[8].v[0], {105, -5}, "right second side");
    ExpectPoint(pieces[9].v[0], {95, 5}, "left second side");
}

TEST(LineTypeDraw, BandIsOneSolidQuadrilateralPerPiece) {
    {
        RasterProgram p(120, 120);
        const std::vector<Piece> pieces =
            Collect(p, {.flags = 0xC, .period = 1, .offset = -5}, {{0, 0}, {100, 0}});
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_TRUE(pieces[0].hatch);
        ASSERT_EQ(pieces[0].v.size(), 4u);
        ExpectPoint(pieces[0].v[0], {0, -5}, "right start");
        ExpectPoint(pieces[0].v[1], {100, -5}, "right end");
        ExpectPoint(pieces[0].v[2], {100, 5}, "left end");
        ExpectPoint(pieces[0].v[3], {0, 5}, "left start");
    }
    {
        // With gaps: four quadrilaterals; a right parallel alone is bounded by the centre line.
        RasterProgram p(120, 120);
        const std::vector<Piece> pieces =
            Collect(p, {.flags = 0x4, .period = 10, .offset = -5, .gap = 2}, {{0, 0}, {35, 0}});
        ASSERT_EQ(pieces.size(), 4u);
        for (const Piece& q : pieces) {
            EXPECT_TRUE(q.hatch);
            EXPECT_EQ(q.v[0].y, -5);
            EXPECT_EQ(q.v[3].y, 0);
        }
        EXPECT_NEAR(pieces[1].v[0].x, 35.0 / 6 + 1, 1e-9);
        EXPECT_NEAR(pieces[1].v[1].x, 35.0 / 2 - 1, 1e-9);
    }
    {
        // Drawn: the band is filled on the canvas and no entity stays behind.
        RasterProgram p(120, 120);
        SetEntry(p.state, 1, {.flags = 0xC, .period = 1, .offset = -5});
        EntityRecord* line = PolyBody({{10, 50}, {100, 50}}, 0, 3, 1, 0, 1).Link(p.state);
        DrawEntity(p.state, *line, false);
        EXPECT_EQ(p.At(50, 47), p.ColourOf(3));
        EXPECT_EQ(p.At(50, 53), p.ColourOf(3));
        EXPECT_EQ(p.At(50, 60), test::kGrey);
        EXPECT_EQ(p.state.store.head, line);
    }
}

// The directions of the collected 'T' ticks (a stroke from the point to the left of the symbol's
// upright): a vertical segment upwards has phi = pi/2, so upright is +y, phi is -x and phi + pi is +x.
TEST(LineTypeDraw, LineSymbolAngles) {
    struct Case {
        unsigned flags;
        const char* turns;  // u upright, f phi, b phi + pi
    };
    const Case cases[] = {{0, "uuuuu"}, {0x1000, "fffff"}, {0x2000, "fbfbf"}, {0x3000, "ffbbf"}};
    for (const Case& c : cases) {
        RasterProgram p(120, 120);
        const Entry entry{.flags = c.flags, .lineSymbol = 'T', .period = 10, .symbolSize = 4};
        const std::vector<Piece> pieces = Collect(p, entry, {{0, 0}, {0, 50}});
        ASSERT_EQ(pieces.size(), 6u) << c.turns;  // the line, then five ticks
        ExpectPoint(pieces[0].v[1], {0, 50}, "the line drawn in full");
        std::string turns;
        for (std::size_t k = 1; k < pieces.size(); ++k) {
            const Point2 a = pieces[k].v.front();
            const Point2 b = pieces[k].v.back();
            EXPECT_NEAR(a.y, 5 + 10.0 * static_cast<double>(k - 1), 1e-6) << c.turns;
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            turns += dy > 1 ? 'u' : dx < -1 ? 'f' : dx > 1 ? 'b' : '?';
        }
        EXPECT_EQ(turns, c.turns);
    }
}

// Lit pixels of the rows y0..y1 without the row of the line, within columns x0..x1.
int LitOffTheLine(const RasterProgram& p, int x0, int x1, int lineRow) {
    int n = 0;
    for (int y = lineRow - 8; y <= lineRow + 8; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (y != lineRow && p.At(x, y) != test::kGrey) {
                ++n;
            }
        }
    }
    return n;
}

TEST(LineTypeDraw, EndSymbolsPointOutwardsAtTheEndsOrAtEverySegment) {
    struct Case {
        float period;
        bool middle;
    };
    for (const Case c : {Case{-3, false}, Case{-7, true}}) {
        RasterProgram p(120, 120);
        SetEntry(p.state, 1, {.lineSymbol = '>', .period = c.period, .symbolSize = 10});
        EntityRecord* line = PolyBody({{20, 50}, {60, 50}, {100, 50}}, 0, 3, 1, 0, 1).Link(p.state);
        DrawEntity(p.state, *line, false);
        for (int x = 20; x <= 100; ++x) {
            EXPECT_NE(p.At(x, 50), test::kGrey) << "the line is drawn in full, x " << x;
        }
        // '>' has its tip on the point: at the start it points backwards, so its wings lie after it.
        EXPECT_GT(LitOffTheLine(p, 21, 27, 50), 4);
        EXPECT_EQ(LitOffTheLine(p, 10, 19, 50), 0);
        EXPECT_GT(LitOffTheLine(p, 93, 99, 50), 4);
        EXPECT_EQ(LitOffTheLine(p, 101, 110, 50), 0);
        // At the middle vertex: the first segment's end and the second's start.
        EXPECT_EQ(LitOffTheLine(p, 53, 59, 50) > 4, c.middle);
        EXPECT_EQ(LitOffTheLine(p, 61, 67, 50) > 4, c.middle);
        EXPECT_EQ(LitOffTheLine(p, 30, 50, 50), 0);
    }
}

TEST(LineTypeDraw, VertexSymbolsOnlyLeaveTheLineInvisible) {
    RasterProgram p(120, 120);
    SetEntry(p.state, 1, {.flags = 0x1, .vertexSymbol = '+', .period = 10, .symbolSize = 6, .gap = 2});
    EntityRecord* line = PolyBody({{20, 20}, {80, 20}, {80, 80}, {20, 20}}, 0, 3, 1, 0, 1).Link(p.state);
    DrawEntity(p.state, *line, false);
    EXPECT_EQ(p.At(50, 20), test::kGrey);
    EXPECT_EQ(p.At(80, 50), test::kGrey);
    EXPECT_EQ(p.At(50, 50), test::kGrey);
    for (const Point2 v : {Point2{20, 20}, Point2{80, 20}, Point2{80, 80}}) {
        const int x = static_cast<int>(v.x);
        const int y = static_cast<int>(v.y);
        EXPECT_NE(p.At(x, y + 2), test::kGrey) << x << "," << y;
        EXPECT_NE(p.At(x + 2, y), test::kGrey) << x << "," << y;
    }
}

// Gaps show only with hatch fills shown; without, the line is plain; an undefined entry draws nothing.
TEST(LineTypeDraw, HatchFillsSwitchAndUndefinedEntry) {
    struct Case {
        int lineType;
        bool fills;
        int lit;
    };
    // Period 10, gap 4 on 0..100: ten gaps of four pixels, each rounded to three or four lit.
    for (const Case c : {Case{1, true, -1}, Case{1, false, 101}, Case{2, true, 0}, Case{2, false, 101}}) {
        RasterProgram p(120, 120);
        p.state.values.Switch(kHatchFillsShown) = c.fills ? 1 : 0;
        SetEntry(p.state, 1, {.period = 10, .gap = 4});
        EntityRecord* line = PolyBody({{0, 50}, {100, 50}}, 0, 3, 1, 0, c.lineType).Link(p.state);
        DrawEntity(p.state, *line, false);
        if (c.lit >= 0) {
            EXPECT_EQ(p.Lit(), c.lit) << c.lineType << " " << c.fills;
        } else {
            EXPECT_LT(p.Lit(), 80);
            EXPECT_GT(p.Lit(), 60);
            EXPECT_EQ(p.At(5, 50), test::kGrey);
            EXPECT_NE(p.At(10, 50), test::kGrey);
        }
    }
}

// Each track runs its own dash pattern: the dashed centre line of a gapped line type lights the same
// pixels whether or not parallels are drawn beside it.
TEST(LineTypeDraw, EachTrackKeepsItsOwnDashPattern) {
    std::string rows[2];
    for (int k = 0; k < 2; ++k) {
        RasterProgram p(120, 120);
        SetEntry(p.state, 1, {.flags = k == 0 ? 0u : 0xCu, .period = 13, .offset = 10, .gap = 3});
        EntityRecord* line = PolyBody({{0, 50}, {110, 50}}, 0, 3, 2, 0, 1).Link(p.state);
        DrawEntity(p.state, *line, false);
        rows[k] = p.Picture(0, 50, 110, 50);
        if (k == 1) {
            EXPECT_EQ(p.Picture(0, 40, 110, 40), p.Picture(0, 60, 110, 60));
            EXPECT_EQ(p.Picture(0, 40, 110, 40), rows[0]);
        }
    }
    EXPECT_EQ(rows[0], rows[1]);
}

TEST(LineTypeDraw, SettingsComeBackAfterTheExpansion) {
    RasterProgram p(120, 120);
    p.state.values.Integer(kCurrentLineStyle) = 3;
    p.state.values.Integer(kCurrentHatchPattern) = 4;
    p.state.store.recordingUndo = true;
    bool finished = false;
    const Entry entry{.flags = 0x4 | 0x50 | 0x4000,
                      .lineSymbol = 'o',
                      .period = 10,
                      .offset = -2,
                      .symbolSize = 2,
                      .gap = 1};
    const std::vector<Piece> pieces = Collect(p, entry, {{0, 0}, {35, 0}}, &finished);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(pieces.empty());
    EXPECT_EQ(p.state.values.Integer(kCurrentLineStyle), 3);
    EXPECT_EQ(p.state.values.Integer(kCurrentHatchPattern), 4);
    EXPECT_TRUE(p.state.store.recordingUndo);
    for (const Piece& piece : pieces) {
        if (!piece.hatch) {
            EXPECT_EQ(piece.style, 1);  // the symbols are solid
        }
    }
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

struct PlotText : PlotSink {
    std::string text;
    void Write(std::string_view t) override { text += t; }
};

// On the plotter the pieces of a gapped line are pen-up moves over the gaps and pen-down strokes.
TEST(LineTypeDraw, PlotterWritesThePiecesBetweenTheGaps) {
    RasterProgram p(120, 120);
    PlotText sink;
    p.state.output.plotSink = &sink;
    SetOutputDevice(p.state, OutputDevice::Plotter);
    ResetPlotterState(p.state);
    SetEntry(p.state, 1, {.period = 10, .gap = 2});
    EntityRecord* line = PolyBody({{0, 0}, {30, 0}}, 0, 1, 1, 0, 1).Link(p.state);
    DrawEntity(p.state, *line, false);
    EXPECT_EQ(sink.text, "SP1;VS16;PU0,0;PD4,0;PU6,0;PD14,0;PU16,0;PD24,0;PU26,0;PD30,0;");
    SetOutputDevice(p.state, OutputDevice::Screen);
}

// Collect mode stops at the first piece that cannot be made; the pieces made stay, the settings
// come back.
TEST(LineTypeDraw, CollectStopsWhenARecordCannotBeMade) {
    for (const bool band : {false, true}) {
        RasterProgram p(120, 120);
        p.state.values.Integer(kCurrentHatchPattern) = 4;
        p.state.store.allocationsBeforeFailure = 3;  // the line itself, then two pieces
        bool finished = true;
        const Entry entry{.flags = band ? 0xCu : 0u, .period = 10, .offset = band ? -2.0f : 0.0f, .gap = 2};
        const std::vector<Piece> pieces = Collect(p, entry, {{0, 0}, {35, 0}}, &finished);
        EXPECT_FALSE(finished) << band;
        EXPECT_EQ(pieces.size(), 2u) << band;
        EXPECT_EQ(p.state.values.Integer(kCurrentHatchPattern), 4);
        EXPECT_TRUE(p.state.store.recordingUndo);
    }
}

}  // namespace
}  // namespace planorex
