// The program's parts wired together.
#include "script/program_setup.h"

#include "core/drawing_file.h"
#include "render/entity_draw.h"
#include "script/command_table.h"
#include "script/program_state.h"

namespace planorex {

void InstallProgramParts(ProgramState& state) {
    RegisterAllCommands(state.interpreter.table);
    InstallDrawingFileHooks(state);
    InstallEntityDrawing(state);
    // Without a window the view's hooks are the feedback's own.
    state.feedback.viewHooks.state = &state;
    if (state.view.hooks == nullptr) {
        state.view.hooks = &state.feedback.viewHooks;
    }
}

}  // namespace planorex
