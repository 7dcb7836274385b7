// DXF import: reads an ASCII DXF file (its LAYER table, BLOCKS and ENTITIES sections) and adds its
// entities to the drawing through the creation operations; the entities it does not know go to the
// log DXFIN.LOG in the program directory.
#pragma once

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

// The outcome shows in the drawing, in DXFIN.LOG and in IoStatus.
void DxfImport(EditorState& state, std::string fileName);

}  // namespace planorex
