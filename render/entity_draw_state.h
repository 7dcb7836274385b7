// What the entity drawing keeps while an insert draws its members: the switch that shows entities on
// layers that are off, and the attribute text that replaces the text of an attribute definition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/block_extent.h"

namespace planorex {

// Blocks nested deeper than this (only a damaged or made-up file has them) are not drawn, so that
// the drawing cannot run out of stack.
constexpr int kMaxInsertNesting = 256;

struct EntityDrawingState {
    // While on, entities on layers that are off are drawn (an insert's members, a referenced
    // drawing's entities, as switch 23 says).
    bool showHiddenLayers = false;
    // While on, the dispatcher draws attributeValue instead of the record's own text.
    bool textOverride = false;
    std::string attributeValue;  // at most 127 characters
    // While a drawing reference draws its file: a reference met inside it (in a block of that file)
    // is not drawn, so that a file that refers to itself cannot draw itself without end.
    bool drawingReference = false;
    // Inserts being drawn inside one another; a deeper nesting than kMaxInsertNesting is not drawn.
    int insertDepth = 0;
    // The points of a polyline whose record does not keep its vertices aligned, for the strokes.
    std::vector<double> strokePoints;
    // The extents of the blocks, as far as they are known.
    BlockExtentCache blockExtents;
    // Members walked by inserts, counted so that a long walk looks at the window's messages now
    // and then (Escape stops it while a program runs); set when it was stopped.
    std::uint64_t membersWalked = 0;
    bool walkStopped = false;
};

}  // namespace planorex
