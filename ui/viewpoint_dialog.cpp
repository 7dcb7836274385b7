// The viewpoint dialog: its axes, its cells, what a click sets, and the button that opens it.
#include "ui/viewpoint_dialog.h"

#include <cmath>
#include <numbers>

#include "core/texts_file.h"
#include "edit/creation.h"
#include "render/redraw.h"
#include "render/view.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

// Computes what the viewpoint dialog shows and turns clicks into changes of the current view. The
// paint side reads the view and derives axis lines and cell looks from it; `ViewpointDialogClick`
// edits a copy of the view, stores it and recomputes, so the next paint shows the result. Both
// sides share `gridLeft` and `pressedCell` in the picture dialog state, so `OpenViewpointDialog`
// has to run first. `ViewpointButton` wraps the dialog in the view history.
constexpr double kPi = std::numbers::pi;
constexpr int kViewpointCaptionMessage = 9;
constexpr int kBlack = 0x000000;
constexpr int kTurnColumn = 3;  // the column of the projections and of "><"
constexpr int kAxisRow = 2;     // the row of the axis letters

// Rows 0..4 of columns 0..2, then column 3 row by row.
constexpr const char* kStepLabels[kViewpointRows] = {">", ">>", "", "<<", "<"};
constexpr const char* kAxisLabels[3] = {"X", "Y", "Z"};
constexpr const char* kTurnLabels[kViewpointRows] = {"XY", "XZ", "YZ", "XYZ", "><"};

// The rotations a cell of column 3 sets, and the projection kind whose cell closes the dialog.
struct Turn {
    double rotX;
    double rotY;
    double rotZ;
    int closingKind;  // -1: never closes
};
// Indexed by the row in column 3, with angles in radians. Row 4 is the perspective cell and has no
// entry, so a click must rule it out before indexing.
constexpr Turn kTurns[4] = {
    {0, 0, 0, 0},
    {-kPi / 2, 0, 0, 1},
    {-kPi / 2, -kPi / 2, 0, 2},
    {-kPi / 4, 0, 5 * kPi / 4, -1},
};

// The steps of rows 0 and 4 (1 degree) and rows 1 and 3 (15 degrees) are held in single precision.
const double kFineStep = static_cast<float>(kPi / 360);
// A click multiplies the step by the distance from the axis row. Rows 0 and 4 are two rows away,
// so 2 * pi / 360 makes 1 degree; rows 1 and 3 are one row away and turn by pi / 12, 15 degrees.
const double kCoarseStep = static_cast<float>(kPi / 12);

double& RotationOf(ViewRecord& view, int axis) {
    return axis == 0 ? view.rotX : axis == 1 ? view.rotY : view.rotZ;
}

double RotationOf(const ViewRecord& view, int axis) {
    return axis == 0 ? view.rotX : axis == 1 ? view.rotY : view.rotZ;
}

std::uint32_t AxisColour(const SystemValues& values, int axis) {
    return static_cast<std::uint32_t>(values.integers[kAxisColourX + axis - kIntegerBase]) & 0xFFFFFFu;
}

}  // namespace

void OpenViewpointDialog(ProgramState& state, const ChooserGeometry& geometry) {
    state.pictureDialog.gridLeft = geometry.clientWidth - kViewpointColumns * geometry.cellWidth;
    state.pictureDialog.pressedCell = -1;
}

std::array<AxisLine, 3> ViewpointAxes(ProgramState& state) {
    const int h = state.pictureDialog.gridLeft / 2;
    const int length = h - 6;
    // The axes show the turn alone: perspective is switched off while they are projected.
    bool& perspective = state.view.derived.perspective;
    // The flag is changed in the shared state itself, so it must be put back after the loop, or
    // later projections would go without perspective.
    const bool keptPerspective = perspective;
    perspective = false;
    std::array<AxisLine, 3> lines;
    for (int axis = 0; axis < 3; ++axis) {
        double u = 0;
        double v = 0;
        ProjectPoint(state, axis == 0 ? 1 : 0, axis == 1 ? 1 : 0, axis == 2 ? 1 : 0, u, v);
        AxisLine& line = lines[static_cast<std::size_t>(axis)];
        line.x1 = h - 1;
        line.y1 = h;
        line.x2 = h - 1 + RoundPixel(length * u);
        // Screen y grows downwards, so v is subtracted. With `gridLeft` 200, h is 100 and the
        // length 94, and an axis projected to u 0, v 1 ends at (99, 6).
        line.y2 = h - RoundPixel(length * v);
        line.colour = AxisColour(state.values, axis);
    }
    perspective = keptPerspective;
    return lines;
}

AxesBox ViewpointAxesBox(const ProgramState& state) {
    AxesBox box;
    box.side = state.pictureDialog.gridLeft - 7;
    return box;
}

ViewpointCellLook ViewpointCell(const ProgramState& state, int cellWidth, int cell) {
    ViewpointCellLook look;
    if (cell < 0 || cell >= kViewpointCells) {
        return look;
    }
    const int column = cell % kViewpointColumns;
    const int row = cell / kViewpointColumns;
    look.x = state.pictureDialog.gridLeft + column * cellWidth;
    look.y = row * cellWidth;
    const ViewRecord view = CurrentView(state.values);
    look.sunken = cell == state.pictureDialog.pressedCell;
    if (column == kTurnColumn) {
        look.label = kTurnLabels[row];
        look.colour = kBlack;
        if (cell == kPerspectiveCell) {
            // The sign of the eye distance is the switch: positive is on, negative is off with the
            // distance kept, and 0 disables the cell because negating it changes nothing.
            look.sunken = look.sunken || view.eyeDistance > 0;
            look.disabled = view.eyeDistance == 0;
        } else {
            look.sunken = look.sunken || state.view.derived.projectionKind == row;
        }
        return look;
    }
    look.label = row == kAxisRow ? kAxisLabels[column] : kStepLabels[row];
    look.colour = AxisColour(state.values, column);
    if (row == kAxisRow) {
        look.sunken = look.sunken || RotationOf(view, column) == 0;
    }
    return look;
}

ViewpointClickResult ViewpointDialogClick(ProgramState& state, int cellWidth, int x, int y) {
    ViewpointClickResult result;
    const int gridLeft = state.pictureDialog.gridLeft;
    if (cellWidth <= 0 || x <= gridLeft || y < 0) {
        return result;
    }
    // With `gridLeft` 200 and cells 20 wide, a click at (245, 70) gives column 2 and row 3, which
    // is cell 14 and takes 15 degrees off the Z rotation.
    const int column = (x - gridLeft) / cellWidth;
    const int row = y / cellWidth;
    if (column >= kViewpointColumns || row >= kViewpointRows) {
        return result;
    }
    result.acted = true;
    ViewRecord view = CurrentView(state.values);
    if (column == kTurnColumn) {
        if (row == kViewpointRows - 1) {
            view.eyeDistance = -view.eyeDistance;
        } else {
            const Turn& turn = kTurns[row];
            // Compared before `RecomputeView` runs, so the cell closes the dialog when its
            // projection was already showing; otherwise the click just sets the rotations.
            result.closes = turn.closingKind >= 0 && state.view.derived.projectionKind == turn.closingKind;
            view.rotX = turn.rotX;
            view.rotY = turn.rotY;
            view.rotZ = turn.rotZ;
        }
    } else if (row == kAxisRow) {
        RotationOf(view, column) = 0;
    } else {
        state.pictureDialog.pressedCell = row * kViewpointColumns + column;
        const double step = row == 0 || row == kViewpointRows - 1 ? kFineStep : kCoarseStep;
        double& angle = RotationOf(view, column);
        // An angle beyond a whole turn loses its whole turns.
        angle = ReduceAngle(angle - (row - kAxisRow) * step);
    }
    SetCurrentView(state.values, view);
    RecomputeView(state);
    return result;
}

void ViewpointDialogMouseUp(ProgramState& state) {
    state.pictureDialog.pressedCell = -1;
}

void ViewpointButton(ProgramState& state) {
    ViewState& viewState = state.view;
    // Kept before `PushHistory` replaces the previous view, so that opening the dialog and
    // changing nothing can put it back.
    const ViewRecord keptPrevious = viewState.previousView;
    PushHistory(state);
    ShowChooser(state, kViewpointMode, Message(state, kViewpointCaptionMessage),
                Message(state, kViewpointCaptionMessage + 1));
    if (SameView(CurrentView(state.values), viewState.previousView)) {
        viewState.previousView = keptPrevious;
    } else {
        Redraw(state);
    }
}

}  // namespace planorex
