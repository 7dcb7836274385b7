// Drawings made to cost: blocks that insert the one before them twice (the work doubles with every
// level when every insert is walked member by member) and long chains of nested blocks. Made by a
// generator here, saved and opened as a drawing file; the members walked stay bounded, the extents
// stay exact, and an insert smaller than a pixel is drawn as that pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/blocks.h"
#include "core/drawing_file.h"
#include "platform/file_layer.h"
#include "render/entity_draw.h"
#include "render/insert_draw.h"
#include "render/zoom.h"
#include "tests/render/entity_fixture.h"

namespace planorex {
namespace {

using test::InsertBody;
using test::InsertFields;
using test::PolyBody;

// Block L0 is a line one unit long; block Li holds two inserts of L(i-1), side by side (scale 1, the
// second one block width to the right) or halved in size (scale 0.5, every level one unit wide).
// The drawing holds one insert of the last block.
void BuildDoubling(ProgramState& state, int levels, bool halved) {
    BlockDef* previous = test::AddBlock(state, "L0", {0, 0}, {PolyBody({{0, 0}, {1, 0}})});
    double width = 1;
    for (int i = 1; i <= levels; ++i) {
        InsertFields left;
        InsertFields right;
        if (halved) {
            left.scaleX = left.scaleY = right.scaleX = right.scaleY = 0.5;
            right.position = {0.5, 0};
        } else {
            right.position = {width, 0};
            width *= 2;
        }
        previous = test::AddBlock(state, "L" + std::to_string(i), {0, 0},
                                  {InsertBody(*previous, left), InsertBody(*previous, right)});
    }
    InsertBody(*previous, InsertFields{}).Link(state);
}

class HostileDrawings : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/planorex_hostile_XXXXXX";
        folder = mkdtemp(pattern);
        file = StoredName(folder + "/HOSTILE.QVD");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Saves what the generator made and opens it again in a fresh program, drawing as it loads.
    LoadResult SaveAndOpen(test::RasterProgram& maker, test::RasterProgram& opener) {
        EXPECT_TRUE(SaveDrawing(maker.state, "", file));
        opener.state.drawingState.membersWalked = 0;
        return LoadDrawing(opener.state, nullptr, 0, "", file);
    }
    std::string folder;
    std::string file;
};

TEST_F(HostileDrawings, DoublingBlocksOpenZoomAndRedrawInBoundedWork) {
    struct Case {
        bool halved;
        double width;  // of the whole drawing
    };
    for (const Case& c : {Case{true, 1.0}, Case{false, 268435456.0}}) {
        SCOPED_TRACE(c.halved ? "halved" : "side by side");
        test::RasterProgram maker;
        BuildDoubling(maker.state, 28, c.halved);
        test::RasterProgram opener(200, 100);
        const LoadResult result = SaveAndOpen(maker, opener);
        ASSERT_TRUE(result.opened);
        EXPECT_FALSE(result.badContent);
        EXPECT_EQ(result.blocksAdded, 29);
        // Walked one by one, the 2^28 lines of the last level alone are 268 million members.
        EXPECT_LT(opener.state.drawingState.membersWalked, 100000u);

        opener.state.drawingState.membersWalked = 0;
        ComputeExtents(opener.state);
        const ExtentsBox& box = opener.state.view.extents;
        EXPECT_EQ(box.xmin, 0);
        EXPECT_EQ(box.xmax, c.width);
        EXPECT_EQ(box.ymin, 0);
        EXPECT_EQ(box.ymax, 0);
        ZoomAll(opener.state, false);
        EXPECT_LT(opener.state.drawingState.membersWalked, 100000u);
        // The whole row of lines is drawn: every column between the margins is lit.
        const int lit = opener.Lit();
        EXPECT_GT(lit, 150);
        EXPECT_LT(lit, 200 * 3);

        // Counting, saving the last block alone and importing it look at each block once.
        const BlockDef* last = FindBlock(opener.state.store, "L28");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(CountBlockEntities(opener.state.store, *last), 1L << 28);
        CountByType(opener.state.store, opener.state.values, 0);
        EXPECT_EQ(opener.state.values.Real(807), double(1L << 28));      // the insert's entities
        EXPECT_EQ(opener.state.values.Real(806), double((1L << 29) - 1));  // the blocks' entities
        const std::string blockFile = StoredName(folder + "/L28.QVD");
        ASSERT_TRUE(SaveDrawing(opener.state, "L28", blockFile));
        test::RasterProgram importer;
        const LoadResult imported = LoadDrawing(importer.state, nullptr, 0, "L28", blockFile);
        EXPECT_FALSE(imported.badContent);
        EXPECT_EQ(imported.blocksAdded, 29);
    }
}

TEST_F(HostileDrawings, ALongChainOfNestedBlocksOpens) {
    test::RasterProgram maker;
    BlockDef* previous = test::AddBlock(maker.state, "C0", {0, 0}, {PolyBody({{0, 0}, {5, 5}})});
    for (int i = 1; i < 30000; ++i) {
        InsertFields at;
        at.position = {0.001, 0};
        previous = test::AddBlock(maker.state, "C" + std::to_string(i), {0, 0}, {InsertBody(*previous, at)});
    }
    InsertBody(*previous, InsertFields{}).Link(maker.state);
    test::RasterProgram opener;
    const LoadResult result = SaveAndOpen(maker, opener);
    EXPECT_FALSE(result.badContent);
    EXPECT_EQ(result.blocksAdded, 30000);
    EXPECT_EQ(result.entitiesAdded, 1);
}

TEST(SubPixelInserts, AnInsertSmallerThanAPixelIsThatPixel) {
    struct Case {
        double scale;
        int lit;
    };
    // The block: a square of side 1 with its diagonals. At scale 0.3 it covers a third of a pixel
    // and is one pixel in the insert's colour; at scale 10 it is drawn member by member (0: more
    // than one pixel).
    for (const Case& c : {Case{0.3, 1}, Case{0.9, 1}, Case{10, 0}}) {
        SCOPED_TRACE(c.scale);
        test::RasterProgram p;
        BlockDef* block = test::AddBlock(p.state, "S", {0, 0},
                                         {PolyBody({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}),
                                          PolyBody({{0, 0}, {1, 1}}), PolyBody({{1, 0}, {0, 1}})});
        InsertFields fields;
        fields.position = {39.9, 39.9};
        fields.scaleX = fields.scaleY = c.scale;
        fields.colour = 4;
        DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
        if (c.lit > 0) {
            EXPECT_EQ(p.Lit(), c.lit);
        } else {
            EXPECT_GT(p.Lit(), 30);
        }
        EXPECT_EQ(p.At(40, 40), p.ColourOf(4));
    }
}

// Without a colour of its own the pixel takes the first member's layer and colour, as the member
// would be drawn.
TEST(SubPixelInserts, ThePixelHasTheColourOfTheFirstMember) {
    struct Case {
        int memberLayer, memberColour, insertLayer, insertColour;
        int expected;
    };
    for (const Case& c :
         {Case{0, 3, 5, 0, 3}, Case{0, 0, 5, 0, 5}, Case{6, 0, 5, 0, 6}, Case{6, 3, 5, 2, 2}}) {
        test::RasterProgram p;
        BlockDef* block =
            test::AddBlock(p.state, "S", {0, 0}, {PolyBody({{0, 0}, {1, 1}}, c.memberLayer, c.memberColour)});
        InsertFields fields;
        fields.position = {20, 20};
        fields.scaleX = fields.scaleY = 0.2;
        fields.layer = c.insertLayer;
        fields.colour = c.insertColour;
        DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
        EXPECT_EQ(p.Lit(), 1);
        EXPECT_EQ(p.At(20, 20), p.ColourOf(c.expected)) << c.memberLayer << " " << c.memberColour;
    }
}

TEST(SubPixelInserts, AnInsertBesideTheWindowIsNotWalked) {
    test::RasterProgram p;
    BlockDef* block = test::AddBlock(p.state, "S", {0, 0}, {PolyBody({{0, 0}, {50, 0}})});
    InsertFields fields;
    fields.position = {5000, 5000};
    p.state.drawingState.membersWalked = 0;
    DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
    EXPECT_EQ(p.Lit(), 0);
    EXPECT_EQ(p.state.drawingState.membersWalked, 0u);
}

// Texts, point markers, line types and turned nested inserts reach beyond any box the members give;
// blocks holding them are walked as before.
TEST(SubPixelInserts, BlocksWithoutABoxAreWalked) {
    test::RasterProgram p;
    BlockDef* inner = test::AddBlock(p.state, "I", {0, 0}, {PolyBody({{0, 0}, {1, 0}})});
    InsertFields turned;
    turned.angle = 0.5;
    BlockDef* outer = test::AddBlock(p.state, "O", {0, 0}, {InsertBody(*inner, turned)});
    BlockDef* marker = test::AddBlock(p.state, "M", {0, 0}, {PolyBody({{0, 0}})});
    for (BlockDef* block : {outer, marker}) {
        InsertFields fields;
        fields.position = {30, 30};
        fields.scaleX = fields.scaleY = 0.1;
        p.state.drawingState.membersWalked = 0;
        DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
        EXPECT_GT(p.state.drawingState.membersWalked, 0u) << block->name;
    }
}

}  // namespace
}  // namespace planorex
