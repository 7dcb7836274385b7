// The transform walk over the selection set, stretching, copying and the point-to-point mapping.
#include "edit/transform.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "render/dimension_text.h"
#include "render/entity_draw.h"
#include "render/record_transform.h"

namespace planorex {

namespace {

// Applies move, rotate, scale, stretch and copy to the selected records of the entity list. The
// first four go through TransformWalk, which hands TransformSelected a function for one record and
// then sets the undo label; the caller stores its parameters in state.edit afterwards. Copying
// instead sends each selected record through the creation functions, borrowing the current
// properties meanwhile, and then puts the new records into source order. A move can also map
// points from one quadrilateral to another, for which PreparePointToPoint must have built the four
// side pairs that MapPointToPoint reads.
constexpr double kTwoPi = 2 * std::numbers::pi;

// Direction in radians, counted from 0 up to a full turn; a vector without length gives 0.
double AngleOfVector(double dx, double dy) {
    if (dx == 0 && dy == 0) {
        return 0;
    }
    double a = std::atan2(dy, dx);
    return a < 0 ? a + kTwoPi : a;
}

// Positive when b points to the left of a, negative to the right, 0 when they are parallel. The
// side and distance tests below rest on this sign.
double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Intersection of the unbounded lines through p1 with direction d1 and through p2 with direction
// d2; false when they are parallel.
bool IntersectLines(Point2 p1, double d1x, double d1y, Point2 p2, double d2x, double d2y, Point2& out) {
    const double det = Cross(d1x, d1y, d2x, d2y);
    if (det == 0) {
        return false;
    }
    // t counts lengths of d1 from p1. For p1 (0,0), d1 (1,0), p2 (2,-1), d2 (0,1), det is 1 and t
    // is 2, which gives (2,0).
    const double t = Cross(p2.x - p1.x, p2.y - p1.y, d2x, d2y) / det;
    out = {p1.x + t * d1x, p1.y + t * d1y};
    // Nearly parallel lines can have a tiny det that is not 0 and overflow the result, so this
    // also counts as no intersection.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

Point2 ReadPoint(SystemValues& values, int n) {
    return {values.Real(n), values.Real(n + 1)};
}

// The side pair of the lines AB and CD; false when it is degenerate.
bool BuildSidePair(Point2 a, Point2 b, Point2 c, Point2 d, double tolerance, SidePair& pair) {
    // A pair describes two opposite sides in one of two ways: lines that meet keep the meeting
    // point and the angle between them, parallel ones keep A and the signed distance. ImageLine
    // reads `parameter` according to `meeting`.
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double cdx = d.x - c.x, cdy = d.y - c.y;
    const double angle = AngleOfVector(abx, aby);
    const double difference = AngleOfVector(cdx, cdy) - angle;
    // The sine of the angle between the lines, from the unit directions so that sides along the
    // axes give exactly 0.
    const double abLength = std::hypot(abx, aby);
    const double cdLength = std::hypot(cdx, cdy);
    const double sine = abLength == 0 || cdLength == 0
                            ? 0.0
                            : Cross(abx / abLength, aby / abLength, cdx / cdLength, cdy / cdLength);
    pair.angle = angle;
    if (std::fabs(sine) > tolerance) {
        pair.meeting = true;
        if (!IntersectLines(a, abx, aby, c, cdx, cdy, pair.p)) {
            return false;
        }
        pair.q = pair.p;
        // Lines have no direction, so the angle is folded into -90..90 degrees: opposite sides of
        // a quadrilateral run against each other, and a difference of 190 degrees becomes 10.
        pair.parameter = std::atan(std::tan(difference));
    } else {
        pair.meeting = false;
        pair.p = a;
        pair.q = b;
        // Along the perpendicular to AB through A up to the line CD.
        const double nx = -std::sin(angle), ny = std::cos(angle);
        const double denominator = Cross(cdx, cdy, nx, ny);
        if (denominator == 0) {
            return false;
        }
        // Solves for the t at which A + t * n lies on CD. For the unit square with AB from (0,0)
        // to (1,0) and CD from (1,1) to (0,1), the denominator is -1 and t is 1.
        const double t = -Cross(cdx, cdy, a.x - c.x, a.y - c.y) / denominator;
        // The sign tells on which side of AB the point D lies, positive for the left, to match the
        // signed distance that ImageLine measures.
        const double side = std::sin(AngleOfVector(d.x - a.x, d.y - a.y) - angle);
        pair.parameter = side < 0 ? -std::fabs(t) : std::fabs(t);
    }
    // ImageLine divides by the source's parameter, so 0 must not pass; it arises when both sides
    // lie on the same line.
    return pair.parameter != 0 && std::isfinite(pair.parameter);
}

// The image line of p for one source/target pair: a point and a direction.
void ImageLine(const SidePair& source, const SidePair& target, Point2 p, Point2& through, double& ux,
               double& uy) {
    // w is the place of p between the two source sides: an angle from AB around the meeting point,
    // or a distance from AB when they are parallel. It is 0 on AB and equals source.parameter on
    // CD.
    double w;
    if (source.meeting) {
        const double v = AngleOfVector(p.x - source.p.x, p.y - source.p.y) - source.angle;
        w = std::atan(std::tan(v));
    } else {
        w = Cross(std::cos(source.angle), std::sin(source.angle), p.x - source.p.x, p.y - source.p.y);
    }
    const double u = w * (target.parameter / source.parameter);
    if (target.meeting) {
        through = target.p;
        ux = std::cos(target.angle + u);
        uy = std::sin(target.angle + u);
    } else {
        through = {target.p.x - u * std::sin(target.angle), target.p.y + u * std::cos(target.angle)};
        ux = std::cos(target.angle);
        uy = std::sin(target.angle);
    }
}

// Needs the window in order, low corner first; StretchSelection sorts it before the walk.
bool Inside(SystemValues& values, Point2 p) {
    return p.x >= values.Real(kStretchWindow) && p.x <= values.Real(kStretchWindow + 2) &&
           p.y >= values.Real(kStretchWindow + 1) && p.y <= values.Real(kStretchWindow + 3);
}

// Moves the point at body offset `offset` when it lies in the window; true when it moved.
bool StretchPoint(SystemValues& values, EntityRecord& record, int offset, double dx, double dy) {
    const Point2 p = record.PointAt(offset);
    if (!Inside(values, p)) {
        return false;
    }
    record.SetPointAt(offset, {p.x + dx, p.y + dy});
    return true;
}

bool LayerOffOrLocked(SystemValues& values, int layer) {
    const auto word = static_cast<std::uint32_t>(values.Integer(kFirstLayer + layer));
    return (word & (kLayerOff | kLayerLocked)) != 0;
}

void StretchInsert(EditorState& state, EntityRecord& record, double dx, double dy) {
    SystemValues& values = state.values;
    InsertView view{&record};
    const int count = view.attCount();
    // The attribute definitions are the block's leading members, in the order of the positions.
    std::vector<const EntityRecord*> definitions;
    if (const BlockDef* block = BlockOf(state.store, record)) {
        for (const EntityRecord* m = block->entities;
             m != nullptr && m->entityClass() == kClassAttDef && static_cast<int>(definitions.size()) < count;
             m = m->next) {
            definitions.push_back(m);
        }
    }
    bool all = Inside(values, view.position());
    for (int i = 0; i < count; ++i) {
        const int offset = insert::kAttPositions + 16 * i;
        const bool hidden =
            i < static_cast<int>(definitions.size()) && LayerOffOrLocked(values, definitions[i]->layer());
        if (hidden || !Inside(values, record.PointAt(offset))) {
            all = false;
            continue;
        }
        StretchPoint(values, record, offset, dx, dy);
    }
    if (all) {
        StretchPoint(values, record, insert::kPosition, dx, dy);
    }
}

void StretchDimension(EditorState& state, EntityRecord& record, double dx, double dy) {
    SystemValues& values = state.values;
    int moved = 0;
    bool textMoved = false;
    for (int i = 0; i < 5; ++i) {
        if (StretchPoint(values, record, dim::kFirstPoint + 16 * i, dx, dy)) {
            ++moved;
            textMoved = i == 4;
        }
    }
    if (moved == 0) {
        return;
    }
    DimView view{&record};
    const std::uint8_t flags = view.dimFlags();
    if ((flags & 0x0C) != 0x0C && (flags & 0x01) == 0) {
        const Point2 s = view.lineStart();
        const Point2 e = view.lineEnd();
        view.setReal(10, std::hypot(e.x - s.x, e.y - s.y));
    }
    if (moved == 1 && textMoved) {
        view.setDimFlags(static_cast<std::uint8_t>(view.dimFlags() | 0x02));
    }
    PlaceDimensionText(state, record);
}

// The transform walk: the selection walk, then remember the parameters and set the label.
template <typename F>
void TransformWalk(EditorState& state, bool eraseFirst, int undoCode, F transform) {
    TransformSelected(state, eraseFirst, transform);
    state.edit.viewMode3D = state.edit.currentViewMode3D;
    SetUndoLabel(state, undoCode);
}

void CopyInsert(EditorState& state, const EntityRecord& source, double dx, double dy) {
    EntityRecord* copy = MakeRecord(state.store, state.values, source.body(), BodySize(source));
    if (copy == nullptr) {
        return;
    }
    copy->setKind(source.entityClass());
    copy->setLayer(static_cast<std::uint8_t>(state.values.Integer(kCurrentLayer)));
    copy->setColour(static_cast<std::uint8_t>(state.values.Integer(kCurrentColour)));
    copy->setWidth(static_cast<std::uint8_t>(state.values.Integer(kCurrentWidth)));
    MoveRecord(*copy, dx, dy);
    LinkNew(state.store, copy);
    DrawEntity(state, *copy, false);
}

void CopyRecord(EditorState& state, EntityRecord& source, double dx, double dy) {
    SystemValues& values = state.values;
    const auto& options = values.takePropertyFromSource;
    if (options[0]) {
        values.Integer(kCurrentLayer) = source.layer();
    }
    if (options[1]) {
        values.Integer(kCurrentColour) = source.colour();
    }
    if (options[2]) {
        values.Integer(kCurrentWidth) = source.width();
    }
    switch (source.entityClass()) {
        case kClassFlatPoly: {
            FlatPolyView poly{&source};
            std::vector<Point2> vertices(static_cast<std::size_t>(poly.vertexCount()));
            for (int i = 0; i < poly.vertexCount(); ++i) {
                const Point2 v = poly.vertex(i);
                vertices[static_cast<std::size_t>(i)] = {v.x + dx, v.y + dy};
            }
            values.Real(kPointSize) = poly.size();
            values.Real(kHatchScale) = poly.size();
            if (options[3]) {
                values.Integer(kCurrentLineType) = poly.lineType();
            }
            if (options[4]) {
                values.Integer(kCurrentLineStyle) = poly.lineStyle();
            }
            values.Integer(kCurrentPointStyle) = poly.style();
            values.Integer(kCurrentHatchPattern) = poly.hatchPattern();
            CreatePoly(state, vertices.data(), poly.lastVertex(), poly.style() >= 8, true);
            break;
        }
        case kClassArc: {
            ArcView a{&source};
            if (options[4]) {
                values.Integer(kCurrentLineStyle) = a.lineStyle();
            }
            CreateArc(state, a.centre().x + dx, a.centre().y + dy, a.start().x + dx, a.start().y + dy,
                      a.end().x + dx, a.end().y + dy);
            break;
        }
        case kClassText: {
            TextView t{&source};
            CreateText(state, t.text(), t.justify(), t.position().x + dx, t.position().y + dy, t.height(),
                       t.charWidth(), t.angle());
            break;
        }
        case kClassAttDef: {
            TextView t{&source};
            const AttDefValues unpacked = UnpackAttDef(source);
            state.creation.attDef = {unpacked.attTag, unpacked.attDefault, unpacked.attPrompt,
                                     unpacked.attFlags};
            CreateAttDef(state, t.justify(), t.position().x + dx, t.position().y + dy, t.height(),
                         t.charWidth(), t.angle());
            break;
        }
        case kClassDim: {
            DimView d{&source};
            double reals[11];
            for (int i = 0; i < 11; ++i) {
                reals[i] = d.real(i);
            }
            for (int i = 0; i < 10; i += 2) {
                reals[i] += dx;
                reals[i + 1] += dy;
            }
            CreateDim(state, reals, d.dimFlags(), d.text());
            break;
        }
        case kClassInsert:
            CopyInsert(state, source, dx, dy);
            break;
        case kClassDrawingRef: {
            DrawingRefView r{&source};
            CreateDrawingRef(state, std::string(r.fileName()), r.scaleX(), r.scaleY(), r.angle(),
                             r.position().x + dx, r.position().y + dy);
            break;
        }
        default:  // space polylines and bitmap references are not copied
            break;
    }
}

}  // namespace

SavedProperties::SavedProperties(EditorState& s) : state(s) {
    for (int i = 0; i < 7; ++i) {
        integers[i] = s.values.Integer(kCurrentLayer + i);
    }
    pointSize = s.values.Real(kPointSize);
    hatchScale = s.values.Real(kHatchScale);
}

// Runs at the end of the scope, so the values come back on early exits as well. The ProgramState
// must outlive this object.
SavedProperties::~SavedProperties() {
    for (int i = 0; i < 7; ++i) {
        state.values.Integer(kCurrentLayer + i) = integers[i];
    }
    state.values.Real(kPointSize) = pointSize;
    state.values.Real(kHatchScale) = hatchScale;
}

bool IsProtectedBitmap(const EntityRecord& record) {
    // The class is tested first because the flag byte has this meaning only in a bitmap
    // reference's body.
    return record.entityClass() == kClassBitmapRef &&
           (record.Byte(bitmap_ref::kFlagByte) & bitmap_ref::kProtected) != 0;
}

void TransformSelected(EditorState& state, bool eraseFirst,
                       const std::function<void(EntityRecord&)>& transform) {
    Commit(state);
    for (EntityRecord* record = state.store.head; record != nullptr; record = record->next) {
        if (record->Has(kSelected) && !IsProtectedBitmap(*record)) {
            if (eraseFirst) {
                DrawEntity(state, *record, true);
            }
            KeepRemoved(state.store, *record);
            transform(*record);
            KeepAdded(state.store, *record);
            record->SetFlag(kPrevious, true);
            record->SetFlag(kSelected, false);
            DrawEntity(state, *record, false);
        } else {
            record->SetFlag(kSelected, false);
            record->SetFlag(kPrevious, false);
        }
    }
    state.values.Real(kSelectedCount) = 0;
}

void StretchRecord(EditorState& state, EntityRecord& record, double dx, double dy) {
    SystemValues& values = state.values;
    switch (record.entityClass()) {
        case kClassFlatPoly: {
            const int last = record.Byte(poly::kLastVertex);
            for (int i = 0; i <= last; ++i) {
                StretchPoint(values, record, poly::kVertices + poly::kFlatVertexSize * i, dx, dy);
            }
            break;
        }
        case kClassArc: {
            ArcView a{&record};
            if (Inside(values, a.centre()) && Inside(values, a.start()) && Inside(values, a.end())) {
                MoveRecord(record, dx, dy);
            }
            break;
        }
        case kClassDim:
            StretchDimension(state, record, dx, dy);
            break;
        case kClassInsert:
            StretchInsert(state, record, dx, dy);
            break;
        case kClassText:
        case kClassAttDef:
            StretchPoint(values, record, text::kPosition, dx, dy);
            break;
        case kClassDrawingRef:
            StretchPoint(values, record, drawing_ref::kPosition, dx, dy);
            break;
        default:
            break;
    }
}

bool PreparePointToPoint(EditorState& state) {
    SystemValues& values = state.values;
    Point2 r[8];
    for (int i = 0; i < 8; ++i) {
        r[i] = ReadPoint(values, kPointToPointCorners + 2 * i);
    }
    const double tolerance = values.Real(kPointToPointTolerance);
    auto& pairs = state.edit.pointToPoint.pairs;
    return BuildSidePair(r[0], r[1], r[2], r[3], tolerance, pairs[0]) &&
           BuildSidePair(r[4], r[5], r[6], r[7], tolerance, pairs[1]) &&
           BuildSidePair(r[1], r[2], r[3], r[0], tolerance, pairs[2]) &&
           BuildSidePair(r[5], r[6], r[7], r[4], tolerance, pairs[3]);
}

Point2 MapPointToPoint(const EditorState& state, Point2 p) {
    const auto& pairs = state.edit.pointToPoint.pairs;
    Point2 a, b;
    double ax, ay, bx, by;
    ImageLine(pairs[0], pairs[1], p, a, ax, ay);
    ImageLine(pairs[2], pairs[3], p, b, bx, by);
    Point2 mapped;
    return IntersectLines(a, ax, ay, b, bx, by, mapped) ? mapped : p;
}

void MapRecordPointToPoint(const EditorState& state, EntityRecord& record) {
    ForEachPoint(record, [&](int offset) {
        record.SetPointAt(offset, MapPointToPoint(state, record.PointAt(offset)));
    });
}

void MoveSelection(EditorState& state, double dx, double dy) {
    const bool mapped = state.edit.pointToPoint.on;
    TransformWalk(state, true, kUndoMove, [&](EntityRecord& record) {
        if (mapped) {
            MapRecordPointToPoint(state, record);
        } else {
            MoveRecord(record, dx, dy);
        }
    });
    state.edit.dx = mapped ? 0 : dx;
    state.edit.dy = mapped ? 0 : dy;
}

void RotateSelection(EditorState& state, double cx, double cy, double angle) {
    angle = std::fabs(angle) > kTwoPi ? std::fmod(angle, kTwoPi) : angle;
    TransformWalk(state, true, kUndoRotate,
                  [&](EntityRecord& record) { RotateRecord(state, record, cx, cy, angle); });
    state.edit.cx = cx;
    state.edit.cy = cy;
    state.edit.angle = angle;
}

void ScaleSelection(EditorState& state, bool eraseFirst, double cx, double cy, double sx, double sy) {
    if (sx * sy == 0) {
        sx = 1;
        sy = 1;
    }
    TransformWalk(state, eraseFirst, kUndoScale,
                  [&](EntityRecord& record) { ScaleRecord(state, record, 0, 0, cx, cy, sx, sy); });
    state.edit.cx = cx;
    state.edit.cy = cy;
    state.edit.sx = sx;
    state.edit.sy = sy;
}

void StretchSelection(EditorState& state, double dx, double dy) {
    SystemValues& values = state.values;
    for (int axis = 0; axis < 2; ++axis) {
        double& low = values.Real(kStretchWindow + axis);
        double& high = values.Real(kStretchWindow + 2 + axis);
        if (low > high) {
            std::swap(low, high);
        }
    }
    TransformWalk(state, true, kUndoStretch,
                  [&](EntityRecord& record) { StretchRecord(state, record, dx, dy); });
    state.edit.dx = dx;
    state.edit.dy = dy;
}

void CopySelection(EditorState& state, double dx, double dy) {
    EntityRecord* oldHead = state.store.head;
    {
        SavedProperties saved(state);
        for (EntityRecord* record = oldHead; record != nullptr; record = record->next) {
            if (!record->Has(kSelected) || IsProtectedBitmap(*record)) {
                continue;
            }
            CopyRecord(state, *record, dx, dy);
            if (state.values.Switch(kFailureFlag) != 0 || state.interpreter.errorFlag) {
                break;
            }
        }
    }
    ReverseNewEntities(state, oldHead);
    SetUndoLabel(state, kUndoCopy);
}

void ReverseNewEntities(EditorState& state, EntityRecord* oldHead) {
    EntityStore& store = state.store;
    const auto formats = static_cast<std::uint32_t>(state.values.Integer(kFileFormatSwitches));
    const bool clearTags = (formats & 0x300) == 0x300;
    EntityRecord* record = store.head;
    store.head = oldHead;
    while (record != nullptr && record != oldHead) {
        EntityRecord* next = record->next;
        if (clearTags) {
            record->setTag(0.0f);
        }
        record->next = store.head;
        store.head = record;
        record = next;
    }
    state.values.Real(kSelectedCount) = 0;
}

}  // namespace planorex
