// Undo and redo over many steps by images of the drawing.
#include "edit/undo_history.h"

#include <unistd.h>

#include <cstring>
#include <new>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/editor_state.h"
#include "edit/feedback.h"
#include "render/redraw.h"

namespace planorex {

namespace {

constexpr std::uint8_t kSelectionFlags = kSelected | kPrevious;

std::uint32_t GetSize(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Appends the records of a list. Members of blocks keep their flags as they are; the entity list
// leaves out erased records and the selection flags, which no undo step should bring back. The
// image is sized by a first walk, so that its bytes are written once, into memory of its own.
void AppendList(std::vector<std::uint8_t>& out, const EntityRecord* first, bool entityList) {
    std::size_t bytes = 0;
    for (const EntityRecord* record = first; record != nullptr; record = record->next) {
        if (!(entityList && (record->flags() & kErased) != 0)) {
            bytes += 8 + static_cast<std::size_t>(BodySize(*record));
        }
    }
    const std::size_t start = out.size();
    if (out.capacity() - start < bytes) {
        std::vector<std::uint8_t> sized;
        sized.reserve(start + bytes);
        sized.assign(out.begin(), out.end());
        out.swap(sized);
    }
    out.resize(start + bytes);
    std::uint8_t* at = out.data() + start;
    for (const EntityRecord* record = first; record != nullptr; record = record->next) {
        if (entityList && (record->flags() & kErased) != 0) {
            continue;
        }
        const int size = BodySize(*record);
        const auto n = static_cast<std::uint32_t>(size);
        at[0] = static_cast<std::uint8_t>(n);
        at[1] = static_cast<std::uint8_t>(n >> 8);
        at[2] = static_cast<std::uint8_t>(n >> 16);
        at[3] = static_cast<std::uint8_t>(n >> 24);
        std::memcpy(at + 4, record->tagBytes, 4);
        std::memcpy(at + 8, record->body(), static_cast<std::size_t>(size));
        if (entityList) {
            at[8 + kKindOffset] &= static_cast<std::uint8_t>(~kSelectionFlags);
        }
        at += 8 + size;
    }
}

// Compares a list with its image without building a second one.
bool ListMatches(const EntityRecord* record, const std::vector<std::uint8_t>& image, bool entityList) {
    std::size_t at = 0;
    for (; record != nullptr; record = record->next) {
        if (entityList && (record->flags() & kErased) != 0) {
            continue;
        }
        const std::uint32_t size = static_cast<std::uint32_t>(BodySize(*record));
        if (image.size() - at < 8 + static_cast<std::size_t>(size) || GetSize(&image[at]) != size ||
            std::memcmp(&image[at + 4], record->tagBytes, 4) != 0) {
            return false;
        }
        const std::uint8_t* body = &image[at + 8];
        const std::uint8_t* live = record->body();
        if (entityList) {
            if (std::memcmp(body, live, kKindOffset) != 0 ||
                body[kKindOffset] != (live[kKindOffset] & static_cast<std::uint8_t>(~kSelectionFlags)) ||
                std::memcmp(body + kKindOffset + 1, live + kKindOffset + 1, size - kKindOffset - 1) != 0) {
                return false;
            }
        } else if (std::memcmp(body, live, size) != 0) {
            return false;
        }
        at += 8 + size;
    }
    return at == image.size();
}

// Makes the records of an image as one list in their order; false when memory ran out (the
// records made so far are in the list).
bool MakeList(EditorState& state, const std::vector<std::uint8_t>& image, EntityRecord*& head) {
    head = nullptr;
    EntityRecord* tail = nullptr;
    std::size_t at = 0;
    while (image.size() - at >= 8) {
        const std::uint32_t size = GetSize(&image[at]);
        if (image.size() - at - 8 < size) {
            break;
        }
        EntityRecord* record =
            MakeRecord(state.store, state.values, &image[at + 8], static_cast<int>(size), 0.0f);
        if (record == nullptr) {
            return false;
        }
        std::memcpy(record->tagBytes, &image[at + 4], 4);
        if (tail == nullptr) {
            head = record;
        } else {
            tail->next = record;
        }
        tail = record;
        at += 8 + size;
    }
    return true;
}

std::size_t ImageBytes(const std::deque<DrawingImage>& images) {
    std::size_t n = 0;
    for (const DrawingImage& image : images) {
        n += image.Bytes();
    }
    return n;
}

void Trim(UndoHistory& history) {
    while (history.bytes > history.budget && !history.earlier.empty()) {
        history.bytes -= history.earlier.front().Bytes();
        history.earlier.pop_front();
    }
    while (history.bytes > history.budget && !history.later.empty()) {
        history.bytes -= history.later.front().Bytes();
        history.later.pop_front();
    }
}

// Memory ran out while the history grew: it is given up rather than the drawing.
void GiveUp(UndoHistory& history) {
    ClearUndoHistory(history);
    history.known = false;
}

std::size_t HistoryBytes(const UndoHistory& history) {
    return ImageBytes(history.earlier) + ImageBytes(history.later);
}

// One step from the states on one side to the other: the drawing as it is goes to `to`, the newest
// of `from` becomes the drawing. When memory runs out on the way, drawing and history stay as they
// were.
bool Step(EditorState& state, std::deque<DrawingImage>& from, std::deque<DrawingImage>& to) {
    UndoHistory& history = state.undoHistory;
    if (!history.known || from.empty()) {
        return false;
    }
    if (!RestoreDrawingImage(state, from.back())) {
        return false;
    }
    try {
        to.push_back(std::move(history.current));
    } catch (const std::bad_alloc&) {
        GiveUp(history);
        return true;
    }
    history.current = std::move(from.back());
    from.pop_back();
    history.bytes = HistoryBytes(history);
    Trim(history);
    return true;
}

}  // namespace

std::size_t DrawingImage::Bytes() const {
    std::size_t n = entities.size() + sizeof(DrawingImage);
    for (const Block& block : blocks) {
        n += sizeof(Block) + block.name.size() + block.members.size();
    }
    return n;
}

DrawingImage TakeDrawingImage(const EntityStore& store) {
    DrawingImage image;
    AppendList(image.entities, store.head, true);
    for (const BlockDef* block = store.blocks; block != nullptr; block = block->next) {
        DrawingImage::Block& kept = image.blocks.emplace_back();
        kept.id = block->id;
        kept.base = block->base;
        kept.name = block->name;
        AppendList(kept.members, block->entities, false);
    }
    return image;
}

bool DrawingMatches(const EntityStore& store, const DrawingImage& image) {
    if (!ListMatches(store.head, image.entities, true)) {
        return false;
    }
    std::size_t i = 0;
    for (const BlockDef* block = store.blocks; block != nullptr; block = block->next, ++i) {
        if (i >= image.blocks.size()) {
            return false;
        }
        const DrawingImage::Block& kept = image.blocks[i];
        if (kept.id != block->id || kept.name != block->name ||
            std::memcmp(&kept.base, &block->base, sizeof(Point2)) != 0 ||
            !ListMatches(block->entities, kept.members, false)) {
            return false;
        }
    }
    return i == image.blocks.size();
}

bool RestoreDrawingImage(EditorState& state, const DrawingImage& image) {
    EntityStore& store = state.store;
    // The new records are all made before the old ones go, so that memory running out leaves the
    // drawing as it was.
    EntityRecord* entities = nullptr;
    std::vector<BlockDef*> blocks;
    bool whole = MakeList(state, image.entities, entities);
    for (const DrawingImage::Block& kept : image.blocks) {
        if (!whole) {
            break;
        }
        auto* block = new (std::nothrow) BlockDef;
        if (block == nullptr) {
            state.values.Switch(kFailureFlag) = 1;
            whole = false;
            break;
        }
        block->id = kept.id;
        block->base = kept.base;
        block->name = kept.name;
        blocks.push_back(block);
        whole = MakeList(state, kept.members, block->entities);
    }
    if (!whole) {
        FreeList(store, entities);
        for (BlockDef* block : blocks) {
            FreeList(store, block->entities);
            delete block;
        }
        return false;
    }
    // Nothing may point into the records that go.
    state.store.currentEntity = nullptr;
    state.selection.lastFound = nullptr;
    state.selection.firstSelected = nullptr;
    state.selection.dragStart = nullptr;
    state.edit.polylineRecord = nullptr;  // a polyline being drawn goes on in a record of its own
    state.feedback.insertBlock = nullptr;
    ClearMarks(state);
    ClearDrawing(store);
    store.head = entities;
    ForgetKeptExtents(store);  // the extents of the restored drawing are made when next wanted
    BlockDef* tail = nullptr;
    for (BlockDef* block : blocks) {
        if (block->id >= store.blockById.size()) {
            store.blockById.resize(block->id + 1, nullptr);
        }
        store.blockById[block->id] = block;
        (tail == nullptr ? store.blocks : tail->next) = block;
        tail = block;
    }
    store.undoMark = store.head;
    state.values.Real(kSelectedCount) = 0;
    const bool recording = store.recordingUndo;
    store.recordingUndo = true;
    SetUndoLabel(state, kUndoNone);  // also marks the drawing modified
    store.recordingUndo = recording;
    Redraw(state);
    return true;
}

std::size_t DefaultUndoBudget() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return std::size_t{256} << 20;
    }
    return static_cast<std::size_t>(pages) / 4 * static_cast<std::size_t>(pageSize);
}

void NoteDrawingState(EditorState& state) {
    UndoHistory& history = state.undoHistory;
    const EntityStore& store = state.store;
    if (history.budget == 0) {
        history.budget = DefaultUndoBudget();
    }
    try {
        if (!history.known) {
            history.current = TakeDrawingImage(store);
            history.fileName = store.currentFileName;
            history.known = true;
            return;
        }
        if (DrawingMatches(store, history.current)) {
            // Saved under another name: the same drawing, the same history.
            history.fileName = store.currentFileName;
            return;
        }
        DrawingImage now = TakeDrawingImage(store);
        if (store.currentFileName != history.fileName && store.lastOperation == kUndoLoad) {
            // Another drawing was opened: its history starts here.
            ClearUndoHistory(history);
            history.current = std::move(now);
            history.fileName = store.currentFileName;
            return;
        }
        history.fileName = store.currentFileName;
        history.earlier.push_back(std::move(history.current));
        history.current = std::move(now);
        history.later.clear();
        history.bytes = ImageBytes(history.earlier);
        Trim(history);
    } catch (const std::bad_alloc&) {
        GiveUp(history);
    }
}

bool UndoStep(EditorState& state) {
    NoteDrawingState(state);
    return Step(state, state.undoHistory.earlier, state.undoHistory.later);
}

bool RedoStep(EditorState& state) {
    NoteDrawingState(state);
    return Step(state, state.undoHistory.later, state.undoHistory.earlier);
}

int UndoStepCount(const EditorState& state) {
    return static_cast<int>(state.undoHistory.earlier.size());
}

int RedoStepCount(const EditorState& state) {
    return static_cast<int>(state.undoHistory.later.size());
}

void ClearUndoHistory(UndoHistory& history) {
    history.earlier.clear();
    history.later.clear();
    history.bytes = 0;
}

void InstallUndoHistory(EditorState& state) {
    state.interpreter.hooks.drawingSettled = LayerHook<NoteDrawingState>;
    NoteDrawingState(state);
}

}  // namespace planorex
