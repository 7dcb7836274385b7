// DXF import of the kinds of current tools (LWPOLYLINE, HATCH, SPLINE, MTEXT, LEADER, a DIMENSION
// without its block), paper space, what the user is told about what was left out, the IoStatus of
// an import that failed or was stopped, and block chains that cost bounded time.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "dxf_fixture.h"
#include "interchange/dxf_curves.h"
#include "interchange/dxf_mtext.h"

namespace planorex::testing {
namespace {

std::string EntitiesSection(const std::vector<std::string>& groups) {
    std::vector<std::string> all = {"0", "SECTION", "2", "ENTITIES"};
    all.insert(all.end(), groups.begin(), groups.end());
    all.insert(all.end(), {"0", "ENDSEC", "0", "EOF"});
    return Groups(all);
}

std::vector<Point2> Vertices(EntityRecord* r) {
    FlatPolyView p{r};
    std::vector<Point2> v;
    for (int i = 0; i <= p.lastVertex(); ++i) {
        v.push_back(p.vertex(i));
    }
    return v;
}

void ExpectNear(Point2 a, Point2 b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
}

TEST_F(DxfTest, LwpolylineIsReadAsAPolylineWithBulgesAndTheClosedFlag) {
    // A square whose right side is a half circle bulging outwards.
    ImportText(EntitiesSection({"0",  "LWPOLYLINE", "90", "4",  "70", "1",  "43", "0.5", "38", "7",
                                "10", "0",          "20", "0",  "10", "10", "20", "0",   "42", "1",
                                "10", "10",         "20", "10", "10", "0",  "20", "10",  "0",  "LINE"}));
    std::vector<EntityRecord*> list = Entities();  // newest first
    ASSERT_EQ(list.size(), 4u) << Describe(Types());
    EXPECT_EQ(Vertices(list[3]), (std::vector<Point2>{{0, 0}, {10, 0}})) << "the straight run before the arc";
    ASSERT_EQ(list[2]->entityClass(), kClassArc);
    ArcView arc{list[2]};
    EXPECT_EQ(arc.start(), (Point2{10, 0}));
    EXPECT_EQ(arc.end(), (Point2{10, 10}));
    ExpectNear(arc.centre(), {10, 5}, 1e-12, "centre");
    EXPECT_EQ(Vertices(list[1]), (std::vector<Point2>{{10, 10}, {0, 10}, {0, 0}}))
        << "closed by its first vertex";

    // 300 vertices: two records sharing vertex 255.
    std::vector<std::string> groups = {"0", "LWPOLYLINE", "90", "300"};
    for (int i = 0; i < 300; ++i) {
        groups.insert(groups.end(), {"10", std::to_string(i), "20", std::to_string(i % 7)});
    }
    ClearDrawing(state.store);
    ImportText(EntitiesSection(groups));
    list = Entities();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(FlatPolyView{list[1]}.lastVertex(), 255);
    EXPECT_EQ(FlatPolyView{list[0]}.lastVertex(), 44);
    EXPECT_EQ(FlatPolyView{list[0]}.vertex(0), (Point2{255, 255 % 7}));
    EXPECT_EQ(ReadText("DXFIN.LOG"), "") << "nothing skipped";
}

TEST_F(DxfTest, HatchPathsBecomeOnePolygonWithItsIslandAndThePatternOfItsLines) {
    ImportText(EntitiesSection({
        "0",  "HATCH",
        "8",  "0",
        "2",  "ANSI31",
        "70", "0",
        "71", "0",
        "91", "2",  //
        "92", "2",
        "72", "0",
        "73", "1",
        "93", "4",  // outer
        "10", "0",
        "20", "0",
        "10", "10",
        "20", "0",
        "10", "10",
        "20", "10",
        "10", "0",
        "20", "10",
        "97", "0",  //
        "92", "18",
        "72", "0",
        "73", "1",
        "93", "4",  // island
        "10", "3",
        "20", "3",
        "10", "6",
        "20", "3",
        "10", "6",
        "20", "6",
        "10", "3",
        "20", "6",
        "97", "0",
        "75", "1",
        "76", "1",
        "52", "0",
        "41", "1",
        "77", "0",
        "78", "1",  //
        "53", "45",
        "43", "0",
        "44", "0",
        "45", "-2.2450640303",
        "46", "2.2450640303",
        "79", "0",
        "98", "0",  //
    }));
    ASSERT_EQ(Count(), 1);
    EntityRecord* hatch = state.store.head;
    FlatPolyView h{hatch};
    EXPECT_EQ(h.style() >> 3, 4) << "45-degree lines: the rising diagonals, no outline";
    EXPECT_NEAR(h.size(), 3.175, 1e-5) << "the perpendicular spacing of the pattern's lines";
    EXPECT_EQ(Vertices(hatch),
              (std::vector<Point2>{
                  {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {3, 3}, {6, 3}, {6, 6}, {3, 6}, {3, 3}}))
        << "the island is reached from the outer path's start, which the hatch's closing edge returns to";

    struct Case {
        std::vector<std::string> pattern;
        int expected;
    };
    const Case cases[] = {
        {{"2", "SOLID", "70", "1"}, 30},
        {{"2", "ANSI37", "70", "0", "53", "45", "45", "-1", "46", "1", "53", "135", "45", "-1", "46", "-1"},
         12},
        {{"2", "NET", "70", "0", "53", "0", "45", "0", "46", "2", "53", "90", "45", "-2", "46", "0"}, 10},
        {{"2", "LINE", "70", "0", "53", "92", "45", "-2", "46", "0"}, 6},
    };
    for (const Case& c : cases) {
        std::vector<std::string> groups = {"0", "HATCH"};
        groups.insert(groups.end(), c.pattern.begin(), c.pattern.end());
        groups.insert(groups.end(), {"91", "1", "92", "2", "72", "0", "73", "1", "93", "3", "10", "0",
                                     "20", "0", "10", "4", "20", "0", "10", "0", "20", "4", "97", "0"});
        ClearDrawing(state.store);
        ImportText(EntitiesSection(groups));
        ASSERT_EQ(Count(), 1) << c.pattern[1];
        EXPECT_EQ(FlatPolyView{state.store.head}.style() >> 3, c.expected) << c.pattern[1];
    }
}

TEST_F(DxfTest, HatchEdgesAreFlattenedWithClockwiseArcsRunningClockwise) {
    // Three lines and a clockwise arc edge from (0,10) through (5,5) to (0,0): its angles are kept as
    // 360 minus the angle (start 270, end 90).
    ImportText(EntitiesSection({"0",  "HATCH", "2",  "SOLID", "70", "1",  "91", "1",  "92", "1",   "93",
                                "4",  "72",    "1",  "10",    "0",  "20", "0",  "11", "10", "21",  "0",  //
                                "72", "1",     "10", "10",    "20", "0",  "11", "10", "21", "10",        //
                                "72", "1",     "10", "10",    "20", "10", "11", "0",  "21", "10",        //
                                "72", "2",     "10", "0",     "20", "5",  "40", "5",  "50", "270", "51",
                                "90", "73",    "0",  "97",    "0"}));
    ASSERT_EQ(Count(), 1);
    const std::vector<Point2> v = Vertices(state.store.head);
    ASSERT_GE(v.size(), 8u);
    EXPECT_EQ(v[0], (Point2{0, 0}));
    EXPECT_EQ(v[3], (Point2{0, 10}));
    bool throughMiddle = false;
    for (std::size_t k = 3; k < v.size(); ++k) {
        EXPECT_NEAR(std::hypot(v[k].x, v[k].y - 5), 5, 1e-9) << k;
        EXPECT_GE(v[k].x, -1e-9) << "the arc bulges to the right of its chord";
        throughMiddle = throughMiddle || (std::fabs(v[k].x - 5) < 1e-9 && std::fabs(v[k].y - 5) < 1e-9);
        if (k > 3) {
            EXPECT_LT(v[k].y, v[k - 1].y) << "clockwise from the top down";
        }
    }
    EXPECT_TRUE(throughMiddle);
    EXPECT_EQ(FlatPolyView{state.store.head}.style() >> 3, 30);
}

TEST_F(DxfTest, SplinesAreTheCurveOnTheirKnotsAndWeightsOrThroughTheirFitPoints) {
    ImportText(EntitiesSection({
        "0",  "SPLINE", "70", "8",
        "71", "2",      "72", "6",
        "73", "3",      "40", "0",
        "40", "0",      "40", "0",
        "40", "1",      "40", "1",
        "40", "1",      "10", "0",
        "20", "0",      "10", "1",
        "20", "2",      "10", "2",
        "20", "0",  //
        "0",  "SPLINE", "70", "12",
        "71", "2",      "72", "6",
        "73", "3",      "40", "0",
        "40", "0",      "40", "0",
        "40", "1",      "40", "1",
        "40", "1",      "10", "1",
        "20", "0",      "10", "1",
        "20", "1",      "10", "0",
        "20", "1",  //
        "41", "1",      "41", "0.70710678118654757",
        "41", "1",  //
        "0",  "SPLINE", "71", "3",
        "74", "3",      "11", "0",
        "21", "0",      "11", "1",
        "21", "1",      "11", "2",
        "21", "0",
    }));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 3u);
    const std::vector<Point2> parabola = Vertices(list[2]);
    ASSERT_EQ(parabola.size(), 17u) << "16 points a knot span";
    ExpectNear(parabola.front(), {0, 0}, 1e-12, "start");
    ExpectNear(parabola[8], {1, 1}, 1e-12, "the middle of the curve, not the control point (1, 2)");
    ExpectNear(parabola.back(), {2, 0}, 1e-12, "end");
    for (const Point2& p : Vertices(list[1])) {
        EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-12) << "the rational spline is a quarter circle";
    }
    EXPECT_EQ(Vertices(list[0]), (std::vector<Point2>{{0, 0}, {1, 1}, {2, 0}}));
}

TEST(DxfCurvesTest, BulgePointsLieOnTheArcAndEndAtTheSegmentsEnd) {
    for (double bulge : {1.0, -1.0, 0.25, -3.0}) {
        std::vector<Point2> points;
        AppendBulgePoints({0, 0}, {10, 0}, bulge, 64, points);
        ASSERT_GE(points.size(), 2u) << bulge;
        EXPECT_EQ(points.back(), (Point2{10, 0})) << bulge;
        // The sagitta (height of the arc over its chord) is bulge x half the chord, on the right for
        // a counter-clockwise arc from left to right.
        double lowest = 0;
        double highest = 0;
        for (const Point2& p : points) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
        const double sagitta = bulge > 0 ? -lowest : highest;
        EXPECT_NEAR(sagitta, std::fabs(bulge) * 5, 0.05 * std::fabs(bulge) * 5) << bulge;
    }
    std::vector<Point2> none;
    EXPECT_FALSE(EvaluateSpline(3, {{0, 0}, {1, 1}}, {}, {}, 8, none)) << "too few control points";
    EXPECT_FALSE(EvaluateSpline(1, {{0, 0}, {1, 1}}, {0, 1, 0.5, 1}, {}, 8, none)) << "decreasing knots";
    const std::vector<Point2> many(5000, Point2{1, 1});
    EXPECT_FALSE(EvaluateSpline(4000, many, {}, {}, 8, none)) << "a degree no spline has";
}

TEST(DxfMtextTest, FormattingCodesAreRemovedAndParagraphsSplit) {
    struct Case {
        std::string text;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {
        {"\\PFormatted", {"", "Formatted"}},
        {"{\\fArial|b1|i0|c238|p34;Bold} text", {"Bold text"}},
        {"\\H2.5x;Big\\PLine 2\\P\\LUnder\\l\\Oover\\o", {"Big", "Line 2", "Underover"}},
        {"A\\~B", {"A B"}},
        {"%%c50 %%d %%p1 100%%%",
         {"o50 \xB0 \xB1"
          "1 100%"}},
        {"\\S1/2; \\S3^4; \\S5#6;", {"1/2 3/4 5/6"}},
        {"a\\\\b \\{c\\}", {"a\\b {c}"}},
        {"one^Jtwo^Ithree^ ^a^M", {"one", "two three^!"}},
        {"{\\C1;red \\c255;rgb \\T2;wide \\Q15;slant \\W0.8;narrow \\A1;mid}",
         {"red rgb wide slant narrow mid"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MtextParagraphs(c.text), c.paragraphs) << c.text;
    }
}

TEST_F(DxfTest, MtextBecomesOneTextAParagraphBelowEachOther) {
    const std::string chunk(200, 'x');
    ImportText(EntitiesSection({"0",  "MTEXT", "10", "5", "20", "20",       "40", "3",
                                "71", "1",     "44", "2", "3",  "One\\PTw", "1",  "o\\P{\\fArial;Three}",
                                "0",  "MTEXT", "10", "0", "20", "0",        "40", "1",
                                "3",  chunk,   "1",  "y"}));
    std::vector<EntityRecord*> list = Entities();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(TextView{list[0]}.text(), chunk + "y") << "the chunks of group 3 before the rest";
    const char* expected[3] = {"One", "Two", "Three"};
    for (int k = 0; k < 3; ++k) {
        TextView t{list[3 - k]};
        EXPECT_EQ(t.text(), expected[k]);
        // Top left: the first line at the attachment point, each next one 5/3 x height x 2 lower.
        ExpectNear(t.position(), {5, 20 - k * 10.0}, 1e-12, expected[k]);
        EXPECT_EQ(t.justify() & 0x0F, 0x0C);
    }
}

TEST_F(DxfTest, PaperSpaceIsLeftOutAndTheClosingReportSaysSo) {
    const std::string file = Groups({
        "0",  "SECTION",
        "2",  "BLOCKS",
        "0",  "BLOCK",
        "8",  "0",
        "2",  "*Paper_Space",
        "10", "0",
        "20", "0",
        "0",  "LINE",
        "8",  "0",
        "0",  "TEXT",
        "1",  "Title",
        "0",  "ENDBLK",
        "0",  "BLOCK",
        "2",  "*PAPER_SPACE0",
        "0",  "CIRCLE",
        "40", "1",
        "0",  "ENDBLK",
        "0",  "ENDSEC",
        "0",  "SECTION",
        "2",  "ENTITIES",
        "0",  "LINE",
        "67", "1",
        "0",  "LWPOLYLINE",
        "67", "1",
        "10", "0",
        "20", "0",
        "10", "1",
        "20", "1",
        "0",  "LINE",
        "10", "1",
        "0",  "WIPEOUT",
        "0",  "WIPEOUT",
        "0",  "XLINE",
        "0",  "ENDSEC",
        "0",  "EOF",
    });
    WriteText("IN.DXF", file);
    const DxfImportReport report = DxfImport(state, "IN");
    EXPECT_EQ(Count(), 1) << Describe(Types());
    EXPECT_EQ(BlockCount(), 0) << "the paper-space blocks are not defined";
    EXPECT_EQ(report.paperSpace, 5);
    EXPECT_EQ(report.imported.at("LINE"), 1);
    EXPECT_EQ(report.skipped.at("WIPEOUT"), 2);
    EXPECT_EQ(report.SkippedTotal(), 3);
    EXPECT_EQ(shell.status, "3 entities of 2 kinds skipped, see " + state.programDirectory +
                                "DXFIN.LOG; 5 paper-space entities left out");
    EXPECT_EQ(Io(), kIoOk);

    shell.status.clear();
    ImportText(EntitiesSection({"0", "LINE"}));
    EXPECT_EQ(shell.status, "") << "nothing left out, nothing said";
}

TEST_F(DxfTest, FailedImportsLeaveTheirOwnIoStatus) {
    // Cut inside a group, and a code that is no number: what was read stays.
    const std::string whole = EntitiesSection({"0", "LINE", "10", "1", "0", "LINE", "10", "2"});
    ImportText(whole.substr(0, whole.find("10\n2\n") + 3));
    EXPECT_EQ(Io(), kIoDxfDamaged);
    EXPECT_TRUE(Shown(Message(state, kDxfErrorMessage)));
    EXPECT_EQ(Count(), 1);
    ImportText("0\nSECTION\nX\nENTITIES\n");
    EXPECT_EQ(Io(), kIoDxfDamaged);

    std::string binary("AutoCAD Binary DXF\r\n\x1a\0", 22);
    binary += std::string("\x00\x00SECTION\x00", 10);
    shell.messages.clear();
    WriteBytes("BIN.DXF", binary);
    DxfImport(state, "BIN");
    EXPECT_EQ(Io(), kIoDxfBinary);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_NE(shell.messages[0].find("binary DXF"), std::string::npos);
    EXPECT_FALSE(Shown(Message(state, kDxfErrorMessage))) << "not an error at line 1";

    ImportText(whole);
    EXPECT_EQ(Io(), kIoOk);
}

// A host on which the user presses Escape at the first look at the window.
class EscapingHost : public HeadlessHost {
  public:
    explicit EscapingHost(ProgramState& s) : state(s) {}
    void ProcessMessages() override {
        ++looks;
        state.interpreter.stopRequest = true;
    }
    ProgramState& state;
    int looks = 0;
};

TEST_F(DxfTest, EscapeStopsAnImportKeepingWhatWasRead) {
    std::vector<std::string> groups;
    for (int i = 0; i < 5000; ++i) {
        groups.insert(groups.end(), {"0", "LINE", "10", std::to_string(i)});
    }
    EscapingHost escaping(state);
    state.host = &escaping;
    ImportText(EntitiesSection(groups));
    state.host = &host;
    state.interpreter.stopRequest = false;
    EXPECT_EQ(escaping.looks, 1);
    EXPECT_EQ(Io(), kIoDxfCancelled);
    EXPECT_GT(Count(), 1000);
    EXPECT_LT(Count(), 5000);
    EXPECT_EQ(shell.status.rfind("DXF import stopped", 0), 0u) << shell.status;
    EXPECT_FALSE(Shown(Message(state, kDxfErrorMessage)));
}

// A host that notes what the status bar shows each time the import looks at the window.
class WatchingHost : public HeadlessHost {
  public:
    explicit WatchingHost(RecordingShell& s) : shell(s) {}
    void ProcessMessages() override { seen.push_back(shell.status); }
    RecordingShell& shell;
    std::vector<std::string> seen;
};

TEST_F(DxfTest, AFileOverOneMegabyteShowsHowMuchOfItWasRead) {
    std::vector<std::string> groups;
    for (int i = 0; i < 60000; ++i) {
        groups.insert(groups.end(), {"0", "LINE", "10", std::to_string(i), "20", "0"});
    }
    const std::string file = EntitiesSection(groups);
    ASSERT_GT(file.size(), 1u << 20);
    WatchingHost watching(shell);
    state.host = &watching;
    ImportText(file);
    state.host = &host;
    ASSERT_GE(watching.seen.size(), 10u);
    // The first look comes before any progress; later ones see the percentage grow.
    EXPECT_EQ(watching.seen[1].rfind("DXF import: ", 0), 0u) << watching.seen[1];
    const int early = std::atoi(watching.seen[1].c_str() + 12);
    const int late = std::atoi(watching.seen.back().c_str() + 12);
    EXPECT_LT(early, late);
    EXPECT_LE(late, 100);
    EXPECT_EQ(shell.status, "") << "cleared at the end";
    EXPECT_EQ(Count(), 60000);
}

TEST_F(DxfTest, BlocksThatEachInsertTheNextDefinedLaterAreEachReadOnceMore) {
    // Block i inserts block i + 1, defined after it; the last one holds a line.
    constexpr int kBlocks = 3000;
    std::string file = Groups({"0", "SECTION", "2", "BLOCKS"});
    for (int i = 0; i < kBlocks; ++i) {
        file += Groups({"0", "BLOCK", "2", "B" + std::to_string(i), "10", "0", "20", "0"});
        if (i + 1 < kBlocks) {
            file += Groups({"0", "INSERT", "2", "B" + std::to_string(i + 1), "10", "1", "20", "0"});
        } else {
            file += Groups({"0", "LINE", "11", "1"});
        }
        file += Groups({"0", "ENDBLK"});
    }
    file += Groups({"0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "B0", "0", "ENDSEC",
                    "0", "EOF"});
    WriteText("IN.DXF", file);
    const DxfImportReport report = DxfImport(state, "IN");
    EXPECT_EQ(BlockCount(), kBlocks);
    EXPECT_EQ(report.blocksReadAgain, kBlocks - 1) << "each dropped block once more, not a pass each";
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(Io(), kIoOk);
    BlockDef* first = FindBlock(state.store, "B0");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->entities, nullptr);
    EXPECT_EQ(first->entities->entityClass(), kClassInsert);
}

TEST_F(DxfTest, LayersBeyondTheLastFreeSlotAreReported) {
    SetVariable(kLayerNames + 10, "TAKEN");
    std::vector<std::string> groups;
    for (int i = 0; i < 300; ++i) {
        groups.insert(groups.end(), {"0", "LINE", "8", "L" + std::to_string(i)});
    }
    WriteText("IN.DXF", EntitiesSection(groups));
    const DxfImportReport report = DxfImport(state, "IN");
    EXPECT_EQ(report.layersWithoutSlot, 300 - 254);
    EXPECT_EQ(Variable(kLayerNames + 255), "L253");
    EXPECT_EQ(shell.status, "46 layers beyond the last free layer, their entities on the current layer");
    EXPECT_EQ(Count(), 300);
}

TEST_F(DxfTest, TheLogGoesToTheUsersDataFolderWhenTheProgramDirectoryCannotBeWritten) {
    const std::string data = directory + "/xdg";
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    WriteText("IN.DXF", EntitiesSection({"0", "WIPEOUT", "0", "LINE"}));
    const std::string dxf = state.programDirectory + "IN.DXF";
    const std::string programDirectory = state.programDirectory;
    state.programDirectory = Stored(directory + "/no/such/folder/");
    const DxfImportReport report = DxfImport(state, dxf);
    state.programDirectory = programDirectory;
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(report.logName, Stored(data + "/planorex/DXFIN.LOG"));
    EXPECT_EQ(ReadText("xdg/planorex/DXFIN.LOG"), dxf + "\r\n6: WIPEOUT\r\nEOF");
    EXPECT_EQ(shell.status, "1 entity of 1 kind skipped, see " + report.logName);
    EXPECT_EQ(Io(), kIoOk);
}

TEST_F(DxfTest, LeadersAndDimensionsWithoutTheirBlockAreWhatTheyDraw) {
    ImportText(
        EntitiesSection({"0",  "LEADER",    "71", "1",   "76", "3",  "10", "0",  "20", "0", "10", "10",
                         "20", "0",         "10", "10",  "20", "5",  //
                         "0",  "DIMENSION", "2",  "*D9", "70", "32", "10", "0",  "20", "5", "11", "5",
                         "21", "6",         "13", "0",   "23", "0",  "14", "10", "24", "0", "50", "0"}));
    EXPECT_TRUE(shell.messages.empty()) << "no question about the missing block";
    std::map<std::string, int> types = Types();
    EXPECT_EQ(types["pline"], 1);
    EXPECT_EQ(types["hatch"], 1) << "the arrowhead";
    EXPECT_EQ(types["line"], 3) << "two extension lines and the dimension line";
    EXPECT_EQ(types["text"], 1);
    TextView text{state.store.head};
    EXPECT_EQ(text.text(), "10.00");
    EXPECT_EQ(text.position(), (Point2{5, 6}));
    std::vector<EntityRecord*> list = Entities();
    EXPECT_EQ(Vertices(list[1]), (std::vector<Point2>{{0, 5}, {10, 5}})) << "the dimension line at y = 5";
    EXPECT_EQ(Vertices(list[2]), (std::vector<Point2>{{10, 0}, {10, 5}})) << "the second extension line";
    EXPECT_EQ(Vertices(list.back()), (std::vector<Point2>{{0, 0}, {10, 0}, {10, 5}}));
    EXPECT_EQ(Vertices(list[list.size() - 2]).front(), (Point2{0, 0})) << "the arrow's tip";
}

}  // namespace
}  // namespace planorex::testing
