// Undo by the last operation code: additions, erasures, explosion, block definition and the inverse
// of the last transformation.
#include "edit/undo.h"

#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/texts_file.h"
#include "edit/editor_state.h"
#include "edit/transform.h"
#include "render/entity_draw.h"
#include "render/redraw.h"

namespace planorex {

namespace {

void UndoBlock(EditorState& state) {
    EntityStore& store = state.store;
    BlockDef* block = store.lastDefinedBlock;
    const bool redefined = block != nullptr && store.blockRedefined;
    if (block != nullptr) {
        ++store.blockGeneration;
        while (block->entities != nullptr) {
            EntityRecord* member = block->entities;
            block->entities = member->next;
            LinkNew(store, member);
            DrawEntity(state, *member, false);
        }
        if (store.blockRedefined) {
            block->base = store.redefinedOldBase;
            block->entities = store.redefinedOldMembers;
            store.redefinedOldMembers = nullptr;
        } else {
            UnlinkBlock(store, block);
            FreeBlock(store, block);
        }
    }
    store.blockRedefined = false;
    store.lastDefinedBlock = nullptr;
    SetUndoLabel(state, kUndoNone);
    if (redefined) {
        Redraw(state);  // every insert of the block shows its old members again
    }
}

// The previous set becomes the selection again for the inverse transformation.
void ReselectPrevious(EditorState& state) {
    int count = 0;
    for (EntityRecord* record = state.store.head; record != nullptr; record = record->next) {
        const bool previous = record->Has(kPrevious);
        record->SetFlag(kPrevious, false);
        record->SetFlag(kSelected, previous);
        count += previous ? 1 : 0;
    }
    state.values.Real(kSelectedCount) = count;
}

void UndoTransformation(EditorState& state, int code) {
    ReselectPrevious(state);
    EditState& edit = state.edit;
    const int currentMode = edit.currentViewMode3D;
    edit.currentViewMode3D = edit.viewMode3D;
    switch (code) {
        case kUndoMove:
            MoveSelection(state, -edit.dx, -edit.dy);
            break;
        case kUndoRotate:
            RotateSelection(state, edit.cx, edit.cy, -edit.angle);
            break;
        case kUndoScale:
            ScaleSelection(state, true, edit.cx, edit.cy, 1 / edit.sx, 1 / edit.sy);
            break;
        case kUndoStretch: {
            SystemValues& values = state.values;
            values.Real(kStretchWindow) += edit.dx;
            values.Real(kStretchWindow + 1) += edit.dy;
            values.Real(kStretchWindow + 2) += edit.dx;
            values.Real(kStretchWindow + 3) += edit.dy;
            StretchSelection(state, -edit.dx, -edit.dy);
            break;
        }
        default:
            break;
    }
    edit.currentViewMode3D = currentMode;
}

}  // namespace

void UndoAdditions(EditorState& state, bool free) {
    EntityStore& store = state.store;
    SystemValues& values = state.values;
    EntityRecord* record = store.head;
    while (record != nullptr && record != store.undoMark) {
        EntityRecord* next = record->next;
        DrawEntity(state, *record, true);
        if (record->Has(kSelected) && !record->Has(kErased)) {
            values.Real(kSelectedCount) -= 1;
        }
        if (free) {
            store.head = next;
            if (state.store.currentEntity == record) {
                state.store.currentEntity = nullptr;
            }
            FreeRecord(store, record);
        } else {
            KeepRemoved(store, *record);
            record->SetFlag(kErased, true);
        }
        record = next;
    }
}

void RestoreErased(EditorState& state) {
    SystemValues& values = state.values;
    for (EntityRecord* record = state.store.head; record != nullptr; record = record->next) {
        if (!record->Has(kErased)) {
            continue;
        }
        record->SetFlag(kErased, false);
        KeepAdded(state.store, *record);
        DrawEntity(state, *record, false);
        if (record->Has(kSelected)) {
            values.Real(kSelectedCount) += 1;
        }
    }
    SetUndoLabel(state, kUndoNone);
}

void Undo(EditorState& state) {
    const int code = state.store.lastOperation;
    if (code >= kUndoAtrdef && code <= kUndoLslide) {
        UndoAdditions(state, false);
        SetUndoLabel(state, kUndoErase);
    } else if (code == kUndoErase || code == kUndoUd) {
        RestoreErased(state);
    } else if (code == kUndoExplode) {
        UndoAdditions(state, true);
        RestoreErased(state);
    } else if (code == kUndoBlock) {
        UndoBlock(state);
    } else if (code >= kUndoMove && code <= kUndoStretch) {
        UndoTransformation(state, code);
    }
}

std::string UndoButtonHint(const EditorState& state, int code) {
    std::string hint = state.texts.undoHint;
    if (code != kUndoNone) {
        hint += " (";
        hint += UndoName(code);
        hint += ")";
    }
    return hint;
}

void InstallUndoButton(EditorState& state) {
    state.store.hooks.undoLabelChanged = [](auto& sLower, int code) {
        EditorState& s = LayerState<EditorState>(sLower);
        if (s.shell != nullptr) {
            s.shell->SetUndoButton(UndoButtonHint(s, code), code != kUndoNone);
        }
    };
}

}  // namespace planorex
