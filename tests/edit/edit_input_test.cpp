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

// Drives an interactive edit without a running program: Begin opens the request, typed lines or
// Escape feed it, and the installed continuations carry out the edit. Done tells whether the wait
// for that kind of request is over.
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
        // The copy count and the done flag outlive a request, so both are reset; otherwise Done
        // could report the end of an earlier one.
        state.edit.interactiveCopies = 0;
        state.input.waitDone[static_cast<std::size_t>(kind)] = false;
        BeginInputRequest(state, spec);
    }
    bool Done(int kind) const { return state.input.waitDone[static_cast<std::size_t>(kind)]; }
};

// The first point only sets the base. The second gives the shift 4 - 1, 5 - 1 = 3, 4, which takes
// the vertex 1, 0 to 4, 4. The moved entity stays marked as the previous selection.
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
    // A cancelled request also ends the wait. Flags of 0 mean that the line is neither selected
    // nor marked as previous.
    EXPECT_TRUE(Done(kInputMove));
    EXPECT_EQ(state.store.head->flags(), 0);
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(1), (Point2{1, 0}));
}

// The value typed after the centre is an angle in the current unit: 90 degrees turn 2, 0 into 0,
// 2. The angle is stored in radians while the default keeps the typed text. The coordinates are
// compared with a tolerance because the cosine of a rounded pi / 2 is not exactly 0.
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
    // A copy request has no last point of its own, so Escape is its normal end and the copies made
    // so far stay. The source began at 0, 0, the base point, so each copy begins where its click
    // was.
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

}  // namespace
}  // namespace planorex::testing
