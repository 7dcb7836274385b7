// Blocks from the selection (member order, drawing references, redefinition, self-reference), insert
// explosion, purging in passes, and the edits that tidy and rewrite records: killdup and change.
#include "edit/block_ops.h"

#include <cmath>
#include <numbers>

#include "edit/edit_ops.h"
#include "render/record_transform.h"
#include "undo_edit_fixture.h"

namespace planorex::testing {
namespace {

// Runs statements against a small drawing and then reads the entity list, the block table and the
// undo label directly. New records go to the front of the list, so index 0 in Select and
// Entities() is the newest one and the last index the oldest. MoveHeadInto takes that newest
// record out of the drawing and makes it a block member, in the order of the calls. An explode
// test must set value 382 first, as it chooses the kind of record to be exploded.
class BlockOpsTest : public EditOpsTest {};

TEST_F(BlockOpsTest, BlockPutsAttributeDefinitionsFirstAndLeavesDrawingReferences) {
    Run("line 0 0 1 0");
    // The atrdef statement takes its tag, default and prompt from string variables 1 to 3, so they
    // must be set before it runs.
    state.interpreter.area.Set(1, "T");
    state.interpreter.area.Set(2, "d");
    state.interpreter.area.Set(3, "p");
    Run("atrdef 1 1 1 1 0 0 1");
    Run("qvdref 0 0 1 1 0 \"OTHER\"");
    Run("line 5 5 6 6");  // not selected
    // Counted from the newest record, these are the drawing reference, the attribute definition
    // and the first line; index 0 is the line that stays out of the block.
    Select({1, 2, 3});
    // The line was drawn before the attribute definition: it comes after it among the members.
    Run("block 2 3 \"A\"");
    BlockDef* block = FindBlock(state.store, "A");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->base, (Point2{2, 3}));
    ASSERT_NE(block->entities, nullptr);
    EXPECT_EQ(block->entities->entityClass(), kClassAttDef);
    ASSERT_NE(block->entities->next, nullptr);
    EXPECT_EQ(block->entities->next->entityClass(), kClassFlatPoly);
    EXPECT_EQ(block->entities->next->next, nullptr);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Entities()[1]->entityClass(), kClassDrawingRef);
    // The reference was selected but cannot become a member. It stays in the drawing with every
    // flag cleared, so it is not left selected.
    EXPECT_EQ(Entities()[1]->flags(), 0);
    EXPECT_EQ(state.values.Real(kSelectedCount), 0);

    // An insert of the new block gets its attribute.
    state.interpreter.area.Set(1, "value");
    Run("insert \"A\" 1 1 0 10 10");
    InsertView view{state.store.head};
    EXPECT_EQ(view.attCount(), 1);
    // The definition stands at (1, 1) and the base at (2, 3), an offset of (-1, -2). Added to the
    // insertion point (10, 10) at scale 1 and angle 0, this gives (9, 8).
    EXPECT_EQ(view.attPosition(0), (Point2{9, 8}));
}

TEST_F(BlockOpsTest, NewBlockUndoneGivesTheMembersBackAndRemovesTheBlock) {
    Run("line 0 0 1 0");
    Select({0});
    Run("block 0 0 \"B\"");
    // The members leave the drawing when the block is made, they are not copied. Undo therefore
    // has to move them back as well as remove the block.
    EXPECT_EQ(Count(), 0);
    Run("u");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(FindBlock(state.store, "B"), nullptr);
}

TEST_F(BlockOpsTest, RedefinitionUndoneGivesTheOldMembersAndBase) {
    Run("line 0 0 1 0");
    Select({0});
    Run("block 0 0 \"A\"");
    Run("insert \"A\" 1 1 0 5 5");
    Run("circle 0 0 3");
    Select({0});
    Run("block 1 1 \"A\"");
    // The pointer is used again after the undo, which relies on redefinition and undo both
    // changing this BlockDef in place and not replacing it.
    BlockDef* block = FindBlock(state.store, "A");
    EXPECT_EQ(block->entities->entityClass(), kClassArc);
    EXPECT_EQ(block->base, (Point2{1, 1}));
    Run("u");
    EXPECT_EQ(block->entities->entityClass(), kClassFlatPoly);
    EXPECT_EQ(block->base, (Point2{0, 0}));
    // The circle returns to the front of the list, ahead of the insert that was there all along. A
    // circle is stored as an arc record, hence the class.
    EXPECT_EQ(state.store.head->entityClass(), kClassArc);
    // The old members are kept aside here while the redefinition can be undone. After the undo
    // they belong to the block again, so the pointer must be null or they would have two owners.
    EXPECT_EQ(state.store.redefinedOldMembers, nullptr);
    EXPECT_EQ(state.store.lastOperation, kUndoNone);
}

// A would get an insert of B while B already holds an insert of A. The check has to look inside
// the blocks that the selected inserts name, and the message gives the block at which the cycle
// was found.
TEST_F(BlockOpsTest, ABlockThatWouldContainItselfIsRefused) {
    state.texts.messages[123] = "Block contains ";
    BlockDef* a = AddBlock("A");
    BlockDef* b = AddBlock("B");
    CreateInsert(state, *a, 1, 1, 0, 0, 0);
    MoveHeadInto(b);  // B contains an insert of A
    CreateInsert(state, *b, 1, 1, 0, 0, 0);
    Select({0});
    Run("block 0 0 \"A\"");
    EXPECT_EQ(buttons.messages, (std::vector<std::string>{"Block contains B"}));
    // Refusal must leave everything in place: the insert stays in the drawing, only its selection
    // is dropped, and A remains empty.
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(state.store.head->Has(kSelected));
    EXPECT_EQ(a->entities, nullptr);
}

TEST_F(BlockOpsTest, ExplodedInsertPlacesItsMembersAndErasesItself) {
    BlockDef* block = AddBlock("B", {1, 0});
    Run("line 1 0 2 0");
    MoveHeadInto(block);
    Run("text 1 1 1 1 0 0 \"t\"");
    MoveHeadInto(block);
    state.values.Switch(kRotateTurnsInserts) = 1;
    state.values.Switch(kScaleScalesInserts) = 1;
    // The members were made on layer 0. Moving the current layer to 9 before the insert is created
    // lets the check below tell a member's own layer from the insert's.
    Run("sv 702 9");
    CreateInsert(state, *block, 2, 2, std::numbers::pi / 2, 10, 10);
    Select({0});
    Run("sv 382 20");
    Run("explode");
    // Two parts and the insert itself, which is only marked as erased and kept in the list so that
    // undo can bring it back.
    ASSERT_EQ(Count(), 3);
    const auto list = Entities();
    EXPECT_TRUE(list[2]->Has(kErased));
    // The parts in the order of the members: the line, then the text.
    FlatPolyView line{list[0]};
    EXPECT_EQ(list[0]->layer(), 0);  // its own layer (switch 55 is off)
    EXPECT_EQ(line.vertex(0), (Point2{10, 10}));
    EXPECT_NEAR(line.vertex(1).x, 10, 1e-12);
    // The vertex (2, 0) is (1, 0) from the base; scaled by 2 it is (2, 0), turned a quarter (0,
    // 2), so it lands on (10, 12). The text at (1, 1) goes the same way: (0, 1), (0, 2), (-2, 0),
    // which puts it at x = 8.
    EXPECT_NEAR(line.vertex(1).y, 12, 1e-12);
    TextView text{list[1]};
    EXPECT_NEAR(text.position().x, 8, 1e-12);
    EXPECT_EQ(text.height(), 2);
    EXPECT_DOUBLE_EQ(text.angle(), std::numbers::pi / 2);
    EXPECT_EQ(state.store.lastOperation, kUndoExplode);
    Run("u");
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(state.store.head->Has(kErased));
}

TEST_F(BlockOpsTest, AnInsertIsNotExplodedOutsideThePlanView) {
    BlockDef* block = AddBlock("B");
    Run("line 0 0 1 0");
    MoveHeadInto(block);
    CreateInsert(state, *block, 1, 1, 0, 0, 0);
    Select({0});
    // Set after the insert exists, so it affects the explosion alone. The insert then survives and
    // is marked as the previous set, as if it had been handled.
    state.view.derived.projectionKind = 1;
    Run("sv 382 20");
    Run("explode");
    EXPECT_EQ(Count(), 1);
    EXPECT_FALSE(state.store.head->Has(kErased));
    EXPECT_TRUE(state.store.head->Has(kPrevious));
}

TEST_F(BlockOpsTest, ExplodeModeLeavesOtherKindsAsThePreviousSet) {
    Run("hatch 0 0 4 0 4 4");
    // Taken before the selection and compared after the statement; the flags do change in between,
    // so they are checked separately below.
    const auto before = Images();
    Select({0});
    Run("sv 382 20");
    Run("explode");
    EXPECT_EQ(Images(), before);
    EXPECT_TRUE(state.store.head->Has(kPrevious));
    EXPECT_FALSE(state.store.head->Has(kSelected));
}

TEST_F(BlockOpsTest, ExplodedCircleBecomesOnePolyline) {
    Run("sv 763 8");  // eight segments for a full circle
    Run("circle 0 0 1");
    Select({0});
    Run("sv 382 5");
    Run("explode");
    ASSERT_EQ(Count(), 2);
    FlatPolyView poly{state.store.head};
    // Eight segments need nine vertices, so the last index is 8. The closing vertex is compared
    // exactly with the start point (1, 0), which leaves no room for rounding from the sine and
    // cosine.
    EXPECT_EQ(poly.lastVertex(), 8);
    EXPECT_EQ(poly.vertex(8), (Point2{1, 0}));
}

TEST_F(BlockOpsTest, ExplodedPointAndHatchBecomeTheirDrawnLines) {
    Run("sv 707 8 706 3");  // a cross of size 2
    Run("point 5 5");
    Select({0});
    Run("sv 382 1");
    Run("explode");
    ASSERT_EQ(Count(), 3);
    FlatPolyView first{Entities()[0]};
    EXPECT_EQ(first.lastVertex(), 1);
    // The arm reaches the size of 2 above the point: 5 + 2 = 7.
    EXPECT_EQ(first.vertex(0), (Point2{5, 7}));
    EXPECT_EQ(first.lineStyle(), 1);  // a point's parts take line style 1
    // The parts took line style 1, yet the current line style must still be the 3 set above.
    EXPECT_EQ(state.values.Integer(kCurrentLineStyle), 3);

    Run("kill");
    Run("hatch 0 0 4 0 4 4");
    Select({0});
    Run("sv 382 4");
    Run("explode");
    EXPECT_GE(Visible(), 3);  // at least its outline
    // The parts are put in front, so the exploded hatch is the last record of the list.
    EXPECT_TRUE(Entities().back()->Has(kErased));
    Run("u");
    EXPECT_EQ(Count(), 1);
}

TEST_F(BlockOpsTest, ExplodedTextBecomesTheStrokesOfItsCharacters) {
    // The characters are read from font files found through this directory, so it must be set
    // before the text is exploded.
    state.programDirectory = Stored(std::string(PLANOREX_TEST_SOURCE_DIR) + "/../data/");
    Run("text 0 0 10 10 0 0 \"L\"");
    Select({0});
    Run("sv 382 6");
    Run("explode");
    EXPECT_GE(Visible(), 1);
    EXPECT_TRUE(Entities().back()->Has(kErased));
    for (EntityRecord* r : Entities()) {
        if (!r->Has(kErased)) {
            EXPECT_EQ(r->entityClass(), kClassFlatPoly);
        }
    }
    EXPECT_EQ(state.store.lastOperation, kUndoExplode);
}

TEST_F(BlockOpsTest, ExplodedDimensionBecomesSimpleRecords) {
    state.programDirectory = Stored(std::string(PLANOREX_TEST_SOURCE_DIR) + "/../data/");
    // Entries 4 and 5 are the end of the dimension line, here (10, 5).
    const double reals[11] = {0, 0, 0, 5, 10, 5, 10, 0, 5, 6, 10};
    CreateDim(state, reals, 0, "10");
    Select({0});
    Run("sv 382 7");
    Run("explode");
    EXPECT_GE(Visible(), 3);  // at least the dimension line and its two extension lines
    for (EntityRecord* r : Entities()) {
        // The exploded dimension is still in the list, marked as erased, so only the live records
        // are compared with the dimension class.
        EXPECT_NE(r->entityClass(), r->Has(kErased) ? 0 : kClassDim);
    }
    EXPECT_EQ(state.store.lastOperation, kUndoExplode);
    Run("u");
    EXPECT_EQ(Count(), 1);
}

// C is used only by B, B only by A, and A by nothing. A purge without a name frees A first; that
// leaves B unused, and then C, so a single pass would not be enough. USED stays because the
// drawing holds an insert of it.
TEST_F(BlockOpsTest, PurgeFreesNestedBlocksPassByPass) {
    BlockDef* c = AddBlock("C");
    BlockDef* b = AddBlock("B");
    BlockDef* a = AddBlock("A");
    BlockDef* used = AddBlock("USED");
    CreateInsert(state, *c, 1, 1, 0, 0, 0);
    MoveHeadInto(b);
    CreateInsert(state, *b, 1, 1, 0, 0, 0);
    MoveHeadInto(a);
    CreateInsert(state, *used, 1, 1, 0, 0, 0);
    Run("purge \"B\"");
    EXPECT_NE(FindBlock(state.store, "B"), nullptr);  // A still uses it
    Run("purge");
    EXPECT_EQ(state.store.blocks, used);
    EXPECT_EQ(used->next, nullptr);
}

// In the statement the first number ignores the tag, the second the layer and the third the
// colour. The kept count covers the two equal lines only, and the third line, which differs in its
// end point, adds one to it.
TEST_F(BlockOpsTest, KilldupComparesLayerColourAndTagUnlessIgnored) {
    struct Case {
        const char* statement;
        int layer, colour;
        float tag;
        int kept;
    };
    const Case cases[] = {
        {"killdup 0 0 0 0", 0, 0, 0, 1}, {"killdup 0 0 0 0", 2, 0, 0, 2}, {"killdup 0 1 0 0", 2, 0, 0, 1},
        {"killdup 0 0 0 0", 0, 5, 0, 2}, {"killdup 0 0 1 0", 0, 5, 0, 1}, {"killdup 0 0 0 0", 0, 0, 3, 2},
        {"killdup 1 0 0 0", 0, 0, 3, 1},
    };
    for (const Case& c : cases) {
        Run("kill");
        Run("line 0 0 1 1");
        Run("line 0 0 1 1");
        Run("line 0 0 2 2");
        // The newest record is the line to (2, 2), so index 1 is the second of the two equal
        // lines.
        EntityRecord* second = Entities()[1];
        second->setLayer(static_cast<std::uint8_t>(c.layer));
        second->setColour(static_cast<std::uint8_t>(c.colour));
        second->setTag(c.tag);
        for (EntityRecord* r : Entities()) {
            r->SetFlag(kSelected, true);
        }
        Run(c.statement);
        EXPECT_EQ(Count(), c.kept + 1) << c.statement << " layer " << c.layer << " colour " << c.colour;
        EXPECT_TRUE(state.store.head->Has(kPrevious));
    }
}

TEST_F(BlockOpsTest, ChangeTouchesOnlyTheRecordsEachFlagIsFor) {
    Run("point 0 0");
    Run("line 0 0 1 1");
    Run("hatch 0 0 1 0 1 1");
    Run("arc 0 0 1 0 0 1");
    for (EntityRecord* r : Entities()) {
        r->SetFlag(kSelected, true);
    }
    Run("sv 705 9 706 5 707 3 708 4");
    // The number is a sum of flags: 120 = 8 + 16 + 32 + 64, in the order listed.
    Run("change 120");  // line type, line style, point style, hatch pattern
    const auto list = Entities();
    EXPECT_EQ(list[0]->Byte(arc::kLineStyle), 5);
    FlatPolyView hatch{list[1]}, line{list[2]}, point{list[3]};
    EXPECT_EQ(hatch.lineType(), 9);
    // The line style takes the low three bits and the hatch pattern the bits above: 5 + 8 * 4 =
    // 37.
    EXPECT_EQ(hatch.style(), 5 + 8 * 4);
    EXPECT_EQ(line.lineType(), 9);
    EXPECT_EQ(line.style(), 5);  // a line has no hatch pattern
    EXPECT_EQ(point.style(), 3);
    EXPECT_EQ(point.lineType(), 0);  // a point has no vertices to carry a line type
}

TEST_F(BlockOpsTest, ChangeRewritesTheNamedProperties) {
    Run("pline 0 0 1 0 1 1");
    Run("text 0 0 1 1 0 5 \"x\"");
    Select({0, 1});
    Run("sv 702 3 703 4 706 2 709 7");
    Run("change 147");  // layer, colour, line style, font
    const auto list = Entities();
    EXPECT_EQ(list[0]->layer(), 3);
    EXPECT_EQ(list[0]->colour(), 4);
    // The font goes into the upper four bits and the justification 5 stays in the lower four, so
    // font 7 gives 0x75.
    EXPECT_EQ(TextView{list[0]}.justify(), 0x75);
    EXPECT_EQ(FlatPolyView{list[1]}.lineStyle(), 2);
    EXPECT_TRUE(list[1]->Has(kPrevious));
    // The change rewrites the records in place and leaves no operation to be undone.
    EXPECT_EQ(state.store.lastOperation, kUndoNone);

    // With switch 34 a by-layer colour becomes the layer's colour.
    state.values.Switch(34) = 1;
    // The record is on layer 3 after the change above, so this is its layer's word. The low byte,
    // 0x0B, is the layer's colour, and colour 0 on the record means by layer.
    state.values.Integer(kFirstLayer + 3) = 0x0000020B;
    list[1]->setColour(0);
    Select({1});
    Run("change 2");
    EXPECT_EQ(list[1]->colour(), 0x0B);
}

}  // namespace
}  // namespace planorex::testing
