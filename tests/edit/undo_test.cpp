// One-level undo: each operation kind undone gives back the records byte for byte; the label, the
// button's hint and the commit that the next operation makes.
#include <algorithm>
#include <cmath>

#include "edit/block_ops.h"
#include "edit/edit_ops.h"
#include "edit/transform.h"
#include "undo_edit_fixture.h"

namespace planorex::testing {
namespace {

class UndoTest : public EditOpsTest {
  protected:
    std::vector<std::vector<std::uint8_t>> SortedImages() const {
        auto images = Images();
        std::sort(images.begin(), images.end());
        return images;
    }
    // A drawing with one record of most classes.
    void MakeDrawing() {
        Run("line 0 0 10 0");
        Run("pline 1 1 5 2 7 7");
        Run("circle 3 3 2");
        Run("arc 0 0 4 0 0 4");
        Run("text 2 2 1 1 0 0 \"Hi\"");
        Run("sv 1300 1 1301 1");
    }
};

TEST_F(UndoTest, EveryOperationKindUndoneGivesBackTheRecords) {
    struct Case {
        const char* statement;
        int label;
    };
    // Values that are exact in binary, so that the inverse transformation is exact too.
    const Case cases[] = {
        {"move 3 4", kUndoMove},
        {"scale 1 1 2 0.5", kUndoScale},
        {"scale 0 0 -1 1", kUndoScale},
        // The inverse stretch moves its window along, so no point outside the window may land in
        // the moved window.
        {"stretch 0.5 0.5", kUndoStretch},
        {"erase", kUndoErase},
        {"ud", kUndoUd},
        {"copy 5 5", kUndoCopy},
        {"explode", kUndoExplode},
        {"block 0 0 \"B\"", kUndoBlock},
    };
    for (const Case& c : cases) {
        Run("kill");
        MakeDrawing();
        Run("sv 779 -1 780 -1 781 4 782 4 382 5");
        const auto before = SortedImages();
        for (EntityRecord* r : Entities()) {
            r->SetFlag(kSelected, true);
        }
        Run(c.statement);
        EXPECT_EQ(state.store.lastOperation, c.label) << c.statement;
        EXPECT_NE(SortedImages(), before) << c.statement;
        Run("u");
        // Undoing a block brings its members back one by one to the front, in reversed order.
        EXPECT_EQ(SortedImages(), before) << c.statement;
    }
}

TEST_F(UndoTest, RotateUndoneComesBackWithinRounding) {
    Run("line 1 2 10 3");
    Select({0});
    Run("rotate 5 5 0.7");
    Run("u");
    FlatPolyView p{state.store.head};
    EXPECT_NEAR(p.vertex(0).x, 1, 1e-12);
    EXPECT_NEAR(p.vertex(1).y, 3, 1e-12);
    EXPECT_TRUE(state.store.head->Has(kPrevious));
    EXPECT_EQ(state.store.lastOperation, kUndoRotate);
}

TEST_F(UndoTest, LineUndoneIsErasedAndComesBackWithTheHint) {
    Run("line 0 0 1 1");
    EXPECT_EQ(buttons.hint, "Undo (line)");
    EXPECT_TRUE(buttons.enabled);
    Run("u");
    EXPECT_TRUE(state.store.head->Has(kErased));
    EXPECT_EQ(buttons.hint, "Undo (erase)");
    Run("u");
    EXPECT_FALSE(state.store.head->Has(kErased));
    EXPECT_EQ(buttons.hint, "Undo");
    EXPECT_FALSE(buttons.enabled);
}

TEST_F(UndoTest, CreationCommitsAnEraseSoUndoRemovesOnlyTheNewEntity) {
    Run("line 0 0 1 1");
    Run("line 0 0 2 2");
    Select({0, 1});
    Run("erase");
    Run("circle 0 0 5");
    EXPECT_EQ(Count(), 1);  // the two erased lines were freed
    Run("u");
    EXPECT_EQ(Visible(), 0);
}

TEST_F(UndoTest, MoveUndoneSelectsAgainAndUndoingTwiceRepeatsTheMove) {
    Run("line 0 0 1 1");
    Select({0});
    Run("move 3 4");
    EXPECT_FALSE(state.store.head->Has(kSelected));
    Run("u");
    FlatPolyView p{state.store.head};
    EXPECT_EQ(p.vertex(0), (Point2{0, 0}));
    EXPECT_TRUE(state.store.head->Has(kPrevious));
    Run("u");
    EXPECT_EQ(p.vertex(0), (Point2{3, 4}));
}

TEST_F(UndoTest, ScaleUndoneByTheInverseFactorsAboutTheSameCentre) {
    Run("line 2 2 4 4");
    Select({0});
    ScaleSelection(state, true, 2, 2, 2, 0.5);
    EXPECT_EQ(state.edit.sx, 2);
    Undo(state);
    EXPECT_EQ(state.edit.sx, 0.5);
    EXPECT_EQ(state.edit.sy, 2);
    EXPECT_EQ(state.edit.cx, 2);
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(1), (Point2{4, 4}));
}

TEST_F(UndoTest, UNullCommitsSoAFollowingUDoesNothing) {
    Run("line 0 0 1 1");
    Run("line 0 0 2 2");
    Select({0});
    Run("erase");
    Run("u A");
    EXPECT_EQ(state.interpreter.letters['A'], kUndoErase);
    Run("u null");
    EXPECT_EQ(Count(), 1);
    Run("u");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Visible(), 1);
}

TEST_F(UndoTest, WithRecordingOffCreationKeepsTheLabelAndButton) {
    Run("line 0 0 1 1");
    state.store.recordingUndo = false;
    Run("circle 0 0 1");
    EXPECT_EQ(state.store.lastOperation, kUndoLine);
    EXPECT_EQ(buttons.hint, "Undo (line)");
    EXPECT_TRUE(buttons.enabled);
}

TEST_F(UndoTest, ExplodeUndoneFreesThePartsAndBringsBackTheRecord) {
    Run("pline 0 0 1 0 1 1 0 1");
    Run("sv 382 2");
    Select({0});
    Run("explode");
    EXPECT_EQ(Visible(), 3);
    EXPECT_EQ(Count(), 4);
    Run("u");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(FlatPolyView{state.store.head}.lastVertex(), 3);
}

TEST_F(UndoTest, EraseLastSkipsLockedLayersAndTellsWhatItDid) {
    state.texts.messages[102] = "not the newest";
    state.texts.messages[103] = "nothing";
    Run("line 0 0 1 1");
    Run("line 0 0 2 2");
    Run("sv 702 1");
    Run("line 0 0 3 3");
    state.values.Integer(kFirstLayer + 1) = static_cast<std::int32_t>(kLayerLocked);
    Run("ud");
    EXPECT_TRUE(Entities()[1]->Has(kErased));
    EXPECT_EQ(state.store.lastOperation, kUndoUd);
    EXPECT_TRUE(buttons.messages.empty());  // ud shows no messages
    EraseLast(state, true);
    EXPECT_EQ(Count(), 2);  // the commit freed the first
    EXPECT_TRUE(Entities()[1]->Has(kErased));
    EraseLast(state, true);
    EXPECT_EQ(buttons.messages, (std::vector<std::string>{"not the newest", "nothing"}));
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

TEST_F(UndoTest, CommitFreeingTheCurrentEntityLeavesNoCurrentEntity) {
    Run("pline 0 0 1 0 1 1");
    Select({0});
    Run("etsv");
    ASSERT_EQ(state.store.currentEntity, state.store.head);
    state.store.head->SetFlag(kSelected, true);
    Run("sv 382 2");
    Run("explode");       // the polyline is erased and stays current
    Run("line 5 5 6 6");  // its commit frees the polyline
    EXPECT_EQ(state.store.currentEntity, nullptr);
}

}  // namespace
}  // namespace planorex::testing
