// The menus, icon buttons and dialogs that scripts define, on the window: a click on a menu item, an
// icon button or a control of the script dialog runs its line of the menu file, which records its
// number in A.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <vector>

#include "core/system_values.h"
#include "platform/bitmap.h"
#include "qt_test_support.h"
#include "script/interpreter.h"
#include "script/program_files.h"
#include "ui/widgets/desktop_program.h"
#include "ui/widgets/dialog_forms.h"
#include "ui/widgets/speed_button.h"

namespace planorex {
namespace {

using testing::Application;
using testing::Wait;
using testing::WaitUntil;

class MenusWindowTest : public testing::DesktopProgramTest {
  protected:
    void SetUp() override {
        DesktopProgramTest::SetUp();
        for (const char* file : {"PDMENU.QVM", "ICONMENU.QVM", "DLG.QVM"}) {
            WriteNumberedLines(file, 384);
        }
        Launch();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->Form1.get()));
        ASSERT_TRUE(WaitUntil([this] { return program->state.startupDone; }));
    }
    void TearDown() override { program.reset(); }

    // Line n of the file records n in A.
    void WriteNumberedLines(const char* name, int count) {
        QFile file(QString::fromStdString(directory.File(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int n = 1; n <= count; ++n) {
            // The stop ends the run after one line; without it the following lines would run too
            // and A would end with a later number.
            file.write("A = " + QByteArray::number(n) + ";stop\r\n");
        }
    }

    // Runs the lines as a program of their own.
    void RunLines(const std::vector<std::string>& lines) {
        // Program lines count from 1. The area is not cleared first, so each list ends with stop
        // to keep lines left by a longer, earlier program from running.
        int n = 1;
        for (const std::string& line : lines) {
            program->state.interpreter.area.Set(n++, NormaliseLine(line));
        }
        // The qualified name is needed because googletest's Test class has a member called Run,
        // which would hide the interpreter's function.
        planorex::Run(program->state);
    }

    // Returns a reference, so a test can also reset a letter before an action. The cast keeps the
    // index from being negative where char is signed.
    double& Letter(char c) { return program->state.interpreter.letters[static_cast<unsigned char>(c)]; }
    TForm1& Window() { return *program->Form1; }
};

TEST_F(MenusWindowTest, MenuItemRunsItsLine) {
    RunLines({"pdmenu 2 0 set 1 \"Draw\"", "pdmenu 2 3 set 1 1 1 0 \"Line\"", "stop"});
    // Menus and their items count from 1 in statements and from 0 here, so menu 2 item 3 is
    // Menus[1] and action 2.
    QMenu* draw = Window().Menus[1];
    EXPECT_TRUE(draw->menuAction()->isVisible());
    EXPECT_EQ(draw->menuAction()->text(), QStringLiteral("Draw"));
    QAction* line = draw->actions()[2];
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->isChecked());
    EXPECT_EQ(line->text(), QStringLiteral("Line"));
    EXPECT_TRUE(Window().MainMenu1->isVisibleTo(&Window()));
    line->trigger();
    // Each menu takes 32 lines of the file: (2 - 1) * 32 + 3 = 35.
    EXPECT_EQ(Letter('A'), 35);

    // Hiding the top-level item hides the whole menu, and the bar with it.
    RunLines({"pdmenu 2 0 set 0", "stop"});
    EXPECT_FALSE(draw->menuAction()->isVisible());
    EXPECT_FALSE(Window().MainMenu1->isVisibleTo(&Window()));
}

TEST_F(MenusWindowTest, ADashCaptionIsASeparatorWithoutText) {
    RunLines({"pdmenu 1 0 set 1 \"File\"", "pdmenu 1 2 set 1 1 0 0 \"-\"", "stop"});
    QAction* separator = Window().Menus[0]->actions()[1];
    EXPECT_TRUE(separator->isSeparator());
    // Qt styles may draw a separator's text as a section heading, so the dash must not stay behind
    // as text.
    EXPECT_EQ(separator->text(), QString());
}

// An item's hint shows as its tool tip in the open menu and as its status tip.
TEST_F(MenusWindowTest, AnItemShowsItsHint) {
    RunLines({"pdmenu 3 0 set 1 \"Draw\"", "pdmenu 3 2 set 1 1 0 0 \"Line\"",
              "pdmenu 3 2 hint \"Lines from point to point\"", "stop"});
    QMenu* draw = Window().Menus[2];
    EXPECT_TRUE(draw->toolTipsVisible());
    QAction* line = draw->actions()[1];
    EXPECT_EQ(line->toolTip(), QStringLiteral("Lines from point to point"));
    EXPECT_EQ(line->statusTip(), QStringLiteral("Lines from point to point"));
    EXPECT_EQ(line->text(), QStringLiteral("Line"));
}

TEST_F(MenusWindowTest, IconButtonRunsItsLineAndShowsItsPicture) {
    Bitmap picture;
    // Only RED.BMP is written. NONE.BMP stays missing on purpose, to show what a button does
    // without its picture.
    ASSERT_TRUE(CreateBitmap(picture, 20, 20, 0x0000FF));
    ASSERT_TRUE(SaveBmp(picture, directory.File("RED.BMP")));
    RunLines({"icon 65 set 1 26 2 24 24 \"red\" \"RED.BMP\"",
              "icon 3 set 1 49 100 24 24 \"missing\" \"NONE.BMP\"", "stop"});
    // Icon n is button 80 + n: 65 gives 145 and 3 gives 83. The line that runs has the icon's own
    // number.
    SpeedButton* left = Window().Button(145);
    EXPECT_TRUE(left->isVisibleTo(&Window()));
    EXPECT_EQ(left->geometry(), QRect(26, 2, 24, 24));
    EXPECT_EQ(left->toolTip(), QStringLiteral("red"));
    EXPECT_FALSE(left->icon().isNull());
    SpeedButton* right = Window().Button(83);
    // When the picture cannot be loaded, the button shows the file name instead.
    EXPECT_EQ(right->text(), QStringLiteral("NONE.BMP"));
    EXPECT_EQ(right->y(), 362);  // a top below 362 is not taken

    QTest::mouseClick(left, Qt::LeftButton);
    EXPECT_EQ(Letter('A'), 65);
    EXPECT_FALSE(left->Down());
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(Letter('A'), 3);
}

TEST_F(MenusWindowTest, ButtonOfADialogShownWithoutWaitingRunsItsLine) {
    // "dialog show" does not wait, so the script reaches stop and RunLines returns with the dialog
    // still open.
    RunLines({"dialog null", "dialog 4 2 set 1 1 10 10 60 24 \"Two\"", "dialog show 200 100 -1 \"Shown\"",
              "stop"});
    TForm3& dialog = *program->Form3;
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Shown"));
    EXPECT_EQ(dialog.width(), 200);
    EXPECT_TRUE(dialog.Button[1]->isVisible());
    EXPECT_FALSE(dialog.Button[0]->isVisible());
    QTest::mouseClick(dialog.Button[1], Qt::LeftButton);
    // Controls have 16 lines per kind, counted from 0: button 2 is kind 4, so (4 - 1) * 16 + 1 =
    // 49. The result holds the plain button number, 2.
    EXPECT_EQ(Letter('A'), 49);
    EXPECT_EQ(program->state.menus.dialog.result, 2);

    // Closed by the user: line 1 runs.
    Letter('A') = 0;
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Letter('A'), 1);
    EXPECT_FALSE(program->state.menus.dialog.open);
}

TEST_F(MenusWindowTest, LeavingAnEditFieldRunsItsLine) {
    RunLines({"dialog null", "dialog 3 1 set 1 1 10 10 80 21 -1 \"first\"",
              "dialog 3 2 set 1 1 10 40 80 21 -1 \"second\"", "dialog show 200 100 -1 \"Edits\"", "stop"});
    TForm3& dialog = *program->Form3;
    ASSERT_TRUE(dialog.isVisible());
    dialog.activateWindow();
    // Qt gives keyboard focus only inside the active window, so the focus checks have to wait for
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The first edit field has the focus with its text selected.
    EXPECT_TRUE(dialog.Edit[0]->hasFocus());
    EXPECT_EQ(dialog.Edit[0]->selectedText(), QStringLiteral("first"));
    // The old text is selected, so typing replaces it and the field holds "typed", not
    // "firsttyped".
    QTest::keyClicks(dialog.Edit[0], QStringLiteral("typed"));
    Letter('A') = 0;
    dialog.Edit[1]->setFocus(Qt::TabFocusReason);
    // Edit field 1 is kind 3, so (3 - 1) * 16 + 0 = 32, which is also its index among the
    // controls.
    EXPECT_EQ(Letter('A'), 32);
    EXPECT_EQ(program->state.menus.dialog.controls[32].caption, "typed");
}

TEST_F(MenusWindowTest, TabGoesThroughTheControlsAsTheyAreLaidOut) {
    // Made in another order than they stand: the button first, the lower field before the upper.
    RunLines({"dialog null", "dialog 4 1 set 1 1 10 70 60 24 \"OK\"",
              "dialog 3 1 set 1 1 10 40 80 21 -1 \"lower\"", "dialog 3 2 set 1 1 10 10 80 21 -1 \"upper\"",
              "dialog 5 1 set 1 1 100 10 80 17 -1 \"Check\" 0", "dialog show 200 110 -1 \"Tabs\"", "stop"});
    TForm3& dialog = *program->Form3;
    ASSERT_TRUE(dialog.isVisible());
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Edit[1]->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(dialog.Edit[1]->hasFocus());
    const std::vector<QWidget*> expected = {dialog.CheckBox[0], dialog.Edit[0], dialog.Button[0]};
    for (QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // A field reached with Tab has its whole text selected, so typing replaces it.
    dialog.Edit[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.Edit[1], Qt::Key_Tab);
    QTest::keyClick(dialog.CheckBox[0], Qt::Key_Tab);
    EXPECT_EQ(dialog.Edit[0]->selectedText(), QStringLiteral("lower"));
    dialog.close();
}

TEST_F(MenusWindowTest, ButtonOfAModalDialogClosesItAndRunsNothing) {
    // Queued first, because "dialog mshow" holds up RunLines until the dialog is closed.
    QTimer::singleShot(50, [this] {
        TForm3& dialog = *program->Form3;
        if (dialog.isVisible()) {
            QTest::mouseClick(dialog.Button[1], Qt::LeftButton);
        }
    });
    RunLines({"dialog null", "dialog 4 2 set 1 1 10 10 60 24 \"Two\"", "dialog mshow 200 100 -1 \"Modal\"",
              "dialog status R O", "stop"});
    EXPECT_FALSE(program->Form3->isVisible());
    // A modal dialog reports through "dialog status": R gets the button number 2. A stays 0, as
    // the button's line in the file must not run.
    EXPECT_EQ(Letter('R'), 2);
    EXPECT_EQ(Letter('O'), 0);
    EXPECT_EQ(Letter('A'), 0);
}

TEST_F(MenusWindowTest, PopupMenuGivesTheItemChosen) {
    QTimer::singleShot(50, [this] {
        QMenu* popup = Window().PopupMenu1;
        if (popup->isVisible()) {
            // Nothing is highlighted when the menu opens, so the first Down goes to item 1 and the
            // second to item 2.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    RunLines({"pumenu 1 1 0 0 \"One\"", "pumenu 2 1 0 0 \"Two\"", "pumenu 3 1 0 0 \"Three\"",
              "V = pumenu 2 0 100 100", "stop"});
    EXPECT_EQ(Letter('V'), 2);
    const QList<QAction*> items = Window().PopupMenu1->actions();
    EXPECT_EQ(items[1]->text(), QStringLiteral("Two"));
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_FALSE(items[2]->isVisible());  // only the first two are shown
}

TEST_F(MenusWindowTest, FormAndHintStatements) {
    RunLines({"form \"My drawing\"", "form set 0 10 20 700 500 0", "form get S L T W H V X Y",
              "hint set 255 300 20 4000", "hint get A B C D", "stop"});
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("My drawing"));
    EXPECT_FALSE(Window().LevyPanel->isVisibleTo(&Window()));
    EXPECT_EQ(Letter('V'), 0);
    EXPECT_EQ(Letter('W'), 700);
    EXPECT_EQ(Letter('B'), 300);
    // The second number of "hint set" must reach Qt's own style as the tool tip delay, not just be
    // stored for "hint get".
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 300);
    RunLines({"form set 0 -1 -1 -1 -1 1", "stop"});
    EXPECT_TRUE(Window().LevyPanel->isVisibleTo(&Window()));
    // A new caption leaves the window where the user moved it.
    Window().move(60, 70);
    const QRect before = Window().frameGeometry();
    RunLines({"form \"Another drawing\"", "stop"});
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Another drawing"));
    EXPECT_EQ(Window().frameGeometry(), before);
}

TEST_F(MenusWindowTest, PictureMenuClickGivesItsCell) {
    Bitmap picture;
    ASSERT_TRUE(CreateBitmap(picture, 200, 150, 0xFFFFFF));
    ASSERT_TRUE(SaveBmp(picture, directory.File("CELLS.BMP")));
    QTimer::singleShot(50, [this] {
        TForm2& menu = *program->Form2;
        if (menu.isVisible()) {
            // The picture of 200 x 150 is split into 4 columns and 3 rows, so cells are 50 x 50.
            // Point (120, 140) is in column 120 / 50 = 2 and row 140 / 50 = 2, counted from 0,
            // which the script receives as 3 and 3.
            QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, QPoint(120, 140));
        }
    });
    RunLines({"C = 0;R = 0", "gmenu 4 3 C R \"CELLS.BMP\" \"hint\" \"Pick\"", "stop"});
    EXPECT_EQ(Letter('C'), 3);
    EXPECT_EQ(Letter('R'), 3);
    EXPECT_EQ(program->Form2->width(), 200);
}

TEST_F(MenusWindowTest, IntegerDialogPicksAndClosesOnTheSecondClick) {
    QTimer::singleShot(50, [this] {
        TForm2& chooser = *program->Form2;
        if (chooser.isVisible()) {
            // Cell 12: column 12, row 0 (cells 25 x 20); a click on cell 3 is ignored.
            QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, QPoint(3 * 25 + 5, 5));
            QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, QPoint(12 * 25 + 5, 5));
            QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, QPoint(12 * 25 + 5, 5));
        }
    });
    // V starts at 30, outside the range 10 to 20, so the 12 can only come from the clicks.
    RunLines({"V = 30", "dialog int 10 20 V \"Number\" \"prompt\"", "stop"});
    EXPECT_EQ(Letter('V'), 12);
    EXPECT_EQ(program->Form2->height(), 2 * 20);  // rows 0..1 hold 10..20
}

TEST_F(MenusWindowTest, ColourChooserPicksThenClosesOnThePickedCell) {
    // Starts on another colour, so that the 3 must come from the click: x is 3 * 25 + 5 = 80, in
    // column 3 of row 0.
    program->state.values.Integer(kCurrentColour) = 0;
    bool openAfterFirst = false;
    QTimer::singleShot(50, [this, &openAfterFirst] {
        TForm2& chooser = *program->Form2;
        if (chooser.isVisible()) {
            QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, QPoint(3 * 25 + 5, 5));
            // Read between the two clicks, because the first may only pick the cell and the second
            // closes the chooser.
            openAfterFirst = chooser.isVisible();
            QTest::mouseClick(&chooser, Qt::LeftButton, Qt::NoModifier, QPoint(3 * 25 + 5, 5));
        }
    });
    RunLines({"dialog color", "stop"});
    EXPECT_TRUE(openAfterFirst);
    EXPECT_FALSE(program->Form2->isVisible());
    EXPECT_EQ(program->state.values.Integer(kCurrentColour), 3);
    EXPECT_EQ(program->Form2->width(), 16 * 25);
}

}  // namespace
}  // namespace planorex
