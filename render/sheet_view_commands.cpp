// `zsheet` shows the A3 sheet (420 x 297), `zsheet w h` a sheet of w by h drawing units, fitted
// into the drawing area as a new drawing opens; the view left goes into the view history.
#include "render/sheet_view_commands.h"

#include "render/redraw.h"
#include "render/sheet_view.h"
#include "render/view.h"
#include "script/command_table.h"
#include "render/render_state.h"

namespace planorex {

namespace {

void ZoomSheetCommand(RenderState& state, Words& words) {
    const double width = words.Absent(1) ? kA3Width : words.Number(1);
    const double height = words.Absent(2) ? kA3Height : words.Number(2);
    const ViewRecord before = CurrentView(state.values);
    PushHistory(state);
    if (!FitSheet(state, width, height)) {
        WriteView(state.values, 0, before);
        return;
    }
    Redraw(state);
}

}  // namespace

void RegisterSheetViewCommands(CommandTable& table) {
    RegisterCommand(table, "zsheet", LayerWord<ZoomSheetCommand>);
}

}  // namespace planorex
