// Saving and loading drawing files: round trips, the previous version, settings, blocks, drawing
// references, damaged files and automatic saving.
#include "core/drawing_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

#include "core/blocks.h"
#include "platform/file_layer.h"
#include "store_fixture.h"

namespace planorex::testing {
namespace {

// A shell that answers message boxes as the test says.
class AnsweringShell : public QuietShell {
  public:
    // Keeps a copy of the request and returns at once, so a test can check afterwards what was
    // asked, in which order and how often. The same answer goes to every box until the test
    // changes it.
    int ShowMessageBox(const MessageBoxRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    std::vector<MessageBoxRequest> requests;
    int answer = 0;
};

// Fixture for the file tests: it routes message boxes to the answering shell, wraps saving and
// loading, builds file bytes by hand, and turns the store's lists into strings that can be
// compared after a reload.
class DrawingFile : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The shell and the value hooks both point at the one recording object. The base set-up
        // runs first, so these assignments are the ones that stay.
        state.shell = &answering;
        state.values.hooks = &answering;
        state.texts.messages[3] = "OK";
        state.texts.messages[7] = "Do not ask again";
        state.texts.messages[kMessageBadDrawing] = "Bad drawing file";
        // The texts that name something end in a blank because the name is appended to them, as in
        // "Missing block NOPE".
        state.texts.messages[kMessageMissingBlock] = "Missing block ";
        state.texts.messages[125] = "Block exists: ";
        state.texts.messages[kMessageMissingReference] = "Missing file ";
    }

    // An empty block name saves the whole drawing; a name saves that block and the blocks it uses.
    bool Save(const std::string& name, const std::string& block = "") {
        return SaveDrawing(state, block, StoredFile(name));
    }
    // Passing no reference entity makes this an ordinary load into the store. With a reference,
    // LoadDrawing draws the file's entities and keeps none of them.
    LoadResult Load(const std::string& name, const std::string& block = "") {
        return LoadDrawing(state, nullptr, 0, block, StoredFile(name));
    }
    int Io() { return state.values.Integer(kIoStatus); }

    // One item as the file holds it: a length word, the body, and for an insert the block's name.
    // The length covers the body only, so the name behind it is not counted.
    static Bytes Item(const Bytes& body, const std::string& blockName = "", bool insert = false) {
        Bytes b;
        b.u16(body.size()).append(body);
        if (insert) {
            b.str(blockName);
        }
        return b;
    }
    // Header and sections 2 to 10 with no settings.
    static Bytes Prefix(bool current = true, bool tags = false) {
        Bytes b;
        // The header takes 22 bytes. The next line writes section 2 with its 8 data bytes, the
        // empty sections 3 and 4, and the word of section 5, which is 4 when items carry a tag and
        // has no data behind it.
        b.raw(std::string(current ? kDrawingHeader : kPreviousDrawingHeader));
        b.u16(8).zeros(8).u16(0).u16(0).u16(tags ? 4 : 0);
        // Sections 6 to 10, all empty. They are the last ten bytes, which some tests cut off to
        // put their own settings sections there.
        b.u16(0).u16(0).u16(0).u16(0).u16(0);
        return b;
    }
    static Bytes BlockHeader(const std::string& name, Point2 base = {0, 0}) {
        Bytes b;
        // The length is negative, which tells a block header from a member's positive length and
        // from the zero that ends the blocks. It counts 16 bytes of base point, the name's length
        // byte and the name: "L1" gives -19.
        b.u16(-(17 + static_cast<int>(name.size()))).f64(base.x).f64(base.y).str(name);
        return b;
    }
    // Body images of the entity list, with each insert's block link replaced by its block's name.
    std::vector<std::string> Images(const EntityRecord* list, bool withTags = false) const {
        std::vector<std::string> images;
        for (const EntityRecord* r = list; r != nullptr; r = r->next) {
            std::string image(reinterpret_cast<const char*>(r->body()),
                              static_cast<std::size_t>(BodySize(*r)));
            if (r->entityClass() == kClassInsert) {
                const BlockDef* block = BlockOf(state.store, *r);
                // The four link bytes can differ between two stores that hold the same drawing, so
                // they are masked and the block's name is appended instead. An insert whose block
                // can't be found shows as "->?".
                image.replace(insert::kBlock, 4, "----");
                image += "->" + (block != nullptr ? block->name : std::string("?"));
            }
            if (withTags) {
                image += "#" + std::to_string(r->tag());
            }
            images.push_back(image);
        }
        return images;
    }
    // Keyed by name, so saving may reorder the blocks without changing the result; BlockOrder
    // checks the order on its own. The base point goes in as one more line after the members.
    std::map<std::string, std::vector<std::string>> BlockImages() const {
        std::map<std::string, std::vector<std::string>> images;
        for (const BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            images[b->name] = Images(b->entities);
            images[b->name].push_back("base " + std::to_string(b->base.x) + " " + std::to_string(b->base.y));
        }
        return images;
    }
    std::vector<std::string> BlockOrder() const {
        std::vector<std::string> names;
        for (const BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            names.push_back(b->name);
        }
        return names;
    }

    // Every class, and blocks nested three deep with attributes.
    void BuildDrawing() {
        // A load looks for the file behind a drawing reference and opens the file dialog when it
        // is missing. Three bytes that are no drawing will do, because an ordinary load only has
        // to find the file.
        WriteFile("REF.QVD", {1, 2, 3});
        BlockDef* l1 = AddBlock("L1", {1, 1});
        AddMember(l1, AttDefBody("NAME", "none", "Name?", 0x01, {2, 2}));
        AddMember(l1, AttDefBody("KIND", "fixed", "", 0x80));
        AddMember(l1, PolyBody({{0, 0}, {1, 1}}));
        BlockDef* l2 = AddBlock("L2", {2, 2});
        AddMember(l2, AttDefBody("NO", "1", "Number", 0x02));
        // The two values answer the two attribute definitions of L1, the second with an empty
        // string, so a zero-length value makes the round trip too.
        AddMember(l2, InsertBody(*l1, {{3, 3}, {4, 4}}, {"first", ""}));
        AddMember(l2, ArcBody({0, 0}, {1, 0}, {0, 1}, 2));
        // The name holds a byte above 0x7F, which has to come back from the file unchanged.
        BlockDef* l3 = AddBlock("L3 \x8A", {3, 3});
        AddMember(l3, InsertBody(*l2, {{5, 5}}, {"7"}));
        AddMember(l3, TextBody("in L3"));
        // Block list L3 L2 L1: the writer must put L1 first.

        Add(PolyBody({{1, 2}}, 3, 4, 2.0f, 9));
        Add(PolyBody({{1, 2}, {3, 4}}, 2, 3));
        Add(PolyBody({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 6));
        // The style byte packs the hatch pattern times 8 plus the line style: 8 * 7 + 2 is pattern
        // 7 with style 2.
        Add(PolyBody({{0, 0}, {5, 0}, {5, 5}}, 0, 8 * 7 + 2, 10.0f));
        std::vector<Point2> many;
        // 256 vertices make the last index 255, the most one byte can hold. The record is then 20
        // + 16 * 256 = 4116 bytes long, the largest size a load accepts.
        for (int i = 0; i < 256; ++i) {
            many.push_back({i * 0.5, std::sin(i)});
        }
        Add(PolyBody(many, 1, 1));
        // Start and end are equal, which makes this arc a full circle.
        Add(ArcBody({0, 0}, {5, 0}, {5, 0}, 1));
        Add(ArcBody({1, 1}, {2, 1}, {1, 2}, 6));
        Add(TextBody("Plan \x9A\xE8"));
        Add(TextBody(""));
        Add(DimBody("25.0"));
        Add(AttDefBody("TOP", "v", "p", 0x0301));
        Add(InsertBody(*l3, {{8, 8}, {9, 9}}, {"a", "bc"}));
        Add(DrawingRefBody(StoredFile("REF.QVD")));
        // The 13 entities get the tags 0.5 to 12.5. None is 0, so a tag that was lost in the file
        // can't pass for one that was kept, and these halves are exact in a float.
        float tag = 0.5f;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            r->setTag(tag);
            tag += 1.0f;
        }
    }

    AnsweringShell answering;
};

TEST_F(DrawingFile, RoundTripKeepsEveryRecordAndTheFile) {
    struct Case {
        const char* what;
        std::int32_t formatSwitches;
        bool tagsKept;
    };
    std::vector<Case> cases = {
        {"no tags", 0, false},
        {"tags written and kept", kWriteTags | kKeepTags, true},
        {"tags written, not kept", kWriteTags, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing(state.store);
        BuildDrawing();
        state.values.Integer(kFileFormatSwitches) = c.formatSwitches;
        // The images are taken before saving, while the store still holds the records that were
        // built; after the load they are the reference for the new ones.
        std::vector<std::string> entities = Images(state.store.head);
        std::vector<std::string> tagged = Images(state.store.head, true);
        auto blocks = BlockImages();

        ASSERT_TRUE(Save("A.QVD"));
        EXPECT_EQ(Io(), 0);
        EXPECT_EQ(state.store.currentFileName, StoredFile("A.QVD"));
        // Saving reorders the store's own list so that a block stands before the blocks that
        // insert it. A load needs this order, because it finds an insert's block only among those
        // it already has.
        EXPECT_EQ(BlockOrder(), (std::vector<std::string>{"L1", "L2", "L3 \x8A"}));

        ClearDrawing(state.store);
        // Set again in each pass, since a load that replaces the settings clears the switch.
        state.values.Switch(kLoadReplacesSettings) = 1;
        LoadResult result = Load("A");
        EXPECT_EQ(Io(), 0);
        EXPECT_FALSE(result.badContent);
        EXPECT_TRUE(result.drawingRefMet);
        EXPECT_EQ(result.entitiesAdded, 13);
        EXPECT_EQ(result.blocksAdded, 3);
        EXPECT_TRUE(answering.requests.empty());
        EXPECT_EQ(Images(state.store.head), entities);
        EXPECT_EQ(BlockImages(), blocks);
        bool fileHasTags = (c.formatSwitches & kWriteTags) != 0;
        // The load notes in the format switches whether the file carried tags. This depends on the
        // file alone, not on whether the tags were kept.
        EXPECT_EQ((state.values.Integer(kFileFormatSwitches) & kLastFileHadTags) != 0, fileHasTags);
        for (const EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            if (!c.tagsKept) {
                // Tags that are not kept, or not in the file, end up as 0.
                EXPECT_EQ(r->tag(), 0.0f);
            }
        }
        if (c.tagsKept) {
            EXPECT_EQ(Images(state.store.head, true), tagged);
        }
        EXPECT_EQ(state.store.lastOperation, kUndoLoad);
        EXPECT_EQ(state.values.Switch(kDrawingModified), 0);  // loaded into an empty drawing

        // The load has changed the format switches, so they are put back to make the second save
        // write the same format as the first.
        state.values.Integer(kFileFormatSwitches) = c.formatSwitches;
        ASSERT_TRUE(Save("B.QVD"));
        // When tags were written but not kept, the second file holds zeros where the first has
        // 0.5, 1.5 and so on, so the two files are compared only in the other cases.
        if (c.tagsKept || !fileHasTags) {
            EXPECT_EQ(ReadFile("A.QVD"), ReadFile("B.QVD"));
        }
    }
}

TEST_F(DrawingFile, EmptyDrawingWritesHeaderSectionsAndEndWord) {
    state.values.Switch(kWriteSettings) = 0;
    ASSERT_TRUE(Save("E"));
    Bytes expected = Prefix();
    // An empty drawing has just one end word, the one that closes the blocks. No entity follows,
    // and the end of the file ends the entity list.
    expected.u16(0);
    EXPECT_EQ(ReadFile("E.QVD"), expected.data);

    state.values.Switch(kWriteSettings) = 1;
    ASSERT_TRUE(Save("E"));
    std::vector<std::uint8_t> full = ReadFile("E.QVD");
    // The terms follow the file: header, section 2, three empty words, 12 bytes of switches, 330
    // integers of 4 bytes, 171 reals of 8 bytes, 5100 bytes of line types, empty section 10 and
    // the end word. Together they make 7850 bytes.
    EXPECT_EQ(full.size(), 22u + 10 + 2 + 2 + 2 + (2 + 12) + (2 + 1320) + (2 + 1368) + (2 + 5100) + 2 + 2);
    // The earlier file became the backup.
    EXPECT_EQ(ReadFile("E.QV~"), expected.data);
}

TEST_F(DrawingFile, PreviewHookGivesTheExtentsSection) {
    std::string bitmapAsked = "unset";
    state.store.hooks.makePreview = [&](auto& sLower, const std::string& bitmap) {
        CoreState& s = sLower;
        bitmapAsked = bitmap;
        s.values.Real(kExtentsMinX) = -1;
        s.values.Real(kExtentsMinX + 1) = -2;
        s.values.Real(kExtentsMinX + 2) = 3;
        s.values.Real(kExtentsMinX + 3) = 4;
        return true;
    };
    ASSERT_TRUE(Save("P"));
    EXPECT_EQ(bitmapAsked, StoredFile("P.BMP"));
    std::vector<std::uint8_t> file = ReadFile("P.QVD");
    ASSERT_GT(file.size(), 70u);
    EXPECT_EQ(LoadU16(&file[34]), 32);
    EXPECT_EQ(LoadReal(&file[36 + 16]), 3.0);

    // Drawing the file as a reference reads the extents back.
    state.values.Real(kExtentsMinX + 2) = 0;
    Add(DrawingRefBody(StoredFile("P.QVD")));
    state.store.hooks.computingExtents = true;  // not while the extents are being computed
    LoadDrawing(state, state.store.head, 0, "", StoredFile("P"));
    EXPECT_EQ(state.values.Real(kExtentsMinX + 2), 0.0);
    state.store.hooks.computingExtents = false;
    LoadDrawing(state, state.store.head, 0, "", StoredFile("P"));
    EXPECT_EQ(state.values.Real(kExtentsMinX + 2), 3.0);

    state.values.Switch(kWritePreview) = 0;
    ASSERT_TRUE(Save("P"));
    EXPECT_EQ(bitmapAsked, "");
}

TEST_F(DrawingFile, PreviousVersionConvertsEveryClass) {
    // These three settings must be in place before the load. Old points and hatches have no size
    // of their own, and points take their style from here as well.
    state.values.Real(1321) = 2.5;  // point size
    state.values.Real(1322) = 7.0;  // hatch scale
    state.values.Integer(707) = 4;  // point style
    Bytes file = Prefix(false, true);
    // Sections 6..8 of old files are never taken; their line-type table is.
    file.data.resize(file.data.size() - 10);
    // The last of the 12 switches is 1. As section 6 starts at switch 57, that would turn on
    // switch 68 if the section were taken; the check after the load expects 0.
    file.u16(12).zeros(11).u8(1);
    file.u16(1320).zeros(1320);
    file.u16(1368).zeros(1368);
    Bytes lineTypes;
    for (int i = 0; i < 5100; ++i) {
        // The pattern repeats after 251 bytes, so a table stored at a wrong offset would not
        // compare equal.
        lineTypes.u8(i % 251);
    }
    file.u16(5100).append(lineTypes).u16(0);
    // Old block: a negative word, the name padded to 9 bytes, the base point.
    Bytes oldLine;
    // The old polyline head has six bytes: kind with the width bit 0x04, layer, colour, style,
    // line type and last vertex. The conversion widens it to twelve, with width and size as fields
    // of their own.
    oldLine.u8(0x10 | 0x04).u8(3).u8(4).u8(2).u8(9).u8(1).f64(0).f64(0).f64(1).f64(1);
    // The negative word only marks a block here; its value is no length, since the old block
    // header has a fixed size. "OLDB" takes 5 bytes with its length byte, and 4 zeros fill it up
    // to 9.
    file.u16(-1).str("OLDB").zeros(4).f64(5).f64(6);
    file.u16(oldLine.size()).append(oldLine);  // block members carry no tag
    file.u16(0);

    // An old item body next to the body the load has to make of it. The loops below build the file
    // from the first and the expected list from the second.
    struct Old {
        Bytes body;
        Bytes expected;     // empty: dropped
        std::string block;  // inserts: the block name after the item
    };
    std::vector<Old> olds;
    // Every real gets a different value (0.25, 1.25 and so on), so a field that was swapped or
    // shifted in the conversion shows up.
    auto reals = [](Bytes& b, int n) {
        for (int i = 0; i < n; ++i) {
            b.f64(i + 0.25);
        }
    };
    {  // point: size and style from the settings; kind bit 0x04 gives width 3
        Old o;
        // Kind 0x15 loses its low bits and becomes 0x10 with width 3. The old style byte 6 gives
        // way to the point style 4 from the settings, while the line type 5 stays.
        o.body.u8(0x10 | 0x04 | 0x01).u8(1).u8(2).u8(6).u8(5).u8(0).f64(7).f64(8);
        o.expected.u8(0x10).u8(1).u8(2).u8(3).f32(2.5f).u8(0).u8(5).u8(4).u8(0).f64(7).f64(8);
        olds.push_back(o);
    }
    {  // polyline: style 1 maps to 3
        Old o;
        // Without bit 0x04 in the kind the width becomes 1.
        o.body.u8(0x10).u8(1).u8(2).u8(1).u8(0).u8(2).f64(0).f64(0).f64(1).f64(0).f64(1).f64(1);
        o.expected.u8(0x10).u8(1).u8(2).u8(1).f32(0).u8(0).u8(0).u8(3).u8(2);
        o.expected.f64(0).f64(0).f64(1).f64(0).f64(1).f64(1);
        olds.push_back(o);
    }
    {  // hatch: pattern kept, style 6 maps to 5, size is the hatch scale
        Old o;
        // Only the low part of the style byte is mapped: 8 * 3 + 6 = 30 turns into 8 * 3 + 5 = 29,
        // with pattern 3 untouched.
        o.body.u8(0x10).u8(0).u8(0).u8(8 * 3 + 6).u8(0).u8(2).f64(0).f64(0).f64(1).f64(0).f64(1).f64(1);
        o.expected.u8(0x10).u8(0).u8(0).u8(1).f32(7.0f).u8(0).u8(0).u8(8 * 3 + 5).u8(2);
        o.expected.f64(0).f64(0).f64(1).f64(0).f64(1).f64(1);
        olds.push_back(o);
    }
    for (int style : {6, 9}) {  // arcs: 6 maps to 5, above 7 to 0
        Old o;
        o.body.u8(0x20).u8(1).u8(1);
        reals(o.body, 6);
        o.body.u8(style);
        o.expected.u8(0x20).u8(1).u8(1).u8(1);
        reals(o.expected, 6);
        o.expected.zeros(3).u8(style == 6 ? 5 : 0);
        olds.push_back(o);
    }
    {  // text
        Old o;
        o.body.u8(0x30).u8(0).u8(0);
        reals(o.body, 5);
        o.body.u8(0x12).str("old text");
        // The width 1 is new in fourth place, and three zero bytes are put in after the reals; the
        // text byte and the string move behind them unchanged. Arcs, attribute definitions and
        // dimensions get the same additions.
        o.expected.u8(0x30).u8(0).u8(0).u8(1);
        reals(o.expected, 5);
        o.expected.zeros(3).u8(0x12).str("old text");
        olds.push_back(o);
    }
    struct FlagCase {
        int old;
        int converted;
    };
    // In these rows a flag byte with low seven bits up to 0x50 passes unchanged. Above that the
    // low seven bits are filled up to 0x7F and the excess moves to higher bits: 0xD5 is 0x80 +
    // 0x51 + 4, which becomes 0xFF with 0x400, or 0x04FF.
    for (FlagCase f :
         {FlagCase{0x85, 0x85}, FlagCase{0x80, 0x80}, FlagCase{0x50, 0x50},
          FlagCase{0x51 + 0x13, 0x7F | 0x300 | 0x3000}, FlagCase{0x80 + 0x51 + 0x04, 0xFF | 0x400}}) {
        Old o;  // attribute definitions: the one-byte flags become attFlags
        o.body.u8(0x50).u8(0).u8(0);
        reals(o.body, 5);
        o.body.u8(0).str("T").str("D").str("P").u8(f.old);
        o.expected.u8(0x50).u8(0).u8(0).u8(1);
        reals(o.expected, 5);
        o.expected.zeros(3).u8(0).str("T").str("D").str("P").u16(f.converted);
        olds.push_back(o);
    }
    {  // dimension
        Old o;
        o.body.u8(0x40).u8(0).u8(0);
        reals(o.body, 11);
        o.body.u8(0x06).str("9");
        o.expected.u8(0x40).u8(0).u8(0).u8(1);
        reals(o.expected, 11);
        o.expected.zeros(3).u8(0x06).str("9");
        olds.push_back(o);
    }
    {  // insert, with one attribute value
        Old o;
        o.body.u8(0xA0).u8(0).u8(0);
        reals(o.body, 3);
        // The four zeros stand in the link's place. They carry no meaning in a file: the load
        // links the insert through the block name written after the item.
        o.body.zeros(4).u8(1).f64(1).f64(2).f64(3).f64(4).str("v");
        o.expected.u8(0xA0).u8(0).u8(0).u8(1);
        reals(o.expected, 3);
        // The dashes match the mask that Images puts over the link.
        o.expected.raw("----").zeros(3).u8(1).f64(1).f64(2).f64(3).f64(4).str("v");
        o.block = "OLDB";
        olds.push_back(o);
    }
    {  // drawing reference
        // The file has to exist, or the load would ask for another one and change the name in the
        // record.
        WriteFile("R.QVD", {0});
        Old o;
        o.body.u8(0xE0).u8(0).u8(0);
        reals(o.body, 5);
        o.body.str(StoredFile("R.QVD"));
        o.expected.u8(0xE0).u8(0).u8(0).u8(1);
        reals(o.expected, 5);
        o.expected.str(StoredFile("R.QVD"));
        olds.push_back(o);
    }
    {  // a space polyline and a bitmap reference are dropped without error
        // expected stays empty for these two, which marks them as dropped.
        Old space;
        space.body.u8(0x70).u8(0).u8(0).u8(1).u8(0).u8(1).f64(0).f64(0).f64(0).f64(1).f64(1).f64(1);
        olds.push_back(space);
        Old bitmap;
        bitmap.body.u8(0xF0).u8(0).u8(0).zeros(42).str("X.BMP");
        olds.push_back(bitmap);
    }
    float tag = 1.5f;
    for (const Old& o : olds) {
        // The length word of a tagged item counts the 4 tag bytes as well as the body.
        file.u16(o.body.size() + 4).f32(tag).append(o.body);
        tag += 1;
        if (!o.block.empty()) {
            // Old block names fill 9 bytes, the length byte included.
            file.str(o.block).zeros(8 - static_cast<int>(o.block.size()));
        }
    }
    WriteFile("OLD.QVD", file.data);

    state.values.Integer(kFileFormatSwitches) = kKeepTags;
    // Remembered to show that the integers section of the old file, which holds zeros, is passed
    // over.
    std::int32_t integerBefore = state.values.Integer(500);
    LoadResult result = Load("OLD");
    ASSERT_FALSE(result.badContent);
    EXPECT_EQ(Io(), 0);
    EXPECT_EQ(state.values.Switch(68), 0);
    EXPECT_EQ(state.values.Integer(500), integerBefore);
    EXPECT_EQ(std::vector<std::uint8_t>(state.values.lineTypes.begin(), state.values.lineTypes.end()),
              lineTypes.data);

    std::vector<std::string> expected;
    for (const Old& o : olds) {
        // Dropped items have no expected image, so the list compared below also proves that they
        // left nothing behind.
        if (!o.expected.data.empty()) {
            std::string image(o.expected.data.begin(), o.expected.data.end());
            if (!o.block.empty()) {
                image += "->" + o.block;
            }
            expected.push_back(image);
        }
    }
    EXPECT_EQ(Images(state.store.head), expected);
    // The first item's tag comes through the conversion because kKeepTags is set.
    EXPECT_EQ(state.store.head->tag(), 1.5f);

    BlockDef* block = FindBlock(state.store, "OLDB");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->base, (Point2{5, 6}));
    ASSERT_NE(block->entities, nullptr);
    Bytes line;
    // Bit 0x04 of the old kind has become width 3, as it does for an entity outside a block.
    line.u8(0x10).u8(3).u8(4).u8(3).f32(0).u8(0).u8(9).u8(2).u8(1).f64(0).f64(0).f64(1).f64(1);
    EXPECT_EQ(Images(block->entities),
              (std::vector<std::string>{std::string(line.data.begin(), line.data.end())}));
}

TEST_F(DrawingFile, SettingsMode) {
    Bytes file;
    file.raw(std::string(kDrawingHeader)).u16(8).zeros(8).u16(0).u16(0).u16(0);
    Bytes switches;
    // The 12 bytes stand for the switches 57 to 68, so the ninth one is switch 65.
    switches.zeros(8).u8(1).zeros(3);  // switch 65
    file.u16(12).append(switches);
    // A full section has 330 integers in 1320 bytes; this one is 4 bytes short. It is passed over
    // by its own length, so the reals after it are still read.
    file.u16(1316).zeros(1316);  // wrong length: the integers stay
    Bytes reals;
    // The reals 1328 to 1498 are 171 values, which gives the 1368 bytes of the section. Only the
    // view scale differs from 0.
    for (int n = 1328; n <= 1498; ++n) {
        reals.f64(n == kViewScale ? 2.5 : 0.0);
    }
    file.u16(1368).append(reals);
    file.u16(5100).zeros(5099).u8(77);
    file.u16(0).u16(0);
    WriteFile("S.QVD", file.data);

    std::int32_t layerBefore = state.values.Integer(kFirstLayer + 3);
    // The same file is loaded twice. This first pass shows that a merge leaves both the settings
    // and the current file name as they were.
    state.values.Switch(kLoadReplacesSettings) = 0;  // merging takes no settings
    Load("S");
    EXPECT_EQ(state.values.Switch(65), 0);
    EXPECT_EQ(state.store.currentFileName, "NONAME.QVD");

    state.values.Switch(kLoadReplacesSettings) = 1;
    state.values.Switch(kDrawingModified) = 1;
    Load("S");
    EXPECT_EQ(Io(), 0);
    EXPECT_EQ(state.values.Switch(65), 1);
    EXPECT_EQ(state.values.Real(kViewScale), 2.5);
    EXPECT_EQ(state.values.Integer(kFirstLayer + 3), layerBefore);
    EXPECT_EQ(state.values.lineTypes[5099], 77);
    // The switch holds for one load only: after replacing the settings, the next load merges
    // unless it is set again.
    EXPECT_EQ(state.values.Switch(kLoadReplacesSettings), 0);
    EXPECT_EQ(state.values.Switch(kDrawingModified), 0);
    EXPECT_EQ(state.store.currentFileName, StoredFile("S.QVD"));

    // A full integers section is taken, and a layer of style 7 gets style 1.
    Bytes integers;
    for (int n = 437; n <= 766; ++n) {
        // Each integer is written as its low word, then its high word. The layer becomes
        // 0x00070107, with style 7 in the high word, and the load turns that into 0x00010107 while
        // keeping the low word.
        integers.u16(n == kFirstLayer + 3 ? 0x0107 : 0).u16(n == kFirstLayer + 3 ? 0x0007 : 0);
    }
    Bytes full = Prefix();
    full.data.resize(full.data.size() - 10);
    // In order: no switches, the full integers, then empty words for the reals, the line types,
    // section 10 and the end of the blocks.
    full.u16(0).u16(1320).append(integers).u16(0).u16(0).u16(0).u16(0);
    WriteFile("S2.QVD", full.data);
    state.values.Switch(kLoadReplacesSettings) = 1;
    Load("S2");
    EXPECT_EQ(static_cast<std::uint32_t>(state.values.Integer(kFirstLayer + 3)), 0x00010107u);
}

TEST_F(DrawingFile, MergePutsLoadedEntitiesInFrontOfTheOldOnes) {
    Add(TextBody("file 1"));
    Add(TextBody("file 2"));
    ASSERT_TRUE(Save("M"));
    ClearDrawing(state.store);
    EntityRecord* old = Add(TextBody("old"));
    state.store.currentFileName = "NONAME.QVD";
    state.values.Switch(kLoadReplacesSettings) = 0;
    // Cleared so that the 1 found after the load can only come from the load. A merge into a
    // drawing that has entities counts as a change.
    state.values.Switch(kDrawingModified) = 0;
    LoadResult result = Load("M");
    EXPECT_EQ(result.entitiesAdded, 2);
    ASSERT_EQ(Entities().size(), 3u);
    EXPECT_EQ(TextView{const_cast<EntityRecord*>(Entities()[0])}.text(), "file 2");
    // The old record itself is still there, at the end of the list, not a copy of it.
    EXPECT_EQ(Entities()[2], old);
    // The undo mark is the first of the old entities, so those in front of it are exactly the ones
    // this load brought in.
    EXPECT_EQ(state.store.undoMark, old);
    EXPECT_EQ(state.store.lastOperation, kUndoLoad);
    EXPECT_EQ(state.values.Switch(kDrawingModified), 1);
    EXPECT_EQ(state.store.currentFileName, "NONAME.QVD");
}

TEST_F(DrawingFile, DuplicateBlocksKeepTheDrawingsBlock) {
    Bytes file = Prefix();
    file.append(BlockHeader("D"));
    file.append(Item(PolyBody({{0, 0}, {1, 1}}))).append(Item(PolyBody({{0, 0}, {2, 2}})));
    file.append(BlockHeader("E"));
    file.append(Item(PolyBody({{0, 0}, {3, 3}})));
    file.u16(0);
    // InsertBody needs a block to build the body from, but the file links by name, so an empty one
    // is enough.
    BlockDef scratch;
    file.append(Item(InsertBody(scratch, {}, {}), "D", true));
    WriteFile("DUP.QVD", file.data);

    // With answer 0 the question comes again for the next duplicate, so D and E make two requests.
    // Answer 1 stops the questions after D, which leaves one.
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        ClearDrawing(state.store);
        answering.requests.clear();
        answering.answer = answer;
        BlockDef* mine = AddBlock("D");
        AddMember(mine, TextBody("mine"));
        AddBlock("E");
        state.values.Switch(kLoadReplacesSettings) = 0;
        LoadResult result = Load("DUP");
        EXPECT_FALSE(result.badContent);
        EXPECT_EQ(result.blocksAdded, 0);
        ASSERT_EQ(answering.requests.size(), answer == 0 ? 2u : 1u);
        EXPECT_EQ(answering.requests[0].text, "Block exists: D");
        EXPECT_EQ(answering.requests[0].buttons.size(), 2u);
        EXPECT_EQ(FindBlock(state.store, "D"), mine);
        // One member means that the two lines of the file's D were not added to the drawing's own
        // D.
        EXPECT_EQ(CountBlockEntities(state.store, *mine), 1);
        ASSERT_EQ(Entities().size(), 1u);
        // The loaded insert refers to D by name and so ends up with the drawing's block.
        EXPECT_EQ(BlockOf(state.store, *Entities()[0]), mine);
        // The answer not to be asked again lasts for one load only; the switch is on again
        // afterwards.
        EXPECT_EQ(state.values.Switch(kAskExistingBlocks), 1);
    }
}

TEST_F(DrawingFile, MissingBlockDropsTheInsert) {
    Bytes file = Prefix();
    file.u16(0);
    BlockDef scratch;
    file.append(Item(TextBody("before")));
    file.append(Item(InsertBody(scratch, {}, {}), "NOPE", true));
    file.append(Item(TextBody("after")));
    WriteFile("MB.QVD", file.data);
    LoadResult result = Load("MB");
    EXPECT_FALSE(result.badContent);
    EXPECT_EQ(result.entitiesAdded, 2);
    ASSERT_EQ(answering.requests.size(), 1u);
    EXPECT_EQ(answering.requests[0].kind, MessageKind::Error);
    EXPECT_EQ(answering.requests[0].text, "Missing block NOPE");
    // A missing block costs the insert and shows a message, but it is no damage: the status stays
    // 0 and the entities after it are still read.
    EXPECT_EQ(Io(), 0);
}

TEST_F(DrawingFile, ABlockCannotUseItselfOrALaterBlock) {
    BlockDef scratch;
    Bytes file = Prefix();
    // SELF inserts itself and then a block that comes later in the file. Neither can be found
    // while its members are being read, so both inserts are dropped and only the text remains.
    // This keeps block references from running in a circle.
    file.append(BlockHeader("SELF")).append(Item(InsertBody(scratch, {}, {}), "SELF", true));
    file.append(Item(InsertBody(scratch, {}, {}), "LATER", true)).append(Item(TextBody("kept")));
    file.append(BlockHeader("LATER")).append(Item(TextBody("l"))).u16(0);
    WriteFile("SELF.QVD", file.data);
    LoadResult result = Load("SELF");
    EXPECT_FALSE(result.badContent);
    ASSERT_EQ(answering.requests.size(), 2u);
    EXPECT_EQ(answering.requests[0].text, "Missing block SELF");
    EXPECT_EQ(answering.requests[1].text, "Missing block LATER");
    BlockDef* self = FindBlock(state.store, "SELF");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(CountBlockEntities(state.store, *self), 1);
    // The loaded blocks stand in the order of the file.
    EXPECT_EQ(BlockOrder(), (std::vector<std::string>{"SELF", "LATER"}));
}

TEST_F(DrawingFile, NamedBlockSaveAndImport) {
    BlockDef* c = AddBlock("C", {1, 2});
    AddMember(c, PolyBody({{0, 0}, {1, 0}}));
    BlockDef* b = AddBlock("B");
    // B needs C, while X and the text outside the blocks have nothing to do with B, so they must
    // not be in its file.
    AddMember(b, InsertBody(*c, {}, {}));
    AddBlock("X");
    AddMember(FindBlock(state.store, "X"), TextBody("x"));
    Add(TextBody("not written"));
    ASSERT_TRUE(Save("BLK", "B"));
    // Saving a block doesn't make its file the current drawing.
    EXPECT_EQ(state.store.currentFileName, "NONAME.QVD");

    Bytes expected = Prefix();
    // The settings sections depend on the current values, so only the size without them is used as
    // a lower limit, and the content is compared from the end of the file.
    expected.data.resize(expected.data.size() - 10);
    std::vector<std::uint8_t> file = ReadFile("BLK.QVD");
    ASSERT_GT(file.size(), expected.data.size());
    // After the sections: C, then B, then the end word, and nothing else.
    Bytes tail;
    tail.append(BlockHeader("C", {1, 2})).append(Item(PolyBody({{0, 0}, {1, 0}})));
    tail.append(BlockHeader("B"));
    BlockDef scratch;
    Bytes insertItem = Item(InsertBody(scratch, {}, {}), "C", true);
    tail.append(insertItem).u16(0);
    // Checked first, because going back from the end by more than the file's size would leave the
    // vector.
    ASSERT_GE(file.size(), static_cast<std::size_t>(tail.size()));
    EXPECT_EQ(std::vector<std::uint8_t>(file.end() - tail.size(), file.end()), tail.data);

    // Import B (with C) into another drawing.
    ClearDrawing(state.store);
    AddBlock("Z");
    state.values.Switch(kLoadReplacesSettings) = 1;
    LoadResult result = Load("BLK", "B");
    // The count includes C, which B needs. Both are placed in front of the drawing's own Z, in
    // file order.
    EXPECT_EQ(result.blocksAdded, 2);
    EXPECT_EQ(BlockOrder(), (std::vector<std::string>{"C", "B", "Z"}));
    EXPECT_EQ(state.store.currentFileName, "NONAME.QVD");  // no settings mode with a block name
    EXPECT_EQ(state.values.Switch(kDrawingModified), 1);

    // Importing C alone stops after C; B is not read.
    ClearDrawing(state.store);
    // C comes first in the file and uses no other block, so reading can end there.
    result = Load("BLK", "C");
    EXPECT_EQ(BlockOrder(), (std::vector<std::string>{"C"}));

    // A block name the file does not have adds nothing.
    ClearDrawing(state.store);
    result = Load("BLK", "Q");
    EXPECT_TRUE(BlockOrder().empty());

    // Saving a block that does not exist does nothing.
    EXPECT_FALSE(Save("NONE", "Q"));
    // ReadFile gives an empty vector for a file that is not there, so this shows that no file was
    // created.
    EXPECT_TRUE(ReadFile("NONE.QVD").empty());
}

TEST_F(DrawingFile, FileEndingAfterTheBlocksLoadsBlocksOnly) {
    Bytes file = Prefix();
    file.append(BlockHeader("ONLY")).append(Item(TextBody("m"))).u16(0);
    WriteFile("BO.QVD", file.data);
    LoadResult result = Load("BO");
    EXPECT_FALSE(result.badContent);
    EXPECT_EQ(result.blocksAdded, 1);
    EXPECT_EQ(result.entitiesAdded, 0);
    // The undo label belongs to loaded entities. Blocks alone leave it at none.
    EXPECT_EQ(state.store.lastOperation, kUndoNone);
}

TEST_F(DrawingFile, MissingReferencedFileOffersTheFileDialog) {
    WriteFile("THERE.QVD", {0});
    Bytes file = Prefix();
    file.u16(0).append(Item(DrawingRefBody(StoredFile("GONE.QVD")))).append(Item(TextBody("t")));
    WriteFile("DR.QVD", file.data);

    host.fileDialogAnswer = StoredFile("THERE");
    LoadResult result = Load("DR");
    EXPECT_FALSE(result.badContent);
    EXPECT_TRUE(result.drawingRefMet);
    EXPECT_EQ(answering.status, "Missing file " + StoredFile("GONE.QVD"));
    ASSERT_EQ(Entities().size(), 2u);
    const EntityRecord* ref = Entities()[0];
    EXPECT_EQ(DrawingRefView{const_cast<EntityRecord*>(ref)}.fileName(), StoredFile("THERE.QVD"));
    EXPECT_EQ(RecordSize(*ref), 45 + static_cast<int>(StoredFile("THERE.QVD").size()) + 8);

    int drawnReferences = 0;
    state.store.hooks.drawLoadedEntity = [&](auto&, EntityRecord& e, int) {
        drawnReferences += e.entityClass() == kClassDrawingRef ? 1 : 0;
    };
    DrawLoadedDrawingReferences(state, 0);
    EXPECT_EQ(drawnReferences, 1);
    state.store.hooks.drawLoadedEntity = nullptr;

    ClearDrawing(state.store);
    host.fileDialogAnswer = "";  // cancelled: the reference is dropped
    result = Load("DR");
    ASSERT_EQ(Entities().size(), 1u);
    EXPECT_EQ(Entities()[0]->entityClass(), kClassText);

    ClearDrawing(state.store);
    host.fileDialogAnswer = StoredFile("ALSO_GONE");  // a missing choice is not taken for ever
    result = Load("DR");
    EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(DrawingFile, DrawingAReferenceKeepsNothing) {
    Bytes file = Prefix();
    file.append(BlockHeader("RB")).append(Item(TextBody("member"))).u16(0);
    Bytes onLayer0 = TextBody("layer 0");
    onLayer0.data[1] = 0;
    onLayer0.data[2] = 0;
    file.append(Item(onLayer0));
    file.append(Item(PolyBody({{0, 0}, {1, 1}}, 0, 0, 0, 5)));
    file.append(Item(DrawingRefBody(StoredFile("NESTED.QVD"))));
    BlockDef scratch;
    file.append(Item(InsertBody(scratch, {}, {}), "RB", true));
    WriteFile("REFD.QVD", file.data);

    EntityRecord* reference = Add(DrawingRefBody(StoredFile("REFD.QVD")));
    reference->setLayer(42);
    reference->setColour(9);
    reference->setWidth(0);
    reference->SetFlag(kSelected, true);
    struct Drawn {
        std::uint8_t kind, layer, colour, width;
        std::string block;
    };
    std::vector<Drawn> drawn;
    state.store.hooks.drawReferencedEntity = [&](auto& sLower, EntityRecord& e, const EntityRecord& ref,
                                                 int mode) {
        CoreState& s = sLower;
        EXPECT_EQ(&ref, reference);
        EXPECT_EQ(mode, 3);
        const BlockDef* block = e.entityClass() == kClassInsert ? BlockOf(s.store, e) : nullptr;
        drawn.push_back({e.kind(), e.layer(), e.colour(), e.width(), block ? block->name : ""});
    };
    int loadedDrawn = 0;
    state.store.hooks.drawLoadedEntity = [&](CoreState&, EntityRecord&, int) { ++loadedDrawn; };
    state.store.lastOperation = kUndoLine;

    LoadResult result = LoadDrawing(state, reference, 3, "", StoredFile("REFD"));
    EXPECT_FALSE(result.badContent);
    EXPECT_TRUE(result.drawingRefMet);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, kClassText | kSelected);
    EXPECT_EQ(drawn[0].layer, 42);
    EXPECT_EQ(drawn[0].colour, 9);
    EXPECT_EQ(drawn[0].width, 0);
    EXPECT_EQ(drawn[1].layer, 5);
    EXPECT_EQ(drawn[1].width, 2);
    EXPECT_EQ(drawn[2].block, "RB");
    EXPECT_EQ(loadedDrawn, 0);
    EXPECT_EQ(Entities().size(), 1u);
    EXPECT_EQ(state.store.blocks, nullptr);
    EXPECT_EQ(state.store.lastOperation, kUndoLine);  // no commit, no label
    EXPECT_TRUE(answering.requests.empty());
}

TEST_F(DrawingFile, DamagedFilesEndAsBadContentAndKeepWhatWasRead) {
    BlockDef scratch;
    // Puts the damaged items between a text that is read and one that is not. Reading stops at the
    // damage, so "good" may survive but "never read" must not appear.
    auto withEntities = [&](const std::vector<Bytes>& items) {
        Bytes file = Prefix();
        file.u16(0).append(Item(TextBody("good")));
        for (const Bytes& item : items) {
            file.append(item);
        }
        file.append(Item(TextBody("never read")));
        return file;
    };
    Bytes longer = TextBody("abc");
    Bytes wrongLength;
    // The length word and the data agree with each other, but the item is two bytes longer than
    // its text needs.
    wrongLength.u16(longer.size() + 2).append(longer).zeros(2);
    Bytes shortPoly = PolyBody({{0, 0}, {1, 1}, {2, 2}});
    shortPoly.data[poly::kLastVertex] = 5;  // more vertices than the item holds
    Bytes badString = TextBody("abc");
    badString.data[text::kText] = 200;  // the text runs past the item
    Bytes badAttDef = AttDefBody("t", "d", "p", 0);
    // The first string "t" takes two bytes with its length, so offset 2 is the length byte of the
    // second string. At 250 it reaches far past the item.
    badAttDef.data[text::kStrings + 2] = 250;
    Bytes badInsert = InsertBody(scratch, {{1, 1}}, {"v"});
    badInsert.data[insert::kAttCount] = 200;
    Bytes unknown = Header(0x60);
    unknown.zeros(40);
    Bytes huge;
    // 30000 bytes are announced, far more than the file has left.
    huge.u16(30000).zeros(100);
    Bytes biggest;
    // A body of kMaxRecordSize - 7 bytes with the 8 bytes before it makes 4117, one more than the
    // limit. The file does hold that many bytes, so the size itself has to be refused.
    biggest.u16(kMaxRecordSize - 7).u8(0x10).zeros(kMaxRecordSize);
    Bytes zero;
    zero.u16(0);

    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes truncatedInsert = Prefix();
    truncatedInsert.append(BlockHeader("B")).u16(0).append(Item(TextBody("good")));
    {
        Bytes ins = InsertBody(scratch, {}, {});
        // The name says 5 characters, but the file ends after two.
        truncatedInsert.u16(ins.size()).append(ins).u8(5).raw("AB");
    }
    Bytes blockNamePastEnd = Prefix();
    // The header's length fits a name of three characters, while the name's own length byte says
    // 200.
    blockNamePastEnd.u16(-(17 + 3)).f64(0).f64(0).u8(200).raw("abc");
    Bytes blockHeaderHuge = Prefix();
    // The lowest 16-bit value, whose positive counterpart no longer fits a signed 16-bit word.
    blockHeaderHuge.u16(-32768).zeros(64);
    Bytes negativeSection;
    negativeSection.raw(std::string(kDrawingHeader)).u16(-5).zeros(40);
    Bytes shortHeaderSection;
    shortHeaderSection.raw(std::string(kDrawingHeader)).u16(8).zeros(3);

    std::vector<Case> cases = {
        {"length word too long", withEntities({wrongLength})},
        {"vertex count past the item", withEntities({Item(shortPoly)})},
        {"text past the item", withEntities({Item(badString)})},
        {"attribute string past the item", withEntities({Item(badAttDef)})},
        {"attribute count past the item", withEntities({Item(badInsert, "B", true)})},
        {"unknown class", withEntities({Item(unknown)})},
        {"huge length", withEntities({huge})},
        {"record above 4116 bytes", withEntities({biggest})},
        {"zero length", withEntities({zero})},
        {"insert name cut off", truncatedInsert},
        {"block name past the end", blockNamePastEnd},
        {"block header length huge", blockHeaderHuge},
        {"negative section length", negativeSection},
        {"section cut off", shortHeaderSection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing(state.store);
        answering.requests.clear();
        WriteFile("BAD.QVD", c.file.data);
        LoadResult result = Load("BAD");
        EXPECT_TRUE(result.badContent);
        EXPECT_EQ(Io(), kIoBadContent);
        ASSERT_FALSE(answering.requests.empty());
        EXPECT_EQ(answering.requests.back().kind, MessageKind::Error);
        EXPECT_EQ(answering.requests.back().text, "Bad drawing file");
        // Damage in the sections or blocks leaves this list empty; damage among the entities
        // leaves the one text read before it.
        for (const EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            EXPECT_EQ(TextView{const_cast<EntityRecord*>(r)}.text(), "good");
        }
    }

    // The largest record is accepted.
    ClearDrawing(state.store);
    // 20 + 16 * 256 = 4116 bytes is exactly the limit, so this record passes and the texts on both
    // sides of it are read too.
    std::vector<Point2> many(256, Point2{1, 1});
    WriteFile("BIG.QVD", withEntities({Item(PolyBody(many))}).data);
    LoadResult result = Load("BIG");
    EXPECT_FALSE(result.badContent);
    EXPECT_EQ(result.entitiesAdded, 3);
}

TEST_F(DrawingFile, TruncationAtEveryOffsetIsSafe) {
    BlockDef* inner = AddBlock("IN");
    AddMember(inner, AttDefBody("A", "B", "C", 1));
    AddMember(inner, PolyBody({{0, 0}, {1, 1}}));
    BlockDef* outer = AddBlock("OUT");
    AddMember(outer, InsertBody(*inner, {{1, 1}}, {"val"}));
    Add(TextBody("t1"));
    Add(InsertBody(*outer, {}, {}));
    Add(ArcBody({0, 0}, {1, 0}, {0, 1}));
    Add(DimBody("d"));
    // Without the settings the file stays short, which keeps the five loads for each offset
    // affordable.
    state.values.Switch(kWriteSettings) = 0;
    state.values.Integer(kFileFormatSwitches) = kWriteTags | kKeepTags;
    ASSERT_TRUE(Save("FULL"));
    std::vector<std::uint8_t> full = ReadFile("FULL.QVD");
    ClearDrawing(state.store);

    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        ClearDrawing(state.store);
        WriteFile("CUT.QVD", std::vector<std::uint8_t>(full.begin(), full.begin() + cut));
        LoadResult result = Load("CUT");
        int io = Io();
        // A cut may also give status 0, since a file may end after the blocks or between two
        // entities.
        EXPECT_TRUE(io == kIoWrongHeader || io == kIoBadContent || io == 0) << cut;
        // Fewer than 22 bytes can't hold the header. From there on the header is whole and the
        // wrong-header status must not come up.
        EXPECT_EQ(io == kIoWrongHeader, cut < 22) << cut;
        EXPECT_LE(result.entitiesAdded, 4) << cut;
        // Every byte value at every offset as well: damage must never reach outside a buffer.
        for (int value : {0x00, 0x7F, 0x80, 0xFF}) {
            std::vector<std::uint8_t> damaged = full;
            // One byte is replaced in a fresh copy, so damage from different rounds never adds up.
            // The result isn't checked, as some of these values leave a readable file.
            damaged[cut] = static_cast<std::uint8_t>(value);
            ClearDrawing(state.store);
            WriteFile("CUT.QVD", damaged);
            Load("CUT");
        }
    }
}

TEST_F(DrawingFile, RandomDamageIsSafe) {
    BuildDrawing();
    state.values.Switch(kWriteSettings) = 0;
    state.values.Integer(kFileFormatSwitches) = kWriteTags;
    ASSERT_TRUE(Save("RICH"));
    std::vector<std::uint8_t> current = ReadFile("RICH.QVD");
    // The same bytes under the previous header exercise the conversions.
    std::vector<std::uint8_t> old = current;
    std::copy(kPreviousDrawingHeader.begin(), kPreviousDrawingHeader.end(), old.begin());
    // The fixed seed gives the same damage in each run, so a round number in a failure message can
    // be reproduced.
    std::mt19937 random(1234);
    for (const std::vector<std::uint8_t>* original : {&current, &old}) {
        for (int round = 0; round < 1500; ++round) {
            std::vector<std::uint8_t> damaged = *original;
            int changes = 1 + static_cast<int>(random() % 8);
            for (int i = 0; i < changes; ++i) {
                // Offsets start at 22 to leave the header whole; otherwise most of the reading
                // code would never be reached.
                std::size_t at = 22 + random() % (damaged.size() - 22);
                damaged[at] = static_cast<std::uint8_t>(random());
            }
            // About one round in four also cuts the file, but never inside the header.
            if (random() % 4 == 0) {
                damaged.resize(22 + random() % (damaged.size() - 22));
            }
            ClearDrawing(state.store);
            WriteFile("RND.QVD", damaged);
            Load("RND");
            int io = Io();
            EXPECT_TRUE(io == 0 || io == kIoBadContent) << round;
            // Whatever was kept from a damaged file must still be a proper list, with sizes inside
            // the limits.
            for (const EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
                ASSERT_GT(RecordSize(*r), 0);
                ASSERT_LE(RecordSize(*r), kMaxRecordSize);
            }
        }
    }
}

TEST_F(DrawingFile, WrongHeader) {
    WriteFile("H.QVD", {'P', 'l', 'a', 'n'});
    LoadResult result = Load("H");
    // A wrong header ends the load before any content is read, so it counts as not opened and not
    // as bad content.
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(Io(), kIoWrongHeader);
    ASSERT_EQ(answering.requests.size(), 1u);
    EXPECT_EQ(answering.requests[0].kind, MessageKind::Error);

    Load("MISSING");
    EXPECT_EQ(Io(), kIoFileNotFound);
    // A file that isn't found sets the status but shows no box, so the count is still 1 from the
    // wrong header.
    EXPECT_EQ(answering.requests.size(), 1u);
}

TEST_F(DrawingFile, MemoryRunningOutStopsTheLoad) {
    for (int i = 0; i < 5; ++i) {
        Add(TextBody(std::to_string(i)));
    }
    ASSERT_TRUE(Save("MEM"));
    ClearDrawing(state.store);
    // Two allocations succeed and the third fails. The two records read until then stay in the
    // drawing.
    state.store.allocationsBeforeFailure = 2;
    LoadResult result = Load("MEM");
    // -1 lifts the limit again.
    state.store.allocationsBeforeFailure = -1;
    EXPECT_EQ(result.entitiesAdded, 2);
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
    // Running out of memory is reported through the failure flag, not as a damaged file.
    EXPECT_FALSE(result.badContent);
}

TEST_F(DrawingFile, AutomaticSaving) {
    Add(TextBody("x"));
    state.startupDone = true;
    state.values.Switch(kDrawingModified) = 1;
    state.values.Integer(kAutosaveInterval) = -60;
    state.store.lastSaveTick = host.TickCount();
    AutoSaveIfDue(state);
    EXPECT_TRUE(ReadFile("AUTOSAVE.QVD").empty());

    host.fakeTicks += 61 * 1000;
    AutoSaveIfDue(state);
    EXPECT_FALSE(ReadFile("AUTOSAVE.QVD").empty());
    EXPECT_EQ(answering.status, "AutoSave\x85");
    EXPECT_EQ(state.store.currentFileName, "NONAME.QVD");
    EXPECT_TRUE(state.store.autosavedSeparately);
    EXPECT_EQ(state.values.Switch(kDrawingModified), 0);

    // A positive interval saves under the current file name.
    state.store.currentFileName = StoredFile("CUR.QVD");
    state.values.Integer(kAutosaveInterval) = 5;
    state.values.Switch(kDrawingModified) = 1;
    host.fakeTicks += 6 * 1000;
    AutoSaveIfDue(state);
    EXPECT_FALSE(ReadFile("CUR.QVD").empty());
    EXPECT_FALSE(state.store.autosavedSeparately);

    // Not modified, or not started up: nothing.
    std::filesystem::remove(HostFile("CUR.QVD"));
    host.fakeTicks += 6 * 1000;
    AutoSaveIfDue(state);
    state.values.Switch(kDrawingModified) = 1;
    state.startupDone = false;
    AutoSaveIfDue(state);
    EXPECT_TRUE(ReadFile("CUR.QVD").empty());
}

}  // namespace
}  // namespace planorex::testing
