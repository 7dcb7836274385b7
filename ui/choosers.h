// The picture dialog's uses besides the message box, without the toolkit: the choosers (the integer
// dialog among them) and their cells, the picture menu with its grid and cells, and the system
// dialog with its layout. The window draws and answers; these procedures set up and read back.
#pragma once

#include <string>
#include <vector>

#include "core/shell.h"
#include "platform/bitmap.h"

namespace planorex {

struct ProgramState;

// Messages of the top panel's choosers: caption and hint of modes 1..5.
constexpr int kChooserCaptionMessage[6] = {9, 12, 15, 18, 21, 24};

// Opens chooser mode 0..6 modally: the start-up-done flag is cleared while it is open; modes 1..5
// refresh the top panel afterwards; mode 6, the integer dialog, shows lo..hi of the picture dialog
// with `choice` as the preset (-1: none) and leaves the number picked in `choice` (the preset when
// nothing was picked). Without a window the chooser picks nothing.
void ShowChooser(ProgramState& state, int mode, const std::string& caption, const std::string& hint);
// The top-panel chooser of mode 1..5 with its own caption and hint, as a click on the top panel
// opens it when no script takes the click.
void OpenTopPanelChooser(ProgramState& state, int mode);

struct ChooserGeometry {
    int cellWidth = 0;
    int cellHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
};
// Cells and client of chooser mode 0..6 at the screen's pixels per inch (mode 6 uses hi).
ChooserGeometry ChooserLayout(int mode, int hi, int pixelsPerInch);
// The cell under client point (x, y); modes 1..4 and 6 count 16 a row, mode 5 one a row.
int ChooserCellAt(int mode, const ChooserGeometry& geometry, int x, int y);
// The top-left corner of cell n.
void ChooserCellPlace(int mode, const ChooserGeometry& geometry, int n, int& x, int& y);
// A left click on cell n of the integer dialog, the current value in integer 704: true when the
// dialog closes. A cell outside lo..hi is ignored; another cell becomes the current value.
bool IntegerDialogClick(ProgramState& state, int cell);

// The layer chooser (mode 1). A click on cell n: with Alt the lock bit toggles, with Ctrl the
// switched-off bit, for the right button on every cell up to the end of the row; the right button
// alone starts a drag that paints the new switched-off bit; the left button alone makes the layer
// current (properties by layer) or, on the current layer, closes the chooser (true). The cells whose
// look changed are added to `changed`.
struct LayerClick {
    bool rightButton = false;
    bool alt = false;
    bool ctrl = false;
};
bool LayerChooserClick(ProgramState& state, int cell, const LayerClick& click, std::vector<int>& changed);
// The pointer entered cell n with the right button held during a drag.
void LayerChooserDragTo(ProgramState& state, int cell, std::vector<int>& changed);
void LayerChooserDragEnd(ProgramState& state);

// Where a chooser goes when opened at pointer (px, py): its left and top, and where the pointer
// moves so that it keeps its place relative to the window (window and screen sizes in pixels).
struct PointerPlacement {
    int left = 0;
    int top = 0;
    int pointerX = 0;
    int pointerY = 0;
};
PointerPlacement PlaceAtPointer(int px, int py, int windowWidth, int windowHeight, int clientHeight,
                                int screenHeight, bool correctEdges);

// The picture menu: the bitmap file (its own extension kept) is cut into |columns| x |rows| cells
// (the picture dialog's columns and rows; `choice` and `choice row` carry the preset cell in and
// the cell clicked out, 0 when none). A missing file sets IoStatus to 2 and shows nothing.
void ShowPictureMenu(ProgramState& state, const std::string& file, const std::string& caption,
                     const std::string& hint);
// The grid lines: x of the vertical lines and y of the horizontal ones (a count of 1 or less gives
// none in that direction).
void PictureMenuGrid(int pictureWidth, int pictureHeight, int columns, int rows, std::vector<int>& xs,
                     std::vector<int>& ys);
// The cell of a click at client point (x, y), 1-based.
void PictureMenuCellAt(int x, int y, int clientWidth, int clientHeight, int columns, int rows, int& column,
                       int& row);

// The system dialog: the start-up-done flag is cleared while it is open; the texts of its two
// edit fields stay in the program state (and in the request) as the user left them. Without a
// window they keep the values given.
void ShowSystemDialog(ProgramState& state, SystemDialogRequest& request);

struct SystemDialogLayout {
    bool twoRows = false;
    int editLeft = 0;
    int editWidth = 0;
    int windowHeight = 0;  // outer height
};
// label widths in pixels; the client width is 192 and Label1 is at left 12.
SystemDialogLayout LayoutSystemDialog(const SystemDialogRequest& request, int label1Width, int label2Width,
                                      int pixelsPerInch);

}  // namespace planorex
