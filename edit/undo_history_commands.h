// The words of the undo history: `undo` and `redo`.
#pragma once

namespace planorex {

struct CommandTable;

void RegisterUndoHistoryCommands(CommandTable& table);

}  // namespace planorex
