// The delivered start-up script and menu files: QV builds the menus and icons and opens the drawing
// named on the command line zoomed to its extents; every delivered menu and icon line runs without
// an error (the dialogs take their default answers).
#include <gtest/gtest.h>

#include <filesystem>

#include "interpreter_fixture.h"
#include "script/menus.h"
#include "script/program_setup.h"

namespace planorex {
namespace {

struct DeliveredProgram : InterpreterProgram {
    DeliveredProgram() {
        // A copy of the delivered scripts, so that what the menus save stays in the test's folder.
        const std::filesystem::path data = PLANOREX_DATA_DIR;
        for (const auto& entry : std::filesystem::directory_iterator(data)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".QVP" || ext == ".QVM") {
                std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
            }
        }
        std::filesystem::copy(data / "ICONS", folder / "ICONS");
        state.interpreter.table = CommandTable{};
        InstallProgramParts(state);
        state.parameters = {"planorex"};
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
    EXPECT_EQ(menus.pullDown[1].items[0].caption, "&Line");
    EXPECT_TRUE(menus.pullDown[1].items[0].visible);
    EXPECT_EQ(menus.pullDown[2].caption, "&View");
    for (int n : {1, 2, 3, 4, 5, 61, 62, 63, 64, 65}) {
        const IconButtonState& icon = menus.icons[static_cast<std::size_t>(n - 1)];
        EXPECT_TRUE(icon.visible) << n;
        EXPECT_FALSE(icon.picture.Empty()) << n;
    }
    // No drawing was named: nothing is loaded, and the run ended at the check.
    EXPECT_EQ(p.state.store.head, nullptr);
    EXPECT_EQ(p.ip.area.Variable(300), "");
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
    for (int button : {81, 82, 83, 84, 85, 141, 142, 143, 144, 145}) {
        p.ip.lastRunFailed = false;
        EXPECT_TRUE(IconButtonClick(p.state, button)) << button;
        EXPECT_FALSE(p.ip.lastRunFailed) << button << ": " << p.Messages();
    }
    // The drawing items drew with their default answers: the last one, the text, is the newest.
    ASSERT_NE(p.state.store.head, nullptr);
}

}  // namespace
}  // namespace planorex
