// Reading the current entity into the value block, writing it back, and creating from values.
#include "edit/entity_values.h"

#include <array>
#include <cstring>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "render/entity_draw.h"
#include "render/zoom.h"

namespace planorex {

namespace {

double& Real(EditorState& state, int number) {
    return state.values.Real(number);
}
std::int32_t& Integer(EditorState& state, int number) {
    return state.values.Integer(number);
}

// The vertex pairs that fit the value block.
int VertexPairsInBlock(int vertexCount) {
    // A polyline may have more vertices than the block can hold. Reading then gives only the
    // leading ones, and writing back leaves the others in the record as they are.
    return vertexCount < kValuePoints ? vertexCount : kValuePoints;
}

void CopyRealsOut(EditorState& state, const EntityRecord& record, int offset, int count) {
    for (int i = 0; i < count; ++i) {
        Real(state, kValueBlock + i) = record.Real(offset + 8 * i);
    }
}

void CopyRealsIn(EditorState& state, EntityRecord& record, int offset, int count) {
    for (int i = 0; i < count; ++i) {
        record.SetReal(offset + 8 * i, Real(state, kValueBlock + i));
    }
}

// Takes the current entity out of the drawing; the cursor moves to its predecessor.
void RemoveCurrent(EditorState& state) {
    EntityStore& store = state.store;
    Commit(state);
    EntityRecord* current = state.store.currentEntity;
    EntityRecord* predecessor = nullptr;
    EntityRecord* r = store.head;
    while (r != nullptr && r != current) {
        predecessor = r;
        r = r->next;
    }
    if (r == nullptr) {
        state.store.currentEntity = nullptr;
        return;
    }
    if (predecessor == nullptr) {
        store.head = current->next;
    } else {
        predecessor->next = current->next;
    }
    if (store.undoMark == current) {
        store.undoMark = current->next;
    }
    Real(state, kSelectedCount) -= 1;
    DrawEntity(state, *current, true);
    FreeRecord(store, current);
    state.store.currentEntity = predecessor;
}

void FillValueBlock(EditorState& state, const EntityRecord& record) {
    const std::uint8_t entityClass = record.entityClass();
    Integer(state, kValueBlockClass) = entityClass >> 4;
    Integer(state, kValueLayer) = record.layer();
    Integer(state, kValueColour) = record.colour();
    Integer(state, kValueWidth) = record.width();
    switch (entityClass) {
        case kClassFlatPoly:
        case kClassSpacePoly: {
            const int lastVertex = record.Byte(poly::kLastVertex);
            const std::uint8_t style = record.Byte(poly::kStyle);
            Integer(state, kValueBlockCount) = lastVertex;
            Real(state, kValueSize) = record.Float(poly::kSize);
            if (lastVertex == 0) {
                Integer(state, kValueLineStyle) = style;
            } else {
                Integer(state, kValueLineType) = record.Byte(poly::kLineType);
                Integer(state, kValueLineStyle) = style & 7;
                Integer(state, kValueHatchPattern) = style >> 3;
            }
            // Raw 16-byte pairs, also for space polylines.
            CopyRealsOut(state, record, poly::kVertices, 2 * VertexPairsInBlock(lastVertex + 1));
            break;
        }
        case kClassArc:
            CopyRealsOut(state, record, arc::kCentre, 6);
            Integer(state, kValueLineStyle) = record.Byte(arc::kLineStyle);
            break;
        case kClassText:
        case kClassAttDef:
            CopyRealsOut(state, record, text::kPosition, 5);
            Integer(state, kValueJustify) = record.Byte(text::kJustify);
            break;
        case kClassDim:
            CopyRealsOut(state, record, dim::kFirstPoint, 11);
            Integer(state, kValueDimFlags) = record.Byte(dim::kDimFlags);
            break;
        case kClassInsert: {
            const int count = record.Byte(insert::kAttCount);
            Integer(state, kValueBlockCount) = count;
            CopyRealsOut(state, record, insert::kScaleX, 3);
            for (int i = 0; i < 2 * (count + 1); ++i) {
                Real(state, kValueBlock + 3 + i) = record.Real(insert::kPosition + 8 * i);
            }
            break;
        }
        case kClassDrawingRef:
            CopyRealsOut(state, record, drawing_ref::kScaleX, 5);
            break;
        default:
            break;
    }
}

}  // namespace

void ReadEntityValues(EditorState& state, int options) {
    if ((options & kReadRemoveCurrent) != 0 && state.store.currentEntity != nullptr) {
        RemoveCurrent(state);
    }
    EntityRecord* r =
        state.store.currentEntity != nullptr ? state.store.currentEntity->next : state.store.head;
    while (r != nullptr && !(r->Has(kSelected) && !r->Has(kErased))) {
        r = r->next;
    }
    state.store.currentEntity = r;
    if (r == nullptr) {
        return;
    }
    FillValueBlock(state, *r);
    if ((options & kReadExtents) != 0) {
        ComputeExtents(state, r);
        const ExtentsBox& box = state.view.extents;
        Real(state, kExtentsMinX) = box.xmin;
        Real(state, kExtentsMinX + 1) = box.ymin;
        Real(state, kExtentsMinX + 2) = box.xmax;
        Real(state, kExtentsMinX + 3) = box.ymax;
    }
}

namespace {

// The line style of the value block: values above 6 read as 1.
std::int64_t ValueLineStyle(EditorState& state) {
    const std::int32_t v = Integer(state, kValueLineStyle);
    return v > 6 ? 1 : v;
}

}  // namespace

void WriteEntityValues(EditorState& state) {
    EntityRecord* record = state.store.currentEntity;
    if (record == nullptr) {
        return;
    }
    // Every byte is checked before anything changes.
    std::uint8_t layer = 0;
    std::uint8_t colour = 0;
    std::uint8_t width = 0;
    if (!TakeByte(state, Integer(state, kValueLayer), layer) ||
        !TakeByte(state, Integer(state, kValueColour), colour) ||
        !TakeByte(state, Integer(state, kValueWidth), width)) {
        return;
    }
    switch (record->entityClass()) {
        case kClassFlatPoly:
        case kClassSpacePoly: {
            const int lastVertex = record->Byte(poly::kLastVertex);
            std::uint8_t style = 0;
            std::uint8_t lineType = record->Byte(poly::kLineType);
            if (lastVertex == 0) {
                if (!TakeByte(state, Integer(state, kValueLineStyle), style)) {
                    return;
                }
            } else {
                std::uint8_t pattern = 0;
                if (!TakeByte(state, Integer(state, kValueLineType), lineType) ||
                    !TakeByte(state, ValueLineStyle(state), style) ||
                    !TakeByte(state, Integer(state, kValueHatchPattern), pattern) ||
                    !TakeByte(state, style + 8 * static_cast<std::int64_t>(pattern), style)) {
                    return;
                }
            }
            record->SetByte(poly::kStyle, style);
            record->SetByte(poly::kLineType, lineType);
            record->SetFloat(poly::kSize, static_cast<float>(Real(state, kValueSize)));
            CopyRealsIn(state, *record, poly::kVertices, 2 * VertexPairsInBlock(lastVertex + 1));
            break;
        }
        case kClassArc: {
            std::uint8_t style = 0;
            if (!TakeByte(state, ValueLineStyle(state), style)) {
                return;
            }
            record->SetByte(arc::kLineStyle, style);
            CopyRealsIn(state, *record, arc::kCentre, 6);
            break;
        }
        case kClassText:
        case kClassAttDef: {
            std::uint8_t justify = 0;
            if (!TakeByte(state, Integer(state, kValueJustify), justify)) {
                return;
            }
            CopyRealsIn(state, *record, text::kPosition, 5);
            record->SetByte(text::kJustify, justify);
            break;
        }
        case kClassDim: {
            std::uint8_t flags = 0;
            if (!TakeByte(state, Integer(state, kValueDimFlags), flags)) {
                return;
            }
            CopyRealsIn(state, *record, dim::kFirstPoint, 11);
            record->SetByte(dim::kDimFlags, flags);
            break;
        }
        case kClassInsert:
            if (Real(state, kValueBlock) * Real(state, kValueBlock + 1) != 0) {
                CopyRealsIn(state, *record, insert::kScaleX, 3);
                const int pairs = record->Byte(insert::kAttCount) + 1;
                for (int i = 0; i < 2 * pairs; ++i) {
                    record->SetReal(insert::kPosition + 8 * i, Real(state, kValueBlock + 3 + i));
                }
            }
            break;
        case kClassDrawingRef:
            if (Real(state, kValueBlock) * Real(state, kValueBlock + 1) != 0) {
                CopyRealsIn(state, *record, drawing_ref::kScaleX, 5);
            }
            break;
        default:
            break;
    }
    record->setLayer(layer);
    record->setColour(colour);
    record->setWidth(width);
    // The record may be a block's member as well as the drawing's: its extents are made anew.
    ForgetKeptExtents(state.store);
    state.values.Switch(kDrawingModified) = 1;
}

void CreateFromValues(EditorState& state, int type, std::optional<int> count, const std::string& givenText) {
    Interpreter& ip = state.interpreter;
    EntityRecord* current = state.store.currentEntity;
    if (type <= 0 && current == nullptr) {
        return;
    }
    FillAttDefBufferFromVariables(state);
    SystemValues& values = state.values;
    std::array<std::int32_t, 7> savedProperties{};
    for (int i = 0; i < 7; ++i) {
        savedProperties[i] = values.Integer(kCurrentLayer + i);
    }
    const double savedPointSize = values.Real(kPointSize);
    const double savedHatchScale = values.Real(kHatchScale);
    values.Integer(kCurrentLayer) = Integer(state, kValueLayer);
    values.Integer(kCurrentColour) = Integer(state, kValueColour);
    values.Integer(kCurrentWidth) = Integer(state, kValueWidth);
    values.Integer(kCurrentLineType) = Integer(state, kValueLineType);
    values.Integer(kCurrentLineStyle) = static_cast<std::int32_t>(ValueLineStyle(state));
    values.Integer(kCurrentPointStyle) = Integer(state, kValueLineStyle);
    values.Integer(kCurrentHatchPattern) = Integer(state, kValueHatchPattern);
    values.Real(kPointSize) = values.Real(kValueSize);
    values.Real(kHatchScale) = values.Real(kValueSize);

    std::string text = givenText;
    int lastOrCount = count.value_or(Integer(state, kValueBlockCount));
    if (type <= 0) {
        type = Integer(state, kValueBlockClass);
        lastOrCount = Integer(state, kValueBlockCount);
        switch (current->entityClass()) {
            case kClassText:
                text = std::string(current->ShortString(text::kText));
                break;
            case kClassDim:
                text = std::string(current->ShortString(dim::kText));
                break;
            case kClassDrawingRef:
                text = std::string(current->ShortString(drawing_ref::kFileName));
                break;
            case kClassAttDef: {
                const AttDefValues att = UnpackAttDef(*current);
                AttDefBuffer& buffer = state.creation.attDef;
                buffer.attTag = att.attTag;
                buffer.attDefault = att.attDefault;
                buffer.attPrompt = att.attPrompt;
                buffer.attFlags = att.attFlags;
                break;
            }
            case kClassInsert: {
                const BlockDef* block = BlockOf(state.store, *current);
                text = block != nullptr ? block->name : std::string();
                const std::vector<int> offsets = UnpackInsertValues(*current);
                for (std::size_t k = 0; k < offsets.size(); ++k) {
                    ip.area.Set(static_cast<int>(k) + 1, current->ShortString(offsets[k]));
                }
                break;
            }
            default:
                break;
        }
    }
    if (count.has_value()) {
        state.creation.attDef.attFlags = static_cast<std::uint16_t>(*count);
    }

    // Real i of the value block's geometry.
    auto V = [&](int i) { return Real(state, kValueBlock + i); };
    switch (type) {
        case 1: {
            if (lastOrCount >= 0 && lastOrCount < kValuePoints) {
                std::array<Point2, kValuePoints> vertices;
                for (int i = 0; i <= lastOrCount; ++i) {
                    vertices[i] = {Real(state, kValueBlock + 2 * i), Real(state, kValueBlock + 2 * i + 1)};
                }
                CreatePoly(state, vertices.data(), lastOrCount, Integer(state, kValueHatchPattern) != 0,
                           true);
            }
            break;
        }
        case 2:
            CreateArc(state, V(0), V(1), V(2), V(3), V(4), V(5));
            break;
        case 3:
            CreateText(state, text, Integer(state, kValueJustify), V(0), V(1), V(2), V(3), V(4));
            break;
        case 4: {
            std::array<double, 11> reals;
            for (int i = 0; i < 11; ++i) {
                reals[i] = Real(state, kValueBlock + i);
            }
            CreateDim(state, reals.data(), Integer(state, kValueDimFlags), text);
            break;
        }
        case 5:
            CreateAttDef(state, Integer(state, kValueJustify), V(0), V(1), V(2), V(3), V(4));
            break;
        case 10: {
            const BlockDef* block = FindBlock(state.store, text);
            if (block != nullptr && V(0) * V(1) != 0) {
                CreateInsert(state, *block, V(0), V(1), ReduceAngle(V(2)), V(3), V(4));
            }
            break;
        }
        case 14:
            CreateDrawingRef(state, text, V(0), V(1), V(2), V(3), V(4));
            break;
        default:
            break;
    }

    for (int i = 0; i < 7; ++i) {
        values.Integer(kCurrentLayer + i) = savedProperties[i];
    }
    values.Real(kPointSize) = savedPointSize;
    values.Real(kHatchScale) = savedHatchScale;
}

}  // namespace planorex
