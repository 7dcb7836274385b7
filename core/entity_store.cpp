// Allocation, linking and freeing of entity records, list walks, statistics and the commit.
#include "core/entity_store.h"

#include <array>
#include <cstdlib>

#include "core/blocks.h"
#include "core/core_state.h"
#include "platform/large_pages.h"

namespace planorex {

namespace {

// Indexed by UndoCode, so the order must follow the enum. Codes 3 to 17 must also spell the names
// exactly as EntityTypeName returns them, since UndoCodeOfType finds a code by comparing text.
constexpr std::array<std::string_view, 33> kUndoNames = {
    "",        "",       "",     "atrdef", "bmref",  "circle", "arc",     "dim",   "hatch",
    "3Dhatch", "insert", "line", "3Dline", "qvdref", "pline",  "3Dpline", "point", "3Dpoint",
    "sketch",  "text",   "copy", "dxfin",  "hpglin", "load",   "lslide",  "erase", "ud",
    "explode", "block",  "move", "rotate", "scale",  "stretch"};

void ReleaseRecord(EntityRecord* record) {
    std::free(record);
}

}  // namespace

std::string_view UndoName(int code) {
    if (code < 3 || code >= static_cast<int>(kUndoNames.size())) {
        return {};
    }
    return kUndoNames[code];
}

int UndoCodeOfType(std::string_view typeName) {
    // Starting at 3 skips the blank entries, so an empty type name gives 0. Stopping at kUndoText
    // leaves out the operation names: "text" gives 19, but "copy" gives 0.
    for (int code = 3; code <= kUndoText; ++code) {
        if (kUndoNames[code] == typeName) {
            return code;
        }
    }
    return 0;
}

// Slot 0 of the index is filled at once because block id 0 is unused.
EntityStore::EntityStore() : blockById(1, nullptr) {
    // The image is kept 8-byte aligned so that the link field is aligned.
    workPolylineImage = std::make_unique<std::uint8_t[]>(kBodyOffset + kMaxBodySize + 8);
    // The scratch record belongs to workPolylineImage and is in no list. It must not reach
    // FreeRecord, which would pass memory from new[] to std::free.
    workPolyline = reinterpret_cast<EntityRecord*>(workPolylineImage.get());
    workPolyline->next = nullptr;
}

EntityStore::~EntityStore() {
    ClearDrawing(*this);
}

namespace {

bool Allocate(EntityStore& store, SystemValues& values, int size, EntityRecord*& record, bool zeroed) {
    record = nullptr;
    int bodySize = size - kRecordOverhead;
    if (bodySize < 4) {
        return true;
    }
    bool refused = false;
    if (store.allocationsBeforeFailure == 0) {
        refused = true;
    } else if (store.allocationsBeforeFailure > 0) {
        --store.allocationsBeforeFailure;
    }
    const std::size_t bytes = static_cast<std::size_t>(kBodyOffset + bodySize);
    void* memory = refused ? nullptr : (zeroed ? std::calloc(1, bytes) : std::malloc(bytes));
    NoteHeapGrowth();
    if (memory == nullptr) {
        values.Switch(kFailureFlag) = 1;
        return true;
    }
    values.Switch(kFailureFlag) = 0;
    record = static_cast<EntityRecord*>(memory);
    record->next = nullptr;
    return false;
}

}  // namespace

bool AllocateRecord(EntityStore& store, SystemValues& values, int size, EntityRecord*& record) {
    return Allocate(store, values, size, record, true);
}

bool AllocateRecordToFill(EntityStore& store, SystemValues& values, int size, EntityRecord*& record) {
    return Allocate(store, values, size, record, false);
}

// The new record is in no list yet; the caller has to link it or free it.
EntityRecord* MakeRecord(EntityStore& store, SystemValues& values, const std::uint8_t* body, int bodySize,
                         float tag) {
    EntityRecord* record = nullptr;
    if (AllocateRecord(store, values, bodySize + kRecordOverhead, record)) {
        return nullptr;
    }
    std::memcpy(record->body(), body, static_cast<std::size_t>(bodySize));
    record->setTag(tag);
    return record;
}

void LinkNew(EntityStore& store, EntityRecord* record) {
    record->next = store.head;
    store.head = record;
    KeepAdded(store, *record);
}

void FreeRecord(EntityStore& store, EntityRecord* record) {
    if (record == nullptr) {
        return;
    }
    if (store.lastPicked == record) {
        store.lastPicked = nullptr;
    }
    if (store.hovered == record) {
        store.hovered = nullptr;
    }
    KeepRemoved(store, *record);
    ReleaseRecord(record);
}

void PopAndFree(EntityStore& store) {
    EntityRecord* record = store.head;
    if (record == nullptr) {
        return;
    }
    store.head = record->next;
    if (store.undoMark == record) {
        store.undoMark = record->next;
    }
    FreeRecord(store, record);
}

// The anchor is emptied before the first record is freed, so it never points at released memory.
// The mark becomes null instead of moving on, because every record after it is freed as well.
void FreeList(EntityStore& store, EntityRecord*& anchor) {
    EntityRecord* record = anchor;
    anchor = nullptr;
    while (record != nullptr) {
        EntityRecord* next = record->next;
        if (store.undoMark == record) {
            store.undoMark = nullptr;
        }
        FreeRecord(store, record);
        record = next;
    }
}

void UnlinkRecord(EntityStore& store, UnlinkCursor& cursor, EntityRecord* record, BlockDef* target) {
    if (record == store.head) {
        store.head = record->next;
        cursor.predecessor = store.head;
    } else if (cursor.predecessor != nullptr) {
        cursor.predecessor->next = record->next;
    }
    // The mark must never point at a record that left the list.
    if (store.undoMark == record) {
        store.undoMark = record->next;
    }
    if (target == nullptr) {
        FreeRecord(store, record);
        return;
    }
    KeepRemoved(store, *record);
    ++store.blockGeneration;
    record->next = nullptr;
    if (cursor.blockTail == nullptr) {
        cursor.blockTail = target->entities;
        while (cursor.blockTail != nullptr && cursor.blockTail->next != nullptr) {
            cursor.blockTail = cursor.blockTail->next;
        }
    }
    if (cursor.blockTail == nullptr) {
        target->entities = record;
    } else {
        cursor.blockTail->next = record;
    }
    cursor.blockTail = record;
}

// Splits the list into two chains and joins them. Moved records are pushed in front one by one and
// so end up reversed, while the others keep their order: A B C D with B and D moving becomes D B A
// C.
void SortEntities(EntityStore& store, int mode) {
    EntityRecord* moved = nullptr;  // moved records, pushed to the front one by one
    EntityRecord* movedTail = nullptr;
    EntityRecord* keptHead = nullptr;
    EntityRecord* keptTail = nullptr;
    for (EntityRecord* record = store.head; record != nullptr;) {
        EntityRecord* next = record->next;
        bool move =
            mode == 0 || (mode < 0 && record->Has(kSelected)) || (mode > 0 && record->entityClass() == mode);
        if (move) {
            record->next = moved;
            moved = record;
            // The first record moved ends up last in its chain, so it is the one that the kept
            // chain is attached to.
            if (movedTail == nullptr) {
                movedTail = record;
            }
        } else {
            record->next = nullptr;
            if (keptTail == nullptr) {
                keptHead = record;
            } else {
                keptTail->next = record;
            }
            keptTail = record;
        }
        record = next;
    }
    if (movedTail != nullptr) {
        movedTail->next = keptHead;
        store.head = moved;
    } else {
        store.head = keptHead;
    }
}

void CountByType(const EntityStore& store, SystemValues& values, double inputCounter) {
    BlockEntityCounter counter(store);
    for (int n = 788; n <= 807; ++n) {
        values.Real(n) = 0;
    }
    auto add = [&values](int n) {
        values.Real(n) += 1;
        values.Real(804) += 1;
    };
    for (const EntityRecord* record = store.head; record != nullptr; record = record->next) {
        if (record->Has(kErased)) {
            continue;
        }
        switch (record->entityClass()) {
            case kClassFlatPoly: {
                int last = record->Byte(poly::kLastVertex);
                bool typed = record->Byte(poly::kLineType) != 0;
                if (last == 0) {
                    add(788);
                } else if (last == 1) {
                    add(typed ? 790 : 789);
                } else if (IsHatch(*record)) {
                    add(typed ? 794 : 793);
                } else {
                    add(typed ? 792 : 791);
                }
                break;
            }
            case kClassArc:
                add(IsCircle(*record) ? 795 : 796);
                break;
            case kClassText:
                add(797);
                break;
            case kClassDim:
                add(798);
                break;
            case kClassAttDef:
                add(799);
                break;
            case kClassInsert: {
                add(801);
                const BlockDef* block = BlockOf(store, *record);
                if (block != nullptr) {
                    values.Real(807) += static_cast<double>(counter.Count(*block));
                }
                break;
            }
            case kClassDrawingRef:
                add(802);
                break;
            default:
                break;
        }
    }
    for (const BlockDef* block = store.blocks; block != nullptr; block = block->next) {
        values.Real(805) += 1;
        values.Real(806) += static_cast<double>(counter.Count(*block));
    }
    values.Real(808) = values.Real(804) - values.Real(801) + values.Real(807);
    values.Real(810) = inputCounter;
}

void CountByLayer(const EntityStore& store, SystemValues& values) {
    for (int n = kLayerCounts; n < kLayerCounts + 256; ++n) {
        values.Real(n) = 0;
    }
    for (const EntityRecord* record = store.head; record != nullptr; record = record->next) {
        if (!record->Has(kErased)) {
            // The layer is a single byte, so the index stays within the 256 reals cleared above.
            values.Real(kLayerCounts + record->layer()) += 1;
        }
    }
}

void SetUndoLabel(CoreState& state, int code) {
    EntityStore& store = state.store;
    if (!store.recordingUndo) {
        return;
    }
    store.lastOperation = code;
    state.values.Switch(kDrawingModified) = 1;
    if (store.hooks.undoLabelChanged) {
        store.hooks.undoLabelChanged(state, code);
    }
}

void Commit(CoreState& state) {
    EntityStore& store = state.store;
    int code = store.lastOperation;
    if (code == kUndoErase || code == kUndoUd || code == kUndoExplode) {
        UnlinkCursor cursor;
        for (EntityRecord* record = store.head; record != nullptr;) {
            EntityRecord* next = record->next;
            if (record->Has(kErased)) {
                // A script's current entity must not outlive its record.
                if (state.store.currentEntity == record) {
                    state.store.currentEntity = nullptr;
                }
                UnlinkRecord(store, cursor, record, nullptr);
            } else {
                cursor.predecessor = record;
            }
            record = next;
        }
    } else if (code == kUndoBlock && store.blockRedefined) {
        FreeList(store, store.redefinedOldMembers);
    }
    if (code == kUndoBlock) {
        store.blockRedefined = false;
        store.lastDefinedBlock = nullptr;
    }
    SetUndoLabel(state, kUndoNone);
}

void CommitAndMark(CoreState& state) {
    Commit(state);
    state.store.undoMark = state.store.head;
}

void ClearDrawing(EntityStore& store) {
    ForgetKeptExtents(store);  // nothing to look at while the records go
    FreeList(store, store.head);
    FreeList(store, store.redefinedOldMembers);
    while (store.blocks != nullptr) {
        BlockDef* block = store.blocks;
        store.blocks = block->next;
        FreeBlock(store, block);
    }
    store.undoMark = nullptr;
    store.lastPicked = nullptr;
    store.hovered = nullptr;
    store.lastOperation = kUndoNone;
    store.blockRedefined = false;
    store.lastDefinedBlock = nullptr;
    ClearKeptExtents(store);
}

}  // namespace planorex
