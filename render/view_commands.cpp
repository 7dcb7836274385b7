// The view's statement words: cls, redraw, z+, z-, zall, zprev.
#include "render/view_commands.h"

#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/command_table.h"
#include "script/program_state.h"

namespace planorex {

namespace {

// Gives statements access to the view operations through six words that RegisterViewCommands binds
// to small handlers. The handlers ignore their words and forward to one operation each. The zooms
// pass false for interactive, so a refused zoom or an empty drawing shows no message.
void ClsCommand(ProgramState& state, Words&) {
    ClearView(state);
}
void RedrawCommand(ProgramState& state, Words&) {
    Redraw(state);
}
void ZoomInCommand(ProgramState& state, Words&) {
    // Halving the scale halves the world size of a pixel, so this zooms in; z- doubles it back.
    ZoomBy(state, false, 0.5);
}
void ZoomOutCommand(ProgramState& state, Words&) {
    ZoomBy(state, false, 2.0);
}
void ZoomAllCommand(ProgramState& state, Words&) {
    ZoomAll(state, false);
}
void ZoomPreviousCommand(ProgramState& state, Words&) {
    ZoomPrevious(state);
}

}  // namespace

void RegisterViewCommands(CommandTable& table) {
    RegisterCommand(table, "cls", ClsCommand);
    RegisterCommand(table, "redraw", RedrawCommand);
    RegisterCommand(table, "z+", ZoomInCommand);
    RegisterCommand(table, "z-", ZoomOutCommand);
    RegisterCommand(table, "zall", ZoomAllCommand);
    RegisterCommand(table, "zprev", ZoomPreviousCommand);
}

}  // namespace planorex
