// The entity value block (etsv, svte, svte create) and the statements and functions on the current
// entity and on blocks.
#include <cstring>

#include "edit_fixture.h"

namespace planorex::testing {
namespace {

// Reads results where the statements leave them. etsv fills the value block from the next selected
// entity, the tests change numbers in it, and svte writes them back or makes a new entity from
// them. The reals start at 788; the integers hold the class, the count and the properties.
class ValuesTest : public EditTest {
  protected:
    double R(int n) { return state.values.Real(n); }
    std::int32_t I(int n) { return state.values.Integer(n); }
    std::string Var(int n) { return state.interpreter.area.Variable(n); }
};

TEST_F(ValuesTest, EtsvWalksTheSelectedEntitiesInListOrder) {
    Run("line 0 0 1 1");
    Run("circle 5 6 2");
    Run("point 9 9");
    state.store.head->next->SetFlag(kSelected, true);        // the circle
    state.store.head->next->next->SetFlag(kSelected, true);  // the line
    state.values.Real(kSelectedCount) = 2;

    Run("etsv");
    EXPECT_EQ(I(kValueBlockClass), 2);
    EXPECT_EQ(R(788), 5);
    EXPECT_EQ(R(790), 7);
    EXPECT_EQ(R(793), 6);
    Run("etsv");
    EXPECT_EQ(I(kValueBlockClass), 1);
    EXPECT_EQ(I(kValueBlockCount), 1);
    EXPECT_EQ(R(790), 1);
    Run("etsv");
    EXPECT_EQ(state.store.currentEntity, nullptr);
    EXPECT_EQ(I(kValueBlockClass), 1) << "nothing copied at the end";
    Run("etsv");
    EXPECT_EQ(I(kValueBlockClass), 2) << "from the head again";
}

TEST_F(ValuesTest, EtsvWithNothingSelectedLeavesTheBlockAlone) {
    Run("line 0 0 1 1");
    state.values.Real(788) = 42;
    Run("etsv");
    EXPECT_EQ(state.store.currentEntity, nullptr);
    EXPECT_EQ(R(788), 42);
}

TEST_F(ValuesTest, EtsvOneRemovesTheCurrentEntity) {
    Run("line 0 0 1 1");
    Run("line 2 2 3 3");
    Run("line 4 4 5 5");
    SelectAll();
    Run("etsv");
    Run("etsv 1");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(R(kSelectedCount), 2);
    EXPECT_EQ(R(788), 2) << "the next entity after the removed head";
    Run("etsv 1");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(R(788), 0);
    Run("etsv 1");
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(state.store.currentEntity, nullptr);
    EXPECT_EQ(R(kSelectedCount), 0);
}

TEST_F(ValuesTest, PointKeepsLineTypeAndPatternValuesButHatchSplitsItsStyle) {
    state.values.Integer(kCurrentPointStyle) = 21;
    state.values.Integer(kCurrentLineType) = 4;
    state.values.Integer(kCurrentLineStyle) = 2;
    state.values.Integer(kCurrentHatchPattern) = 5;
    state.values.Real(1322) = 7.5;
    Run("point 3 4");
    Run("hatch 0 0 1 0 1 1");
    SelectAll();
    // The hatch is newer, so it comes first. Its style splits into line style 2 and pattern 5.
    Run("etsv");
    EXPECT_EQ(I(398), 4);
    EXPECT_EQ(I(400), 2);
    EXPECT_EQ(I(401), 5);
    EXPECT_EQ(R(kValueSize), 7.5);
    // Markers in the two integers that a point must not touch. Its style 21 would split into 5 and
    // 2 (5 + 8 * 2), but arrives whole in 400.
    state.values.Integer(398) = 111;
    state.values.Integer(401) = 222;
    Run("etsv");
    EXPECT_EQ(I(400), 21) << "a point's style byte unsplit";
    EXPECT_EQ(I(398), 111);
    EXPECT_EQ(I(401), 222);
    EXPECT_EQ(I(kValueBlockCount), 0);
}

TEST_F(ValuesTest, EveryClassFillsItsReals) {
    state.interpreter.area.Set(1, "T");
    Run("text 1 2 3 4 0.5 33 \"abc\"");
    Run("atrdef 5 6 7 8 0.25 17 1");
    BlockDef* block = AddBlock("BLK");
    Run("qvdref 11 12 2 3 0.75 \"x\"");
    EntityRecord* ref = state.store.head;
    // The reference is taken off the list while the block and its insert are made and is put back
    // in front of them below. etsv then meets reference, insert, attribute definition and text, in
    // that order.
    state.store.head = ref->next;
    state.creation.attDef = {"A", "", "", 1};
    CreateAttDef(state, 0, 1, 0, 1, 1, 0);
    MoveHeadInto(block);
    Run("insert \"BLK\" 2 3 0 10 20");
    ref->next = state.store.head;
    state.store.head = ref;
    SelectAll();
    Run("etsv");  // drawing reference
    EXPECT_EQ(I(kValueBlockClass), 14);
    // References and inserts share one layout: scales in 788 and 789, angle in 790, position in
    // 791 and 792.
    EXPECT_EQ(R(788), 2);
    EXPECT_EQ(R(790), 0.75);
    EXPECT_EQ(R(791), 11);
    EXPECT_EQ(R(792), 12);
    Run("etsv");  // insert
    EXPECT_EQ(I(kValueBlockClass), 10);
    EXPECT_EQ(I(kValueBlockCount), 1);
    EXPECT_EQ(R(788), 2);
    EXPECT_EQ(R(789), 3);
    EXPECT_EQ(R(791), 10);
    // The definition lies at 1, 0 in the block. With scales 2 and 3 and the insert at 10, 20 the
    // attribute comes to 10 + 2 * 1 = 12 and 20 + 3 * 0 = 20.
    EXPECT_EQ(R(793), 12) << "the attribute position";
    EXPECT_EQ(R(794), 20);
    Run("etsv");  // attribute definition
    EXPECT_EQ(I(kValueBlockClass), 5);
    EXPECT_EQ(I(399), 17);
    EXPECT_EQ(R(791), 8);
    Run("etsv");  // text
    EXPECT_EQ(I(kValueBlockClass), 3);
    EXPECT_EQ(I(399), 33);
    EXPECT_EQ(R(792), 0.5);
}

TEST_F(ValuesTest, SvteWritesBackWithoutChangingTheVertexCount) {
    Run("pline 0 0 1 1 2 0");
    SelectAll();
    Run("etsv");
    // The count in the block is not taken over: the record keeps its three vertices, 3 * 16 = 48
    // bytes, so the real in 794, the x of a fourth, is not written.
    state.values.Integer(kValueBlockCount) = 10;
    state.values.Real(788) = -5;
    state.values.Real(792) = 7;
    state.values.Real(794) = 99;  // beyond the last vertex
    state.values.Integer(kValueLayer) = 8;
    state.values.Integer(kValueLineStyle) = 9;  // read as 1
    state.values.Integer(kValueHatchPattern) = 2;
    state.values.Switch(kDrawingModified) = 0;
    Run("svte");
    EntityRecord* r = state.store.head;
    FlatPolyView p{r};
    EXPECT_EQ(p.lastVertex(), 2);
    EXPECT_EQ(RecordSize(*r), 20 + 48);
    EXPECT_EQ(p.vertex(0), (Point2{-5, 0}));
    EXPECT_EQ(p.vertex(2), (Point2{7, 0}));
    EXPECT_EQ(r->layer(), 8);
    // Style and pattern share one number, style + 8 * pattern: 1 + 8 * 2 = 17.
    EXPECT_EQ(p.style(), 1 + 8 * 2);
    EXPECT_EQ(state.values.Switch(kDrawingModified), 1);

    // The largest colour is 255. The check comes before the writing, so a value out of range
    // changes none of the record.
    state.values.Integer(kValueColour) = 256;
    Run("svte");
    EXPECT_TRUE(state.interpreter.errorFlag);
    EXPECT_EQ(r->colour(), 0) << "nothing written after a range error";
    EXPECT_EQ(r->layer(), 8);
}

TEST_F(ValuesTest, SvteInsertNeedsANonZeroScale) {
    BlockDef* block = AddBlock("B");
    Run("point 0 0");
    MoveHeadInto(block);
    Run("insert \"B\" 1 1 0 3 4");
    SelectAll();
    Run("etsv");
    state.values.Real(788) = 0;
    state.values.Real(791) = 50;
    // The zero scale refuses the whole write, so the new x of 50 is not taken either. It stays in
    // the value block, and the next svte, with scale 2, writes it.
    Run("svte");
    EXPECT_EQ(InsertView{state.store.head}.position(), (Point2{3, 4}));
    state.values.Real(788) = 2;
    Run("svte");
    EXPECT_EQ(InsertView{state.store.head}.position(), (Point2{50, 4}));
    EXPECT_EQ(InsertView{state.store.head}.scaleX(), 2);
    EXPECT_EQ(BlockOf(state.store, *state.store.head), block) << "the block link is no real";
}

// Without a type, svte create takes the class and the strings from the current entity and the
// numbers and properties from the value block. The current properties differ on purpose: the copy
// must get layer 3, and layer 9 must be current again afterwards.
TEST_F(ValuesTest, SvteCreateCopiesTheCurrentEntity) {
    state.values.Integer(kCurrentLayer) = 3;
    Run("text 1 2 3 4 0.5 33 \"copy me\"");
    Run("arc 0 0 1 0 0 1");
    SelectAll();
    Run("etsv");
    Run("etsv");  // the text
    state.values.Real(788) = 100;
    state.values.Integer(kCurrentLayer) = 9;
    Run("svte create");
    EntityRecord* copy = state.store.head;
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(copy->entityClass(), kClassText);
    EXPECT_EQ(copy->layer(), 3) << "properties from the value block";
    EXPECT_EQ(TextView{copy}.text(), "copy me");
    EXPECT_EQ(TextView{copy}.position(), (Point2{100, 2}));
    EXPECT_EQ(TextView{copy}.justify(), 33);
    EXPECT_EQ(I(kCurrentLayer), 9) << "current properties restored";
    EXPECT_FALSE(copy->Has(kSelected));
    EXPECT_EQ(state.store.lastOperation, kUndoText);

    // With a type: a polyline of the vertices from 788, hatched when 401 is not 0.
    state.values.Integer(kValueHatchPattern) = 3;
    state.values.Integer(kValueLineStyle) = 2;
    state.values.Real(kValueSize) = 4;
    for (int i = 0; i < 8; ++i) {
        state.values.Real(788 + i) = i;
    }
    // Type 1 with last vertex 3 reads four points from 788, so the last is 6, 7. The style becomes
    // 2 + 8 * 3 = 26.
    Run("svte create 1 3");
    FlatPolyView hatch{state.store.head};
    EXPECT_EQ(hatch.lastVertex(), 3);
    EXPECT_EQ(hatch.style(), 2 + 8 * 3);
    EXPECT_EQ(hatch.size(), 4.0f);
    EXPECT_EQ(hatch.vertex(3), (Point2{6, 7}));
    Run("svte create 3 \"new\" \"text\"");
    EXPECT_EQ(TextView{state.store.head}.text(), "newtext");
    const int before = Count();
    // Neither type can be created this way; the entity count must not change.
    Run("svte create 15");
    Run("svte create 7");
    EXPECT_EQ(Count(), before);
}

TEST_F(ValuesTest, SvteCreateOfAnInsertKeepsItsAttributeValues) {
    BlockDef* block = AddBlock("BLK");
    state.creation.attDef = {"A", "", "", 1};
    CreateAttDef(state, 0, 1, 0, 1, 1, 0);
    MoveHeadInto(block);
    state.interpreter.area.Set(1, "the value");
    Run("insert \"BLK\" 1 1 0 0 0");
    // The insert took its value from variable 1. Emptied here, the variable can no longer supply
    // it, so the copy's value can only come from the source record.
    state.interpreter.area.Set(1, "");
    SelectAll();
    Run("etsv");
    state.values.Real(791) = 5;
    Run("svte create");
    EntityRecord* copy = state.store.head;
    ASSERT_EQ(copy->entityClass(), kClassInsert);
    EXPECT_EQ(copy->ShortString(UnpackInsertValues(*copy)[0]), "the value");
    EXPECT_EQ(InsertView{copy}.position(), (Point2{5, 0}));
}

TEST_F(ValuesTest, EtextAndEbatrReplaceTheRecordWhenTheLengthChanges) {
    Run("text 0 0 1 1 0 0 \"abc\"");
    Run("line 0 0 1 1");
    SelectAll();
    CommitAndMark(state);
    Run("etsv");
    Run("etsv");
    EntityRecord* old = state.store.currentEntity;
    Run("etext \"xyz\"");
    EXPECT_EQ(state.store.currentEntity, old) << "same length: in place";
    Run("etext \"longer text\"");
    EntityRecord* now = state.store.currentEntity;
    EXPECT_EQ(TextView{now}.text(), "longer text");
    EXPECT_EQ(state.store.head->next, now);
    EXPECT_EQ(RecordSize(*now), 57 + 11);
    EXPECT_TRUE(now->Has(kSelected));
    EXPECT_EQ(Text("etext"), "longer text");
    Run("edim \"not a dimension\"");
    EXPECT_EQ(TextView{state.store.currentEntity}.text(), "longer text");

    BlockDef* block = AddBlock("B");
    for (int k = 0; k < 2; ++k) {
        state.creation.attDef = {"T" + std::to_string(k), "def", "prompt", 1};
        CreateAttDef(state, 0, 1, 0, 1, 1, 0);
        MoveHeadInto(block);
    }
    state.interpreter.area.Set(1, "one");
    state.interpreter.area.Set(2, "two");
    Run("insert \"B\" 1 1 0 0 0");
    state.store.head->SetFlag(kSelected, true);
    state.store.currentEntity = nullptr;
    Run("etsv");
    ASSERT_EQ(state.store.currentEntity->entityClass(), kClassInsert);
    Run("ebatr 2 \"second value\"");
    EntityRecord* ins = state.store.currentEntity;
    EXPECT_EQ(state.store.head, ins);
    EXPECT_EQ(ins->ShortString(UnpackInsertValues(*ins)[0]), "one");
    EXPECT_EQ(ins->ShortString(UnpackInsertValues(*ins)[1]), "second value");
    EXPECT_EQ(Number("ebatr 2"), 1);
    EXPECT_EQ(Var(1), "T1");
    EXPECT_EQ(Var(2), "second value");
    EXPECT_EQ(Var(3), "prompt");
    Run("ebatr 0 x");
    Run("ebatr 3 x");
    EXPECT_EQ(state.store.currentEntity, ins);
    // The two values may hold 256 bytes together, length bytes included.
    state.interpreter.area.Set(5, std::string(127, 'a'));
    state.interpreter.area.Set(6, std::string(126, 'b'));
    Run("ebatr 2 5$ 6$");
    EXPECT_EQ(state.values.Switch(kAttributeOverflow), 1);
    EXPECT_EQ(state.store.currentEntity, ins);
    state.interpreter.area.Set(6, std::string(123, 'b'));
    Run("ebatr 2 5$ 6$");
    EXPECT_EQ(state.values.Switch(kAttributeOverflow), 0);
    EXPECT_EQ(
        state.store.currentEntity->ShortString(UnpackInsertValues(*state.store.currentEntity)[1]).size(),
        250u);
}

TEST_F(ValuesTest, EbnameWantsAsManyAttributeDefinitions) {
    BlockDef* a = AddBlock("A1");
    BlockDef* b = AddBlock("B1");
    BlockDef* c = AddBlock("C1");
    state.creation.attDef = {"T", "", "", 1};
    CreateAttDef(state, 0, 0, 0, 1, 1, 0);
    MoveHeadInto(a);
    CreateAttDef(state, 0, 0, 0, 1, 1, 0);
    MoveHeadInto(c);
    Run("line 0 0 1 1");
    MoveHeadInto(b);
    Run("insert \"A1\" 1 1 0 0 0");
    state.store.head->SetFlag(kSelected, true);
    Run("etsv");
    EXPECT_EQ(Text("ebname"), "A1");
    // B1 has no attribute definition while the insert carries one value, so the change is refused.
    // C1 has one, like A1, and is accepted.
    Run("ebname \"B1\"");
    EXPECT_EQ(Text("ebname"), "A1");
    Run("ebname \"C1\"");
    EXPECT_EQ(Text("ebname"), "C1");
    Run("ebname \"NONE\"");
    EXPECT_EQ(Text("ebname"), "C1");
}

TEST_F(ValuesTest, EunselTogglesAndEdrawNeedsACurrentEntity) {
    // Both statements run without a current entity and must do nothing.
    Run("edraw");
    Run("eunsel");
    Run("line 0 0 1 1");
    SelectAll();
    Run("etsv");
    Run("eunsel");
    EXPECT_FALSE(state.store.head->Has(kSelected));
    EXPECT_EQ(R(kSelectedCount), 0);
    Run("eunsel");
    EXPECT_TRUE(state.store.head->Has(kSelected));
    EXPECT_EQ(R(kSelectedCount), 1);
}

TEST_F(ValuesTest, BlockFunctions) {
    BlockDef* inner = AddBlock("INNER");
    Run("line 0 0 1 1");
    MoveHeadInto(inner);
    Run("point 0 0");
    MoveHeadInto(inner);
    BlockDef* outer = AddBlock("OUTER");
    state.creation.attDef = {"TAG1", "d1", "p1", 0};
    CreateAttDef(state, 0, 0, 0, 1, 1, 0);
    MoveHeadInto(outer);
    state.creation.attDef = {"TAG2", "d2", "p2", 3};
    CreateAttDef(state, 0, 0, 0, 1, 1, 0);
    MoveHeadInto(outer);
    Run("insert \"INNER\" 1 1 0 0 0");
    MoveHeadInto(outer);
    state.creation.attDef = {"LATE", "", "", 1};
    CreateAttDef(state, 0, 0, 0, 1, 1, 0);
    MoveHeadInto(outer);

    // Only the definitions before the first other entity count: LATE comes after the insert and is
    // left out, and batrdef 3 finds nothing for the same reason.
    EXPECT_EQ(Number("nrab \"OUTER\""), 2);
    EXPECT_EQ(Number("nreb \"OUTER\""), 4);
    // The insert counts as the two members of INNER: 3 + 2 = 5.
    EXPECT_EQ(Number("nreeb \"OUTER\""), 5);
    EXPECT_EQ(Number("nrab \"NONE\""), -1);
    EXPECT_EQ(Number("nreb \"NONE\""), -1);
    EXPECT_EQ(Number("nreeb \"NONE\""), -1);
    // The result is the definition's flags, 3 for TAG2; its three strings go into variables 1 to
    // 3.
    EXPECT_EQ(Number("batrdef 2 \"OUTER\""), 3);
    EXPECT_EQ(Var(1), "TAG2");
    EXPECT_EQ(Var(2), "d2");
    EXPECT_EQ(Var(3), "p2");
    EXPECT_EQ(Number("batrdef 3 \"OUTER\""), 0);
    EXPECT_EQ(Var(1), "");
    // Numbers follow the block list, newest first. Those below 1 are read as 1, and one past the
    // end gives an empty string.
    EXPECT_EQ(Text("bname 1"), "OUTER");
    EXPECT_EQ(Text("bname -4"), "OUTER");
    EXPECT_EQ(Text("bname 2"), "INNER");
    EXPECT_EQ(Text("bname 3"), "");

    // The strings are joined to form the new name. The second bren is refused because INNER2 is
    // already taken.
    Run("bren \"INNER\" \"IN\" \"NER2\"");
    EXPECT_EQ(inner->name, "INNER2");
    EXPECT_EQ(Number("nreeb \"OUTER\""), 5) << "inserts follow the renamed block";
    Run("bren \"OUTER\" \"INNER2\"");
    EXPECT_EQ(outer->name, "OUTER");
}

TEST_F(ValuesTest, OffAndOfflockLookAtTheLayersInUse) {
    state.values.Integer(kCurrentLayer) = 5;
    Run("line 0 0 1 1");
    EXPECT_EQ(Number("off"), 0);
    // Locked is not off, so only offlock reports it. Layer 6 is then switched off but carries no
    // entity and does not count.
    state.values.Integer(kFirstLayer + 5) |= static_cast<std::int32_t>(kLayerLocked);
    EXPECT_EQ(Number("off"), 0);
    EXPECT_EQ(Number("offlock"), 1);
    state.values.Integer(kFirstLayer + 6) |= static_cast<std::int32_t>(kLayerOff);
    EXPECT_EQ(Number("off"), 0);
    state.values.Integer(kFirstLayer + 5) |= static_cast<std::int32_t>(kLayerOff);
    EXPECT_EQ(Number("off"), 1);
    // An erased entity no longer keeps its layer in use.
    state.store.head->SetFlag(kErased, true);
    EXPECT_EQ(Number("off"), 0);
}

TEST_F(ValuesTest, ToplistKillAndName) {
    Run("line 0 0 1 1");
    Run("text 0 0 1 1 0 0 \"a\"");
    Run("circle 0 0 1");
    Run("text 0 0 1 1 0 0 \"b\"");
    Run("toplist 2");
    EXPECT_EQ(state.store.head->entityClass(), kClassArc);
    Run("toplist 3");
    std::vector<EntityRecord*> list = Entities();
    EXPECT_EQ(TextView{list[0]}.text(), "a");
    EXPECT_EQ(TextView{list[1]}.text(), "b");
    EXPECT_EQ(list[2]->entityClass(), kClassArc);
    Run("toplist 0");
    EXPECT_EQ(Entities().back(), list[0]);
    EXPECT_EQ(Text("name"), "NONAME.QVD");

    SelectAll();
    Run("etsv");
    Run("kill");
    EXPECT_EQ(state.store.head, nullptr);
    EXPECT_EQ(state.store.currentEntity, nullptr);
    EXPECT_EQ(state.store.lastOperation, kUndoNone);
    EXPECT_EQ(R(kSelectedCount), 0);
}

TEST_F(ValuesTest, SortSvxyAndUdsl) {
    const double points[] = {3, 0, 1, 5, 2, 2, 0, 9};
    for (int i = 0; i < 8; ++i) {
        state.values.Real(788 + i) = points[i];
    }
    // Whole points move, so each y stays with its x. The order is ascending by x, or by y when the
    // last argument is 1.
    Run("sort xy 0 3");
    const double byX[] = {0, 9, 1, 5, 2, 2, 3, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(R(788 + i), byX[i]) << i;
    }
    Run("sort xy 0 3 1");
    const double byY[] = {3, 0, 2, 2, 1, 5, 0, 9};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(R(788 + i), byY[i]) << i;
    }
    // The reals 788 to 1299 hold 256 points, numbered 0 to 255. Point 256 lies beyond them and
    // nothing is sorted.
    Run("sort xy 0 256");
    EXPECT_EQ(R(788), 3);

    // Fills the 512 reals from a start and a step: 0 + 511 * 1 = 511 in the last.
    Run("svxy 0 1");
    EXPECT_EQ(R(788), 0);
    EXPECT_EQ(R(1299), 511);
    // Opens a place at index 0: the values move up by one and the last, 511, drops out.
    Run("svxy + 0");
    EXPECT_EQ(R(788), 0);
    EXPECT_EQ(R(789), 0);
    EXPECT_EQ(R(790), 1);
    EXPECT_EQ(R(1299), 510);
    // Closes the place again. The values move down by one and the last real keeps its 510, which
    // now stands there twice.
    Run("svxy - 0");
    EXPECT_EQ(R(789), 1);
    EXPECT_EQ(R(1298), 510);
    EXPECT_EQ(R(1299), 510);
    Run("svxy + 511");
    EXPECT_EQ(R(1299), 510);

    state.interpreter.letters['A'] = 9;
    state.interpreter.letters['B'] = 1;
    state.interpreter.letters['C'] = 2;
    state.interpreter.letters['D'] = 8;
    // Orders the corners of a window, A with C and B with D: 9, 1 and 2, 8 become 2, 1 and 9, 8.
    Run("sort w A B C D");
    EXPECT_EQ(state.interpreter.letters['A'], 2);
    EXPECT_EQ(state.interpreter.letters['B'], 1);
    EXPECT_EQ(state.interpreter.letters['C'], 9);
    EXPECT_EQ(state.interpreter.letters['D'], 8);
    state.interpreter.cells = {};
    state.interpreter.cells[10] = 5;
    state.interpreter.cells[11] = -1;
    state.interpreter.cells[12] = 3;
    Run("sort # 10 12");
    EXPECT_EQ(state.interpreter.cells[10], -1);
    EXPECT_EQ(state.interpreter.cells[12], 5);

    Run("udsl 3 set 513 7 300 0.5 1.5 -2 4");
    Run("udsl 3 get A B C D E F G");
    EXPECT_EQ(state.interpreter.letters['A'], 513);
    EXPECT_EQ(state.interpreter.letters['B'], 7);
    EXPECT_EQ(state.interpreter.letters['C'], 0) << "300 is no byte: kept";
    EXPECT_EQ(state.interpreter.letters['F'], -2);
    // Line types are numbered from 1, so number 3 is at index 2. An entry starts with a 16-bit
    // number and two bytes, which puts the first float at offset 4.
    const std::uint8_t* entry = state.values.lineTypes.data() + 2 * kLineTypeEntrySize;
    EXPECT_EQ(LoadU16(entry), 513);
    EXPECT_EQ(LoadFloat(entry + 4), 0.5f);
    state.interpreter.letters['A'] = 77;
    // 0 and 256 are outside the numbers allowed, so the marker 77 stays in A.
    Run("udsl 0 get A");
    Run("udsl 256 get A");
    EXPECT_EQ(state.interpreter.letters['A'], 77);
}

TEST_F(ValuesTest, InfoDiskAndMemory) {
    Run("info dsk 0 F S");
    EXPECT_GT(state.interpreter.letters['F'], 0);
    EXPECT_GE(state.interpreter.letters['S'], state.interpreter.letters['F']);
    state.interpreter.letters['F'] = 5;
    Run("info dsk 27 F S");
    EXPECT_EQ(state.interpreter.letters['F'], 5);
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap, which mallinfo2 does not see";
#endif
    Run("info mem");
    EXPECT_GT(R(916), 0);
    EXPECT_GT(R(919), 0) << "allocated";
}

}  // namespace
}  // namespace planorex::testing
