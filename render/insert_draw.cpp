// The insert walk: each block member is copied into the work polyline, transformed by the insert and
// drawn with the insert's layer, colour, width and selection, or exploded into the drawing.
#include "render/insert_draw.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "core/blocks.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "render/block_extent.h"
#include "render/entity_draw.h"
#include "render/output_device.h"
#include "render/record_transform.h"
#include "render/render_state.h"

namespace planorex {

namespace {

// Longer attribute texts are cut to this many characters before drawing.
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

// Attribute positions and values share one index. An attribute without an unpacked offset keeps an
// empty value.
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
    // The clamp keeps the loop below inside the fixed arrays.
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

// Pixels around the window within which a member could still reach into it: half the widest pen
// (255 pixels) and more.
constexpr double kReachPixels = 256;

bool MemberLayerShown(const RenderState& state, int layer) {
    return state.values.switches[kMembersOnHiddenLayers] != 0 ||
           (state.values.LayerWord(layer) & kLayerOff) == 0;
}

// The layers the members are drawn on, with layer 0 taken by the insert's layer: whether any of
// them is shown, and whether all are.
void ShownLayers(const RenderState& state, const BlockExtent& extent, int insertLayer, bool& any, bool& all) {
    any = false;
    all = true;
    for (int layer = 0; layer < 256; ++layer) {
        if (!extent.layers.test(static_cast<std::size_t>(layer))) {
            continue;
        }
        const bool shown = MemberLayerShown(state, layer == 0 ? insertLayer : layer);
        any = any || shown;
        all = all && shown;
    }
}

// The insert drawn as one pixel at the middle of its box: a line of no length, one pixel wide and
// solid, in the layer and colour its first member (through nested inserts) would be drawn in.
void DrawAsPixel(RenderState& state, const EntityRecord& insert, const BlockDef& block, double x, double y,
                 bool erase) {
    const std::uint8_t flags = insert.kind() & 0x0F;
    std::uint8_t layer = insert.layer();
    std::uint8_t colour = insert.colour();
    const BlockDef* b = &block;
    for (int depth = 0; b != nullptr && b->entities != nullptr && depth < kMaxInsertNesting; ++depth) {
        const EntityRecord& member = *b->entities;
        layer = member.layer() != 0 ? member.layer() : layer;
        colour = colour != 0 ? colour : member.colour();
        b = member.entityClass() == kClassInsert ? BlockOf(state.store, member) : nullptr;
    }
    EntityRecord& work = *state.store.workPolyline;  // the insert itself may be the work polyline
    work.next = nullptr;
    work.setTag(0.0f);
    std::uint8_t* body = work.body();
    std::memset(body, 0, poly::kVertices);
    body[kKindOffset] = static_cast<std::uint8_t>(kClassFlatPoly | (flags & kSelected));
    body[kLayerOffset] = layer;
    body[kColourOffset] = colour;
    body[kWidthOffset] = 1;
    body[poly::kStyle] = 1;
    body[poly::kLastVertex] = 1;
    work.SetPointAt(poly::kVertices, {x, y});
    work.SetPointAt(poly::kVertices + poly::kFlatVertexSize, {x, y});
    EntityDrawingState& drawing = state.drawingState;
    const bool savedShowHidden = drawing.showHiddenLayers;
    drawing.showHiddenLayers = state.values.switches[kMembersOnHiddenLayers] != 0;
    EntityDispatcher(state, work, erase);
    drawing.showHiddenLayers = savedShowHidden;
}

// True when the insert needs no walk of its members, its block's extent being known: it draws
// nothing, lies wholly beside a canvas's window, covers less than a pixel there (and is drawn as
// that pixel), or is an unrotated insert whose box the extents device takes whole.
bool DrawnFromExtent(RenderState& state, const EntityRecord& insert, const BlockDef& block, bool erase) {
    const BlockExtent* extent = KnownBlockExtent(state, block);
    if (extent == nullptr) {
        return false;
    }
    if (extent->layers.none()) {
        return true;  // an empty block
    }
    const PlacedBox box = PlaceExtent(*extent, block, insert);
    if (!(std::isfinite(box.xmin) && std::isfinite(box.xmax) && std::isfinite(box.ymin) &&
          std::isfinite(box.ymax))) {
        return false;
    }
    bool anyShown = false;
    bool allShown = false;
    ShownLayers(state, *extent, insert.layer(), anyShown, allShown);
    OutputState& output = state.output;
    if (output.device == OutputDevice::Screen || output.device == OutputDevice::Printer) {
        const ClipWindow& w =
            output.device == OutputDevice::Screen ? output.screenWindow : output.printerViewport.window;
        const double reachX = kReachPixels * w.pixelWidth;
        const double reachY = kReachPixels * w.pixelHeight;
        if (box.xmax < w.xmin - reachX || box.xmin > w.xmax + reachX || box.ymax < w.ymin - reachY ||
            box.ymin > w.ymax + reachY) {
            return true;
        }
        if (box.xmax - box.xmin < w.pixelWidth && box.ymax - box.ymin < w.pixelHeight) {
            if (anyShown) {
                DrawAsPixel(state, insert, block, (box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2,
                            erase);
            }
            return true;
        }
        return false;
    }
    if (output.device == OutputDevice::Extents && extent->exact && allShown) {
        const InsertView view{const_cast<EntityRecord*>(&insert)};
        if (view.angle() != 0 || view.scaleX() < 0 || view.scaleY() < 0) {
            return false;
        }
        ExtentsBox& extents = state.view.extents;
        if (box.xmin == 0 || box.xmax == 0 || box.ymin == 0 || box.ymax == 0) {
            state.view.extentsZeros |= 0x0F;  // the block's box keeps no sign of its zeros
        }
        extents.xmin = std::fmin(extents.xmin, box.xmin);
        extents.xmax = std::fmax(extents.xmax, box.xmax);
        extents.ymin = std::fmin(extents.ymin, box.ymin);
        extents.ymax = std::fmax(extents.ymax, box.ymax);
        return true;
    }
    return false;
}

// Every so many members a walk looks at the window's messages while a program runs, so that
// Escape ends a walk that would take long; the walk then leaves the rest undrawn.
bool WalkStopped(RenderState& state) {
    EntityDrawingState& drawing = state.drawingState;
    Interpreter& ip = state.interpreter;
    ++drawing.membersWalked;
    if (!ip.running) {
        drawing.walkStopped = false;
        return false;
    }
    if ((drawing.membersWalked & 0xFFFF) == 0 && state.host != nullptr) {
        state.host->ProcessMessages();
    }
    drawing.walkStopped = ip.stopRequest;
    return drawing.walkStopped;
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
    if (!explode && DrawnFromExtent(state, insert, *block, erase)) {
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
        if (!explode && WalkStopped(state)) {
            break;
        }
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
