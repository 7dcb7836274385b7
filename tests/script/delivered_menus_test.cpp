// The delivered start-up script and menu files: QV builds the menus and icons and opens the drawing
// named on the command line zoomed to its extents; every delivered menu and icon line runs without
// an error (the dialogs take their default answers).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/entity_record.h"
#include "core/texts_file.h"
#include "interpreter_fixture.h"
#include "platform/file_layer.h"
#include "platform/raster_printer.h"
#include "render/headless_area.h"
#include "script/command_line.h"
#include "script/menus.h"
#include "ui/program_setup.h"

namespace planorex {
namespace {

struct DeliveredProgram : InterpreterProgram {
    DeliveredProgram() {
        // A copy of the delivered scripts, so that what the menus save stays in the test's folder.
        const std::filesystem::path data = PLANOREX_DATA_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string ext = entry.path().extension().string();
            // The recent list a user's run left in the program directory is no part of the delivery.
            if ((ext == ".QVP" || ext == ".QVM" || ext == ".TXT") &&
                entry.path().filename() != "RECENT.TXT") {
                std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
            }
        }
        std::filesystem::copy(data / "ICONS", folder / "ICONS");
        state.interpreter.table = CommandTable{};
        InstallProgramParts(state);
        state.parameters = {"planorex"};
        // The headless user types the scripted lines; when they run out, Escape.
        host.onTypedLine = [this](const std::string& line) { TypedLineEntered(state, line); };
        host.onEscape = [this]() { CommandLineEscape(state); };
    }
    bool RunStartup() {
        ip.lastRunFailed = false;
        return RunByName(state, "QV") && !ip.lastRunFailed;
    }
};

TEST(DeliveredMenus, StartupBuildsTheMenusAndIcons) {
    DeliveredProgram p;
    ASSERT_TRUE(p.RunStartup()) << p.Messages();
    const MenuState& menus = p.state.menus;
    EXPECT_TRUE(menus.pullDown[0].visible);
    EXPECT_EQ(menus.pullDown[0].caption, "&File");
    EXPECT_EQ(menus.pullDown[2].caption, "&Draw");
    EXPECT_EQ(menus.pullDown[2].items[1].caption, "&Line");
    EXPECT_TRUE(menus.pullDown[2].items[1].visible);
    EXPECT_EQ(menus.pullDown[7].caption, "&View");
    EXPECT_EQ(menus.pullDown[10].caption, "&Help");
    // Every item but a separator says in its hint what it does.
    for (const PullDownMenuState& menu : menus.pullDown) {
        for (const MenuItemState& item : menu.items) {
            if (item.visible && item.caption != "-") {
                EXPECT_FALSE(item.hint.empty()) << menu.caption << " " << item.caption;
            }
        }
    }
    for (int n : {1, 2, 3, 4, 5, 6, 7, 61, 62, 63, 64, 65, 70, 80, 96}) {
        const IconButtonState& icon = menus.icons[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(icon.visible) << n;
        EXPECT_FALSE(icon.picture.Empty()) << n;
    }
    // No drawing was named: nothing is loaded, and the run ended at the check.
    EXPECT_EQ(p.state.store.head, nullptr);
    EXPECT_EQ(p.ip.area.Variable(300), "");
}

TEST(DeliveredMenus, StartupDefinesTheLineTypesThePanelShows) {
    DeliveredProgram p;
    ASSERT_TRUE(p.RunStartup()) << p.Messages();
    // An entry left at zero would draw nothing: every type the panel offers a picture for draws a
    // line (period above gap) or at least its symbols.
    for (int n = 1; n <= 15; ++n) {
        p.RunLines({"udsl " + std::to_string(n) + " get F V L P O S G", "stop"});
        const double period = p.ip.letters['P'];
        const double gap = p.ip.letters['G'];
        EXPECT_GT(period, gap) << n;
    }
    p.RunLines({"udsl 2 get F V L P O S G", "stop"});
    EXPECT_EQ(p.ip.letters['P'], 12);
    EXPECT_EQ(p.ip.letters['G'], 4);
}

TEST(DeliveredMenus, OpensParameterOne) {
    DeliveredProgram p;
    p.RunLines({"line 0 0 400 200", "save \"PLAN.QVD\"", "stop"});
    ASSERT_TRUE(std::filesystem::exists(p.folder / "PLAN.QVD"));
    p.RunLines({"kill", "stop"});
    ASSERT_EQ(p.state.store.head, nullptr);
    const double scaleBefore = p.state.values.Real(kViewScale);
    p.state.parameters = {"planorex", p.state.programDirectory + "PLAN.QVD"};
    ASSERT_TRUE(p.RunStartup()) << p.Messages();
    EXPECT_NE(p.state.store.head, nullptr);
    EXPECT_NE(p.state.values.Real(kViewScale), scaleBefore);
}

TEST(DeliveredMenus, AMissingDrawingIsReportedAndTheCaptionStays) {
    DeliveredProgram p;
    p.state.parameters = {"planorex", p.state.programDirectory + "NOSUCH.QVD"};
    ASSERT_TRUE(p.RunStartup()) << p.Messages();
    EXPECT_NE(p.Messages().find("Cannot open"), std::string::npos) << p.Messages();
    EXPECT_EQ(p.state.menus.form.caption, "Planorex");
}

// File > New after a save used to keep the drawing's name, so the next Save (or Enter on the save
// question) wrote the new drawing over the saved one.
TEST(DeliveredMenus, FileNewNamesTheDrawingNonameSoSavingAsksForAName) {
    DeliveredProgram p;
    ReadTextsFrom(p.state, StoredName(std::string(PLANOREX_DATA_DIR) + "/QV.QVT"));  // the buttons
    ASSERT_TRUE(p.RunStartup());
    p.RunLines({"line 0 0 400 200", "save \"PLAN.QVD\"", "stop"});
    const std::string plan = p.state.programDirectory + "PLAN.QVD";
    ASSERT_EQ(p.state.store.currentFileName, plan);
    const auto saved = std::filesystem::file_size(p.folder / "PLAN.QVD");
    struct Step {
        const char* what;
        int item;  // of the File menu: 1 New, 3 Save
        int expectedDefault;
    };
    // A changed drawing with a name of its own: Yes is the default, and it saves (PLAN.QVD with a
    // second line). After New, an unnamed changed drawing defaults to Cancel, and Save asks for a
    // name (the headless dialog gives none), so PLAN.QVD keeps the two lines.
    p.RunLines({"line 0 0 10 10", "stop"});
    p.shell.shownBoxes.clear();
    PullDownItemClick(p.state, 1, 1);
    ASSERT_EQ(p.shell.shownBoxes.size(), 1u) << p.Messages();
    EXPECT_EQ(p.shell.shownBoxes[0].defaultButton, 0);  // Yes
    EXPECT_GT(std::filesystem::file_size(p.folder / "PLAN.QVD"), saved);
    const auto withTwoLines = std::filesystem::file_size(p.folder / "PLAN.QVD");
    EXPECT_EQ(p.state.store.currentFileName, "NONAME.QVD");
    EXPECT_EQ(p.state.store.head, nullptr);
    EXPECT_EQ(p.state.values.Switch(kDrawingModified), 0);

    p.RunLines({"line 5 5 6 6", "sv 4 1", "stop"});
    p.shell.shownBoxes.clear();
    PullDownItemClick(p.state, 1, 1);  // New again: the question defaults to Cancel
    ASSERT_EQ(p.shell.shownBoxes.size(), 1u) << p.Messages();
    EXPECT_EQ(p.shell.shownBoxes[0].defaultButton, 2);  // Cancel
    EXPECT_NE(p.state.store.head, nullptr);             // cancelled: the drawing stays
    PullDownItemClick(p.state, 1, 3);                   // Save: asks for a name, none is given
    EXPECT_EQ(std::filesystem::file_size(p.folder / "PLAN.QVD"), withTwoLines);
    EXPECT_FALSE(std::filesystem::exists(p.folder / "NONAME.QVD"));
    EXPECT_EQ(p.state.store.currentFileName, "NONAME.QVD");
}

TEST(DeliveredMenus, EveryMenuAndIconLineRuns) {
    DeliveredProgram p;
    ASSERT_TRUE(p.RunStartup());
    for (int menu = 1; menu <= kMenuCount; ++menu) {
        for (int item = 1; item <= kItemsPerMenu; ++item) {
            const MenuItemState& state = p.state.menus.pullDown[static_cast<std::size_t>(menu - 1)]
                                             .items[static_cast<std::size_t>(item - 1)];
            if (!state.visible || state.caption == "-") {
                continue;
            }
            p.ip.lastRunFailed = false;
            p.ip.quitRequested = false;
            PullDownItemClick(p.state, menu, item);
            EXPECT_FALSE(p.ip.lastRunFailed) << state.caption << ": " << p.Messages();
        }
    }
    int icons = 0;
    for (int n = 1; n <= kIconCount; ++n) {
        if (!p.state.menus.icons[static_cast<std::size_t>(n - 1)].visible) {
            continue;
        }
        ++icons;
        const int button = kFirstIconButton + n - 1;
        p.ip.lastRunFailed = false;
        p.ip.quitRequested = false;
        EXPECT_TRUE(IconButtonClick(p.state, button)) << button;
        EXPECT_FALSE(p.ip.lastRunFailed) << button << ": " << p.Messages();
    }
    EXPECT_GE(icons, 40);
}

// The drawing items of the Draw menu (menu 3) ask for clicked or typed points on the command line;
// Escape ends them.
TEST(DeliveredMenus, TheDrawItemsTakeTheirPointsFromTheCommandLine) {
    struct Case {
        int item;
        std::vector<std::string> typed;
        std::uint8_t entityClass;
        int vertices;  // for lines and polylines
    };
    const Case cases[] = {
        {1, {"0,0", "10,0", "10,10"}, kClassFlatPoly, 2},          // two lines, the newest from (10, 0)
        {2, {"0,0", "10,0", "10,10", "0,10"}, kClassFlatPoly, 4},  // one polyline of four vertices
        {3, {"0,0", "10,0"}, kClassArc, 0},                        // a circle of radius 10
        {4, {"0,0", "5,0", "0,9"}, kClassArc, 0},                  // a quarter arc of radius 5
        {5, {"1,2", "4", "Hi"}, kClassText, 0},
    };
    for (const Case& c : cases) {
        DeliveredProgram p;
        ASSERT_TRUE(p.RunStartup());
        p.host.scriptedLines.assign(c.typed.begin(), c.typed.end());
        // Items 2 Line, 3 Polyline, 6 Circle, 9 Arc and 12 Text of the Draw menu.
        const int drawItems[] = {0, 2, 3, 6, 9, 12};
        PullDownItemClick(p.state, 3, drawItems[c.item]);
        EXPECT_FALSE(p.ip.lastRunFailed) << c.item << ": " << p.Messages();
        EntityRecord* newest = p.state.store.head;
        ASSERT_NE(newest, nullptr) << c.item;
        EXPECT_EQ(newest->kind() & 0xF0, c.entityClass) << c.item;
        if (c.entityClass == kClassFlatPoly) {
            EXPECT_EQ(FlatPolyView{newest}.vertexCount(), c.vertices) << c.item;
            EXPECT_EQ(FlatPolyView{newest}.vertex(c.vertices - 1), (Point2{c.item == 1 ? 10.0 : 0.0, 10}));
        }
        if (c.item == 3) {
            EXPECT_EQ(ArcView{newest}.start(), (Point2{10, 0}));
        }
        if (c.item == 4) {
            EXPECT_EQ(ArcView{newest}.start(), (Point2{5, 0}));
            EXPECT_NEAR(ArcView{newest}.end().x, 0, 1e-12);
            EXPECT_NEAR(ArcView{newest}.end().y, 5, 1e-12);
        }
        if (c.item == 5) {
            TextView text{newest};
            EXPECT_EQ(text.position(), (Point2{1, 2}));
            EXPECT_EQ(text.height(), 4);
            EXPECT_EQ(text.charWidth(), 4);     // a text of width 0 would show nothing
            EXPECT_EQ(text.justify(), 2 * 16);  // the current text font, 2 by default
        }
    }
}

// Saving a drawing that has no name of its own asks for one instead of writing NONAME.QVD beside
// the program; New with the changes saved empties the drawing.
TEST(DeliveredMenus, SaveAsksForANameAndNewEmptiesTheDrawingAfterSaving) {
    DeliveredProgram p;
    // The question box shows the buttons of the delivered texts.
    ReadTextsFrom(p.state, StoredName(std::string(PLANOREX_DATA_DIR) + "/QV.QVT"));
    ASSERT_TRUE(p.RunStartup());
    p.RunLines({"line 0 0 1 1", "stop"});
    p.host.fileDialogAnswer = StoredName((p.folder / "MINE.QVD").string());
    PullDownItemClick(p.state, 1, 4);  // File - Save
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    EXPECT_TRUE(std::filesystem::exists(p.folder / "MINE.QVD")) << p.Messages();
    EXPECT_FALSE(std::filesystem::exists(p.folder / "NONAME.QVD"));

    p.RunLines({"line 0 0 2 2", "stop"});
    ASSERT_NE(p.state.values.Switch(kDrawingModified), 0);
    PullDownItemClick(p.state, 1, 1);  // the question's default button saves the changes
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    EXPECT_EQ(p.state.store.head, nullptr);
    EXPECT_FALSE(std::filesystem::exists(p.folder / "NONAME.QVD"));
}

// File - Import DXF reads the chosen file and zooms to it, also when the attribute values of its
// inserts fill string variables 1$..8$ (lines 1..8 of the running program); Export DXF writes the
// drawing again.
TEST(DeliveredMenus, ImportAndExportDxfFromTheFileMenu) {
    DeliveredProgram p;
    ASSERT_TRUE(p.RunStartup());
    std::string dxf = "0\r\nSECTION\r\n2\r\nBLOCKS\r\n0\r\nBLOCK\r\n2\r\nTAGS\r\n10\r\n0\r\n20\r\n0\r\n";
    std::string attribs;
    for (int k = 1; k <= 8; ++k) {
        const std::string tag = "T" + std::to_string(k);
        dxf += "0\r\nATTDEF\r\n10\r\n0\r\n20\r\n" + std::to_string(k) + "\r\n40\r\n1\r\n1\r\nd\r\n2\r\n" +
               tag + "\r\n70\r\n0\r\n";
        attribs += "0\r\nATTRIB\r\n10\r\n0\r\n20\r\n" + std::to_string(k) + "\r\n40\r\n1\r\n1\r\nvalue " +
                   std::to_string(k) + "\r\n2\r\n" + tag + "\r\n";
    }
    dxf +=
        "0\r\nENDBLK\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nINSERT\r\n66\r\n1\r\n2\r\nTAGS\r"
        "\n"
        "10\r\n500\r\n20\r\n300\r\n" +
        attribs +
        "0\r\nSEQEND\r\n0\r\nLINE\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1000\r\n21\r\n600\r\n0\r\nENDSEC\r\n0\r\nEOF"
        "\r\n";
    p.WriteBytes("PARTS.DXF", dxf);
    const double scaleBefore = p.state.values.Real(kViewScale);
    p.host.fileDialogAnswer = StoredName((p.folder / "PARTS.DXF").string());
    PullDownItemClick(p.state, 1, 8);  // File - Import DXF
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    int count = 0;
    for (EntityRecord* r = p.state.store.head; r != nullptr; r = r->next) {
        ++count;
    }
    EXPECT_EQ(count, 2);
    EXPECT_NE(p.state.values.Real(kViewScale), scaleBefore) << "zoomed to the extents";

    p.host.fileDialogAnswer = StoredName((p.folder / "BACK.DXF").string());
    PullDownItemClick(p.state, 1, 11);  // File - Export DXF
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    EXPECT_TRUE(std::filesystem::exists(p.folder / "BACK.DXF"));
}

// File - Import DXF on a file it cannot read: the importer's own message, then "Cannot import"
// with the name; a stopped import is not one of them.
TEST(DeliveredMenus, ImportDxfSaysWhenItCannotImport) {
    DeliveredProgram p;
    ReadTextsFrom(p.state, StoredName(std::string(PLANOREX_DATA_DIR) + "/QV.QVT"));
    ASSERT_TRUE(p.RunStartup());
    struct Case {
        const char* what;
        std::string bytes;
        const char* first;  // the start of the importer's message; empty when nothing is said
    };
    const Case cases[] = {
        {"good", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n11\r\n5\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n", ""},
        {"damaged", "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n1x\r\n5\r\n",
         "Error in the DXF file at line 7"},
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00SECTION",
         "The file is a binary DXF file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.WriteBytes("IN.DXF", c.bytes);
        const std::string name = StoredName((p.folder / "IN.DXF").string());
        p.host.fileDialogAnswer = name;
        p.shell.shownMessages.clear();
        PullDownItemClick(p.state, 1, 8);  // File - Import DXF
        if (*c.first == 0) {
            EXPECT_TRUE(p.shell.shownMessages.empty()) << p.Messages();
            continue;
        }
        ASSERT_EQ(p.shell.shownMessages.size(), 2u) << p.Messages();
        EXPECT_EQ(p.shell.shownMessages[0].rfind(c.first, 0), 0u) << p.Messages();
        EXPECT_EQ(p.shell.shownMessages[1], "Cannot import " + name);
    }
}

int EntityCount(const ProgramState& state) {
    int count = 0;
    for (const EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
        ++count;
    }
    return count;
}

// File - Print to scale: a drawing 40 x 20 units (millimetres) printed at 1 : 2 is 20 x 10 mm on
// the sheet, in the middle of the page.
TEST(DeliveredMenus, PrintToScalePrintsAtTheScaleGivenCentredOnThePage) {
    DeliveredProgram p;
    RasterCanvas area(640, 480);
    ASSERT_TRUE(ShowHeadlessDrawingArea(p.state, area, 640, 480));
    ASSERT_TRUE(p.RunStartup());
    // 100 x 100 mm at 254 pixels an inch: 1000 x 1000 pixels, ten a millimetre.
    p.host.printer = RasterPrinter(100, 100, 254);
    p.host.printer.dialogAnswer = true;
    p.RunLines({"line 0 0 40 0", "line 40 0 40 20", "line 40 20 0 20", "line 0 20 0 0", "977# = 2", "stop"});
    PullDownItemClick(p.state, 1, 16);  // File - Print to scale
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    ASSERT_EQ(p.host.printer.pages.size(), 1u) << p.Messages();
    const RasterCanvas& page = p.host.printer.pages.front();
    int left = page.Width(), right = -1, top = page.Height(), bottom = -1;
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width(); ++x) {
            if (page.GetPixel(x, y) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_NEAR(right - left, 200, 2);
    EXPECT_NEAR(bottom - top, 100, 2);
    EXPECT_NEAR((left + right) / 2, 500, 2);
    EXPECT_NEAR((top + bottom) / 2, 500, 2);
}

// File - Merge drawing adds another drawing's entities; Export and Import HPGL write the drawing as
// pen moves and read them back; Open and Save as keep the names for File - Recent, newest first and
// each once.
TEST(DeliveredMenus, MergeHpglAndTheRecentList) {
    DeliveredProgram p;
    ASSERT_TRUE(p.RunStartup());
    p.RunLines({"line 0 0 100 0", "line 0 0 0 50", "save \"PARTS.QVD\"", "kill", "line 5 5 6 6", "stop"});
    p.host.fileDialogAnswer = StoredName((p.folder / "PARTS.QVD").string());
    PullDownItemClick(p.state, 1, 7);  // Merge drawing
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    EXPECT_EQ(EntityCount(p.state), 3);

    p.host.fileDialogAnswer = StoredName((p.folder / "PLOT.PLT").string());
    PullDownItemClick(p.state, 1, 12);  // Export HPGL
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    std::string plot;
    ASSERT_EQ(ReadWholeFile(StoredName((p.folder / "PLOT.PLT").string()), plot), kIoOk);
    EXPECT_EQ(plot.rfind("IN;SP1;", 0), 0u) << plot;
    EXPECT_NE(plot.find("PD"), std::string::npos) << plot;
    EXPECT_EQ(p.state.values.Real(kSelectedCount), 0) << "the selection is given back";
    p.RunLines({"kill", "stop"});
    PullDownItemClick(p.state, 1, 9);  // Import HPGL of the same file
    EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    EXPECT_EQ(EntityCount(p.state), 3);

    for (const char* name : {"A.QVD", "B.QVD", "A.QVD"}) {
        p.host.fileDialogAnswer = StoredName((p.folder / name).string());
        PullDownItemClick(p.state, 1, 5);  // Save as
        EXPECT_FALSE(p.ip.lastRunFailed) << p.Messages();
    }
    std::string recent;
    ASSERT_EQ(ReadWholeFile(StoredName((p.folder / "RECENT.TXT").string()), recent), kIoOk);
    const std::string a = StoredName((p.folder / "A.QVD").string());
    const std::string b = StoredName((p.folder / "B.QVD").string());
    EXPECT_EQ(recent, a + "\r\n" + b + "\r\n");
}

}  // namespace
}  // namespace planorex
