// The choosers, the picture menu and the system dialog: set-up, geometry and results.
#include "ui/choosers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/entity_store.h"
#include "core/file_names.h"
#include "core/texts_file.h"
#include "platform/file_layer.h"
#include "render/redraw.h"
#include "ui/message_box.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

// Rounds toward zero. The grid and the click mapping both go through it, so a fractional cell
// boundary is cut the same way in both.
int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

}  // namespace

void ShowChooser(ProgramState& state, int mode, const std::string& caption, const std::string& hint) {
    PictureDialog& dialog = state.pictureDialog;
    const bool startupDone = state.startupDone;
    state.startupDone = false;
    dialog.mode = mode;
    // The integer dialog picks through the current width, which it holds while it is open.
    const std::int32_t keptWidth = state.values.Integer(kCurrentWidth);
    if (mode == kIntegerDialog) {
        state.values.Integer(kCurrentWidth) = dialog.choice;
    }
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
        state.shell->ShowChooser(mode, caption, hint);
    }
    if (mode >= kLayerChooser && mode <= kLineStyleChooser && state.values.hooks != nullptr) {
        state.values.hooks->RefreshTopPanel();
    }
    if (mode == kIntegerDialog) {
        dialog.choice = state.values.Integer(kCurrentWidth);
        state.values.Integer(kCurrentWidth) = keptWidth;
    }
    state.startupDone = startupDone;
}

// Modes outside the five top-panel choosers are ignored, which also keeps the index into the
// caption table in range. The hint is the message after the caption: mode 1 uses messages 12 and
// 13.
void OpenTopPanelChooser(ProgramState& state, int mode) {
    if (mode < kLayerChooser || mode > kLineStyleChooser) {
        return;
    }
    const int caption = kChooserCaptionMessage[mode];
    if (mode == kLayerChooser) {
        // ToggleLayerBit reads these counts to decide whether a layer holds entities, so they must
        // be brought up to date before the chooser opens. Clearing the request keeps an earlier
        // one from causing a redraw here.
        CountByLayer(state.store, state.values);
        state.pictureDialog.redrawRequest = false;
    }
    ShowChooser(state, mode, Message(state, caption), Message(state, caption + 1));
    // Clicks only set the request, so however many layers were switched, the drawing is redrawn
    // once, after the chooser has closed.
    if (mode == kLayerChooser && state.pictureDialog.redrawRequest) {
        state.pictureDialog.redrawRequest = false;
        Redraw(state);
    }
}

// The client size is a multiple of the already scaled cell size, not scaled by itself, so the
// cells fill the client without a remainder from rounding.
ChooserGeometry ChooserLayout(int mode, int hi, int pixelsPerInch) {
    auto u = [pixelsPerInch](int v) { return ScaleToScreen(v, pixelsPerInch); };
    ChooserGeometry g;
    if (mode == kViewpointMode) {
        g.cellWidth = g.cellHeight = u(30);
        g.clientWidth = 9 * g.cellWidth;
        g.clientHeight = 5 * g.cellWidth;
        return g;
    }
    g.cellWidth = u(25);
    g.cellHeight = u(20);
    g.clientWidth = 16 * g.cellWidth;
    g.clientHeight = 16 * g.cellHeight;
    if (mode == kLineStyleChooser) {
        g.cellWidth = u(128);
        g.clientWidth = g.cellWidth;
        g.clientHeight = 7 * g.cellHeight;
    } else if (mode == kIntegerDialog) {
        // The row that holds `hi` is included: hi = 15 gives one row, while hi = 16 gives two
        // because cell 16 starts the second.
        g.clientHeight = (hi / 16 + 1) * g.cellHeight;
    }
    return g;
}

// With cells of 25 by 20, point (60, 45) is column 2 of row 2, so cell 34. The point must lie
// inside the client: the column is not limited, and x = 400 would count as the first cell of the
// next row. An empty geometry gives -1, which also avoids dividing by zero.
int ChooserCellAt(int mode, const ChooserGeometry& geometry, int x, int y) {
    if (geometry.cellWidth <= 0 || geometry.cellHeight <= 0) {
        return -1;
    }
    if (mode == kLineStyleChooser) {
        return y / geometry.cellHeight;
    }
    return x / geometry.cellWidth + (y / geometry.cellHeight) * 16;
}

// The inverse of ChooserCellAt for a cell's corner: with cells of 25 by 20, cell 34 is at (50,
// 40).
void ChooserCellPlace(int mode, const ChooserGeometry& geometry, int n, int& x, int& y) {
    if (mode == kLineStyleChooser) {
        x = 0;
        y = n * geometry.cellHeight;
        return;
    }
    x = (n % 16) * geometry.cellWidth;
    y = (n / 16) * geometry.cellHeight;
}

// Picking takes two clicks: the first on a cell makes it current and keeps the dialog open, and a
// click on the cell that is already current closes it. ShowChooser reads the result from the same
// integer.
bool IntegerDialogClick(ProgramState& state, int cell) {
    const PictureDialog& dialog = state.pictureDialog;
    if (cell < dialog.lo || cell > dialog.hi) {
        return false;
    }
    std::int32_t& current = state.values.Integer(kCurrentWidth);
    if (cell == current) {
        return true;
    }
    current = cell;
    return false;
}

namespace {

std::int32_t& LayerWordOf(ProgramState& state, int layer) {
    return state.values.Integer(kFirstLayer + layer);
}

// Toggles a bit of a layer word; switching a layer that holds entities on or off asks for a redraw.
void ToggleLayerBit(ProgramState& state, int layer, std::uint32_t bit, std::vector<int>& changed) {
    std::int32_t& word = LayerWordOf(state, layer);
    word = static_cast<std::int32_t>(static_cast<std::uint32_t>(word) ^ bit);
    changed.push_back(layer);
    if (bit == kLayerOff && state.values.Real(kLayerCounts + layer) != 0) {
        state.pictureDialog.redrawRequest = true;
    }
}

// Sets a state instead of flipping it, so a layer that already has it is not added to `changed`
// and asks for no redraw.
void SetLayerOff(ProgramState& state, int layer, bool off, std::vector<int>& changed) {
    const bool isOff = (static_cast<std::uint32_t>(LayerWordOf(state, layer)) & kLayerOff) != 0;
    if (isOff != off) {
        ToggleLayerBit(state, layer, kLayerOff, changed);
    }
}

}  // namespace

// Cells 0..255 are the layer numbers themselves. Modifiers are tested before the button, so a
// right click with Alt or Ctrl changes a run of layers and starts no drag; Alt wins when both are
// held.
bool LayerChooserClick(ProgramState& state, int cell, const LayerClick& click, std::vector<int>& changed) {
    if (cell < 0 || cell > 255) {
        return false;
    }
    if (click.alt || click.ctrl) {
        const std::uint32_t bit = click.alt ? kLayerLocked : kLayerOff;
        // The run goes from the clicked cell to the end of its row: a right click on cell 35
        // covers 35..47. Each layer is flipped on its own, so a mixed row stays mixed.
        const int last = click.rightButton ? (cell / 16) * 16 + 15 : cell;
        for (int n = cell; n <= last; ++n) {
            ToggleLayerBit(state, n, bit, changed);
        }
        return false;
    }
    if (click.rightButton) {
        PictureDialog& dialog = state.pictureDialog;
        // The toggle must come before dragOff is read: the drag paints the state this first cell
        // has just received.
        ToggleLayerBit(state, cell, kLayerOff, changed);
        dialog.dragging = true;
        dialog.dragCell = cell;
        dialog.dragOff = (static_cast<std::uint32_t>(LayerWordOf(state, cell)) & kLayerOff) != 0;
        return false;
    }
    SystemValues& values = state.values;
    const int current = values.Integer(kCurrentLayer);
    if (cell == current) {
        return true;
    }
    // Both the old and the new current layer look different afterwards, so both are reported for
    // repainting.
    changed.push_back(current);
    changed.push_back(cell);
    values.Integer(kCurrentLayer) = cell;
    for (int number = kCurrentColour; number <= kCurrentLineStyle; ++number) {
        values.Integer(number) = 0;
    }
    values.takePropertyFromSource[0] = false;
    return false;
}

void LayerChooserDragTo(ProgramState& state, int cell, std::vector<int>& changed) {
    PictureDialog& dialog = state.pictureDialog;
    // Pointer moves within one cell arrive repeatedly; remembering the last cell makes each entry
    // count once. Cells the pointer jumps over are not painted.
    if (!dialog.dragging || cell == dialog.dragCell || cell < 0 || cell > 255) {
        return;
    }
    dialog.dragCell = cell;
    SetLayerOff(state, cell, dialog.dragOff, changed);
}

void LayerChooserDragEnd(ProgramState& state) {
    state.pictureDialog.dragging = false;
    state.pictureDialog.dragCell = -1;
}

// The offset d is half the height the frame and title add to the client. Only the left and bottom
// edges are corrected, and the pointer moves by the same amount as the window. With px = 100,
// windowWidth = 420 and d = 20, left is -298; it becomes 0 and the pointer goes to 398, still 398
// pixels from the window's left.
PointerPlacement PlaceAtPointer(int px, int py, int windowWidth, int windowHeight, int clientHeight,
                                int screenHeight, bool correctEdges) {
    PointerPlacement p;
    const int d = (windowHeight - clientHeight) / 2;
    p.left = px - windowWidth + d + 2;
    p.top = py - d + 2;
    int s = 0;
    int e = 0;
    if (correctEdges) {
        if (p.left < 0) {
            s = p.left;
            p.left = 0;
        }
        if (p.top + windowHeight > screenHeight) {
            e = p.top + windowHeight - screenHeight;
            p.top -= e;
        }
    }
    p.pointerX = px - s;
    p.pointerY = py - e;
    return p;
}

// A width of 100 in 3 columns gives lines at 33 and 66. Zero or negative counts never enter the
// loop, so nothing is divided by zero.
void PictureMenuGrid(int pictureWidth, int pictureHeight, int columns, int rows, std::vector<int>& xs,
                     std::vector<int>& ys) {
    xs.clear();
    ys.clear();
    for (int a = 1; a <= columns - 1; ++a) {
        xs.push_back(Trunc(static_cast<double>(pictureWidth) * a / columns));
    }
    for (int b = 1; b <= rows - 1; ++b) {
        ys.push_back(Trunc(static_cast<double>(pictureHeight) * b / rows));
    }
}

// Takes the size of the count, so negative counts work too, and 0 counts as 1. With 3 columns over
// 100 pixels, x = 66 is column 2 and x = 67 is column 3. An empty client gives 0, which is no
// cell.
void PictureMenuCellAt(int x, int y, int clientWidth, int clientHeight, int columns, int rows, int& column,
                       int& row) {
    const int c = std::max(1, std::abs(columns));
    const int r = std::max(1, std::abs(rows));
    column = clientWidth > 0 ? Trunc(static_cast<double>(x) * c / clientWidth) + 1 : 0;
    row = clientHeight > 0 ? Trunc(static_cast<double>(y) * r / clientHeight) + 1 : 0;
}

void ShowPictureMenu(ProgramState& state, const std::string& file, const std::string& caption,
                     const std::string& hint) {
    PictureDialog& dialog = state.pictureDialog;
    // The preset is copied first because the same two fields later receive the result.
    const int presetColumn = dialog.choice;
    const int presetRow = dialog.choiceRow;
    dialog.choiceRow = 0;
    SetIoStatus(state, kIoOk);

    std::string name = file;
    ResolveFileName(state, "", name);
    std::string bytes;
    Bitmap picture;
    // Creating the picture object sets the failure flag until it exists.
    state.values.Switch(kFailureFlag) = 0;
    // On failure the column keeps its preset, but row 0 tells the caller that no cell was picked.
    if (name.empty() || ReadWholeFile(name, bytes) != kIoOk ||
        !DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), picture)) {
        SetIoStatus(state, kIoFileNotFound);
        dialog.choice = presetColumn;
        dialog.choiceRow = 0;
        return;
    }

    std::vector<int> xs;
    std::vector<int> ys;
    // The signed counts are passed on purpose before abs is applied below: a negative count still
    // divides the picture into cells but draws no lines in that direction.
    PictureMenuGrid(picture.width, picture.height, dialog.columns, dialog.rows, xs, ys);
    const Colour grid = static_cast<Colour>(state.values.Integer(kPictureMenuGridColour)) & 0xFFFFFFu;
    for (int x : xs) {
        for (int y = 0; y < picture.height && x >= 0 && x < picture.width; ++y) {
            picture.Set(x, y, grid);
        }
    }
    for (int y : ys) {
        for (int x = 0; x < picture.width && y >= 0 && y < picture.height; ++x) {
            picture.Set(x, y, grid);
        }
    }
    if (dialog.columns == 0) {
        dialog.columns = 1;
    }
    if (dialog.rows == 0) {
        dialog.rows = 1;
    }
    const int columns = std::abs(dialog.columns);
    const int rows = std::abs(dialog.rows);

    PictureMenuRequest request;
    request.caption = caption;
    request.hint = hint;
    // The request only points at this local picture, so the shell may use it during the call but
    // must not keep it.
    request.picture = &picture;
    request.columns = columns;
    request.rows = rows;
    request.presetColumn = presetColumn;
    request.presetRow = presetRow;
    // The window position is read from two integers and written back after an answer, so the next
    // menu is offered the place where this one was left.
    request.storedLeft = state.values.Integer(kPictureMenuPosition);
    request.storedTop = state.values.Integer(kPictureMenuPosition + 1);
    dialog.mode = kPictureMenuMode;

    PictureMenuAnswer answer;
    bool shown = false;
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
        shown = state.shell->ShowPictureMenu(request, answer);
    }
    if (shown) {
        dialog.choice = answer.column;
        dialog.choiceRow = answer.row;
        state.values.Integer(kPictureMenuPosition) = answer.left;
        state.values.Integer(kPictureMenuPosition + 1) = answer.top;
        return;
    }
    // Without a window the pointer stays on the preset cell and picks it; no valid preset, no cell.
    const bool presetValid =
        presetColumn >= 1 && presetColumn <= columns && presetRow >= 1 && presetRow <= rows;
    // Both parts of the preset must be in range; otherwise column and row both become 0, never
    // just one of them.
    dialog.choice = presetValid ? presetColumn : 0;
    dialog.choiceRow = presetValid ? presetRow : 0;
}

void ShowSystemDialog(ProgramState& state, SystemDialogRequest& request) {
    const bool startupDone = state.startupDone;
    state.startupDone = false;
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
        state.shell->ShowSystemDialog(request);
    }
    state.menus.systemDialog.edit1 = request.value1;
    state.menus.systemDialog.edit2 = request.value2;
    state.startupDone = startupDone;
}

// The edit fields start after the wider label and end 12 pixels before the right side: labels of
// 40 and 55 give left 67 and width 113. Only the height grows with the resolution: at 120 pixels
// per inch m is 8, so two rows take 110 and one row 70. Below 96 the height does not shrink.
SystemDialogLayout LayoutSystemDialog(const SystemDialogRequest& request, int label1Width, int label2Width,
                                      int pixelsPerInch) {
    constexpr int kClientWidth = 192;
    constexpr int kLabelLeft = 12;
    SystemDialogLayout layout;
    layout.editLeft = std::max(label1Width, label2Width) + kLabelLeft;
    layout.editWidth = kClientWidth - kLabelLeft - layout.editLeft;
    const int m = (pixelsPerInch - 96) / 3;
    // A second value without a label is enough for the second row, so a given text is not hidden.
    layout.twoRows = !request.label2.empty() || !request.value2.empty();
    if (layout.twoRows) {
        layout.windowHeight = 94 + (m > 0 ? 2 * m : 0);
    } else {
        layout.windowHeight = 62 + (m > 0 ? m : 0);
    }
    return layout;
}

}  // namespace planorex
