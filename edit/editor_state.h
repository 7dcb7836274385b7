// The state of the editing layer: selection, object snap, the interactive feedback, the creation
// bracket and the last transformation, over the drawing layer.
#pragma once

#include "edit/creation.h"
#include "edit/edit_state.h"
#include "edit/feedback.h"
#include "edit/object_snap_state.h"
#include "edit/selection_state.h"
#include "edit/undo_history.h"
#include "render/render_state.h"

namespace planorex {

struct EditorState : RenderState {
    SelectionState selection;  // selection mode, filters' ranges, single pick, pick keys
    ObjectSnapState snap;      // the intersection memory, the hovered window and the marks of object snap
    FeedbackState feedback;    // the cursor, rubber band, previews, marks and coordinate field
    // The attribute definition buffer and the creation bracket; connects the collect mode of
    // `output` and the contours of `fonts` to the creation operations (so it follows both).
    CreationState creation{*this};
    // The last transformation's parameters and the point-to-point transformation.
    EditState edit;
    // Undo and redo over many steps (Ctrl+Z, Ctrl+Y, the words `undo` and `redo`).
    UndoHistory undoHistory;
};

}  // namespace planorex
