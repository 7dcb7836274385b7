// hpglin file..., hpglout origin-x origin-y factor header trailer name-variable, lslide file....
#include "interchange/hpgl_slide_commands.h"

#include "edit/editor_state.h"
#include "interchange/hpgl_export.h"
#include "interchange/hpgl_import.h"
#include "interchange/slide_import.h"
#include "script/command_table.h"

namespace planorex {

namespace {

void HpglinCommand(EditorState& state, Words& w) {
    HpglImport(state, w.TextFrom(1));
}

void HpgloutCommand(EditorState& state, Words& w) {
    HpglExport(state, w.Number(1), w.Number(2), w.Number(3), w.Integer(4), w.Integer(5), w.Integer(6));
}

void LslideCommand(EditorState& state, Words& w) {
    SlideImport(state, w.TextFrom(1));
}

}  // namespace

void RegisterHpglSlideCommands(CommandTable& table) {
    RegisterCommand(table, "hpglin", LayerWord<HpglinCommand>);
    RegisterCommand(table, "hpglout", LayerWord<HpgloutCommand>);
    RegisterCommand(table, "lslide", LayerWord<LslideCommand>);
}

}  // namespace planorex
