// The viewpoint dialog, chooser mode 0 of the picture dialog, without the toolkit: the axes as the
// current view projects them, the 4 x 5 grid of cells that turn the view, what a click on a cell
// sets, and the right-panel button that opens the dialog. The window paints and forwards the mouse.
#pragma once

#include <array>
#include <cstdint>

#include "ui/choosers.h"

namespace planorex {

struct ProgramState;

constexpr int kViewpointColumns = 4;
constexpr int kViewpointRows = 5;
constexpr int kViewpointCells = kViewpointColumns * kViewpointRows;
// "><", row 4 of column 3: switches perspective on and off.
constexpr int kPerspectiveCell = 4 * kViewpointColumns + 3;
// Integers 351..353: the colours of the X, Y and Z axes.
constexpr int kAxisColourX = 351;

// The dialog opens with the layout given: its grid lies at the right 4 cell widths of the client
// and no cell is pressed.
void OpenViewpointDialog(ProgramState& state, const ChooserGeometry& geometry);

struct AxisLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    std::uint32_t colour = 0;  // 0x00BBGGRR
};
// The three axes X, Y and Z as the current view projects them, perspective left out.
std::array<AxisLine, 3> ViewpointAxes(ProgramState& state);

// The sunken bevel around the axes: left, top and the side of the square.
struct AxesBox {
    int left = 3;
    int top = 4;
    int side = 0;
};
AxesBox ViewpointAxesBox(const ProgramState& state);

// How cell i (column i mod 4, row i / 4) shows.
struct ViewpointCellLook {
    int x = 0;
    int y = 0;
    const char* label = "";
    std::uint32_t colour = 0;  // 0x00BBGGRR
    bool sunken = false;
    bool disabled = false;  // drawn white one pixel right and down, then grey in place
};
ViewpointCellLook ViewpointCell(const ProgramState& state, int cellWidth, int cell);

// A left click at client point (x, y). `acted` when it fell on a cell (the view was recomputed and
// the dialog is to be painted again); `closes` when the dialog closes.
struct ViewpointClickResult {
    bool acted = false;
    bool closes = false;
};
ViewpointClickResult ViewpointDialogClick(ProgramState& state, int cellWidth, int x, int y);
// The mouse button came up: no cell is pressed any more.
void ViewpointDialogMouseUp(ProgramState& state);

// Right-panel button 54: the viewpoint dialog with its caption and hint; the view is pushed into
// the history before it opens, and afterwards the drawing is redrawn when the view changed (when it
// did not, the previous view is what it was before).
void ViewpointButton(ProgramState& state);

}  // namespace planorex
