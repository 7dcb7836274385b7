// Menu items, icon buttons and the script dialog: the lines of the menu files their clicks run, the
// modal and non-modal dialog, its time-out, and the picture menu's and integer dialog's answers.
#include "script/menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter_fixture.h"
#include "platform/bitmap.h"
#include "script/script_dialog.h"
#include "ui/choosers.h"
#include "ui/message_box.h"

namespace planorex {
namespace {

// A menu file whose line n records n in A, so a test sees which line ran.
std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back("A = " + std::to_string(n) + ";stop");
    }
    return lines;
}

// A shell whose modal script dialog is answered by a click on one control while it is shown.
class DialogShell : public RecordingShell {
  public:
    // Has to be set before a simulated click or a close, since both overrides dereference it.
    ProgramState* state = nullptr;
    // A control number as AddressOfControl gives it, or -1 when nobody clicks. It is looked at for
    // modal shows only.
    int clickWhileModal = -1;
    int shows = 0;
    int closes = 0;
    bool ShowScriptDialog(bool modal) override {
        ++shows;
        // The click arrives from inside this call, so the handler runs while the statement that
        // opened the dialog is still waiting for its answer. A non-modal show returns at once, and
        // the test sends its clicks itself afterwards.
        if (modal && clickWhileModal >= 0) {
            ScriptDialogControlClick(*state, clickWhileModal);
        }
        return modal;
    }
    void CloseScriptDialog() override {
        ++closes;
        // Closing reports back before this call returns. ScriptDialogClosed is therefore reached
        // on this path as well as by the direct call with which a test plays the user.
        ScriptDialogClosed(*state);
    }
};

// The base is built first, so state already exists when the constructor hands its address to
// dialogShell. The shell gets its own pointer before it is installed in the state, and the system
// values are reset with that same shell.
struct MenuProgram : InterpreterProgram {
    DialogShell dialogShell;
    MenuProgram() {
        dialogShell.printMessages = false;
        dialogShell.state = &state;
        state.shell = &dialogShell;
        ResetSystemValues(state.values, &dialogShell);
        InstallMenuHooks(state);
    }
};

// A pull-down item runs line (menu - 1) * 32 + item: menu 2, item 3 gives 32 + 3 = 35, and menu
// 12, item 32 gives 352 + 32 = 384, the last line. An icon button runs line button - 80, so 81
// gives 1 and 248 gives 168.
TEST(MenuClicks, ItemsAndIconsRunTheirLines) {
    MenuProgram p;
    p.WriteFile("PDMENU.QVM", NumberedLines(384));
    p.WriteFile("ICONMENU.QVM", NumberedLines(168));
    struct Case {
        bool icon;
        int a, b;  // menu and item, or the speed button
        double line;
    };
    const Case cases[] = {
        {false, 2, 3, 35},  {false, 1, 1, 1},   {false, 12, 32, 384}, {true, 81, 0, 1},
        {true, 140, 0, 60}, {true, 145, 0, 65}, {true, 248, 0, 168},
    };
    for (const Case& c : cases) {
        // Cleared before each click, so that a click which runs nothing cannot pass on the value
        // of the case before it.
        p.Letter('A') = 0;
        bool ran = c.icon ? IconButtonClick(p.state, c.a) : PullDownItemClick(p.state, c.a, c.b);
        EXPECT_TRUE(ran) << c.a << " " << c.b;
        EXPECT_EQ(p.Letter('A'), c.line) << c.a << " " << c.b;
    }
    // Not an icon button, and items outside the menus, run nothing.
    EXPECT_FALSE(IconButtonClick(p.state, 80));
    EXPECT_FALSE(PullDownItemClick(p.state, 13, 1));
    EXPECT_FALSE(PullDownItemClick(p.state, 1, 33));
}

TEST(MenuClicks, EmptyAndCommentLinesRunNothing) {
    MenuProgram p;
    p.WriteFile("PDMENU.QVM", {"A = 1;stop", "", "/ A = 3;stop", "A = 4;stop"});
    // A value that no line of the file assigns, so it proves that the three refused clicks left A
    // alone.
    p.Letter('A') = 9;
    EXPECT_FALSE(PullDownItemClick(p.state, 1, 2));
    EXPECT_FALSE(PullDownItemClick(p.state, 1, 3));
    EXPECT_FALSE(PullDownItemClick(p.state, 1, 5));  // past the end of the file
    EXPECT_EQ(p.Letter('A'), 9);
    // Empty and comment lines still count in the numbering: item 4 is the fourth line of the file,
    // not the second one that can run.
    EXPECT_TRUE(PullDownItemClick(p.state, 1, 4));
    EXPECT_EQ(p.Letter('A'), 4);
}

TEST(MenuClicks, SwitchFortyFiveHidesTheLeftPanelForLeftIconsOnly) {
    MenuProgram p;
    p.WriteFile("ICONMENU.QVM", NumberedLines(168));
    p.state.values.Switch(kHideLeftPanelOnIcon) = 1;
    // Button 140 leaves the panel visible and 141 hides it, so the boundary lies between these
    // two. The switch changes only the panel: the line of 141 still runs, 141 - 80 = 61.
    IconButtonClick(p.state, 140);
    EXPECT_TRUE(p.state.menus.form.leftPanelVisible);
    IconButtonClick(p.state, 141);
    EXPECT_FALSE(p.state.menus.form.leftPanelVisible);
    EXPECT_EQ(p.Letter('A'), 61);
}

// Types 1 to 6 have 16 controls each, numbered (type - 1) * 16 + k - 1, so type 4 with k 2 is 48 +
// 1 = 49. Type 7 packs three items into a control: k 13 is control 96 + 12 / 3 = 100, item 0. In
// type 8 the first control holds three items and the later ones four, so k 3 is item 2 of 101,
// while k 4 starts 102 and k 12 starts 104.
TEST(ScriptDialog, ControlNumbers) {
    struct Case {
        int type, k, control, item;
    };
    const Case cases[] = {
        {1, 1, 0, 0},   {2, 1, 16, 0},  {3, 1, 32, 0},  {4, 2, 49, 0},   {5, 16, 79, 0},  {6, 16, 95, 0},
        {7, 1, 96, 0},  {7, 2, 96, 1},  {7, 3, 96, 2},  {7, 13, 100, 0}, {7, 15, 100, 2}, {7, 16, -1, 0},
        {8, 1, 101, 0}, {8, 3, 101, 2}, {8, 4, 102, 0}, {8, 7, 102, 3},  {8, 12, 104, 0}, {8, 15, 104, 3},
        {8, 16, -1, 0}, {9, 1, -1, 0},  {1, 0, -1, 0},  {1, 17, -1, 0},
    };
    for (const Case& c : cases) {
        DialogAddress a = AddressOfControl(c.type, c.k);
        EXPECT_EQ(a.control, c.control) << c.type << " " << c.k;
        // With control -1 there is no address, so the item is left unchecked.
        if (c.control >= 0) {
            EXPECT_EQ(a.item, c.item) << c.type << " " << c.k;
        }
    }
}

TEST(ScriptDialog, ButtonOfAModalDialogClosesItAndRunsNothing) {
    MenuProgram p;
    p.WriteFile("DLG.QVM", NumberedLines(104));
    // Set before the run, because the click happens while mshow is being executed. Control 49 is
    // the second button, which is why the status below reports 2.
    p.dialogShell.clickWhileModal = 49;  // Button2
    // The status is read by the same run that showed the dialog, which shows that the run
    // continues after the answer. B copies A at that point, before anything later could change it.
    p.RunLines({"dialog mshow 100 50 -1 \"Ask\"", "dialog status R O", "B = A", "stop"});
    EXPECT_EQ(p.Letter('R'), 2);
    EXPECT_EQ(p.Letter('O'), 0);
    EXPECT_EQ(p.Letter('B'), 0);  // line 49 did not run
    EXPECT_EQ(p.state.menus.dialog.clientWidth, 100);
    EXPECT_EQ(p.state.menus.dialog.caption, "Ask");
}

TEST(ScriptDialog, ClicksOfADialogShownWithoutWaitingRunTheirLines) {
    MenuProgram p;
    p.WriteFile("DLG.QVM", NumberedLines(104));
    // The run ends at stop but the dialog stays open, so the clicks that follow arrive with no
    // program running and each can start its own line of DLG.QVM.
    p.RunLines({"dialog show 100 50 -1 \"Ask\"", "stop"});
    EXPECT_TRUE(p.state.menus.dialog.open);
    ScriptDialogControlClick(p.state, 49);
    EXPECT_EQ(p.Letter('A'), 49);
    EXPECT_EQ(p.state.menus.dialog.result, 2);
    // Control 32 belongs to type 3 and runs its line like a button does, but it leaves the result
    // of the last button in place.
    ScriptDialogControlClick(p.state, 32);  // leaving Edit1
    EXPECT_EQ(p.Letter('A'), 32);
    EXPECT_EQ(p.state.menus.dialog.result, 2);
    // R receives the result and O whether the dialog is open. Reading the result uses it up, so
    // the same click is not reported twice.
    p.RunLines({"dialog status R O", "stop"});
    EXPECT_EQ(p.Letter('R'), 2);
    EXPECT_EQ(p.Letter('O'), 1);
    EXPECT_EQ(p.state.menus.dialog.result, 0);  // status resets it

    // The user closes it: line 1 runs and the result is 0.
    p.Letter('A') = 0;
    ScriptDialogClosed(p.state);
    EXPECT_EQ(p.Letter('A'), 1);
    EXPECT_FALSE(p.state.menus.dialog.open);
}

TEST(ScriptDialog, ClosedByTheProgramOrTheTimeoutRunsNoLine) {
    MenuProgram p;
    p.host.clockStopped = true;  // the time-out is checked to the millisecond
    p.host.fakeTicks = 1000000;
    p.WriteFile("DLG.QVM", NumberedLines(104));
    p.RunLines({"dialog show", "dialog close", "dialog status R O", "stop"});
    EXPECT_EQ(p.Letter('R'), -1);
    EXPECT_EQ(p.Letter('O'), 0);
    EXPECT_EQ(p.Letter('A'), 0);

    p.state.values.Integer(kDialogTimeout) = 5;
    p.RunLines({"dialog show", "stop"});
    // The time-out is in seconds and the clock in milliseconds: 5 means 5000. At 4999 the dialog
    // is still open, and two milliseconds later, at 5001, the check closes it.
    p.host.fakeTicks += 4999;
    CheckScriptDialogTimeout(p.state, false);
    EXPECT_TRUE(p.state.menus.dialog.open);
    p.host.fakeTicks += 2;
    CheckScriptDialogTimeout(p.state, false);
    EXPECT_FALSE(p.state.menus.dialog.open);
    EXPECT_EQ(p.state.menus.dialog.result, -1);
    EXPECT_EQ(p.Letter('A'), 0);

    // Time-out 0: only a forced check closes it.
    p.state.values.Integer(kDialogTimeout) = 0;
    p.RunLines({"dialog show", "stop"});
    p.host.fakeTicks += 100000;
    CheckScriptDialogTimeout(p.state, false);
    EXPECT_TRUE(p.state.menus.dialog.open);
    CheckScriptDialogTimeout(p.state, true);
    EXPECT_FALSE(p.state.menus.dialog.open);
}

// A word the interpreter does not know ends the run with an error. The dialog is closed along with
// it and gets the same result, -1, as after a time-out, so it does not outlive the failed run.
TEST(ScriptDialog, AnErrorOfTheRunClosesIt) {
    MenuProgram p;
    p.RunLines({"dialog show", "nosuchword", "stop"});
    EXPECT_FALSE(p.state.menus.dialog.open);
    EXPECT_EQ(p.state.menus.dialog.result, -1);
}

TEST(ScriptDialog, MovedAndBackgroundLines) {
    MenuProgram p;
    p.WriteFile("DLG.QVM", NumberedLines(104));
    ScriptDialogShownAt(p.state, 10, 20);
    ScriptDialogDeactivated(p.state, 10, 20);
    EXPECT_EQ(p.Letter('A'), 0);
    ScriptDialogDeactivated(p.state, 11, 20);
    EXPECT_EQ(p.Letter('A'), 2);
    EXPECT_EQ(p.state.values.Integer(kScriptDialogPosition), 11);
    ScriptDialogBackgroundClick(p.state);
    EXPECT_EQ(p.Letter('A'), 3);
}

TEST(ScriptDialog, RadioButtonsAndGroupItemsExcludeEachOther) {
    MenuProgram p;
    // Both settings come before the first get, so C shows what setting the second button did to
    // the first. In type 8, k 5 and k 6 are items 1 and 2 of the same control, 102, and therefore
    // exclude each other in the same way.
    p.RunLines({"dialog 6 1 set 1 1 -1 -1 -1 -1 -1 -1 1", "dialog 6 2 set 1 1 -1 -1 -1 -1 -1 -1 1",
                "dialog 6 1 get V E L T W H 900$ C", "dialog 6 2 get V E L T W H 900$ D",
                "dialog 8 5 set 1 -1 \"x\" 1", "dialog 8 6 set 1 -1 \"y\" 1", "dialog 8 5 get E 901$ F",
                "dialog 8 6 get E 902$ G", "stop"});
    EXPECT_EQ(p.Letter('C'), 0);
    EXPECT_EQ(p.Letter('D'), 1);
    EXPECT_EQ(p.Letter('F'), 0);
    EXPECT_EQ(p.Letter('G'), 1);
    EXPECT_EQ(p.ip.area.Variable(902), "y");
}

// At 144 pixels per inch a dialog unit is one and a half pixels; get gives the units back.
class HighResolutionShell : public DialogShell {
  public:
    int ScreenPixelsPerInch() const override { return 144; }
};

TEST(ScriptDialog, PlacesAreInDialogUnits) {
    MenuProgram p;
    HighResolutionShell shell;
    // This shell is not the one MenuProgram prepared, so its fields have to be filled here before
    // it is installed.
    shell.printMessages = false;
    shell.state = &p.state;
    p.state.shell = &shell;
    p.RunLines({"dialog 4 1 set 1 1 10 20 40 24 \"OK\"", "dialog 4 1 get V E L T W H", "dialog show 200 100",
                "stop"});
    // Type 4 with k 1 is the first button. The state holds pixels, 10 * 144 / 96 = 15, whereas L,
    // T, W and H hold the units that get converted back.
    const DialogControlState& button = p.state.menus.dialog.controls[kFirstButton];
    EXPECT_EQ(button.left, 15);
    EXPECT_EQ(button.top, 30);
    EXPECT_EQ(button.width, 60);
    EXPECT_EQ(button.height, 36);
    EXPECT_EQ(p.Letter('L'), 10);
    EXPECT_EQ(p.Letter('T'), 20);
    EXPECT_EQ(p.Letter('W'), 40);
    EXPECT_EQ(p.Letter('H'), 24);
    EXPECT_EQ(p.state.menus.dialog.clientWidth, 300);
    EXPECT_EQ(p.state.menus.dialog.clientHeight, 150);
    // The local shell is destroyed before p, so the state is pointed back to a shell that lives as
    // long as p does.
    p.state.shell = &p.dialogShell;
}

TEST(PictureMenu, CellsAndGrid) {
    int column = 0;
    int row = 0;
    // Cells are 200 / 4 = 50 wide and 150 / 3 = 50 high. The point 120, 140 falls into the third
    // of each, and columns and rows count from 1.
    PictureMenuCellAt(120, 140, 200, 150, 4, 3, column, row);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 3);
    // A negative column count finds the same cell as the positive one; its sign matters to the
    // grid, which then has no lines.
    PictureMenuCellAt(120, 140, 200, 150, -4, 3, column, row);
    EXPECT_EQ(column, 3);
    std::vector<int> xs;
    std::vector<int> ys;
    // Only the inner borders are returned: four columns give three lines and three rows give two.
    // The vectors are used again below, so PictureMenuGrid also has to empty what an earlier call
    // left in them.
    PictureMenuGrid(200, 150, 4, 3, xs, ys);
    EXPECT_EQ(xs, (std::vector<int>{50, 100, 150}));
    EXPECT_EQ(ys, (std::vector<int>{50, 100}));
    PictureMenuGrid(200, 150, -4, 1, xs, ys);
    EXPECT_TRUE(xs.empty());
    EXPECT_TRUE(ys.empty());
}

TEST(PictureMenu, GmenuAnswers) {
    MenuProgram p;
    Bitmap picture;
    ASSERT_TRUE(CreateBitmap(picture, 40, 30, 0xFFFFFF));
    std::vector<std::uint8_t> bmp = EncodeBmp(picture);
    p.WriteBytes("CELLS.BMP", std::string(bmp.begin(), bmp.end()));
    // Without a window the preset cell is taken; no valid preset gives 0 and 0.
    p.RunLines({"C = 2;R = 3", "gmenu 4 3 C R \"CELLS.BMP\" \"hint\" \"caption\"", "I = sv 77", "stop"});
    EXPECT_EQ(p.Letter('C'), 2);
    EXPECT_EQ(p.Letter('R'), 3);
    EXPECT_EQ(p.Letter('I'), 0);
    // Column 5 does not exist in a menu of 4 columns. The valid row does not save the preset: both
    // answers become 0.
    p.RunLines({"C = 5;R = 1", "gmenu 4 3 C R \"CELLS.BMP\" \"hint\" \"caption\"", "stop"});
    EXPECT_EQ(p.Letter('C'), 0);
    EXPECT_EQ(p.Letter('R'), 0);
    // A missing file: IoStatus 2, the preset column kept and row 0.
    p.RunLines({"C = 2;R = 3", "gmenu 4 3 C R \"NONE.BMP\" \"hint\" \"caption\"", "I = sv 77", "stop"});
    EXPECT_EQ(p.Letter('C'), 2);
    EXPECT_EQ(p.Letter('R'), 0);
    EXPECT_EQ(p.Letter('I'), 2);
}

TEST(IntegerDialog, RangeDefaultAndClicks) {
    MenuProgram p;
    p.state.values.Integer(kCurrentWidth) = 7;
    // The variable supplies the default and receives the answer. 30 lies outside 10 to 20 and
    // gives -1, while 15 is inside and comes back unchanged.
    p.RunLines(
        {"V = 30", "dialog int 10 20 V \"cap\" \"prompt\"", "W = 15", "dialog int 10 20 W \"cap\"", "stop"});
    EXPECT_EQ(p.Letter('V'), -1);
    EXPECT_EQ(p.Letter('W'), 15);
    EXPECT_EQ(p.state.values.Integer(kCurrentWidth), 7);  // the current width comes back
    EXPECT_EQ(p.state.pictureDialog.lo, 10);
    EXPECT_EQ(p.state.pictureDialog.hi, 20);

    // Clicks while it is open: the current width holds the pick.
    p.state.values.Integer(kCurrentWidth) = -1;
    // The return value tells whether the dialog is finished. 9 is below the range and changes
    // nothing, the first click on 12 picks it, and a second click on the same number confirms it.
    EXPECT_FALSE(IntegerDialogClick(p.state, 9));
    EXPECT_EQ(p.state.values.Integer(kCurrentWidth), -1);
    EXPECT_FALSE(IntegerDialogClick(p.state, 12));
    EXPECT_EQ(p.state.values.Integer(kCurrentWidth), 12);
    EXPECT_TRUE(IntegerDialogClick(p.state, 12));

    // 40 cells at 16 to a row need 3 rows. The point 30, 45 lies in column 30 / 25 = 1 and row 45
    // / 20 = 2, so the cell is 2 * 16 + 1 = 33, counted from 0.
    ChooserGeometry g = ChooserLayout(kIntegerDialog, 40, 96);
    EXPECT_EQ(g.clientHeight, 3 * 20);
    EXPECT_EQ(g.clientWidth, 16 * 25);
    EXPECT_EQ(ChooserCellAt(kIntegerDialog, g, 30, 45), 33);
}

TEST(LayerChooser, ClicksDragsAndRows) {
    MenuProgram p;
    SystemValues& values = p.state.values;
    // Reads the word afresh at each call, so the checks see the effect of the latest click.
    auto word = [&values](int layer) { return values.LayerWord(layer); };
    std::vector<int> changed;
    // Alt with the right button on layer 5 toggles the lock of layers 5..15.
    LayerChooserClick(p.state, 5, {true, true, false}, changed);
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ((word(n) & kLayerLocked) != 0, n >= 5 && n <= 15) << n;
    }
    // A right-button drag from layer 20 across 21 and 22 switches all three off.
    LayerChooserClick(p.state, 20, {true, false, false}, changed);
    LayerChooserDragTo(p.state, 21, changed);
    LayerChooserDragTo(p.state, 22, changed);
    LayerChooserDragEnd(p.state);
    LayerChooserDragTo(p.state, 23, changed);  // after the release nothing changes
    // The range takes in one layer on either side: 19 was never touched, and 23 was reached only
    // after the drag had ended.
    for (int n = 19; n <= 23; ++n) {
        EXPECT_EQ((word(n) & kLayerOff) != 0, n >= 20 && n <= 22) << n;
    }
    // Ctrl with the left button toggles one layer.
    LayerChooserClick(p.state, 21, {false, false, true}, changed);
    EXPECT_EQ(word(21) & kLayerOff, 0u);
    // A left click makes another layer current, by layer; a click on the current one closes.
    values.Integer(kCurrentColour) = 5;
    EXPECT_FALSE(LayerChooserClick(p.state, 7, {}, changed));
    EXPECT_EQ(values.Integer(kCurrentLayer), 7);
    EXPECT_EQ(values.Integer(kCurrentColour), 0);
    EXPECT_TRUE(LayerChooserClick(p.state, 7, {}, changed));
}

TEST(SystemDialog, LayoutRows) {
    SystemDialogRequest one{"Name", "x", "", "", "", "", "cap"};
    SystemDialogLayout a = LayoutSystemDialog(one, 40, 0, 96);
    EXPECT_FALSE(a.twoRows);
    EXPECT_EQ(a.windowHeight, 62);
    EXPECT_EQ(a.editLeft, 52);
    // The edit field starts 12 after the label, 40 + 12 = 52, and ends 12 before the right edge of
    // 192.
    EXPECT_EQ(a.editWidth, 192 - 12 - 52);
    SystemDialogRequest two{"X", "1", "", "Y", "2", "", "cap"};
    SystemDialogLayout b = LayoutSystemDialog(two, 10, 30, 120);
    EXPECT_TRUE(b.twoRows);
    EXPECT_EQ(b.windowHeight, 94 + 16);
    // With two rows the wider label decides for both fields: 30 + 12 = 42.
    EXPECT_EQ(b.editLeft, 42);
}

TEST(StepKeys, ShiftControlAltSwitchStepModeOn) {
    MenuProgram p;
    CheckStepModeKeys(p.state);
    EXPECT_EQ(p.state.values.Switch(kStepMode), 0);
    // 16, 17 and 18 are the Windows virtual key codes of Shift, Control and Alt. -128 has just the
    // high bit of the byte set, which marks a key as held down. Two of the three keys are not
    // enough.
    p.host.keyStates[16] = -128;
    p.host.keyStates[17] = -128;
    CheckStepModeKeys(p.state);
    EXPECT_EQ(p.state.values.Switch(kStepMode), 0);
    p.host.keyStates[18] = -128;
    CheckStepModeKeys(p.state);
    EXPECT_EQ(p.state.values.Switch(kStepMode), 1);
}

}  // namespace
}  // namespace planorex
