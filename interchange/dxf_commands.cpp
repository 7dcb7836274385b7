// dxfin file... and dxfout file...: the file name is the text from word 1.
#include "interchange/dxf_commands.h"

#include "edit/editor_state.h"
#include "interchange/dxf_export.h"
#include "interchange/dxf_import.h"
#include "script/command_table.h"

namespace planorex {

namespace {

void DxfinCommand(EditorState& state, Words& w) {
    DxfImport(state, w.TextFrom(1));
}

void DxfoutCommand(EditorState& state, Words& w) {
    DxfExport(state, w.TextFrom(1));
}

}  // namespace

void RegisterDxfCommands(CommandTable& table) {
    RegisterCommand(table, "dxfin", LayerWord<DxfinCommand>);
    RegisterCommand(table, "dxfout", LayerWord<DxfoutCommand>);
}

}  // namespace planorex
