// The record transformations: points of every class, the text fix-ups under mirroring, arcs kept
// counter-clockwise, inserts scaled and turned by switches 25 and 26, dimensions' value.
#include "render/record_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "core/entity_store.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

constexpr double kPi = std::numbers::pi;

// Fixture for transforming single records without a drawing or an edit command. The state lives on
// the heap, and the reference to it must be declared after its owner because members are
// initialised in that order. Each test starts from reset system values, so the tests that set no
// switch rely on the defaults. Records are freed in TearDown, while the state whose store they
// came from still exists.
struct RecordTransformTest : ::testing::Test {
    std::unique_ptr<ProgramState> owned = std::make_unique<ProgramState>();
    ProgramState& state = *owned;
    std::vector<EntityRecord*> records;

    void SetUp() override { ResetSystemValues(state.values); }
    void TearDown() override {
        for (EntityRecord* r : records) {
            FreeRecord(state.store, r);
        }
    }
    // The body starts as the caller's bytes, zeros in these tests, so a field that a test does not
    // set reads as 0. The caller must set the kind before transforming the record.
    EntityRecord* Make(std::vector<std::uint8_t> body) {
        EntityRecord* r = MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
        records.push_back(r);
        return r;
    }
    // The insertion point lies off the origin, so a rotation about (0, 0) shows in the position as
    // well as in the angle.
    EntityRecord* Text(double angle, int justify) {
        EntityRecord* r = Make(std::vector<std::uint8_t>(49, 0));
        r->setKind(kClassText);
        TextView t{r};
        t.setPosition({10, 0});
        t.setHeight(2);
        t.setCharWidth(1.5);
        t.setAngle(angle);
        t.setJustify(static_cast<std::uint8_t>(justify));
        return r;
    }
};

TEST_F(RecordTransformTest, ScaleTranslatesThenScalesAboutTheCentre) {
    // 12 bytes ahead of the vertices, then two vertices of two 8-byte reals each.
    EntityRecord* line = Make(std::vector<std::uint8_t>(12 + 32, 0));
    line->setKind(kClassFlatPoly);
    // This is the index of the last vertex, not the number of vertices: 1 means two.
    line->SetByte(poly::kLastVertex, 1);
    FlatPolyView poly{line};
    poly.setVertex(0, {1, 1});
    poly.setVertex(1, {2, 3});
    // The order matters: (1, 1) moves to (11, 21), and its offset (1, 1) from the centre grows to
    // (2, 3), giving (12, 23). Scaling first would give (2, -17).
    ScaleRecord(state, *line, 10, 20, 10, 20, 2, 3);  // p -> (10, 20) + s p
    EXPECT_EQ(poly.vertex(0), (Point2{12, 23}));
    EXPECT_EQ(poly.vertex(1), (Point2{14, 29}));
    // About the first vertex, the offset (2, 6) of the second turns into (-6, 2).
    RotateRecord(state, *line, 12, 23, kPi / 2);
    EXPECT_NEAR(poly.vertex(1).x, 12 - 6, 1e-12);
    EXPECT_NEAR(poly.vertex(1).y, 23 + 2, 1e-12);
}

TEST_F(RecordTransformTest, TextsFollowAMirror) {
    // Justify holds the horizontal part in its low two bits and the vertical part in the two
    // above. A single mirror turns the angle a into 2 pi - a without reducing it, so 0 becomes 2
    // pi, and a second mirror brings it back to 0. The steep text gets 3 pi / 2, which is turned
    // by half a turn to pi / 2, and its justification stays.
    struct Case {
        const char* what;
        double sx, sy, angle;
        bool keepSigns;
        double height, width, newAngle;
        int justify, newJustify;
    } cases[] = {
        {"plain scale", 2, 3, 0.5, false, 6, 3, 0.5, 0, 0},
        {"mirror in x: right becomes left", -1, 1, 0, false, 2, 1.5, 2 * kPi, 0, 2},
        {"mirror in y: bottom becomes top", 1, -1, 0, false, 2, 1.5, 2 * kPi, 1, 1 | (3 << 2)},
        {"mirror in x of a steep text", -1, 1, kPi / 2, false, 2, 1.5, kPi / 2, 2, 2 | 0},
        {"both negative flip both", -1, -1, 0, false, 2, 1.5, 0, 0, 2 | (3 << 2)},
        {"switch 33 keeps the signs", -1, 1, 0.25, true, 2, -1.5, 2 * kPi - 0.25, 0, 0},
    };
    for (const Case& c : cases) {
        // Set on every pass, since all cases share one state.
        state.values.Switch(kMirrorKeepsTextSigns) = c.keepSigns ? 1 : 0;
        EntityRecord* text = Text(c.angle, c.justify);
        ScaleRecord(state, *text, 0, 0, 0, 0, c.sx, c.sy);
        TextView t{text};
        EXPECT_DOUBLE_EQ(t.height(), c.height) << c.what;
        EXPECT_DOUBLE_EQ(t.charWidth(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(t.angle(), c.newAngle) << c.what;
        EXPECT_EQ(t.justify(), c.newJustify) << c.what;
    }
}

TEST_F(RecordTransformTest, RotatingATextTurnsItsAngleReduced) {
    EntityRecord* text = Text(6.0, 0);
    RotateRecord(state, *text, 0, 0, 1.0);
    // 6 + 1 = 7 passes a full turn, leaving about 0.717.
    EXPECT_DOUBLE_EQ(TextView{text}.angle(), std::fmod(7.0, 2 * kPi));
    EXPECT_NEAR(TextView{text}.position().x, 10 * std::cos(1.0), 1e-12);
}

TEST_F(RecordTransformTest, MirroredArcStaysCounterClockwise) {
    EntityRecord* arc = Make(std::vector<std::uint8_t>(arc::kBodySize, 0));
    arc->setKind(kClassArc);
    ArcView a{arc};
    a.setStart({1, 0});
    a.setEnd({0, 1});
    // The mirror sends (1, 0) to (-1, 0) and leaves (0, 1). With the ends in their old order the
    // arc would sweep three quarters counter-clockwise, so they are swapped to keep the quarter.
    ScaleRecord(state, *arc, 0, 0, 0, 0, -1, 1);
    EXPECT_EQ(a.start(), (Point2{0, 1}));
    EXPECT_EQ(a.end(), (Point2{-1, 0}));
}

TEST_F(RecordTransformTest, InsertsScaleAndTurnOnlyWithTheirSwitches) {
    auto insert = [&] {
        EntityRecord* r = Make(std::vector<std::uint8_t>(52, 0));
        r->setKind(kClassInsert);
        InsertView v{r};
        v.setScaleX(1);
        v.setScaleY(1);
        v.setAngle(0.5);
        return r;
    };
    EntityRecord* on = insert();
    ScaleRecord(state, *on, 0, 0, 0, 0, 2, -3);
    RotateRecord(state, *on, 0, 0, 1);
    EXPECT_EQ(InsertView{on}.scaleX(), 2);
    EXPECT_EQ(InsertView{on}.scaleY(), -3);
    // One negative factor mirrors 0.5 to 2 pi - 0.5; adding 1 passes a full turn, which is taken
    // off.
    EXPECT_DOUBLE_EQ(InsertView{on}.angle(), 2 * kPi - 0.5 + 1 - 2 * kPi);
    state.values.Switch(kScaleScalesInserts) = 0;
    state.values.Switch(kRotateTurnsInserts) = 0;
    EntityRecord* off = insert();
    ScaleRecord(state, *off, 0, 0, 0, 0, 2, -3);
    RotateRecord(state, *off, 0, 0, 1);
    EXPECT_EQ(InsertView{off}.scaleX(), 1);
    EXPECT_EQ(InsertView{off}.angle(), 0.5);
}

TEST_F(RecordTransformTest, ScaledDimensionKeepsItsValueWithSwitch18) {
    // The value 5 is the length of the line from (0, 0) to (3, 4), so recomputing it after
    // doubling gives 10.
    auto dimension = [&] {
        EntityRecord* r = Make(std::vector<std::uint8_t>(97, 0));
        r->setKind(kClassDim);
        DimView d{r};
        d.setReal(2, 0);  // line start (0, 0)
        d.setReal(4, 3);  // line end (3, 4)
        d.setReal(5, 4);
        d.setReal(10, 5);
        return r;
    };
    EntityRecord* on = dimension();
    ScaleRecord(state, *on, 0, 0, 0, 0, 2, 2);
    EXPECT_DOUBLE_EQ(DimView{on}.real(10), 10);
    EXPECT_EQ(DimView{on}.dimFlags() & 1, 0);
    state.values.Switch(kScaleRecomputesDimValue) = 0;
    EntityRecord* off = dimension();
    ScaleRecord(state, *off, 0, 0, 0, 0, 2, 2);
    EXPECT_DOUBLE_EQ(DimView{off}.real(10), 5);
    // Bit 0 marks a value that was kept and no longer follows from the scaled line.
    EXPECT_EQ(DimView{off}.dimFlags() & 1, 1);
}

}  // namespace
}  // namespace planorex
