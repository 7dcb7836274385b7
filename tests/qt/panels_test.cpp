// The right panel's buttons and the top panel's fields on the window: zoom all, a drawing aid, the
// undo button's hint, and a click on the layer field with and without a TOPLAYER script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTimer>

#include "core/entity_store.h"
#include "core/system_values.h"
#include "qt_test_support.h"
#include "script/interpreter.h"
#include "script/number_text.h"
#include "script/program_files.h"
#include "ui/widgets/desktop_program.h"
#include "ui/widgets/dialog_forms.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_panels.h"

namespace planorex {
namespace {

using testing::Application;
using testing::BoxAnswerer;
using testing::ProgramDirectory;
using testing::Wait;
using testing::WaitUntil;

class PanelsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { Application(); }
    void TearDown() override { program.reset(); }

    void Start() {
        DesktopOptions options;
        options.programDirectory = directory.HostPath();
        options.parameters = {"planorex"};
        program = std::make_unique<DesktopProgram>(options);
        program->Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->Form1.get()));
        ASSERT_TRUE(WaitUntil([this] { return program->state.startupDone; }));
    }

    // The bytes go out unchanged, so the caller writes the line ends, as in "stop\r\n".
    void WriteScript(const char* name, const QByteArray& text) {
        QFile file(QString::fromStdString(directory.File(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Lines are stored from number 1 upwards. Nothing here clears lines beyond the last one given,
    // and the callers end their lists with "stop".
    void RunLines(const std::vector<std::string>& lines) {
        int n = 1;
        for (const std::string& line : lines) {
            program->state.interpreter.area.Set(n++, NormaliseLine(line));
        }
        // The namespace is spelled out because gtest's Test class has a Run member of its own,
        // which an unqualified call would find first.
        planorex::Run(program->state);
    }

    TForm1& Window() { return *program->Form1; }
    ProgramState& State() { return program->state; }

    // Declared before program, so the directory is destroyed after the program that works in it.
    ProgramDirectory directory;
    std::unique_ptr<DesktopProgram> program;
};

TEST_F(PanelsWindowTest, ZoomAllFitsTheDrawingAndSaysSoWhenThereIsNone) {
    Start();
    {
        // Made before the click: its timer looks for a box every 5 ms, so it can press the box's
        // first button while the click is still being handled.
        BoxAnswerer answerer({0});
        QTest::mouseClick(Window().Button(26), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return !answerer.seen.empty(); }));
        EXPECT_EQ(answerer.seen[0].text, "M45");  // nothing to zoom to
    }
    RunLines({"line 0 0 1000 500", "stop"});
    QTest::mouseClick(Window().Button(26), Qt::LeftButton);
    // The line's 1000 units fill the drawing area's width with a margin.
    const double scale = State().values.Real(kViewScale);
    const double areaWidth = State().view.derived.maxPixelX;
    // The scale is in drawing units per pixel. An area 700 pixels wide would give 1050 / 700 =
    // 1.5, and 2 percent either way, 1.47 to 1.53, passes.
    EXPECT_NEAR(scale, 1000 * 1.05 / areaWidth, 1000 * 1.05 / areaWidth * 0.02);
    // Below 1 the label has to begin with "1:"; from 1 upwards the expected prefix is empty, so
    // any text passes.
    EXPECT_TRUE(Window().Label7->text().startsWith(scale >= 1 ? QString() : QStringLiteral("1:")));
}

TEST_F(PanelsWindowTest, DrawingAidButtonsToggleTheirSwitchesAndFollowWrites) {
    Start();
    SpeedButton* orthogonal = Window().Button(28);
    SpeedButton* angle = Window().Button(29);
    QTest::mouseClick(orthogonal, Qt::LeftButton);
    EXPECT_EQ(State().values.Switch(66), 1);
    EXPECT_TRUE(orthogonal->Down());
    // The two aids exclude each other: pressing this one also clears switch 66 and lets the other
    // button up.
    QTest::mouseClick(angle, Qt::LeftButton);
    EXPECT_EQ(State().values.Switch(66), 0);
    EXPECT_EQ(State().values.Switch(67), 1);
    EXPECT_FALSE(orthogonal->Down());
    EXPECT_TRUE(angle->Down());
    QTest::mouseClick(angle, Qt::LeftButton);  // all up allowed
    EXPECT_EQ(State().values.Switch(67), 0);
    EXPECT_FALSE(angle->Down());
    // A script's write shows on the button.
    RunLines({"sv 68 1", "stop"});
    // Button 30 goes with switch 68 as 28 goes with 66. It was not clicked, so its state has to
    // come from the script's write.
    EXPECT_TRUE(Window().Button(30)->Down());
}

TEST_F(PanelsWindowTest, APanButtonReleasedOutsideItselfDoesNothing) {
    Start();
    SpeedButton* up = Window().Button(14);
    const double y = State().values.Real(kViewOriginY);
    QTest::mousePress(up, Qt::LeftButton);
    // The release point lies 30 pixels beyond the button's right edge, so the press does not count
    // as a click. The full click below shows that the same button does move the origin.
    QTest::mouseRelease(up, Qt::LeftButton, Qt::NoModifier, QPoint(up->width() + 30, up->height() / 2));
    EXPECT_EQ(State().values.Real(kViewOriginY), y);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_GT(State().values.Real(kViewOriginY), y);
}

TEST_F(PanelsWindowTest, AltOnTheZoomButtonsZoomsTenfold) {
    Start();
    const double scale = State().values.Real(kViewScale);
    QTest::mouseClick(Window().Button(12), Qt::LeftButton, Qt::AltModifier);
    EXPECT_DOUBLE_EQ(State().values.Real(kViewScale), scale * 10);
    EXPECT_EQ(Window().Label7->text(), QString::fromStdString(NumberToText(scale * 10) + ":1"));
    // Without Alt this button halves the scale: 10 times the starting value becomes 5 times.
    QTest::mouseClick(Window().Button(17), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(State().values.Real(kViewScale), scale * 5);
}

TEST_F(PanelsWindowTest, UndoButtonNamesTheLastOperation) {
    Start();
    SpeedButton* undo = Window().Button(65);
    EXPECT_FALSE(undo->isEnabled());
    RunLines({"line 0 0 10 10", "stop"});
    EXPECT_TRUE(undo->isEnabled());
    // Line 251 of the texts file is the undo hint.
    EXPECT_EQ(undo->toolTip(), QStringLiteral("B65 (line)"));
    SetUndoLabel(State(), kUndoNone);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("B65"));
}

TEST_F(PanelsWindowTest, LayerFieldRunsTopLayerOrOpensTheLayerChooser) {
    // The script stores 7 in value 702, which the test reads back as kCurrentLayer, so a 7 there
    // shows that the click ran it.
    WriteScript("TOPLAYER.QVP", "sv 702 7\r\nstop\r\n");
    Start();
    QTest::mouseClick(Window().Label2, Qt::LeftButton);
    EXPECT_EQ(State().values.Integer(kCurrentLayer), 7);
    EXPECT_EQ(Window().Label2->text(), QStringLiteral("M117 "));

    // With the script gone while the program runs, the same click has to fall back to the chooser.
    QFile::remove(QString::fromStdString(directory.File("TOPLAYER.QVP")));
    bool chooserShown = false;
    int modeShown = -1;
    // Set before the click because the chooser may hold the click until it closes. The timer then
    // fires inside the chooser's event loop, notes what is shown and sends Escape.
    QTimer::singleShot(50, [&] {
        TForm2& chooser = *program->Form2;
        chooserShown = chooser.isVisible();
        modeShown = State().pictureDialog.mode;
        if (chooserShown) {
            QTest::keyClick(&chooser, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(Window().Label2, Qt::LeftButton);
    // Also keeps the locals alive for the timer's lambda, which holds them by reference, should
    // the click return before the 50 ms are over.
    EXPECT_TRUE(WaitUntil([&] { return chooserShown; }, 2000));
    EXPECT_EQ(modeShown, 1);
    EXPECT_EQ(program->Form2->windowTitle(), QStringLiteral("M12"));
    EXPECT_FALSE(program->Form2->isVisible());
}

TEST_F(PanelsWindowTest, ViewpointButtonTurnsTheViewAndPaintsTheAxes) {
    Start();
    bool shown = false;
    QColor xAxisBefore;
    QColor xAxisAfter;
    QTimer::singleShot(50, [&] {
        TForm2& dialog = *program->Form2;
        shown = dialog.isVisible();
        if (!shown) {
            return;
        }
        // For the expected width of 270, c is 30, gridLeft is 150 and h is 75, so the ">>" click
        // below lands at (195, 45), in the grid's second column and second row.
        const int c = dialog.width() / 9;
        const int gridLeft = dialog.width() - 4 * c;
        const int h = gridLeft / 2;
        // In plan the X axis runs right from the centre of the box, in integer 351's colour.
        xAxisBefore = dialog.grab().toImage().pixelColor(h + h / 2, h);
        // ">>" in column Y turns about y by 15 degrees; the X axis shortens.
        QTest::mouseClick(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(gridLeft + c + c / 2, c + c / 2));
        // With h = 75 this is x = 143, the tip of an axis h - 6 = 69 pixels long. Turned by 15
        // degrees the axis spans 69 * 0.966, about 67 pixels, and stops short of this point.
        xAxisAfter = dialog.grab().toImage().pixelColor(h + (h - 6) - 1, h);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(Window().Button(54), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return shown; }, 2000));
    EXPECT_FALSE(program->Form2->isVisible());
    EXPECT_EQ(program->Form2->windowTitle(), QStringLiteral("M9"));
    EXPECT_EQ(program->Form2->width(), 270);
    EXPECT_EQ(xAxisBefore, QColor(0, 0, 0xFF));
    EXPECT_NE(xAxisAfter, QColor(0, 0, 0xFF));
    // The comparison is exact, so the expected angle, 15 degrees in radians, takes the same
    // rounding through float as the stored one.
    EXPECT_EQ(State().values.Real(kViewScale + 4),
              static_cast<double>(static_cast<float>(3.14159265358979 / 12)));
    EXPECT_EQ(State().pictureDialog.pressedCell, -1);
}

TEST_F(PanelsWindowTest, CtrlClickOnTheLayerFieldSwitchesTheLayerOnAgain) {
    Start();
    // This writes the layer word directly, so the panel is refreshed by hand before its colour is
    // read.
    State().values.Integer(kFirstLayer + 0) |= static_cast<std::int32_t>(kLayerOff);
    Window().RefreshTopPanel();
    EXPECT_EQ(Window().Label2->palette().color(QPalette::Window), QColor(255, 0, 0));
    QTest::mouseClick(Window().Label2, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(State().values.LayerWord(0) & kLayerOff, 0u);
    EXPECT_NE(Window().Label2->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(PanelsWindowTest, RightClickOnTheStatementFieldShowsStepMode) {
    Start();
    StatusPanels& bar = *Window().StatusBar1;
    // The middle of the second panel: with widths of 100 and 60 it would be 130.
    const int x = bar.PanelWidth(0) + bar.PanelWidth(1) / 2;
    QTest::mouseClick(&bar, Qt::RightButton, Qt::NoModifier, QPoint(x, bar.height() / 2));
    EXPECT_EQ(State().values.Switch(kStepMode), 1);
    EXPECT_EQ(bar.PanelText(1), QStringLiteral(":"));
    QTest::mouseClick(&bar, Qt::RightButton, Qt::NoModifier, QPoint(x, bar.height() / 2));
    EXPECT_EQ(State().values.Switch(kStepMode), 0);
    EXPECT_EQ(bar.PanelText(1), QString());
}

}  // namespace
}  // namespace planorex
