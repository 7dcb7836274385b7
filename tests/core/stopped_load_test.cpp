// A long load stopped by Escape (a stop request of the running program, which the store's hook
// reports, set while the load looks at the window's messages) ends early and keeps what it read, without the bad-content message.
#include <gtest/gtest.h>

#include "core/drawing_file.h"
#include "store_fixture.h"

namespace planorex::testing {
namespace {

class StoppedLoad : public StoreTest {};

TEST_F(StoppedLoad, KeepsWhatWasRead) {
    for (int i = 0; i < 100000; ++i) {
        Add(PolyBody({{double(i), 0}, {double(i), 1}}));
    }
    ASSERT_TRUE(SaveDrawing(state, "", StoredFile("LONG.QVD")));
    ClearDrawing(state.store);
    int polls = 0;
    bool stopRequested = false;  // the running program's stop request, which Escape sets
    state.store.hooks.stopWanted = [&](CoreState&) { return stopRequested; };
    host.onPoll = [&]() {
        if (++polls == 2) {
            stopRequested = true;
        }
        return false;
    };
    const LoadResult result = LoadDrawing(state, nullptr, 0, "", StoredFile("LONG.QVD"));
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.badContent);
    EXPECT_GT(result.entitiesAdded, 0);
    EXPECT_LT(result.entitiesAdded, 100000);
    EXPECT_EQ(state.values.Integer(kIoStatus), 0);
    EXPECT_TRUE(shell.shownMessages.empty());
    // The entities kept are the first of the file, in file order.
    EXPECT_EQ(state.store.head->PointAt(poly::kVertices).x, 99999);
}

}  // namespace
}  // namespace planorex::testing
