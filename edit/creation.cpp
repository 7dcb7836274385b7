// The seven creation operations, the attribute definition buffer, the creation bracket and the
// collect-mode hooks.
#include "edit/creation.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/file_names.h"
#include "edit/editor_state.h"
#include "render/dimension_text.h"
#include "render/entity_draw.h"
#include "render/hatch_draw.h"

namespace planorex {

namespace {

// Turns caller values and current properties into entity records. A creation operation fills a
// local byte buffer, fixed fields first and strings or vertices last, and gives up with null on a
// bad value before the entity list has been touched. A finished buffer becomes a record that is
// linked as the new head, drawn if wanted, and named for undo. Drawing code can come back in here
// through the collect sink and the contour hook, so one creation can run inside another.
// BeginCreation and EndCreation work as a pair around a creation and share the list head
// remembered in the creation state.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The common header from the current layer, colour and width; false after a range error.
bool FillHeader(EditorState& state, std::vector<std::uint8_t>& body, std::uint8_t entityClass) {
    SystemValues& values = state.values;
    body[kKindOffset] = entityClass;
    return TakeByte(state, values.Integer(kCurrentLayer), body[kLayerOffset]) &&
           TakeByte(state, values.Integer(kCurrentColour), body[kColourOffset]) &&
           TakeByte(state, values.Integer(kCurrentWidth), body[kWidthOffset]);
}

// Writes a length byte followed by the characters. The caller must have limited the text to 255
// characters and sized the body for 1 + text.size() bytes from offset, since neither is checked
// here.
void StoreShortString(std::vector<std::uint8_t>& body, int offset, std::string_view text) {
    body[offset] = static_cast<std::uint8_t>(text.size());
    std::memcpy(body.data() + offset + 1, text.data(), text.size());
}

// Allocates the record for a finished body, links it as the new head, and draws it when asked.
EntityRecord* LinkBody(EditorState& state, const std::vector<std::uint8_t>& body, bool draw, int undoCode) {
    EntityRecord* record = MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
    if (record == nullptr) {
        return nullptr;
    }
    LinkNew(state.store, record);
    if (draw) {
        DrawEntity(state, *record, false);
    }
    SetUndoLabel(state, undoCode);
    return record;
}

// The body of a polyline or an arc, zeroed, in a buffer kept from one creation to the next: its
// record is made from it before anything is drawn, so a creation while drawing (collect mode) may
// take the buffer again. Imports make hundreds of thousands of them.
std::vector<std::uint8_t>& ShortBody(std::size_t size) {
    static std::vector<std::uint8_t> buffer;
    buffer.assign(size, 0);
    return buffer;
}

std::string_view Cut(std::string_view text, std::size_t limit) {
    return text.size() > limit ? text.substr(0, limit) : text;
}

}  // namespace

CreationCollectSink::CreationCollectSink(EditorState& state) : state_(state) {
    state.output.collectSink = this;
    state.fonts.emitContour = [](RenderState& s, bool collect, const double* xy, int count,
                                 int hatchPattern) {
        return EmitContour(LayerState<EditorState>(s), collect, xy, count, hatchPattern);
    };
}

bool CreationCollectSink::CreateLine(double x1, double y1, double x2, double y2) {
    const Point2 vertices[2] = {{x1, y1}, {x2, y2}};
    return planorex::CreatePoly(state_, vertices, 1, false, true) != nullptr;
}

EntityRecord* CreationCollectSink::CreatePoly(const Point2* vertices, int lastVertex, bool hatch, bool draw) {
    return planorex::CreatePoly(state_, vertices, lastVertex, hatch, draw);
}

EntityRecord* CreationCollectSink::CreateArc(double cx, double cy, double sx, double sy, double ex,
                                             double ey) {
    return planorex::CreateArc(state_, cx, cy, sx, sy, ex, ey);
}

EntityRecord* CreationCollectSink::CreateText(std::string_view text, int justify, double x, double y,
                                              double height, double charWidth, double angle) {
    return planorex::CreateText(state_, text, justify, x, y, height, charWidth, angle);
}

// fmod keeps the sign, so 7.0 becomes about 0.717 and -7.0 about -0.717. Negative angles are not
// moved into the positive range.
double ReduceAngle(double angle) {
    if (std::fabs(angle) > kTwoPi) {
        return std::fmod(angle, kTwoPi);
    }
    return angle;
}

bool TakeByte(EditorState& state, std::int64_t value, std::uint8_t& out) {
    if (value < 0 || value > 255) {
        if (!state.interpreter.errorFlag) {
            ReportError(state, std::string(kRangeErrorText));
        }
        return false;
    }
    out = static_cast<std::uint8_t>(value);
    return true;
}

EntityRecord* CreatePoly(EditorState& state, const Point2* vertices, int lastVertex, bool hatch, bool draw) {
    if (lastVertex < 0 || lastVertex >= kMaxVertices) {
        return nullptr;
    }
    SystemValues& values = state.values;
    std::vector<std::uint8_t>& body =
        ShortBody(static_cast<std::size_t>(poly::kVertices + poly::kFlatVertexSize * (lastVertex + 1)));
    if (!FillHeader(state, body, kClassFlatPoly) ||
        !TakeByte(state, values.Integer(kCurrentLineType), body[poly::kLineType])) {
        return nullptr;
    }
    float size = 0.0f;
    std::uint8_t style = 0;
    int code = kUndoPline;
    if (lastVertex == 0) {
        size = static_cast<float>(values.Real(kPointSize));
        if (!TakeByte(state, values.Integer(kCurrentPointStyle), style)) {
            return nullptr;
        }
        code = kUndoPoint;
    } else {
        if (!TakeByte(state, values.Integer(kCurrentLineStyle), style)) {
            return nullptr;
        }
        if (lastVertex == 1) {
            code = kUndoLine;
        } else if (hatch) {
            size = static_cast<float>(values.Real(kHatchScale));
            std::uint8_t pattern = 0;
            if (!TakeByte(state, values.Integer(kCurrentHatchPattern), pattern) ||
                !TakeByte(state, style + 8 * static_cast<std::int64_t>(pattern), style)) {
                return nullptr;
            }
            code = kUndoHatch;
        }
    }
    StoreFloat(body.data() + poly::kSize, size);
    body[poly::kStyle] = style;
    body[poly::kLastVertex] = static_cast<std::uint8_t>(lastVertex);
    for (int i = 0; i <= lastVertex; ++i) {
        std::uint8_t* p = body.data() + poly::kVertices + poly::kFlatVertexSize * i;
        StoreReal(p, vertices[i].x);
        StoreReal(p + 8, vertices[i].y);
    }
    return LinkBody(state, body, draw, code);
}

EntityRecord* CreateArc(EditorState& state, double cx, double cy, double sx, double sy, double ex,
                        double ey) {
    std::vector<std::uint8_t>& body = ShortBody(arc::kBodySize);
    if (!FillHeader(state, body, kClassArc) ||
        !TakeByte(state, state.values.Integer(kCurrentLineStyle), body[arc::kLineStyle])) {
        return nullptr;
    }
    const double reals[6] = {cx, cy, sx, sy, ex, ey};
    for (int i = 0; i < 6; ++i) {
        StoreReal(body.data() + arc::kCentre + 8 * i, reals[i]);
    }
    const bool circle = std::memcmp(body.data() + arc::kStart, body.data() + arc::kEnd, 16) == 0;
    return LinkBody(state, body, true, circle ? kUndoCircle : kUndoArc);
}

namespace {

// The part that texts and attribute definitions share, up to `justify`.
bool FillTextPart(EditorState& state, std::vector<std::uint8_t>& body, std::uint8_t entityClass, int justify,
                  double x, double y, double height, double charWidth, double angle) {
    if (!FillHeader(state, body, entityClass) || !TakeByte(state, justify, body[text::kJustify])) {
        return false;
    }
    StoreReal(body.data() + text::kPosition, x);
    StoreReal(body.data() + text::kPosition + 8, y);
    StoreReal(body.data() + text::kHeight, height);
    StoreReal(body.data() + text::kCharWidth, charWidth);
    StoreReal(body.data() + text::kAngle, ReduceAngle(angle));
    return true;
}

}  // namespace

EntityRecord* CreateText(EditorState& state, std::string_view text, int justify, double x, double y,
                         double height, double charWidth, double angle) {
    text = Cut(text, 255);
    std::vector<std::uint8_t> body(text::kText + 1 + text.size(), 0);
    if (!FillTextPart(state, body, kClassText, justify, x, y, height, charWidth, angle)) {
        return nullptr;
    }
    StoreShortString(body, text::kText, text);
    return LinkBody(state, body, true, kUndoText);
}

EntityRecord* CreateAttDef(EditorState& state, int justify, double x, double y, double height,
                           double charWidth, double angle) {
    const AttDefBuffer& buffer = state.creation.attDef;
    std::vector<std::uint8_t> area;
    if (!PackAttDef(buffer.attTag, buffer.attDefault, buffer.attPrompt, buffer.attFlags, area)) {
        return nullptr;
    }
    std::vector<std::uint8_t> body(text::kStrings + area.size(), 0);
    if (!FillTextPart(state, body, kClassAttDef, justify, x, y, height, charWidth, angle)) {
        return nullptr;
    }
    std::memcpy(body.data() + text::kStrings, area.data(), area.size());
    return LinkBody(state, body, true, kUndoAtrdef);
}

EntityRecord* CreateDim(EditorState& state, const double* reals, int dimFlags, std::string_view text) {
    text = Cut(text, 255);
    std::vector<std::uint8_t> body(dim::kText + 1 + text.size(), 0);
    if (!FillHeader(state, body, kClassDim) || !TakeByte(state, dimFlags, body[dim::kDimFlags])) {
        return nullptr;
    }
    for (int i = 0; i < 11; ++i) {
        StoreReal(body.data() + dim::kFirstPoint + 8 * i, reals[i]);
    }
    StoreShortString(body, dim::kText, text);
    EntityRecord* record = MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
    if (record == nullptr) {
        return nullptr;
    }
    PlaceDimensionText(state, *record);
    LinkNew(state.store, record);
    DrawEntity(state, *record, false);
    SetUndoLabel(state, kUndoDim);
    return record;
}

EntityRecord* CreateInsert(EditorState& state, const BlockDef& block, double scaleX, double scaleY,
                           double angle, double x, double y) {
    std::vector<Point2> positions;
    std::vector<std::string> attributeValues;
    std::size_t valueBytes = 0;
    for (const EntityRecord* member = block.entities;
         member != nullptr && member->entityClass() == kClassAttDef &&
         static_cast<int>(positions.size()) < insert::kMaxAttributes;
         member = member->next) {
        const AttDefValues att = UnpackAttDef(*member);
        const int k = static_cast<int>(positions.size()) + 1;
        std::string value;
        if ((att.attFlags & 0x7F) != 0) {
            value = state.interpreter.area.Variable(k);
        }
        valueBytes += 1 + value.size();
        attributeValues.push_back(std::move(value));
        const Point2 at = member->PointAt(text::kPosition);
        const double dx = (at.x - block.base.x) * scaleX;
        const double dy = (at.y - block.base.y) * scaleY;
        const double r = std::sqrt(dx * dx + dy * dy);
        const double a = AngleOf(dx, dy) + angle;
        positions.push_back({x + r * std::cos(a), y + r * std::sin(a)});
    }
    SystemValues& values = state.values;
    if (valueBytes > 256) {
        values.Switch(kAttributeOverflow) = 1;
        return nullptr;
    }
    values.Switch(kAttributeOverflow) = 0;
    const int count = static_cast<int>(positions.size());
    std::vector<std::uint8_t> body(insert::kAttPositions + 16 * count + valueBytes, 0);
    if (!FillHeader(state, body, kClassInsert)) {
        return nullptr;
    }
    StoreReal(body.data() + insert::kScaleX, scaleX);
    StoreReal(body.data() + insert::kScaleY, scaleY);
    StoreReal(body.data() + insert::kAngle, angle);
    StoreU32(body.data() + insert::kBlock, block.id);
    body[insert::kAttCount] = static_cast<std::uint8_t>(count);
    StoreReal(body.data() + insert::kPosition, x);
    StoreReal(body.data() + insert::kPosition + 8, y);
    int offset = insert::kAttPositions;
    for (const Point2& p : positions) {
        StoreReal(body.data() + offset, p.x);
        StoreReal(body.data() + offset + 8, p.y);
        offset += 16;
    }
    for (const std::string& value : attributeValues) {
        StoreShortString(body, offset, value);
        offset += 1 + static_cast<int>(value.size());
    }
    return LinkBody(state, body, true, kUndoInsert);
}

EntityRecord* CreateDrawingRef(EditorState& state, std::string fileName, double scaleX, double scaleY,
                               double angle, double x, double y) {
    if (scaleX * scaleY == 0) {
        return nullptr;
    }
    ResolveFileName(state, ".QVD", fileName);
    const std::string_view name = Cut(fileName, 255);
    std::vector<std::uint8_t> body(drawing_ref::kFileName + 1 + name.size(), 0);
    if (!FillHeader(state, body, kClassDrawingRef)) {
        return nullptr;
    }
    StoreReal(body.data() + drawing_ref::kScaleX, scaleX);
    StoreReal(body.data() + drawing_ref::kScaleY, scaleY);
    StoreReal(body.data() + drawing_ref::kAngle, ReduceAngle(angle));
    StoreReal(body.data() + drawing_ref::kPosition, x);
    StoreReal(body.data() + drawing_ref::kPosition + 8, y);
    StoreShortString(body, drawing_ref::kFileName, name);
    return LinkBody(state, body, true, kUndoQvdref);
}

void FillAttDefBufferFromVariables(EditorState& state) {
    AttDefBuffer& buffer = state.creation.attDef;
    const QvpArea& area = state.interpreter.area;
    buffer.attTag = area.Variable(1);
    buffer.attDefault = area.Variable(2);
    buffer.attPrompt = area.Variable(3);
}

void BeginCreation(EditorState& state) {
    CreationState& creation = state.creation;
    if (state.values.Switch(kKeepNoSingleEntity) != 0) {
        creation.drawOnly = true;
        creation.headAtBegin = state.store.head;
        state.store.recordingUndo = false;
        return;
    }
    creation.drawOnly = false;
    CommitAndMark(state);
}

void EndCreation(EditorState& state) {
    CreationState& creation = state.creation;
    if (!creation.drawOnly) {
        return;
    }
    creation.drawOnly = false;
    EntityStore& store = state.store;
    store.recordingUndo = true;
    EntityRecord* head = store.head;
    if (head != nullptr && head != creation.headAtBegin && head->next == creation.headAtBegin) {
        if (state.store.currentEntity == head) {
            state.store.currentEntity = nullptr;
        }
        PopAndFree(store);
    }
    creation.headAtBegin = nullptr;
}

EntityRecord* CreateSketchLine(EditorState& state, Point2 from, Point2 to) {
    const Point2 vertices[2] = {from, to};
    return CreatePoly(state, vertices, 1, false, true);
}

bool EmitContour(EditorState& state, bool collect, const double* xy, int count, int fillPattern) {
    if (count < 2 || count > kMaxVertices) {
        return true;
    }
    std::vector<Point2> vertices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        vertices[i] = {xy[2 * i], xy[2 * i + 1]};
    }
    EntityRecord* record = CreatePoly(state, vertices.data(), count - 1, fillPattern != 0, collect);
    if (record == nullptr) {
        return false;
    }
    if (!collect) {
        // Drawn with the pen of the text it belongs to (its colour, or the background when the text
        // is being erased), not with the contour's own.
        if (IsHatch(*record)) {
            DrawHatch(state, false, *record);
        } else {
            DrawPolyline(state, *record);
        }
        if (state.store.head == record) {
            PopAndFree(state.store);
        }
    }
    return true;
}

}  // namespace planorex
