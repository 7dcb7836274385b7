// The word `layers` (the layer manager) and the function `lang` (the window's language).
#pragma once

namespace planorex {

struct CommandTable;

void RegisterLayerManagerCommands(CommandTable& table);

}  // namespace planorex
