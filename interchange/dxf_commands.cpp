// dxfin file... and dxfout file...: the file name is the text from word 1.
#include "interchange/dxf_commands.h"

#include "interchange/dxf_export.h"
#include "interchange/dxf_import.h"
#include "script/command_table.h"
#include "script/program_state.h"

namespace planorex {

namespace {

void DxfinCommand(ProgramState& state, Words& w) {
    DxfImport(state, w.TextFrom(1));
}

void DxfoutCommand(ProgramState& state, Words& w) {
    DxfExport(state, w.TextFrom(1));
}

}  // namespace

void RegisterDxfCommands(CommandTable& table) {
    RegisterCommand(table, "dxfin", DxfinCommand);
    RegisterCommand(table, "dxfout", DxfoutCommand);
}

}  // namespace planorex
