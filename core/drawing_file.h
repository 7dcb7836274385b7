// The native drawing file (.QVD): saving the drawing or one block with the blocks it uses, loading
// (opening, merging, importing one named block, drawing a drawing reference), the conversion of files
// of the previous version, and automatic saving.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/entity_record.h"

namespace planorex {

struct CoreState;

// The two headers, 22 bytes each.
constexpr std::string_view kDrawingHeader{"Planorex W0 Drawing\r\n\x1A", 22};
constexpr std::string_view kPreviousDrawingHeader{"Planorex 3  Drawing\r\n\x1A", 22};

// Integer 381: file format switches.
constexpr std::int32_t kWriteTags = 0x400;
constexpr std::int32_t kKeepTags = 0x800;
constexpr std::int32_t kLastFileHadTags = 0x1000;

// IoStatus values set by the loader.
constexpr int kIoWrongHeader = 99;
constexpr int kIoBadContent = 100;

// Message numbers.
constexpr int kMessageBadDrawing = 121;
constexpr int kMessageMissingBlock = 124;
constexpr int kMessageMissingReference = 126;
constexpr int kMessageYes = 3;
constexpr int kMessageNo = 7;

// Saves the whole drawing (empty block name) or the named block with the blocks it uses. The name
// is completed with ".QVD". An automatic save leaves the current file name alone. Sets IoStatus;
// true when the file was written.
bool SaveDrawing(CoreState& state, const std::string& blockName, const std::string& fileName,
                 bool automatic = false);

struct LoadResult {
    bool opened = false;         // the file was opened and its header accepted
    bool badContent = false;     // message 121 was shown, IoStatus 100
    bool drawingRefMet = false;  // a drawing reference was met (and not drawn)
    bool stopped = false;        // a stop request (Escape) ended the load; what was read stays
    long entitiesAdded = 0;
    long blocksAdded = 0;
};

// With no reference record: opens or merges the drawing, or imports the named block with the blocks
// it uses. With a DrawingRefRecord: draws the referenced drawing through the store's hooks without
// keeping anything. Sets IoStatus.
LoadResult LoadDrawing(CoreState& state, EntityRecord* reference, int drawMode, const std::string& blockName,
                       const std::string& fileName);

// After a plain load that met a drawing reference: draws (through the store's drawLoadedEntity hook)
// every drawing reference among the loaded entities, which stand in front of the undo mark.
void DrawLoadedDrawingReferences(CoreState& state, int drawMode);

// The end-of-command autosave: once start-up is done, when the drawing is modified and integer 431
// seconds have passed since the last save or load; a negative interval saves as AUTOSAVE.QVD in the
// program directory.
void AutoSaveIfDue(CoreState& state);

}  // namespace planorex
