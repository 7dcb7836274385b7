// The program's parts wired together.
#include "script/program_setup.h"

#include "core/drawing_file.h"
#include "edit/draw_input.h"
#include "edit/edit_input.h"
#include "edit/object_snap.h"
#include "edit/selection.h"
#include "edit/undo.h"
#include "edit/undo_history.h"
#include "render/entity_draw.h"
#include "render/feedback.h"
#include "script/command_table.h"
#include "script/menus.h"
#include "script/program_state.h"
#include "ui/button_panels.h"

namespace planorex {

void InstallProgramParts(ProgramState& state) {
    RegisterAllCommands(state.interpreter.table);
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
