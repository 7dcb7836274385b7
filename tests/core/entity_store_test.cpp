// Record sizes and types, list operations, blocks, statistics and the commit.
#include "core/entity_store.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/blocks.h"
#include "store_fixture.h"

namespace planorex::testing {
namespace {

using StoreOps = StoreTest;

// Checks the entity store by turning byte images from the fixture into records and comparing
// sizes, names, list order and counters with values worked out by hand. Records added through Add
// form a list with the newest at its head, so it runs opposite to creation, while block members
// are appended and keep their order. The helper here supplies the points (0, 0), (1, -1), (2, -2)
// and so on, to give a polyline a chosen vertex count. A test that calls Make directly has to free
// that record itself.
std::vector<Point2> Vertices(int n) {
    std::vector<Point2> v;
    for (int i = 0; i < n; ++i) {
        v.push_back({double(i), double(-i)});
    }
    return v;
}

// A polyline takes 12 bytes plus 16 per vertex, so one vertex gives 28 and 256 give 12 + 4096 =
// 4108, the most its count byte can describe. A stored string takes a length byte plus its
// characters, so the dimension text adds 5 to 96.
TEST_F(StoreOps, BodySizesByClass) {
    struct Case {
        Bytes body;
        int size;
    };
    BlockDef* block = AddBlock("B");
    std::vector<Case> cases = {
        {PolyBody(Vertices(1)), 28},
        {PolyBody(Vertices(256)), 4108},
        {ArcBody({0, 0}, {1, 0}, {1, 0}), 56},
        {TextBody("abc"), 52},
        {AttDefBody("T", "dd", "ppp", 1), 48 + 2 + 3 + 4 + 2},
        {DimBody("12.5"), 101},
        {InsertBody(*block, {{1, 1}, {2, 2}}, {"x", "yz"}), 52 + 32 + 2 + 3},
        {DrawingRefBody("\\D\\A.QVD"), 45 + 8},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.body.size(), c.size);
        EXPECT_EQ(BodySizeWithin(c.body.data.data(), c.body.size()), c.size);
        // One byte less available: the walk must not accept it.
        EXPECT_EQ(BodySizeWithin(c.body.data.data(), c.body.size() - 1), 0);
        EntityRecord* r = Make(c.body);
        EXPECT_EQ(RecordSize(*r), c.size + 8);
        FreeRecord(state.store, r);
    }
    // These 44 bytes would be enough for a one-vertex polyline, so the 0 comes from the class byte
    // and not from a short buffer.
    Bytes invalid = Header(0x60);
    invalid.zeros(40);
    EXPECT_EQ(BodySizeWithin(invalid.data.data(), invalid.size()), 0);
}

// With several vertices the low bit of the style byte makes a hatch: 24 gives a line, 25 a hatch.
// An arc is a circle only when its end equals its start exactly, without tolerance. UndoCodeOfType
// has to know the same names, so renaming a type affects both.
TEST_F(StoreOps, TypeNames) {
    Point2 p{5, 0};
    Point2 q = p;
    q.y = std::nextafter(0.0, 1.0);  // one bit off: an arc of almost a full turn
    struct Case {
        Bytes body;
        const char* name;
    };
    std::vector<Case> cases = {
        {PolyBody(Vertices(1)), "point"},
        {PolyBody(Vertices(2), 0, 8 * 3), "line"},
        {PolyBody(Vertices(3)), "pline"},
        {PolyBody(Vertices(3), 0, 8 * 3 + 1), "hatch"},
        {ArcBody({0, 0}, p, p), "circle"},
        {ArcBody({0, 0}, p, q), "arc"},
        {TextBody("t"), "text"},
        {DimBody(""), "dim"},
        {AttDefBody("a", "b", "c", 0), "atrdef"},
        {DrawingRefBody("x"), "qvdref"},
    };
    for (const Case& c : cases) {
        EntityRecord* r = Make(c.body);
        EXPECT_EQ(EntityTypeName(*r), c.name);
        EXPECT_NE(UndoCodeOfType(c.name), 0);
        FreeRecord(state.store, r);
    }
    EXPECT_EQ(UndoName(kUndoLoad), "load");
    EXPECT_EQ(UndoName(kUndoStretch), "stretch");
}

// AllocateRecord returns true on failure. The counter lets one request succeed and fails the next,
// and -1 removes the limit. A later success resets the flag, so it describes only the latest
// request.
TEST_F(StoreOps, AllocationFailureSetsTheFailureFlag) {
    state.store.allocationsBeforeFailure = 1;
    EntityRecord* r = nullptr;
    EXPECT_FALSE(AllocateRecord(state.store, state.values, 36, r));
    EXPECT_EQ(state.values.Switch(kFailureFlag), 0);
    FreeRecord(state.store, r);
    EXPECT_TRUE(AllocateRecord(state.store, state.values, 36, r));
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
    state.store.allocationsBeforeFailure = -1;
    EXPECT_FALSE(AllocateRecord(state.store, state.values, 36, r));
    EXPECT_EQ(state.values.Switch(kFailureFlag), 0);
    FreeRecord(state.store, r);
}

// The selection pointers refer to records in the list, so freeing a record has to null the pointer
// to it and leave the other alone.
TEST_F(StoreOps, FreeingClearsTheSelectionReferences) {
    EntityRecord* a = Add(PolyBody(Vertices(2)));
    EntityRecord* b = Add(PolyBody(Vertices(2)));
    state.store.lastPicked = a;
    state.store.hovered = b;
    PopAndFree(state.store);  // b
    EXPECT_EQ(state.store.hovered, nullptr);
    EXPECT_EQ(state.store.lastPicked, a);
    EXPECT_EQ(state.store.head, a);
    FreeList(state.store, state.store.head);
    EXPECT_EQ(state.store.lastPicked, nullptr);
    EXPECT_EQ(state.store.head, nullptr);
}

TEST_F(StoreOps, UnlinkDuringAWalk) {
    // List (newest first) 5 4 3 2 1; remove 5 (head), 3 (freed) and 2 (into the block).
    std::vector<EntityRecord*> r(6);
    for (int i = 1; i <= 5; ++i) {
        r[i] = Add(PolyBody(Vertices(i == 1 ? 1 : 2), i));
    }
    BlockDef* block = AddBlock("B");
    AddMember(block, PolyBody(Vertices(1)));
    UnlinkCursor cursor;
    for (EntityRecord* record = state.store.head; record != nullptr;) {
        // The successor is read first because unlinking either frees the record or changes its
        // link.
        EntityRecord* next = record->next;
        int id = record->Byte(poly::kLineType);
        if (id == 5 || id == 3) {
            UnlinkRecord(state.store, cursor, record, nullptr);
        } else if (id == 2) {
            UnlinkRecord(state.store, cursor, record, block);
        } else {
            // Only a kept record becomes the predecessor. Record 4 keeps that role while 3 and 2
            // leave, so its link ends up at 1.
            cursor.predecessor = record;
        }
        record = next;
    }
    ASSERT_EQ(Entities().size(), 2u);
    EXPECT_EQ(Entities()[0], r[4]);
    EXPECT_EQ(Entities()[1], r[1]);
    ASSERT_NE(block->entities->next, nullptr);
    EXPECT_EQ(block->entities->next, r[2]);
    // Record 2 used to link to 1. Without a null here the block would run on into the drawing's
    // list.
    EXPECT_EQ(r[2]->next, nullptr);
}

// Matching records end up at the front in reverse order, as if moved there one by one when met,
// and the others keep their order. Key 0 takes all four, a class key takes that class and -1 takes
// selected records.
TEST_F(StoreOps, SortEntities) {
    std::vector<EntityRecord*> r;
    for (int i = 0; i < 4; ++i) {
        r.push_back(Add(i % 2 == 0 ? PolyBody(Vertices(2), i) : TextBody(std::string(1, char('a' + i)))));
    }
    // List: r3 r2 r1 r0.
    SortEntities(state.store, 0);
    EXPECT_EQ(Entities(), (std::vector<const EntityRecord*>{r[0], r[1], r[2], r[3]}));
    SortEntities(state.store, 0);
    EXPECT_EQ(Entities(), (std::vector<const EntityRecord*>{r[3], r[2], r[1], r[0]}));
    SortEntities(state.store, kClassFlatPoly);  // r2, r0 move to the front, reversed
    EXPECT_EQ(Entities(), (std::vector<const EntityRecord*>{r[0], r[2], r[3], r[1]}));
    r[1]->SetFlag(kSelected, true);
    SortEntities(state.store, -1);
    EXPECT_EQ(Entities(), (std::vector<const EntityRecord*>{r[1], r[0], r[2], r[3]}));
}

// Ordering puts a definition before the blocks that insert it. Counting replaces an insert by the
// contents of its block: B has 2 from C plus its text, so 3, and A has 3 + 2 = 5.
TEST_F(StoreOps, BlocksOrderUsesAndCounts) {
    BlockDef* c = AddBlock("C");
    BlockDef* b = AddBlock("B");
    BlockDef* a = AddBlock("A");
    // List: A B C with A inserting B, B inserting C.
    state.store.blocks = a;
    a->next = b;
    b->next = c;
    c->next = nullptr;
    AddMember(c, PolyBody(Vertices(2)));
    AddMember(c, PolyBody(Vertices(3)));
    AddMember(b, InsertBody(*c, {}, {}));
    AddMember(b, TextBody("x"));
    AddMember(a, InsertBody(*b, {}, {}));
    AddMember(a, InsertBody(*c, {}, {}));

    EXPECT_EQ(FindBlock(state.store, "B"), b);
    EXPECT_EQ(FindBlock(state.store, "b"), nullptr);
    EXPECT_TRUE(BlockUses(state.store, "C", *a));
    // A block counts as using itself, even with no insert of its own.
    EXPECT_TRUE(BlockUses(state.store, "A", *a));
    EXPECT_FALSE(BlockUses(state.store, "A", *c));
    EXPECT_EQ(CountBlockEntities(state.store, *c), 2);
    EXPECT_EQ(CountBlockEntities(state.store, *b), 3);
    EXPECT_EQ(CountBlockEntities(state.store, *a), 5);

    OrderBlocks(state.store);
    EXPECT_EQ(state.store.blocks, c);
    EXPECT_EQ(c->next, b);
    EXPECT_EQ(b->next, a);
    EXPECT_EQ(a->next, nullptr);

    // A ring of uses has no order; the scan still ends.
    AddMember(c, InsertBody(*a, {}, {}));
    OrderBlocks(state.store);
}

TEST_F(StoreOps, AttributeDefinitionArea) {
    std::vector<std::uint8_t> area;
    // Strings needing 256 bytes with their length bytes, + 2 flag bytes: refused.
    EXPECT_FALSE(PackAttDef(std::string(100, 't'), std::string(100, 'd'), std::string(53, 'p'), 0, area));
    EXPECT_TRUE(area.empty());
    // Strings needing 254 bytes with their length bytes: accepted.
    EXPECT_TRUE(PackAttDef(std::string(100, 't'), std::string(100, 'd'), std::string(51, 'p'), 0x81, area));
    // The strings take 101 + 101 + 52 = 254 bytes and the flags two more, which makes 256 the
    // largest area accepted.
    EXPECT_EQ(area.size(), 256u);
    // Strings needing 255: refused.
    EXPECT_FALSE(PackAttDef(std::string(100, 't'), std::string(100, 'd'), std::string(52, 'p'), 0, area));

    EntityRecord* r = Make(AttDefBody(std::string(130, 'T'), "def", "prompt?", 0x0381));
    AttDefValues v = UnpackAttDef(*r);
    EXPECT_EQ(v.attTag, std::string(127, 'T'));
    EXPECT_EQ(v.attDefault, "def");
    EXPECT_EQ(v.attPrompt, "prompt?");
    EXPECT_EQ(v.attFlags, 0x0381);
    // The offset follows the stored length of the tag, 131 bytes, and not the 127 characters
    // returned. Using the shortened tag would look for the flags three bytes too early.
    EXPECT_EQ(v.flagsOffset, 48 + 131 + 4 + 8);
    FreeRecord(state.store, r);
}

// The strings start after 52 fixed bytes and 16 per position, at 100. The next offsets are 103 and
// 104, since an empty value still takes its length byte.
TEST_F(StoreOps, InsertValueOffsets) {
    BlockDef* block = AddBlock("B");
    EntityRecord* r = Make(InsertBody(*block, {{1, 1}, {2, 2}, {3, 3}}, {"ab", "", "xyz"}));
    std::vector<int> offsets = UnpackInsertValues(*r);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], 52 + 48);
    EXPECT_EQ(r->ShortString(offsets[0]), "ab");
    EXPECT_EQ(r->ShortString(offsets[1]), "");
    EXPECT_EQ(r->ShortString(offsets[2]), "xyz");
    EXPECT_EQ(BlockOf(state.store, *r), block);
    FreeRecord(state.store, r);
}

TEST_F(StoreOps, Statistics) {
    BlockDef* inner = AddBlock("I");
    AddMember(inner, PolyBody(Vertices(2)));
    AddMember(inner, PolyBody(Vertices(2)));
    BlockDef* outer = AddBlock("O");
    AddMember(outer, InsertBody(*inner, {}, {}));
    AddMember(outer, TextBody("t"));

    Add(PolyBody(Vertices(1), 0, 1, 2.0f, 3));  // point, layer 3
    Add(PolyBody(Vertices(2)));                 // line
    Add(PolyBody(Vertices(2), 4));              // typed line
    Add(PolyBody(Vertices(4)));                 // pline
    Add(PolyBody(Vertices(4), 2));              // typed pline
    Add(PolyBody(Vertices(4), 0, 8 * 2 + 1));   // hatch
    Add(PolyBody(Vertices(4), 3, 8 * 2 + 1));   // typed hatch
    Add(ArcBody({0, 0}, {1, 0}, {1, 0}));       // circle
    Add(ArcBody({0, 0}, {1, 0}, {0, 1}));       // arc
    Add(TextBody("x"));
    Add(DimBody("1"));
    Add(AttDefBody("a", "b", "c", 1));
    Add(InsertBody(*outer, {}, {}));
    Add(DrawingRefBody("d"));
    Add(PolyBody(Vertices(2)))->SetFlag(kErased, true);  // not counted

    CountByType(state.store, state.values, 17);
    // The 14 equals the live records added above. The 16 agrees with replacing the insert by the
    // three entities it leads to, two lines and a text: 14 - 1 + 3. The last value is the 17
    // passed in.
    std::vector<double> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 14, 2, 5, 3, 16, 0, 17};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(state.values.Real(788 + i), expected[i]) << "value " << 788 + i;
    }
    CountByLayer(state.store, state.values);
    EXPECT_EQ(state.values.Real(kLayerCounts + 3), 1);
    EXPECT_EQ(state.values.Real(kLayerCounts + 1), 2);  // the arcs
    // Six polylines and the attribute definition are on layer 0. The erased line is there too and
    // would make it 8.
    EXPECT_EQ(state.values.Real(kLayerCounts + 0), 7);
}

TEST_F(StoreOps, CommitFreesErasedRecordsAfterAnErase) {
    Add(PolyBody(Vertices(2)));
    EntityRecord* b = Add(PolyBody(Vertices(2)));
    Add(PolyBody(Vertices(2)));
    CommitAndMark(state);
    EXPECT_EQ(state.store.undoMark, state.store.head);

    b->SetFlag(kErased, true);
    // This record is also the undo mark, so the commit has to move the mark or it would point to
    // freed memory.
    state.store.head->SetFlag(kErased, true);
    state.store.lastPicked = b;
    // The label decides about purging: erased records go after this one but stay after the line
    // label below.
    SetUndoLabel(state, kUndoErase);
    EXPECT_EQ(state.store.lastOperation, kUndoErase);
    // Cleared so that the 1 expected below comes from the commit.
    state.values.Switch(kDrawingModified) = 0;
    CommitAndMark(state);
    EXPECT_EQ(Entities().size(), 1u);
    EXPECT_EQ(state.store.lastPicked, nullptr);
    EXPECT_EQ(state.store.undoMark, state.store.head);
    EXPECT_EQ(state.store.lastOperation, kUndoNone);
    EXPECT_EQ(state.values.Switch(kDrawingModified), 1);

    // An addition is not purged by the commit, and with recording off labels stay as they are.
    Add(PolyBody(Vertices(2)))->SetFlag(kErased, true);
    SetUndoLabel(state, kUndoLine);
    state.store.recordingUndo = false;
    SetUndoLabel(state, kUndoArc);
    EXPECT_EQ(state.store.lastOperation, kUndoLine);
    state.store.recordingUndo = true;
    Commit(state);
    // Entities also lists erased records, so these are the earlier survivor and the flagged line
    // that stayed linked.
    EXPECT_EQ(Entities().size(), 2u);
}

}  // namespace
}  // namespace planorex::testing
