// The transformations of the selection: copies and the previous set, inserts under rotate and scale
// (switches 25, 26), dimension values (switch 18), mirrored texts (switch 33), arcs, the stretch
// window, and the point-to-point transformation.
#include "edit/transform.h"

#include <cmath>
#include <numbers>

#include "render/record_transform.h"
#include "undo_edit_fixture.h"

namespace planorex::testing {
namespace {

// Builds small drawings from statement text, applies one edit command or a direct call, and reads
// the changed records back through typed views. New records enter at the front of the list, so
// store.head is the newest and the positions given to Select count back from it. Switches and
// numbered system values set before the command choose its behaviour. The checks then cover
// geometry, the selected and previous flags, and the label that undo will act on.
constexpr double kPi = std::numbers::pi;

class TransformTest : public EditOpsTest {
  protected:
    // Draws the line into the drawing first and then takes it from the head into the block, so
    // nothing else may be created between those two steps.
    BlockDef* LineBlock(const std::string& name) {
        BlockDef* block = AddBlock(name);
        Run("line 0 0 1 0");
        MoveHeadInto(block);
        return block;
    }
};

TEST_F(TransformTest, CopyLeavesTheSourcesAsThePreviousSetInTheirOrder) {
    Run("line 0 0 1 0");
    Run("circle 0 0 2");
    Run("line 9 9 8 8");
    // Position 0, the line from (9, 9), stays unselected, so the test can tell the previous set
    // from records that merely existed.
    Select({1, 2});  // the circle and the first line
    Run("copy 5 0");
    ASSERT_EQ(Count(), 5);
    const auto list = Entities();
    // The copies stand in front, in the order of their sources.
    EXPECT_EQ(list[0]->entityClass(), kClassArc);
    EXPECT_EQ(ArcView{list[0]}.centre(), (Point2{5, 0}));
    EXPECT_EQ(FlatPolyView{list[1]}.vertex(1), (Point2{6, 0}));
    // After the copy the list holds two copies, the unselected line, then the two sources, so only
    // positions 3 and 4 carry kPrevious.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(list[i]->Has(kSelected)) << i;
        EXPECT_EQ(list[i]->Has(kPrevious), i == 3 || i == 4) << i;
    }
    EXPECT_EQ(state.store.lastOperation, kUndoCopy);
    Run("u");
    EXPECT_EQ(Visible(), 3);
}

TEST_F(TransformTest, CopyStopsWhenMemoryRunsOutAndKeepsWhatItMade) {
    Run("line 0 0 1 0");
    Run("line 0 0 2 0");
    Run("line 0 0 3 0");
    Select({0, 1, 2});
    // One allocation succeeds and the second fails, so three selected lines give one copy and a
    // count of 4.
    state.store.allocationsBeforeFailure = 1;
    Run("copy 0 1");
    state.store.allocationsBeforeFailure = -1;
    ASSERT_EQ(Count(), 4);
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(1), (Point2{3, 1}));
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
    // The label is set even for a partial copy, so that undo knows the copy that was made.
    EXPECT_EQ(state.store.lastOperation, kUndoCopy);
}

TEST_F(TransformTest, CopyTakesPropertiesFromTheSourceOnlyByItsOptions) {
    Run("sv 706 4");
    Run("pline 0 0 1 0 1 1");
    // Style 2 and layer 7 differ from the current style 4 and layer 0, so each check shows where
    // the copy's value came from.
    state.store.head->SetByte(poly::kStyle, 2);
    state.store.head->setLayer(7);
    Select({0});
    state.values.takePropertyFromSource = {true, false, false, false, false};
    Run("copy 1 1");
    FlatPolyView copy{state.store.head};
    EXPECT_EQ(state.store.head->layer(), 7);
    EXPECT_EQ(copy.lineStyle(), 4);  // the current line style: its option is off
    // Taking the layer from the source must not leave it behind as the current layer.
    EXPECT_EQ(state.values.Integer(kCurrentLayer), 0);
    // The first copy now stands at position 0, so the original with style 2 is at position 1.
    Select({1});
    state.values.takePropertyFromSource.fill(true);
    Run("copy 1 1");
    EXPECT_EQ(FlatPolyView{state.store.head}.lineStyle(), 2);
    EXPECT_EQ(state.values.Integer(kCurrentLineStyle), 4);
}

TEST_F(TransformTest, RotatingAnInsertTurnsItOnlyWithSwitch25) {
    BlockDef* block = LineBlock("B");
    for (int turns : {0, 1}) {
        // Clears the drawing between rounds. The block is made once outside the loop and inserted
        // again, so its definition has to survive this.
        Run("kill");
        state.values.Switch(kRotateTurnsInserts) = static_cast<std::uint8_t>(turns);
        CreateInsert(state, *block, 1, 1, 0.25, 10, 0);
        Select({0});
        RotateSelection(state, 0, 0, kPi / 2);
        InsertView view{state.store.head};
        // The position turns about the origin with either switch value, (10, 0) to (0, 10). The
        // tolerance is needed because the cosine of kPi / 2 is not exactly zero in floating point.
        EXPECT_NEAR(view.position().x, 0, 1e-12);
        EXPECT_NEAR(view.position().y, 10, 1e-12);
        EXPECT_DOUBLE_EQ(view.angle(), turns ? 0.25 + kPi / 2 : 0.25);
    }
}

TEST_F(TransformTest, ScalingInsertsFollowsSwitch26AndMirrorsTheirAngle) {
    BlockDef* block = LineBlock("B");
    for (int scales : {0, 1}) {
        Run("kill");
        state.values.Switch(kScaleScalesInserts) = static_cast<std::uint8_t>(scales);
        CreateInsert(state, *block, 1, 2, 0.5, 4, 4);
        Select({0});
        Run("scale 0 0 -2 3");
        InsertView view{state.store.head};
        // The insertion point scales regardless of the switch: 4 * -2 = -8 and 4 * 3 = 12. With
        // the switch on, the scales 1 and 2 become -2 and 6, and the single negative factor
        // mirrors the angle 0.5 to 2 pi - 0.5.
        EXPECT_EQ(view.position(), (Point2{-8, 12}));
        EXPECT_EQ(view.scaleX(), scales ? -2 : 1);
        EXPECT_EQ(view.scaleY(), scales ? 6 : 2);
        EXPECT_DOUBLE_EQ(view.angle(), scales ? 2 * kPi - 0.5 : 0.5);
    }
}

TEST_F(TransformTest, ScalingADimensionRemeasuresItWithSwitch18ElseMarksTheValue) {
    for (int measures : {0, 1}) {
        Run("kill");
        state.values.Switch(kScaleRecomputesDimValue) = static_cast<std::uint8_t>(measures);
        const double reals[11] = {0, 0, 0, 1, 10, 1, 10, 0, 5, 1, 10};
        CreateDim(state, reals, 0, "");
        Select({0});
        Run("scale 0 0 2 2");
        DimView d{state.store.head};
        // Doubling the drawing makes the measured length 20. With the switch off the stored value
        // stays 10 and bit 0 of the flags is set, recording that it was not measured again.
        EXPECT_EQ(d.real(10), measures ? 20 : 10);
        EXPECT_EQ(d.dimFlags() & 1, measures ? 0 : 1);
    }
}

TEST_F(TransformTest, MirroredTextsFollowSwitch33) {
    struct Case {
        bool keepSigns;
        double sx, sy;
        double charWidth, height;
        int justify;
    };
    // The text starts with height 1 and width 2. A mirrored axis either changes the alignment,
    // held in the low bits for x and from bit 2 up for y, or turns the size on that axis negative.
    const Case cases[] = {
        {false, -1, 1, 2, 1, 2},       // right-aligned, positive sizes
        {false, 1, -1, 2, 1, 3 << 2},  // top-aligned instead
        {true, -1, 1, -2, 1, 0},       // the signs stay, the alignment too
    };
    for (const Case& c : cases) {
        Run("kill");
        state.values.Switch(kMirrorKeepsTextSigns) = c.keepSigns;
        Run("text 3 0 1 2 0 0 \"T\"");
        Select({0});
        ScaleSelection(state, true, 0, 0, c.sx, c.sy);
        TextView t{state.store.head};
        EXPECT_EQ(t.angle(), 2 * kPi);  // an angle of exactly 2 pi is not reduced
        EXPECT_EQ(t.charWidth(), c.charWidth);
        EXPECT_EQ(t.height(), c.height);
        EXPECT_EQ(t.justify(), c.justify);
        EXPECT_EQ(t.position(), (Point2{3 * c.sx, 0}));
    }
}

TEST_F(TransformTest, MirroringAnArcExchangesItsEndsAndScalingACircleKeepsItsCentre) {
    Run("arc 0 0 1 0 0 1");
    Select({0});
    ScaleSelection(state, true, 0, 0, -1, 1);
    ArcView a{state.store.head};
    // Mirroring in x sends the start (1, 0) to (-1, 0) and the end (0, 1) to (-0.0, 1). It also
    // reverses the direction of travel, so the two are exchanged to keep the same curve.
    EXPECT_EQ(a.start(), (Point2{-0.0, 1}));
    EXPECT_EQ(a.end(), (Point2{-1, 0}));
    Run("circle 1 1 1");
    Select({0});
    ScaleSelection(state, true, 1, 1, 2, 1);
    ArcView circle{state.store.head};
    EXPECT_EQ(circle.centre(), (Point2{1, 1}));
    // Only x is stretched about the centre: 1 + (2 - 1) * 2 = 3. The record stays a circle despite
    // the unequal factors.
    EXPECT_EQ(circle.start(), (Point2{3, 1}));
    EXPECT_TRUE(IsCircle(*state.store.head));
}

TEST_F(TransformTest, ZeroFactorAndZeroAngleStillRunTheWalk) {
    Run("line 1 1 2 2");
    // Images masks the flag bits, so the changes of selection below do not disturb the comparison.
    const auto before = Images();
    Select({0});
    Run("scale 0 0 0 5");
    // One zero factor cancels the other too: a y factor of 5 alone would have moved (2, 2) to (2,
    // 10).
    EXPECT_EQ(Images(), before);
    EXPECT_EQ(state.store.lastOperation, kUndoScale);
    EXPECT_EQ(state.edit.sx, 1);
    Select({0});
    Run("rotate 0 0 0");
    EXPECT_EQ(Images(), before);
    EXPECT_EQ(state.store.lastOperation, kUndoRotate);
    EXPECT_TRUE(state.store.head->Has(kPrevious));
}

TEST_F(TransformTest, StretchMovesThePointsInTheWindowByClass) {
    Run("line 0 0 10 0");
    Run("arc 0 0 1 0 0 1");
    Run("text 2 2 1 1 0 0 \"x\"");
    for (EntityRecord* r : Entities()) {
        r->SetFlag(kSelected, true);
    }
    // The window is given in the wrong order; an edge counts as inside.
    Run("sv 779 3 780 2 781 -1 782 -1");
    Run("stretch 1 1");
    // The command sorts the corners and writes them back, giving x from -1 to 3 and y from -1 to
    // 2. The text at y = 2 lies on the edge and moves; the line's end at x = 10 stays.
    EXPECT_EQ(state.values.Real(779), -1);
    EXPECT_EQ(state.values.Real(782), 2);
    const auto list = Entities();
    EXPECT_EQ(TextView{list[0]}.position(), (Point2{3, 3}));
    ArcView a{list[1]};  // all three points inside: it moves
    EXPECT_EQ(a.centre(), (Point2{1, 1}));
    EXPECT_EQ(a.end(), (Point2{1, 2}));
    FlatPolyView line{list[2]};
    EXPECT_EQ(line.vertex(0), (Point2{1, 1}));
    EXPECT_EQ(line.vertex(1), (Point2{10, 0}));
}

TEST_F(TransformTest, StretchLeavesAttributesOfLockedLayersAndMovesAWholeInsert) {
    BlockDef* block = AddBlock("B");
    state.interpreter.area.Set(1, "T");
    state.interpreter.area.Set(2, "d");
    state.interpreter.area.Set(3, "p");
    // The attribute goes on layer 3, while the insert is later created on layer 0, so locking
    // layer 3 affects the attribute alone.
    Run("sv 702 3");
    Run("atrdef 1 1 1 1 0 0 1");
    MoveHeadInto(block);
    Run("sv 702 0");
    state.interpreter.area.Set(1, "v");
    CreateInsert(state, *block, 1, 1, 0, 0, 0);
    InsertView view{state.store.head};
    ASSERT_EQ(view.attCount(), 1);
    Run("sv 779 -1 780 -1 781 2 782 2");
    state.values.Integer(kFirstLayer + 3) = static_cast<std::int32_t>(kLayerLocked);
    Select({0});
    Run("stretch 5 0");
    // Both points lie in the window, yet the locked attribute holds back the insertion point as
    // well. Once the layer is unlocked, both move by 5.
    EXPECT_EQ(view.position(), (Point2{0, 0}));
    EXPECT_NEAR(view.attPosition(0).x, 1, 1e-12);
    state.values.Integer(kFirstLayer + 3) = 0;
    Select({0});
    Run("stretch 5 0");
    EXPECT_EQ(view.position(), (Point2{5, 0}));
    EXPECT_NEAR(view.attPosition(0).x, 6, 1e-12);
}

TEST_F(TransformTest, StretchLeavesAnArcWithOnlyItsStartInTheWindow) {
    Run("arc 0 0 5 0 0 5");
    Select({0});
    const auto before = Images();
    // The window spans x 4 to 6 and y -1 to 1, which takes in the start (5, 0) but neither the
    // centre nor the end.
    Run("sv 779 4 780 -1 781 6 782 1");
    Run("stretch 1 0");
    EXPECT_EQ(Images(), before);
}

TEST_F(TransformTest, StretchingADimensionTextAloneMarksItPlaced) {
    // Read as pairs, the first ten values are the points (0, 0), (0, 5), (10, 5), (10, 0) and the
    // text point (5, 6). Only the last lies in the window set below; the eleventh value is the
    // length.
    const double reals[11] = {0, 0, 0, 5, 10, 5, 10, 0, 5, 6, 10};
    CreateDim(state, reals, 0, "");
    Select({0});
    Run("sv 779 4 780 5.5 781 6 782 7");
    Run("stretch 0 1");
    DimView d{state.store.head};
    EXPECT_EQ(d.dimFlags() & 0x02, 0x02);
    EXPECT_EQ(d.real(10), 10);  // the dimension line did not change length
}

TEST_F(TransformTest, PointToPointMapsTheSourceSquareOntoTheTarget) {
    // Unit square onto the square of side 2.
    Run("sv 1300 0 1301 0 1302 1 1303 0 1304 1 1305 1 1306 0 1307 1");
    Run("sv 1308 0 1309 0 1310 2 1311 0 1312 2 1313 2 1314 0 1315 2");
    ASSERT_TRUE(PreparePointToPoint(state));
    // Opposite sides of a square are parallel and never meet, so this covers the case without an
    // intersection point.
    EXPECT_FALSE(state.edit.pointToPoint.pairs[0].meeting);
    EXPECT_FALSE(state.edit.pointToPoint.pairs[2].meeting);
    const Point2 mapped = MapPointToPoint(state, {0.5, 0.5});
    EXPECT_NEAR(mapped.x, 1, 1e-12);
    EXPECT_NEAR(mapped.y, 1, 1e-12);

    // A quadrilateral onto itself: every point stays.
    Run("sv 1300 0 1301 0 1302 4 1303 1 1304 5 1305 6 1306 -1 1307 3");
    Run("sv 1308 0 1309 0 1310 4 1311 1 1312 5 1313 6 1314 -1 1315 3");
    ASSERT_TRUE(PreparePointToPoint(state));
    for (Point2 p : {Point2{1, 1}, Point2{3, 2}, Point2{-7, 9}}) {
        const Point2 q = MapPointToPoint(state, p);
        EXPECT_NEAR(q.x, p.x, 1e-9);
        EXPECT_NEAR(q.y, p.y, 1e-9);
    }
}

TEST_F(TransformTest, TrfrMapsTheSelectionAndFailsOnDegenerateCorners) {
    Run("text 0.5 0.5 1 1 0 0 \"x\"");
    Select({0});
    EXPECT_EQ(Number("trfr"), 0);  // every reference point at 0
    // The failed call leaves the selection alone, so the second trfr below works on the same text
    // without another Select.
    EXPECT_TRUE(state.store.head->Has(kSelected));
    Run("sv 1300 0 1301 0 1302 1 1303 0 1304 1 1305 1 1306 0 1307 1");
    Run("sv 1308 0 1309 0 1310 2 1311 0 1312 2 1313 2 1314 0 1315 2");
    EXPECT_EQ(Number("trfr"), 1);
    TextView t{state.store.head};
    EXPECT_NEAR(t.position().x, 1, 1e-12);
    // The position doubles from 0.5 to 1, but the height does not follow the mapping.
    EXPECT_EQ(t.height(), 1);  // no fix-ups
    // The mapping mode must be off again afterwards, or later transformations could still use it.
    EXPECT_FALSE(state.edit.pointToPoint.on);
    EXPECT_EQ(state.store.lastOperation, kUndoMove);
    Run("u");  // a move by (0, 0): selected again, geometry kept
    EXPECT_NEAR(t.position().x, 1, 1e-12);
}

}  // namespace
}  // namespace planorex::testing
