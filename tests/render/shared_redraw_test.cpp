// The redraw shared between threads draws the picture of the walk alone, whatever the number of
// threads: every pixel, the canvas's pen position and the entity pen it ends with, and the extents
// box bit for bit, for drawings of the common entities alone and with every other kind among them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "core/entity_record.h"
#include "platform/raster_canvas.h"
#include "platform/work_pool.h"
#include "render/entity_draw.h"
#include "render/output_device.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "tests/render/entity_fixture.h"
#include "tests/render/seeded_numbers.h"

namespace planorex {
namespace {

using Numbers = testing::SeededNumbers;

struct Result {
    std::vector<std::uint32_t> pixels;
    PixelPoint penPosition;
    EntityPen pen;
    bool dashReset = false;
    ExtentsBox extents;
};

void ExpectSame(const Result& alone, const Result& shared, int threads) {
    ASSERT_EQ(alone.pixels.size(), shared.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < alone.pixels.size(); ++i) {
        differing += alone.pixels[i] != shared.pixels[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << threads << " threads";
    EXPECT_EQ(alone.penPosition.x, shared.penPosition.x) << threads << " threads";
    EXPECT_EQ(alone.penPosition.y, shared.penPosition.y) << threads << " threads";
    EXPECT_EQ(alone.pen.colour, shared.pen.colour) << threads << " threads";
    EXPECT_EQ(alone.pen.penValue, shared.pen.penValue) << threads << " threads";
    EXPECT_EQ(alone.pen.lineStyle, shared.pen.lineStyle) << threads << " threads";
    EXPECT_EQ(alone.dashReset, shared.dashReset) << threads << " threads";
    EXPECT_EQ(std::memcmp(&alone.extents, &shared.extents, sizeof(ExtentsBox)), 0)
        << threads << " threads: " << shared.extents.xmin << " " << shared.extents.ymin << " "
        << shared.extents.xmax << " " << shared.extents.ymax;
}

class SharedRedrawTest : public ::testing::Test {
  protected:
    // Not a multiple of the band height, several bands high.
    static constexpr int kWidth = 403;
    static constexpr int kHeight = 301;

    void SetUp() override {
        state.screenCanvas = &raster;
        state.output.canvas = &raster;
        state.programDirectory = StoredName(PLANOREX_DATA_DIR) + "\\";
        InstallEntityDrawing(state);
        state.values.Real(kViewScale) = 0.5;
        state.values.Real(kViewOriginX) = -40.25;
        state.values.Real(kViewOriginY) = -30.5;
        RecomputeView(state);
    }
    void TearDown() override { SetSharedWorkThreads(0); }

    Point2 Somewhere(Numbers& n) {
        const auto& d = state.view.derived;
        const double left = state.values.Real(kViewOriginX);
        const double bottom = state.values.Real(kViewOriginY);
        const double w = d.worldRight - left;
        const double h = d.worldTop - bottom;
        return {n.Real(left - w / 2, d.worldRight + w / 2), n.Real(bottom - h / 2, d.worldTop + h / 2)};
    }

    // A line, a polyline or an arc, mostly with a thin solid pen: small steps, now and then a long
    // one or one far beyond the view.
    test::Body CommonEntity(Numbers& n) {
        const int layer = n.Integer(0, 9);
        const int colour = n.Integer(0, maxColour);
        const Point2 p = Somewhere(n);
        test::Body body(kClassFlatPoly);
        if (n.OneIn(2)) {
            std::vector<Point2> points{p};
            const int count = n.OneIn(3) ? 2 : n.Integer(3, 12);
            for (int i = 1; i < count; ++i) {
                const double reach = n.OneIn(10) ? 80 : 8;
                Point2 q{points.back().x + n.Real(-reach, reach), points.back().y + n.Real(-reach, reach)};
                if (n.OneIn(200)) {
                    q = {n.Real(-1e7, 1e7), n.Real(-1e7, 1e7)};
                }
                points.push_back(q);
            }
            body = test::PolyBody(points, layer, colour, n.OneIn(8) ? 0 : 1);
        } else {
            const double r = std::pow(10.0, n.Real(-1.5, 1.7));
            const double a = n.Real(0, 6.283185307179586);
            const Point2 s{p.x + r * std::cos(a), p.y + r * std::sin(a)};
            const double b = n.Real(0, 6.283185307179586);
            const Point2 e = n.OneIn(2) ? s : Point2{p.x + r * std::cos(b), p.y + r * std::sin(b)};
            body = test::ArcBody(p, s, e, layer, colour, 1);
        }
        return body;
    }

    // Any other kind: a text, a point marker, a hatch, a wide or dashed pen, a line type, an insert.
    test::Body OtherEntity(Numbers& n, const BlockDef& block) {
        const Point2 p = Somewhere(n);
        const int layer = n.Integer(0, 9);
        const int colour = n.Integer(1, 15);
        switch (n.Integer(0, 5)) {
            case 0:
                return test::TextBody("Abc 12", p, n.Real(0.3, 12), n.Integer(0, 255), layer, colour);
            case 1:
                return test::PolyBody({p}, layer, colour, n.Integer(1, 31),
                                      static_cast<float>(n.Real(0.5, 4)));
            case 2:
                return test::PolyBody({p, {p.x + 9, p.y}, {p.x + 5, p.y + 7}, p}, layer, colour, 9);
            case 3: {
                test::Body body = test::PolyBody({p, {p.x + n.Real(-30, 30), p.y + n.Real(-30, 30)}}, layer,
                                                 colour, n.Integer(1, 5));
                return body;
            }
            case 4:
                return test::PolyBody({p, {p.x + 20, p.y + 3}, {p.x + 25, p.y + 12}}, layer, colour, 1, 0, 1);
            default: {
                test::InsertFields fields;
                fields.position = p;
                fields.layer = layer;
                fields.angle = n.Real(0, 3);
                return test::InsertBody(block, fields);
            }
        }
    }

    // `count` entities, one in `otherIn` of another kind; a few erased, selected or wide.
    void MakeDrawing(std::uint32_t seed, int count, int otherIn) {
        Numbers n(seed);
        BlockDef* block = test::AddBlock(
            state, "B", {0, 0},
            {test::PolyBody({{0, 0}, {6, 2}, {3, 8}}, 0, 0), test::CircleBody({2, 2}, 3, 0, 4)});
        for (int i = 0; i < count; ++i) {
            const bool other = otherIn > 0 && n.OneIn(otherIn);
            EntityRecord* record = (other ? OtherEntity(n, *block) : CommonEntity(n)).Link(state);
            if (n.OneIn(50)) {
                record->body()[kKindOffset] |= kErased;
            }
            if (n.OneIn(40)) {
                record->body()[kKindOffset] |= kSelected;
            }
            if (otherIn > 0 && n.OneIn(otherIn)) {
                record->body()[kWidthOffset] = static_cast<std::uint8_t>(n.Integer(2, 4));
            }
        }
        // Layer 3 is off.
        state.values.integers[kFirstLayer - kIntegerBase + 3] |= static_cast<std::int32_t>(kLayerOff);
    }

    Result Draw(int threads) {
        SetSharedWorkThreads(threads);
        Result result;
        Redraw(state);
        result.pixels = raster.Pixels();
        result.penPosition = raster.PenPosition();
        result.pen = state.output.pen;
        result.dashReset = state.output.dash.reset;
        ComputeExtents(state);
        result.extents = state.view.extents;
        return result;
    }

    void ExpectEveryThreadCountAlike() {
        const Result alone = Draw(1);
        // Something is drawn at all.
        EXPECT_GT(std::count_if(alone.pixels.begin(), alone.pixels.end(),
                                [](std::uint32_t p) { return p != 0x808080; }),
                  kWidth * kHeight / 4);
        for (int threads : {2, 3, 8}) {
            ExpectSame(alone, Draw(threads), threads);
        }
    }

    test::RenderProgram program{kWidth, kHeight};
    ProgramState& state = *program;
    RasterCanvas raster{kWidth, kHeight, 0x808080};
    int maxColour = 15;  // of the common entities
};

TEST_F(SharedRedrawTest, CommonEntitiesAlone) {
    MakeDrawing(3, 60000, 0);
    ExpectEveryThreadCountAlike();
}

// More entities than the parts made for the walks before hold (some hundred thousand): the rest are
// gathered and worked out after the first ones.
TEST_F(SharedRedrawTest, LargerDrawingThanBefore) {
    MakeDrawing(8, 300000, 500);
    ExpectEveryThreadCountAlike();
}

// Runs of texts and inserts long enough that the parts wait for the walk to be known to be shared: at
// the head of the list, and before a last run of common entities that makes them half.
TEST_F(SharedRedrawTest, LongRunsOfOtherKinds) {
    const struct {
        int common1, other, common2;  // from the end of the list to its head
    } runs[] = {{40000, 9000, 0}, {4095, 24576, 20480}};
    for (const auto& r : runs) {
        FreeList(state.store, state.store.head);
        Numbers n(9);
        BlockDef* block = test::AddBlock(state, "B", {0, 0}, {test::PolyBody({{0, 0}, {6, 2}}, 0, 0)});
        for (int i = 0; i < r.common1; ++i) {
            CommonEntity(n).Link(state);
        }
        for (int i = 0; i < r.other; ++i) {
            // Texts and inserts: other kinds by their class.
            if (i % 2 == 0) {
                test::TextBody("Abc", Somewhere(n), n.Real(0.3, 12), n.Integer(0, 255), n.Integer(0, 9))
                    .Link(state);
            } else {
                test::InsertFields fields;
                fields.position = Somewhere(n);
                test::InsertBody(*block, fields).Link(state);
            }
        }
        for (int i = 0; i < r.common2; ++i) {
            CommonEntity(n).Link(state);
        }
        ExpectEveryThreadCountAlike();
    }
}

TEST_F(SharedRedrawTest, EveryKindAmongThem) {
    MakeDrawing(4, 50000, 40);
    ExpectEveryThreadCountAlike();
}

TEST_F(SharedRedrawTest, EveryKindOften) {
    MakeDrawing(5, 30000, 3);
    ExpectEveryThreadCountAlike();
}

// As many colours as a part can meet: 255 of the table (some with a top byte, which the canvas's pen
// leaves out) and the highlight.
TEST_F(SharedRedrawTest, EveryColourOfTheTable) {
    for (int i = 1; i <= 255; ++i) {
        state.values.integers[kBackgroundColour - kIntegerBase + i] = i * 0x010305;
    }
    maxColour = 255;
    MakeDrawing(7, 40000, 0);
    ExpectEveryThreadCountAlike();
}

TEST_F(SharedRedrawTest, EachPartEndsWithAnotherKind) {
    // Other kinds only at the very ends of the drawing and of the parts: what the barrier picks up
    // comes from the part before.
    Numbers n(6);
    BlockDef* block = test::AddBlock(state, "B", {0, 0}, {test::PolyBody({{0, 0}, {6, 2}}, 0, 0)});
    for (int i = 0; i < 40000; ++i) {
        const bool other = i % 4096 == 0 || i % 4096 == 4095 || i == 39999;
        (other ? OtherEntity(n, *block) : CommonEntity(n)).Link(state);
    }
    ExpectEveryThreadCountAlike();
}

// Sides of the box at zero, reached by +0 and -0: polylines keep the zero that came first, circles
// and texts (through fmin and fmax) may keep either; the shared walk keeps the zero the walk alone
// keeps, whether the first in the list is a polyline, a circle or a text and whichever zero the
// others further on give.
TEST_F(SharedRedrawTest, ExtentsKeepTheZeroOfTheWalkAlone) {
    enum Kind { kPolyline, kText, kCircle };
    // The first entity in the list, and those further on.
    const struct {
        Kind first;
        double firstZero;
        Kind later;
        double laterZero;
    } cases[] = {
        {kPolyline, -0.0, kPolyline, 0.0}, {kPolyline, -0.0, kCircle, 0.0}, {kCircle, 0.0, kPolyline, -0.0},
        {kText, -0.0, kPolyline, 0.0},     {kText, -0.0, kCircle, 0.0},     {kPolyline, 0.0, kText, -0.0},
        {kCircle, 0.0, kText, -0.0},       {kText, 0.0, kText, -0.0},       {kPolyline, 0.0, kCircle, -0.0},
        {kText, 0.0, kCircle, -0.0},       {kCircle, -0.0, kPolyline, 0.0}, {kCircle, 0.0, kCircle, -0.0},
    };
    const auto make = [&](Kind kind, double zero) {
        switch (kind) {
            case kPolyline:
                test::PolyBody({{zero, 7}, {9, zero}}).Link(state);
                break;
            case kText:
                test::TextBody("x", {zero, zero}, 2).Link(state);
                break;
            case kCircle:
                // Its square starts at +0, or at -0 for a point circle at (-0, -0).
                (std::signbit(zero) ? test::CircleBody({zero, zero}, 0) : test::CircleBody({1, 1}, 1))
                    .Link(state);
                break;
        }
    };
    std::set<bool> signs;
    for (const auto& c : cases) {
        FreeList(state.store, state.store.head);
        Numbers n(10);
        for (int i = 0; i < 40000; ++i) {
            if (i % 997 == 0) {
                make(c.later, c.laterZero);
            } else {
                const Point2 p{n.Real(1, 50), n.Real(1, 50)};
                test::PolyBody({p, {p.x + 1, p.y + 1}}).Link(state);
            }
        }
        make(c.first, c.firstZero);
        SetSharedWorkThreads(1);
        ComputeExtents(state);
        const ExtentsBox alone = state.view.extents;
        ASSERT_EQ(alone.xmin, 0.0);
        signs.insert(std::signbit(alone.xmin));
        for (int threads : {2, 5}) {
            SetSharedWorkThreads(threads);
            ComputeExtents(state);
            EXPECT_EQ(std::memcmp(&alone, &state.view.extents, sizeof alone), 0)
                << "first " << c.first << " " << std::signbit(c.firstZero) << ", later " << c.later << " "
                << std::signbit(c.laterZero) << ", " << threads << " threads ";
        }
    }
    // Both zeros are met.
    EXPECT_EQ(signs.size(), 2u);
}

}  // namespace
}  // namespace planorex
