// The state of the language layer: the interpreter, the input requests, the files a script holds
// open, and the menus and windows scripts define, over the drawing of the core.
#pragma once

#include "core/core_state.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/menus.h"
#include "script/open_files.h"
#include "script/screen_texts.h"

namespace planorex {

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

struct ScriptState : CoreState {
    Interpreter interpreter;
    InputState input;  // the input-request stack and what the keyboard and mouse handlers keep
    // The files, directory search and bitmap a run of the interpreter may hold open.
    OpenScriptFiles scriptFiles;
    // The menus, icon buttons, script dialog and other windows scripts define.
    MenuState menus;
    WindowFlags window;
    // The shown texts of the delivered programs in the user's language (off under English).
    ScreenTexts screenTexts;
};

}  // namespace planorex
