// Block definitions: lookup, use, counts, order, and the attribute string areas.
#include "core/blocks.h"

#include <climits>
#include <cstdint>
#include <new>
#include <vector>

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

BlockEntityCounter::BlockEntityCounter(const EntityStore& store)
    : store_(store), state_(store.blockById.size(), 0), count_(store.blockById.size(), 0) {}

long BlockEntityCounter::Count(const BlockDef& block) {
    const bool marked = block.id < state_.size();
    if (marked) {
        if (state_[block.id] == 2) {
            return count_[block.id];
        }
        if (state_[block.id] == 1) {
            return 0;  // a block that uses itself counts no further
        }
        state_[block.id] = 1;
    }
    long count = 0;
    for (const EntityRecord* member = block.entities; member != nullptr; member = member->next) {
        if (member->entityClass() == kClassInsert) {
            const BlockDef* used = BlockOf(store_, *member);
            if (used != nullptr) {
                const long inner = Count(*used);
                count = inner > LONG_MAX - count ? LONG_MAX : count + inner;
            }
        } else if (count < LONG_MAX) {
            ++count;
        }
    }
    if (marked) {
        state_[block.id] = 2;
        count_[block.id] = count;
    }
    return count;
}

// Each block is looked at once, however often it is inserted, so that blocks inserting the one
// before them twice cost their members and not 2^depth walks.
bool BlockUses(const EntityStore& store, std::string_view name, const BlockDef& block) {
    std::vector<std::uint8_t> seen(store.blockById.size(), 0);
    std::vector<const BlockDef*> pending = {&block};
    if (block.id < seen.size()) {
        seen[block.id] = 1;
    }
    while (!pending.empty()) {
        const BlockDef* b = pending.back();
        pending.pop_back();
        if (b->name == name) {
            return true;
        }
        for (const EntityRecord* member = b->entities; member != nullptr; member = member->next) {
            if (member->entityClass() != kClassInsert) {
                continue;
            }
            const BlockDef* used = BlockOf(store, *member);
            if (used != nullptr && used->id < seen.size() && seen[used->id] == 0) {
                seen[used->id] = 1;
                pending.push_back(used);
            }
        }
    }
    return false;
}

long CountBlockEntities(const EntityStore& store, const BlockDef& block) {
    BlockEntityCounter counter(store);
    return counter.Count(block);
}

namespace {

// The block list during OrderBlocks: linked both ways, with order keys that grow along the list, so
// that "comes after" and "put in front of" need no walk of the list.
class BlockOrder {
  public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit BlockOrder(const EntityStore& store) {
        for (BlockDef* b = store.blocks; b != nullptr; b = b->next) {
            const std::size_t i = nodes_.size();
            nodes_.push_back({b, i == 0 ? kNone : i - 1, kNone, 0});
            if (i > 0) {
                nodes_[i - 1].next = i;
            }
            if (indexById_.size() <= b->id) {
                indexById_.resize(b->id + 1, kNone);
            }
            indexById_[b->id] = i;
        }
        head_ = nodes_.empty() ? kNone : 0;
        Relabel();
    }
    std::size_t Count() const { return nodes_.size(); }
    std::size_t Head() const { return head_; }
    std::size_t Next(std::size_t i) const { return nodes_[i].next; }
    BlockDef* Block(std::size_t i) const { return nodes_[i].block; }
    // The node of a block in the list, or kNone.
    std::size_t IndexOf(const BlockDef* b) const {
        return b != nullptr && b->id < indexById_.size() ? indexById_[b->id] : kNone;
    }
    bool ComesAfter(std::size_t block, std::size_t later) const {
        return nodes_[later].key > nodes_[block].key;
    }
    // Puts `moved` directly in front of `before`.
    void MoveInFront(std::size_t moved, std::size_t before) {
        Node& m = nodes_[moved];
        (m.prev == kNone ? head_ : nodes_[m.prev].next) = m.next;
        if (m.next != kNone) {
            nodes_[m.next].prev = m.prev;
        }
        Node& b = nodes_[before];
        m.prev = b.prev;
        m.next = before;
        (b.prev == kNone ? head_ : nodes_[b.prev].next) = moved;
        b.prev = moved;
        const std::uint64_t low = m.prev == kNone ? 0 : nodes_[m.prev].key;
        if (b.key - low < 2) {
            Relabel();
        } else {
            m.key = low + (b.key - low) / 2;
        }
    }
    void WriteBack(EntityStore& store) const {
        BlockDef** link = &store.blocks;
        for (std::size_t i = head_; i != kNone; i = nodes_[i].next) {
            *link = nodes_[i].block;
            link = &nodes_[i].block->next;
        }
        *link = nullptr;
    }

  private:
    struct Node {
        BlockDef* block;
        std::size_t prev;
        std::size_t next;
        std::uint64_t key;
    };
    // Keys spaced widely again; a move that finds no room between two keys does this.
    void Relabel() {
        std::uint64_t key = kSpacing;
        for (std::size_t i = head_; i != kNone; i = nodes_[i].next) {
            nodes_[i].key = key;
            key += kSpacing;
        }
    }
    static constexpr std::uint64_t kSpacing = std::uint64_t{1} << 32;
    std::vector<Node> nodes_;
    std::vector<std::size_t> indexById_;
    std::size_t head_ = kNone;
};

}  // namespace

void OrderBlocks(EntityStore& store) {
    BlockOrder order(store);
    // Blocks that use each other in a ring have no such order; the move budget ends the scan then.
    const long blockCount = static_cast<long>(order.Count());
    long movesLeft = blockCount * blockCount + 1;
    std::size_t block = order.Head();
    while (block != BlockOrder::kNone && movesLeft > 0) {
        std::size_t restart = BlockOrder::kNone;
        for (const EntityRecord* member = order.Block(block)->entities; member != nullptr;
             member = member->next) {
            if (member->entityClass() != kClassInsert) {
                continue;
            }
            const std::size_t used = order.IndexOf(BlockOf(store, *member));
            if (used != BlockOrder::kNone && used != block && order.ComesAfter(block, used)) {
                order.MoveInFront(used, block);
                restart = used;
                --movesLeft;
                break;
            }
        }
        // After a move the scan goes on from the moved block, which now stands before `block`.
        block = restart != BlockOrder::kNone ? restart : order.Next(block);
    }
    order.WriteBack(store);
}

BlockDef* NewBlock(EntityStore& store, SystemValues& values, std::string_view name, Point2 base) {
    BlockDef* block = new (std::nothrow) BlockDef;
    if (block == nullptr) {
        values.Switch(kFailureFlag) = 1;
        return nullptr;
    }
    values.Switch(kFailureFlag) = 0;
    block->name.assign(name.substr(0, 255));
    block->base = base;
    block->id = static_cast<std::uint32_t>(store.blockById.size());
    store.blockById.push_back(block);
    ++store.blockGeneration;
    return block;
}

void FreeBlock(EntityStore& store, BlockDef* block) {
    if (block == nullptr) {
        return;
    }
    FreeList(store, block->entities);
    ++store.blockGeneration;
    if (block->id < store.blockById.size()) {
        store.blockById[block->id] = nullptr;
    }
    if (store.lastDefinedBlock == block) {
        store.lastDefinedBlock = nullptr;
    }
    delete block;
}

void UnlinkBlock(EntityStore& store, BlockDef* block) {
    ++store.blockGeneration;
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
