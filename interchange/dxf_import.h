// DXF import: reads an ASCII DXF file (its LAYER table, BLOCKS and ENTITIES sections) and adds its
// entities to the drawing through the creation operations; the entities it does not know go to the
// log DXFIN.LOG in the program directory.
#pragma once

#include <map>
#include <string>

namespace planorex {

struct EditorState;

// DXF options (integer 407); the import reads the LAYER table and the BLOCKS section when asked.
constexpr int kDxfOptions = 407;
constexpr int kDxfReadLayerTable = 0x04;
constexpr int kDxfReadBlocks = 0x08;

// Name lists in string variables: font f is 467 + f, line style s is 483 + s, line type t is
// 489 + t, layer n is 744 + n.
constexpr int kFontNames = 467;
constexpr int kLineStyleNames = 483;
constexpr int kLineTypeNames = 489;
constexpr int kLayerNames = 744;
constexpr int kCodePageName = 466;

constexpr int kDxfErrorMessage = 120;
constexpr int kBlockNotDefinedMessage = 124;

// IoStatus after an import that did not read the whole file: the file is damaged (a group code that
// is no number, the end of the file inside a group or before EOF), it is a binary DXF file (which
// this reader does not read), or Escape stopped the import. What was read stays in the drawing.
constexpr int kIoDxfDamaged = 97;
constexpr int kIoDxfBinary = 96;
constexpr int kIoDxfCancelled = 95;

// What an import read and left out, by DXF entity name.
struct DxfImportReport {
    std::map<std::string, long> imported;  // entities read into the drawing or a block
    std::map<std::string, long> skipped;   // entities logged in DXFIN.LOG
    long paperSpace = 0;                   // paper-space entities left out
    long layersWithoutSlot = 0;            // layer names that found no free layer
    long blocksReadAgain = 0;              // definitions read again once the block they insert existed
    std::string logName;                   // stored name of the log written
    long SkippedTotal() const;
};

// The outcome shows in the drawing, in DXFIN.LOG and in IoStatus; the report says the same.
DxfImportReport DxfImport(EditorState& state, std::string fileName);

}  // namespace planorex
