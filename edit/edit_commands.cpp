// Word forms of the edit commands and of undo; with too few words an edit command waits for the
// points of an input request (edit_input.cpp carries it out).
#include "edit/edit_commands.h"

#include "core/entity_store.h"
#include "edit/block_ops.h"
#include "edit/creation.h"
#include "edit/edit_ops.h"
#include "edit/selection.h"
#include "edit/transform.h"
#include "edit/undo.h"
#include "script/command_table.h"
#include "edit/input_commands.h"
#include "edit/editor_state.h"
#include "script/words.h"

namespace planorex {

namespace {

// The interactive form: a request for the command's points, carried out by its continuation. The
// continue word (word 1) is a byte: outside 0..255 it is a range error, as for every byte word.
void Interactive(EditorState& state, Words& words, const char* command) {
    const std::int32_t continueWord = words.Integer(1);
    if (continueWord < 0 || continueWord > 255) {
        ReportError(state, std::string(kRangeErrorText));
        return;
    }
    state.edit.interactiveCopies = 0;
    InteractiveEditForm(state, words, command);
}

// The 3-D view mode from the mode word: 0, 1 or 2 as they are, anything else 3; absent 0.
void TakeViewMode(EditorState& state, Words& words, int i) {
    const std::int32_t mode = words.Integer(i);
    state.edit.currentViewMode3D = words.Absent(i) ? 0 : (mode >= 0 && mode <= 2 ? mode : 3);
}

void CopyCommand(EditorState& state, Words& words) {
    if (words.Count() < 2) {
        Interactive(state, words, "copy");
        return;
    }
    TakeViewMode(state, words, 3);
    CommitAndMark(state);
    CopySelection(state, words.Number(1), words.Number(2));
    ClearSelection(state, true);
}

void MoveCommand(EditorState& state, Words& words) {
    if (words.Count() < 2) {
        Interactive(state, words, "move");
        return;
    }
    TakeViewMode(state, words, 3);
    MoveSelection(state, words.Number(1), words.Number(2));
}

void RotateCommand(EditorState& state, Words& words) {
    if (words.Count() < 3) {
        Interactive(state, words, "rotate");
        return;
    }
    TakeViewMode(state, words, 4);
    RotateSelection(state, words.Number(1), words.Number(2), words.Number(3));
}

void ScaleCommand(EditorState& state, Words& words) {
    if (words.Count() < 4) {
        Interactive(state, words, "scale");
        return;
    }
    TakeViewMode(state, words, 6);
    ScaleSelection(state, words.Integer(5) == 0, words.Number(1), words.Number(2), words.Number(3),
                   words.Number(4));
}

void StretchCommand(EditorState& state, Words& words) {
    if (words.Count() < 2) {
        Interactive(state, words, "stretch");
        return;
    }
    TakeViewMode(state, words, 3);
    StretchSelection(state, words.Number(1), words.Number(2));
}

void BlockCommand(EditorState& state, Words& words) {
    state.store.currentEntity = nullptr;
    DefineBlock(state, words.TextFrom(3), words.Number(1), words.Number(2));
}

void EraseCommand(EditorState& state, Words&) {
    state.store.currentEntity = nullptr;
    EraseSelection(state);
}

void ExplodeCommand(EditorState& state, Words&) {
    ExplodeSelection(state);
}

void ChangeCommand(EditorState& state, Words& words) {
    ChangeSelection(state, words.Integer(1));
}

void PurgeCommand(EditorState& state, Words& words) {
    PurgeBlocks(state, words.TextFrom(1));
}

void KilldupCommand(EditorState& state, Words& words) {
    state.store.currentEntity = nullptr;
    RemoveDuplicates(state, words.Number(1) != 0, words.Number(2) != 0, words.Number(3) != 0,
                     words.Integer(4));
}

void UCommand(EditorState& state, Words& words) {
    if (words.Absent(1)) {
        Undo(state);
    } else if (words.Word(1) == "null") {
        Commit(state);
    } else {
        words.SetNumber(1, state.store.lastOperation);
    }
}

void UdCommand(EditorState& state, Words&) {
    state.store.currentEntity = nullptr;
    EraseLast(state, false);
}

// trfr: the selection mapped by the point-to-point transformation; 1 on success, 0 when a side
// pair of the reference points is degenerate.
double TrfrFunction(EditorState& state, Words&) {
    if (!PreparePointToPoint(state)) {
        return 0;
    }
    state.edit.pointToPoint.on = true;
    MoveSelection(state, 0, 0);
    state.edit.pointToPoint.on = false;
    return 1;
}

}  // namespace

void RegisterEditCommands(CommandTable& table) {
    RegisterCommand(table, "copy", LayerWord<CopyCommand>);
    RegisterCommand(table, "move", LayerWord<MoveCommand>);
    RegisterCommand(table, "rotate", LayerWord<RotateCommand>);
    RegisterCommand(table, "scale", LayerWord<ScaleCommand>);
    RegisterCommand(table, "stretch", LayerWord<StretchCommand>);
    RegisterCommand(table, "block", LayerWord<BlockCommand>);
    RegisterCommand(table, "erase", LayerWord<EraseCommand>);
    RegisterCommand(table, "explode", LayerWord<ExplodeCommand>);
    RegisterCommand(table, "change", LayerWord<ChangeCommand>);
    RegisterCommand(table, "purge", LayerWord<PurgeCommand>);
    RegisterCommand(table, "killdup", LayerWord<KilldupCommand>);
    RegisterCommand(table, "u", LayerWord<UCommand>);
    RegisterCommand(table, "ud", LayerWord<UdCommand>);
    RegisterNumericFunction(table, "trfr", LayerWord<TrfrFunction>);
}

}  // namespace planorex
