// The program operations the main window starts.
#include "ui/widgets/desktop_actions.h"

#include "core/drawing_file.h"
#include "core/file_dialogs.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/interpreter.h"
#include "ui/program_state.h"

namespace planorex {

// Fills the table of operations with the program's own functions, adding small lambdas where one
// call is not enough.
DesktopActions DefaultDesktopActions() {
    DesktopActions actions;
    actions.runScript = RunByName;
    actions.runMenuLine = RunMenuLine;
    actions.endOfCommand = EndOfCommand;
    actions.hasUnsavedChanges = [](ProgramState& state) {
        // A save into the separate AUTOSAVE file leaves the drawing itself unsaved.
        return state.values.Switch(kDrawingModified) != 0 || state.store.autosavedSeparately;
    };
    actions.saveDrawing = SaveDrawingAskingName;
    actions.computeView = RecomputeView;
    actions.redrawView = Redraw;
    actions.openDrawing = [](ProgramState& state, const std::string& name) {
        // The switch is on just for this load and goes back to 0 whether or not the file opened,
        // so that later loads do not inherit it.
        state.values.Switch(kLoadReplacesSettings) = 1;
        LoadResult result = LoadDrawing(state, nullptr, 0, "", name);
        state.values.Switch(kLoadReplacesSettings) = 0;
        if (result.opened) {
            // Zooming waits for a successful load; after a failed one the view stays unzoomed and
            // the caller gets false.
            ZoomAll(state, false);
        }
        return result.opened;
    };
    return actions;
}

}  // namespace planorex
