// The kept extents against the extents walk: after every kind of change to the drawing the box the
// zoom to the extents uses is, bit for bit, the box a walk over the whole drawing gives.
#include "core/kept_extents.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "edit/undo_history.h"
#include "render/entity_draw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "tests/edit/edit_fixture.h"

namespace planorex::testing {
namespace {

std::string Show(const ExtentsBox& b) {
    std::ostringstream out;
    out.precision(17);
    out << b.xmin << " " << b.ymin << " " << b.xmax << " " << b.ymax;
    return out.str();
}

class KeptExtentsTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        InstallEntityDrawing(state);
        state.window.firstPaint = false;
    }
    // The box the zoom uses, and the walk's.
    void ExpectSameAsWalk(const std::string& after) {
        state.view.extents = ExtentsBox{1, 2, 3, 4};
        ComputeDrawingExtents(state);
        const ExtentsBox used = state.view.extents;
        ComputeExtents(state);
        const ExtentsBox walk = state.view.extents;
        EXPECT_EQ(0, std::memcmp(&used, &walk, sizeof used))
            << "after " << after << ": " << Show(used) << " against the walk's " << Show(walk);
    }
    // The same, from the kept extents (no fall-back to the walk).
    void ExpectKeptAsWalk(const std::string& after) {
        ExtentsBox kept;
        ASSERT_TRUE(KeptDrawingExtents(state, kept)) << after;
        ComputeExtents(state);
        const ExtentsBox walk = state.view.extents;
        EXPECT_EQ(0, std::memcmp(&kept, &walk, sizeof kept))
            << "after " << after << ": " << Show(kept) << " against the walk's " << Show(walk);
    }
    void SwitchLayer(int layer, bool off) {
        std::int32_t& word = state.values.Integer(kFirstLayer + layer);
        word = static_cast<std::int32_t>(off ? (static_cast<std::uint32_t>(word) | kLayerOff)
                                             : (static_cast<std::uint32_t>(word) & ~kLayerOff));
    }
    void SelectNewest() {
        for (EntityRecord* r : Entities()) {
            r->SetFlag(kSelected, false);
        }
        state.store.head->SetFlag(kSelected, true);
        state.values.Real(kSelectedCount) = 1;
    }
    // The entities whose first vertex (or centre) is x, y.
    void SelectAt(double x, double y) {
        int n = 0;
        for (EntityRecord* r : Entities()) {
            const Point2 p = r->PointAt(r->entityClass() == kClassFlatPoly ? poly::kVertices : arc::kCentre);
            const bool at = p.x == x && p.y == y;
            r->SetFlag(kSelected, at);
            n += at ? 1 : 0;
        }
        state.values.Real(kSelectedCount) = n;
    }
};

// Every kind of entity, then the edits, undo and the layers, each compared with the walk.
TEST_F(KeptExtentsTest, EveryEditGivesTheWalksBox) {
    Run("sv 1352 0.25");  // a scale at which arcs have few segments
    const std::vector<std::string> steps = {
        "line 0 0 10 0",
        "pline 0 0 1 1 2 -3",
        "circle 5 5 3",
        "arc 20 0 25 0 15 0",  // the upper half: its top follows the segment count
        "arc 40 40 41 40 40 41",
        "text 30 -10 2 1.5 7 0 \"Hi\"",
        "hatch 0 0 4 0 4 4",
        "sv 707 2",
        "point -7 1",
        "sv 707 1",
        "point 60 1",
        "dim 0 \"12\"",
        "sv 1352 2",  // another scale: the arc flattens otherwise
        "sv 702 3",
        "line 100 100 101 101",
        "sv 702 0",
    };
    for (const std::string& step : steps) {
        Run(step);
        ExpectKeptAsWalk(step);
    }
    // The edits of the selection.
    SelectAt(100, 100);
    Run("move -300 5");
    ExpectKeptAsWalk("a move out of the box");
    Run("u");
    ExpectKeptAsWalk("its undo");
    SelectAll();
    Run("rotate 3 4 0.7");
    ExpectKeptAsWalk("rotate");
    Run("u");
    ExpectKeptAsWalk("undo of rotate");
    SelectAll();
    Run("scale 1 1 -2 0.5");
    ExpectKeptAsWalk("a mirroring scale");
    Run("u");
    ExpectKeptAsWalk("undo of scale");
    SelectAt(20, 0);
    Run("change 1");
    ExpectKeptAsWalk("change");
    SelectAll();
    Run("copy 7 7");
    ExpectKeptAsWalk("copy");
    Run("u");
    ExpectKeptAsWalk("undo of copy");
    SelectAt(0, 0);
    Run("erase");
    ExpectKeptAsWalk("erase of the entities at the corner");
    Run("u");
    ExpectKeptAsWalk("undo of erase");
    Run("ud");
    ExpectKeptAsWalk("ud");
    Run("u");
    ExpectKeptAsWalk("undo of ud");
    // The corner line's copy, then duplicates removed; a stretch of the corner.
    SelectAt(0, 0);
    Run("copy 0 0");
    Run("killdup 0 0 0 0");
    ExpectKeptAsWalk("killdup");
    Run("sv 779 -1 780 -1 781 1 782 1");
    SelectAll();
    Run("stretch 2 3");
    ExpectKeptAsWalk("stretch");
    Run("u");
    ExpectKeptAsWalk("undo of stretch");
    // Layers off and on again.
    SwitchLayer(3, true);
    ExpectKeptAsWalk("layer 3 off");
    EXPECT_TRUE(AnyEntityOnLayerOff(state));
    Run("line -500 0 -499 0");  // on layer 0, while layer 3 is off
    SwitchLayer(3, false);
    ExpectKeptAsWalk("layer 3 on");
    EXPECT_FALSE(AnyEntityOnLayerOff(state));
    SwitchLayer(3, true);
    SelectAll();
    Run("erase");  // entities on a layer that is off are erased too
    ExpectKeptAsWalk("everything erased");
    EXPECT_FALSE(AnyEntityOnLayerOff(state));
    Run("u");
    ExpectKeptAsWalk("erase undone");
    EXPECT_TRUE(AnyEntityOnLayerOff(state));
    SwitchLayer(3, false);
    // Zooms change the arcs' polylines.
    Run("zall");
    ExpectKeptAsWalk("zall");
    Run("z+");
    ExpectKeptAsWalk("z+");
}

TEST_F(KeptExtentsTest, BlocksInsertsAndExplodeGiveTheWalksBox) {
    Run("line 0 0 1 1");
    Run("circle 3 3 1");
    SelectAll();
    Run("block 0 0 \"B\"");
    ExpectKeptAsWalk("block");
    Run("insert \"B\" 2 2 0 10 10");
    Run("insert \"B\" -1 1 0.5 -10 5");
    ExpectKeptAsWalk("inserts");
    // The block redefined with a larger member: the inserts grow with it.
    Run("line 0 0 9 -9");
    SelectNewest();
    Run("block 0 0 \"B\"");
    ExpectKeptAsWalk("block redefined");
    Run("u");
    ExpectKeptAsWalk("redefinition undone");
    SelectAll();
    Run("explode");
    ExpectKeptAsWalk("explode");
    Run("u");
    ExpectKeptAsWalk("explode undone");
    Run("kill");
    ExpectKeptAsWalk("kill");
}

TEST_F(KeptExtentsTest, LoadUndoHistoryAndTextReplacementGiveTheWalksBox) {
    Run("line -5 -5 50 60");
    Run("arc 0 0 10 0 -10 0");
    Run("text 40 70 2 1.5 7 0 \"Hi\"");
    Run("save \"plan\"");
    Run("kill");
    ExpectKeptAsWalk("kill");
    Run("load \"plan\"");
    ExpectKeptAsWalk("load");
    Run("load \"plan\"");  // loaded again beside itself
    ExpectKeptAsWalk("second load");
    NoteDrawingState(state);
    SelectAll();
    Run("move 1000 0");
    NoteDrawingState(state);
    ExpectKeptAsWalk("move");
    ASSERT_TRUE(UndoStep(state));
    ExpectKeptAsWalk("undo step");
    ASSERT_TRUE(RedoStep(state));
    ExpectKeptAsWalk("redo step");
    // A longer text in place of the current one: a new record.
    Run("etsv");
    Run("etext \"a much longer text than before\"");
    ExpectKeptAsWalk("etext");
}

// Zeros of both signs on a side: the box the zoom uses is still the walk's.
TEST_F(KeptExtentsTest, SignedZerosOnASide) {
    Run("line 0 1 5 5");
    Run("line -0 2 6 6");
    ExpectSameAsWalk("+0 and -0 on the left side");
    Run("circle 5 5 5");  // a square with its left side at zero
    ExpectSameAsWalk("a circle touching zero");
    Run("line 0 -0 1 -0");
    ExpectSameAsWalk("a zero bottom");
}

// Records that are not numbers, huge or infinite, as a damaged drawing may bring.
TEST_F(KeptExtentsTest, ValuesThatAreNotNumbers) {
    Run("line 1 1 2 2");
    Run("circle 3 3 1");
    Run("arc 3 3 4 3 3 4");
    const double odd[] = {std::nan(""), INFINITY, -INFINITY, 1e305, -1e300};
    int n = 0;
    for (double v : odd) {
        for (EntityRecord* r : Entities()) {
            std::memcpy(r->body() + 12 + 8 * (n % 4), &v, 8);
        }
        ForgetKeptExtents(state.store);
        ExpectSameAsWalk("a coordinate of " + std::to_string(v));
        ++n;
    }
}

// What the zoom needs is known without a walk while the box can only have grown, and made again
// once when it may have shrunk.
TEST_F(KeptExtentsTest, WalksOnlyWhenTheBoxMayHaveShrunk) {
    Run("line 0 0 100 100");
    Run("line 10 10 20 20");
    Run("arc 50 50 51 50 50 51");
    const long walks = state.store.kept.rebuilds;
    ExpectKeptAsWalk("three entities");
    SelectAt(10, 10);
    Run("erase");
    ExpectKeptAsWalk("an inner line erased");
    SelectAt(50, 50);
    Run("move 3 3");
    ExpectKeptAsWalk("an inner arc moved");
    EXPECT_EQ(walks, state.store.kept.rebuilds);
    SelectAt(0, 0);
    Run("move 1 1");  // the corner moves inward
    ExpectKeptAsWalk("the border line moved inward");
    EXPECT_EQ(walks + 1, state.store.kept.rebuilds);
    SwitchLayer(0, true);
    ExpectKeptAsWalk("layer 0 off");
    EXPECT_EQ(walks + 2, state.store.kept.rebuilds);
}

}  // namespace
}  // namespace planorex::testing
