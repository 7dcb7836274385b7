// DXF import of INSERT, DIMENSION and SHAPE (inserts of a block) and of BLOCK and ENDBLK.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "render/record_transform.h"
#include "interchange/dxf_importer.h"
#include "render/entity_draw.h"
#include "edit/editor_state.h"
#include "core/message_boxes.h"

namespace planorex::dxf {

namespace {

// "*Paper_Space", "*Paper_Space0", ... in any case.
bool IsPaperSpaceBlock(const std::string& name) {
    static constexpr std::string_view kPrefix = "*PAPER_SPACE";
    if (name.size() < kPrefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != kPrefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// INSERT (0), DIMENSION (1: its own block, at groups 12/22) and SHAPE (2).
Flow Importer::InsertEntity(int kind) {
    std::string name;
    double scaleX = 1, scaleY = 1, angle = 0;
    Point2 position;
    long columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    std::vector<KeptGroup> dimensionGroups;
    int dimensionType = 0;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (kind == 1) {
            dimensionGroups.push_back(
                {g_.code, g_.real, g_.integer, g_.code == 1 ? g_.value : std::string()});
            if (g_.code == 70) {
                dimensionType = g_.integer & 0x0F;
            }
        }
        const bool placed = kind != 1;
        switch (g_.code) {
            case 2:
                name = g_.value;
                break;
            case 10:
            case 12:
                if ((g_.code == 10) == placed) {
                    position.x = g_.real;
                }
                break;
            case 20:
            case 22:
                if ((g_.code == 20) == placed) {
                    position.y = g_.real;
                }
                break;
            case 41:
                if (placed) {
                    scaleX = g_.real;
                }
                break;
            case 42:
                if (placed) {
                    scaleY = g_.real;
                }
                break;
            case 50:
                if (placed) {
                    angle = g_.real * kDegree;
                }
                break;
            case 70:
            case 71:
                if (kind == 0) {
                    (g_.code == 70 ? columns : rows) = g_.integer;
                }
                break;
            case 44:
            case 45:
                if (kind == 0) {
                    (g_.code == 44 ? columnSpacing : rowSpacing) = g_.real;
                }
                break;
            default:
                break;
        }
    }
    BlockDef* block = FindBlockByName(name);
    if (block == nullptr && kind == 1 && !dimensionGroups.empty()) {
        // A dimension without its block: what it draws, from its own points.
        return StoreDimensionLines(dimensionGroups, dimensionType) ? Flow::Next : Flow::Stop;
    }
    if (block == nullptr) {
        if (insideBlock_) {
            FreeBlock(state_.store, block_);
            block_ = nullptr;
            insideBlock_ = false;
            lastAttDef_ = nullptr;
            // Read again once the block it inserts has been defined.
            waiting_[name].push_back(blockStart_);
            return SkipToEndOfBlock() ? Flow::Next : Flow::Stop;
        }
        if (LeftOut()) {
            return Flow::Next;
        }
        if (askMissingBlocks_ && AskInfoChoice(state_, Message(state_, kBlockNotDefinedMessage) + name)) {
            askMissingBlocks_ = false;
        }
        return Flow::Next;
    }
    int count = 0;
    for (const EntityRecord* member = block->entities;
         member != nullptr && member->entityClass() == kClassAttDef && count < insert::kMaxAttributes;
         member = member->next) {
        ++count;
    }
    pending_ = PendingInsert{};
    pending_.block = block;
    pending_.count = count;
    pending_.scaleX = scaleX;
    pending_.scaleY = scaleY;
    pending_.angle = ReduceAngle(angle);
    pending_.position = position;
    pending_.layer = layer_;
    pending_.colour = colour_;
    pending_.paperSpace = LeftOut();
    columns = std::clamp(columns, 1L, kMaxInsertCopies);
    rows = std::clamp(rows, 1L, kMaxInsertCopies / columns);
    pending_.columns = static_cast<int>(columns);
    pending_.rows = static_cast<int>(rows);
    pending_.columnSpacing = columnSpacing;
    pending_.rowSpacing = rowSpacing;
    if (count == 0) {
        return FlushInsert() ? Flow::Next : Flow::Stop;
    }
    for (int k = 1; k <= count; ++k) {
        state_.interpreter.area.Set(k, "");
    }
    pending_.active = true;
    return Flow::Next;
}

// Stores the insert waiting for its attributes, with the values gathered in 1$..count$.
bool Importer::FlushInsert() {
    PendingInsert p = pending_;
    pending_.active = false;
    if (p.paperSpace) {
        return true;
    }
    const int savedLayer = layer_;
    const int savedColour = colour_;
    layer_ = p.layer;
    colour_ = p.colour;
    Prepare(lineType_, lineStyle_);
    const std::uint8_t drawing = values_.Switch(kDrawingEnabled);
    values_.Switch(kDrawingEnabled) = 0;  // drawn once its attribute positions are in place
    EntityRecord* record =
        CreateInsert(state_, *p.block, p.scaleX, p.scaleY, p.angle, p.position.x, p.position.y);
    bool overflow = false;
    // Values that do not fit are left out from the last one on.
    for (int k = p.count;
         record == nullptr && k >= 1 && values_.Switch(kAttributeOverflow) != 0 && !MemoryExhausted(); --k) {
        overflow = true;
        state_.interpreter.area.Set(k, "");
        record = CreateInsert(state_, *p.block, p.scaleX, p.scaleY, p.angle, p.position.x, p.position.y);
    }
    values_.Switch(kDrawingEnabled) = drawing;
    layer_ = savedLayer;
    colour_ = savedColour;
    if (record == nullptr) {
        return !MemoryExhausted();
    }
    if (overflow) {
        values_.Switch(kAttributeOverflow) = 1;
    }
    // Copy (column c, row r) of a multiple insert stands at the offset (c x column spacing, r x row
    // spacing) turned by the insert's angle; its matched attributes move with it.
    const double cosA = std::cos(p.angle);
    const double sinA = std::sin(p.angle);
    for (int copy = 0; copy < p.columns * p.rows; ++copy) {
        const double u = (copy % p.columns) * p.columnSpacing;
        const double v = (copy / p.columns) * p.rowSpacing;
        const Point2 offset{u * cosA - v * sinA, u * sinA + v * cosA};
        if (copy > 0) {
            layer_ = p.layer;
            colour_ = p.colour;
            Prepare(lineType_, lineStyle_);
            values_.Switch(kDrawingEnabled) = 0;
            record = CreateInsert(state_, *p.block, p.scaleX, p.scaleY, p.angle, p.position.x + offset.x,
                                  p.position.y + offset.y);
            values_.Switch(kDrawingEnabled) = drawing;
            layer_ = savedLayer;
            colour_ = savedColour;
            if (record == nullptr) {
                return !MemoryExhausted();
            }
        }
        InsertView view{record};
        for (int k = 0; k < p.count && k < view.attCount(); ++k) {
            if (p.matched[k]) {
                view.setAttPosition(k, {p.positions[k].x + offset.x, p.positions[k].y + offset.y});
            }
        }
        if (!insideBlock_) {
            DrawEntity(state_, *record, false);
        }
        if (!Keep(record)) {
            return false;
        }
    }
    return true;
}

Flow Importer::BlockEntity() {
    std::string name;
    Point2 base;
    DxfReaderPosition(reader, blockStart_.offset);
    blockStart_.line = reader.lineCounter;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code == 2) {
            name = g_.value;
        } else if (g_.code == 10) {
            base.x = g_.real;
        } else if (g_.code == 20) {
            base.y = g_.real;
        }
    }
    if (IsPaperSpaceBlock(name)) {
        return SkipPaperSpaceBlock();
    }
    if (FindBlockByName(name) != nullptr) {
        if (firstPass_) {
            WarnExistingBlock(state_, name);
        }
        return SkipToEndOfBlock() ? Flow::Next : Flow::Stop;
    }
    BlockDef* block = NewBlock(state_.store, values_, name, base);
    if (block == nullptr) {
        return Flow::Stop;
    }
    block_ = block;
    insideBlock_ = true;
    lastAttDef_ = nullptr;
    return Flow::Next;
}

Flow Importer::EndBlock() {
    if (insideBlock_) {
        block_->next = state_.store.blocks;
        state_.store.blocks = block_;
        blockIndex_.emplace(block_->name, block_);
        definedName_ = block_->name;
        block_ = nullptr;
        insideBlock_ = false;
        lastAttDef_ = nullptr;
    }
    return Skip();
}

// The members of a paper-space block are left out and counted; the current group is then the
// code 0 of ENDBLK.
Flow Importer::SkipPaperSpaceBlock() {
    for (;;) {
        if (g_.code == 0) {
            if (g_.value == "ENDBLK") {
                return Flow::Next;
            }
            if (g_.value == "ENDSEC" || g_.value == "EOF") {
                return Flow::Next;
            }
            if (g_.value != "ATTRIB" && g_.value != "SEQEND" && g_.value != "VERTEX" && !retrying_) {
                ++report.paperSpace;
            }
        }
        if (!ReadGroup()) {
            return Flow::Stop;
        }
    }
}

}  // namespace planorex::dxf
