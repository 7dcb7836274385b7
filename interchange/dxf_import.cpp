// DXF import: a forward reader of groups with a small state machine per entity kind. Every entity
// is made by a creation operation from the import's current properties; members of a block
// definition are then moved from the head of the entity list into the block.
#include "interchange/dxf_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/file_names.h"
#include "core/message_boxes.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "interchange/dxf_encoding.h"
#include "interchange/dxf_importer.h"
#include "interchange/dxf_log.h"
#include "interchange/dxf_reader.h"
#include "platform/user_folders.h"
#include "render/entity_draw.h"
#include "render/grid.h"
#include "render/record_transform.h"
#include "render/view.h"

namespace planorex {

long DxfImportReport::SkippedTotal() const {
    long total = 0;
    for (const auto& [name, n] : skipped) {
        total += n;
    }
    return total;
}

namespace dxf {

namespace {

// Files from this size on show their progress in the status bar.
constexpr std::int64_t kProgressFileSize = 1 << 20;
// Groups read between two looks at the window (Escape, progress).
constexpr long kGroupsPerPoll = 4096;

}  // namespace

Importer::Importer(EditorState& state)
    : state_(state), values_(state.values), drawingEnabled_(state.values.Switch(kDrawingEnabled)) {
    // The blocks are found by name through an index; the first of equal names wins, as in the list.
    for (BlockDef* b = state.store.blocks; b != nullptr; b = b->next) {
        blockIndex_.emplace(b->name, b);
    }
}

BlockDef* Importer::FindBlockByName(const std::string& name) const {
    const auto found = blockIndex_.find(name);
    return found == blockIndex_.end() ? nullptr : found->second;
}

// Lets the window handle its messages now and then: Escape stops the import, keeping what was read;
// a large file shows how much of it has been read.
void Importer::Poll() {
    groupsSincePoll_ = 0;
    if (state_.host != nullptr) {
        state_.host->ProcessMessages();
    }
    if (state_.interpreter.stopRequest) {
        cancelled = true;
        return;
    }
    if (state_.shell == nullptr) {
        return;
    }
    std::string text;
    if (retrying_) {
        text = "DXF import: " + std::to_string(blocksRetried_) + " blocks read again";
    } else if (fileSize >= kProgressFileSize) {
        std::int64_t position = 0;
        DxfReaderPosition(reader, position);
        text = "DXF import: " + std::to_string(position * 100 / fileSize) + " %";
    }
    if (!text.empty()) {
        state_.shell->SetStatusText(text);
        progressShown = true;
    }
}

bool Importer::ReadGroup() {
    if (cancelled) {
        return false;
    }
    if (++groupsSincePoll_ >= kGroupsPerPoll) {
        Poll();
        if (cancelled) {
            return false;
        }
    }
    if (!ReadDxfGroup(reader, g_)) {
        ShowErrorBox(state_, Message(state_, kDxfErrorMessage) + std::to_string(reader.lineCounter));
        readError = true;
        return false;
    }
    // Texts (1) and prompts (3) may be longer: MTEXT keeps them whole, the other kinds cut them.
    if (g_.value.size() > kDxfMaxLine && g_.code != 1 && g_.code != 3) {
        g_.value.resize(kDxfMaxLine);
    }
    // Only the texts of codes 1..9 (texts, names, styles, layers) are ever used as texts.
    if (g_.code >= 1 && g_.code <= 9) {
        DecodeText(g_.value, utf8_);
    }
    switch (g_.code) {
        case 67:
            paperSpace_ = g_.integer == 1;
            break;
        case 6: {
            const std::string name = "/" + g_.value + "/";
            const int style = FindInLists(kLineStyleNames + 1, 6, name);
            if (style != 0) {
                lineStyle_ = style;
                if (inLayerTable_) {
                    std::int32_t& word = values_.Integer(kFirstLayer + layer_);
                    word = static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & ~0x00070000u) |
                                                     (static_cast<std::uint32_t>(style) << 16));
                }
            } else {
                const int type = FindInLists(kLineTypeNames + 1, 255, name);
                if (type != 0) {
                    lineType_ = type;
                }
            }
            break;
        }
        case 7: {
            const int font = FindInLists(kFontNames, 16, "/" + g_.value + "/");
            if (font != 0) {
                font_ = font - 1;
            }
            break;
        }
        case 62: {
            colour_ = static_cast<int>(std::abs(static_cast<long long>(g_.integer)) & 0xFF);
            if (inLayerTable_ && colour_ != 0) {
                std::uint32_t word = static_cast<std::uint32_t>(values_.Integer(kFirstLayer + layer_));
                word = (word & 0x3FFFFF00u) | static_cast<std::uint32_t>(colour_);
                if (g_.integer < 0) {
                    word |= kLayerOff;
                }
                values_.Integer(kFirstLayer + layer_) = static_cast<std::int32_t>(word);
            }
            break;
        }
        case 8:
            if (!inLayerTable_) {
                LayerName(g_.value);
            }
            break;
        case 2:
            if (inLayerTable_) {
                LayerName(g_.value);
            }
            break;
        default:
            break;
    }
    return true;
}

// The number (1-based within the list) of the first variable that contains `name`; 0 for none.
int Importer::FindInLists(int first, int count, const std::string& name) const {
    const QvpArea& area = state_.interpreter.area;
    for (int i = 0; i < count; ++i) {
        if (area.Variable(first + i).find(name) != std::string::npos) {
            return i + 1;
        }
    }
    return 0;
}

void Importer::LayerName(const std::string& raw) {
    const std::string name = TrimDxfText(raw);
    long long number = 0;
    if (name.size() <= 3 && ParseDxfInteger(name, number) && number >= 0 && number <= 255) {
        layer_ = static_cast<int>(number);
        return;
    }
    // Names already met in this import are looked up in a table; the name variables change only here.
    const auto known = layerByName_.find(name);
    if (known != layerByName_.end()) {
        if (known->second >= 0) {
            layer_ = known->second;
        }
        return;
    }
    QvpArea& area = state_.interpreter.area;
    for (int n = 1; n <= 255; ++n) {
        if (area.Variable(kLayerNames + n) == name) {
            layer_ = n;
            layerByName_.emplace(name, n);
            return;
        }
    }
    while (nextFreeSlot_ < 255) {
        ++nextFreeSlot_;
        if (area.Length(kLayerNames + nextFreeSlot_) == 0) {
            area.Set(kLayerNames + nextFreeSlot_, name);
            layer_ = nextFreeSlot_;
            layerByName_.emplace(name, layer_);
            return;
        }
    }
    // No layer is left for the name: its entities stay on the current layer, and the closing
    // report counts the names.
    layerByName_.emplace(name, -1);
    ++report.layersWithoutSlot;
}

bool Importer::SkipToCode0() {
    // Reads at least one group even if the current one has code 0, so it moves past the present
    // entity instead of stopping on it.
    do {
        if (!ReadGroup()) {
            return false;
        }
    } while (g_.code != 0);
    return true;
}

// Skips the rest of a block definition: the current group is then the code 0 of ENDBLK.
bool Importer::SkipToEndOfBlock() {
    // Tests the current group before reading, so nothing is skipped when a handler has already
    // stopped on ENDBLK.
    while (!(g_.code == 0 && g_.value == "ENDBLK")) {
        if (!ReadGroup()) {
            return false;
        }
    }
    return true;
}

void Importer::Run() {
    const int options = values_.Integer(kDxfOptions);
    for (;;) {
        inLayerTable_ = false;
        if (!ReadGroup()) {
            return;
        }
        if (g_.value == "EOF") {
            return;
        }
        if (g_.code == 9 && g_.value == "$ACADVER") {
            if (!ReadGroup()) {
                return;
            }
            utf8_ = g_.code == 1 && g_.value.size() == 6 && g_.value.compare(0, 2, "AC") == 0 &&
                    g_.value >= "AC1021";
            continue;
        }
        if (g_.code != 2) {
            continue;
        }
        if (g_.value == "LAYER" && (options & kDxfReadLayerTable) != 0) {
            if (firstPass_ && !ReadLayerTable()) {
                return;
            }
        } else if ((g_.value == "BLOCKS" && (options & kDxfReadBlocks) != 0) || g_.value == "ENTITIES") {
            if (!SkipToCode0()) {
                return;
            }
            if (SectionEntities() == Flow::Stop) {
                return;
            }
        }
    }
}

bool Importer::ReadLayerTable() {
    // With this flag on, ReadGroup itself does the work: group 2 selects the layer, and groups 62
    // and 6 then write to its layer word. The loop below merely looks for ENDTAB.
    inLayerTable_ = true;
    if (!SkipToCode0()) {
        return false;
    }
    while (g_.value != "ENDTAB") {
        if (!ReadGroup()) {
            return false;
        }
    }
    // Must be off before entities are read, or their group 8 would be ignored and their colours
    // would overwrite layer settings.
    inLayerTable_ = false;
    values_.hooks->RefreshTopPanel();
    return true;
}

// The entity level of a BLOCKS or ENTITIES section; the current group is the first code 0.
Flow Importer::SectionEntities() {
    for (;;) {
        layer_ = colour_ = lineType_ = lineStyle_ = 0;
        font_ = values_.Integer(kCurrentFont) & 0x0F;
        paperSpace_ = false;
        nameLine_ = reader.lineCounter;
        const std::string name = g_.value;
        const bool inBlock = insideBlock_;
        counted_ = false;
        const Flow flow = Entity();
        if (counted_ && !inBlock) {
            if (paperSpace_ && !insideBlock_) {
                ++report.paperSpace;
            } else {
                ++ImportedCount(name);
            }
        }
        if (flow != Flow::Next) {
            return flow;
        }
    }
}

Flow Importer::Entity() {
    // The name is kept (the groups read below overwrite the current one) and compared as a view,
    // which tells names of other lengths apart without comparing their characters.
    const std::string kept = g_.value;
    const std::string_view name = kept;
    // An insert waits for its ATTRIB entities up to its SEQEND; anything else stores it as it is.
    if (pending_.active && name != "ATTRIB" && name != "SEQEND") {
        if (!FlushInsert()) {
            return Flow::Stop;
        }
    }
    counted_ = name != "BLOCK" && name != "ENDBLK" && name != "SEQEND" && name != "ENDSEC" && name != "EOF" &&
               name != "ATTRIB";
    if (name == "LWPOLYLINE") {
        return LwPolyline();
    }
    if (name == "HATCH") {
        return Hatch();
    }
    if (name == "SPLINE") {
        return Spline();
    }
    if (name == "LEADER") {
        return Leader();
    }
    if (name == "LINE" || name == "3DLINE") {
        return Line(false, false);
    }
    if (name == "POINT") {
        return PointEntity();
    }
    if (name == "SOLID" || name == "TRACE") {
        return Line(false, true);
    }
    if (name == "3DFACE") {
        return Line(true, false);
    }
    if (name == "POLYLINE") {
        return Polyline();
    }
    if (name == "CIRCLE") {
        return ArcEntity(0);
    }
    if (name == "ARC") {
        return ArcEntity(1);
    }
    if (name == "ELLIPSE") {
        return ArcEntity(2);
    }
    if (name == "TEXT") {
        return TextEntity(0);
    }
    if (name == "MTEXT") {
        return TextEntity(1);
    }
    if (name == "ATTDEF") {
        return TextEntity(2);
    }
    if (name == "ATTRIB") {
        return TextEntity(3);
    }
    if (name == "INSERT") {
        return InsertEntity(0);
    }
    if (name == "DIMENSION") {
        return InsertEntity(1);
    }
    if (name == "SHAPE") {
        return InsertEntity(2);
    }
    if (name == "BLOCK" && !insideBlock_) {
        return BlockEntity();
    }
    if (name == "ENDBLK") {
        return EndBlock();
    }
    if (name == "SEQEND") {
        if (pending_.active && !FlushInsert()) {
            return Flow::Stop;
        }
        return Skip();
    }
    if (name == "ENDSEC") {
        return EndSection();
    }
    if (name == "EOF") {
        return Flow::Stop;
    }
    counted_ = false;
    LogSkippedEntity(log, nameLine_, kept);
    ++report.skipped[kept];
    return Skip();
}

// The count of imported entities of a kind: the last kinds met are remembered with their counts,
// which the report's map keeps in place.
long& Importer::ImportedCount(const std::string& name) {
    for (const auto& [kind, count] : recentKinds_) {
        if (count != nullptr && *kind == name) {
            return *count;
        }
    }
    const auto [at, added] = report.imported.try_emplace(name, 0);
    recentKinds_[nextRecentKind_] = {&at->first, &at->second};
    nextRecentKind_ = (nextRecentKind_ + 1) % recentKinds_.size();
    return at->second;
}

Flow Importer::Skip() {
    return SkipToCode0() ? Flow::Next : Flow::Stop;
}

Flow Importer::EndSection() {
    if (insideBlock_) {  // a definition without its ENDBLK is dropped
        FreeBlock(state_.store, block_);
        block_ = nullptr;
        insideBlock_ = false;
        lastAttDef_ = nullptr;
    }
    if (!waiting_.empty() && !ResolveWaitingBlocks()) {
        return Flow::Stop;
    }
    return Flow::Section;
}

// The blocks dropped because they insert a block defined later are read again, each once the block
// it waited for exists; a block defined that way may release others. Each retry reads only its own
// definition, so a chain of blocks that each insert the next costs one more reading of each block,
// not one pass over the file per block. Blocks still waiting at the end stay dropped.
bool Importer::ResolveWaitingBlocks() {
    std::int64_t resume = 0;
    if (DxfReaderPosition(reader, resume) != kIoOk) {
        return true;
    }
    const long resumeLine = reader.lineCounter;
    std::vector<std::string> ready;
    for (const auto& [name, blocks] : waiting_) {
        if (FindBlockByName(name) != nullptr) {
            ready.push_back(name);
        }
    }
    retrying_ = true;
    firstPass_ = false;  // duplicate names were warned about on the first reading
    bool ok = true;
    while (ok && !ready.empty()) {
        const std::string name = ready.back();
        ready.pop_back();
        const auto found = waiting_.find(name);
        if (found == waiting_.end()) {
            continue;
        }
        const std::vector<WaitingBlock> blocks = std::move(found->second);
        waiting_.erase(found);
        for (const WaitingBlock& w : blocks) {
            if (SeekDxfReader(reader, w.offset) != kIoOk) {
                ok = false;
                break;
            }
            reader.lineCounter = w.line;
            ++blocksRetried_;
            ++report.blocksReadAgain;
            definedName_.clear();
            blockStart_ = w;
            g_.code = 0;
            g_.value = "BLOCK";
            // The definition up to its ENDBLK (or up to the insert that drops it again).
            Flow flow = BlockEntity();
            while (flow == Flow::Next && insideBlock_) {
                layer_ = colour_ = lineType_ = lineStyle_ = 0;
                font_ = values_.Integer(kCurrentFont) & 0x0F;
                paperSpace_ = false;
                nameLine_ = reader.lineCounter;
                if (g_.value == "ENDSEC" || g_.value == "EOF") {
                    break;
                }
                flow = Entity();
            }
            if (flow == Flow::Stop) {
                ok = false;
                break;
            }
            if (insideBlock_) {  // the section ended inside the definition
                FreeBlock(state_.store, block_);
                block_ = nullptr;
                insideBlock_ = false;
                lastAttDef_ = nullptr;
            }
            if (!definedName_.empty() && waiting_.count(definedName_) != 0) {
                ready.push_back(definedName_);
            }
        }
    }
    retrying_ = false;
    if (!ok) {
        return false;
    }
    if (SeekDxfReader(reader, resume) != kIoOk) {
        return false;
    }
    reader.lineCounter = resumeLine;
    g_.code = 0;
    g_.value = "ENDSEC";
    return true;
}

void Importer::Finish() {
    // Reading can end in the middle of an entity, at EOF or after an error. An insert still
    // waiting for attributes is stored with the values it has, unless memory has run out.
    if (pending_.active && !MemoryExhausted()) {
        FlushInsert();
    }
    pending_.active = false;
    // A definition without its ENDBLK never reached the block list, so it has to be freed here.
    if (insideBlock_) {
        FreeBlock(state_.store, block_);
        block_ = nullptr;
        insideBlock_ = false;
    }
}

}  // namespace dxf

namespace {

// The settings the import changes while it creates entities, restored at its end.
struct SavedSettings {
    // Eight consecutive slots starting at kCurrentLayer; the copy loops in DxfImport rely on their
    // being adjacent.
    std::array<std::int32_t, 8> integers{};  // 702..709
    double pointSize = 0;
    double hatchScale = 0;
    std::uint8_t drawingEnabled = 1;
    AttDefBuffer attDef;
    bool recordingUndo = true;
};

// A binary DXF file begins with this sentinel.
constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

bool IsBinaryDxf(FileHandle& file) {
    char head[22] = {};
    std::size_t got = 0;
    const bool binary = file.Read(head, sizeof head, got) == kIoOk && got == sizeof head &&
                        std::string_view(head, sizeof head) == kBinarySentinel;
    file.Seek(0);
    return binary;
}

// The log goes to the program directory; where that cannot be written, to the user's data folder.
std::string OpenLog(EditorState& state, DxfLog& log, const std::string& dxfName) {
    std::string name = state.programDirectory + "DXFIN.LOG";
    int status = OpenDxfLog(log, name, dxfName);
    if (status != kIoOk) {
        const std::string fallback = UserDataFolder();
        if (!fallback.empty()) {
            name = fallback + "DXFIN.LOG";
            status = OpenDxfLog(log, name, dxfName);
        }
    }
    SetIoStatus(state, status);
    return status == kIoOk ? name : std::string();
}

// "312 entities of 4 kinds skipped, see \DIR\DXFIN.LOG", with the paper-space entities left out and
// the layer names that found no layer; empty when nothing was left out.
std::string ClosingReport(const DxfImportReport& report) {
    std::string text;
    auto add = [&](const std::string& part) {
        if (!text.empty()) {
            text += "; ";
        }
        text += part;
    };
    const long skipped = report.SkippedTotal();
    if (skipped > 0) {
        const std::size_t kinds = report.skipped.size();
        add(std::to_string(skipped) + (skipped == 1 ? " entity" : " entities") + " of " +
            std::to_string(kinds) + (kinds == 1 ? " kind" : " kinds") + " skipped, see " + report.logName);
    }
    if (report.paperSpace > 0) {
        add(std::to_string(report.paperSpace) + " paper-space " +
            (report.paperSpace == 1 ? "entity" : "entities") + " left out");
    }
    if (report.layersWithoutSlot > 0) {
        add(std::to_string(report.layersWithoutSlot) +
            (report.layersWithoutSlot == 1 ? " layer" : " layers") +
            " beyond the last free layer, their entities on the current layer");
    }
    return text;
}

}  // namespace

DxfImportReport DxfImport(EditorState& state, std::string fileName) {
    using dxf::Importer;
    SetIoStatus(state, kIoFileNotFound);
    ResolveFileName(state, ".DXF", fileName);
    if (fileName.empty()) {
        return {};
    }
    Importer importer(state);
    const int opened = importer.reader.file.Open(fileName, FileMode::Read);
    SetIoStatus(state, opened);
    if (opened != kIoOk) {
        return {};
    }
    if (IsBinaryDxf(importer.reader.file)) {
        importer.reader.file.Close();
        ShowErrorBox(
            state, "The file is a binary DXF file, which cannot be read; save it as ASCII DXF: " + fileName);
        SetIoStatus(state, kIoDxfBinary);
        return {};
    }
    importer.reader.file.Size(importer.fileSize);
    importer.report.logName = OpenLog(state, importer.log, fileName);

    SystemValues& values = state.values;
    SavedSettings saved;
    for (int k = 0; k < 8; ++k) {
        saved.integers[k] = values.Integer(kCurrentLayer + k);
    }
    saved.pointSize = values.Real(kPointSize);
    saved.hatchScale = values.Real(kHatchScale);
    saved.drawingEnabled = values.Switch(kDrawingEnabled);
    saved.attDef = state.creation.attDef;

    CommitAndMark(state);
    saved.recordingUndo = state.store.recordingUndo;
    state.store.recordingUndo = false;  // the whole import is one undoable step
    values.Switch(kAttributeOverflow) = 0;

    importer.Run();
    importer.Finish();

    for (int k = 0; k < 8; ++k) {
        values.Integer(kCurrentLayer + k) = saved.integers[k];
    }
    values.Real(kPointSize) = saved.pointSize;
    values.Real(kHatchScale) = saved.hatchScale;
    values.Switch(kDrawingEnabled) = saved.drawingEnabled;
    state.creation.attDef = saved.attDef;

    values.Switch(kAskExistingBlocks) = 1;
    state.store.recordingUndo = saved.recordingUndo;
    SetUndoLabel(state, kUndoDxfin);
    DrawGrid(state, static_cast<std::uint32_t>(values.Integer(kGridColour)));
    if (importer.log.file.IsOpen()) {
        SetIoStatus(state, CloseDxfLog(importer.log));
    }
    SetIoStatus(state, importer.reader.file.Close());
    // An import that did not reach the end of the file says so, whatever the closing did.
    if (importer.cancelled) {
        SetIoStatus(state, kIoDxfCancelled);
    } else if (importer.readError) {
        SetIoStatus(state, kIoDxfDamaged);
    }
    if (state.shell != nullptr) {
        std::string text = ClosingReport(importer.report);
        if (importer.cancelled) {
            text = "DXF import stopped" + (text.empty() ? std::string() : ": " + text);
        }
        if (!text.empty() || importer.progressShown) {
            state.shell->SetStatusText(text);
        }
    }
    return importer.report;
}

}  // namespace planorex
