// The word `zsheet`: the view of a new drawing's sheet.
#pragma once

namespace planorex {

struct CommandTable;

void RegisterSheetViewCommands(CommandTable& table);

}  // namespace planorex
