// Every subsystem's statement words and functions, gathered into one table. Each subsystem adds
// one call here.
#include "edit/edit_commands.h"
#include "edit/entity_commands.h"
#include "edit/input_commands.h"
#include "edit/selection_commands.h"
#include "edit/undo_history_commands.h"
#include "interchange/dxf_commands.h"
#include "interchange/hpgl_slide_commands.h"
#include "interchange/printing.h"
#include "render/sheet_view_commands.h"
#include "render/bitmap_commands.h"
#include "render/view_commands.h"
#include "script/command_table.h"
#include "script/control_commands.h"
#include "script/functions.h"
#include "script/menus.h"
#include "script/script_files.h"
#include "ui/program_setup.h"
#include "ui/layer_manager_commands.h"

namespace planorex {

void RegisterAllCommands(CommandTable& table) {
    RegisterExpressionFunctions(table);
    RegisterControlCommands(table);
    RegisterViewCommands(table);
    RegisterSheetViewCommands(table);
    RegisterEntityCommands(table);
    RegisterSelectionCommands(table);
    RegisterDxfCommands(table);
    RegisterBitmapCommands(table);
    RegisterScriptFileCommands(table);
    RegisterInputCommands(table);
    RegisterMenuCommands(table);
    RegisterHpglSlideCommands(table);
    RegisterPrintingCommands(table);
    RegisterEditCommands(table);
    RegisterUndoHistoryCommands(table);
    RegisterLayerManagerCommands(table);
}

}  // namespace planorex
