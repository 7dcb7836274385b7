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

// The outcome is the file and IoStatus.
void DxfExport(EditorState& state, std::string fileName);

}  // namespace planorex
