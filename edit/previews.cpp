// The previews: the selected entities drawn under the transformation an edit command is dragging,
// and the block of an insert at the cursor, both with the inverting pen and giving way to the pointer.
#include <cmath>
#include <cstring>
#include <memory>

#include "core/blocks.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "edit/editor_state.h"
#include "edit/feedback.h"
#include "edit/feedback_internal.h"
#include "edit/transform.h"
#include "render/geometry.h"
#include "render/output_device.h"
#include "render/record_transform.h"
#include "render/view.h"

namespace planorex {

using namespace feedback_settings;
using namespace feedback_internal;

namespace {

constexpr int kHiddenLayersDrawn = 23;
constexpr int kVirtualKeyControl = 0x11;

std::uint8_t* CopyBuffer(FeedbackState& fb) {
    if (!fb.copyBuffer) {
        fb.copyBuffer = std::make_unique<std::uint64_t[]>(kMaxRecordSize / 8 + 2);
    }
    return reinterpret_cast<std::uint8_t*>(fb.copyBuffer.get());
}

// The record copied into the feedback's own buffer (the work polyline belongs to the drawing code).
EntityRecord* CopyRecord(FeedbackState& fb, const EntityRecord& e) {
    const int size = BodySize(e);
    if (size <= 0 || size > kMaxBodySize) {
        return nullptr;
    }
    std::uint8_t* buffer = CopyBuffer(fb);
    std::memcpy(buffer, &e, static_cast<std::size_t>(kBodyOffset + size));
    auto* copy = reinterpret_cast<EntityRecord*>(buffer);
    copy->next = nullptr;
    return copy;
}

// The previews are drawn while switches 28 and 37 are on and neither a navigation request nor pick
// mode is active; `wanted` is what asks for this one (a ghost drawing switch, an edit command's drag
// or an insert waiting for its position).
bool PreviewsAllowed(EditorState& state, bool wanted) {
    return (wanted || state.output.AnyGhost()) && state.values.Switch(kPreviewsShown) != 0 &&
           state.values.Switch(kDrawingEnabled) != 0 && !NavigationPending(state) && !PickModeActive(state) &&
           state.screenCanvas != nullptr && state.view.entityDrawing.drawEntity != nullptr;
}

// A ghost drawing switch on while a preview draws: the entity pens keep the feedback's colour.
class GhostDrawing {
  public:
    explicit GhostDrawing(EditorState& state) : output_(state.output), saved_(state.output.ghostDrawing[0]) {
        output_.ghostDrawing[0] = true;
    }
    ~GhostDrawing() { output_.ghostDrawing[0] = saved_; }
    GhostDrawing(const GhostDrawing&) = delete;
    GhostDrawing& operator=(const GhostDrawing&) = delete;

  private:
    OutputState& output_;
    bool saved_;
};

// Texts without glyphs unless previews are drawn in full (hatches look at switch 29 themselves while
// a ghost drawing switch is on).
class PreviewSwitches {
  public:
    explicit PreviewSwitches(EditorState& state) : values_(state.values) {
        glyphs_ = values_.Switch(kTextGlyphsShown);
        if (values_.Switch(kPreviewsInFull) == 0) {
            values_.Switch(kTextGlyphsShown) = 0;
        }
    }
    ~PreviewSwitches() { values_.Switch(kTextGlyphsShown) = glyphs_; }
    PreviewSwitches(const PreviewSwitches&) = delete;
    PreviewSwitches& operator=(const PreviewSwitches&) = delete;

  private:
    SystemValues& values_;
    std::uint8_t glyphs_ = 0;
};

// The preview gives way: the pointer moved since the drawing started, or Ctrl is held.
bool PreviewInterrupted(EditorState& state, ScreenPoint start) {
    if (state.host == nullptr) {
        return false;
    }
    const ScreenPoint now = state.host->CursorPos();
    return now.x != start.x || now.y != start.y || state.host->AsyncKeyState(kVirtualKeyControl) < 0;
}

// The factor per unit of cursor offset of an interactive scaling: given, or 10 per area height.
double ScalingFactor(EditorState& state) {
    if (state.feedback.dragScaleFactor > 0) {
        return state.feedback.dragScaleFactor;
    }
    const double height = state.values.Integer(kMaxPixelY) * state.values.Real(kViewScale);
    return height != 0 ? 10 / height : 1;
}

void TransformDragCopy(EditorState& state, const DrawnPreview& p, EntityRecord& copy) {
    switch (p.kind) {
        case kInputMove:
        case kInputCopy:
            MoveRecord(copy, p.offset.x, p.offset.y);
            break;
        case kInputRotate:
            RotateRecord(state, copy, p.origin.x, p.origin.y, p.angle);
            break;
        case kInputScale:
            ScaleRecord(state, copy, 0, 0, p.origin.x, p.origin.y, p.factor, p.factor);
            break;
        case kInputStretch:
            StretchRecord(state, copy, p.offset.x, p.offset.y);
            break;
        default:
            break;
    }
}

// Draws the selected entities under the transform `p`: all `limit` of them when erasing, else until
// the preview gives way. Returns how many were drawn.
int DrawDragEntities(EditorState& state, const DrawnPreview& p, int limit, bool interruptible) {
    FeedbackState& fb = state.feedback;
    const bool plan = state.view.derived.projectionKind == 0;
    const ScreenPoint start = state.host != nullptr ? state.host->CursorPos() : ScreenPoint{};
    ScreenDrawing drawing(state);
    PreviewSwitches switches(state);
    GhostDrawing ghost(state);
    const Colour colour = ColourOf(state, kRubberBandColour);
    XorPen(state, colour);
    int drawn = 0;
    for (const EntityRecord* e = state.store.head; e != nullptr && drawn < limit; e = e->next) {
        if (!e->Has(kSelected) || e->Has(kErased) || (!plan && e->entityClass() != kClassSpacePoly)) {
            continue;
        }
        if (interruptible && PreviewInterrupted(state, start)) {
            break;
        }
        EntityRecord* copy = CopyRecord(fb, *e);
        ++drawn;
        if (copy == nullptr) {
            continue;
        }
        TransformDragCopy(state, p, *copy);
        XorPen(state, colour);
        state.view.entityDrawing.drawEntity(state, *copy, false);
    }
    return drawn;
}

int DrawInsertMembers(EditorState& state, const DrawnPreview& p, int limit, bool interruptible) {
    FeedbackState& fb = state.feedback;
    const ScreenPoint start = state.host != nullptr ? state.host->CursorPos() : ScreenPoint{};
    ScreenDrawing drawing(state);
    PreviewSwitches switches(state);
    GhostDrawing ghost(state);
    const Colour colour = ColourOf(state, kRubberBandColour);
    XorPen(state, colour);
    const int currentLayer = state.values.Integer(kCurrentLayer);
    const bool hiddenDrawn = state.values.Switch(kHiddenLayersDrawn) != 0;
    int drawn = 0;
    for (const EntityRecord* e = p.block->entities; e != nullptr && drawn < limit; e = e->next) {
        if (e->entityClass() == kClassAttDef) {
            continue;
        }
        const int layer = e->layer() == 0 ? currentLayer : e->layer();
        if (!hiddenDrawn && (state.values.LayerWord(layer & 0xFF) & kLayerOff) != 0) {
            continue;
        }
        if (interruptible && PreviewInterrupted(state, start)) {
            break;
        }
        EntityRecord* copy = CopyRecord(fb, *e);
        ++drawn;
        if (copy == nullptr) {
            continue;
        }
        copy->setLayer(static_cast<std::uint8_t>(layer));
        ScaleRecord(state, *copy, p.origin.x - p.block->base.x, p.origin.y - p.block->base.y, p.origin.x,
                    p.origin.y, p.offset.x, p.offset.y);
        RotateRecord(state, *copy, p.origin.x, p.origin.y, p.angle);
        XorPen(state, colour);
        state.view.entityDrawing.drawEntity(state, *copy, false);
    }
    return drawn;
}

}  // namespace

void DragPreview(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnPreview& drag = fb.drag;
    if (!show) {
        if (drag.count > 0 && state.screenCanvas != nullptr) {
            DrawDragEntities(state, drag, drag.count, false);
        }
        drag.count = 0;
        return;
    }
    const InputRequest* top = TopRequest(state);
    const bool editDrag = state.interpreter.modes.dragPreview && top != nullptr &&
                          top->kind >= kInputRotate && top->kind <= kInputCopy;
    if (drag.count > 0 || !PreviewsAllowed(state, editDrag) || !fb.offsetsCurrent) {
        return;
    }
    const InputRequest* r = PendingPointRequest(state);
    if (r == nullptr) {
        return;
    }
    drag.kind =
        state.interpreter.modes.dragPreviewKind != 0 ? state.interpreter.modes.dragPreviewKind : r->kind;
    drag.origin = r->points[0];
    drag.offset = fb.offsetFromFirst;
    drag.angle = Angle(drag.offset.x, drag.offset.y);
    drag.factor = std::hypot(drag.offset.x, drag.offset.y) * ScalingFactor(state);
    drag.count = DrawDragEntities(state, drag, 1 << 30, true);
}

void InsertPreview(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnPreview& insert = fb.insert;
    if (!show) {
        if (insert.count > 0 && insert.block != nullptr && state.screenCanvas != nullptr) {
            DrawInsertMembers(state, insert, insert.count, false);
        }
        insert.count = 0;
        return;
    }
    if (insert.count > 0 || fb.insertBlock == nullptr || !PreviewsAllowed(state, true) ||
        state.view.derived.projectionKind != 0 || !fb.cursorKnown) {
        return;
    }
    const InputRequest* r = PendingPointRequest(state);
    if (r == nullptr || r->kind != kInputInsert) {
        return;
    }
    insert.block = fb.insertBlock;
    insert.origin = {state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)};
    insert.offset = {fb.insertScaleX, fb.insertScaleY};
    insert.angle = fb.insertAngle;
    insert.count = DrawInsertMembers(state, insert, 1 << 30, true);
}

}  // namespace planorex
