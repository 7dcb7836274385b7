// OrderBlocks on many random block sets, rings of uses among them: the same order as the plain
// walk of the list (each block's inserts scanned from its first member; a block used by one before
// it is put in front of it and the scan goes on from there), which the file writer's output
// depends on.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/blocks.h"
#include "store_fixture.h"

namespace planorex::testing {
namespace {

// The plain walk, on a vector of blocks and their inserts' targets.
std::vector<int> ModelOrder(std::vector<int> list, const std::vector<std::vector<int>>& uses) {
    const long n = static_cast<long>(list.size());
    long movesLeft = n * n + 1;
    auto position = [&list](int b) { return std::find(list.begin(), list.end(), b) - list.begin(); };
    std::size_t i = 0;
    while (i < list.size() && movesLeft > 0) {
        const int block = list[i];
        bool moved = false;
        for (int used : uses[static_cast<std::size_t>(block)]) {
            const auto p = static_cast<std::size_t>(position(used));
            if (used != block && p > i) {
                list.erase(list.begin() + static_cast<long>(p));
                list.insert(list.begin() + static_cast<long>(i), used);
                --movesLeft;
                moved = true;
                break;  // the scan goes on from the moved block, now at i
            }
        }
        if (!moved) {
            ++i;
        }
    }
    return list;
}

class BlockOrderTest : public StoreTest {};

TEST_F(BlockOrderTest, MatchesThePlainWalkOfTheList) {
    std::mt19937 random(16);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        ClearDrawing(state.store);
        while (state.store.blocks != nullptr) {
            BlockDef* b = state.store.blocks;
            UnlinkBlock(state.store, b);
            FreeBlock(state.store, b);
        }
        const int n = 1 + static_cast<int>(random() % (round % 4 == 0 ? 40 : 12));
        std::vector<BlockDef*> blocks;
        for (int i = 0; i < n; ++i) {
            blocks.push_back(AddBlock("B" + std::to_string(i)));
        }
        std::vector<std::vector<int>> uses(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const int count = static_cast<int>(random() % 4);
            for (int k = 0; k < count; ++k) {
                const int used = static_cast<int>(random() % static_cast<unsigned>(n));
                uses[static_cast<std::size_t>(i)].push_back(used);
                AddMember(blocks[static_cast<std::size_t>(i)],
                          InsertBody(*blocks[static_cast<std::size_t>(used)], {}, {}));
            }
            if (random() % 2 == 0) {
                AddMember(blocks[static_cast<std::size_t>(i)], TextBody("x"));
            }
        }
        std::vector<int> list;
        for (BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            list.push_back(std::stoi(b->name.substr(1)));
        }
        const std::vector<int> expected = ModelOrder(list, uses);
        OrderBlocks(state.store);
        std::vector<int> actual;
        for (BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            actual.push_back(std::stoi(b->name.substr(1)));
        }
        EXPECT_EQ(actual, expected);
    }
}

}  // namespace
}  // namespace planorex::testing
