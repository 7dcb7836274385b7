// The insert walk: each block member is copied into the work polyline, transformed by the insert and
// drawn with the insert's layer, colour, width and selection, or exploded into the drawing.
#include "render/insert_draw.h"

#include <array>
#include <cstring>
#include <string>

#include "core/blocks.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "render/entity_draw.h"
#include "render/record_transform.h"
#include "render/render_state.h"

namespace planorex {

namespace {

constexpr std::size_t kMaxAttributeText = 127;

// What the walk needs of the insert. It is taken before the first member is copied, because the
// insert may itself be the work polyline (a nested insert).
struct InsertCopy {
    Point2 position;
    double scaleX = 1;
    double scaleY = 1;
    double angle = 0;
    std::uint8_t layer = 0;
    std::uint8_t colour = 0;
    std::uint8_t width = 0;
    bool selected = false;
    int attCount = 0;
    std::array<Point2, insert::kMaxAttributes> attPositions{};
    std::array<std::string, insert::kMaxAttributes> attValues;
};

void CopyInsert(const EntityRecord& record, InsertCopy& copy) {
    const InsertView view{const_cast<EntityRecord*>(&record)};
    copy.position = view.position();
    copy.scaleX = view.scaleX();
    copy.scaleY = view.scaleY();
    copy.angle = view.angle();
    copy.layer = record.layer();
    copy.colour = record.colour();
    copy.width = record.width();
    copy.selected = record.Has(kSelected);
    copy.attCount = view.attCount() > insert::kMaxAttributes ? insert::kMaxAttributes : view.attCount();
    if (copy.attCount > 0) {
        const std::vector<int> offsets = UnpackInsertValues(record);
        for (int i = 0; i < copy.attCount; ++i) {
            copy.attPositions[i] = view.attPosition(i);
            if (i < static_cast<int>(offsets.size())) {
                copy.attValues[i].assign(record.ShortString(offsets[i]));
            }
        }
    }
}

}  // namespace

bool DrawInsert(RenderState& state, bool explode, const EntityRecord& insert, bool erase) {
    SystemValues& values = state.values;
    EntityStore& store = state.store;
    EntityDrawingState& drawing = state.drawingState;
    if ((values.LayerWord(insert.layer()) & kLayerOff) != 0 && !drawing.showHiddenLayers && !explode) {
        return true;
    }
    if (state.view.derived.projectionKind != 0) {
        return true;
    }
    const BlockDef* block = BlockOf(store, insert);
    if (block == nullptr || drawing.insertDepth >= kMaxInsertNesting) {
        return true;
    }
    ++drawing.insertDepth;
    InsertCopy ins;
    CopyInsert(insert, ins);
    const double ox = ins.position.x - block->base.x;
    const double oy = ins.position.y - block->base.y;

    bool complete = true;
    int k = 0;  // attribute definitions met so far
    drawing.showHiddenLayers = values.Switch(kMembersOnHiddenLayers) != 0;
    for (const EntityRecord* member = block->entities; member != nullptr; member = member->next) {
        const int size = RecordSize(*member);
        if (size <= kRecordOverhead || size > kMaxRecordSize) {
            continue;
        }
        const int bodySize = size - kRecordOverhead;
        EntityRecord& work = *store.workPolyline;
        work.next = nullptr;
        work.setTag(member->tag());
        std::memcpy(work.body(), member->body(), static_cast<std::size_t>(bodySize));
        ScaleRecord(state, work, ox, oy, ins.position.x, ins.position.y, ins.scaleX, ins.scaleY);
        RotateRecord(state, work, ins.position.x, ins.position.y, ins.angle);

        const EntityRecord* toDraw = &work;
        if (explode) {
            work.SetFlag(kSelected | kPrevious, false);
            if (values.Switch(kExplodeToInsertLayer) != 0) {
                work.setLayer(ins.layer);
            }
            EntityRecord* record = MakeRecord(store, values, work.body(), bodySize, 0.0f);
            if (record == nullptr) {
                complete = false;
                break;
            }
            LinkNew(store, record);
            toDraw = record;
        } else {
            if (ins.selected) {
                work.SetFlag(kSelected, true);
            }
            if (work.layer() == 0) {
                work.setLayer(ins.layer);
            }
            if (ins.colour != 0) {
                work.setColour(ins.colour);
            }
            if (ins.width != 0) {
                work.setWidth(ins.width);
            }
            if (work.entityClass() == kClassAttDef) {
                if (k >= ins.attCount) {
                    continue;
                }
                ++k;
                const AttDefValues att = UnpackAttDef(work);
                if ((att.attFlags & 0x80) != 0) {
                    continue;  // invisible
                }
                const std::string& text = (att.attFlags & 0x7F) == 0 ? att.attDefault : ins.attValues[k - 1];
                drawing.attributeValue.assign(text, 0, kMaxAttributeText);
                TextView{&work}.setPosition(ins.attPositions[k - 1]);
                drawing.textOverride = true;
            }
        }
        if (toDraw->entityClass() == kClassInsert) {
            DrawInsert(state, false, *toDraw, erase);
            drawing.showHiddenLayers = values.Switch(kMembersOnHiddenLayers) != 0;
        } else {
            EntityDispatcher(state, *toDraw, erase);
            drawing.textOverride = false;
        }
    }
    drawing.showHiddenLayers = false;
    --drawing.insertDepth;
    return complete;
}

}  // namespace planorex
