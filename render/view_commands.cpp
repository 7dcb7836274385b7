// The view's statement words: cls, redraw, z+, z-, zall, zprev.
#include "render/view_commands.h"

#include "render/redraw.h"
#include "render/render_state.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/command_table.h"

namespace planorex {

namespace {

void ClsCommand(RenderState& state, Words&) {
    ClearView(state);
}
void RedrawCommand(RenderState& state, Words&) {
    Redraw(state);
}
void ZoomInCommand(RenderState& state, Words&) {
    ZoomBy(state, false, 0.5);
}
void ZoomOutCommand(RenderState& state, Words&) {
    ZoomBy(state, false, 2.0);
}
void ZoomAllCommand(RenderState& state, Words&) {
    ZoomAll(state, false);
}
void ZoomPreviousCommand(RenderState& state, Words&) {
    ZoomPrevious(state);
}

}  // namespace

void RegisterViewCommands(CommandTable& table) {
    RegisterCommand(table, "cls", LayerWord<ClsCommand>);
    RegisterCommand(table, "redraw", LayerWord<RedrawCommand>);
    RegisterCommand(table, "z+", LayerWord<ZoomInCommand>);
    RegisterCommand(table, "z-", LayerWord<ZoomOutCommand>);
    RegisterCommand(table, "zall", LayerWord<ZoomAllCommand>);
    RegisterCommand(table, "zprev", LayerWord<ZoomPreviousCommand>);
}

}  // namespace planorex
