// `layers` opens the layer manager (the layer chooser where the window has none).
#include "ui/layer_manager_commands.h"

#include "script/command_table.h"
#include "ui/layer_manager.h"

namespace planorex {

namespace {

void LayersCommand(ProgramState& state, Words&) {
    OpenLayerManager(state);
}

}  // namespace

void RegisterLayerManagerCommands(CommandTable& table) {
    RegisterCommand(table, "layers", LayersCommand);
}

}  // namespace planorex
