// The interactive forms of the edit commands: the points and typed values of their requests carry
// them out; a cancelled request drops the selection; interactive copies are one undo step.
#include "edit/edit_input.h"

#include <cmath>
#include <numbers>

#include "script/command_line.h"
#include "script/input_request.h"
#include "undo_edit_fixture.h"

namespace planorex::testing {
namespace {

class EditInputTest : public EditOpsTest {
  protected:
    void SetUp() override {
        EditOpsTest::SetUp();
        InstallEditContinuations(state);
    }
    // The request the interactive form begins, outside a run (its wait is not entered here).
    void Begin(int kind, bool valueLater = false) {
        RequestArguments spec;
        spec.kind = kind;
        spec.pointsRequired = 2;
        spec.valueLater = valueLater;
        state.edit.interactiveCopies = 0;
        state.input.waitDone[static_cast<std::size_t>(kind)] = false;
        BeginInputRequest(state, spec);
    }
    bool Done(int kind) const { return state.input.waitDone[static_cast<std::size_t>(kind)]; }
};

TEST_F(EditInputTest, MoveByTheTwoPoints) {
    Run("line 0 0 1 0");
    Select({0});
    Begin(kInputMove);
    TypedLineEntered(state, "1,1");
    EXPECT_FALSE(Done(kInputMove));
    TypedLineEntered(state, "4,5");
    EXPECT_TRUE(Done(kInputMove));
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(1), (Point2{4, 4}));
    EXPECT_EQ(state.store.lastOperation, kUndoMove);
    EXPECT_TRUE(state.store.head->Has(kPrevious));
}

TEST_F(EditInputTest, CancelledMoveDropsTheSelectionWithoutKeepingIt) {
    Run("line 0 0 1 0");
    Select({0});
    Begin(kInputMove);
    TypedLineEntered(state, "1,1");
    CommandLineEscape(state);
    EXPECT_TRUE(Done(kInputMove));
    EXPECT_EQ(state.store.head->flags(), 0);
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(1), (Point2{1, 0}));
}

TEST_F(EditInputTest, RotateByATypedAngleInTheAngleUnit) {
    Run("line 1 0 2 0");
    Select({0});
    state.values.Integer(kAngleUnit) = 0;  // degrees
    Begin(kInputRotate, true);
    TypedLineEntered(state, "0,0");
    TypedLineEntered(state, "90");
    FlatPolyView line{state.store.head};
    EXPECT_NEAR(line.vertex(1).x, 0, 1e-12);
    EXPECT_NEAR(line.vertex(1).y, 2, 1e-12);
    EXPECT_DOUBLE_EQ(state.edit.angle, std::numbers::pi / 2);
    EXPECT_EQ(state.edit.rotateDefault, "90");
}

TEST_F(EditInputTest, EveryClickPlacesACopyAndOneUndoRemovesThemAll) {
    Run("line 0 0 1 0");
    Select({0});
    Begin(kInputCopy);
    TypedLineEntered(state, "0,0");
    TypedLineEntered(state, "5,0");
    EXPECT_FALSE(Done(kInputCopy));
    TypedLineEntered(state, "9,0");
    CommandLineEscape(state);
    EXPECT_TRUE(Done(kInputCopy));
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(FlatPolyView{Entities()[0]}.vertex(0), (Point2{9, 0}));
    EXPECT_EQ(FlatPolyView{Entities()[1]}.vertex(0), (Point2{5, 0}));
    EXPECT_TRUE(Entities()[2]->Has(kPrevious));  // the source
    EXPECT_FALSE(Entities()[2]->Has(kSelected));
    Run("u");
    EXPECT_EQ(Visible(), 1);
}

// The continuous polyline of the drawing button: every point replaces the polyline drawn so far.
TEST_F(EditInputTest, ThePolylineGrowsByEveryPointAndIsOneUndoStep) {
    Run("line 9 9 9 8");
    Begin(kInputPolyline);
    TypedLineEntered(state, "0,0");
    EXPECT_EQ(Count(), 1);  // one point draws nothing yet
    TypedLineEntered(state, "10,0");
    TypedLineEntered(state, "10,10");
    EXPECT_FALSE(Done(kInputPolyline));
    TypedLineEntered(state, "20,10");
    TypedLineEntered(state, "20,10");  // the same point again takes that vertex away
    ASSERT_EQ(Count(), 2);
    FlatPolyView poly{state.store.head};
    ASSERT_EQ(poly.vertexCount(), 3);
    EXPECT_EQ(poly.vertex(2), (Point2{10, 10}));
    CommandLineEscape(state);
    // With switch 51 a new polyline begins; Escape at its first point ends the command.
    EXPECT_FALSE(Done(kInputPolyline));
    CommandLineEscape(state);
    EXPECT_TRUE(Done(kInputPolyline));
    EXPECT_EQ(Count(), 2);
    Run("u");
    EXPECT_EQ(Visible(), 1);
}

TEST_F(EditInputTest, ALongPolylineIsSplitAtTheSegmentLimitAndStillUndoneAtOnce) {
    state.values.Integer(kPolylineSegments) = 2;
    Begin(kInputPolyline);
    for (const char* p : {"0,0", "1,0", "2,0", "3,0", "4,0"}) {
        TypedLineEntered(state, p);
    }
    CommandLineEscape(state);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(FlatPolyView{Entities()[0]}.vertex(0), (Point2{2, 0}));
    EXPECT_EQ(FlatPolyView{Entities()[0]}.vertexCount(), 3);
    EXPECT_EQ(FlatPolyView{Entities()[1]}.vertexCount(), 3);
    Run("u");
    EXPECT_EQ(Visible(), 0);
}

TEST_F(EditInputTest, CirclesByAPointOrATypedRadiusAreUndoneOneByOne) {
    Begin(kInputCircle, true);
    TypedLineEntered(state, "1,2");
    TypedLineEntered(state, "4,6");
    TypedLineEntered(state, "0,0");
    TypedLineEntered(state, "3");
    EXPECT_FALSE(Done(kInputCircle));
    CommandLineEscape(state);
    EXPECT_TRUE(Done(kInputCircle));
    ASSERT_EQ(Count(), 2);
    ArcView typed{Entities()[0]};
    EXPECT_EQ(typed.centre(), (Point2{0, 0}));
    EXPECT_EQ(typed.start(), (Point2{3, 0}));
    EXPECT_EQ(typed.end(), (Point2{3, 0}));
    EXPECT_EQ(ArcView{Entities()[1]}.start(), (Point2{6, 2}));  // radius 5 from (1, 2)
    EXPECT_EQ(state.edit.circleDefault, "3");
    Run("u");
    EXPECT_EQ(Visible(), 1);
}

}  // namespace
}  // namespace planorex::testing
