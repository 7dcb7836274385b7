// The export as other tools see it: a drawing with Czech texts, a DASHED layer, hatches and
// polylines is read by ezdxf's strict reader with the same texts, line type names and entity
// counts, and drawn by LibreCAD's dxf2pdf; table names outside code page 1250 are written in a form
// that strict readers accept.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "dxf_fixture.h"
#include "edit/creation.h"
#include "platform/codepage1250.h"
#include "render/entity_draw.h"

namespace planorex::testing {
namespace {

class DxfExportReadersTest : public DxfTest {
  protected:
    void SetUp() override {
        DxfTest::SetUp();
        InstallEntityDrawing(state);
        // As the delivered start-up script sets them.
        SetVariable(kCodePageName, "ANSI_1250");
        const char* names[5] = {"/CONTINUOUS/", "/DASHED/HIDDEN/", "/DOT/", "/DASHDOT/CENTER/", "/DIVIDE/"};
        for (int s = 1; s <= 5; ++s) {
            SetVariable(kLineStyleNames + s, names[s - 1]);
        }
        state.values.Integer(kNumberFormat) = -1;
        state.values.Integer(kCurrentWidth) = 1;
        state.values.Integer(kCurrentLineStyle) = 1;
        state.values.Integer(kCurrentLineType) = 0;
    }
    // A plan: walls on a continuous layer, a dashed layer, a hatch, a polyline, Czech texts.
    void DrawPlan() {
        SetVariable(kLayerNames + 1, "WALLS");
        SetVariable(kLayerNames + 2, "HIDDEN");
        std::int32_t& hidden = state.values.Integer(kFirstLayer + 2);
        hidden = static_cast<std::int32_t>((static_cast<std::uint32_t>(hidden) & ~0x00070000u) | (2u << 16));
        state.values.Integer(kCurrentLayer) = 1;
        const Point2 wall[5] = {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}};
        CreatePoly(state, wall, 4, false, true);
        state.values.Integer(kCurrentLayer) = 2;
        const Point2 pipe[2] = {{10, 10}, {90, 50}};
        CreatePoly(state, pipe, 1, false, true);
        state.values.Integer(kCurrentLayer) = 0;
        state.values.Integer(kCurrentHatchPattern) = 3;
        state.values.Real(kHatchScale) = 5;
        const Point2 room[4] = {{20, 20}, {40, 20}, {40, 40}, {20, 40}};
        CreatePoly(state, room, 3, true, true);
        state.values.Integer(kCurrentHatchPattern) = 30;
        const Point2 column[4] = {{60, 20}, {65, 20}, {65, 25}, {60, 25}};
        CreatePoly(state, column, 3, true, true);
        CreateText(state, Utf8ToCp1250("kůň"), 0, 5, 5, 3, 3, 0);
        CreateText(state, Utf8ToCp1250("Žluťoučký kůň úpěl ďábelské ódy"), 0, 2, 50, 3, 3, 0);
    }
    // Entity names of the ENTITIES section of the export, counted.
    std::map<std::string, int> ExportedTypes(const std::string& file) {
        std::map<std::string, int> counts;
        const std::size_t begin = file.find("ENTITIES\r\n");
        std::stringstream in(file.substr(begin + 10));
        std::string code, value;
        while (std::getline(in, code) && std::getline(in, value)) {
            if (!value.empty() && value.back() == '\r') {
                value.pop_back();
            }
            if (code.find_first_not_of(' ') != std::string::npos &&
                code.substr(code.find_first_not_of(' ')) == "0\r") {
                if (value == "ENDSEC") {
                    break;
                }
                if (value != "VERTEX" && value != "SEQEND" && value != "ATTRIB") {
                    ++counts[value];
                }
            }
        }
        return counts;
    }
};

bool HaveEzdxf() {
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

TEST_F(DxfExportReadersTest, EzdxfReadsTextsLineTypesAndCountsStrictly) {
    if (!HaveEzdxf()) {
        GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    }
    DrawPlan();
    DxfExport(state, "PLAN");
    ASSERT_EQ(Io(), kIoOk);
    const std::map<std::string, int> written = ExportedTypes(ReadText("PLAN.DXF"));
    WriteText("check.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "counts = {}\n"
              "for e in doc.modelspace():\n"
              "    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1\n"
              "print(' '.join('%s:%d' % kv for kv in sorted(counts.items())))\n"
              "for e in doc.modelspace().query('TEXT'):\n"
              "    print(e.dxf.text)\n"
              "for name in ('0', 'WALLS', 'HIDDEN'):\n"
              "    print(name, doc.layers.get(name).dxf.linetype)\n"
              "print(sorted(lt.dxf.name.upper() for lt in doc.linetypes))\n"
              "print(doc.header['$EXTMIN'][:2], doc.header['$EXTMAX'][:2])\n");
    const std::string command =
        "cd '" + directory + "' && /usr/bin/python3 check.py PLAN.DXF > check.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText("check.out");
    std::string counts;
    for (const auto& [name, n] : written) {
        counts += (counts.empty() ? "" : " ") + name + ":" + std::to_string(n);
    }
    EXPECT_EQ(ReadText("check.out"),
              counts +
                  "\n"
                  "kůň\n"
                  "Žluťoučký kůň úpěl ďábelské ódy\n"
                  "0 CONTINUOUS\n"
                  "WALLS CONTINUOUS\n"
                  "HIDDEN DASHED\n"
                  "['BYBLOCK', 'BYLAYER', 'CONTINUOUS', 'DASHDOT', 'DASHED', 'DIVIDE', 'DOT']\n"
                  "(0.0, 0.0) (100.0, 60.0)\n")
        << "written: " << counts;
    EXPECT_GE(written.at("LINE"), 5) << "the hatch's fill lines and the dashed line";
    EXPECT_EQ(written.at("TEXT"), 2);
    EXPECT_EQ(written.at("POLYLINE"), 1) << "the walls; the hatch's outline is lines of its own";
    EXPECT_EQ(written.at("SOLID"), 1);
}

TEST_F(DxfExportReadersTest, LibreCadDrawsTheExport) {
    if (std::system("command -v librecad >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "LibreCAD is not installed";
    }
    DrawPlan();
    DxfExport(state, "PLAN");
    ASSERT_EQ(Io(), kIoOk);
    std::filesystem::create_directories(directory + "/pdf");
    const std::string command =
        "cd '" + directory +
        "' && QT_QPA_PLATFORM=offscreen timeout 60 librecad dxf2pdf -a -t pdf PLAN.DXF "
        "> dxf2pdf.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText("dxf2pdf.out");
    const std::string pdf = ReadText("pdf/PLAN.pdf");
    ASSERT_GT(pdf.size(), 500u) << ReadText("dxf2pdf.out");
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
}

TEST_F(DxfExportReadersTest, NamesOutsideTheCodePageAndRefusedCharactersAreReplaced) {
    struct Case {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"WALLS", "WALLS"}, {"Plan\\U+0416x", "PlanU+0416x"}, {"a/b:c*d", "a_b_c_d"},
        {"*D12", "*D12"},   {"\x8A\xE8", "\x8A\xE8"},  // Czech letters stay: the code page is written in the
                                                       // header
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DxfSafeName(c.name), c.written) << c.name;
    }
    struct Listed {
        const char* list;
        const char* name;
    };
    for (const Listed& l : {Listed{"Dashed/DASHED/HIDDEN/", "DASHED"}, Listed{"/DOT/", "DOT"},
                            Listed{"BORDER", "BORDER"}, Listed{"", ""}}) {
        EXPECT_EQ(DxfListedName(l.list), l.name) << l.list;
    }
    if (!HaveEzdxf()) {
        return;
    }
    SetVariable(kLayerNames + 1, "Plan\\U+0416x");
    state.values.Integer(kCurrentLayer) = 1;
    const Point2 line[2] = {{0, 0}, {1, 1}};
    CreatePoly(state, line, 1, false, true);
    DxfExport(state, "NAMES");
    WriteText("names.py",
              "import sys, ezdxf\n"
              "doc = ezdxf.readfile(sys.argv[1])\n"
              "print([e.dxf.layer for e in doc.modelspace()])\n");
    const std::string command =
        "cd '" + directory + "' && /usr/bin/python3 names.py NAMES.DXF > names.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText("names.out");
    EXPECT_EQ(ReadText("names.out"), "['PlanU+0416x']\n");
}

}  // namespace
}  // namespace planorex::testing
