// The main window: start-up order and script, resize limits, the timer, closing with changes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QTest>

#include "core/drawing_file.h"
#include "core/system_values.h"
#include "platform/file_layer.h"
#include "qt_test_support.h"
#include "ui/headless_shell.h"
#include "ui/main_window_layout.h"
#include "ui/widgets/command_panel.h"
#include "ui/widgets/desktop_program.h"
#include "ui/widgets/dialog_forms.h"
#include "ui/widgets/paint_box.h"
#include "ui/widgets/speed_button.h"
#include "ui/widgets/status_panels.h"

namespace planorex {
namespace {

using testing::Application;
using testing::BoxAnswerer;
using testing::ProgramDirectory;
using testing::Wait;
using testing::WaitUntil;

class MainWindowTest : public ::testing::Test {
  protected:
    // Called before a test makes a widget, since Qt cannot construct one without an application
    // object.
    void SetUp() override { Application(); }

    // Builds the program on the test directory; scripts are recorded and "run" when runsScripts.
    std::unique_ptr<DesktopProgram> Build(std::vector<std::string> parameters = {"planorex"}) {
        DesktopActions actions;
        actions.runScript = [this](ProgramState& state, const std::string& name) {
            scripts.push_back(name);
            // The lambda reads program, which is still empty while Build runs. That works because
            // QV starts at the first paint, after the caller has stored the result of Build.
            if (name == "QV") {
                windowShownAtStartup = program->Form1->isVisible() && !state.window.firstPaint;
            }
            // False makes the window behave as if there were no such script, which is how the idle
            // start is tested.
            return runsScripts;
        };
        actions.saveDrawing = [this](ProgramState& state) {
            ++saves;
            // A save works by clearing the modified switch, and a failed one leaves it set. With
            // savesSucceedFrom at 2, save 1 leaves the switch alone and save 2 clears it; with 0
            // no save succeeds.
            if (savesSucceedFrom > 0 && saves >= savesSucceedFrom) {
                state.values.Switch(kDrawingModified) = 0;
            }
        };
        actions.openDrawing = [this](ProgramState&, const std::string& name) {
            opened.push_back(name);
            return true;
        };
        actions.clearDrawingFileAttributes = [this](ProgramState&) { ++attributeResets; };
        DesktopOptions options;
        options.programDirectory = directory.HostPath();
        options.parameters = std::move(parameters);
        auto built = std::make_unique<DesktopProgram>(options, std::move(actions));
        return built;
    }

    void Start(std::vector<std::string> parameters = {"planorex"}) {
        program = Build(std::move(parameters));
        program->Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->Form1.get()));
        ASSERT_TRUE(WaitUntil([this] { return program->state.startupDone; }));
    }

    TForm1& Window() { return *program->Form1; }

    // Declared before program and so destroyed after it: the directory object outlives the program
    // built on it.
    ProgramDirectory directory;
    std::unique_ptr<DesktopProgram> program;
    std::vector<std::string> scripts;
    std::vector<std::string> opened;
    bool runsScripts = true;
    bool windowShownAtStartup = false;
    int saves = 0;
    // The number of the first save that succeeds, counted from 1; the default lets every save
    // succeed.
    int savesSucceedFrom = 1;
    int attributeResets = 0;
};

TEST_F(MainWindowTest, StartsWindowsInOrderAndRunsTheStartupScriptAtTheFirstPaint) {
    program = Build();
    EXPECT_EQ(program->creationOrder, (std::vector<std::string>{"Form1", "Form2", "Form3", "Form4"}));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Planorex"));
    EXPECT_EQ(Window().windowTitle(), QStringLiteral("Planorex"));
    EXPECT_EQ(program->Form2->parentWidget(), program->Form1.get());
    // FormCreate has read the texts and set the program directory before anything is shown.
    EXPECT_EQ(Window().Edit1->toolTip(), QStringLiteral("H174"));
    EXPECT_EQ(Window().Label7->toolTip(), QStringLiteral("H186"));
    EXPECT_EQ(Window().Button(65)->toolTip(), QStringLiteral("B65"));
    EXPECT_EQ(program->state.texts.undoHint, "B65");
    EXPECT_EQ(program->state.values.Integer(kIoStatus), 0);
    EXPECT_EQ(program->state.programDirectory.back(), '\\');
    EXPECT_EQ(program->state.workEntityBuffer.size(), 4116u);
    EXPECT_EQ(program->state.spareBuffer.size(), 8192u);
    EXPECT_EQ(program->state.screenCanvas, &Window().PaintBox1->ScreenCanvas());
    EXPECT_EQ(program->state.output.canvas, &Window().PaintBox1->ScreenCanvas());
    EXPECT_TRUE(scripts.empty());
    EXPECT_FALSE(program->state.startupDone);
    EXPECT_EQ(Window().width(), kDesignWindowWidth);
    EXPECT_EQ(Window().height(), kDesignWindowHeight);
    EXPECT_FALSE(Window().MainMenu1->isVisibleTo(&Window()));
    program.reset();

    Start({"planorex", "/tmp/PLAN.QVD"});
    EXPECT_EQ(scripts, (std::vector<std::string>{"QV"}));
    EXPECT_TRUE(windowShownAtStartup);
    EXPECT_TRUE(Window().Edit1->hasFocus());
    // The start-up script opens the drawing of parameter 1 itself.
    EXPECT_TRUE(opened.empty());
    // Later paints do not run it again.
    Window().PaintBox1->repaint();
    Wait(20);
    EXPECT_EQ(scripts.size(), 1u);
}

TEST_F(MainWindowTest, WithoutAStartupScriptTheIdleStateIsShown) {
    runsScripts = false;
    Start({"planorex", "/tmp/PLAN.QVD"});
    EXPECT_EQ(scripts, (std::vector<std::string>{"QV"}));
    EXPECT_EQ(Window().StatusBar1->PanelText(2), QStringLiteral("M8"));
    EXPECT_TRUE(program->state.startupDone);
    // Without a start-up script the window opens the drawing of parameter 1 itself.
    EXPECT_EQ(opened, (std::vector<std::string>{"\\tmp\\PLAN.QVD"}));
}

TEST_F(MainWindowTest, MissingTextsFileLeavesEmptyTextsAndTheOpenError) {
    // Removed before Build, because the texts are read during construction.
    QFile::remove(QString::fromStdString(directory.File("QV.QVT")));
    program = Build();
    EXPECT_EQ(Window().Edit1->toolTip(), QString());
    // A message that was not loaded reads as an empty string, so callers get no error from
    // Message; the failure is visible only in the I/O status.
    EXPECT_EQ(Message(program->state, 132), "");
    EXPECT_NE(program->state.values.Integer(kIoStatus), 0);
}

TEST_F(MainWindowTest, TextsOptionReadsAnotherFile) {
    QFile other(QString::fromStdString(directory.File("OTHER.QVT")));
    other.open(QIODevice::WriteOnly);
    // The quotes protect the spaces around the second text and are themselves dropped. Messages
    // count from 0, so this file fills 0 and 1, and 2 reads as empty.
    other.write("first\r\n\"  quoted  \"\r\n");
    other.close();
    DesktopOptions options;
    std::string error;
    // Kept in named strings because argv needs writable char pointers that stay valid during the
    // call.
    std::string exe = "planorex", flag = "--texts", file = directory.File("OTHER.QVT"), drawing = "A.QVD";
    char* argv[] = {exe.data(), flag.data(), file.data(), drawing.data()};
    ASSERT_TRUE(ParseDesktopOptions(4, argv, options, error));
    // The option and its file name are taken out of the list, so the drawing is still parameter 1
    // and not parameter 3.
    EXPECT_EQ(options.parameters, (std::vector<std::string>{"planorex", "A.QVD"}));
    options.programDirectory = directory.HostPath();
    // Empty actions are enough here: the window is never shown, so no script is started.
    DesktopProgram texts(options, DesktopActions{});
    EXPECT_EQ(Message(texts.state, 0), "first");
    EXPECT_EQ(Message(texts.state, 1), "  quoted  ");
    EXPECT_EQ(Message(texts.state, 2), "");
}

TEST_F(MainWindowTest, ResizeKeepsTheMinimumClientSize) {
    Start();
    Window().resize(200, 100);
    Wait(20);
    // A request for 200 by 100 is raised to the limits: both side panels plus 128 across, and 199
    // down.
    EXPECT_EQ(Window().width(), kLeftPanelWidth + kRightPanelWidth + 128);
    EXPECT_EQ(Window().height(), 199);
    // Without the left panel only the right one counts.
    Window().LevyPanel->hide();
    Window().resize(200, 100);
    Wait(20);
    EXPECT_EQ(Window().width(), kRightPanelWidth + 128);
    Window().resize(800, 600);
    Wait(20);
    EXPECT_EQ(Window().width(), 800);
    EXPECT_EQ(Window().height(), 600);
    // The command line reaches the right edge of the bottom panel.
    EXPECT_EQ(Window().Edit1->geometry().right(), Window().DolniPanel->width() - 1);
}

TEST_F(MainWindowTest, StatusPanelsFollowTheWindowWidth) {
    Start();
    // The second panel's width depends on the screen resolution, so the 42 expected in each case
    // holds only at 96 dpi.
    ASSERT_EQ(Window().logicalDpiX(), 96);
    struct Case {
        int width;
        std::array<int, 3> panels;
    };
    // In each case the panels add up to 23 less than the window, as in 400 + 42 + 175 = 617 at
    // 640. The first and third share what is left in the ratio 16 to 7: at 740 that is 740 - 65 =
    // 675, giving 469.6 and 205.4, rounded to 470 and 205.
    for (Case c : {Case{640, {400, 42, 175}}, Case{1215, {800, 42, 350}}, Case{740, {470, 42, 205}}}) {
        Window().resize(c.width, 480);
        Wait(20);
        ASSERT_EQ(Window().width(), c.width);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Window().StatusBar1->PanelWidth(i), c.panels[static_cast<std::size_t>(i)])
                << "panel " << i << " at width " << c.width;
        }
        EXPECT_EQ(Window().StatusBar1->PanelWidth(3), 0);
    }
    // Maximised, the third panel gets 15 more; the second scales with the screen's resolution.
    EXPECT_EQ(StatusPanelWidths(640, 96, true)[2], 190);
    // 42 * 144 / 96 = 63.
    EXPECT_EQ(StatusPanelWidths(640, 144, false)[1], 63);
    // At 72 dpi the same scaling would give 31.5, but the panel does not go below its 42.
    EXPECT_EQ(StatusPanelWidths(640, 72, false)[1], 42);
}

TEST_F(MainWindowTest, TimerRunsItsScriptOnlyWhileNoMessageBoxIsOpen) {
    program = Build();
    // Ticks before start-up has ended run nothing.
    Window().TimerIntervalChanged(10);
    Wait(60);
    EXPECT_TRUE(scripts.empty());
    program->Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->Form1.get()));
    auto timerRan = [this] { return std::count(scripts.begin(), scripts.end(), "TIMER") > 0; };
    ASSERT_TRUE(WaitUntil(timerRan));
    EXPECT_EQ(scripts.front(), "QV");

    scripts.clear();
    BoxAnswerer answerer({0}, 150);
    MessageBoxRequest request;
    request.text = "wait";
    int answer = Window().ShowMessageBox(request);
    EXPECT_EQ(answer, 0);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "wait");
    EXPECT_EQ(answerer.seen[0].caption, "M0");
    EXPECT_EQ(answerer.seen[0].buttons, (std::vector<std::string>{"M3"}));
    EXPECT_TRUE(scripts.empty()) << "a tick during the box ran " << scripts.size() << " scripts";
    EXPECT_TRUE(program->state.startupDone);
    EXPECT_TRUE(WaitUntil(timerRan));
    Window().TimerIntervalChanged(0);
    EXPECT_FALSE(Window().Timer1->isActive());
}

TEST_F(MainWindowTest, MessageBoxClosedWithEscapeAnswersNoButton) {
    Start();
    BoxAnswerer answerer({-1});
    MessageBoxRequest request;
    request.text = "two";
    request.buttons = {"Yes", "No"};
    // The default differs from the expected -1, so the test can tell Escape apart from accepting
    // the default button.
    request.defaultButton = 1;
    EXPECT_EQ(Window().ShowMessageBox(request), -1);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    // The box keeps its place for the next one.
    EXPECT_EQ(program->state.values.Integer(384), program->Form2->x());
    EXPECT_FALSE(program->Form2->Buttons[0]->isVisible());
}

// Closing with unsaved changes: each of the three buttons, and the save that fails once.
TEST_F(MainWindowTest, CloseWithUnsavedChangesAsksForEachButton) {
    // One closing attempt: answers are the buttons pressed in turn (0 save, 1 discard, 2 cancel,
    // -1 Escape), and boxes and saves are how often the question and the save action must come up.
    struct Case {
        const char* name;
        std::vector<int> answers;
        int savesSucceedFrom;
        bool closes;
        int boxes;
        int saves;
    };
    // A save that leaves the drawing modified brings the question back. In the third case save 1
    // fails, the second box is answered with 1, and the window closes after two boxes and one
    // save. Escape counts as cancel.
    const Case cases[] = {
        {"save", {0}, 1, true, 1, 1},
        {"save fails once, then saves", {0, 0}, 2, true, 2, 2},
        {"save fails, then discard", {0, 1}, 99, true, 2, 1},
        {"discard", {1}, 1, true, 1, 0},
        {"cancel", {2}, 1, false, 1, 0},
        {"escape", {-1}, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture object, so what the previous case recorded has to be reset
        // by hand.
        scripts.clear();
        saves = 0;
        savesSucceedFrom = c.savesSucceedFrom;
        Start();
        // Set after Start, so that the start-up work cannot change it before the close.
        program->state.values.Switch(kDrawingModified) = 1;
        // Shown only so that the check below can see whether the shut-down closed it.
        program->Form3->show();
        BoxAnswerer answerer(c.answers);
        bool closed = Window().close();
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(Window().isVisible(), !c.closes);
        EXPECT_EQ(static_cast<int>(answerer.seen.size()), c.boxes);
        EXPECT_EQ(saves, c.saves);
        // Stops here if no box came up, since the next lines read the first entry.
        ASSERT_FALSE(answerer.seen.empty());
        EXPECT_EQ(answerer.seen[0].text, "M132");
        EXPECT_EQ(answerer.seen[0].caption, "Planorex");
        EXPECT_EQ(answerer.seen[0].buttons, (std::vector<std::string>{"M4", "M5", "M6"}));
        // The shut-down closes the script dialog.
        EXPECT_EQ(program->Form3->isVisible(), !c.closes);
        EXPECT_EQ(Window().PaintBox1->lastPointer.x, -1);
        // Also removes the window that a cancelled close has left open, so the next case starts
        // with no other program alive.
        program.reset();
    }
}

TEST_F(MainWindowTest, CloseWithoutChangesAsksNothingAndShutsDown) {
    Start();
    // With this switch on, closing must reset the drawing file's attributes, exactly once.
    program->state.values.Switch(kHideOpenDrawing) = 1;
    BoxAnswerer answerer({});
    EXPECT_TRUE(Window().close());
    EXPECT_TRUE(answerer.seen.empty());
    EXPECT_EQ(attributeResets, 1);
}

TEST_F(MainWindowTest, CloseWhileAScriptRunsIsRefusedWithAMessage) {
    Start();
    program->state.values.Switch(kDrawingModified) = 1;
    // Only the flag is set and no script really runs; the flag alone must make the window refuse
    // to close.
    program->state.interpreter.running = true;
    {
        // The block ends this answerer before the second one is made, so that each box has just
        // one of them waiting for it.
        BoxAnswerer answerer({0});
        EXPECT_FALSE(Window().close());
        ASSERT_EQ(answerer.seen.size(), 1u);
        // This is the notice about the running script, not the save question M132; the unsaved
        // changes are not dealt with yet.
        EXPECT_EQ(answerer.seen[0].text, "M131");
        EXPECT_EQ(answerer.seen[0].caption, "M1");
        EXPECT_EQ(saves, 0);
    }
    // Once the user has asked the script to stop, the close goes on to the save question.
    program->state.interpreter.stopRequest = true;
    BoxAnswerer answerer({1});
    EXPECT_TRUE(Window().close());
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "M132");
}

TEST_F(MainWindowTest, PopupItemsAndButtonGroups) {
    Start();
    Window().PopupMenu1->actions()[6]->trigger();
    // The choice counts from 1, so the action at index 6 gives 7.
    EXPECT_EQ(program->state.window.popupChoice, 7);
    // Object-snap buttons release each other and may all be up; 78 and 79 keep one down.
    SpeedButton* a = Window().Button(42);
    SpeedButton* b = Window().Button(43);
    a->click();
    EXPECT_TRUE(a->Down());
    b->click();
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    // A second click on the button that is down releases it and leaves the whole group up.
    b->click();
    EXPECT_FALSE(b->Down());
    EXPECT_TRUE(Window().Button(78)->Down());
    EXPECT_FALSE(Window().Button(78)->isEnabled());
    Window().Button(79)->SetDown(true);
    EXPECT_FALSE(Window().Button(78)->Down());
    // Run controls: the menus and icon buttons are off while a script runs.
    Window().SetRunControls(false);
    EXPECT_FALSE(Window().Button(56)->isEnabled());
    EXPECT_FALSE(Window().Button(200)->isEnabled());
    // Button 55 must stay usable during a run, unlike 56 and 200.
    EXPECT_TRUE(Window().Button(55)->isEnabled());
    Window().SetRunControls(true);
    EXPECT_TRUE(Window().Button(56)->isEnabled());
}

TEST_F(MainWindowTest, PromptMovesTheCommandLine) {
    Start();
    Window().SetPrompt("Point:");
    Wait(10);
    // The prompt gets a space after it to set it off from the typed text.
    EXPECT_EQ(Window().Label1->text(), QStringLiteral("Point: "));
    // QRect::right() is the last pixel inside the label, so the command line starts one further
    // on.
    EXPECT_EQ(Window().Edit1->x(), Window().Label1->geometry().right() + 1);
    Window().SetPrompt("");
    EXPECT_EQ(Window().Edit1->x(), 0);
    Window().SetCommandLine("line");
    EXPECT_EQ(Window().CommandLine(), "line");
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

// The window with the program's own interpreter and scripts written into the program directory.
class DesktopScriptTest : public testing::DesktopProgramTest {
  protected:
    void Start() {
        Launch();
        ASSERT_TRUE(testing::WaitUntil([this] { return program->state.startupDone; }));
    }
};

TEST_F(DesktopScriptTest, StartupScriptStartsTheTimerScriptThatAMessageBoxHolds) {
    // The sv statement sets system value 394, and the window's timer must follow it: it becomes
    // active with an interval of 20.
    Write("QV.QVP", "A = 5\r\nsv 394 20\r\nstop\r\n");
    Write("TIMER.QVP", "B = B + 1\r\nstop\r\n");
    Start();
    EXPECT_EQ(Letter('A'), 5);
    EXPECT_TRUE(program->Form1->Timer1->isActive());
    EXPECT_EQ(program->Form1->Timer1->interval(), 20);
    ASSERT_TRUE(testing::WaitUntil([this] { return Letter('B') >= 1; }));

    double before = 0;
    testing::BoxAnswerer answerer({0}, 200);
    // B is sampled from inside the waiting box. A value read before the call could be out of date,
    // because a tick may still run before the box opens.
    QTimer::singleShot(20, [&] { before = Letter('B'); });
    MessageBoxRequest request;
    request.text = "held";
    program->Form1->ShowMessageBox(request);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(Letter('B'), before) << "TIMER ran while the box was open";
    // B has to rise again once the box is gone, which shows that the timer was held and not
    // stopped.
    EXPECT_TRUE(testing::WaitUntil([&] { return Letter('B') > before; }));
}

TEST_F(DesktopScriptTest, WithoutAStartupScriptTheEndOfCommandShowsTheIdleMessage) {
    Start();
    EXPECT_EQ(program->Form1->StatusBar1->PanelText(2), QStringLiteral("M8"));
    EXPECT_FALSE(program->state.window.firstPaint);
    // The first paint has drawn the drawing area in the background colour.
    RasterCanvas& canvas = program->Form1->PaintBox1->ScreenCanvas();
    // Guards the pixel read below: a canvas that was never sized would have no real centre.
    ASSERT_GT(canvas.Width(), 1);
    EXPECT_EQ(canvas.Width(), program->Form1->PaintBox1->DeviceWidth());
    EXPECT_EQ(canvas.GetPixel(canvas.Width() / 2, canvas.Height() / 2), program->state.values.ColourValue(0));
}

TEST_F(DesktopScriptTest, QuitEndsWithoutTheSaveQuestion) {
    Write("QV.QVP", "quit\r\n");
    // Builds the program by hand instead of calling Start, because the modified switch must be set
    // before the first paint runs quit.
    DesktopOptions options;
    options.programDirectory = directory.HostPath();
    options.parameters = {"planorex"};
    program = std::make_unique<DesktopProgram>(options);
    program->state.values.Switch(kDrawingModified) = 1;
    // The answer 2 would cancel the close, so an unexpected question would leave the window open
    // as well as being recorded.
    testing::BoxAnswerer answerer({2});
    program->Form1->show();
    EXPECT_TRUE(testing::WaitUntil([this] { return !program->Form1->isVisible(); }));
    EXPECT_TRUE(answerer.seen.empty());
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

TEST(DesktopDrawingTest, DrawingNamedOnTheCommandLineIsOpenedAtStartUp) {
    testing::Application();
    testing::ProgramDirectory directory;
    std::string drawing = directory.File("PLAN.QVD");
    {
        // A drawing saved by a program without a window.
        ProgramState saver;
        HeadlessShell shell;
        shell.printMessages = false;
        saver.shell = &shell;
        ResetSystemValues(saver.values, &shell);
        saver.programDirectory = StoredProgramDirectory(directory.HostPath());
        ASSERT_TRUE(SaveDrawing(saver, "", StoredName(drawing)));
    }
    DesktopOptions options;
    options.programDirectory = directory.HostPath();
    options.parameters = {"planorex", drawing};
    DesktopProgram program(options);
    program.Form1->show();
    ASSERT_TRUE(testing::WaitUntil([&] { return program.state.startupDone; }));
    EXPECT_EQ(program.state.store.currentFileName, StoredName(drawing));
    EXPECT_EQ(program.state.values.Switch(kDrawingModified), 0);
    // Closing asks nothing: the drawing is as it was saved.
    testing::BoxAnswerer answerer({2});
    EXPECT_TRUE(program.Form1->close());
    EXPECT_TRUE(answerer.seen.empty());
}

}  // namespace
}  // namespace planorex
