// Block definitions in the store: lookup, use and member counts, the order the file writer needs,
// and the string areas of attribute definitions and inserts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/entity_store.h"

namespace planorex {

// First block whose name equals `name` byte for byte (case matters), or null.
BlockDef* FindBlock(const EntityStore& store, std::string_view name);
// The block an InsertRecord refers to, or null.
BlockDef* BlockOf(const EntityStore& store, const EntityRecord& insertRecord);
// True if `block` is named `name` or an insert among its members refers, directly or through nested
// inserts, to a block so named.
bool BlockUses(const EntityStore& store, std::string_view name, const BlockDef& block);
// Member entities, each nested insert counting as the entities of its block, recursively.
long CountBlockEntities(const EntityStore& store, const BlockDef& block);
// The same for many blocks in a row: each block's count is worked out once (while the blocks stay
// as they are).
class BlockEntityCounter {
  public:
    explicit BlockEntityCounter(const EntityStore& store);
    long Count(const BlockDef& block);

  private:
    const EntityStore& store_;
    std::vector<std::uint8_t> state_;  // per block id: 0 not counted, 1 being counted, 2 done
    std::vector<long> count_;
};
// Reorders the block list so that every block referenced by an insert inside another block comes
// before that block.
void OrderBlocks(EntityStore& store);

// A new block with a fresh id, not yet linked into the block list; null when memory ran out (the
// failure flag is set).
BlockDef* NewBlock(EntityStore& store, SystemValues& values, std::string_view name, Point2 base);
// Frees the block's members and the block itself; the block must already be out of the list.
void FreeBlock(EntityStore& store, BlockDef* block);
// Takes the block out of the block list (it is not freed).
void UnlinkBlock(EntityStore& store, BlockDef* block);

// The four values of an attribute definition.
struct AttDefValues {
    std::string attTag;  // cut to 127 characters
    std::string attDefault;
    std::string attPrompt;
    std::uint16_t attFlags = 0;
    int flagsOffset = 0;  // body offset of the flags word
};
AttDefValues UnpackAttDef(const EntityRecord& record);
// Builds the string area of an attribute definition; false (and `area` empty) when the three
// strings with their length bytes and the flags word exceed 256 bytes.
bool PackAttDef(const std::string& attTag, const std::string& attDefault, const std::string& attPrompt,
                std::uint16_t attFlags, std::vector<std::uint8_t>& area);

// Body offsets of the length bytes of the `attCount` value strings of an InsertRecord.
std::vector<int> UnpackInsertValues(const EntityRecord& record);

}  // namespace planorex
