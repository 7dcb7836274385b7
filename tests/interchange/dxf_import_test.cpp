// DXF import: the conversion of each entity kind, layers and their name lists, blocks, inserts and
// attributes, passes, the log and the messages; third-party files of every version; damaged and
// truncated files.
#include <cmath>
#include <numbers>

#include "core/texts_file.h"
#include "dxf_fixture.h"
#include "render/text_layout.h"

namespace planorex::testing {
namespace {

// Feeds DXF text to the import and checks the records, names, messages and log it leaves in the
// program state. Most inputs are written as code and value pairs, which Groups turns into lines
// and ImportText stores as IN.DXF before importing it; other tests import third-party files and
// are skipped, in whole or in part, when these are absent. An import adds to the drawing and keeps
// names and blocks, so a test that imports twice either clears the drawing or checks how the
// second run meets the first. The entity list has the newest record first, so the last index is
// the first entity of the file.
constexpr double kPi = std::numbers::pi;

// The ENTITIES section around the given groups.
std::string EntitiesSection(const std::vector<std::string>& groups) {
    // Gives a file without header or tables. The groups are inserted as they stand, so they must
    // begin with a code 0 and come in pairs; an odd number would shift codes and values for the
    // rest of the file.
    std::vector<std::string> all = {"0", "SECTION", "2", "ENTITIES"};
    all.insert(all.end(), groups.begin(), groups.end());
    all.insert(all.end(), {"0", "ENDSEC", "0", "EOF"});
    return Groups(all);
}

Point2 Vertex(EntityRecord* r, int i) {
    // Suits points, lines, polylines and fills, whose records share one layout; arcs and texts
    // need their own views.
    return FlatPolyView{r}.vertex(i);
}

TEST_F(DxfTest, LineOnANamedLayerTakesTheFirstFreeNameAndASecondImportReusesIt) {
    // Layer n takes its name from variable 744 + n. With 745 in use, WALLS gets the next free
    // slot, layer 2, and the name 1000 then gets layer 3. The layer 7 is addressed by its number,
    // so its name variable 751 stays empty.
    SetVariable(745, "FLOOR");  // layer 1 already has a name
    const std::string file =
        EntitiesSection({"0",  "LINE", "8",  "WALLS", "62", "5",    "10", "1", "20", "2",    "30", "9",
                         "11", "3.5",  "21", "-4",    "0",  "LINE", "8",  "7", "0",  "LINE", "8",  "1000"});
    ImportText(file);
    ASSERT_EQ(Count(), 3);
    std::vector<EntityRecord*> list = Entities();  // newest first
    EXPECT_EQ(Variable(746), "WALLS");
    EXPECT_EQ(list[2]->layer(), 2);
    EXPECT_EQ(list[2]->colour(), 5);
    EXPECT_EQ(list[2]->width(), 1);
    EXPECT_EQ(Vertex(list[2], 0), (Point2{1, 2}));
    EXPECT_EQ(Vertex(list[2], 1), (Point2{3.5, -4}));
    EXPECT_EQ(FlatPolyView{list[2]}.size(), 0.0f);
    EXPECT_EQ(list[1]->layer(), 7) << "a short numeric name is the layer number";
    EXPECT_EQ(list[1]->colour(), 0) << "the colour is cleared for every entity";
    EXPECT_EQ(list[0]->layer(), 3) << "a long number is a name";
    EXPECT_EQ(Variable(747), "1000");
    EXPECT_EQ(Variable(751), "");

    ImportText(file);
    ASSERT_EQ(Count(), 6);
    // The third record from the head is the first line of the second import, and WALLS again leads
    // to layer 2.
    EXPECT_EQ(state.store.head->next->next->layer(), 2);
    EXPECT_EQ(Variable(748), "") << "known names take no new slot";
    EXPECT_EQ(state.store.lastOperation, kUndoDxfin);
    // The list then holds three new records in front of three old ones. The mark points at index
    // 3, the newest record from before the import, so an undo can tell the new ones by their place
    // in front of it.
    EXPECT_EQ(state.store.undoMark, Entities()[3]) << "one import is one undoable step";
}

TEST_F(DxfTest, LayerTableSetsColoursStylesAndTheOffBit) {
    // A name in the file is matched against the part between slashes: DASHED finds line style 3
    // and BORDER line type 4. The text in front of the first slash plays no part in it.
    SetVariable(486, "Dashed/DASHED/");                                        // line style 3
    SetVariable(493, "/BORDER/");                                              // line type 4
    // The style bits are filled with ones and the lock is set, so the test can see that both are
    // really replaced while the width of 2 in the second byte survives.
    state.values.Integer(kFirstLayer + 1) = 0x00FF0000 | 0x40000000 | 0x0200;  // locked, width 2
    const std::uint32_t layer9 = state.values.LayerWord(9);
    const std::string file = Groups(
        {"0",  "SECTION", "2",  "TABLES", "0",  "TABLE",  "2", "LAYER",  "70", "2",       "0", "LAYER",
         "2",  "WALLS",   "70", "0",      "62", "-3",     "6", "DASHED", "0",  "LAYER",   "2", "9",
         "62", "0",       "6",  "BORDER", "0",  "ENDTAB", "0", "ENDSEC", "0",  "SECTION", "2", "ENTITIES",
         "0",  "LINE",    "8",  "WALLS",  "6",  "BORDER", "0", "ARC",    "8",  "9",       "6", "DASHED",
         "40", "1",       "0",  "ENDSEC", "0",  "EOF"});
    ImportText(file);
    EXPECT_EQ(Variable(745), "WALLS");
    const std::uint32_t walls = state.values.LayerWord(1);
    EXPECT_EQ(walls & 0xFF, 3u);
    EXPECT_NE(walls & kLayerOff, 0u) << "a negative colour switches the layer off";
    EXPECT_EQ(walls & kLayerLocked, 0u) << "the lock is cleared";
    EXPECT_EQ((walls >> 8) & 0xFF, 2u) << "the width stays";
    // The three bits held 7 before the import, so 3 shows that the old style is replaced and not
    // merged.
    EXPECT_EQ((walls >> 16) & 7, 3u) << "the matching line style";
    EXPECT_EQ(state.values.LayerWord(9), layer9) << "colour 0 leaves the layer word alone";
    ASSERT_EQ(Count(), 2);
    EntityRecord* line = Entities()[1];
    EXPECT_EQ(line->layer(), 1);
    // One group 6 can name either a line type or a line style. BORDER sets the type and leaves the
    // style 0, whereas DASHED on the arc sets the style.
    EXPECT_EQ(FlatPolyView{line}.lineType(), 4);
    EXPECT_EQ(FlatPolyView{line}.lineStyle(), 0);
    EXPECT_EQ(ArcView{state.store.head}.lineStyle(), 3);

    // Without the layer-table option the table is not read.
    ClearDrawing(state.store);
    // The name has to be removed first. The import keeps names from earlier runs, so without this
    // the check below would pass even if nothing had been named.
    SetVariable(745, "");
    state.values.Integer(kDxfOptions) &= ~kDxfReadLayerTable;
    ImportText(file);
    EXPECT_EQ(Variable(745), "WALLS") << "the entity's own group 8 names it";
    EXPECT_EQ(Count(), 2);
}

TEST_F(DxfTest, PointsSolidsFacesAndTraces) {
    // Real 1321 becomes the size of imported points and 1322 that of filled solids; two different
    // values show that they are not mixed up.
    state.values.Real(1321) = 2.5;
    state.values.Real(1322) = 7;
    state.values.Integer(kCurrentPointStyle) = 3;
    state.values.Integer(kCurrentLayer) = 9;
    // SOLID and TRACE give their corners crosswise and 3DFACE gives them in outline order. The
    // import therefore exchanges the last two corners of a solid: (0, 1), (1, 1) in the file
    // becomes (1, 1), (0, 1) in the record. The face keeps its order, and both end up as the same
    // square.
    ImportText(
        EntitiesSection({"0",  "POINT",  "10", "4", "20", "5",                                              //
                         "0",  "SOLID",  "10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1",  //
                         "13", "1",      "23", "1",                                                         //
                         "0",  "TRACE",  "10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1",  //
                         "13", "0",      "23", "1",                                                         //
                         "0",  "3DFACE", "10", "0", "20", "0", "11", "1", "21", "0", "12", "1", "22", "1",  //
                         "13", "0",      "23", "1"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 4u);
    FlatPolyView point{list[3]};
    EXPECT_EQ(point.lastVertex(), 0);
    EXPECT_EQ(point.size(), 2.5f);
    EXPECT_EQ(point.style(), 3);
    EXPECT_EQ(point.vertex(0), (Point2{4, 5}));
    FlatPolyView solid{list[2]};
    ASSERT_EQ(solid.lastVertex(), 3);
    // Style 0xF0 marks a filled area here, and the mesh test below expects the same value.
    EXPECT_EQ(solid.style(), 0xF0);
    EXPECT_EQ(solid.size(), 7.0f);
    const Point2 expected[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(solid.vertex(i), expected[i]) << i;
    }
    FlatPolyView trace{list[1]};
    EXPECT_EQ(trace.lastVertex(), 2) << "a repeated fourth corner makes a triangle";
    EXPECT_EQ(trace.vertex(2), (Point2{0, 1}));
    FlatPolyView face{list[0]};
    ASSERT_EQ(face.lastVertex(), 3);
    EXPECT_EQ(face.style(), 0) << "a face is an outline";
    EXPECT_EQ(face.size(), 0.0f);
    EXPECT_EQ(face.vertex(2), (Point2{1, 1}));
    // The file names no layer, and the import changes the current properties while it works. The
    // user's layer 9 must be back afterwards, or the next entity drawn would land elsewhere.
    EXPECT_EQ(state.values.Integer(kCurrentLayer), 9) << "the current properties are restored";
}

TEST_F(DxfTest, BulgedPolylineSegmentsBecomeArcs) {
    struct Case {
        const char* bulge;
        Point2 start, end, through;
    };
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle. It is
    // positive for a counter-clockwise run: from (0, 0) to (10, 0) the arc passes below, through
    // (5, -5). Arcs are stored counter-clockwise, so for -1 the ends are exchanged and the arc
    // passes above.
    const Case cases[] = {{"1", {0, 0}, {10, 0}, {5, -5}}, {"-1", {10, 0}, {0, 0}, {5, 5}}};
    for (const Case& c : cases) {
        ClearDrawing(state.store);
        ImportText(EntitiesSection({"0", "POLYLINE", "66", "1",  "10", "0", "20", "0",
                                    "0", "VERTEX",   "10", "0",  "20", "0", "42", c.bulge,
                                    "0", "VERTEX",   "10", "10", "20", "0", "0",  "SEQEND"}));
        ASSERT_EQ(Count(), 1) << c.bulge;
        EntityRecord* r = state.store.head;
        ASSERT_EQ(r->entityClass(), kClassArc);
        ArcView a{r};
        EXPECT_NEAR(a.centre().x, 5, 1e-12);
        EXPECT_NEAR(a.centre().y, 0, 1e-12);
        EXPECT_EQ(a.start(), c.start);
        EXPECT_EQ(a.end(), c.end);
        // Counter-clockwise from start to end passes the midpoint given.
        const double mid = std::atan2(c.start.y - a.centre().y, c.start.x - a.centre().x) + kPi / 2;
        // For the first case the start lies at the angle pi from the centre (5, 0). A quarter turn
        // further is 3 pi / 2, which with radius 5 gives (5, -5). A swapped start and end would
        // give the opposite point.
        EXPECT_NEAR(a.centre().x + 5 * std::cos(mid), c.through.x, 1e-9);
        EXPECT_NEAR(a.centre().y + 5 * std::sin(mid), c.through.y, 1e-9);
    }
}

TEST_F(DxfTest, PolylineSplitsAtArcsAndFullRecordsAndClosesWithAnArc) {
    std::vector<std::string> groups = {"0", "POLYLINE", "70", "0"};
    // A record holds at most 256 vertices. The first takes 0 to 255; the second starts again at
    // 255 so that no gap appears, and runs to 299, which makes 45 vertices and the last index 44.
    for (int i = 0; i < 300; ++i) {
        groups.insert(groups.end(), {"0", "VERTEX", "10", std::to_string(i), "20", "0"});
    }
    groups.insert(groups.end(), {"0", "SEQEND"});
    ImportText(EntitiesSection(groups));
    ASSERT_EQ(Count(), 2);
    FlatPolyView first{Entities()[1]};
    FlatPolyView second{Entities()[0]};
    EXPECT_EQ(first.lastVertex(), 255);
    EXPECT_EQ(second.lastVertex(), 44);
    EXPECT_EQ(second.vertex(0), (Point2{255, 0})) << "the shared vertex is repeated";
    EXPECT_EQ(second.vertex(44), (Point2{299, 0}));

    // A square closed by flag 1 whose second and last vertices carry bulges: line, arc, line and the
    // closing arc.
    ClearDrawing(state.store);
    // A bulge belongs to the segment that starts at its vertex. The 0.5 thus bends the side from
    // (4, 0) to (4, 4), and the -1 on the last vertex bends the closing side from (0, 4) back to
    // (0, 0), which exists just because of flag 1.
    ImportText(EntitiesSection({"0", "POLYLINE", "70",     "1",  "0",  "VERTEX", "10",    "0",      "20",
                                "0", "0",        "VERTEX", "10", "4",  "20",     "0",     "42",     "0.5",
                                "0", "VERTEX",   "10",     "4",  "20", "4",      "0",     "VERTEX", "10",
                                "0", "20",       "4",      "42", "-1", "0",      "SEQEND"}));
    // A copy is needed because the index operator can add an entry. A type that did not occur then
    // counts as 0.
    std::map<std::string, int> types = Types();
    EXPECT_EQ(types["line"], 2) << Describe(types);
    EXPECT_EQ(types["arc"], 2);
    EXPECT_EQ(types["pline"], 0);
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 4u);  // newest first: closing arc 3-0, line 2-3, arc 1-2, line 0-1
    EXPECT_EQ(Vertex(list[3], 1), (Point2{4, 0}));
    EXPECT_EQ(ArcView{list[2]}.start(), (Point2{4, 0}));
    EXPECT_EQ(ArcView{list[2]}.end(), (Point2{4, 4}));
    EXPECT_EQ(Vertex(list[1], 0), (Point2{4, 4}));
    EXPECT_EQ(ArcView{list[0]}.start(), (Point2{0, 0})) << "bulge -1: start and end exchanged";
    EXPECT_EQ(ArcView{list[0]}.end(), (Point2{0, 4}));

    // A polyline with a single vertex that is not closed yields nothing.
    ClearDrawing(state.store);
    // The LINE after SEQEND shows that reading goes on normally once the lone vertex has been
    // dropped.
    ImportText(
        EntitiesSection({"0", "POLYLINE", "0", "VERTEX", "10", "1", "20", "1", "0", "SEQEND", "0", "LINE"}));
    EXPECT_EQ(Types(), (std::map<std::string, int>{{"line", 1}}));
}

TEST_F(DxfTest, PolygonMeshBecomesItsOutlineHatch) {
    // Flag 16 marks a mesh of 3 by 2 vertices, given column by column. The even vertices 0, 2, 4
    // form the lower edge from left to right and the odd ones 5, 3, 1 the upper edge back, which
    // together make a closed outline of six vertices.
    ImportText(EntitiesSection(
        {"0", "POLYLINE", "70", "16", "71", "3", "72", "2",                             //
         "0", "VERTEX",   "10", "0",  "20", "0", "0",  "VERTEX", "10", "0", "20", "1",  //
         "0", "VERTEX",   "10", "1",  "20", "0", "0",  "VERTEX", "10", "1", "20", "1",  //
         "0", "VERTEX",   "10", "2",  "20", "0", "0",  "VERTEX", "10", "2", "20", "1", "0", "SEQEND"}));
    ASSERT_EQ(Count(), 1);
    FlatPolyView mesh{state.store.head};
    EXPECT_EQ(mesh.style(), 0xF0);
    EXPECT_EQ(mesh.size(), 0.0f);
    // Even vertices up, odd vertices down: the outline of the two columns.
    ASSERT_EQ(mesh.lastVertex(), 5);
    const Point2 outline[6] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh.vertex(i), outline[i]) << i;
    }
}

TEST_F(DxfTest, CirclesArcsAndEllipses) {
    // A fixed segment count would replace the 64 expected for the ellipse, so it is switched off.
    state.values.Integer(kCircleSegments) = 0;
    ImportText(EntitiesSection({"0",  "CIRCLE",
                                "10", "1",
                                "20", "2",
                                "40", "3",
                                "50", "45",  //
                                "0",  "ARC",
                                "10", "0",
                                "20", "0",
                                "40", "2",
                                "50", "0",
                                "51", "360",  //
                                "0",  "ARC",
                                "10", "0",
                                "20", "0",
                                "40", "2",
                                "50", "0",
                                "51", "90",  //
                                "0",  "ELLIPSE",
                                "10", "1",
                                "20", "1",
                                "11", "0",
                                "21", "4",
                                "40", "0.5",
                                "41", "0",  //
                                "42", "6.283185307179586"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 4u);
    ArcView circle{list[3]};
    EXPECT_TRUE(IsCircle(*list[3]));
    // A circle starts at its rightmost point, centre x plus radius, 1 + 3 = 4. The angle in group
    // 50 has no effect on it.
    EXPECT_EQ(circle.start(), (Point2{4, 2}));
    EXPECT_TRUE(IsCircle(*list[2])) << "an arc of 0 to 360 degrees is a circle";
    ArcView quarter{list[1]};
    EXPECT_EQ(quarter.start(), (Point2{2, 0}));
    EXPECT_NEAR(quarter.end().x, 0, 1e-12);
    EXPECT_NEAR(quarter.end().y, 2, 1e-12);
    FlatPolyView ellipse{list[0]};
    ASSERT_EQ(ellipse.lastVertex(), 64) << "64 segments while the fixed count is 0";
    EXPECT_EQ(ellipse.lineType(), 0);
    // Major axis along y with length 4, minor 2: the first vertex is the end of the major axis.
    EXPECT_NEAR(ellipse.vertex(0).x, 1, 1e-12);
    EXPECT_NEAR(ellipse.vertex(0).y, 5, 1e-12);
    // Vertex 16 of 64 is a quarter turn on. Counter-clockwise from the top of the major axis that
    // is the left end of the minor one: 4 x 0.5 = 2 to the left of the centre (1, 1).
    EXPECT_NEAR(ellipse.vertex(16).x, -1, 1e-12);
    EXPECT_NEAR(ellipse.vertex(16).y, 1, 1e-12);
}

TEST_F(DxfTest, TextsTheirAlignmentWidthAndFonts) {
    SetVariable(469, "Romans/ROMANS/");  // font 2
    state.values.Integer(kCurrentFont) = 1;
    ImportText(EntitiesSection(
        {"0",  "TEXT", "10", "1",           "20", "2", "11", "5", "21", "6",     "40", "2",      "41", "0.5",
         "50", "90",   "72", "1",           "73", "3", "71", "2", "1",  "Hello", "7",  "ROMANS",  //
         "0",  "TEXT", "10", "1",           "20", "2", "11", "5", "21", "6",     "40", "2",      "71", "4",
         "1",  "Low",  "0",  "MTEXT",       "10", "3", "20", "4", "11", "0",     "21", "1",      "40", "1.5",
         "71", "5",    "1",  "\\PFormatted"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 3u);
    TextView a{list[2]};
    EXPECT_EQ(a.text(), "Hello");
    EXPECT_EQ(a.position(), (Point2{5, 6})) << "an aligned text stands at its alignment point";
    EXPECT_EQ(a.height(), 2);
    EXPECT_EQ(a.charWidth(), -1) << "backwards: negative width factor 0.5 x height 2";
    EXPECT_NEAR(a.angle(), kPi / 2, 1e-15);
    EXPECT_EQ(a.justify(), 0x20 | 0x0C | 0x01);
    TextView b{list[1]};
    EXPECT_EQ(b.position(), (Point2{1, 2})) << "no alignment: the alignment point is not used";
    EXPECT_EQ(b.height(), -2) << "upside down";
    EXPECT_EQ(b.charWidth(), 2);
    EXPECT_EQ(b.justify(), 0x10) << "the default font";
    TextView m{list[0]};
    EXPECT_EQ(m.text(), "Formatted") << "the paragraph after an empty first one";
    EXPECT_EQ(m.justify(), 0x10 | 0x09) << "attachment 5: middle centre";
    EXPECT_NEAR(m.angle(), kPi / 2, 1e-15) << "the direction vector";
    // Two lines 5/3 x 1.5 apart centred on (3, 4); the text runs up, so the second line lies at +x.
    EXPECT_NEAR(m.position().x, 3 + 1.25, 1e-12);
    EXPECT_NEAR(m.position().y, 4, 1e-12);
}

// Newer MTEXT entities end with an embedded object whose groups repeat the insertion point, the
// column width and another attachment; the text keeps its own groups.
TEST_F(DxfTest, TheEmbeddedObjectOfAnMtextDoesNotOverrideItsGroups) {
    // Group 101 starts the embedded object. If its groups were taken over, the text would stand at
    // (1, 0) with height 86.5 and attachment 2, while the real values are all given before it.
    ImportText(EntitiesSection(
        {"0",      "MTEXT", "10",   "1657.9", "20", "2717.7", "40", "100",    "71",
         "1",      "1",     "X",    "11",     "1",  "21",     "0",  "101",    "Embedded Object",
         "70",     "1",     "10",   "1",      "20", "0",      "11", "1657.9", "21",
         "2717.7", "40",    "86.5", "71",     "2"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 1u);
    TextView m{list[0]};
    EXPECT_EQ(m.position(), (Point2{1657.9, 2717.7}));
    EXPECT_EQ(m.height(), 100);
    EXPECT_EQ(m.angle(), 0) << "the direction vector before the embedded object";
    EXPECT_EQ(m.justify() & 0x0F, 0x0C) << "attachment 1: top left";
}

TEST_F(DxfTest, EmbeddedObjectsOfThirdPartyMtextsKeepTheTextsWhereTheyStand) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    // 26 of the MTEXT entities of this file carry an embedded object whose groups 10 / 20 are the
    // direction (1, 0).
    Import(TestData("ezdxf/text.dxf"));
    int atDirection = 0;
    bool first = false;
    for (EntityRecord* r : Entities()) {
        if (r->entityClass() != kClassText) {
            continue;
        }
        TextView t{r};
        // A text at this point would have taken the embedded direction for its insertion point.
        if (t.position() == Point2{1, 0}) {
            ++atDirection;
        }
        // The exact comparison works because the coordinates are stored as doubles without any
        // arithmetic on them. The flag shows that the text was found at all; without it, the
        // checks inside could be passed over unnoticed.
        if (t.text() == "X" && t.position() == Point2{1657.956251725807, 2717.727336589698}) {
            first = true;
            EXPECT_EQ(t.height(), 100);
            EXPECT_EQ(t.angle(), 0);
        }
    }
    EXPECT_EQ(atDirection, 0);
    EXPECT_TRUE(first);
}

// Texts of version AC1021 and later are UTF-8; "\\U+XXXX" escapes stand for characters of any
// version; both become code page 1250, and what it lacks keeps (or gets) its escape.
TEST_F(DxfTest, Utf8TextsAndUnicodeEscapesBecomeCodePage1250) {
    // The version in the header decides how bytes are read, so this file needs one. In code page
    // 1250 the two bytes C5 99 become F8 and C3 AD becomes ED. The letter alpha has no place there
    // and is turned into the escape with its number 03B1.
    ImportText(Groups({"0",  "SECTION",  "2", "HEADER",
                       "9",  "$ACADVER", "1", "AC1027",
                       "0",  "ENDSEC",                     //
                       "0",  "SECTION",  "2", "ENTITIES",  //
                       "0",  "TEXT",     "8", "P\xC5\x99\xC3\xADzem\xC3\xAD",
                       "40", "1",        "1", "15\xC2\xB0 \xCE\xB1",
                       "0",  "LINE",     "8", "\xE5\x9B\xBE",  //
                       "0",  "LINE",     "8", "\xE5\x9D\x97",  //
                       "0",  "ENDSEC",   "0", "EOF"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(TextView{list[2]}.text(), "15\xB0 \\U+03B1");
    EXPECT_EQ(state.interpreter.area.Variable(745), "P\xF8\xEDzem\xED");
    // Two characters without a counterpart must give two different names. A common replacement
    // sign would put both lines on one layer; here they take variables 746 and 747, and the last
    // line ends on layer 3.
    EXPECT_EQ(state.interpreter.area.Variable(746), "\\U+56FE") << "names the code page lacks stay apart";
    EXPECT_EQ(state.interpreter.area.Variable(747), "\\U+5757");
    EXPECT_EQ(list[0]->layer(), 3);
    // An older file keeps its bytes as they are; its escapes are read.
    ClearDrawing(state.store);
    // Without a header the byte B0 passes unchanged. U+010D and U+00C1 exist in code page 1250 as
    // E8 and C1. The alpha does not, so its escape stays exactly as written, in lower case, and an
    // escape with fewer than four digits is no escape and stays too.
    ImportText(
        EntitiesSection({"0", "TEXT", "8", "0", "40", "1", "1", "\xB0 \\U+010D\\u+03b1\\U+00c1\\U+12"}));
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(TextView{state.store.head}.text(), "\xB0 \xE8\\u+03b1\xC1\\U+12");
}

// An MTEXT without a direction vector keeps its rotation (group 50, degrees).
TEST_F(DxfTest, MtextWithoutADirectionVectorKeepsItsRotation) {
    // In the second text the rotation stands before the direction vector (1, 0), whose angle is 0,
    // and the vector still decides.
    ImportText(EntitiesSection({"0",  "MTEXT", "10", "1",     "20", "2", "40", "1",    "50", "90",
                                "1",  "Up",    "0",  "MTEXT", "10", "1", "20", "2",    "40", "1",
                                "50", "90",    "11", "1",     "21", "0", "1",  "Along"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(TextView{list[1]}.angle(), kPi / 2, 1e-15);
    EXPECT_EQ(TextView{list[0]}.angle(), 0) << "the direction vector wins";
    if (!HaveTestData()) {
        return;
    }
    // The margin captions of this drawing frame stand upright.
    ClearDrawing(state.store);
    // These captions have a rotation and no direction vector, so they would lie flat if group 50
    // were ignored.
    Import(TestData("librecad/A4_1_draw.dxf"));
    int upright = 0;
    for (EntityRecord* r : Entities()) {
        if (r->entityClass() == kClassText && std::fabs(TextView{r}.angle() - kPi / 2) < 1e-12) {
            ++upright;
        }
    }
    EXPECT_EQ(upright, 9);
}

// TEXT with horizontal alignment 3 (aligned) or 5 (fit) runs from its first point to its alignment
// point; 4 (middle) is centred both ways on the alignment point.
TEST_F(DxfTest, AlignedFittedAndMiddleTexts) {
    // Stretching a text to a given length needs the real widths of its characters, so the font
    // file has to be in the program's directory before the import. The check below that slot 0 is
    // loaded guards the use of its measures.
    std::filesystem::copy_file(std::string(PLANOREX_DATA_DIR) + "/0.QVF", directory + "/0.QVF");
    state.values.Integer(kCurrentFont) = 0;
    // The four texts cover aligned from (15, 0) to (35, 5), fit from (15, 10) to (35, 5), middle,
    // and a fit whose second point is absent. The last has nothing to be stretched to and must
    // behave like an ordinary text.
    ImportText(EntitiesSection({"0",  "TEXT", "10", "15", "20", "0",  "40", "2.5", "1", "ALIGNED-TEXT",
                                "72", "3",    "11", "35", "21", "5",  //
                                "0",  "TEXT", "10", "15", "20", "10", "40", "2.5", "1", "FITTED-TEXT",
                                "41", "0.5",  "72", "5",  "11", "35", "21", "5",  //
                                "0",  "TEXT", "10", "15", "20", "15", "40", "2.5", "1", "MIDDLE",
                                "72", "4",    "11", "15", "21", "15",  //
                                "0",  "TEXT", "10", "1",  "20", "2",  "40", "2.5", "1", "NO-SECOND-POINT",
                                "72", "5"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 4u);
    ASSERT_TRUE(state.fonts.Loaded(0));
    const FontSlot& font = state.fonts.slots[0];
    auto length = [&](TextView& t) {
        // The width of the text in font units times the character width, divided by the width of
        // the font's character cell, gives its length in the drawing.
        return TextWidthUnits(font, t.text()) * t.charWidth() / (font.xMax - font.xMin);
    };
    TextView aligned{list[3]};
    EXPECT_EQ(aligned.position(), (Point2{15, 0}));
    EXPECT_NEAR(aligned.angle(), std::atan2(5, 20), 1e-12);
    // The two points are 20 apart in x and 5 in y, so the text has to be about 20.6 long.
    EXPECT_NEAR(length(aligned), std::hypot(20, 5), 1e-9) << "stretched to the distance";
    // Aligned keeps the proportions: height and character width change together and stay equal, as
    // with a factor of 1.
    EXPECT_NEAR(aligned.charWidth(), aligned.height(), 1e-12) << "in both directions";
    TextView fitted{list[2]};
    EXPECT_EQ(fitted.position(), (Point2{15, 10}));
    // This text runs downwards, so atan2 is negative; angles are stored from 0 up to a full turn,
    // hence the added 2 pi.
    EXPECT_NEAR(fitted.angle(), std::atan2(-5, 20) + 2 * kPi, 1e-12);
    // The width factor 0.5 in the file is overruled by the distance between the points.
    EXPECT_NEAR(length(fitted), std::hypot(20, 5), 1e-9);
    EXPECT_EQ(fitted.height(), 2.5) << "in its width only";
    TextView middle{list[1]};
    EXPECT_EQ(middle.position(), (Point2{15, 15}));
    // Horizontal alignment 4 becomes 0x08 for middle plus 0x01 for centred, the same bits as
    // attachment 5 of an MTEXT.
    EXPECT_EQ(middle.justify() & 0x0F, 0x09);
    EXPECT_EQ(middle.angle(), 0);
    TextView alone{list[0]};
    EXPECT_EQ(alone.position(), (Point2{1, 2}));
    EXPECT_EQ(alone.angle(), 0);
    EXPECT_EQ(alone.charWidth(), 2.5);
}

// A block with two attribute definitions (one constant) and a line, inserted twice with values.
std::string BlockWithAttributes() {
    // The file holds traps on purpose: the block's line stands before its definitions, the
    // attribute KIND is constant yet gets a value, OTHER matches no definition, and the second
    // insert has neither group 66 nor ATTRIB records.
    return Groups({"0",  "SECTION", "2",  "BLOCKS",                                                //
                   "0",  "BLOCK",   "2",  "TAG",      "10", "1",      "20", "1",                   //
                   "0",  "LINE",    "10", "0",        "20", "0",      "11", "1",       "21", "1",  //
                   "0",  "ATTDEF",  "10", "2",        "20", "1",      "40", "1",       "1",  "def",
                   "3",  "Name?",   "2",  "NAME",     "70", "0",  //
                   "0",  "ATTDEF",  "10", "3",        "20", "1",      "40", "1",       "1",  "fixed",
                   "2",  "KIND",    "70", "2",        "0",  "CIRCLE", "10", "0",       "20", "0",
                   "40", "1",       "0",  "ENDBLK",   "0",  "ENDSEC",  //
                   "0",  "SECTION", "2",  "ENTITIES",                  //
                   "0",  "INSERT",  "66", "1",        "2",  "TAG",    "8",  "4",       "62", "6",
                   "10", "10",      "20", "20",       "0",  "ATTRIB", "8",  "5",       "10", "11",
                   "20", "21",      "40", "1",        "1",  "Pump",   "2",  "NAME",    "0",  "ATTRIB",
                   "10", "12",      "20", "21",       "40", "1",      "1",  "ignored", "2",  "KIND",
                   "0",  "ATTRIB",  "10", "0",        "20", "0",      "40", "1",       "1",  "stray",
                   "2",  "OTHER",   "0",  "SEQEND",   "0",  "INSERT", "2",  "TAG",     "10", "0",
                   "20", "0",       "50", "90",  // no ATTRIBs
                   "0",  "LINE",    "0",  "ENDSEC",   "0",  "EOF"});
}

TEST_F(DxfTest, BlocksKeepAttributeDefinitionsInFrontAndInsertsTakeTheirValues) {
    ImportText(BlockWithAttributes());
    BlockDef* block = FindBlock(state.store, "TAG");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->base, (Point2{1, 1}));
    std::vector<std::string> order;
    for (EntityRecord* r = block->entities; r != nullptr; r = r->next) {
        order.emplace_back(EntityTypeName(*r));
    }
    // The definitions move to the front and keep their file order, which lets values be matched to
    // them by position. The remaining members follow newest first, so the circle precedes the
    // line.
    EXPECT_EQ(order, (std::vector<std::string>{"atrdef", "atrdef", "circle", "line"}));
    AttDefValues first = UnpackAttDef(*block->entities);
    EXPECT_EQ(first.attTag, "NAME");
    EXPECT_EQ(first.attDefault, "def");
    EXPECT_EQ(first.attPrompt, "Name?");
    // An ordinary attribute has the flags 0x7F, the value that the export tests also use, and a
    // constant one has 0.
    EXPECT_EQ(first.attFlags, 0x7F);
    EXPECT_EQ(UnpackAttDef(*block->entities->next).attFlags, 0) << "constant";

    // Newest first: line, second insert, first insert (stored at its SEQEND), the stray ATTRIB as a
    // text.
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 4u) << Describe(Types());
    EXPECT_EQ(EntityTypeName(*list[3]), "text");
    EXPECT_EQ(TextView{list[3]}.text(), "stray");
    InsertView first_insert{list[2]};
    ASSERT_EQ(first_insert.attCount(), 2);
    // The first ATTRIB names layer 5 after the insert has been read. Since the insert is stored at
    // its SEQEND, its own values have to be kept until then.
    EXPECT_EQ(list[2]->layer(), 4) << "the insert keeps its own layer and colour";
    EXPECT_EQ(list[2]->colour(), 6);
    EXPECT_EQ(first_insert.position(), (Point2{10, 20}));
    // The block's definition at (2, 1), with the base (1, 1) and the insert at (10, 20), would
    // give (11, 20). The y of 21 can come just from the ATTRIB.
    EXPECT_EQ(first_insert.attPosition(0), (Point2{11, 21})) << "from the ATTRIB";
    EXPECT_EQ(first_insert.attPosition(1), (Point2{12, 21}));
    // Yields the offset of each value inside the record, which ShortString then reads. There is
    // one entry per attribute, also for a constant one, so the indexes agree with the order of the
    // definitions.
    std::vector<int> values = UnpackInsertValues(*list[2]);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(list[2]->ShortString(values[0]), "Pump");
    EXPECT_EQ(list[2]->ShortString(values[1]), "") << "a constant attribute keeps no value";
    InsertView second{list[1]};
    // The attribute count comes from the block, so both attributes are present although the file
    // gives no values.
    EXPECT_EQ(second.attCount(), 2) << "an insert without ATTRIBs is still stored";
    EXPECT_NEAR(second.angle(), kPi / 2, 1e-15);
    EXPECT_EQ(BlockOf(state.store, *list[1]), block);
}

// A multiple insert (columns 70, rows 71, spacings 44 and 45) is a grid of inserts turned with it;
// the attributes it carries move with each copy.
TEST_F(DxfTest, MultipleInsertsBecomeAGridOfInserts) {
    ImportText(Groups({"0",  "SECTION", "2",  "BLOCKS",   "0",  "BLOCK",  "2",  "B",      "10", "0",
                       "20", "0",       "0",  "ATTDEF",   "10", "0",      "20", "0",      "40", "1",
                       "2",  "NAME",    "70", "0",        "0",  "LINE",   "10", "0",      "20", "0",
                       "11", "1",       "21", "1",        "0",  "ENDBLK", "0",  "ENDSEC",  //
                       "0",  "SECTION", "2",  "ENTITIES",                                  //
                       "0",  "INSERT",  "66", "1",        "2",  "B",      "10", "100",    "20", "0",
                       "50", "90",      "70", "3",        "71", "2",      "44", "10",     "45", "5",
                       "0",  "ATTRIB",  "10", "101",      "20", "2",      "40", "1",      "1",  "Pump",
                       "2",  "NAME",    "0",  "SEQEND",                                //
                       "0",  "INSERT",  "2",  "B",        "70", "0",      "71", "-4",  // one copy
                       "0",  "ENDSEC",  "0",  "EOF"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 7u);
    // Turned by 90 degrees, the column step (10, 0) becomes (0, 10) and the row step (0, 5)
    // becomes (-5, 0). The copies run along a row first: three at x = 100, then three at x = 95.
    const Point2 expected[6] = {{100, 0}, {100, 10}, {100, 20}, {95, 0}, {95, 10}, {95, 20}};
    for (int k = 0; k < 6; ++k) {
        // Of the seven inserts the newest, index 0, is the separate one. The grid fills 6 down to
        // 1, so copy k is at 6 - k.
        InsertView in{list[6 - k]};
        EXPECT_NEAR(in.position().x, expected[k].x, 1e-12) << k;
        EXPECT_NEAR(in.position().y, expected[k].y, 1e-12) << k;
        EXPECT_NEAR(in.angle(), kPi / 2, 1e-15);
        ASSERT_EQ(in.attCount(), 1);
        EXPECT_EQ(list[6 - k]->ShortString(UnpackInsertValues(*list[6 - k])[0]), "Pump") << k;
        // The ATTRIB at (101, 2) lies (1, 2) from the insert at (100, 0). This offset stays the
        // same for each copy and is not turned again.
        EXPECT_NEAR(in.attPosition(0).x, expected[k].x + 1, 1e-12) << k;
        EXPECT_NEAR(in.attPosition(0).y, expected[k].y + 2, 1e-12) << k;
    }
    // A column count of 0 and a negative row count both mean one, so the insert is not lost.
    EXPECT_EQ(InsertView{list[0]}.position(), (Point2{0, 0}));
    // A grid far too large is cut to the whole rows within 65536 copies.
    ClearDrawing(state.store);
    ImportText(
        Groups({"0", "SECTION", "2", "BLOCKS",  "0",  "BLOCK",    "2",  "C",     "0", "LINE",   "0", "ENDBLK",
                "0", "ENDSEC",  "0", "SECTION", "2",  "ENTITIES",  //
                "0", "INSERT",  "2", "C",       "70", "30000",    "71", "30000", "0", "ENDSEC", "0", "EOF"}));
    // A row has 30000 copies, and 65536 / 30000 allows two whole rows, so 60000 inserts remain of
    // the 900 million asked for.
    EXPECT_EQ(Count(), 2 * 30000);
}

TEST_F(DxfTest, AThirdPartyMultipleInsertWithAttributes) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    Import(TestData("ezdxf/multi_insert_with_attribs.dxf"));  // 5 x 5 flags, 10 apart, turned by 15 degrees
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 25u);
    InsertView last{list[0]};
    const double a = 15 * kPi / 180;
    // The newest insert is the last copy, four columns and four rows from the origin. Its offset
    // (40, 40) is turned by 15 degrees with the usual rotation formula.
    EXPECT_NEAR(last.position().x, 40 * std::cos(a) - 40 * std::sin(a), 1e-9);
    EXPECT_NEAR(last.position().y, 40 * std::sin(a) + 40 * std::cos(a), 1e-9);
    for (EntityRecord* r : list) {
        ASSERT_EQ(InsertView{r}.attCount(), 3);
        EXPECT_EQ(r->ShortString(UnpackInsertValues(*r)[0]), "Flag");
    }
}

TEST_F(DxfTest, BlockInsertedBeforeItsDefinitionIsDefinedInASecondPass) {
    // In the first pass OUTER cannot be defined because INNER is unknown, but INNER can; the
    // second pass then defines OUTER. LOOP waits for itself, so passes must end when they bring
    // nothing new and not when no block is left over.
    ImportText(Groups(
        {"0", "SECTION", "2", "BLOCKS",                                                                 //
         "0", "BLOCK",   "2", "OUTER",   "0", "INSERT",   "2", "INNER",  "0", "POINT",  "0", "ENDBLK",  //
         "0", "BLOCK",   "2", "INNER",   "0", "LINE",     "0", "ENDBLK",                                //
         "0", "BLOCK",   "2", "LOOP",    "0", "INSERT",   "2", "LOOP",   "0", "ENDBLK",  // never defined
         "0", "ENDSEC",  "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "OUTER",  "0", "ENDSEC",
         "0", "EOF"}));
    EXPECT_EQ(BlockCount(), 2);
    BlockDef* outer = FindBlock(state.store, "OUTER");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(CountTypes(outer->entities), (std::map<std::string, int>{{"insert", 1}, {"point", 1}}));
    // An insert read once per pass would show here as a count above 1.
    EXPECT_EQ(Count(), 1) << "the entities are read once";
    EXPECT_TRUE(shell.messages.empty()) << "blocks met again in later passes are skipped silently";
}

TEST_F(DxfTest, MissingBlocksAreAskedAboutUntilTheUserDeclines) {
    const std::string file =
        EntitiesSection({"0", "INSERT", "2", "A", "0", "INSERT", "2", "B", "0", "INSERT", "2", "C"});
    ImportText(file);
    EXPECT_EQ(shell.messages.size(), 3u);
    // The box shows the message text followed by the block's name, and the boxes come in file
    // order, so index 1 is B.
    EXPECT_EQ(shell.messages[1], Message(state, kBlockNotDefinedMessage) + "B");
    EXPECT_EQ(Count(), 0);

    shell.messages.clear();
    // Answers are button indexes counted from 0. After this one the inserts of B and C are still
    // dropped, but without a box.
    shell.answers = {1};  // the second button: "Don't ask again"
    ImportText(file);
    EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(DxfTest, ExistingBlocksAreWarnedAboutOnceEachUnlessSuppressed) {
    const std::string file =
        Groups({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK",  "2", "X",      "0", "LINE", "0", "ENDBLK",
                "0", "BLOCK",   "2", "Y",      "0", "ENDBLK", "0", "ENDSEC", "0", "EOF"});
    // The first import defines both blocks, so nothing exists yet to warn about. The next one
    // meets both again.
    ImportText(file);
    EXPECT_TRUE(shell.messages.empty());
    ImportText(file);
    ASSERT_EQ(shell.messages.size(), 2u);
    EXPECT_EQ(shell.messages[0], Message(state, 125) + "X");
    EXPECT_EQ(BlockCount(), 2);
    // The size is the number of different member types. One type means that the line is still
    // there and the block was not emptied.
    EXPECT_EQ(CountTypes(FindBlock(state.store, "X")->entities).size(), 1u) << "the old definition stays";

    shell.messages.clear();
    shell.answers = {1};
    ImportText(file);
    EXPECT_EQ(shell.messages.size(), 1u) << "the second button suppresses the rest";
    // The second button turns this switch off for the running import. It must be on again at the
    // end, or later imports would pass over existing blocks without a word.
    EXPECT_EQ(state.values.Switch(kAskExistingBlocks), 1) << "warnings are shown again after the import";
}

TEST_F(DxfTest, UnknownEntitiesAreLoggedWithTheirLineNumbers) {
    ImportText(EntitiesSection({"0", "WIPEOUT", "90", "2", "0", "LINE", "0", "XLINE", "0", "POINT"}));
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(ReadText("DXFIN.LOG"), state.programDirectory + "IN.DXF\r\n6: WIPEOUT\r\n12: XLINE\r\nEOF");

    ImportText(EntitiesSection({"0", "LINE"}));
    EXPECT_EQ(ReadText("DXFIN.LOG"), "") << "a clean import leaves an empty log";
}

TEST_F(DxfTest, ReadErrorsNameTheLineAndKeepWhatWasRead) {
    struct Case {
        std::string text;
        long line;
    };
    const Case cases[] = {
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n0\nENDSEC\n", 8},  // no EOF
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\nX1\n2\n", 7},      // a code that is no integer
        {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10", 7},           // the file ends inside a group
    };
    for (const Case& c : cases) {
        ClearDrawing(state.store);
        shell.messages.clear();
        ImportText(c.text);
        ASSERT_EQ(shell.messages.size(), 1u) << c.text;
        EXPECT_EQ(shell.messages[0], Message(state, kDxfErrorMessage) + std::to_string(c.line)) << c.text;
    }
    // This looks at the last case. An entity is stored when the next code 0 arrives, and there the
    // file ends while the LINE is still being read.
    EXPECT_EQ(Count(), 0);
    ClearDrawing(state.store);
    // Uses CR LF line ends and spaces around codes and numbers, which must not disturb reading.
    // The ENDSEC completes the line before the missing EOF raises the error.
    ImportText("0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n  5.5  \r\n  0\r\nENDSEC\r\n");
    ASSERT_EQ(Count(), 1) << "the line read before the error stays";
    EXPECT_EQ(Vertex(state.store.head, 0).x, 5.5);
}

TEST_F(DxfTest, MissingFileAndNamesWithOtherExtensions) {
    Import("nothere.txt");
    EXPECT_NE(state.values.Integer(kIoStatus), 0);
    // The log is started after the file has been opened, so a failed import creates none.
    EXPECT_FALSE(std::filesystem::exists(directory + "/DXFIN.LOG"));
    WriteText("PLAN.DXF", EntitiesSection({"0", "LINE"}));
    // Also shows that a name in lower case finds the stored file PLAN.DXF.
    Import("plan.txt");  // the extension is always replaced
    EXPECT_EQ(state.values.Integer(kIoStatus), 0);
    EXPECT_EQ(Count(), 1);
}

// ---- third-party files ----

TEST_F(DxfTest, TheSameDrawingInEveryVersionGivesTheSameEntities) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    // The LWPOLYLINEs (one of them of 3 000 bulged segments, each an arc), the HATCH, the SPLINEs and
    // the MTEXT's paragraphs besides the older kinds; the paper-space blocks are left out.
    const std::map<std::string, int> entities = {{"arc", 3662}, {"atrdef", 2}, {"hatch", 3}, {"insert", 19},
                                                 {"line", 8},   {"pline", 15}, {"point", 1}, {"text", 5}};
    const std::map<std::string, int> members = {{"arc", 3},   {"atrdef", 1}, {"circle", 1}, {"hatch", 14},
                                                {"line", 60}, {"point", 45}, {"text", 17}};
    for (const char* version : {"2000", "2004", "2007", "2010", "2013", "2018"}) {
        ClearDrawing(state.store);
        Import(TestData(std::string("libredwg/example_") + version + ".dxf"));
        EXPECT_EQ(Types(), entities) << version << ": " << Describe(Types());
        EXPECT_EQ(BlockCount(), 14) << version;
        EXPECT_EQ(BlockTypes(), members) << version << ": " << Describe(BlockTypes());
        EXPECT_TRUE(shell.messages.empty()) << version;
    }
    for (const char* version : {"r14", "2000", "2004", "2007", "2010", "2013", "2018"}) {
        ClearDrawing(state.store);
        Import(TestData(std::string("libredwg/sample_") + version + ".dxf"));
        EXPECT_EQ(Types(),
                  (std::map<std::string, int>{{"circle", 1}, {"line", 3}, {"pline", 1}, {"text", 1}}))
            << version;
        EXPECT_EQ(ReadText("DXFIN.LOG").find(": LWPOLYLINE\r\n"), std::string::npos) << version;
    }
}

TEST_F(DxfTest, OldVersionsOfTheEntityCatalogue) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    // One of every old entity; the SHAPE asks for a block of its name.
    for (const char* file :
         {"r2.6_entities.dxf", "r9_entities.dxf", "r10_entities.dxf", "r11_entities-2d.dxf"}) {
        ClearDrawing(state.store);
        shell.messages.clear();
        Import(TestData(std::string("libredwg/") + file));
        // Held in a variable because the index operator may add a missing type as 0, which then
        // fails the comparison with a readable value.
        std::map<std::string, int> types = Types();
        EXPECT_EQ(types["circle"], 1) << file;
        EXPECT_EQ(types["arc"], 1) << file;
        EXPECT_EQ(types["text"], 1) << file;
        EXPECT_EQ(types["point"], 1) << file;
        EXPECT_EQ(types["hatch"], 2) << file << ": SOLID and TRACE";
        EXPECT_EQ(types["insert"], 3) << file << ": two inserts and the dimension";
        EXPECT_EQ(types["atrdef"], 1) << file;
        // This one message is about the SHAPE, so the other inserts, among them the dimension's
        // own block, have all found their definitions.
        ASSERT_EQ(shell.messages.size(), 1u) << file;
        EXPECT_EQ(shell.messages[0], Message(state, kBlockNotDefinedMessage) + "DIODE");
        EXPECT_EQ(BlockTypes()["atrdef"], 1) << file;
    }
}

TEST_F(DxfTest, AttributesOfAThirdPartyFile) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    Import(TestData("libredwg/2010_gh209_1.dxf"));
    int inserts = 0;
    for (EntityRecord* r : Entities()) {
        if (r->entityClass() != kClassInsert) {
            continue;
        }
        ++inserts;
        InsertView in{r};
        // The fatal form is needed: reading values[0] of an insert without attributes would go
        // past the end of an empty vector.
        ASSERT_GE(in.attCount(), 1);
        std::vector<int> values = UnpackInsertValues(*r);
        EXPECT_FALSE(r->ShortString(values[0]).empty());
    }
    EXPECT_EQ(inserts, 3);
    // An ATTRIB whose tag is not found in the block becomes a separate text, so failed matches
    // would raise this count.
    EXPECT_EQ(Types()["text"], 2) << "ATTRIBs that match become values, not texts";
}

TEST_F(DxfTest, DamagedAndUnusualFilesEndCleanly) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    struct Case {
        const char* file;
        bool error;  // the error box is shown
        int entities;
        int ioStatus;
    };
    const Case cases[] = {
        {"ezdxf/recover01.dxf", true, 1504, kIoDxfDamaged},
        {"ezdxf/recover02.dxf", false, 95, kIoOk},
        {"ezdxf/R12_with_trash_beyond_EOF.dxf", false, 1, kIoOk},
        {"ezdxf/Minimal_DXF_AC1009.dxf", false, 0, kIoOk},
    };
    for (const Case& c : cases) {
        ClearDrawing(state.store);
        shell.messages.clear();
        Import(TestData(c.file));
        EXPECT_EQ(Count(), c.entities) << c.file;
        EXPECT_EQ(Shown(Message(state, kDxfErrorMessage)), c.error) << c.file;
        EXPECT_EQ(state.values.Integer(kIoStatus), c.ioStatus) << c.file;
    }
    // A binary file is named as such, not as an error at its first line.
    for (const char* file : {"ezdxf/bin_dxf_r12.dxf", "ezdxf/bin_dxf_r2000.dxf"}) {
        ClearDrawing(state.store);
        shell.messages.clear();
        Import(TestData(file));
        EXPECT_EQ(Count(), 0) << file;
        ASSERT_EQ(shell.messages.size(), 1u) << file;
        EXPECT_EQ(shell.messages[0].rfind("The file is a binary DXF file", 0), 0u) << shell.messages[0];
        EXPECT_EQ(state.values.Integer(kIoStatus), kIoDxfBinary) << file;
    }
    for (const char* file : {"ezdxf/r12_blocks_with_no_names.dxf", "ezdxf/r2000_blocks_with_no_names.dxf"}) {
        ClearDrawing(state.store);
        shell.messages.clear();
        Import(TestData(file));
        EXPECT_NE(FindBlock(state.store, ""), nullptr) << file;
        EXPECT_FALSE(Shown(Message(state, kDxfErrorMessage))) << file;
    }
}

TEST_F(DxfTest, EveryTruncationOfASmallFileEndsWithTheErrorBox) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    std::ifstream in(TestDataFolder() + "libredwg/r11_entities-2d.dxf", std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A short or unreadable file would make the loop below run few times or not at all and still
    // pass.
    ASSERT_GT(whole.size(), 8000u);
    // Sizes below this position leave out the final EOF, so each of the shortened files, the empty
    // one included, must end in the error box. Steps of 7 let the cuts fall in codes, in values
    // and between line ends.
    const std::size_t eof = whole.rfind("EOF");
    for (std::size_t size = 0; size < eof; size += 7) {
        ClearDrawing(state.store);
        shell.messages.clear();
        ImportText(whole.substr(0, size));
        EXPECT_TRUE(Shown(Message(state, kDxfErrorMessage))) << size;
    }
    // Damaged bytes in the middle: any outcome but a crash or a hang.
    std::string damaged = whole;
    for (std::size_t i = 100; i < damaged.size(); i += 97) {
        // Flipping these bits turns the digit 0 into the letter j, for example, so codes, numbers
        // and names are all hit in turn. Nothing is checked afterwards, because the result depends
        // on where the damage falls; the test passes if the import returns.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    }
    ImportText(damaged);
}

}  // namespace
}  // namespace planorex::testing
