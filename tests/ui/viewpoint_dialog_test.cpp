// The viewpoint dialog on a headless program: its axes and cells, what the clicks on its cells set,
// and right-panel button 54 with the history and the redraw around it.
#include "ui/viewpoint_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "render/view.h"
#include "tests/script/interpreter_fixture.h"
#include "ui/button_panels.h"
#include "ui/headless_shell.h"

namespace planorex {
namespace {

constexpr double kPi = std::numbers::pi;
// At 96 pixels per inch: cells of 30, client 270 x 150, grid left 150.
constexpr int kCell = 30;

// The shell's chooser opens the dialog as the window does and lets the test click while it is open.
class ViewpointShell : public RecordingShell {
  public:
    ProgramState* state = nullptr;
    std::function<void()> whileOpen;
    int chooserMode = -1;
    std::string caption;
    bool startupDoneWhileOpen = true;
    bool ShowChooser(int mode, const std::string& text, const std::string& /*hint*/) override {
        chooserMode = mode;
        caption = text;
        startupDoneWhileOpen = state->startupDone;
        OpenViewpointDialog(*state, ChooserLayout(kViewpointMode, 0, 96));
        if (whileOpen) {
            whileOpen();
        }
        return true;
    }
};

class CountingViewHooks : public ViewHooks {
  public:
    void RefreshViewButtons(const std::array<ViewButtonState, kSavedViewCount>& /*buttons*/) override {
        ++redraws;
    }
    int redraws = 0;
};

struct Viewpoint : ::testing::Test {
    InterpreterProgram program;
    ProgramState& state = program.state;
    ViewpointShell shell;
    CountingViewHooks viewHooks;

    void SetUp() override {
        shell.printMessages = false;
        shell.state = &state;
        state.shell = &shell;
        state.view.hooks = &viewHooks;
        state.window.firstPaint = false;
        state.texts.messages[9] = "Viewpoint";
        ResetView(state);
        OpenViewpointDialog(state, ChooserLayout(kViewpointMode, 0, 96));
    }
    ViewRecord View() const { return CurrentView(state.values); }
    void SetRotations(double x, double y, double z) {
        ViewRecord view = View();
        view.rotX = x;
        view.rotY = y;
        view.rotZ = z;
        SetCurrentView(state.values, view);
        RecomputeView(state);
    }
    // A click in the middle of grid cell (column, row).
    ViewpointClickResult Click(int column, int row) {
        return ViewpointDialogClick(state, kCell, 150 + column * kCell + 15, row * kCell + 15);
    }
};

TEST_F(Viewpoint, LayoutAxesAndBox) {
    const ChooserGeometry g = ChooserLayout(kViewpointMode, 0, 96);
    EXPECT_EQ(g.clientWidth, 270);
    EXPECT_EQ(g.clientHeight, 150);
    EXPECT_EQ(state.pictureDialog.gridLeft, 150);
    EXPECT_EQ(state.pictureDialog.pressedCell, -1);
    const AxesBox box = ViewpointAxesBox(state);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.side, 143);

    // Plan: X to the right, Y up, Z a point; from (h - 1, h) with h = 75, h - 6 = 69 long.
    std::array<AxisLine, 3> axes = ViewpointAxes(state);
    EXPECT_EQ(axes[0].x1, 74);
    EXPECT_EQ(axes[0].y1, 75);
    EXPECT_EQ(axes[0].x2, 74 + 69);
    EXPECT_EQ(axes[0].y2, 75);
    EXPECT_EQ(axes[1].x2, 74);
    EXPECT_EQ(axes[1].y2, 75 - 69);
    EXPECT_EQ(axes[2].x2, 74);
    EXPECT_EQ(axes[2].y2, 75);
    EXPECT_EQ(axes[0].colour, 0xFF0000u);
    EXPECT_EQ(axes[1].colour, 0x008000u);
    EXPECT_EQ(axes[2].colour, 0x0000FFu);

    // Front view with perspective on and a target away from the origin: the axes show the turn
    // alone, and perspective stays on for everything else.
    ViewRecord view = View();
    view.rotX = -kPi / 2;
    view.eyeDistance = 10;
    view.targetX = 500;
    view.targetZ = -300;
    SetCurrentView(state.values, view);
    RecomputeView(state);
    axes = ViewpointAxes(state);
    EXPECT_TRUE(state.view.derived.perspective);
    EXPECT_EQ(axes[0].x2, 74 + 69);
    EXPECT_EQ(axes[0].y2, 75);
    EXPECT_EQ(axes[1].x2, 74);
    EXPECT_EQ(axes[1].y2, 75);
    EXPECT_EQ(axes[2].x2, 74);
    EXPECT_EQ(axes[2].y2, 75 - 69);
}

TEST_F(Viewpoint, CellLabelsColoursAndSunkenCells) {
    const char* const labels[20] = {">", ">",  ">",  "XY", ">>", ">>",  ">>", "XZ", "X", "Y",
                                    "Z", "YZ", "<<", "<<", "<<", "XYZ", "<",  "<",  "<", "><"};
    for (int cell = 0; cell < kViewpointCells; ++cell) {
        const ViewpointCellLook look = ViewpointCell(state, kCell, cell);
        EXPECT_STREQ(look.label, labels[cell]) << cell;
        EXPECT_EQ(look.x, 150 + (cell % 4) * kCell) << cell;
        EXPECT_EQ(look.y, (cell / 4) * kCell) << cell;
        const std::uint32_t colours[4] = {0xFF0000, 0x008000, 0x0000FF, 0};
        EXPECT_EQ(look.colour, colours[cell % 4]) << cell;
        // Plan, no rotation, no perspective: XY and the three axis letters are down.
        EXPECT_EQ(look.sunken, cell == 3 || cell == 8 || cell == 9 || cell == 10) << cell;
        EXPECT_EQ(look.disabled, cell == kPerspectiveCell) << cell;
    }
    // The any-direction view: XYZ down, X and Z up, Y down.
    SetRotations(-kPi / 4, 0, 5 * kPi / 4);
    auto sunken = [this](int cell) { return ViewpointCell(state, kCell, cell).sunken; };
    EXPECT_TRUE(sunken(15));
    EXPECT_FALSE(sunken(3));
    EXPECT_FALSE(sunken(8));
    EXPECT_TRUE(sunken(9));
    EXPECT_FALSE(sunken(10));
    // Perspective on: "><" down and not disabled.
    ViewRecord view = View();
    view.eyeDistance = 50;
    SetCurrentView(state.values, view);
    EXPECT_TRUE(sunken(kPerspectiveCell));
    EXPECT_FALSE(ViewpointCell(state, kCell, kPerspectiveCell).disabled);
}

TEST_F(Viewpoint, StepCellsTurnByOneAndFifteenDegrees) {
    const double fine = static_cast<float>(kPi / 360);
    const double coarse = static_cast<float>(kPi / 12);
    struct Case {
        int column;
        int row;
        double change;  // of rotX, rotY or rotZ by column
    };
    const Case cases[] = {
        {0, 0, 2 * fine}, {1, 1, coarse}, {2, 3, -coarse}, {0, 4, -2 * fine}, {2, 0, 2 * fine},
    };
    for (const Case& c : cases) {
        SetRotations(0.25, 0.5, 0.75);
        const double before[3] = {View().rotX, View().rotY, View().rotZ};
        const ViewpointClickResult result = Click(c.column, c.row);
        EXPECT_TRUE(result.acted);
        EXPECT_FALSE(result.closes);
        EXPECT_EQ(state.pictureDialog.pressedCell, c.row * 4 + c.column);
        const double after[3] = {View().rotX, View().rotY, View().rotZ};
        for (int axis = 0; axis < 3; ++axis) {
            const double expected = before[axis] + (axis == c.column ? c.change : 0);
            EXPECT_DOUBLE_EQ(after[axis], expected) << c.column << " " << c.row << " axis " << axis;
        }
        // The view was recomputed from the new angles.
        EXPECT_DOUBLE_EQ(state.view.derived.sinZ, std::sin(View().rotZ));
        ViewpointDialogMouseUp(state);
        EXPECT_EQ(state.pictureDialog.pressedCell, -1);
    }
    // Beyond a whole turn the whole turns go; the axis letter sets its angle to 0 and presses nothing.
    SetRotations(0, 2 * kPi - 0.01, 0);
    Click(1, 1);
    EXPECT_NEAR(View().rotY, coarse - 0.01, 1e-12);
    ViewpointDialogMouseUp(state);
    SetRotations(0.3, 0.4, 0.5);
    Click(1, 2);
    EXPECT_EQ(View().rotY, 0.0);
    EXPECT_EQ(View().rotX, 0.3);
    EXPECT_EQ(state.pictureDialog.pressedCell, -1);
}

TEST_F(Viewpoint, ProjectionCellsSetTheTurnAndCloseOnTheirOwnKind) {
    // From plan: XY closes at once; XZ turns to the front view and closes on a second click.
    EXPECT_TRUE(Click(3, 0).closes);
    ViewpointClickResult result = Click(3, 1);
    EXPECT_TRUE(result.acted);
    EXPECT_FALSE(result.closes);
    EXPECT_EQ(View().rotX, -kPi / 2);
    EXPECT_EQ(View().rotY, 0.0);
    EXPECT_EQ(state.view.derived.projectionKind, 1);
    EXPECT_TRUE(Click(3, 1).closes);
    EXPECT_FALSE(Click(3, 2).closes);
    EXPECT_EQ(state.view.derived.projectionKind, 2);
    EXPECT_TRUE(Click(3, 2).closes);
    // XYZ never closes.
    EXPECT_FALSE(Click(3, 3).closes);
    EXPECT_FALSE(Click(3, 3).closes);
    EXPECT_EQ(View().rotX, -kPi / 4);
    EXPECT_EQ(View().rotZ, 5 * kPi / 4);
    EXPECT_EQ(state.view.derived.projectionKind, 3);
    EXPECT_FALSE(Click(3, 0).closes);
    EXPECT_EQ(state.view.derived.projectionKind, 0);
    EXPECT_EQ(state.pictureDialog.pressedCell, -1);
}

TEST_F(Viewpoint, PerspectiveCellAndClicksOutsideTheGrid) {
    ViewRecord view = View();
    view.eyeDistance = 40;
    SetCurrentView(state.values, view);
    Click(3, 4);
    EXPECT_EQ(View().eyeDistance, -40);
    EXPECT_FALSE(state.view.derived.perspective);
    Click(3, 4);
    EXPECT_EQ(View().eyeDistance, 40);
    EXPECT_TRUE(state.view.derived.perspective);
    // With no distance the cell stays disabled and perspective off.
    view.eyeDistance = 0;
    SetCurrentView(state.values, view);
    Click(3, 4);
    EXPECT_EQ(View().eyeDistance, 0.0);
    EXPECT_TRUE(ViewpointCell(state, kCell, kPerspectiveCell).disabled);
    EXPECT_FALSE(state.view.derived.perspective);

    // At or left of the grid's left edge, and with a width of nothing, a click does nothing.
    SetRotations(0.1, 0.2, 0.3);
    EXPECT_FALSE(ViewpointDialogClick(state, kCell, 150, 15).acted);
    EXPECT_FALSE(ViewpointDialogClick(state, kCell, 20, 15).acted);
    EXPECT_FALSE(ViewpointDialogClick(state, 0, 200, 15).acted);
    EXPECT_EQ(View().rotX, 0.1);
    EXPECT_TRUE(ViewpointDialogClick(state, kCell, 151, 15).acted);  // column 0: ">" on X
    EXPECT_GT(View().rotX, 0.1);
}

TEST_F(Viewpoint, ButtonOpensTheDialogAndRedrawsOnlyAChangedView) {
    ViewRecord older = View();
    older.scale = 7;
    state.view.previousView = older;
    state.startupDone = true;

    // Closed without a change: the previous view is what it was, no redraw.
    RightPanelClick(state, 54, true, {});
    EXPECT_EQ(shell.chooserMode, kViewpointMode);
    EXPECT_EQ(shell.caption, "Viewpoint");
    EXPECT_FALSE(shell.startupDoneWhileOpen);
    EXPECT_TRUE(state.startupDone);
    EXPECT_TRUE(SameView(state.view.previousView, older));
    EXPECT_EQ(viewHooks.redraws, 0);

    // A turn: the view before it becomes the previous view and the history's newest, and the
    // drawing is redrawn once.
    const ViewRecord before = View();
    shell.whileOpen = [this] { Click(0, 1); };
    RightPanelClick(state, 54, true, {});
    EXPECT_EQ(View().rotX, static_cast<double>(static_cast<float>(kPi / 12)));
    EXPECT_TRUE(SameView(state.view.previousView, before));
    EXPECT_TRUE(SameView(state.view.history[0], before));
    EXPECT_EQ(viewHooks.redraws, 1);
}

TEST_F(Viewpoint, WithoutAWindowNothingChanges) {
    HeadlessShell headless;
    headless.printMessages = false;
    state.shell = &headless;
    ViewRecord older = View();
    older.scale = 3;
    state.view.previousView = older;
    const ViewRecord before = View();
    RightPanelClick(state, 54, true, {});
    EXPECT_TRUE(SameView(View(), before));
    EXPECT_TRUE(SameView(state.view.previousView, older));
    EXPECT_EQ(viewHooks.redraws, 0);
}

}  // namespace
}  // namespace planorex
