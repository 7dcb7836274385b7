// The window in the user's language: with the delivered program directory, a Czech locale gives
// Czech menus with their hints and keys, Czech icon hints and Czech captions on the right panel's
// buttons; another locale gives the English ones.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "qt_test_support.h"
#include "script/menus.h"
#include "ui/widgets/desktop_program.h"
#include "ui/widgets/speed_button.h"

namespace planorex {
namespace {

using testing::WaitUntil;

class WindowLanguageTest : public testing::DesktopProgramTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        DesktopProgramTest::SetUp();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value == nullptr ? std::nullopt : std::optional<std::string>(value)});
            unsetenv(name);
        }
        setenv("LANG", GetParam() ? "cs_CZ.UTF-8" : "en_US.UTF-8", 1);
        std::filesystem::copy(
            PLANOREX_DATA_DIR, directory.HostPath(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Launch();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->Form1.get()));
        ASSERT_TRUE(WaitUntil([this] { return program->state.startupDone; }));
    }
    void TearDown() override {
        program.reset();
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    QString Czech(const char* czech, const char* english) const {
        return QString::fromUtf8(GetParam() ? czech : english);
    }
    TForm1& Window() { return *program->Form1; }

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(WindowLanguageTest, MenusShowTheirCaptionsHintsAndKeys) {
    EXPECT_EQ(Window().Menus[0]->menuAction()->text(), Czech("&Soubor", "&File"));
    EXPECT_EQ(Window().Menus[8]->menuAction()->text(), Czech("Ú&chyty", "&Snap"));
    QAction* line = Window().Menus[2]->actions()[1];
    EXPECT_EQ(line->text(), Czech("Ú&sečka", "&Line"));
    EXPECT_EQ(line->toolTip(), Czech("Úsečky od bodu k bodu; Escape začne novou řadu",
                                     "Lines from point to point; Escape starts a new chain"));
    EXPECT_EQ(line->statusTip(), line->toolTip());
    // The keys stay beside the captions in either language.
    EXPECT_EQ(Window().Menus[1]->actions()[0]->text(), Czech("&Zpět\tCtrl+Z", "&Undo\tCtrl+Z"));
    EXPECT_EQ(Window().Menus[0]->actions()[4]->text(),
              Czech("Uložit j&ako...\tCtrl+Shift+S", "Save &as...\tCtrl+Shift+S"));
}

TEST_P(WindowLanguageTest, ButtonsShowTheirCaptionsAndIconsTheirHints) {
    EXPECT_EQ(Window().Button(57)->text(), Czech("Kr", "CI"));       // circle
    EXPECT_EQ(Window().Button(65)->text(), Czech("Zp", "U"));        // undo
    EXPECT_EQ(Window().Button(26)->text(), Czech("ZV", "Za"));       // zoom all
    EXPECT_EQ(Window().Button(44)->text(), Czech("Kon", "End"));     // snap to end points
    EXPECT_EQ(Window().Button(70)->text(), Czech("Čár", "Fen"));     // fence
    SpeedButton* polyline = Window().Button(kFirstIconButton + 69);  // icon 70
    EXPECT_EQ(polyline->toolTip(),
              Czech("Lomená čára (C uzavře, U vrátí bod)", "Polyline (C closes, U undoes a point)"));
    EXPECT_TRUE(polyline->text().isEmpty());  // it shows its picture
    EXPECT_EQ(Window().Button(kFirstIconButton)->toolTip(), Czech("Celý výkres", "Zoom all"));
}

INSTANTIATE_TEST_SUITE_P(Locales, WindowLanguageTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Czech" : "English");
                         });

}  // namespace
}  // namespace planorex
