// save and load through their statements on a drawing made by the creation statements: every
// creatable class, blocks nested three deep with attributes, tags on and off.
#include <string>
#include <vector>

#include "core/drawing_file.h"
#include "edit_fixture.h"

namespace planorex::testing {
namespace {

// Turns records into byte strings so that a drawing can be compared before and after a trip
// through a file. BuildDrawing makes the drawing, Images and BlockImages take its picture, and a
// test compares two pictures with one EXPECT_EQ, in which list order counts as much as content.
class DrawingWordsTest : public EditTest {
  protected:
    // The record's tag (when asked) and body; an insert's block link becomes its block's name.
    std::string Image(const EntityRecord& r, bool withTag) const {
        std::string image;
        if (withTag) {
            image.append(reinterpret_cast<const char*>(r.tagBytes), 4);
        }
        std::string body(reinterpret_cast<const char*>(r.body()), static_cast<std::size_t>(BodySize(r)));
        if (r.entityClass() == kClassInsert) {
            // The link is a value of the running program and may differ after a load, so its four
            // bytes are zeroed and the block's name is appended instead. The length of the body
            // stays the same, and two inserts compare equal when they lead to blocks of the same
            // name.
            body.replace(insert::kBlock, 4, 4, '\0');
            const BlockDef* block = BlockOf(state.store, r);
            body += "->" + (block != nullptr ? block->name : std::string("?"));
        }
        return image + body;
    }
    std::vector<std::string> Images(const EntityRecord* first, bool withTag) const {
        std::vector<std::string> images;
        for (const EntityRecord* r = first; r != nullptr; r = r->next) {
            images.push_back(Image(*r, withTag));
        }
        return images;
    }
    std::vector<std::vector<std::string>> BlockImages() const {
        std::vector<std::vector<std::string>> blocks;
        for (const BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            // Members are pictured with their tags whatever the caller wants, so these images can
            // only be compared when the tags went through the file.
            std::vector<std::string> images = Images(b->entities, true);
            images.insert(images.begin(),
                          b->name + " " + std::to_string(b->base.x) + " " + std::to_string(b->base.y));
            blocks.push_back(images);
        }
        return blocks;
    }

    // Creates with the statements and moves what they made into a new block.
    void Block(const std::string& name, Point2 base, const std::vector<std::string>& statements) {
        // AddBlock comes first, but the blocks an insert among the statements refers to must exist
        // already: hence INNER, then MID, then OUTER. Each statement has to make exactly one
        // entity, because MoveHeadInto takes just the newest. It appends, so the members keep the
        // order of the statements.
        BlockDef* block = AddBlock(name, base);
        for (const std::string& s : statements) {
            Run(s);
            MoveHeadInto(block);
        }
    }

    void BuildDrawing() {
        QvpArea& area = state.interpreter.area;
        state.values.Integer(kCurrentLayer) = 3;
        state.values.Integer(kCurrentColour) = 12;
        state.values.Integer(kCurrentLineType) = 2;
        state.values.Integer(kCurrentHatchPattern) = 4;
        // Variables 1 to 3 hold the tag, the default and the prompt that the next atrdef takes, so
        // they are set anew before each block.
        area.Set(1, "ITAG");
        area.Set(2, "idefault");
        area.Set(3, "inner prompt");
        Block("INNER", {1, 1}, {"atrdef 2 2 1 0.8 0 0 1", "line 0 0 2 2", "point 1 1"});
        area.Set(1, "MTAG");
        area.Set(2, "constant");
        area.Set(3, "");
        Block("MID", {0, 0}, {"atrdef 0 1 1 1 0 17 0", "insert \"INNER\" 2 2 0.5 5 5", "circle 0 0 3"});
        area.Set(1, "OTAG");
        area.Set(2, "");
        area.Set(3, "outer?");
        Block("OUTER \x8A", {-1, 0},
              {"atrdef 0 -1 2 2 0 33 1", "insert \"MID\" 1 1 0 0 0", "text 0 0 1 1 0 0 \"o\""});

        // From here variable 1 serves as an attribute value: the insert of OUTER below takes it
        // for OUTER's one attribute.
        area.Set(1, "outer value");
        for (int i = 0; i < 8; ++i) {
            state.values.Real(kValueBlock + i) = i * 1.25;
        }
        // Eleven statements, one entity each, which is the count the save and load test expects.
        // The insert needs the block OUTER made above.
        for (const char* s : {
                 "point 1 2",
                 "line 0 0 10 0",
                 "pline 0 0 1 1 2 0 3 1",
                 "hatch 0 0 4 0 4 4 0 4",
                 "circle 0 0 5",
                 "arc 0 0 1 0 0 1",
                 "text 1 1 2.5 2 7 18 \"T\x9A\" \"ext\"",
                 "dim 6 \"12.5\"",
                 "atrdef 9 9 1 1 0 0 129",
                 "insert \"OUTER \x8A\" 2 3 1 50 60",
                 "qvdref 1 2 1 1 0 \"PART\"",
             }) {
            Run(s);
        }
        ASSERT_FALSE(state.interpreter.errorFlag);
        // No two records share a tag, so a lost or exchanged one shows in the images. The eleven
        // entities get 0.5 to 10.5 and the block members go on from 11.5; halves are exact in a
        // float.
        float tag = 0.5f;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            r->setTag(tag);
            tag += 1.0f;
        }
        for (BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
            for (EntityRecord* r = b->entities; r != nullptr; r = r->next) {
                r->setTag(tag);
                tag += 1.0f;
            }
        }
    }
};

// Compares in two ways: the records in memory before the save and after the load, then the bytes
// of a file saved from the loaded drawing with those of the first file. The second way also covers
// what the images leave out.
TEST_F(DrawingWordsTest, SaveAndLoadKeepEveryRecordAndTheFile) {
    const struct {
        const char* what;
        std::int32_t formatSwitches;
        bool tagsKept;
    } cases[] = {
        {"tags written and kept", kWriteTags | kKeepTags, true},
        {"no tags", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing(state.store);
        // Saved straight after ClearDrawing so that the file is empty; BuildDrawing then refers to
        // it with its qvdref statement.
        Run("save \"PART\"");  // the referenced drawing, empty
        BuildDrawing();
        EXPECT_EQ(Count(), 11);
        state.values.Integer(kFileFormatSwitches) = c.formatSwitches;
        Run("save \"first\"");
        EXPECT_EQ(state.values.Integer(kIoStatus), 0);
        EXPECT_EQ(Text("name"), state.programDirectory + "first.QVD");
        const std::vector<std::string> entities = Images(state.store.head, c.tagsKept);
        const auto blocks = BlockImages();

        Run("kill");
        EXPECT_EQ(Count(), 0);
        Run("load \"first\"");
        EXPECT_EQ(state.values.Integer(kIoStatus), 0);
        EXPECT_EQ(Images(state.store.head, c.tagsKept), entities);
        // Block images contain the tags, so without tags in the file they could not match; that
        // case relies on the comparison of the two files for the blocks.
        if (c.tagsKept) {
            EXPECT_EQ(BlockImages(), blocks);
        }
        // An insert counts as the contents of its block, not as itself. INNER has 3, MID 2 + 3 = 5
        // and OUTER 2 + 5 = 7, so the nesting survived the load.
        EXPECT_EQ(Number("nreeb \"OUTER \x8A\""), 7);
        // Set once more so that both files are written with the same switches, whatever the load
        // left here.
        state.values.Integer(kFileFormatSwitches) = c.formatSwitches;
        Run("save \"second\"");
        EXPECT_EQ(ReadFile("first.QVD"), ReadFile("second.QVD"));
        // Two empty results would be equal as well, so the comparison above needs this check.
        EXPECT_FALSE(ReadFile("first.QVD").empty());
    }
}

// Saving one block takes along the blocks it inserts but not those that insert it: MID brings
// INNER, while OUTER is unknown afterwards and gives -1.
TEST_F(DrawingWordsTest, LoadAndSaveOfOneBlock) {
    BuildDrawing();
    Run("save \"MID\" \"mid\"");
    EXPECT_EQ(state.values.Integer(kIoStatus), 0);
    // Without this the three blocks would still be in memory and the counts below would prove
    // nothing about the file.
    ClearDrawing(state.store);
    Run("load \"mid\"");
    EXPECT_EQ(Count(), 0) << "a block file has no entities of its own";
    EXPECT_EQ(Number("nreb \"MID\""), 3);
    EXPECT_EQ(Number("nreb \"INNER\""), 3);
    EXPECT_EQ(Number("nreb \"OUTER \x8A\""), -1);
}

TEST_F(DrawingWordsTest, StatisticsOfTheDrawing) {
    BuildDrawing();
    Run("line 0 0 1 1");  // a line type is current: counted as such
    state.values.Integer(kCurrentLineType) = 0;
    Run("line 0 0 1 1");
    // The two new lines stand at the head, so the third record is the last one BuildDrawing made.
    // That leaves 11 + 2 - 1 = 12 entities that are not erased.
    state.store.head->next->next->SetFlag(kErased, true);  // the drawing reference
    Run("info gdb");
    const struct {
        int number;
        // The counts from 788 to 802 add up to those 12. Two lines have a line type and one has
        // none, hence 2 and 1. In 806 each block is counted with its nested contents; in 808 the
        // one insert gives way to the 7 entities of OUTER, so 12 - 1 + 7 = 18.
        double count;
    } expected[] = {{788, 1},  {789, 1}, {790, 2},         {791, 0}, {792, 1},         {793, 0}, {794, 1},
                    {795, 1},  {796, 1}, {797, 1},         {798, 1}, {799, 1},         {801, 1}, {802, 0},
                    {804, 12}, {805, 3}, {806, 3 + 5 + 7}, {807, 7}, {808, 12 - 1 + 7}};
    for (const auto& e : expected) {
        EXPECT_EQ(state.values.Real(e.number), e.count) << e.number;
    }
    Run("info layer");
    // All 12 lie on layer 3, which BuildDrawing made current; what the insert contains is not
    // added here.
    EXPECT_EQ(state.values.Real(kLayerCounts + 3), 12);
}

}  // namespace
}  // namespace planorex::testing
