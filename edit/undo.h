// One level of undo: reversing the last undoable operation, the additions in front of the undo mark,
// the records flagged Erased, and the undo button's hint.
#pragma once

#include <string>

namespace planorex {

struct EditorState;

// Reverses the last undoable operation; nothing when there is none.
void Undo(EditorState& state);
// Every record in front of the undo mark is drawn in the background colour and freed (free on) or
// flagged Erased (free off).
void UndoAdditions(EditorState& state, bool free);
// Every Erased record comes back and is drawn again. The label becomes 0.
void RestoreErased(EditorState& state);

// The undo button's hint for an operation code: the undo hint text, then " (", the name and ")"
// (the hint text alone for 0).
std::string UndoButtonHint(const EditorState& state, int code);

// Connects the undo label to the window's undo button (the store's undoLabelChanged hook).
void InstallUndoButton(EditorState& state);

}  // namespace planorex
