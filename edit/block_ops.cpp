// Block definition from the selection, redefinition, insert explosion and purging.
#include "edit/block_ops.h"

#include <string>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/message_boxes.h"
#include "core/texts_file.h"
#include "edit/editor_state.h"
#include "edit/selection.h"
#include "edit/transform.h"
#include "render/entity_draw.h"
#include "render/insert_draw.h"
#include "render/redraw.h"

namespace planorex {

namespace {

// The block name of the first selected insert whose block is, or contains, a block named `name`.
bool FindSelfReference(const EntityStore& store, std::string_view name, std::string& blockName) {
    for (const EntityRecord* record = store.head; record != nullptr; record = record->next) {
        if (!record->Has(kSelected) || record->entityClass() != kClassInsert) {
            continue;
        }
        const BlockDef* block = BlockOf(store, *record);
        // Moving such an insert into the block would make the block contain itself, and following
        // its contents would never end.
        if (block != nullptr && BlockUses(store, name, *block)) {
            blockName = block->name;
            return true;
        }
    }
    return false;
}

// Looks only at the drawing's own entity list; inserts inside block definitions are left to the
// BlockUses test in PurgeBlocks.
bool InsertRefersTo(const EntityStore& store, const BlockDef* block) {
    for (const EntityRecord* record = store.head; record != nullptr; record = record->next) {
        if (record->entityClass() == kClassInsert && BlockOf(store, *record) == block) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DefineBlock(EditorState& state, std::string_view name, double x, double y) {
    EntityStore& store = state.store;
    if (name.empty()) {
        ClearSelection(state, false);
        return;
    }
    Commit(state);
    std::string blockName;
    if (FindSelfReference(store, name, blockName)) {
        ShowErrorBox(state, Message(state, kBlockContainsItselfMessage) + blockName);
        ClearSelection(state, false);
        return;
    }
    BlockDef* block = FindBlock(store, name);
    const bool redefined = block != nullptr;
    if (redefined) {
        store.redefinedOldBase = block->base;
        store.redefinedOldMembers = block->entities;
    } else {
        block = NewBlock(store, state.values, name, {x, y});
        if (block == nullptr) {
            ClearSelection(state, false);
            return;
        }
        block->next = store.blocks;
        store.blocks = block;
    }
    store.blockRedefined = redefined;
    block->base = {x, y};
    block->entities = nullptr;
    ++store.blockGeneration;

    // Attribute definitions first, in the order they have in the list; then the other members.
    UnlinkCursor cursor;
    for (int pass = 0; pass < 2; ++pass) {
        cursor.predecessor = nullptr;
        for (EntityRecord* record = store.head; record != nullptr;) {
            EntityRecord* next = record->next;
            const bool attDef = record->entityClass() == kClassAttDef;
            if (!record->Has(kSelected) || attDef != (pass == 0)) {
                cursor.predecessor = record;
                record = next;
                continue;
            }
            record->setKind(record->entityClass());
            const std::uint8_t entityClass = record->entityClass();
            if (entityClass == kClassDrawingRef || entityClass == kClassBitmapRef) {
                DrawEntity(state, *record, false);
                cursor.predecessor = record;
            } else {
                DrawEntity(state, *record, true);
                if (state.store.currentEntity == record) {
                    state.store.currentEntity = nullptr;
                }
                UnlinkRecord(store, cursor, record, block);
            }
            record = next;
        }
    }
    state.values.Real(kSelectedCount) = 0;
    store.lastDefinedBlock = block;
    SetUndoLabel(state, kUndoBlock);
    if (redefined) {
        Redraw(state);
    }
}

void PurgeBlocks(EditorState& state, std::string_view name) {
    EntityStore& store = state.store;
    Commit(state);
    OrderBlocks(store);
    for (bool freed = true; freed;) {
        freed = false;
        for (BlockDef* block = store.blocks; block != nullptr;) {
            BlockDef* next = block->next;
            bool unused = (name.empty() || block->name == name) && !InsertRefersTo(store, block);
            for (const BlockDef* later = next; unused && later != nullptr; later = later->next) {
                unused = !BlockUses(store, block->name, *later);
            }
            if (unused) {
                UnlinkBlock(store, block);
                FreeBlock(store, block);
                freed = true;
            }
            block = next;
        }
    }
}

bool ExplodeInsert(EditorState& state, EntityRecord& insert) {
    DrawEntity(state, insert, true);
    const bool complete = DrawInsert(state, true, insert, false);
    KeepRemoved(state.store, insert);
    insert.SetFlag(kErased, true);
    return complete;
}

}  // namespace planorex
