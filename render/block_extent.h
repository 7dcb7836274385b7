// What the drawing knows of a block without walking its members: the box they cover in the block's
// own coordinates, computed once per block while the store's blocks stay as they are. An insert
// whose placed box covers less than a pixel is drawn as that pixel, one wholly beside the window is
// not walked, and the extents device takes the box of an unrotated insert whole.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

namespace planorex {

struct RenderState;
struct BlockDef;
struct EntityRecord;

struct BlockExtent {
    // Every member has a box that holds whatever it draws (no point markers, line types, texts,
    // dimensions, references, nor nested inserts turned by an angle).
    bool known = false;
    // And the box is what the extents device takes from the members: polylines other than hatches
    // and nested inserts without angle or mirroring only.
    bool exact = false;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    // The layers of the members and of nested inserts, with 0 for "the layer of the insert".
    std::bitset<256> layers;
};

// The block's extent, or null when it is not known.
const BlockExtent* KnownBlockExtent(RenderState& state, const BlockDef& block);

struct PlacedBox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};
// The box of the extent where the insert places it (scaled about its position, turned by its angle).
PlacedBox PlaceExtent(const BlockExtent& extent, const BlockDef& block, const EntityRecord& insert);

// The cache behind KnownBlockExtent, one entry per block id.
struct BlockExtentCache {
    std::uint64_t generation = 0;  // the store's block generation it was made for
    bool turnsAndScalesInserts = false;
    std::vector<std::uint8_t> state;  // per block id: 0 not computed, 1 being computed, 2 done
    std::vector<BlockExtent> extents;
};

}  // namespace planorex
