// Saving and loading drawing files. Every length in a file is checked against what remains and
// against the work record before a byte is copied, so a damaged file ends as bad content and keeps
// what was read before it. The bodies of a file of the previous version are converted in
// drawing_file_previous.cpp.
#include "core/drawing_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/blocks.h"
#include "core/core_state.h"
#include "core/drawing_file_previous.h"
#include "core/file_dialogs.h"
#include "core/file_failure.h"
#include "core/file_names.h"
#include "core/file_stream.h"
#include "core/kept_extents.h"
#include "core/message_boxes.h"
#include "core/record_check.h"
#include "core/shell.h"
#include "core/texts_file.h"
#include "platform/file_layer.h"

namespace planorex {

namespace {

constexpr int kSwitchesLength = 12;    // switches 57..68
constexpr int kIntegersLength = 1320;  // integers 437..766
constexpr int kRealsLength = 1368;     // reals 1328..1498
constexpr int kExtentsLength = 32;
constexpr int kFirstStoredSwitch = 57;
constexpr int kFirstStoredInteger = 437;
constexpr int kFirstStoredReal = 1328;
constexpr int kBlockHeaderFixed = 17;  // base point and name length byte
// A length byte and eight characters, padded.
constexpr int kOldBlockNameBytes = 9;

void SetStatus(CoreState& state, int code) {
    state.values.Integer(kIoStatus) = code;
}

// The host keeps no hidden attribute; the drawing stays visible whatever switch 36 says.
void SetHiddenAttribute(const std::string& /*storedName*/, bool /*hidden*/) {}

std::uint64_t Now(CoreState& state) {
    return state.host != nullptr ? state.host->TickCount() : 0;
}

// ---------------------------------------------------------------------------------------------
// Writing

void WriteShortString(FileWriter& out, std::string_view s) {
    // The length has to fit one byte, so a longer string is cut to 255 characters.
    std::size_t n = std::min<std::size_t>(s.size(), 255);
    out.WriteByte(static_cast<std::uint8_t>(n));
    out.Write(s.data(), n);
}

void WriteItem(FileWriter& out, const EntityStore& store, const EntityRecord& record, bool withTag) {
    int bodySize = BodySize(record);
    if (bodySize == 0) {
        return;  // an invalid record has no file image
    }
    // The word counts the tag and the body but not the block name written behind an insert;
    // ReadItem fetches that name separately.
    out.WriteWord(static_cast<std::int16_t>(bodySize + (withTag ? 4 : 0)));
    if (withTag) {
        out.Write(record.tagBytes, 4);
    }
    const std::uint8_t* body = record.body();
    if (record.entityClass() != kClassInsert) {
        out.Write(body, static_cast<std::size_t>(bodySize));
        return;
    }
    // The block link means nothing in a file: zeros there, and the block's name after the item.
    static constexpr std::uint8_t kNoLink[4] = {0, 0, 0, 0};
    out.Write(body, insert::kBlock);
    out.Write(kNoLink, 4);
    out.Write(body + insert::kBlock + 4, static_cast<std::size_t>(bodySize - insert::kBlock - 4));
    const BlockDef* block = BlockOf(store, record);
    // An insert whose block is gone gets an empty name, so the length byte that the reader expects
    // is still there.
    WriteShortString(out, block != nullptr ? std::string_view(block->name) : std::string_view());
}

void WriteBlock(FileWriter& out, const EntityStore& store, const BlockDef& block) {
    std::size_t n = std::min<std::size_t>(block.name.size(), 255);
    // The minus sign tells a block header from an item. A name of four characters gives -(17 + 4)
    // = -21, and the reader checks this against the name's own length byte.
    out.WriteWord(static_cast<std::int16_t>(-(kBlockHeaderFixed + static_cast<int>(n))));
    std::uint8_t base[16];
    StoreReal(base, block.base.x);
    StoreReal(base + 8, block.base.y);
    out.Write(base, 16);
    WriteShortString(out, block.name);
    for (const EntityRecord* member = block.entities; member != nullptr; member = member->next) {
        if (!member->Has(kErased)) {
            // Block members are written without a tag even when the drawing entities carry one,
            // and ReadItem expects the same.
            WriteItem(out, store, *member, false);
        }
    }
}

void WriteSection(FileWriter& out, bool full, const void* data, int length) {
    // The word 0 keeps the section's place in the file; on loading its length differs from the
    // expected one, so the program's own values stay.
    if (!full) {
        out.WriteWord(0);
        return;
    }
    out.WriteWord(static_cast<std::int16_t>(length));
    out.Write(data, static_cast<std::size_t>(length));
}

// ---------------------------------------------------------------------------------------------
// Reading

enum class ItemResult { Kept, Dropped, Bad, MemoryOut };

// Block names are looked up by their bytes without making a string of them.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct Loader {
    CoreState& state;
    EntityStore& store;
    SystemValues& values;
    FileReader reader;
    EntityRecord* reference = nullptr;
    int drawMode = 0;
    bool current = true;                  // file of the current version
    bool tags = false;                    // drawing entities carry tags
    bool keepTags = false;                // and their values are kept
    std::vector<std::uint8_t> workImage;  // the 4116-byte work record
    EntityRecord* work = nullptr;
    std::string nameRead;  // the block name after an insert
    struct IndexedBlock {
        BlockDef* block = nullptr;
        bool addedByLoad = false;
    };
    std::unordered_map<std::string, IndexedBlock, NameHash, std::equal_to<>> blockIndex;
    static constexpr int kItemsPerPoll = 16384;
    int itemsSincePoll = 0;

    Loader(CoreState& s) : state(s), store(s.store), values(s.values) {
        workImage.resize(kBodyOffset + kMaxBodySize + 16);
        work = reinterpret_cast<EntityRecord*>(workImage.data());
        work->next = nullptr;
    }

    // Skips a section by its length word; false on a negative length or a short file.
    bool SkipSection() {
        std::int16_t length;
        return reader.ReadWord(length) && length >= 0 && reader.Skip(static_cast<std::size_t>(length));
    }

    // Reads a section into `target` when `take` is set and its length is `expected`, else skips it.
    // A section of reals taken is refused (false) when one of them is not finite: NaN and infinite
    // settings such as the view's scale and origin would keep the view from culling anything.
    bool ReadSection(bool take, int expected, void* target, bool reals = false) {
        std::int16_t length;
        if (!reader.ReadWord(length) || length < 0) {
            return false;
        }
        if (!take || length != expected) {
            return reader.Skip(static_cast<std::size_t>(length));
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
        if (!reader.Read(bytes.data(), bytes.size())) {
            return false;
        }
        for (std::size_t at = 0; reals && at + 8 <= bytes.size(); at += 8) {
            if (!std::isfinite(LoadReal(bytes.data() + at))) {
                return false;
            }
        }
        std::memcpy(target, bytes.data(), bytes.size());
        return true;
    }

    // Offers a replacement for a drawing reference whose file does not exist; false when the
    // reference is dropped.
    bool FindReferencedFile(int& bodySize) {
        std::string name(DrawingRefView{work}.fileName());
        std::string previousChoice;
        while (!FileExists(name)) {
            if (state.shell != nullptr) {
                state.shell->SetStatusText(Message(state, kMessageMissingReference) + name);
            }
            std::string chosen = ShowOpenDialog(state, name, kDrawingFilter);
            if (chosen.empty()) {
                return false;
            }
            ResolveFileName(state, ".QVD", chosen);
            // A dialog that keeps offering the same missing file would ask for ever.
            if (chosen.empty() || chosen == previousChoice) {
                return false;
            }
            previousChoice = chosen;
            // The name has a single length byte in the body, so it is cut to 255 characters before
            // it is written there.
            name = chosen.substr(0, 255);
            std::uint8_t* body = work->body();
            body[drawing_ref::kFileName] = static_cast<std::uint8_t>(name.size());
            std::memcpy(body + drawing_ref::kFileName + 1, name.data(), name.size());
            // The new name changes the length of the body, and the caller needs the new size to
            // keep a copy.
            bodySize = BodySize(*work);
        }
        return true;
    }

    // The block of that name a load sees: the first in the block list. The index holds the blocks
    // that were there before the load (the first of each name) and is told of every block the load
    // adds, which come in front of those in file order; so no lookup walks the list.
    BlockDef* FindLoadedBlock(std::string_view name) {
        auto it = blockIndex.find(name);
        return it == blockIndex.end() ? nullptr : it->second.block;
    }
    void IndexBlocks() {
        for (BlockDef* block = store.blocks; block != nullptr; block = block->next) {
            blockIndex.try_emplace(block->name, IndexedBlock{block, false});
        }
    }
    void NoteAddedBlock(BlockDef* block) {
        IndexedBlock& entry = blockIndex[block->name];
        if (entry.block == nullptr || !entry.addedByLoad) {
            entry = IndexedBlock{block, true};
        }
    }

    // Reads one item of length word `length` and checks it. A kept item of a current file goes
    // straight from the read buffer into a record of exactly its size, given in `direct`, when the
    // caller asks for one; otherwise (an old file, a drawing reference, a drawn reference's entity)
    // it is in the work record.
    ItemResult ReadItem(std::int16_t length, bool drawingEntity, int& bodySize,
                        EntityRecord** direct = nullptr) {
        bool withTag = drawingEntity && tags;
        if (direct != nullptr) {
            *direct = nullptr;
        }
        if (length <= 0 || length > kMaxRecordSize) {
            return ItemResult::Bad;
        }
        const std::uint8_t* raw = reader.Peek(static_cast<std::size_t>(length));
        if (raw == nullptr) {
            return ItemResult::Bad;
        }
        const std::uint8_t* rawBody = raw + (withTag ? 4 : 0);
        int rawLength = length - (withTag ? 4 : 0);
        if (rawLength < 4) {
            return ItemResult::Bad;
        }
        float tag = 0.0f;
        if (withTag && keepTags) {
            tag = LoadFloat(raw);
        }
        int size = length + (withTag ? 4 : kRecordOverhead);  // in-memory size
        std::uint8_t entityClass = rawBody[0] & 0xF0;
        if (!current) {
            int growth = OldClassGrowth(entityClass, drawingEntity);
            if (growth == 0) {
                return ItemResult::Bad;
            }
            size += growth;
        }
        if (size > kMaxRecordSize) {
            return ItemResult::Bad;
        }
        bodySize = size - kRecordOverhead;
        EntityRecord* target = work;
        if (current) {
            if (BodySizeWithin(rawBody, bodySize) != bodySize || !HasOnlyFiniteReals(rawBody, bodySize)) {
                return ItemResult::Bad;
            }
            if (entityClass == kClassSpacePoly || entityClass == kClassBitmapRef) {
                reader.Consume(static_cast<std::size_t>(length));
                return ItemResult::Dropped;
            }
            if (direct != nullptr && entityClass != kClassDrawingRef) {
                if (AllocateRecordToFill(store, values, size, target)) {
                    return ItemResult::MemoryOut;
                }
                *direct = target;
            }
            std::memcpy(target->body(), rawBody, static_cast<std::size_t>(rawLength));
            reader.Consume(static_cast<std::size_t>(length));
        } else {
            int converted = ConvertOldBody(rawBody, rawLength, work->body(), values);
            reader.Consume(static_cast<std::size_t>(length));
            if (converted != bodySize || BodySizeWithin(work->body(), bodySize) != bodySize ||
                !HasOnlyFiniteReals(work->body(), bodySize)) {
                return ItemResult::Bad;
            }
        }
        target->setTag(tag);
        target->next = nullptr;
        // A record taken from the buffer that is dropped after all goes back.
        auto drop = [&](ItemResult result) {
            if (target != work) {
                FreeRecord(store, target);
                *direct = nullptr;
            }
            return result;
        };

        switch (entityClass) {
            case kClassFlatPoly: {
                FlatPolyView poly{target};
                if (poly.lastVertex() > 0 && poly.lineStyle() == 7) {
                    poly.setStyle(static_cast<std::uint8_t>((poly.style() & 0xF8) | 1));
                }
                break;
            }
            case kClassArc: {
                ArcView arcView{target};
                if (arcView.lineStyle() > 6) {
                    arcView.setLineStyle(1);
                }
                break;
            }
            case kClassSpacePoly:
            case kClassBitmapRef:
                return drop(ItemResult::Dropped);
            case kClassInsert: {
                std::string_view name;
                if (current) {
                    const std::uint8_t* n = reader.Peek(1);
                    const std::uint8_t* bytes = n == nullptr ? nullptr : reader.Peek(1 + std::size_t{*n});
                    if (bytes == nullptr) {
                        return drop(ItemResult::Bad);
                    }
                    nameRead.assign(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
                    reader.Consume(1 + std::size_t{bytes[0]});
                } else {
                    std::uint8_t padded[kOldBlockNameBytes];
                    if (!reader.Read(padded, kOldBlockNameBytes)) {
                        return drop(ItemResult::Bad);
                    }
                    nameRead.assign(reinterpret_cast<const char*>(padded + 1),
                                    std::min<int>(padded[0], kOldBlockNameBytes - 1));
                }
                name = nameRead;
                BlockDef* block = FindLoadedBlock(name);
                if (block == nullptr) {
                    ShowErrorBox(state, Message(state, kMessageMissingBlock) + std::string(name));
                    return drop(ItemResult::Dropped);
                }
                InsertView{target}.setBlockId(block->id);
                break;
            }
            case kClassDrawingRef:
                if (drawingEntity && reference == nullptr && !FindReferencedFile(bodySize)) {
                    return ItemResult::Dropped;
                }
                break;
            default:
                break;
        }
        target->SetFlag(kSelected | kPrevious | kUnusedFlag, false);
        return ItemResult::Kept;
    }

    // Every so many items a load looks at the window's messages, so that Escape (a stop request
    // of the running program) can end a long load; what was read until then stays.
    bool StopWanted() {
        if (++itemsSincePoll < kItemsPerPoll) {
            return false;
        }
        itemsSincePoll = 0;
        if (state.host != nullptr) {
            state.host->ProcessMessages();
        }
        return store.hooks.stopWanted && store.hooks.stopWanted(state);
    }

    EntityRecord* KeepCopy(int bodySize) {
        return MakeRecord(store, values, work->body(), bodySize, work->tag());
    }

    // A drawing entity of a referenced drawing: follows the reference's properties, then is drawn.
    void DrawReferenced() {
        if (work->entityClass() == kClassDrawingRef) {
            store.drawingRefMet = true;  // a nested reference is not drawn
            return;
        }
        if (reference->Has(kSelected)) {
            work->SetFlag(kSelected, true);
        }
        // Layer 0 follows the reference, while colour or width 0 in the reference leaves the
        // entity's own. With a reference of layer 5, colour 0 and width 2, an entity of layer 0,
        // colour 3 and width 1 is drawn with 5, 3 and 2.
        if (work->layer() == 0) {
            work->setLayer(reference->layer());
        }
        if (reference->colour() != 0) {
            work->setColour(reference->colour());
        }
        if (reference->width() != 0) {
            work->setWidth(reference->width());
        }
        if (store.hooks.drawReferencedEntity) {
            store.hooks.drawReferencedEntity(state, *work, *reference, drawMode);
        }
    }
};

// Links what a load adds into a list in file order: behind `last`, the item it added before, or at
// the front of the list for its first; the item becomes `last`.
template <typename T>
void LinkInFileOrder(T*& head, T*& last, T* item) {
    // Loading A and then B into a list that starts with X gives A, X and then A, B, X. `last` must
    // start as null for each load.
    if (last == nullptr) {
        item->next = head;
        head = item;
    } else {
        item->next = last->next;
        last->next = item;
    }
    last = item;
}

}  // namespace

bool SaveDrawing(CoreState& state, const std::string& blockName, const std::string& fileName,
                 bool automatic) {
    EntityStore& store = state.store;
    SystemValues& values = state.values;
    BlockDef* named = nullptr;
    if (!blockName.empty()) {
        named = FindBlock(store, blockName);
        if (named == nullptr) {
            return false;
        }
    }
    std::string name = fileName;
    ResolveFileName(state, ".QVD", name);
    if (name.empty()) {
        return false;
    }

    // The new file is written beside the drawing under a temporary name and takes the name only
    // when it is whole on the disk; the old file becomes the one backup (PLAN.QVD gives PLAN.QV~)
    // at that moment. Until then the drawing and its backup are untouched, so a failure or a kill
    // at any point leaves the last good drawing under its own name.
    std::string backup = name;
    backup.back() = '~';

    FileWriter out;
    int code = out.Create(HostPath(name));
    if (code != kIoOk) {
        ShowSaveFailure(state, name, code);
        return false;
    }

    out.Write(kDrawingHeader.data(), kDrawingHeader.size());
    static constexpr std::uint8_t kSection2[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    out.WriteWord(8);
    out.Write(kSection2, 8);
    out.WriteWord(0);

    bool full = values.Switch(kWriteSettings) != 0;
    bool hasExtents = false;
    if (full && store.hooks.makePreview) {
        std::string bitmapName;
        if (values.Switch(kWritePreview) != 0) {
            bitmapName = name;
            ResolveFileName(state, ".BMP", bitmapName);
        }
        hasExtents = store.hooks.makePreview(state, bitmapName);
    }
    if (hasExtents) {
        std::uint8_t extents[kExtentsLength];
        for (int i = 0; i < 4; ++i) {
            StoreReal(extents + 8 * i, values.Real(kExtentsMinX + i));
        }
        WriteSection(out, true, extents, kExtentsLength);
    } else {
        out.WriteWord(0);
    }
    bool withTags = (values.Integer(kFileFormatSwitches) & kWriteTags) != 0;
    out.WriteWord(withTags ? 4 : 0);
    WriteSection(out, full, &values.switches[kFirstStoredSwitch], kSwitchesLength);
    WriteSection(out, full, &values.integers[kFirstStoredInteger - kIntegerBase], kIntegersLength);
    WriteSection(out, full, &values.reals[kFirstStoredReal - kRealBase], kRealsLength);
    WriteSection(out, full, values.lineTypes.data(), kLineTypeTableSize);
    out.WriteWord(0);

    OrderBlocks(store);
    for (const BlockDef* block = store.blocks; block != nullptr; block = block->next) {
        if (named != nullptr && !BlockUses(store, block->name, *named)) {
            continue;
        }
        WriteBlock(out, store, *block);
        if (block == named) {
            break;
        }
    }
    out.WriteWord(0);

    if (named == nullptr) {
        for (const EntityRecord* record = store.head; record != nullptr; record = record->next) {
            if (!record->Has(kErased)) {
                WriteItem(out, store, *record, withTags);
            }
        }
    }

    code = out.Close(HostPath(backup));
    SetStatus(state, code);
    if (code != kIoOk) {
        ShowSaveFailure(state, name, code);
        return false;
    }
    if (named == nullptr && !automatic && name != store.currentFileName) {
        if (values.Switch(kHideOpenDrawing) != 0) {
            SetHiddenAttribute(store.currentFileName, false);
        }
        store.currentFileName = name.substr(0, 127);
    }
    if (named == nullptr) {
        values.Switch(kDrawingModified) = 0;
        store.autosavedSeparately = automatic && name != store.currentFileName;
        if (values.Switch(kHideOpenDrawing) != 0) {
            SetHiddenAttribute(name, true);
        }
        store.lastSaveTick = Now(state);
    }
    return true;
}

LoadResult LoadDrawing(CoreState& state, EntityRecord* reference, int drawMode, const std::string& blockName,
                       const std::string& fileName) {
    LoadResult result;
    EntityStore& store = state.store;
    SystemValues& values = state.values;
    std::string name = fileName;
    ResolveFileName(state, ".QVD", name);
    if (name.empty()) {
        return result;
    }
    Loader loader(state);
    loader.reference = reference;
    loader.drawMode = drawMode;
    int code = loader.reader.Open(HostPath(name));
    if (code != kIoOk) {
        SetStatus(state, code);
        return result;
    }
    SetStatus(state, kIoOk);

    char header[22];
    if (!loader.reader.Read(header, sizeof header)) {
        std::memset(header, 0, sizeof header);
    }
    std::string_view headerView(header, sizeof header);
    if (headerView == kDrawingHeader) {
        loader.current = true;
    } else if (headerView == kPreviousDrawingHeader) {
        loader.current = false;
    } else {
        loader.reader.Close();
        ShowErrorBox(state, Message(state, kMessageBadDrawing));
        SetStatus(state, kIoWrongHeader);
        return result;
    }
    result.opened = true;
    store.drawingRefMet = false;

    bool settingsMode =
        reference == nullptr && values.Switch(kLoadReplacesSettings) != 0 && blockName.empty();
    bool bad = false;
    bool memoryOut = false;
    FileReader& in = loader.reader;

    // Sections 2 to 10.
    bool sectionsRead = [&] {
        if (!loader.SkipSection() || !loader.SkipSection()) {
            return false;
        }
        std::uint8_t extents[kExtentsLength];
        // The extents computation draws references too; it must not see the stored extents.
        bool takeExtents = reference != nullptr && !store.hooks.computingExtents;
        std::int16_t length;
        if (!in.ReadWord(length) || length < 0) {
            return false;
        }
        if (takeExtents && length == kExtentsLength) {
            if (!in.Read(extents, kExtentsLength)) {
                return false;
            }
            for (int i = 0; i < 4; ++i) {
                values.Real(kExtentsMinX + i) = LoadReal(extents + 8 * i);
            }
        } else if (!in.Skip(static_cast<std::size_t>(length))) {
            return false;
        }
        std::int16_t tagWord;
        if (!in.ReadWord(tagWord)) {
            return false;
        }
        loader.tags = tagWord != 0;
        std::int32_t& formats = values.Integer(kFileFormatSwitches);
        formats = loader.tags ? (formats | kLastFileHadTags) : (formats & ~kLastFileHadTags);
        loader.keepTags = loader.tags && (formats & kKeepTags) != 0;
        bool takeSettings = settingsMode && loader.current;
        return loader.ReadSection(takeSettings, kSwitchesLength, &values.switches[kFirstStoredSwitch]) &&
               loader.ReadSection(takeSettings, kIntegersLength,
                                  &values.integers[kFirstStoredInteger - kIntegerBase]) &&
               loader.ReadSection(takeSettings, kRealsLength, &values.reals[kFirstStoredReal - kRealBase],
                                  true) &&
               loader.ReadSection(settingsMode, kLineTypeTableSize, values.lineTypes.data()) &&
               loader.SkipSection();
    }();
    bad = !sectionsRead;

    bool wasEmpty = false;
    std::vector<BlockDef*> added;
    if (!bad) {
        if (settingsMode) {
            FixLayerStyles(values);
            if (values.Switch(kHideOpenDrawing) != 0 && name != store.currentFileName) {
                SetHiddenAttribute(store.currentFileName, false);
            }
            store.currentFileName = name.substr(0, 127);
            values.Switch(kLoadReplacesSettings) = 0;
            if (loader.current && values.hooks != nullptr) {
                values.hooks->RefreshPanels();
                values.hooks->ViewValuesChanged();
            }
        }
        if (reference == nullptr) {
            CommitAndMark(state);
        }
        wasEmpty = store.head == nullptr && store.blocks == nullptr;
        if (reference == nullptr && store.head == nullptr) {
            StartKeptExtents(store, values);  // with the layers the drawing brought
        }
    }

    // Block definitions.
    loader.IndexBlocks();
    bool stopped = false;
    bool stopAfterNamedBlock = false;
    BlockDef* addedTail = nullptr;
    std::int16_t word = 0;
    if (!bad && !in.ReadWord(word)) {
        bad = true;
    }
    while (!bad && !memoryOut && word < 0) {
        std::string blockNameRead;
        Point2 base;
        std::uint8_t bytes[16];
        if (loader.current) {
            int headerLength = -static_cast<int>(word);
            std::uint8_t n;
            if (headerLength < kBlockHeaderFixed || headerLength > kBlockHeaderFixed + 255 ||
                !in.Read(bytes, 16) || !in.Read(&n, 1) || n != headerLength - kBlockHeaderFixed) {
                bad = true;
                break;
            }
            blockNameRead.resize(n);
            if (!in.Read(blockNameRead.data(), n)) {
                bad = true;
                break;
            }
        } else {
            std::uint8_t padded[kOldBlockNameBytes];
            if (!in.Read(padded, kOldBlockNameBytes) || !in.Read(bytes, 16)) {
                bad = true;
                break;
            }
            blockNameRead.assign(reinterpret_cast<const char*>(padded + 1),
                                 std::min<int>(padded[0], kOldBlockNameBytes - 1));
        }
        if (!IsFiniteReal(bytes) || !IsFiniteReal(bytes + 8)) {
            bad = true;
            break;
        }
        base = {LoadReal(bytes), LoadReal(bytes + 8)};

        BlockDef* block = nullptr;
        if (reference != nullptr || loader.FindLoadedBlock(blockNameRead) == nullptr) {
            block = NewBlock(store, values, blockNameRead, base);
            if (block == nullptr) {
                memoryOut = true;
                break;
            }
        } else {
            WarnExistingBlock(state, blockNameRead);  // asks while switch 44 is on
        }

        // Members. The block joins the list only when they are read, so no member can refer to it.
        EntityRecord* tail = nullptr;
        if (!in.ReadWord(word)) {
            bad = true;
        }
        while (!bad && word > 0) {
            int bodySize = 0;
            EntityRecord* record = nullptr;
            ItemResult item = loader.ReadItem(word, false, bodySize, block != nullptr ? &record : nullptr);
            if (item == ItemResult::Bad) {
                bad = true;
                break;
            }
            if (item == ItemResult::MemoryOut) {
                memoryOut = true;
                break;
            }
            if (item == ItemResult::Kept && block != nullptr) {
                if (record == nullptr) {
                    record = loader.KeepCopy(bodySize);
                }
                if (record == nullptr) {
                    memoryOut = true;
                    break;
                }
                (tail == nullptr ? block->entities : tail->next) = record;
                tail = record;
            }
            if (!in.ReadWord(word)) {
                bad = true;
            }
        }
        if (block != nullptr) {
            LinkInFileOrder(store.blocks, addedTail, block);
            added.push_back(block);
            loader.NoteAddedBlock(block);
        }
        if (loader.StopWanted()) {
            stopped = true;
            break;
        }
        if (!blockName.empty() && blockNameRead == blockName) {
            stopAfterNamedBlock = true;
            break;
        }
    }
    if (!bad && !memoryOut && !stopped && !stopAfterNamedBlock && word > 0) {
        bad = true;  // the block definitions must end with a word 0
    }

    // Drawing entities, in file order in front of the undo mark.
    if (!bad && !memoryOut && !stopped && !stopAfterNamedBlock && blockName.empty()) {
        EntityRecord* lastLoaded = nullptr;
        // Into an empty drawing the records are drawn at the end, all at once, while they are
        // records the list walk draws as the loader would (not erased, no drawing reference).
        bool drawAtEnd = reference == nullptr && drawMode == 0 && store.head == nullptr &&
                         store.hooks.drawLoadedEntity && store.hooks.drawLoadedList;
        while (!in.AtEnd()) {
            if (!in.ReadWord(word)) {
                bad = true;
                break;
            }
            if (word < 0) {
                break;
            }
            if (loader.StopWanted()) {
                stopped = true;
                break;
            }
            int bodySize = 0;
            EntityRecord* record = nullptr;
            ItemResult item = loader.ReadItem(word, true, bodySize, reference == nullptr ? &record : nullptr);
            if (item == ItemResult::Bad) {
                bad = true;
                break;
            }
            if (item == ItemResult::MemoryOut) {
                memoryOut = true;
                break;
            }
            if (item != ItemResult::Kept) {
                continue;
            }
            if (reference != nullptr) {
                loader.DrawReferenced();
                continue;
            }
            if (record == nullptr) {
                record = loader.KeepCopy(bodySize);
            }
            if (record == nullptr) {
                memoryOut = true;
                break;
            }
            LinkInFileOrder(store.head, lastLoaded, record);
            KeepAdded(store, *record);
            ++result.entitiesAdded;
            if (drawAtEnd && (record->entityClass() == kClassDrawingRef || record->Has(kErased))) {
                // The records before it are drawn now, and the rest one by one as they come.
                drawAtEnd = false;
                for (EntityRecord* r = store.head; r != record; r = r->next) {
                    store.hooks.drawLoadedEntity(state, *r, drawMode);
                }
            }
            if (drawAtEnd) {
                continue;
            }
            if (record->entityClass() == kClassDrawingRef) {
                store.drawingRefMet = true;
            } else if (store.hooks.drawLoadedEntity) {
                store.hooks.drawLoadedEntity(state, *record, drawMode);
            }
        }
        if (drawAtEnd && result.entitiesAdded > 0) {
            store.hooks.drawLoadedList(state);
        }
        if (in.Failed()) {
            bad = true;
        }
    }
    in.Close();
    if (settingsMode && values.Switch(kHideOpenDrawing) != 0) {
        SetHiddenAttribute(name, true);
    }

    // Blocks of a referenced drawing are not kept; an import keeps the named block and what it uses.
    if (reference != nullptr || !blockName.empty()) {
        const BlockDef* named = reference == nullptr ? FindBlock(store, blockName) : nullptr;
        std::vector<BlockDef*> kept;
        std::vector<BlockDef*> dropped;
        for (BlockDef* block : added) {
            bool keep = named != nullptr && BlockUses(store, block->name, *named);
            (keep ? kept : dropped).push_back(block);
        }
        for (BlockDef* block : dropped) {
            UnlinkBlock(store, block);
        }
        for (BlockDef* block : dropped) {
            FreeBlock(store, block);
        }
        added = kept;
    }
    result.blocksAdded = static_cast<long>(added.size());

    // The message boxes shown on the way set IoStatus for their pictures; the load's result wins.
    SetStatus(state, kIoOk);
    if (bad) {
        ShowErrorBox(state, Message(state, kMessageBadDrawing));
        SetStatus(state, kIoBadContent);
        result.badContent = true;
    }
    if (reference == nullptr) {
        values.Switch(kAskExistingBlocks) = 1;
        if (result.blocksAdded > 0) {
            values.Switch(kDrawingModified) = 1;
        }
        if (result.entitiesAdded > 0) {
            SetUndoLabel(state, kUndoLoad);
        }
        if (settingsMode && wasEmpty) {
            values.Switch(kDrawingModified) = 0;
            store.lastSaveTick = Now(state);
        }
    }
    result.drawingRefMet = store.drawingRefMet;
    result.stopped = stopped;
    return result;
}

void DrawLoadedDrawingReferences(CoreState& state, int drawMode) {
    EntityStore& store = state.store;
    if (!store.hooks.drawLoadedEntity) {
        return;
    }
    for (EntityRecord* record = store.head; record != nullptr && record != store.undoMark;
         record = record->next) {
        if (record->entityClass() == kClassDrawingRef && !record->Has(kErased)) {
            store.hooks.drawLoadedEntity(state, *record, drawMode);
        }
    }
}

void AutoSaveIfDue(CoreState& state) {
    EntityStore& store = state.store;
    SystemValues& values = state.values;
    if (!state.startupDone || values.Switch(kDrawingModified) == 0) {
        return;
    }
    std::int64_t interval = values.Integer(kAutosaveInterval);
    if (interval == 0) {
        return;
    }
    std::int64_t seconds = interval < 0 ? -interval : interval;
    std::uint64_t now = Now(state);
    if (now < store.lastSaveTick || now - store.lastSaveTick < static_cast<std::uint64_t>(seconds) * 1000) {
        return;
    }
    if (state.shell != nullptr) {
        state.shell->SetStatusText("AutoSave\x85");
    }
    if (state.host != nullptr) {
        state.host->ProcessMessages();
    }
    if (!SaveDrawing(state, "", interval > 0 ? store.currentFileName : std::string("AUTOSAVE"), true)) {
        // The box has named the cause; the next attempt waits for the next interval instead of
        // coming back after every command.
        store.lastSaveTick = Now(state);
    }
}

}  // namespace planorex
