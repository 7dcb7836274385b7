// hpglin file..., hpglout origin-x origin-y factor header trailer name-variable, lslide file....
#include "interchange/hpgl_slide_commands.h"

#include "interchange/hpgl_export.h"
#include "interchange/hpgl_import.h"
#include "interchange/slide_import.h"
#include "script/command_table.h"
#include "script/program_state.h"

namespace planorex {

namespace {

// Connects the script statements of the HPGL import, HPGL export and slide import to the functions
// that do the work. Each handler picks its arguments out of the words after the statement name by
// position and type, and RegisterHpglSlideCommands enters the handlers in the table under their
// names.
void HpglinCommand(ProgramState& state, Words& w) {
    HpglImport(state, w.TextFrom(1));
}

void HpgloutCommand(ProgramState& state, Words& w) {
    HpglExport(state, w.Number(1), w.Number(2), w.Number(3), w.Integer(4), w.Integer(5), w.Integer(6));
}

void LslideCommand(ProgramState& state, Words& w) {
    SlideImport(state, w.TextFrom(1));
}

}  // namespace

void RegisterHpglSlideCommands(CommandTable& table) {
    RegisterCommand(table, "hpglin", HpglinCommand);
    RegisterCommand(table, "hpglout", HpgloutCommand);
    RegisterCommand(table, "lslide", LslideCommand);
}

}  // namespace planorex
