// Erase, erase-last, change, explode and duplicate removal over the selection set.
#include "edit/edit_ops.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/arc_polyline.h"
#include "core/entity_store.h"
#include "core/message_boxes.h"
#include "core/texts_file.h"
#include "edit/block_ops.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "edit/transform.h"
#include "render/dimension_draw.h"
#include "render/entity_draw.h"
#include "render/hatch_draw.h"
#include "render/line_type_draw.h"
#include "render/text_draw.h"

namespace planorex {

namespace {

constexpr int kNotNewestMessage = 102;
constexpr int kNothingToEraseMessage = 103;

// Both classes keep the last vertex index, not the count, in the same byte: 0 is a single point, 1
// one segment.
bool IsPoly(const EntityRecord& record) {
    return record.entityClass() == kClassFlatPoly || record.entityClass() == kClassSpacePoly;
}

// The value a property takes under change: the current value, or with switch 34 the layer's value
// when either the current or the record's value is by layer (0), else it stays.
std::uint8_t Changed(bool resolve, std::uint8_t own, std::int32_t current, std::uint32_t layerValue) {
    // Without the switch the record's own value plays no part. With it, and a layer value of 4,
    // current 0 and own 7 give 4, while current 5 and own 7 leave 7.
    if (!resolve) {
        return static_cast<std::uint8_t>(current);
    }
    if (current == 0 || own == 0) {
        return static_cast<std::uint8_t>(layerValue);
    }
    return own;
}

void ChangeRecord(EditorState& state, EntityRecord& record, int flags) {
    SystemValues& values = state.values;
    const bool resolve = values.Switch(kChangeResolvesByLayer) != 0;
    const std::uint32_t layerWord = values.LayerWord(record.layer());
    const std::uint8_t entityClass = record.entityClass();
    const bool poly = IsPoly(record);
    const int lastVertex = poly ? record.Byte(poly::kLastVertex) : -1;
    if (flags & kChangeLayer) {
        record.setLayer(static_cast<std::uint8_t>(values.Integer(kCurrentLayer)));
    }
    if (flags & kChangeColour) {
        record.setColour(Changed(resolve, record.colour(), values.Integer(kCurrentColour), layerWord & 0xFF));
    }
    if (flags & kChangeWidth) {
        record.setWidth(
            Changed(resolve, record.width(), values.Integer(kCurrentWidth), (layerWord >> 8) & 0xFF));
    }
    if ((flags & kChangeLineType) && poly && lastVertex >= 1) {
        record.SetByte(poly::kLineType, static_cast<std::uint8_t>(values.Integer(kCurrentLineType)));
    }
    if (flags & kChangeLineStyle) {
        const std::int32_t current = values.Integer(kCurrentLineStyle);
        const std::uint32_t layerStyle = (layerWord >> 16) & 7;
        if (poly && lastVertex >= 1) {
            const std::uint8_t style = record.Byte(poly::kStyle);
            const std::uint8_t own = style & 7;
            const std::uint8_t changed = Changed(resolve, own, current, layerStyle) & 7;
            record.SetByte(poly::kStyle, static_cast<std::uint8_t>((style & ~7) | changed));
        } else if (entityClass == kClassArc) {
            record.SetByte(arc::kLineStyle,
                           Changed(resolve, record.Byte(arc::kLineStyle), current, layerStyle));
        }
    }
    if ((flags & kChangePointStyle) && poly && lastVertex == 0) {
        record.SetByte(poly::kStyle, static_cast<std::uint8_t>(values.Integer(kCurrentPointStyle)));
    }
    if ((flags & kChangeHatchPattern) && poly && lastVertex >= 2) {
        const std::uint8_t style = record.Byte(poly::kStyle);
        record.SetByte(poly::kStyle,
                       static_cast<std::uint8_t>((style & 7) | (values.Integer(kCurrentHatchPattern) << 3)));
    }
    if ((flags & kChangeFont) && (entityClass == kClassText || entityClass == kClassAttDef)) {
        const std::uint8_t justify = record.Byte(text::kJustify);
        record.SetByte(text::kJustify, static_cast<std::uint8_t>(
                                           (justify & 0x0F) | ((values.Integer(kCurrentFont) & 0x0F) << 4)));
    }
}

// Does the record's kind match the explode mode?
bool MatchesExplodeMode(const EntityRecord& record, int mode) {
    // Modes 1 to 4 accept flat polys only; a space poly gets -1 here and matches no mode.
    const bool flat = record.entityClass() == kClassFlatPoly;
    const int last = flat ? record.Byte(poly::kLastVertex) : -1;
    switch (mode) {
        case 1:
            return flat && last == 0;
        case 2:
            // At least two segments and no hatch pattern: a single segment would only explode into
            // itself.
            return flat && last >= 2 && (record.Byte(poly::kStyle) >> 3) == 0;
        case 3:
            return flat && last >= 1 && !IsHatch(record) && record.Byte(poly::kLineType) != 0;
        case 4:
            return flat && IsHatch(record);
        case 5:
            return record.entityClass() == kClassArc;
        case 6:
            return record.entityClass() == kClassText;
        case 7:
            return record.entityClass() == kClassDim;
        case 20:
            return record.entityClass() == kClassInsert;
        default:
            return false;
    }
}

// Makes the parts of one record; false when it could not be exploded (nothing to explode with, or
// memory ran out before the first part).
bool ExplodeRecord(EditorState& state, EntityRecord& record, int mode) {
    switch (mode) {
        case 2: {
            FlatPolyView poly{&record};
            state.values.Integer(kCurrentLineType) = poly.lineType();
            for (int i = 0; i < poly.lastVertex(); ++i) {
                const Point2 segment[2] = {poly.vertex(i), poly.vertex(i + 1)};
                if (CreatePoly(state, segment, 1, false, true) == nullptr) {
                    return i > 0;
                }
            }
            return true;
        }
        case 5: {
            EntityRecord& work = ArcToPolyline(state.store, state.values, record);
            FlatPolyView poly{&work};
            std::vector<Point2> vertices(static_cast<std::size_t>(poly.vertexCount()));
            for (int i = 0; i < poly.vertexCount(); ++i) {
                vertices[static_cast<std::size_t>(i)] = poly.vertex(i);
            }
            return CreatePoly(state, vertices.data(), poly.lastVertex(), false, true) != nullptr;
        }
        case 6: {
            TextView t{&record};
            const std::uint8_t justify = t.justify();
            EntityRecord* before = state.store.head;
            DrawText(state, true, false, justify >> 4, t.position().x, t.position().y, t.height(),
                     t.charWidth(), t.angle(), (justify >> 2) & 3, justify & 3, t.text());
            return state.store.head != before;
        }
        case 20:
            // The insert drawing places no members outside the plan view: the insert stays whole.
            if (state.view.derived.projectionKind != 0) {
                return false;
            }
            // The insert is erased even when memory runs out half way: the parts made stay.
            ExplodeInsert(state, record);
            return true;
        default: {
            // Point symbols, line types, hatches and dimensions: their drawing in collect mode.
            EntityRecord* before = state.store.head;
            if (mode == 1) {
                DrawPointMarker(state, true, record);
            } else if (mode == 3) {
                DrawLineType(state, true, record);
            } else if (mode == 4) {
                DrawHatch(state, true, record);
            } else if (mode == 7) {
                DrawDimension(state, true, record);
            }
            return state.store.head != before;
        }
    }
}

}  // namespace

void EraseSelection(EditorState& state) {
    Commit(state);
    for (EntityRecord* record = state.store.head; record != nullptr; record = record->next) {
        if (record->Has(kSelected) && !IsProtectedBitmap(*record)) {
            DrawEntity(state, *record, true);
            KeepRemoved(state.store, *record);
            record->SetFlag(kErased, true);
        }
        record->SetFlag(kSelected, false);
        record->SetFlag(kPrevious, false);
    }
    state.values.Real(kSelectedCount) = 0;
    SetUndoLabel(state, kUndoErase);
}

void EraseLast(EditorState& state, bool messages) {
    Commit(state);
    SystemValues& values = state.values;
    for (EntityRecord* record = state.store.head; record != nullptr; record = record->next) {
        if (record->Has(kErased) || IsProtectedBitmap(*record) ||
            (values.LayerWord(record->layer()) & (kLayerOff | kLayerLocked)) != 0) {
            continue;
        }
        DrawEntity(state, *record, true);
        KeepRemoved(state.store, *record);
        record->SetFlag(kErased, true);
        if (record->Has(kSelected)) {
            values.Real(kSelectedCount) -= 1;
        }
        if (messages && record != state.store.head) {
            ShowInformationBox(state, Message(state, kNotNewestMessage));
        }
        SetUndoLabel(state, kUndoUd);
        return;
    }
    if (messages) {
        ShowInformationBox(state, Message(state, kNothingToEraseMessage));
    }
}

void ChangeSelection(EditorState& state, int flags) {
    TransformSelected(state, true, [&](EntityRecord& record) { ChangeRecord(state, record, flags); });
}

void ExplodeSelection(EditorState& state) {
    SystemValues& values = state.values;
    const int mode = values.Integer(kExplodeMode);
    // The parts are additions of this command: the mark moves so that undo removes them alone.
    CommitAndMark(state);
    EntityRecord* oldHead = state.store.head;
    bool exploded = false;
    {
        SavedProperties saved(state);
        for (EntityRecord* record = oldHead; record != nullptr; record = record->next) {
            if (!record->Has(kSelected)) {
                continue;
            }
            if (IsProtectedBitmap(*record)) {
                record->SetFlag(kSelected, false);
                record->SetFlag(kPrevious, false);
                continue;
            }
            values.Integer(kCurrentLayer) = record->layer();
            values.Integer(kCurrentColour) = record->colour();
            values.Integer(kCurrentWidth) = record->width();
            values.Integer(kCurrentLineType) = 0;
            const bool withVertices = IsPoly(*record) && record->Byte(poly::kLastVertex) >= 1;
            values.Integer(kCurrentLineStyle) = withVertices ? (record->Byte(poly::kStyle) & 7) : 1;
            record->SetFlag(kSelected, false);
            if (MatchesExplodeMode(*record, mode) && ExplodeRecord(state, *record, mode)) {
                if (record->entityClass() != kClassInsert) {
                    DrawEntity(state, *record, true);
                }
                KeepRemoved(state.store, *record);
                record->SetFlag(kErased, true);
                exploded = true;
            } else {
                record->SetFlag(kPrevious, true);
            }
            if (values.Switch(kFailureFlag) != 0 || state.interpreter.errorFlag) {
                break;
            }
        }
    }
    ReverseNewEntities(state, oldHead);
    if (exploded) {
        SetUndoLabel(state, kUndoExplode);
    }
}

void RemoveDuplicates(EditorState& state, bool ignoreTag, bool ignoreLayer, bool ignoreColour,
                      int progressInterval) {
    Commit(state);
    EntityStore& store = state.store;
    SystemValues& values = state.values;
    const bool compareWidth = values.Switch(kCompareWidthOfDuplicates) != 0;
    long processed = 0;
    long removed = 0;
    bool progressShown = false;
    for (EntityRecord* a = store.head; a != nullptr; a = a->next) {
        ++processed;
        if (progressInterval > 0 && processed % progressInterval == 0 && state.shell != nullptr) {
            state.shell->SetStatusText(std::to_string(processed) + "/" + std::to_string(removed));
            progressShown = true;
        }
        if (!a->Has(kSelected)) {
            continue;
        }
        const int size = BodySize(*a);
        const int from = a->entityClass() == kClassBitmapRef ? 8 : 4;
        EntityRecord* predecessor = a;
        for (EntityRecord* b = a->next; b != nullptr;) {
            EntityRecord* next = b->next;
            const bool same =
                (b->kind() & 0xF1) == (a->kind() & 0xF1) && (ignoreLayer || b->layer() == a->layer()) &&
                (ignoreColour || b->colour() == a->colour()) && (!compareWidth || b->width() == a->width()) &&
                (ignoreTag || std::memcmp(b->tagBytes, a->tagBytes, 4) == 0) && BodySize(*b) == size &&
                std::memcmp(b->body() + from, a->body() + from, static_cast<std::size_t>(size - from)) == 0;
            if (same) {
                predecessor->next = next;
                if (store.undoMark == b) {
                    store.undoMark = next;
                }
                if (state.store.currentEntity == b) {
                    state.store.currentEntity = nullptr;
                }
                FreeRecord(store, b);
                ++removed;
            } else {
                predecessor = b;
            }
            b = next;
        }
        a->SetFlag(kPrevious, true);
        a->SetFlag(kSelected, false);
        DrawEntity(state, *a, false);
        if (state.host != nullptr) {
            state.host->ProcessMessages();
        }
        if (state.interpreter.stopRequest) {
            break;
        }
    }
    values.Real(kSelectedCount) = 0;
    if (progressShown && state.shell != nullptr) {
        state.shell->SetStatusText("");
    }
}

}  // namespace planorex
