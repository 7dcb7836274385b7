// The `sel` statement: selection by mode, filters, add and remove, clearing, interactive picks and
// the pick keys.
#pragma once

namespace planorex {

struct CommandTable;

void RegisterSelectionCommands(CommandTable& table);

}  // namespace planorex
