// DrawInsert on the raster canvas: the transform, layer 0 and colour inheritance, attributes and
// their count, hidden layers, nesting, and explode mode.
#include "render/insert_draw.h"

#include <gtest/gtest.h>

#include <numbers>

#include "render/entity_draw.h"
#include "render/pens.h"
#include "render/text_draw.h"
#include "tests/render/entity_fixture.h"

namespace planorex {
namespace {

using test::InsertBody;
using test::InsertFields;
using test::PolyBody;

// The member's far end lies 10 units right of the base point. Scaling by 2 makes that 20, and the
// quarter turn points it up, so it lands at (20, 20 + 20) = (20, 40).
TEST(InsertDrawing, MembersFollowPositionScaleAndAngle) {
    test::RasterProgram p;
    // Base (5, 5): the member line from the base point 10 units to the right.
    BlockDef* block = test::AddBlock(p.state, "B", {5, 5}, {PolyBody({{5, 5}, {15, 5}})});
    InsertFields fields;
    fields.position = {20, 20};
    fields.scaleX = 2;
    fields.angle = std::numbers::pi / 2;
    EntityRecord* insert = InsertBody(*block, fields).Link(p.state);
    DrawEntity(p.state, *insert, false);
    EXPECT_NE(p.At(20, 20), test::kGrey);
    EXPECT_NE(p.At(20, 40), test::kGrey);
    // Rows 20 to 40 inclusive make 21 pixels, so this also fails if the line is too long, is
    // shifted or is drawn twice at different places.
    EXPECT_EQ(p.Lit(), 21);
}

// Colour 0 means the colour follows the layer number. A non-zero insert colour wins over both the
// member's colour and its layer. Otherwise the member's own colour counts, then its layer, where
// layer 0 stands for the insert's layer. In the first case, layer 0 becomes 5, so colour 0
// resolves to 5.
TEST(InsertDrawing, LayerZeroMembersTakeTheInsertsLayerAndColours) {
    struct Case {
        const char* what;
        int memberLayer, memberColour, insertLayer, insertColour;
        int expectedColourIndex;
    } cases[] = {
        {"layer 0 member, colours by layer", 0, 0, 5, 0, 5},  {"own colour kept", 0, 3, 5, 0, 3},
        {"insert colour replaces it", 0, 3, 5, 2, 2},         {"member on its own layer", 4, 0, 5, 0, 4},
        {"insert colour over a layer colour", 4, 0, 5, 6, 6},
    };
    for (const Case& c : cases) {
        // A fresh program for each case keeps the block name "B" and the pixels of one case out of
        // the next.
        test::RasterProgram p;
        BlockDef* block = test::AddBlock(p.state, "B", {0, 0},
                                         {PolyBody({{0, 0}, {20, 0}}, c.memberLayer, c.memberColour)});
        InsertFields fields;
        fields.position = {10, 10};
        fields.layer = c.insertLayer;
        fields.colour = c.insertColour;
        EntityRecord* insert = InsertBody(*block, fields).Link(p.state);
        DrawEntity(p.state, *insert, false);
        EXPECT_EQ(p.At(15, 10), p.ColourOf(c.expectedColourIndex)) << c.what;
    }
}

// A width of 3 centred on row 10 covers rows 9 to 11. Both neighbours are probed because a line
// one pixel wide would light row 10 alone.
TEST(InsertDrawing, InsertWidthReplacesTheMembersWidth) {
    test::RasterProgram p;
    BlockDef* block = test::AddBlock(p.state, "B", {0, 0}, {PolyBody({{0, 0}, {20, 0}})});
    InsertFields fields;
    fields.position = {10, 10};
    fields.width = 3;
    DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
    EXPECT_NE(p.At(15, 11), test::kGrey);
    EXPECT_NE(p.At(15, 9), test::kGrey);
}

TEST(InsertDrawing, SelectedInsertHighlightsItsMembers) {
    test::RasterProgram p;
    // The member has its own colour 3, so the pixel check proves that the highlight colour beats
    // an explicit member colour as well as a layer colour.
    BlockDef* block = test::AddBlock(p.state, "B", {0, 0}, {PolyBody({{0, 0}, {20, 0}}, 0, 3)});
    InsertFields fields;
    fields.position = {10, 10};
    EntityRecord* insert = InsertBody(*block, fields).Link(p.state);
    insert->SetFlag(kSelected, true);
    DrawEntity(p.state, *insert, false);
    EXPECT_EQ(p.At(15, 10), static_cast<Colour>(p.state.values.Integer(kHighlightColour)));
    // The member itself stays unselected.
    EXPECT_FALSE(block->entities->Has(kSelected));
}

// The texts a DrawInsert shows, drawn directly for comparison.
void ExpectTexts(test::RasterProgram& drawn, const std::vector<std::pair<Point2, std::string>>& texts) {
    // The reference canvas must have the same size as the drawn one, because the two pixel buffers
    // are compared whole.
    test::RasterProgram expected(drawn.raster.Width(), drawn.raster.Height());
    PenSource pen;
    pen.kind = kClassText;
    SetEntityPen(expected.state, pen, false);
    for (const auto& [p, text] : texts) {
        DrawText(expected.state, false, true, 0, p.x, p.y, 8, 8, 0, 0, 0, text);
    }
    // Without this check, two empty canvases would compare equal and a test that drew no text
    // would pass.
    EXPECT_GT(expected.Lit(), 0);
    // Comparing every pixel also catches text that should not be there, so callers list only the
    // texts they expect and need no check for the missing ones.
    EXPECT_EQ(drawn.raster.Pixels(), expected.raster.Pixels());
}

// Definitions are paired with the insert's positions and values by order: the first gets "one" at
// (10, 10), the second "two" at (10, 50). The third has no entry, and must neither show its
// default "d3" nor read past the two stored values.
TEST(InsertDrawing, AttributesBeyondTheInsertsCountAreNotDrawn) {
    test::RasterProgram p(120, 120);
    BlockDef* block = test::AddBlock(
        p.state, "B", {0, 0},
        {test::AttDefBody("FIRST", "d1", 1, {0, 0}, 8), test::AttDefBody("SECOND", "d2", 1, {0, 20}, 8),
         test::AttDefBody("THIRD", "d3", 1, {0, 40}, 8)});
    InsertFields fields;
    fields.position = {100, 100};  // the definitions' own positions do not count
    fields.attPositions = {{10, 10}, {10, 50}};
    fields.attValues = {"one", "two"};
    DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
    ExpectTexts(p, {{{10, 10}, "one"}, {{10, 50}, "two"}});
    // Both drawing-state flags must be clear once the insert is done, or they would affect
    // whatever is drawn next.
    EXPECT_FALSE(p.state.drawingState.textOverride);
    EXPECT_FALSE(p.state.drawingState.showHiddenLayers);
}

// The flag value picks the text: 0 shows the definition's default and ignores the insert's value,
// 1 shows the insert's value, and 0x81 shows nothing. Constant and invisible definitions still use
// up an entry, which is why the third definition appears at the third position, (10, 70), and not
// at an earlier one.
TEST(InsertDrawing, ConstantAttributesShowTheirDefaultInvisibleOnesNothing) {
    test::RasterProgram p(120, 120);
    BlockDef* block = test::AddBlock(
        p.state, "B", {0, 0},
        {test::AttDefBody("C", "fixed", 0, {0, 0}, 8), test::AttDefBody("H", "hidden", 0x81, {0, 0}, 8),
         test::AttDefBody("V", "x", 1, {0, 0}, 8)});
    InsertFields fields;
    fields.position = {0, 0};
    fields.attPositions = {{10, 10}, {10, 40}, {10, 70}};
    fields.attValues = {"ignored", "secret", "shown"};
    DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
    ExpectTexts(p, {{{10, 10}, "fixed"}, {{10, 70}, "shown"}});
}

TEST(InsertDrawing, AttributeDefinitionOutsideAnInsertShowsItsTag) {
    test::RasterProgram p(120, 120);
    // The definition is linked straight into the drawing instead of into a block, so no insert
    // supplies a value. Its tag is shown then, not its default text.
    EntityRecord* att = test::AttDefBody("TAG", "default", 1, {10, 10}, 8).Link(p.state);
    DrawEntity(p.state, *att, false);
    ExpectTexts(p, {{{10, 10}, "TAG"}});
}

// Switch 23 only rescues members whose own layer is off. In the last case it is on, yet nothing
// appears, because the layer of the insert itself is off.
TEST(InsertDrawing, HiddenLayers) {
    struct Case {
        const char* what;
        int memberLayer, insertLayer;
        bool switch23;
        bool drawn;
    } cases[] = {
        {"member on a layer that is off, switch 23 on", 3, 0, true, true},
        {"member on a layer that is off, switch 23 off", 3, 0, false, false},
        {"insert on a layer that is off", 0, 3, true, false},
    };
    for (const Case& c : cases) {
        test::RasterProgram p;
        // The off bit is OR-ed in so that whatever else the layer's value holds stays intact.
        p.state.values.Integer(kFirstLayer + 3) |= static_cast<std::int32_t>(kLayerOff);
        p.state.values.Switch(kMembersOnHiddenLayers) = c.switch23 ? 1 : 0;
        BlockDef* block = test::AddBlock(p.state, "B", {0, 0}, {PolyBody({{0, 0}, {20, 0}}, c.memberLayer)});
        InsertFields fields;
        fields.position = {10, 10};
        fields.layer = c.insertLayer;
        DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
        EXPECT_EQ(p.Lit() > 0, c.drawn) << c.what;
        EXPECT_FALSE(p.state.drawingState.showHiddenLayers);
    }
}

// The inner position is scaled by the outer insert too: (0, 10) becomes (0, 20), which puts the
// inner origin at (30, 50) and not at (30, 40).
TEST(InsertDrawing, NestedInsertsCompoundTheirTransforms) {
    test::RasterProgram p;
    BlockDef* inner =
        test::AddBlock(p.state, "IN", {0, 0}, {PolyBody({{0, 0}, {10, 0}}), test::CircleBody({0, 0}, 3)});
    InsertFields innerFields;
    innerFields.position = {0, 10};
    BlockDef* outer =
        test::AddBlock(p.state, "OUT", {0, 0}, {InsertBody(*inner, innerFields), PolyBody({{0, 0}, {0, 5}})});
    InsertFields fields;
    fields.position = {30, 30};
    // Equal scales on both axes keep the inner circle round, so one radius describes it in the
    // checks below.
    fields.scaleX = fields.scaleY = 2;
    DrawEntity(p.state, *InsertBody(*outer, fields).Link(p.state), false);
    // The inner line from (30, 50) to (50, 50), its circle of radius 6 about (30, 50), the outer
    // line from (30, 30) to (30, 40).
    EXPECT_NE(p.At(50, 50), test::kGrey);
    EXPECT_NE(p.At(36, 50), test::kGrey);
    EXPECT_NE(p.At(30, 56), test::kGrey);
    EXPECT_NE(p.At(30, 35), test::kGrey);
    // Row 42 lies between the end of the outer line at 40 and the bottom of the circle at 50 - 6 =
    // 44, so it must stay background.
    EXPECT_EQ(p.At(30, 42), test::kGrey);
}

// Erasing has to touch exactly the pixels that drawing touched. The rotation by 0.3 makes this
// stricter than an axis-aligned picture would, since any difference in rounding between the two
// passes leaves lit pixels behind.
TEST(InsertDrawing, ErasingAnInsertRemovesItsPicture) {
    test::RasterProgram p;
    BlockDef* block = test::AddBlock(p.state, "B", {0, 0},
                                     {PolyBody({{0, 0}, {20, 10}}, 0, 0, 3), test::CircleBody({5, 5}, 8)});
    InsertFields fields;
    fields.position = {40, 40};
    fields.angle = 0.3;
    EntityRecord* insert = InsertBody(*block, fields).Link(p.state);
    DrawEntity(p.state, *insert, false);
    EXPECT_GT(p.Lit(), 0);
    DrawEntity(p.state, *insert, true);
    EXPECT_EQ(p.Lit(), 0);
}

// Shared setup for explode mode: a block with a line, a circle and a nested insert, placed at (20,
// 20) on layer 7. The test framework builds a new fixture for each test, so every test starts with
// the insert as the only record in the drawing's list.
struct ExplodeTest : ::testing::Test {
    test::RasterProgram p;
    BlockDef* inner = nullptr;
    BlockDef* block = nullptr;
    EntityRecord* insert = nullptr;

    void SetUp() override {
        inner = test::AddBlock(p.state, "IN", {0, 0}, {PolyBody({{0, 0}, {1, 0}})});
        InsertFields innerFields;
        innerFields.position = {0, 0};
        block = test::AddBlock(p.state, "B", {0, 0},
                               {PolyBody({{0, 0}, {10, 0}}, 0, 1), test::CircleBody({0, 0}, 4, 2),
                                InsertBody(*inner, innerFields)});
        // The first member is given flags and a tag on purpose, so that a test can tell whether
        // its copy starts out clean or inherits them.
        block->entities->SetFlag(kSelected | kPrevious, true);
        block->entities->setTag(5.0f);
        InsertFields fields;
        fields.position = {20, 20};
        fields.layer = 7;
        insert = InsertBody(*block, fields).Link(p.state);
    }
    // Counts the records of the drawing itself. Block members are kept apart from this list, so
    // the result is 1 before an explode and grows by one with each copy.
    int ListLength() {
        int n = 0;
        for (EntityRecord* e = p.state.store.head; e != nullptr; e = e->next) {
            ++n;
        }
        return n;
    }
};

TEST_F(ExplodeTest, CopiesOneLevelIntoTheDrawing) {
    EXPECT_TRUE(DrawInsert(p.state, true, *insert, false));
    ASSERT_EQ(ListLength(), 4);
    // Newest first: the nested insert, the circle, the line; then the insert itself.
    EntityRecord* nested = p.state.store.head;
    EntityRecord* circle = nested->next;
    EntityRecord* line = circle->next;
    EXPECT_EQ(line->next, insert);
    EXPECT_EQ(nested->entityClass(), kClassInsert);
    EXPECT_EQ(InsertView{nested}.position(), (Point2{20, 20}));
    EXPECT_EQ(ArcView{circle}.centre(), (Point2{20, 20}));
    EXPECT_EQ(FlatPolyView{line}.vertex(1), (Point2{30, 20}));
    // The block's line was marked selected and previous with tag 5 in SetUp; the copy must carry
    // neither the flags nor the tag.
    EXPECT_EQ(line->flags(), 0);
    EXPECT_EQ(line->tag(), 0.0f);
    // Without switch 55 the copies keep their layers: layer 0 stays 0.
    EXPECT_EQ(line->layer(), 0);
    EXPECT_EQ(line->colour(), 1);
    // They are drawn, the nested insert as an insert.
    EXPECT_NE(p.At(25, 20), test::kGrey);
}

TEST_F(ExplodeTest, SwitchFiftyFiveMovesTheCopiesToTheInsertsLayer) {
    p.state.values.Switch(kExplodeToInsertLayer) = 1;
    EXPECT_TRUE(DrawInsert(p.state, true, *insert, false));
    // New records are linked in front of the insert, so walking from the head up to it visits just
    // the copies. Among them is the line, whose member layer is 0.
    for (EntityRecord* e = p.state.store.head; e != insert; e = e->next) {
        EXPECT_EQ(e->layer(), 7);
    }
}

// Layer 7 is the insert's own layer. Drawing an insert on such a layer shows nothing, but
// exploding still has to produce all three copies.
TEST_F(ExplodeTest, ExplodesOnALayerThatIsOff) {
    p.state.values.Integer(kFirstLayer + 7) |= static_cast<std::int32_t>(kLayerOff);
    EXPECT_TRUE(DrawInsert(p.state, true, *insert, false));
    EXPECT_EQ(ListLength(), 4);
}

TEST_F(ExplodeTest, MemoryRunningOutKeepsTheCopiesMadeSoFar) {
    // Set after SetUp has made its records, so the one allowed allocation goes to the copy of the
    // line and the circle's copy fails. The list then holds that copy and the insert.
    p.state.store.allocationsBeforeFailure = 1;
    EXPECT_FALSE(DrawInsert(p.state, true, *insert, false));
    EXPECT_EQ(ListLength(), 2);
    EXPECT_EQ(p.state.store.head->entityClass(), kClassFlatPoly);
    EXPECT_EQ(p.state.values.Switch(kFailureFlag), 1);
    // The early exit after a failure has to reset the drawing state just as a full run does.
    EXPECT_FALSE(p.state.drawingState.showHiddenLayers);
}

TEST(InsertDrawing, NestingBeyondTheLimitIsNotDrawn) {
    // The canvas is 300 wide so that even the deepest chain would land on it: the last insert
    // moves the line to x 296. An empty picture at the end therefore comes from the nesting limit
    // and not from clipping.
    test::RasterProgram p(300, 10);
    // Block 0 holds a line; block i inserts block i - 1, moved one unit to the right.
    BlockDef* block = test::AddBlock(p.state, "B0", {0, 0}, {PolyBody({{0, 0}, {0, 5}})});
    InsertFields fields;
    fields.position = {0, 0};
    for (int i = 1; i <= kMaxInsertNesting + 40; ++i) {
        InsertFields step;
        step.position = {1, 0};
        block = test::AddBlock(p.state, "B" + std::to_string(i), {0, 0}, {InsertBody(*block, step)});
        if (i == kMaxInsertNesting - 1) {
            DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
            // The deepest insert that is drawn: 256 levels down to block 0, whose line lands at x 255.
            EXPECT_NE(p.At(kMaxInsertNesting - 1, 3), test::kGrey);
            // The line covers rows 0 to 5, six pixels, and no other level adds any.
            EXPECT_EQ(p.Lit(), 6);
        }
    }
    // The picture from the permitted depth has to go first, or its six pixels would be counted
    // below.
    p.raster.Clear(test::kGrey);
    DrawEntity(p.state, *InsertBody(*block, fields).Link(p.state), false);
    EXPECT_EQ(p.Lit(), 0);
    // The depth counter must return to 0 even when the chain is cut off, otherwise later inserts
    // would start part of the way to the limit.
    EXPECT_EQ(p.state.drawingState.insertDepth, 0);
}

}  // namespace
}  // namespace planorex
