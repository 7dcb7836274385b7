// DXF export: the whole drawing (its block definitions and its entity list) as an ASCII DXF file
// with the sections the DXF options (integer 407) ask for.
#pragma once

#include <string>

namespace planorex {

struct EditorState;

constexpr int kDxfWriteHeader = 0x10;
constexpr int kDxfWriteLineTypes = 0x20;
constexpr int kDxfWriteLayers = 0x40;
constexpr int kDxfWriteBlocks = 0x80;

// The version text of the header for the version number V (bits 8..15 of the options).
const char* DxfVersionText(int version);

// A table name (layer, line type, block, text style) as strict readers take it: a character that code
// page 1250 lacks, kept as its escape "\\U+XXXX", becomes "U+XXXX"; the characters names may not hold
// (< > / \\ " : ; ? * | = ` and control characters) become "_" (a leading "*" of an anonymous block stays).
std::string DxfSafeName(const std::string& name);
// The first name a name variable lists between slashes ("Dashed/DASHED/" gives "DASHED"); a text
// without slashes is the name itself.
std::string DxfListedName(const std::string& list);

// The outcome is the file and IoStatus.
void DxfExport(EditorState& state, std::string fileName);

}  // namespace planorex
