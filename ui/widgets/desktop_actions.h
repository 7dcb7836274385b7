// The program operations the main window starts: scripts by name, menu lines, the end-of-command
// processing, saving, redrawing. Tests replace them to watch what the window does.
#pragma once

#include <functional>
#include <string>

namespace planorex {

struct ProgramState;

struct DesktopActions {
    // Runs NAME.QVP; false when no run started (a run is active, or there is no such program).
    std::function<bool(ProgramState&, const std::string&)> runScript;
    std::function<bool(ProgramState&, const std::string&, int)> runMenuLine;
    // The interpreter's end-of-command processing; empty: the window shows its idle state itself.
    std::function<void(ProgramState&)> endOfCommand;
    // Empty: the modified switch 4 tells.
    std::function<bool(ProgramState&)> hasUnsavedChanges;
    // Saves the drawing under its current name.
    std::function<void(ProgramState&)> saveDrawing;
    // The drawing area's size and transform, and the redraw of the whole view; empty: the drawing
    // area is cleared to the background colour.
    std::function<void(ProgramState&)> computeView;
    // The view of the first paint, before the start-up script runs; empty: computeView. The
    // desktop program shows a new drawing's sheet (render/sheet_view.h).
    std::function<void(ProgramState&)> firstView;
    std::function<void(ProgramState&)> redrawView;
    // Opens a drawing (stored name) zoomed to its extents.
    std::function<bool(ProgramState&, const std::string&)> openDrawing;
    // Takes the marks of the open drawing file away again (switch 36).
    std::function<void(ProgramState&)> clearDrawingFileAttributes;
};

// The operations of the program as far as they are built.
DesktopActions DefaultDesktopActions();

}  // namespace planorex
