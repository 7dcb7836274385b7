// Block definitions: lookup, use, counts, order, and the attribute string areas.
#include "core/blocks.h"

#include <new>

namespace planorex {

// Keeps block definitions in two places: the linked list from store.blocks, which gives their
// order and is searched by name, and the table store.blockById, through which inserts find their
// block. NewBlock enters a block in the table only and the caller links it; before FreeBlock the
// caller must take it out with UnlinkBlock. The rest walks member lists through nested inserts,
// orders the list for the file writer, and packs or unpacks the string areas of attributes.
BlockDef* FindBlock(const EntityStore& store, std::string_view name) {
    for (BlockDef* block = store.blocks; block != nullptr; block = block->next) {
        if (block->name == name) {
            return block;
        }
    }
    return nullptr;
}

BlockDef* BlockOf(const EntityStore& store, const EntityRecord& insertRecord) {
    std::uint32_t id = LoadU32(insertRecord.body() + insert::kBlock);
    // Id 0 or an id past the table gives null, and so does the id of a freed block, whose slot
    // FreeBlock has cleared. Callers must test for it.
    if (id == 0 || id >= store.blockById.size()) {
        return nullptr;
    }
    return store.blockById[id];
}

bool BlockUses(const EntityStore& store, std::string_view name, const BlockDef& block) {
    if (block.name == name) {
        return true;
    }
    for (const EntityRecord* member = block.entities; member != nullptr; member = member->next) {
        if (member->entityClass() != kClassInsert) {
            continue;
        }
        const BlockDef* used = BlockOf(store, *member);
        if (used != nullptr && BlockUses(store, name, *used)) {
            return true;
        }
    }
    return false;
}

long CountBlockEntities(const EntityStore& store, const BlockDef& block) {
    long count = 0;
    for (const EntityRecord* member = block.entities; member != nullptr; member = member->next) {
        // The insert itself is not counted: two plain members and two inserts of a block of three
        // make 2 + 3 + 3 = 8. An insert without a block adds nothing.
        if (member->entityClass() == kClassInsert) {
            const BlockDef* used = BlockOf(store, *member);
            if (used != nullptr) {
                count += CountBlockEntities(store, *used);
            }
        } else {
            ++count;
        }
    }
    return count;
}

namespace {

// True when `later` comes after `block` in the block list.
bool ComesAfter(const BlockDef* block, const BlockDef* later) {
    for (const BlockDef* b = block->next; b != nullptr; b = b->next) {
        if (b == later) {
            return true;
        }
    }
    return false;
}

// Puts `moved` (which comes after `before`) directly in front of `before`.
void MoveInFront(EntityStore& store, BlockDef* moved, BlockDef* before) {
    // Unlinking comes first because it clears the link of `moved`, which is set again at the end.
    // `before` must be in the list, since the walk below stops only there.
    UnlinkBlock(store, moved);
    if (store.blocks == before) {
        store.blocks = moved;
    } else {
        BlockDef* p = store.blocks;
        while (p->next != before) {
            p = p->next;
        }
        p->next = moved;
    }
    moved->next = before;
}

}  // namespace

void OrderBlocks(EntityStore& store) {
    // Blocks that use each other in a ring have no such order; the move budget ends the scan then.
    long blockCount = 0;
    for (BlockDef* b = store.blocks; b != nullptr; b = b->next) {
        ++blockCount;
    }
    // The square of the count plus one: three blocks allow 10 moves.
    long movesLeft = blockCount * blockCount + 1;
    BlockDef* block = store.blocks;
    while (block != nullptr && movesLeft > 0) {
        BlockDef* restart = nullptr;
        for (const EntityRecord* member = block->entities; member != nullptr; member = member->next) {
            if (member->entityClass() != kClassInsert) {
                continue;
            }
            BlockDef* used = BlockOf(store, *member);
            if (used != nullptr && used != block && ComesAfter(block, used)) {
                MoveInFront(store, used, block);
                // The moved block may itself use blocks further back, so it is scanned next;
                // `block` then follows it and is scanned again from its first member.
                restart = used;
                --movesLeft;
                break;
            }
        }
        // After a move the scan goes on from the moved block, which now stands before `block`.
        block = restart != nullptr ? restart : block->next;
    }
}

BlockDef* NewBlock(EntityStore& store, SystemValues& values, std::string_view name, Point2 base) {
    BlockDef* block = new (std::nothrow) BlockDef;
    if (block == nullptr) {
        values.Switch(kFailureFlag) = 1;
        return nullptr;
    }
    values.Switch(kFailureFlag) = 0;
    // 255 characters is the most that the length byte of a name in a drawing file can tell.
    block->name.assign(name.substr(0, 255));
    block->base = base;
    // The id is the index of the slot filled on the next line. Slots are cleared but not removed,
    // so the ids of other blocks stay valid.
    block->id = static_cast<std::uint32_t>(store.blockById.size());
    store.blockById.push_back(block);
    return block;
}

void FreeBlock(EntityStore& store, BlockDef* block) {
    if (block == nullptr) {
        return;
    }
    FreeList(store, block->entities);
    if (block->id < store.blockById.size()) {
        // Clearing the slot makes BlockOf return null for inserts that still carry this id,
        // instead of a pointer to freed memory.
        store.blockById[block->id] = nullptr;
    }
    if (store.lastDefinedBlock == block) {
        store.lastDefinedBlock = nullptr;
    }
    delete block;
}

void UnlinkBlock(EntityStore& store, BlockDef* block) {
    if (store.blocks == block) {
        store.blocks = block->next;
    } else {
        for (BlockDef* p = store.blocks; p != nullptr; p = p->next) {
            if (p->next == block) {
                p->next = block->next;
                break;
            }
        }
    }
    block->next = nullptr;
}

AttDefValues UnpackAttDef(const EntityRecord& record) {
    AttDefValues values;
    int offset = text::kStrings;
    std::string_view tag = record.ShortString(offset);
    values.attTag.assign(tag.substr(0, 127));
    // The step uses the full length of the tag, not the copy cut to 127, or the next string would
    // be read from the wrong place. Lengths 4, 0 and 6 put the flags 5 + 1 + 7 = 13 bytes behind
    // kStrings.
    offset += 1 + static_cast<int>(tag.size());
    std::string_view def = record.ShortString(offset);
    values.attDefault.assign(def);
    offset += 1 + static_cast<int>(def.size());
    std::string_view prompt = record.ShortString(offset);
    values.attPrompt.assign(prompt);
    offset += 1 + static_cast<int>(prompt.size());
    values.flagsOffset = offset;
    values.attFlags = LoadU16(record.body() + offset);
    return values;
}

bool PackAttDef(const std::string& attTag, const std::string& attDefault, const std::string& attPrompt,
                std::uint16_t attFlags, std::vector<std::uint8_t>& area) {
    area.clear();
    // Three length bytes and two flags bytes leave 251 characters for the strings together, so
    // each length also fits its byte.
    if (attTag.size() + attDefault.size() + attPrompt.size() + 3 + 2 > 256) {
        return false;
    }
    auto append = [&area](const std::string& s) {
        area.push_back(static_cast<std::uint8_t>(s.size()));
        area.insert(area.end(), s.begin(), s.end());
    };
    append(attTag);
    append(attDefault);
    append(attPrompt);
    area.push_back(static_cast<std::uint8_t>(attFlags));
    area.push_back(static_cast<std::uint8_t>(attFlags >> 8));
    return true;
}

std::vector<int> UnpackInsertValues(const EntityRecord& record) {
    int count = record.Byte(insert::kAttCount);
    std::vector<int> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    // The value strings follow 16 bytes of position per attribute. With two attributes the first
    // length byte is at kAttPositions + 32, and after a string of five characters the second is at
    // + 38.
    int offset = insert::kAttPositions + 16 * count;
    for (int i = 0; i < count; ++i) {
        offsets.push_back(offset);
        offset += 1 + record.Byte(offset);
    }
    return offsets;
}

}  // namespace planorex
