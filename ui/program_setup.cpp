// The program's parts wired together.
#include "ui/program_setup.h"

#include "core/drawing_file.h"
#include "edit/draw_input.h"
#include "edit/edit_input.h"
#include "edit/feedback.h"
#include "edit/object_snap.h"
#include "edit/selection.h"
#include "edit/undo.h"
#include "edit/undo_history.h"
#include "render/entity_draw.h"
#include "render/navigation_requests.h"
#include "script/command_table.h"
#include "script/menus.h"
#include "ui/button_panels.h"
#include "ui/choosers.h"
#include "ui/program_state.h"

namespace planorex {

void InstallDrawingFileHooks(ProgramState& state) {
    state.interpreter.hooks.autosave = [](ScriptState& s) { AutoSaveIfDue(s); };
    state.interpreter.hooks.saveDrawing = [](ScriptState& s) {
        std::string name = s.store.currentFileName;
        SaveDrawing(s, "", name);
    };
}

void ConnectLayers(ProgramState& state) {
    state.store.hooks.stopWanted = [](CoreState& core) {
        const Interpreter& ip = LayerState<ScriptState>(core).interpreter;
        return ip.running && ip.stopRequest;
    };
    InstallNavigationRequests(state);
    InputHooks& input = state.input.hooks;
    input.hideFeedback = LayerHook<HideFeedback>;
    input.showFeedback = LayerHook<ShowFeedback>;
    input.renewPerpendicularMarks = LayerHook<RenewPerpendicularMarks>;
    InterpreterHooks& interpreter = state.interpreter.hooks;
    interpreter.showChooser = LayerHook<ShowChooser>;
    interpreter.openTopPanelChooser = LayerHook<OpenTopPanelChooser>;
    interpreter.showPictureMenu = LayerHook<ShowPictureMenu>;
    interpreter.showSystemDialog = LayerHook<ShowSystemDialog>;
}

void InstallProgramParts(ProgramState& state) {
    RegisterAllCommands(state.interpreter.table);
    ConnectLayers(state);
    InstallDrawingFileHooks(state);
    InstallEntityDrawing(state);
    InstallFeedback(state);
    InstallSelection(state);
    InstallObjectSnap(state);
    InstallMenuHooks(state);
    InstallUndoButton(state);
    InstallUndoHistory(state);
    InstallEditContinuations(state);
    InstallDrawContinuations(state);
    InstallPanels(state);
}

}  // namespace planorex
