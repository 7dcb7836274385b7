// The entity store: the entity list (newest first), the undo mark, the block list with each block's
// member list, the two entity references of the selection machinery, the work polyline, and the
// one-level undo bookkeeping (the last undoable operation and the commit).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/entity_record.h"
#include "core/kept_extents.h"
#include "core/system_values.h"

namespace planorex {

struct CoreState;

// A block definition. Its stored part is the base point and the name: 17 + name length bytes.
struct BlockDef {
    BlockDef* next = nullptr;
    EntityRecord* entities = nullptr;  // first member; members are linked through their `next`
    Point2 base;
    std::string name;      // at most 255 bytes, code page 1250
    std::uint32_t id = 0;  // what an InsertRecord's `block` field holds; never reused
};

// Codes of the last undoable operation; 0 means nothing can be undone.
enum UndoCode : int {
    kUndoNone = 0,
    kUndoAtrdef = 3,
    kUndoBmref = 4,
    kUndoCircle = 5,
    kUndoArc = 6,
    kUndoDim = 7,
    kUndoHatch = 8,
    kUndo3DHatch = 9,
    kUndoInsert = 10,
    kUndoLine = 11,
    kUndo3DLine = 12,
    kUndoQvdref = 13,
    kUndoPline = 14,
    kUndo3DPline = 15,
    kUndoPoint = 16,
    kUndo3DPoint = 17,
    kUndoSketch = 18,
    kUndoText = 19,
    kUndoCopy = 20,
    kUndoDxfin = 21,
    kUndoHpglin = 22,
    kUndoLoad = 23,
    kUndoLslide = 24,
    kUndoErase = 25,
    kUndoUd = 26,
    kUndoExplode = 27,
    kUndoBlock = 28,
    kUndoMove = 29,
    kUndoRotate = 30,
    kUndoScale = 31,
    kUndoStretch = 32,
};

// Name of an undo code 3..32 ("line", "load", ...); empty for any other code.
std::string_view UndoName(int code);
// Code of an entity type name ("point" -> 16); 0 when the name has none.
int UndoCodeOfType(std::string_view typeName);

// Where the drawing file and the undo bookkeeping reach the renderer and the window. Empty hooks do
// nothing, which is what a headless store wants.
struct StoreHooks {
    // Draws an entity as it is loaded (draw mode as the caller of LoadDrawing passed it).
    std::function<void(CoreState&, EntityRecord&, int drawMode)> drawLoadedEntity;
    // Draws every record of the entity list, from its head, as drawLoadedEntity with draw mode 0
    // would draw them one after another: a load into an empty drawing draws what it read at its
    // end, on as many cores as the drawing may share.
    std::function<void(CoreState&)> drawLoadedList;
    // Transforms a work copy of an entity of a referenced drawing by the reference (scale, move,
    // rotate about the reference's position) and draws it. The copy's flags, layer, colour and width
    // already follow the reference.
    std::function<void(CoreState&, EntityRecord& entity, const EntityRecord& reference, int drawMode)>
        drawReferencedEntity;
    // Produces the preview of a save: zooms to the extents for 128 x 128 pixels (margin 1.05), writes
    // the extents into reals 783..786 and, when bitmapName is not empty, draws the drawing into a
    // 128 x 128 bitmap saved under that name; restores the view. True when the drawing has extents.
    std::function<bool(CoreState&, const std::string& bitmapName)> makePreview;
    // The undo button's hint and enabled state follow the last undoable operation.
    std::function<void(CoreState&, int code)> undoLabelChanged;
    // True when the running program was asked to stop (Escape): a long load ends, keeping what it
    // read. The language's side provides it.
    std::function<bool(CoreState&)> stopWanted;
    // Set by the renderer while it computes the extents of the drawing.
    bool computingExtents = false;
};

struct EntityStore {
    EntityStore();
    ~EntityStore();
    EntityStore(const EntityStore&) = delete;
    EntityStore& operator=(const EntityStore&) = delete;

    EntityRecord* head = nullptr;      // the entity list, newest first
    EntityRecord* undoMark = nullptr;  // head at the last commit
    BlockDef* blocks = nullptr;
    std::vector<BlockDef*> blockById;  // index: BlockDef::id (0 unused); null once freed
    // Grows whenever a block is made, freed, or its members or base point change, so that what is
    // known of the blocks (their extents) is computed again.
    std::uint64_t blockGeneration = 1;

    // The two entity references of the selection machinery: the entity last picked and the
    // hovered entity of object snap. Freeing a record clears either that points at it.
    EntityRecord* lastPicked = nullptr;
    EntityRecord* hovered = nullptr;
    // The entity a script works on (the one `ge` read last or creation made); a commit that frees
    // it clears it.
    EntityRecord* currentEntity = nullptr;

    // Scratch record of kMaxRecordSize bytes; ArcToPolyline and the insert walks build copies in it.
    EntityRecord* workPolyline = nullptr;

    std::string currentFileName = "NONAME.QVD";
    std::uint64_t lastSaveTick = 0;    // host tick count of the last save or load
    bool autosavedSeparately = false;  // last save went to AUTOSAVE: closing still asks
    bool drawingRefMet = false;        // the last load met a drawing reference

    // Undo bookkeeping.
    int lastOperation = kUndoNone;
    bool recordingUndo = true;
    // A block redefined by the last operation keeps its old members and base point here.
    bool blockRedefined = false;
    BlockDef* lastDefinedBlock = nullptr;
    EntityRecord* redefinedOldMembers = nullptr;
    Point2 redefinedOldBase;

    StoreHooks hooks;

    // The drawing's extents as far as they are kept up to date (kept_extents.h).
    KeptExtents kept;

    // For tests of memory exhaustion: when not negative, allocations fail once this many more
    // have succeeded.
    long allocationsBeforeFailure = -1;

  private:
    std::unique_ptr<std::uint8_t[]> workPolylineImage;
};

// Reserves a record of `size` bytes (body size + kRecordOverhead). On success clears the failure
// flag, sets `record` (link null, tag 0.0, body zeroed) and returns false; when memory runs out sets
// the failure flag and returns true.
bool AllocateRecord(EntityStore& store, SystemValues& values, int size, EntityRecord*& record);
// The same without clearing the bytes, for a caller that writes the tag and the whole body at once
// (the file loader).
bool AllocateRecordToFill(EntityStore& store, SystemValues& values, int size, EntityRecord*& record);
// A record holding a copy of `body` (bodySize bytes) and `tag`; null when memory ran out.
EntityRecord* MakeRecord(EntityStore& store, SystemValues& values, const std::uint8_t* body, int bodySize,
                         float tag = 0.0f);

// Puts a finished record in front of the entity list.
void LinkNew(EntityStore& store, EntityRecord* record);
// Clears the selection machinery's references to the record, then releases it.
void FreeRecord(EntityStore& store, EntityRecord* record);
// Unlinks the head of the entity list and frees it.
void PopAndFree(EntityStore& store);
// Frees every record of the list that starts at `anchor`; the anchor becomes empty.
void FreeList(EntityStore& store, EntityRecord*& anchor);

// The cursors of a walk over the entity list that removes records: the last record that stayed, and
// the tail of the target block's member list.
struct UnlinkCursor {
    EntityRecord* predecessor = nullptr;
    EntityRecord* blockTail = nullptr;
};
// Removes `record` from the entity list during a walk (the walk sets cursor.predecessor to every
// record it keeps). No target: the record is freed; with a target block it is appended to the
// block's members.
void UnlinkRecord(EntityStore& store, UnlinkCursor& cursor, EntityRecord* record, BlockDef* target);

// Moves records to the front keeping their relative order reversed: mode 0 every record, negative
// the Selected records, positive the records whose class (kind AND 0xF0) equals the mode.
void SortEntities(EntityStore& store, int mode);

// Statistics into the system values (reals 788..810): entity counts by type, block counts, and the
// input counter of the interactive input.
void CountByType(const EntityStore& store, SystemValues& values, double inputCounter);
// Counts of entities that are not erased per layer into reals 1044..1299.
void CountByLayer(const EntityStore& store, SystemValues& values);

// Undo bookkeeping. SetUndoLabel stores the code while recording is on and sets the modified switch.
void SetUndoLabel(CoreState& state, int code);
// Finishes the last operation (frees erased records after erase, ud and explode; frees the old
// members of a redefined block) and sets the label to 0.
void Commit(CoreState& state);
// Commit, then the undo mark becomes the current head.
void CommitAndMark(CoreState& state);

// Frees every entity and block and resets the undo bookkeeping (a new drawing).
void ClearDrawing(EntityStore& store);

}  // namespace planorex
