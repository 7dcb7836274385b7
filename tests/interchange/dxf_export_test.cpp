// DXF export: the file form, the sections the options ask for, names, each record class, texts and
// their alignment, inserts with attributes, generated entities; the round trip through the import
// and a check of the file by ezdxf when it is installed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "dxf_fixture.h"
#include "edit/creation.h"
#include "render/entity_draw.h"

namespace planorex::testing {
namespace {

// Builds small drawings through the program's creation calls, exports them with DxfExport and
// compares the text with groups spelled out by G. The fixture first sets known current properties
// and line style names, because the expected groups depend on them; a test then creates entities,
// may change the option word, and calls Export, which writes OUT.DXF and reads it back. The
// drawing is a linked list with the newest entity at its head and is written from there, so
// expected output runs newest first. The last two tests hand the file to the import and to ezdxf.
constexpr double kPi = std::numbers::pi;

// One group as the export writes it.
std::string G(int code, const std::string& value) {
    // The code is right-aligned in three columns, so G(0, "LINE") gives two spaces, 0, CR LF,
    // LINE, CR LF. As both lines carry their line end, a search for G(2, "2") cannot hit the value
    // 12 or 25, which the checks for absent layers rely on.
    char field[8];
    std::snprintf(field, sizeof field, "%3d", code);
    return std::string(field) + "\r\n" + value + "\r\n";
}

// The line type a layer is written with: its style's name, CONTINUOUS for style 0 and 6.
std::string LayerStyleName(std::uint32_t word) {
    static const char* names[8] = {"CONTINUOUS", "CONTINUOUS", "DASHED",     "DOT",
                                   "DASHDOT",    "DIVIDE",     "CONTINUOUS", "CONTINUOUS"};
    return names[(word >> 16) & 7];
}

class DxfExportTest : public DxfTest {
  protected:
    void SetUp() override {
        DxfTest::SetUp();
        InstallEntityDrawing(state);  // the extents of the header are drawn on the extents device
        SystemValues& v = state.values;
        v.Integer(kCurrentLayer) = 0;
        v.Integer(kCurrentColour) = 0;
        v.Integer(kCurrentWidth) = 1;
        v.Integer(kCurrentLineType) = 0;
        v.Integer(kCurrentLineStyle) = 1;
        v.Integer(kCurrentFont) = 0;
        v.Integer(kNumberFormat) = -1;  // as every program run starts
        const char* styles[] = {"BYLAYER", "CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DIVIDE", "BORDER"};
        for (int s = 0; s <= 6; ++s) {
            SetVariable(kLineStyleNames + s, styles[s]);
        }
    }
    std::string Export() {
        DxfExport(state, "OUT");
        EXPECT_EQ(state.values.Integer(kIoStatus), 0);
        return ReadText("OUT.DXF");
    }
    // The ENTITIES section of an export.
    std::string EntitiesOf(const std::string& file) {
        const std::size_t begin = file.find(G(2, "ENTITIES"));
        const std::size_t end = file.rfind(G(0, "ENDSEC"));
        if (begin == std::string::npos || end == std::string::npos || end < begin) {
            return {};
        }
        return file.substr(begin + G(2, "ENTITIES").size(), end - begin - G(2, "ENTITIES").size());
    }
    void Line(double x1, double y1, double x2, double y2) {
        const Point2 v[2] = {{x1, y1}, {x2, y2}};
        CreatePoly(state, v, 1, false, true);
    }
    void Options(int options) { state.values.Integer(kDxfOptions) = options; }
};

TEST_F(DxfExportTest, DefaultOptionsWriteHeaderTablesAndEntities) {
    EXPECT_EQ(state.values.Integer(kDxfOptions), 0x0C0000FC);
    Line(0, 0, 2.5, -1);
    const std::string expected =
        G(0, "SECTION") + G(2, "HEADER") + G(9, "$ACADVER") + G(1, "AC1009") +       //
        G(9, "$DWGCODEPAGE") + G(3, "ANSI_1250") +                                   // without 466$ too
        G(9, "$EXTMIN") + G(10, "0") + G(20, "-1") + G(30, "0") +                    //
        G(9, "$EXTMAX") + G(10, "2.5") + G(20, "0") + G(30, "0") + G(0, "ENDSEC") +  //
        G(0, "SECTION") + G(2, "TABLES") +                                           //
        G(0, "TABLE") + G(2, "LTYPE") + G(70, "5") +                                 //
        G(0, "LTYPE") + G(2, "CONTINUOUS") + G(70, "64") + G(3, "_____") + G(72, "65") + G(73, "0") +
        G(40, "0.0") +  //
        G(0, "LTYPE") + G(2, "DASHED") + G(70, "64") + G(3, "__ __") + G(72, "65") + G(73, "2") +
        G(40, "0.75") + G(49, "0.5") + G(49, "-0.25") +  //
        G(0, "LTYPE") + G(2, "DOT") + G(70, "64") + G(3, ". .") + G(72, "65") + G(73, "2") + G(40, "0.25") +
        G(49, "0.0") + G(49, "-0.25") +  //
        G(0, "LTYPE") + G(2, "DASHDOT") + G(70, "64") + G(3, "_ . _") + G(72, "65") + G(73, "4") +
        G(40, "1.0") + G(49, "0.5") + G(49, "-0.25") + G(49, "0.0") + G(49, "-0.25") +  //
        G(0, "LTYPE") + G(2, "DIVIDE") + G(70, "64") + G(3, "__ _ _ __") + G(72, "65") + G(73, "6") +
        G(40, "2.5") + G(49, "1.25") + G(49, "-0.25") + G(49, "0.25") + G(49, "-0.25") + G(49, "0.25") +
        G(49, "-0.25") +  //
        G(0, "ENDTAB") +  //
        G(0, "TABLE") + G(2, "LAYER") + G(70, "1") + G(0, "LAYER") + G(2, "0") + G(70, "64") +
        G(62, std::to_string(state.values.LayerWord(0) & 0xFF)) +
        G(6, LayerStyleName(state.values.LayerWord(0))) + G(0, "ENDTAB") + G(0, "ENDSEC") +  //
        G(0, "SECTION") + G(2, "ENTITIES") + G(0, "LINE") + G(8, "0") + G(6, "CONTINUOUS") + G(10, "0") +
        G(20, "0") + G(11, "2.5") + G(21, "-1") + G(0, "ENDSEC") + G(0, "EOF");
    EXPECT_EQ(Export(), expected);
}

TEST_F(DxfExportTest, OptionsChooseSectionsVersionAndCodePage) {
    Line(0, 0, 1, 1);
    Options(0);
    // With no option set, the ENTITIES section and the EOF group are the whole file. The inner
    // Export runs a second time, so the comparison also needs two exports of an unchanged drawing
    // to be identical.
    EXPECT_EQ(Export(),
              G(0, "SECTION") + G(2, "ENTITIES") + EntitiesOf(Export()) + G(0, "ENDSEC") + G(0, "EOF"));
    EXPECT_EQ(Export().find("BLOCKS"), std::string::npos);

    struct Case {
        int version;
        const char* text;
    };
    for (const Case& c : {Case{9, "AC1004"}, Case{10, "AC1006"}, Case{12, "AC1009"}, Case{13, "AC1012"},
                          Case{14, "AC1014"}, Case{255, "AC1009"}}) {
        // The version goes into the second byte: 14 gives 0x0E00, and with the header bit 0x0E10.
        // An unlisted number such as 255 falls back to AC1009, the same text that the default 0
        // gives.
        Options(0x10 | (c.version << 8));
        EXPECT_NE(Export().find(G(1, c.text)), std::string::npos) << c.version;
    }
    // The options still hold the last case of the loop, so the header is written and can carry the
    // code page.
    SetVariable(kCodePageName, "ANSI_1250");
    EXPECT_NE(Export().find(G(9, "$DWGCODEPAGE") + G(3, "ANSI_1250")), std::string::npos);
    Options(0x20);  // the line-type table alone still makes a TABLES section
    // The match has to begin right after the first SECTION group, which proves that no header
    // stands in front of the tables.
    EXPECT_EQ(Export().find(G(2, "TABLES") + G(0, "TABLE") + G(2, "LTYPE")), 0u + G(0, "SECTION").size());
}

TEST_F(DxfExportTest, LayerTableListsUsedLayersWithNamesAndOffLayersNegative) {
    SetVariable(kLayerNames + 3, "WALLS");
    // The low byte 5 is the colour and the 2 in bits 16 to 18 is the style DASHED. Because the
    // layer is off, the colour is written as -5, the DXF form of a layer that is switched off.
    state.values.Integer(kFirstLayer + 3) = static_cast<std::int32_t>(kLayerOff | 0x00020005);
    state.values.Integer(kCurrentLayer) = 3;
    Line(0, 0, 1, 0);
    state.values.Integer(kCurrentLayer) = 9;
    Line(0, 0, 1, 0);
    state.values.Integer(kCurrentLayer) = 12;  // only in a block
    Line(0, 0, 1, 0);
    BlockDef* block = NewBlock(state.store, state.values, "B", {0, 0});
    // Moves the newest entity from the drawing into the block. The order matters: the head must
    // advance before the link of the moved record is cleared, or the rest of the drawing would be
    // lost.
    block->entities = state.store.head;
    state.store.head = state.store.head->next;
    block->entities->next = nullptr;
    state.store.blocks = block;
    state.values.Integer(kCurrentLayer) = 2;
    Line(0, 0, 1, 0);
    state.store.head->SetFlag(kErased, true);  // erased entities do not count

    const std::string file = Export();
    // The three are layers 3, 9 and 12. Layer 12 counts although it is used in the block alone;
    // layer 2 holds just an erased line, and layer 0 has no entity, although the BLOCK record
    // names it.
    EXPECT_NE(file.find(G(2, "LAYER") + G(70, "3")), std::string::npos);
    EXPECT_NE(file.find(G(0, "LAYER") + G(2, "WALLS") + G(70, "64") + G(62, "-5") + G(6, "DASHED")),
              std::string::npos);
    EXPECT_NE(file.find(G(0, "LAYER") + G(2, "9")), std::string::npos);
    EXPECT_NE(file.find(G(0, "LAYER") + G(2, "12")), std::string::npos);
    EXPECT_EQ(file.find(G(0, "LAYER") + G(2, "2")), std::string::npos);
    EXPECT_EQ(EntitiesOf(file).find(G(8, "2")), std::string::npos) << "erased entities are not written";
    EXPECT_NE(file.find(G(0, "BLOCK") + G(8, "0") + G(2, "B") + G(70, "64") + G(10, "0") + G(20, "0") +
                        G(0, "LINE") + G(8, "12")),
              std::string::npos);
}

TEST_F(DxfExportTest, PointsPolylinesSolidsCirclesAndArcs) {
    state.values.Integer(kCurrentColour) = 4;
    const Point2 p[1] = {{1, 2}};
    CreatePoly(state, p, 0, false, true);
    const std::string point = EntitiesOf(Export());
    EXPECT_EQ(point, G(0, "POINT") + G(8, "0") + G(62, "4") + G(10, "1") + G(20, "2"));

    ClearDrawing(state.store);
    state.values.Integer(kCurrentColour) = 0;
    state.values.Integer(kCurrentHatchPattern) = 30;
    const Point2 five[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    CreatePoly(state, five, 4, true, true);
    EXPECT_EQ(EntitiesOf(Export()), G(0, "SOLID") + G(8, "0") + G(10, "0") + G(20, "0") + G(11, "1") +
                                        G(21, "0") + G(12, "0") + G(22, "1") + G(13, "1") + G(23, "1"));
    ClearDrawing(state.store);
    const Point2 six[6] = {{0, 0}, {1, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}};
    CreatePoly(state, six, 5, true, true);
    const std::string outline = EntitiesOf(Export());
    EXPECT_EQ(outline.rfind(G(0, "POLYLINE") + G(8, "0") + G(6, "CONTINUOUS") + G(66, "1") + G(70, "1") +
                                G(10, "0") + G(20, "0") + G(0, "VERTEX"),
                            0),
              0u)
        << "a fill of more than four corners is its outline, closed by the repeated vertex";
    const std::string end = G(0, "SEQEND") + G(8, "0") + G(6, "CONTINUOUS");
    EXPECT_EQ(outline.find(end) + end.size(), outline.size());

    ClearDrawing(state.store);
    CreateArc(state, 0, 0, 5, 0, 5, 0);
    CreateArc(state, 1, 1, 3, 1, 1, 3);
    const std::string arcs = EntitiesOf(Export());
    EXPECT_EQ(arcs, G(0, "CIRCLE") + G(8, "0") + G(6, "CONTINUOUS") + G(10, "0") + G(20, "0") + G(40, "5") +
                        G(0, "ARC") + G(8, "0") + G(6, "CONTINUOUS") + G(10, "1") + G(20, "1") + G(40, "2") +
                        G(50, "0") + G(51, "90"))
        << "in drawing order, the older first";
}

TEST_F(DxfExportTest, TextsAreWrittenFromTheirStartPointWithTheAlignmentPoint) {
    SetVariable(kFontNames + 2, "ROMANS");
    // The low four bits of 0x21 are the alignment and the high four the font. Four characters of
    // width 2 make 8, and half of that taken from x = 10 gives the start point 6. Groups 11 and 21
    // keep the original point, and the factor 2/3 is character width over height.
    CreateText(state, "ABCD", 0x21, 10, 0, 3, 2, 0);  // centred, font 2, width factor 2/3
    std::string text = EntitiesOf(Export());
    EXPECT_EQ(text, G(0, "TEXT") + G(7, "ROMANS") + G(8, "0") + G(10, "6") + G(20, "0") + G(40, "3") +
                        G(1, "ABCD") + G(41, "0.666666666666667") + G(72, "1") + G(11, "10") + G(21, "0"));

    ClearDrawing(state.store);
    CreateText(state, "UP", 0x0A, 0, 0, -2, -2, kPi / 2);  // right, middle; backwards and upside down
    text = EntitiesOf(Export());
    // x -= cos(a) w, y -= sin(a) w with w = 2 x -2; x += sin(a) h / 2, y -= cos(a) h / 2 with h = -2.
    EXPECT_NE(text.find(G(10, "-1") + G(20, "4") + G(40, "2") + G(1, "UP") + G(50, "90") + G(71, "6") +
                        G(72, "2") + G(11, "0") + G(21, "0")),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(G(73, "2")), std::string::npos) << "no vertical groups before version 12";
    // From version 12 on the vertical alignment has its own group 73, where 2 means middle. The
    // version byte was 0 in the export before.
    Options(0x0C0000FC | (14 << 8));
    EXPECT_NE(EntitiesOf(Export()).find(G(72, "2") + G(73, "2") + G(11, "0")), std::string::npos);

    ClearDrawing(state.store);
    Options(0x0C0000FC);
    CreateText(state, "T", 0x0C, 0, 0, 1, 1, 0);  // top only: no alignment groups before version 12
    // The start point lies one text height below the given point, hence y = -1. Font 0 has no name
    // here, so group 7 is left out.
    EXPECT_EQ(EntitiesOf(Export()),
              G(0, "TEXT") + G(8, "0") + G(10, "0") + G(20, "-1") + G(40, "1") + G(1, "T"));
}

TEST_F(DxfExportTest, InsertsWithAttributesAndTheirBlock) {
    BlockDef* block = NewBlock(state.store, state.values, "*TAG", {0, 0});
    state.store.blocks = block;
    AttDefBuffer& buffer = state.creation.attDef;
    buffer = {"NAME", "def", "Name?", 0x7F};
    CreateAttDef(state, 0, 1, 0, 2, 2, 0);
    buffer = {"KIND", "fixed", "", 0x80};  // constant and invisible
    CreateAttDef(state, 0, 3, 0, 2, 2, 0);
    // The newest definition is at the head, so the list is turned round by hand: NAME, then KIND,
    // then the end. The head is emptied last, since it is still needed to reach both records;
    // afterwards the drawing holds just the insert.
    block->entities = state.store.head->next;  // file order: NAME first
    block->entities->next = state.store.head;
    state.store.head->next = nullptr;
    state.store.head = nullptr;
    // Variable 1 supplies the value of the attribute that is not constant; CreateInsert reads it,
    // so it must be set before that call.
    SetVariable(1, "Pump");
    CreateInsert(state, *block, 2, 1, kPi / 2, 10, 20);

    const std::string file = Export();
    // The block flags 67 are 64 plus 2 for attribute definitions plus 1 for an anonymous block,
    // whose name starts with an asterisk. The plain block B in the layer test has 64.
    EXPECT_NE(file.find(G(0, "BLOCK") + G(8, "0") + G(2, "*TAG") + G(70, "67")), std::string::npos);
    EXPECT_NE(file.find(G(0, "ATTDEF") + G(8, "0") + G(10, "1") + G(20, "0") + G(40, "2") + G(1, "def") +
                        G(3, "Name?") + G(2, "NAME") + G(70, "0")),
              std::string::npos);
    // Group 70 of an attribute is 1 for invisible plus 2 for constant. The empty prompt is still
    // written in the definition, but the ATTRIB checked below has no prompt group.
    EXPECT_NE(file.find(G(1, "fixed") + G(3, "") + G(2, "KIND") + G(70, "3")), std::string::npos);
    const std::string entities = EntitiesOf(file);
    // Group 66 announces the ATTRIB records. The y scale of 1 is left out, while the x scale of 2
    // is written.
    EXPECT_EQ(entities.find(G(0, "INSERT") + G(8, "0") + G(66, "1") + G(2, "*TAG") + G(10, "10") +
                            G(20, "20") + G(41, "2") + G(50, "90") + G(0, "ATTRIB") + G(8, "0")),
              0u)
        << entities;
    // The attribute at (1, 0) of the block lands at (10, 22); height 2 x scale y 1, width 2 x 2.
    EXPECT_NE(entities.find(G(20, "22") + G(40, "2") + G(1, "Pump") + G(2, "NAME") + G(70, "0") +
                            G(50, "90") + G(41, "2")),
              std::string::npos)
        << entities;
    EXPECT_NE(entities.find(G(1, "fixed") + G(2, "KIND") + G(70, "3")), std::string::npos);
    EXPECT_EQ(entities.substr(entities.size() - G(0, "SEQEND").size() - G(8, "0").size()),
              G(0, "SEQEND") + G(8, "0"));
}

// The kinds of entity (0 names) in an ENTITIES section, in order.
std::vector<std::string> Kinds(const std::string& section) {
    // Codes such as 10 or 40 also end in 0 but have one leading space, so the two spaces of the
    // search text pick out code 0. The text is five characters long, so the name starts at offset
    // 5 and runs to its line end.
    std::vector<std::string> kinds;
    for (std::size_t at = section.find("  0\r\n"); at != std::string::npos;
         at = section.find("  0\r\n", at + 1)) {
        const std::size_t begin = at + 5;
        kinds.push_back(section.substr(begin, section.find("\r\n", begin) - begin));
    }
    return kinds;
}

TEST_F(DxfExportTest, HatchesDimensionsAndLineTypedLinesAreWrittenAsSimpleEntities) {
    state.values.Integer(kCurrentHatchPattern) = 3;  // horizontal fill lines and the outline
    state.values.Integer(kCurrentColour) = 5;
    state.values.Real(kHatchScale) = 1;
    const Point2 square[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    CreatePoly(state, square, 3, true, true);
    // Exporting a hatch creates its lines as temporary entities in the same drawing. The operation
    // and the count are noted now to show that neither the undo state nor the list keeps a trace
    // of them.
    const int operation = state.store.lastOperation;
    const int before = Count();
    std::string entities = EntitiesOf(Export());
    std::vector<std::string> kinds = Kinds(entities);
    ASSERT_GE(kinds.size(), 4u) << entities;
    for (const std::string& kind : kinds) {
        EXPECT_EQ(kind, "LINE") << "a hatch is the lines of its drawing";
    }
    EXPECT_NE(entities.find(G(0, "LINE") + G(8, "0") + G(62, "5") + G(6, "CONTINUOUS") + G(10, "0") +
                            G(20, "0") + G(11, "4") + G(21, "0")),
              std::string::npos)
        << "the outline, in the hatch's colour";
    EXPECT_EQ(Count(), before) << "generated entities are freed";
    EXPECT_EQ(state.store.lastOperation, operation);
    EXPECT_EQ(state.values.Integer(kCurrentColour), 5) << "the current properties are restored";
    EXPECT_EQ(state.values.Integer(kCurrentHatchPattern), 3);

    ClearDrawing(state.store);
    const double dim[11] = {0, 0, 0, 1, 4, 1, 4, 0, 2, 1, 4};
    CreateDim(state, dim, 0x02, "4");
    state.values.Integer(kCurrentLineType) = 3;
    Line(0, 5, 4, 5);
    // The dimension and the line of type 3 have no record of their own in the file; they too are
    // broken up into simple entities. The count of 2 at the end shows that the two originals alone
    // remain.
    kinds = Kinds(EntitiesOf(Export()));
    EXPECT_GE(kinds.size(), 2u);
    for (const std::string& kind : kinds) {
        EXPECT_TRUE(kind == "LINE" || kind == "ARC" || kind == "TEXT" || kind == "SOLID" ||
                    kind == "POLYLINE")
            << kind;
    }
    EXPECT_EQ(Count(), 2);
}

TEST_F(DxfExportTest, ExportedDrawingImportsAsTheSameEntities) {
    // Line styles are written with the text of their name variables, which the import matches only
    // as a slashed name inside a variable; the round trip uses the layer's style.
    state.values.Integer(kCurrentLineStyle) = 0;
    SetVariable(kLayerNames + 4, "WALLS");
    state.values.Integer(kCurrentLayer) = 4;
    state.values.Integer(kCurrentColour) = 3;
    const Point2 p[1] = {{1.5, 2}};
    CreatePoly(state, p, 0, false, true);
    state.values.Integer(kCurrentLayer) = 0;
    Line(0, 0, 3, 4);
    const Point2 pl[4] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}};
    CreatePoly(state, pl, 3, false, true);
    state.values.Integer(kCurrentHatchPattern) = 30;
    const Point2 tri[3] = {{0, 0}, {1, 0}, {0, 1}};
    CreatePoly(state, tri, 2, true, true);
    CreateArc(state, 0, 0, 5, 0, 5, 0);
    CreateArc(state, 1, 1, 3, 1, 1, 3);
    CreateText(state, "Hello", 0x02, 10, 5, 2, 1.5, kPi / 6);
    BlockDef* block = NewBlock(state.store, state.values, "B", {1, 1});
    state.store.blocks = block;
    state.creation.attDef = {"NAME", "def", "Name?", 0x7F};
    CreateAttDef(state, 0, 2, 1, 1, 1, 0);
    Line(1, 1, 2, 2);
    EntityRecord* member = state.store.head;
    EntityRecord* definition = member->next;
    state.store.head = definition->next;  // the text again
    block->entities = definition;         // the definition first, then the line
    definition->next = member;
    member->next = nullptr;
    SetVariable(1, "Pump");
    CreateInsert(state, *block, 1, 1, 0, 5, 5);

    std::vector<std::vector<std::uint8_t>> bodies;
    for (EntityRecord* r : Entities()) {
        bodies.emplace_back(r->body(), r->body() + BodySize(*r));
    }
    Export();
    ClearDrawing(state.store);
    SetVariable(1, "");
    Import("OUT");
    EXPECT_TRUE(shell.messages.empty());
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), bodies.size()) << Describe(Types());
    // Written in drawing order (oldest first) and read back in file order: the list is as it was.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntityRecord& r = *list[i];
        SCOPED_TRACE(std::string(EntityTypeName(r)));
        ASSERT_EQ(r.kind(), bodies[i][0]);
        EXPECT_EQ(r.layer(), bodies[i][1]);
        EXPECT_EQ(r.colour(), bodies[i][2]);
        if (r.entityClass() == kClassArc) {
            for (int k = 0; k < 6; ++k) {
                EXPECT_NEAR(r.Real(arc::kCentre + 8 * k), LoadReal(bodies[i].data() + arc::kCentre + 8 * k),
                            1e-12);
            }
            EXPECT_EQ(r.Byte(arc::kLineStyle), bodies[i][arc::kLineStyle]);
        } else if (r.entityClass() == kClassText) {
            TextView t{list[i]};
            EXPECT_EQ(t.position(), (Point2{10, 5}));
            EXPECT_EQ(t.charWidth(), 1.5);
            EXPECT_NEAR(t.angle(), kPi / 6, 1e-14);
            EXPECT_EQ(t.text(), "Hello");
            EXPECT_EQ(t.justify(), 0x02);
        } else {
            std::vector<std::uint8_t> body(r.body(), r.body() + BodySize(r));
            if (r.entityClass() == kClassInsert) {
                EXPECT_EQ(BlockOf(state.store, r)->name, "B");
                std::fill_n(body.begin() + insert::kBlock, 4, 0);  // block ids differ
                std::fill_n(bodies[i].begin() + insert::kBlock, 4, 0);
            }
            EXPECT_EQ(body, bodies[i]);
        }
    }
    EXPECT_EQ(Variable(kLayerNames + 4), "WALLS");
    BlockDef* imported = FindBlock(state.store, "B");
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->base, (Point2{1, 1}));
    EXPECT_EQ(CountTypes(imported->entities), (std::map<std::string, int>{{"atrdef", 1}, {"line", 1}}));
    EXPECT_EQ(UnpackAttDef(*imported->entities).attDefault, "def");
}

TEST_F(DxfExportTest, EzdxfReadsTheExportWithoutErrors) {
    // The probe fails when the interpreter or the module is absent, and the test is then skipped
    // and not failed.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ezdxf is not installed";
    }
    SetVariable(kLayerNames + 2, "WALLS");
    state.values.Integer(kCurrentLayer) = 2;
    Line(0, 0, 3, 4);
    const Point2 pl[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}};
    CreatePoly(state, pl, 3, false, true);
    state.values.Integer(kCurrentHatchPattern) = 30;
    CreatePoly(state, pl, 2, true, true);
    CreateArc(state, 0, 0, 5, 0, 5, 0);
    CreateArc(state, 1, 1, 3, 1, 1, 3);
    CreateText(state, "Hello", 0x01, 10, 5, 2, 1.5, 0.5);
    BlockDef* block = NewBlock(state.store, state.values, "B", {1, 1});
    state.store.blocks = block;
    state.creation.attDef = {"NAME", "def", "Name?", 0x7F};
    CreateAttDef(state, 0, 2, 1, 1, 1, 0);
    block->entities = state.store.head;
    state.store.head = state.store.head->next;
    block->entities->next = nullptr;
    SetVariable(1, "Pump");
    CreateInsert(state, *block, 2, 2, 0.3, 5, 5);
    // Version 0 is written as AC1009 and 14 as AC1014, so both header forms are read. The script
    // sorts the types, which makes its output independent of the order in the file.
    for (int version : {0, 14}) {
        Options(0x0C0000FC | (version << 8));
        Export();
        const std::string script =
            "import sys, ezdxf\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "types = sorted(e.dxftype() for e in doc.modelspace())\n"
            "print(' '.join(types))\n"
            "ins = doc.modelspace().query('INSERT')[0]\n"
            "print(ins.dxf.name, [a.dxf.text for a in ins.attribs])\n";
        WriteText("check.py", script);
        const std::string command =
            "cd '" + directory + "' && /usr/bin/python3 check.py OUT.DXF > check.out 2>&1";
        // The command changes into the test directory, so the names in it are relative, and it
        // sends errors into the same file as the output; a Python traceback thus appears in the
        // failure text.
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadText("check.out");
        EXPECT_EQ(ReadText("check.out"), "ARC CIRCLE INSERT LINE POLYLINE SOLID TEXT\nB ['Pump']\n")
            << version;
    }
    // A third-party drawing with blocks, attributes, dimensions and bulged polylines, imported and
    // written again, passes ezdxf's audit.
    if (!HaveTestData()) {
        // A plain return and not a skip, since the first half of the test has already run.
        return;
    }
    ClearDrawing(state.store);
    Import(TestData("libredwg/example_r12.dxf"));
    Options(0x0C0000FC);
    Export();
    WriteText("audit.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "auditor = doc.audit()\n"
              "print(len(doc.modelspace()) > 3000, len(doc.blocks) >= 40, auditor.has_errors)\n");
    const std::string command =
        "cd '" + directory + "' && /usr/bin/python3 audit.py OUT.DXF > audit.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadText("audit.out");
    // The first two values guard against an empty success: an import that had dropped most of the
    // drawing would also pass the audit.
    EXPECT_EQ(ReadText("audit.out"), "True True False\n");
}

}  // namespace
}  // namespace planorex::testing
