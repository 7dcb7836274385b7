// The state of the picture dialog, the one window that serves as message box, picture menu,
// viewpoint dialog and chooser. `choice` and `choice row` carry presets in and results out.
#pragma once

namespace planorex {

enum PictureDialogMode {
    kViewpointMode = 0,
    kLayerChooser = 1,
    kColourChooser = 2,
    kWidthChooser = 3,
    kLineTypeChooser = 4,
    kLineStyleChooser = 5,
    kIntegerDialog = 6,
    kPictureMenuMode = 7,
    kMessageBoxMode = 8,
};

struct PictureDialog {
    int mode = kViewpointMode;
    // In: the preset default button, picture-menu column or integer. Out: the button chosen (0 when
    // the box was closed otherwise), the column clicked or the integer picked.
    int choice = 0;
    // The picture-menu row; for a message box the offset at which its picture is drawn (-1: none).
    int choiceRow = 0;
    // The picture menu's grid (signed: a negative count hides the grid lines) and the integer
    // dialog's range.
    int columns = 1;
    int rows = 1;
    int lo = 0;
    int hi = 255;
    // The layer chooser: a drag with the right button paints the switched-off bit; the redraw
    // request is set when a layer that holds entities was switched on or off.
    bool dragging = false;
    int dragCell = -1;
    bool dragOff = false;
    bool redrawRequest = false;
    // The viewpoint dialog: x of its cell grid and the cell under a held mouse button (-1: none).
    int gridLeft = 0;
    int pressedCell = -1;
};

}  // namespace planorex
