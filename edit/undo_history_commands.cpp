// `undo` goes one step back in the undo history, `redo` one step forward; with a variable after the
// word, the number of steps there are that way is put into it instead.
#include "edit/undo_history_commands.h"

#include "edit/undo_history.h"
#include "script/command_table.h"
#include "edit/editor_state.h"

namespace planorex {

namespace {

void UndoCommand(EditorState& state, Words& words) {
    if (words.Absent(1)) {
        UndoStep(state);
    } else {
        NoteDrawingState(state);
        words.SetNumber(1, UndoStepCount(state));
    }
}

void RedoCommand(EditorState& state, Words& words) {
    if (words.Absent(1)) {
        RedoStep(state);
    } else {
        NoteDrawingState(state);
        words.SetNumber(1, RedoStepCount(state));
    }
}

}  // namespace

void RegisterUndoHistoryCommands(CommandTable& table) {
    RegisterCommand(table, "undo", LayerWord<UndoCommand>);
    RegisterCommand(table, "redo", LayerWord<RedoCommand>);
}

}  // namespace planorex
