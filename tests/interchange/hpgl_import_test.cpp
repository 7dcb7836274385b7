// The HPGL import: the instruction reader, the numbers of an instruction, every instruction the
// import acts on, third-party plot files, damaged and truncated files.
#include "interchange/hpgl_import.h"

#include <cmath>
#include <numbers>

#include "hpgl_fixture.h"

namespace planorex::hpgl_testing {
namespace {

class HpglImportTest : public InterchangeTest {
  protected:
    // Imports the bytes from a file in the program directory.
    void ImportBytes(const std::string& bytes) {
        WriteBytes("PLOT.PLT", bytes);
        HpglImport(state, "PLOT.PLT");
    }
};

class StringSource final : public HpglSource {
  public:
    explicit StringSource(std::string text) : text_(std::move(text)) {}
    bool Next(std::uint8_t& c) override {
        if (next_ >= text_.size()) {
            return false;
        }
        c = static_cast<std::uint8_t>(text_[next_++]);
        return true;
    }

  private:
    std::string text_;
    std::size_t next_ = 0;
};

std::vector<std::string> Instructions(const std::string& input, bool polygonMode,
                                      std::uint8_t terminator = 3) {
    StringSource source(input);
    HpglReaderModes modes;
    modes.polygonMode = polygonMode;
    modes.labelTerminator = terminator;
    std::vector<std::string> list;
    std::string text;
    while (ReadInstruction(source, modes, text)) {
        list.push_back(text);
    }
    return list;
}

TEST(HpglReader, SplitsInstructions) {
    using List = std::vector<std::string>;
    EXPECT_EQ(Instructions("IN;SP1;\r\nPU 10,20;", false), (List{"IN", "SP1", "PU 10,20"}));
    // A label runs to its terminator and may hold ";" and ","; control characters are dropped.
    EXPECT_EQ(Instructions("LBa;b,c\x03PD;", true), (List{"LBa;b,c", "PD"}));
    EXPECT_EQ(Instructions("LBx*y;", false, '*'), (List{"LBx", "y"}));
    // In polygon mode every coordinate pair is an instruction of its own.
    EXPECT_EQ(Instructions("PD0,0,100,0,100,100;PM2;", true), (List{"PD0,0", "100,0", "100,100", "PM2"}));
    EXPECT_EQ(Instructions("PD0,0,100,0;", false), (List{"PD0,0,100,0"}));
    // The last instruction needs no terminator; an empty input has none.
    EXPECT_EQ(Instructions("SP1;PD5,5", false), (List{"SP1", "PD5,5"}));
    EXPECT_EQ(Instructions("", false), List{});
    // Without terminators a capital letter after the mnemonic begins the next instruction, but not
    // the character of DT or SM, in a quoted text or in the encoded pairs of PE.
    EXPECT_EQ(Instructions("IN\nSP1PA1000,100PD2500,100,5,5\r\nPUPA-5 -3 \nPD", false),
              (List{"IN", "SP1", "PA1000,100", "PD2500,100,5,5", "PU", "PA-5 -3 ", "PD"}));
    EXPECT_EQ(Instructions("DTX,1SMYPU", false), (List{"DTX,1", "SMY", "PU"}));
    EXPECT_EQ(Instructions("CO\"Pen DOWN\"PE<=AB_PD;PD", false), (List{"CO\"Pen DOWN\"", "PE<=AB_PD", "PD"}));
    EXPECT_EQ(Instructions("PM0PD0,0,100,0PM2FP", true), (List{"PM0", "PD0,0", "100,0", "PM2", "FP"}));
    EXPECT_EQ(Instructions("LBAB PD\x03PU", false), (List{"LBAB PD", "PU"}));
}

TEST(HpglReader, KeepsAnInstructionShort) {
    const std::string longText = "LB" + std::string(100000, 'x') + "\x03" + "PD;";
    const auto list = Instructions(longText, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].size(), kMaxInstructionLength);
    EXPECT_EQ(list[1], "PD");
}

TEST(HpglReader, ReadsNumbers) {
    struct Case {
        const char* text;
        int count;
        double a, b, c;
    } cases[] = {
        {"PU100,100", 2, 100, 100, 0},
        {"DI 1, 1", 2, 1, 1, 0},
        {"PD", 0, 0, 0, 0},
        {"PW0.5", 1, 0.5, 0, 0},
        {"AA1,-2,.5,7", 3, 1, -2, 0.5},
        {"LT-6,20", 2, -6, 20, 0},
        {"PD1 2", 2, 1, 2, 0},
        {"PD1,x,3", 1, 1, 0, 0},
        {"SI+1e1,2", 2, 10, 2, 0},
        {"PA 5200  -3800 ", 2, 5200, -3800, 0},
        {"IP 0 0 11440 7700", 3, 0, 0, 11440},
        {"PD1, 2 ,3", 3, 1, 2, 3},
        {"PDinf,1", 1, 1, 0, 0},
        {"PD1,", 1, 1, 0, 0},
        {"PD--1", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        double n[3] = {0, 0, 0};
        EXPECT_EQ(ReadNumbers(c.text, n), c.count) << c.text;
        const double expected[3] = {c.a, c.b, c.c};
        for (int i = 0; i < c.count; ++i) {
            EXPECT_DOUBLE_EQ(n[i], expected[i]) << c.text;
        }
    }
}

TEST_F(HpglImportTest, BuildsEntitiesFromInstructions) {
    state.values.Integer(kCurrentPointStyle) = 9;
    state.values.Real(kPointSize) = 2;
    state.values.Real(kHatchScale) = 3;
    struct Case {
        std::string input;
        std::vector<std::string> drawing;
    } cases[] = {
        {"IN;SP2;PU100,100;PD200,100;", {"line L2 C0 W0 T0 S1 (100,100)(200,100)"}},
        {"PU5,6;PD;", {"point L0 C0 W0 T0 S9 z2 (5,6)"}},
        // Every pair is a move; PA draws while the pen is down, PU moves through its pairs.
        {"PD10,0,20,0;PA30,0;PU;PA40,0;PU50,0,60,5;PD;",
         {"line L0 C0 W0 T0 S1 (0,0)(10,0)", "line L0 C0 W0 T0 S1 (10,0)(20,0)",
          "line L0 C0 W0 T0 S1 (20,0)(30,0)", "point L0 C0 W0 T0 S9 z2 (60,5)"}},
        // PR takes the pairs as offsets from the pen, up to the next PA; also the polygon vertices.
        {"PU100,100;PR;PD10,0,0,10;PU5,5;PA;PD0,0;",
         {"line L0 C0 W0 T0 S1 (100,100)(110,100)", "line L0 C0 W0 T0 S1 (110,100)(110,110)",
          "line L0 C0 W0 T0 S1 (115,115)(0,0)"}},
        {"PU1,1;PR;PM0;PD10,0,0,10;PM2;FP;", {"hatch L0 C0 W0 T0 S240 z3 (1,1)(11,1)(11,11)"}},
        // Pairs parted by blanks, instructions without terminators.
        {"SP2\nPUPA0 0\nPDPA5200 -3800 \nPD 1 2",
         {"line L2 C0 W0 T0 S1 (0,0)(5200,-3800)", "line L2 C0 W0 T0 S1 (5200,-3800)(1,2)"}},
        {"PU1,1;PM0;PD0,0,100,0,100,100;PM2;FP;", {"hatch L0 C0 W0 T0 S240 z3 (1,1)(0,0)(100,0)(100,100)"}},
        {"PM0;PD5,5;PM2;FP;", {}},
        // The character size is in centimetres, 400 plotter units each (0.285 x 0.375 cm by default).
        {"PU1,2;LBHello\x03", {"text L0 C0 W0 J0 'Hello' (1,2) h150 w114 a0"}},
        {"DT*;LBHi;there*", {"text L0 C0 W0 J0 'Hi;there' (0,0) h150 w114 a0"}},
        {"LB\x03", {}},
        {"LO3;CS2;SI0.2,0.4;DI0,1;LBa\x03",
         {"text L0 C0 W0 J44 'a' (0,0) h160 w80 a" + InterchangeTest::Num(std::numbers::pi / 2)}},
        {"LO10;CS16;SI0,1;LBa\x03", {"text L0 C0 W0 J0 'a' (0,0) h150 w114 a0"}},
        {"LO19;LBa\x03", {"text L0 C0 W0 J14 'a' (0,0) h150 w114 a0"}},
        {"CI50;", {"circle L0 C0 W0 S1 c(0,0) s(50,0) e(50,0)"}},
        {"PW0.5;PD10,0;PW10;PD20,0;PW;PD30,0;",
         {"line L0 C0 W20 T0 S1 (0,0)(10,0)", "line L0 C0 W255 T0 S1 (10,0)(20,0)",
          "line L0 C0 W0 T0 S1 (20,0)(30,0)"}},
        {"SP300;PD1,0;SP-2;PD2,0;", {"line L255 C0 W0 T0 S1 (0,0)(1,0)", "line L0 C0 W0 T0 S1 (1,0)(2,0)"}},
        // Arcs: the pen moves to the arc's end; a clockwise arc is stored from its end.
        {"PU100,0;PD;AA0,0,90;PD0,50;",
         {"point L0 C0 W0 T0 S9 z2 (100,0)", "arc L0 C0 W0 S1 c(0,0) s(100,0) e(6.12323e-15,100)",
          "line L0 C0 W0 T0 S1 (6.12323e-15,100)(0,50)"}},
        {"PU100,0;PD;AA0,0,-90;",
         {"point L0 C0 W0 T0 S9 z2 (100,0)", "arc L0 C0 W0 S1 c(0,0) s(6.12323e-15,-100) e(100,0)"}},
        {"PU100,0;AA0,0,90;PD;", {"point L0 C0 W0 T0 S9 z2 (6.12323e-15,100)"}},
        {"PU100,0;PD;AA0,0,0;", {"point L0 C0 W0 T0 S9 z2 (100,0)"}},
        // An arc of radius 0 ends the import.
        {"PD;AA0,0,90;PD5,5;", {"point L0 C0 W0 T0 S9 z2 (0,0)"}},
        // Unknown and HPGL/2 instructions are skipped.
        {"IN;BP;PE<=_A;PS1,2;NP8;XX;PD10,10;", {"line L0 C0 W0 T0 S1 (0,0)(10,10)"}},
    };
    for (const Case& c : cases) {
        ClearDrawing(state.store);
        ImportBytes(c.input);
        EXPECT_EQ(Io(), 0) << c.input;
        EXPECT_EQ(Drawing(), c.drawing) << c.input;
    }
}

TEST_F(HpglImportTest, MapsLineTypesToLineStyles) {
    const int expected[] = {0, 3, 2, 2, 4, 4, 5, 1, 0};  // LT 0..8
    for (int lt = 0; lt <= 8; ++lt) {
        ClearDrawing(state.store);
        ImportBytes("LT-" + std::to_string(lt) + ",4;PD1,0;CI5;");
        const auto list = Entities();
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(ArcView{list[0]}.lineStyle(), expected[lt]) << lt;
        EXPECT_EQ(FlatPolyView{list[1]}.style(), expected[lt]) << lt;
    }
    ClearDrawing(state.store);
    ImportBytes("LT2;LT;PD1,0;");
    EXPECT_EQ(FlatPolyView{state.store.head}.style(), 1);
}

TEST_F(HpglImportTest, IsOneUndoableOperationAndKeepsTheCurrentProperties) {
    Run("line 0 0 1 1");
    EntityRecord* before = state.store.head;
    for (int i = kCurrentLayer; i <= kCurrentHatchPattern; ++i) {
        state.values.Integer(i) = i - kCurrentLayer + 1;
    }
    ImportBytes("SP7;LT2;PW1;PD5,5;PM0;PD1,0,1,1;PM2;FP;");
    EXPECT_EQ(state.store.undoMark, before);
    EXPECT_EQ(state.store.lastOperation, kUndoHpglin);
    EXPECT_EQ(Count(), 3);
    for (int i = kCurrentLayer; i <= kCurrentHatchPattern; ++i) {
        EXPECT_EQ(state.values.Integer(i), i - kCurrentLayer + 1) << i;
    }
}

TEST_F(HpglImportTest, MissingFileLeavesTheDrawingAlone) {
    Run("line 0 0 1 1");
    HpglImport(state, "NOSUCH.PLT");
    EXPECT_EQ(Io(), kIoFileNotFound);
    EXPECT_EQ(Count(), 1);
    HpglImport(state, "");
    EXPECT_NE(Io(), 0);
    EXPECT_EQ(Count(), 1);
}

TEST_F(HpglImportTest, StopsWhenMemoryRunsOut) {
    state.store.allocationsBeforeFailure = 2;
    ImportBytes("PD1,0;PD2,0;PD3,0;PD4,0;");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
}

// Third-party files: the entities made, and the box of their coordinates (the box hp2xx reports for
// the plot).
TEST_F(HpglImportTest, ThirdPartyFiles) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    struct Case {
        const char* file;
        const char* census;
        bool checkBox;
        double xmin, ymin, xmax, ymax;
    } cases[] = {
        {"hpgl/vk2bea/space-shuttle.hpgl", "line:4255", true, 3, -38, 1369, 1741},
        {"hpgl/vk2bea/Cassini.hpgl", "line:3239", true, 1085, -430, 15281, 10900},
        {"hpgl/hp2xx/acad.hp", "line:1987 point:333", true, 3046, 2520, 7311, 6179},
        // Squares drawn by one PD each; instructions parted by line ends only, pairs by blanks.
        {"hpgl/hp2xx/colors.hp", "line:28", true, -700, -700, 700, 700},
        {"hpgl/hp2xx/iw.hp", "line:8", true, -5200, -3800, 20200, 20200},
        {"hpgl/vk2bea/DSN-antenna.hpgl", "line:4206", false},
        {"hpgl/hp2xx/arcs.hp", "arc:3 circle:3 line:3 point:1", false},
        {"hpgl/hp2xx/lo.hp", "line:6 text:4", false},
        {"hpgl/hp2xx/di.hp", "text:4", false},
        {"hpgl/vk2bea/R+S-analyzer.hpgl", "line:1978 point:1942 text:72", false},
        // HPGL/2 plots: their encoded polylines are skipped; one circle is plain HP-GL.
        {"hpgl/ezdxf-hpgl2/PLOTFILE.plt", "circle:1", false},
        {"hpgl/ezdxf-hpgl2/BF_ISO.plt", "", false},
        // Broken on purpose, or too odd for hp2xx.
        {"hpgl/hpgl-jl/invalid_file.hpgl", "", false},
        {"hpgl/hpgl2ps/test1h.hpgl", "line:25 point:13 text:1", false},
        {"hpgl/hp2xx/lo-slash.hp", "text:5", false},
    };
    for (const Case& c : cases) {
        ClearDrawing(state.store);
        HpglImport(state, TestData(c.file));
        EXPECT_EQ(Io(), 0) << c.file;
        EXPECT_EQ(Census(), c.census) << c.file;
        if (c.checkBox) {
            const ExtentsBox box = Extents();
            EXPECT_NEAR(box.xmin, c.xmin, 0.5) << c.file;
            EXPECT_NEAR(box.ymin, c.ymin, 0.5) << c.file;
            EXPECT_NEAR(box.xmax, c.xmax, 0.5) << c.file;
            EXPECT_NEAR(box.ymax, c.ymax, 0.5) << c.file;
        }
    }
}

// Every truncation of a small plot imports without fault, and a longer piece never yields fewer
// entities than a shorter one.
TEST_F(HpglImportTest, TruncatedFiles) {
    const std::string plot =
        "IN;SP1;PU100,0;PD;PD200,0;AA300,100,90;CI50;LT2;PW0.3;LO5;SI.2,.3;DI1,1;LBtext;x\x03"
        "DT#;LBmore#PM0;PD0,0,100,0,100,100;PM2;FP;PA0,0;PU;PA5,5;";
    int last = 0;
    for (std::size_t n = 0; n <= plot.size(); ++n) {
        ClearDrawing(state.store);
        ImportBytes(plot.substr(0, n));
        ASSERT_EQ(Io(), 0) << n;
        EXPECT_GE(Count(), last) << n;
        last = Count();
    }
    EXPECT_EQ(Census(), "arc:1 circle:1 hatch:1 line:2 point:1 text:2");
}

}  // namespace
}  // namespace planorex::hpgl_testing
