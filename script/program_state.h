// The one program object: every piece of program state, owned in one place so that a test can
// build a fresh program. Procedures take what they need from it by reference.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/entity_store.h"
#include "core/system_values.h"
#include "edit/creation.h"
#include "edit/edit_state.h"
#include "edit/object_snap_state.h"
#include "edit/selection_state.h"
#include "edit/undo_history.h"
#include "platform/host.h"
#include "render/entity_draw_state.h"
#include "render/feedback.h"
#include "render/fonts.h"
#include "render/output_device.h"
#include "render/view.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/menus.h"
#include "script/open_files.h"
#include "ui/panel_state.h"
#include "ui/picture_dialog.h"
#include "ui/shell.h"
#include "ui/texts_file.h"

namespace planorex {

class Canvas;

// Window state that the program's own code reads and marks; the window acts on it.
struct WindowFlags {
    bool firstPaint = true;       // set at load, cleared by the first paint
    bool commandDrawing = false;  // a repaint does not redraw while a command draws
    bool dragShown = false;       // ... while a drag is shown
    bool dialogUp = false;        // ... while a dialog is up
    bool topPanelStale = false;   // redrawn by the next pointer move
    bool viewButtonsStale = false;
    int popupChoice = 0;  // the popup menu item last clicked, 1..32; 0 before it opens
};

struct ProgramState {
    Host* host = nullptr;    // the desktop host or the headless host
    Shell* shell = nullptr;  // the window (or the headless stand-in) that shows things
    SystemValues values;
    ViewState view;
    OutputState output;
    EntityDrawingState drawingState;  // the insert drawing's hidden-layer switch and attribute text
    EntityStore store;                // entity list, undo mark, block list, current file name
    Interpreter interpreter;
    SelectionState selection;  // selection mode, filters' ranges, single pick, pick keys
    ObjectSnapState snap;      // the intersection memory, the hovered window and the marks of object snap
    InputState input;          // the input-request stack and what the keyboard and mouse handlers keep
    FeedbackState feedback;    // the cursor, rubber band, previews, marks and coordinate field
    FontSet fonts;
    // The attribute definition buffer and the creation bracket; connects the collect mode of
    // `output` and the contours of `fonts` to the creation operations (so it follows both).
    CreationState creation{*this};
    // The last transformation's parameters and the point-to-point transformation.
    EditState edit;
    // Program directory in stored form, ending with a backslash.
    std::string programDirectory;
    // Command-line parameters of the program: 0 is its own path.
    std::vector<std::string> parameters;

    // The drawing area's canvas (device pixels); null without a display.
    Canvas* screenCanvas = nullptr;
    WindowFlags window;
    // Allocated at start-up: the working entity buffer in which importers and editing operations
    // assemble one record, and a spare buffer beside it.
    std::vector<std::uint8_t> workEntityBuffer;
    std::vector<std::uint8_t> spareBuffer;
    // The messages and hints of the texts file.
    Texts texts;
    // The files, directory search and bitmap a run of the interpreter may hold open.
    OpenScriptFiles scriptFiles;
    // The picture dialog's mode, choice and choice row.
    PictureDialog pictureDialog;
    // The menus, icon buttons, script dialog and other windows scripts define.
    MenuState menus;
    // The top panel, the status bar and the button panels.
    PanelState panels;
    // Undo and redo over many steps (Ctrl+Z, Ctrl+Y, the words `undo` and `redo`).
    UndoHistory undoHistory;
};

}  // namespace planorex
