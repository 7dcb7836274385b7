// `layers` opens the layer manager (the layer chooser where the window has none); `S$ = lang`
// gives "cs" under a Czech locale and "en" otherwise, so that a start-up script can give the menus
// captions in the language of the texts file.
#include "ui/layer_manager_commands.h"

#include "script/command_table.h"
#include "ui/layer_manager.h"
#include "ui/program_state.h"
#include "ui/window_language.h"

namespace planorex {

namespace {

void LayersCommand(ProgramState& state, Words&) {
    OpenLayerManager(state);
}

std::string LangFunction(ProgramState&, Words&) {
    return CzechLocale() ? "cs" : "en";
}

}  // namespace

void RegisterLayerManagerCommands(CommandTable& table) {
    RegisterCommand(table, "layers", LayerWord<LayersCommand>);
    RegisterStringFunction(table, "lang", LayerWord<LangFunction>);
}

}  // namespace planorex
