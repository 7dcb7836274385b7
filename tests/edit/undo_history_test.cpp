// The undo history: whole drawings with their blocks come back, selection flags and erased records
// are no step of their own, the memory budget drops the oldest steps, and a new step forgets redo.
#include "edit/undo_history.h"

#include "core/blocks.h"
#include "undo_edit_fixture.h"

namespace planorex::testing {
namespace {

class UndoHistoryTest : public EditOpsTest {
  protected:
    void SetUp() override {
        EditOpsTest::SetUp();
        InstallUndoHistory(state);
    }
    void Settle() { NoteDrawingState(state); }
};

TEST_F(UndoHistoryTest, BlocksAndInsertsComeBackWithTheirIds) {
    Run("line 0 0 1 0");
    Run("line 0 0 0 1");
    Select({0, 1});
    Run("block 0 0 \"DOOR\"");
    Run("insert \"DOOR\" 1 1 0 5 5");
    Settle();
    const std::vector<std::vector<std::uint8_t>> withInsert = Images();
    const std::uint32_t id = FindBlock(state.store, "DOOR")->id;
    Run("kill");
    Run("purge");
    Settle();
    EXPECT_EQ(Visible(), 0);

    ASSERT_TRUE(UndoStep(state));
    EXPECT_EQ(Images(), withInsert);
    BlockDef* door = FindBlock(state.store, "DOOR");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->id, id);
    EXPECT_EQ(BlockOf(state.store, *state.store.head), door);
    EXPECT_EQ(CountBlockEntities(state.store, *door), 2);

    ASSERT_TRUE(RedoStep(state));
    EXPECT_EQ(Visible(), 0);
    EXPECT_FALSE(RedoStep(state));
}

TEST_F(UndoHistoryTest, SelectingIsNoStepAndErasedRecordsAreNotBroughtBack) {
    Run("line 0 0 1 0");
    Run("line 0 0 2 0");
    Settle();
    const int steps = UndoStepCount(state);
    Select({0});
    Settle();
    EXPECT_EQ(UndoStepCount(state), steps);
    Run("erase");  // the line stays linked, flagged Erased, until the next commit
    Settle();
    EXPECT_EQ(UndoStepCount(state), steps + 1);
    ASSERT_TRUE(UndoStep(state));
    EXPECT_EQ(Visible(), 2);
    ASSERT_TRUE(RedoStep(state));
    EXPECT_EQ(Visible(), 1);
    EXPECT_EQ(static_cast<int>(Entities().size()), 1);  // the erased line is gone for good
    EXPECT_EQ(state.values.Real(kSelectedCount), 0);
}

TEST_F(UndoHistoryTest, TheBudgetDropsTheOldestSteps) {
    Run("line 0 0 1 0");
    Settle();
    state.undoHistory.budget = 40 * state.undoHistory.current.Bytes();
    for (int i = 0; i < 20; ++i) {
        Run("line 0 0 1 " + std::to_string(i));
        Settle();
    }
    EXPECT_LE(state.undoHistory.bytes, state.undoHistory.budget);
    EXPECT_GT(UndoStepCount(state), 0);
    EXPECT_LT(UndoStepCount(state), 20);
    while (UndoStep(state)) {
    }
    // The oldest kept step is not the first line alone: the steps before it were dropped.
    EXPECT_GT(Visible(), 1);
}

TEST_F(UndoHistoryTest, ANewChangeAfterUndoForgetsRedo) {
    Run("line 0 0 1 0");
    Settle();
    Run("line 0 0 2 0");
    Settle();
    ASSERT_TRUE(UndoStep(state));
    EXPECT_EQ(RedoStepCount(state), 1);
    Run("circle 0 0 5");
    Settle();
    EXPECT_EQ(RedoStepCount(state), 0);
    EXPECT_FALSE(RedoStep(state));
    ASSERT_TRUE(UndoStep(state));
    EXPECT_EQ(Visible(), 1);
}

TEST_F(UndoHistoryTest, MemoryRunningOutDuringAStepLeavesDrawingAndHistoryAsTheyWere) {
    Run("line 0 0 1 0");
    Run("line 0 0 2 0");
    Settle();
    Run("line 0 0 3 0");
    Settle();
    const std::vector<std::vector<std::uint8_t>> before = Images();
    // The step back needs two records: the first or the second allocation fails.
    for (long allowed : {0L, 1L}) {
        state.store.allocationsBeforeFailure = allowed;
        EXPECT_FALSE(UndoStep(state)) << allowed;
        state.store.allocationsBeforeFailure = -1;
        EXPECT_EQ(Images(), before) << allowed;
        EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
        EXPECT_EQ(UndoStepCount(state), 2);
        EXPECT_EQ(RedoStepCount(state), 0);
    }
    // With memory back the step is taken.
    ASSERT_TRUE(UndoStep(state));
    EXPECT_EQ(Visible(), 2);
    ASSERT_TRUE(RedoStep(state));
    EXPECT_EQ(Images(), before);
}

TEST_F(UndoHistoryTest, OpeningAnotherDrawingStartsAFreshHistory) {
    Run("line 0 0 1 0");
    Run("save \"FIRST\"");
    Settle();
    Run("line 0 0 2 0");
    Run("save \"SECOND\"");
    Settle();
    ASSERT_GT(UndoStepCount(state), 0);
    Run("kill");
    Run("load \"FIRST\"");
    Settle();
    EXPECT_EQ(UndoStepCount(state), 0);
}

}  // namespace
}  // namespace planorex::testing
