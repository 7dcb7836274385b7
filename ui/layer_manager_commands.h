// The word `layers`: the layer manager.
#pragma once

namespace planorex {

struct CommandTable;

void RegisterLayerManagerCommands(CommandTable& table);

}  // namespace planorex
