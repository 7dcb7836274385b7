// The creation operations and their statements: what each record holds, the undo labels, switch 55
// and the range errors of byte fields.
#include <cmath>
#include <cstring>
#include <numbers>

#include "edit_fixture.h"
#include "render/text_draw.h"

namespace planorex::testing {
namespace {

// Runs creation statements, or calls the creation functions directly, and then decodes the newest
// record at the head of the list through a view class for its kind. The fixture fills the current
// layer, colour, width, styles and sizes, which the new records pick up when they are made. Along
// with the fields, the tests check the record sizes, the undo label and mark, and that a refused
// creation leaves the list as it was.
constexpr double kTwoPi = 2 * std::numbers::pi;

class CreationTest : public EditTest {
  protected:
    void SetUp() override {
        // The base class has to prepare the state first, or it could overwrite the values set
        // below. Those values all differ from each other, so a field filled from the wrong one is
        // noticed.
        EditTest::SetUp();
        SystemValues& v = state.values;
        v.Integer(kCurrentLayer) = 4;
        v.Integer(kCurrentColour) = 9;
        v.Integer(kCurrentWidth) = 2;
        v.Integer(kCurrentLineType) = 7;
        v.Integer(kCurrentLineStyle) = 3;
        v.Integer(kCurrentPointStyle) = 5;
        v.Integer(kCurrentHatchPattern) = 6;
        v.Real(kPointSize) = 2.5;
        v.Real(kHatchScale) = 12.0;
    }
};

// The vertex count decides the kind before the hatch flag does. One vertex makes a point with the
// point style and size, two make a line in any case, and from three on the flag chooses between
// polyline and hatch. A hatch packs its pattern above the line style: 3 + 8 * 6 = 51.
TEST_F(CreationTest, PolyRecordsByVertexCountAndHatchFlag) {
    struct Case {
        const char* statement;
        int lastVertex;
        float size;
        int style;
        int undo;
    };
    const Case cases[] = {
        {"point 1 2", 0, 2.5f, 5, kUndoPoint},         {"line 0 0 3 4", 1, 0.0f, 3, kUndoLine},
        {"hatch 0 0 3 4", 1, 0.0f, 3, kUndoLine},  // two vertices with the hatch flag: a line
        {"pline 0 0 3 4 5 5", 2, 0.0f, 3, kUndoPline}, {"hatch 0 0 3 4 5 5", 2, 12.0f, 3 + 8 * 6, kUndoHatch},
    };
    for (const Case& c : cases) {
        Run(c.statement);
        EntityRecord* r = state.store.head;
        ASSERT_NE(r, nullptr) << c.statement;
        FlatPolyView p{r};
        EXPECT_EQ(r->kind(), kClassFlatPoly) << c.statement;
        EXPECT_EQ(r->layer(), 4);
        EXPECT_EQ(r->colour(), 9);
        EXPECT_EQ(r->width(), 2);
        EXPECT_EQ(r->tag(), 0.0f);
        EXPECT_EQ(p.lastVertex(), c.lastVertex) << c.statement;
        EXPECT_EQ(p.size(), c.size) << c.statement;
        EXPECT_EQ(p.style(), c.style) << c.statement;
        EXPECT_EQ(p.lineType(), 7) << c.statement;  // points too
        EXPECT_EQ(r->Byte(poly::kReserved), 0);
        // Twenty fixed bytes plus 16 for each vertex, so a line takes 20 + 32 = 52.
        EXPECT_EQ(RecordSize(*r), 20 + 16 * (c.lastVertex + 1));
        EXPECT_EQ(state.store.lastOperation, c.undo) << c.statement;
        // The records in front of the mark belong to the last statement. With the mark just behind
        // the new record, undo covers this one and not those of earlier cases.
        EXPECT_EQ(state.store.undoMark, r->next) << "each statement commits and moves the mark";
    }
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(2), (Point2{5, 5}));
}

TEST_F(CreationTest, PolylineFromTheValueBlockAndTheVertexLimit) {
    for (int i = 0; i < 6; ++i) {
        state.values.Real(kValueBlock + i) = i + 0.5;
    }
    // A single number is the index of the last vertex, not a count. The statement reads three
    // points from the value block: (0.5, 1.5), (2.5, 3.5) and (4.5, 5.5).
    Run("pline 2");
    FlatPolyView p{state.store.head};
    ASSERT_EQ(p.lastVertex(), 2);
    EXPECT_EQ(p.vertex(1), (Point2{2.5, 3.5}));

    std::vector<Point2> many(257);
    // The argument is again the last index: 256 would mean 257 vertices and is refused, while 255
    // is the longest polyline allowed. Its record takes 20 + 16 * 256 = 4116 bytes.
    EXPECT_EQ(CreatePoly(state, many.data(), 256, false, true), nullptr);
    EXPECT_NE(CreatePoly(state, many.data(), 255, false, true), nullptr);
    EXPECT_EQ(RecordSize(*state.store.head), 4116);
}

TEST_F(CreationTest, CircleStoresStartEqualToEnd) {
    Run("circle 0 0 5");
    ArcView a{state.store.head};
    EXPECT_EQ(a.centre(), (Point2{0, 0}));
    // The start lies one radius to the right of the centre. An end equal to the start is what
    // marks the arc record as a circle, so an arc must keep the two apart.
    EXPECT_EQ(a.start(), (Point2{5, 0}));
    EXPECT_EQ(a.end(), (Point2{5, 0}));
    EXPECT_EQ(a.lineStyle(), 3);
    EXPECT_TRUE(IsCircle(*state.store.head));
    EXPECT_EQ(state.store.lastOperation, kUndoCircle);
    Run("arc 0 0 1 0 0 1");
    EXPECT_EQ(ArcView{state.store.head}.end(), (Point2{0, 1}));
    EXPECT_EQ(state.store.lastOperation, kUndoArc);
}

TEST_F(CreationTest, TextAngleLosesWholeTurnsTowardZero) {
    // The remainder keeps the sign of the angle: 7 becomes about 0.717 and -7 about -0.717, while
    // 20 loses three turns and becomes about 1.150. Exactly one turn either way is stored
    // unchanged, where a plain fmod would give zero.
    const struct {
        double given;
        double stored;
    } cases[] = {{7, 7 - kTwoPi}, {-7, -7 + kTwoPi},          {kTwoPi, kTwoPi}, {-kTwoPi, -kTwoPi},
                 {1, 1},          {20, std::fmod(20, kTwoPi)}};
    for (const auto& c : cases) {
        CreateText(state, "ab", 0x12, 1, 2, 3, 4, c.given);
        EXPECT_DOUBLE_EQ(TextView{state.store.head}.angle(), c.stored) << c.given;
    }
    TextView t{state.store.head};
    EXPECT_EQ(t.justify(), 0x12);
    EXPECT_EQ(t.text(), "ab");
    // The fixed part of a text record takes 57 bytes and each character one more.
    EXPECT_EQ(RecordSize(*state.store.head), 57 + 2);
    // Several strings in the statement are joined without a separator, so the blank has to be part
    // of the second one.
    Run("text 1 2 3 4 7 33 \"Hello\" \" world\"");
    EXPECT_EQ(TextView{state.store.head}.text(), "Hello world");
    EXPECT_DOUBLE_EQ(TextView{state.store.head}.angle(), 7 - kTwoPi);
    EXPECT_EQ(state.store.lastOperation, kUndoText);
    // Without a string the record is still created, with an empty text.
    Run("text 0 0 1 1 0 0");
    EXPECT_EQ(TextView{state.store.head}.text(), "");
}

TEST_F(CreationTest, AttributeDefinitionFromTheStringVariables) {
    state.interpreter.area.Set(1, "TAG");
    state.interpreter.area.Set(2, "default");
    state.interpreter.area.Set(3, "Prompt?");
    // The flags 513 do not fit in one byte, so this also shows that the whole word is stored.
    Run("atrdef 1 2 3 4 0.5 16 513");
    EntityRecord* r = state.store.head;
    ASSERT_EQ(r->entityClass(), kClassAttDef);
    const AttDefValues v = UnpackAttDef(*r);
    EXPECT_EQ(v.attTag, "TAG");
    EXPECT_EQ(v.attDefault, "default");
    EXPECT_EQ(v.attPrompt, "Prompt?");
    EXPECT_EQ(v.attFlags, 513);
    EXPECT_EQ(TextView{r}.justify(), 16);
    EXPECT_EQ(state.store.lastOperation, kUndoAtrdef);

    // 255 bytes of strings with their length bytes, plus the flags word, do not fit.
    state.interpreter.area.Set(1, std::string(127, 't'));
    state.interpreter.area.Set(2, std::string(125, 'd'));
    state.interpreter.area.Set(3, "");
    Run("atrdef 0 0 1 1 0 0 1");
    EXPECT_EQ(state.store.head, r);
    // One character less is the most that fits: 127 + 124 characters, three length bytes and the
    // two-byte flags word make 256. With 125 characters it was 257, and the head stayed at the old
    // record.
    state.interpreter.area.Set(2, std::string(124, 'd'));
    Run("atrdef 0 0 1 1 0 0 1");
    EXPECT_NE(state.store.head, r);
}

TEST_F(CreationTest, DimensionTakesItsRealsFromTheValueBlock) {
    for (int i = 0; i < 11; ++i) {
        // Each real is twice its index, so a value read back shows which entry it came from: the
        // line end (8, 10) is entries 4 and 5.
        state.values.Real(kValueBlock + i) = i * 2.0;
    }
    Run("dim 18 \"12.5\" \"mm\"");
    DimView d{state.store.head};
    EXPECT_EQ(d.dimFlags(), 18);
    EXPECT_EQ(d.text(), "12.5mm");
    EXPECT_EQ(d.real(10), 20.0);
    EXPECT_EQ(d.lineEnd(), (Point2{8, 10}));
    // The fixed part takes 105 bytes, followed by the six characters of the joined text.
    EXPECT_EQ(RecordSize(*state.store.head), 105 + 6);
    EXPECT_EQ(state.store.lastOperation, kUndoDim);
}

TEST_F(CreationTest, InsertTakesAttributesOnlyFromLeadingDefinitions) {
    BlockDef* lineFirst = AddBlock("L", {1, 1});
    Run("line 0 0 1 1");
    MoveHeadInto(lineFirst);
    state.creation.attDef = {"T", "d", "p", 1};
    CreateAttDef(state, 0, 2, 2, 1, 1, 0);
    MoveHeadInto(lineFirst);
    Run("insert \"L\" 1 1 0 5 5");
    // The line comes before the attribute definition among the members, so the scan for
    // definitions stops at once and the insert gets no attributes. Its record then has the bare
    // size of 60 bytes.
    EXPECT_EQ(InsertView{state.store.head}.attCount(), 0);
    EXPECT_EQ(RecordSize(*state.store.head), 60);

    BlockDef* withAtts = AddBlock("A", {1, 1});
    state.creation.attDef = {"VAR", "dv", "p", 1};
    CreateAttDef(state, 0, 3, 1, 1, 1, 0);  // 2 to the right of the base
    MoveHeadInto(withAtts);
    // The flag 0x80 marks the attribute as constant. It still counts as an attribute and gets a
    // position, but its value in the insert stays empty.
    state.creation.attDef = {"CONST", "dc", "p", 0x80};
    CreateAttDef(state, 0, 1, 4, 1, 1, 0);  // 3 above the base
    MoveHeadInto(withAtts);
    // The string variables go by the position of the definition in the block, so variable 2
    // belongs to the constant attribute and is passed over.
    state.interpreter.area.Set(1, "value one");
    state.interpreter.area.Set(2, "ignored: constant");
    Run("insert \"A\" 2 1 " + std::to_string(std::numbers::pi / 2) + " 10 20");
    EntityRecord* r = state.store.head;
    InsertView ins{r};
    ASSERT_EQ(ins.attCount(), 2);
    EXPECT_EQ(ins.blockId(), withAtts->id);
    EXPECT_EQ(ins.position(), (Point2{10, 20}));
    // (2, 0) scaled by 2 is (4, 0), turned a quarter: (0, 4).
    EXPECT_NEAR(ins.attPosition(0).x, 10, 1e-5);
    EXPECT_NEAR(ins.attPosition(0).y, 24, 1e-5);
    // The definition is (0, 3) from the base; the vertical scale of 1 leaves it so, and the
    // quarter turn makes it (-3, 0). From the insertion point (10, 20) that is (7, 20).
    EXPECT_NEAR(ins.attPosition(1).x, 7, 1e-5);
    EXPECT_NEAR(ins.attPosition(1).y, 20, 1e-5);
    // The entries are places inside the record at which each value's short string begins, not the
    // strings themselves.
    const std::vector<int> values = UnpackInsertValues(*r);
    EXPECT_EQ(r->ShortString(values[0]), "value one");
    EXPECT_EQ(r->ShortString(values[1]), "");
    EXPECT_EQ(state.values.Switch(kAttributeOverflow), 0);
    EXPECT_EQ(state.store.lastOperation, kUndoInsert);

    // Zero scale and a missing block create nothing.
    Run("insert \"A\" 0 1 0 0 0");
    Run("insert NOSUCH 1 1 0 0 0");
    // The head is still the earlier insert, so neither statement added a record.
    EXPECT_EQ(state.store.head, r);
}

TEST_F(CreationTest, InsertValuesOverTheLimitSetSwitchThree) {
    BlockDef* block = AddBlock("B");
    // Three variable attributes, so each insert below needs three values with a length byte each;
    // the empty third value still costs one byte.
    for (int k = 0; k < 3; ++k) {
        state.creation.attDef = {"V" + std::to_string(k), "", "", 1};
        CreateAttDef(state, 0, k, 0, 1, 1, 0);
        MoveHeadInto(block);
    }
    state.interpreter.area.Set(1, std::string(127, 'x'));
    state.interpreter.area.Set(2, std::string(127, 'y'));
    state.interpreter.area.Set(3, "");
    EXPECT_EQ(CreateInsert(state, *block, 1, 1, 0, 0, 0), nullptr);  // 128 + 128 + 1 bytes
    EXPECT_EQ(state.values.Switch(kAttributeOverflow), 1);
    EXPECT_EQ(Count(), 0);
    state.interpreter.area.Set(2, std::string(126, 'y'));
    EXPECT_NE(CreateInsert(state, *block, 1, 1, 0, 0, 0), nullptr);  // 128 + 127 + 1 = 256
    // A creation that succeeds clears the switch again, so it tells about the latest insert and
    // not about any earlier one.
    EXPECT_EQ(state.values.Switch(kAttributeOverflow), 0);
}

TEST_F(CreationTest, DrawingReferenceCompletesItsNameAndRefusesZeroScale) {
    Run("qvdref 1 2 3 4 7 \"plan\"");
    DrawingRefView d{state.store.head};
    // A name without a directory and extension gets both: the program directory in front and .QVD
    // behind.
    EXPECT_EQ(d.fileName(), state.programDirectory + "plan.QVD");
    EXPECT_EQ(d.scaleX(), 3);
    EXPECT_EQ(d.scaleY(), 4);
    EXPECT_DOUBLE_EQ(d.angle(), 7 - kTwoPi);
    EXPECT_EQ(d.position(), (Point2{1, 2}));
    EXPECT_EQ(state.store.lastOperation, kUndoQvdref);
    Run("qvdref 1 2 0 4 0 other");
    Run("bmref 1 2 3");
    Run("3d");
    // The zero scale, bmref and 3d each leave the drawing alone, so only the first reference is
    // there.
    EXPECT_EQ(Count(), 1);
}

TEST_F(CreationTest, SwitchFiftyFiveDrawsWithoutKeepingOneEntity) {
    Run("line 0 0 1 1");
    EntityRecord* kept = state.store.head;
    // From here on a single entity is drawn but not kept, so the head must remain the first line.
    state.values.Switch(kKeepNoSingleEntity) = 1;
    Run("line 5 5 6 6");
    EXPECT_EQ(state.store.head, kept);
    EXPECT_EQ(state.store.lastOperation, kUndoLine) << "recording was off, the label stays";
    // The first line was the only record when it was committed, which put the mark at the end of
    // the list. It still stands there, as the second line made no commit.
    EXPECT_EQ(state.store.undoMark, nullptr) << "no commit while switch 55 is on";
    EXPECT_TRUE(state.store.recordingUndo);

    // Between BeginCreation and EndCreation the two lines count as one operation with more than
    // one entity. Such a group is kept even with the switch on, which gives 1 + 2 = 3 records.
    BeginCreation(state);
    const Point2 v[2] = {{0, 0}, {2, 2}};
    CreatePoly(state, v, 1, false, true);
    CreatePoly(state, v, 1, false, true);
    EndCreation(state);
    EXPECT_EQ(Count(), 3);
}

TEST_F(CreationTest, ByteFieldsOutsideTheirRangeStopTheStatement) {
    const struct {
        int number;
        int value;
        const char* statement;
    } cases[] = {
        {kCurrentLayer, 256, "line 0 0 1 1"},
        {kCurrentColour, -1, "circle 0 0 1"},
        {kCurrentWidth, 300, "text 0 0 1 1 0 0 x"},
        {kCurrentLineType, 999, "point 0 0"},
        {kCurrentPointStyle, 256, "point 0 0"},
        {kCurrentLineStyle, 256, "arc 0 0 1 0 0 1"},
        {kCurrentHatchPattern, 32, "hatch 0 0 1 0 1 1"},  // 3 + 8 x 32 is beyond a byte
    };
    for (const auto& c : cases) {
        const std::int32_t saved = state.values.Integer(c.number);
        // Written through Integer(), so the checks of a normal write do not stop the value and the
        // creation itself has to find it out of range.
        state.values.Integer(c.number) = c.value;
        shell.messages.clear();
        // Cleared for each case, as otherwise the flag raised by the case before would satisfy the
        // check.
        state.interpreter.errorFlag = false;
        Run(c.statement);
        EXPECT_EQ(Count(), 0) << c.statement;
        EXPECT_TRUE(state.interpreter.errorFlag) << c.statement;
        EXPECT_TRUE(ErrorShown(std::string(kRangeErrorText))) << c.statement;
        // Put back so that the next case has just one value out of range and its error can come
        // from nothing else.
        state.values.Integer(c.number) = saved;
    }
    // Each of these is one above the largest value its field holds: 255 for the justification and
    // the dimension flags, 65535 for the attribute flags.
    for (const char* statement : {"text 0 0 1 1 0 256 x", "dim 256 x", "atrdef 0 0 1 1 0 0 65536"}) {
        state.interpreter.errorFlag = false;
        Run(statement);
        EXPECT_TRUE(state.interpreter.errorFlag) << statement;
        EXPECT_EQ(Count(), 0) << statement;
    }
}

TEST_F(CreationTest, SketchLinesAreSeparateLinesInFrontOfTheMark) {
    // The drawing is empty at this point, so the mark becomes null. The sketch lines do not move
    // it, which keeps all ten in front of it for a single undo.
    CommitAndMark(state);
    for (int i = 0; i < 10; ++i) {
        CreateSketchLine(state, {double(i), 0}, {double(i + 1), 0});
    }
    EXPECT_EQ(Count(), 10);
    EXPECT_EQ(state.store.undoMark, nullptr);
    EXPECT_EQ(state.store.lastOperation, kUndoLine);
}

TEST_F(CreationTest, CollectModeAndContoursGoThroughCreatePoly) {
    // Collected output reaches the creation operations only through this pointer, so nothing below
    // would create a record if it were not set.
    ASSERT_EQ(state.output.collectSink, &state.creation.collectSink);
    EXPECT_TRUE(EmitLine(state, true, 0, 0, 3, 3));
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(FlatPolyView{state.store.head}.lastVertex(), 1);

    // Five vertices, with the last repeating the first to close the square.
    const double square[] = {0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
    state.values.Integer(kCurrentHatchPattern) = 30;  // as the text drawing leaves it
    EXPECT_TRUE(EmitContour(state, true, square, 5, 30));
    EXPECT_TRUE(IsHatch(*state.store.head));
    // The pattern has to survive being packed with line style 3: 3 + 8 * 30 = 243, which still
    // fits in the byte.
    EXPECT_EQ(FlatPolyView{state.store.head}.hatchPattern(), 30);
    EXPECT_TRUE(EmitContour(state, false, square, 5, 0));  // drawn and removed again
    EXPECT_EQ(Count(), 2);

    // Makes the very next allocation fail. The failure must come back as false with the failure
    // switch set, and the list must keep its two records.
    state.store.allocationsBeforeFailure = 0;
    EXPECT_FALSE(EmitLine(state, true, 0, 0, 1, 1));
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
    EXPECT_EQ(Count(), 2);
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

// A text drawn in collect mode becomes entities through the creation operations: polylines for a
// stroke font, hatches for a filled font; the label of the last operation stays as it was.
TEST_F(CreationTest, TextsInCollectModeBecomeEntities) {
    // Both fonts are loaded from this directory, so it must be set before the first text is drawn.
    state.programDirectory = Stored(PLANOREX_DATA_DIR) + "\\";
    Run("line 0 0 1 1");
    const int label = state.store.lastOperation;
    for (int font : {2, 14}) {
        SCOPED_TRACE(font);
        // Remembering the old head bounds the loop below to the records this text added, and the
        // inequality check makes sure there is at least one.
        EntityRecord* before = state.store.head;
        DrawText(state, true, false, font, 0, 0, 10, 10, 0, 0, 0, "H");
        ASSERT_NE(state.store.head, before);
        for (EntityRecord* r = state.store.head; r != before; r = r->next) {
            ASSERT_EQ(r->entityClass(), kClassFlatPoly);
            // The current line type is 7, yet the strokes must have type 0. The drawing changes
            // the value for its own use and has to restore it, as the check after the loop
            // confirms.
            EXPECT_EQ(FlatPolyView{r}.lineType(), 0);
            EXPECT_EQ(IsHatch(*r), font == 14);
            EXPECT_EQ(r->layer(), 4);
        }
        EXPECT_EQ(state.store.lastOperation, label);
        EXPECT_EQ(state.values.Integer(kCurrentLineType), 7);
    }
}

}  // namespace
}  // namespace planorex::testing
