// Object snap: the find-mode walk over the aperture around the pointer, the snap point of every
// entity class for each mode, the intersection memory of mode 4, the marks of mode 12 and the
// hover walk.
#include "edit/object_snap.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/editor_state.h"
#include "edit/insert_placement.h"
#include "edit/selection.h"
#include "render/entity_draw.h"
#include "render/geometry.h"

namespace planorex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Bounds the recursion between InsertSnap and EntitySnap, which a block containing itself would
// otherwise never end.
constexpr int kMaxInsertNesting = 64;

// What one entity gave: not hit, hit without a snap point, or a snap point.
enum class Snap { Miss, NoPoint, Point };

struct Walk {
    EditorState& state;
    int mode;
    Point2 pointer;
    bool hasPrevious = false;
    Point2 previous;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the window
    Point2 result;
};

// The edges belong to the window. It needs x1 <= x2 and y1 <= y2, which SetWindow gives for a half
// side that is not negative.
bool InWindow(const Walk& w, Point2 p) {
    return w.x1 <= p.x && p.x <= w.x2 && w.y1 <= p.y && p.y <= w.y2;
}

double Distance(Point2 a, Point2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The nearer of a and b to the pointer; at equal distance b.
Point2 Nearer(const Walk& w, Point2 a, Point2 b) {
    return Distance(a, w.pointer) < Distance(b, w.pointer) ? a : b;
}

// Stores the point and returns Snap::Point in one step, so that a branch cannot report a point
// without having set it.
Snap Found(Walk& w, Point2 p) {
    w.result = p;
    return Snap::Point;
}

// Of 0, 1 or 2 intersection points the one nearer to the pointer.
Snap FoundOf(Walk& w, int count, Point2 i1, Point2 i2) {
    // With a count of 1 only i1 is looked at, so i2 may be left unset by the caller's
    // intersection.
    if (count <= 0) {
        return Snap::NoPoint;
    }
    return Found(w, count == 1 ? i1 : Nearer(w, i1, i2));
}

// The foot of the perpendicular from p onto the line ab; false when a equals b.
bool Foot(Point2 p, Point2 a, Point2 b, Point2& foot) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d = dx * dx + dy * dy;
    if (d == 0) {
        return false;
    }
    // t is the position along ab, 0 at a and 1 at b, and is not limited to that range. For a = (0,
    // 0), b = (4, 0) and p = (6, 3) it is 24 / 16 = 1.5, and the foot (6, 0) lies on the extension
    // of the segment.
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / d;
    foot = {a.x + t * dx, a.y + t * dy};
    return true;
}

// May be called only once circlePending is false; before that the stored centre and radius do not
// belong to the current search.
Snap LineWithStoredCircle(Walk& w, Point2 a, Point2 b) {
    const ObjectSnapState& s = w.state.snap;
    Point2 i1, i2;
    return FoundOf(w, IntersectLineCircle(a, b, s.firstCircleCentre, s.firstCircleRadius, false, i1, i2), i1,
                   i2);
}

// Mode 4 on a segment.
Snap SegmentIntersection(Walk& w, Point2 a, Point2 b) {
    // The first segment met is stored and each later one is intersected with it, not with the one
    // before. The memory outlives the walk, so the two entities may come from one aperture or from
    // two successive picks.
    ObjectSnapState& s = w.state.snap;
    if (s.segmentPending) {
        s.segmentPending = false;
        s.firstSegmentStart = a;
        s.firstSegmentEnd = b;
        // A circle may have been stored before the first segment; then this segment can already be
        // intersected with it.
        return s.circlePending ? Snap::NoPoint : LineWithStoredCircle(w, a, b);
    }
    Point2 p;
    if (IntersectLines(s.firstSegmentStart, s.firstSegmentEnd, a, b, 0, p)) {
        return Found(w, p);
    }
    // The two segments gave no point, but a circle stored earlier may still meet this one.
    return s.circlePending ? Snap::NoPoint : LineWithStoredCircle(w, a, b);
}

// Mode 4 on a circle or arc.
Snap CircleIntersection(Walk& w, Point2 c, double r) {
    // A stored segment is preferred, and then the circle is not remembered. Segment and circle are
    // therefore both stored only when the circle came first.
    ObjectSnapState& s = w.state.snap;
    Point2 i1, i2;
    if (!s.segmentPending) {
        return FoundOf(w, IntersectLineCircle(s.firstSegmentStart, s.firstSegmentEnd, c, r, false, i1, i2),
                       i1, i2);
    }
    // The first circle has no partner yet. NoPoint lets RunWalk go on to the next entity, which
    // may supply one.
    if (s.circlePending) {
        s.circlePending = false;
        s.firstCircleCentre = c;
        s.firstCircleRadius = r;
        return Snap::NoPoint;
    }
    return FoundOf(w, IntersectCircles(s.firstCircleCentre, s.firstCircleRadius, c, r, i1, i2), i1, i2);
}

// The marks of mode 12.
void Mark(Walk& w, int kind, Point2 p) {
    // With a hook installed the mark list here stays untouched; the hook gets the removing flag
    // and does the adding and taking away itself.
    ObjectSnapState& s = w.state.snap;
    if (s.hooks.addMark) {
        s.hooks.addMark(w.state, kind, 1, p, s.removing);
        return;
    }
    // Marks are found by exact coordinates, and the count tells how often a point was marked. Two
    // segments sharing an end bring it to 2; taking one away leaves 1, and the mark goes only at
    // 0. Removing a point that is not listed does nothing.
    for (auto it = s.marks.begin(); it != s.marks.end(); ++it) {
        if (it->point == p) {
            if (!s.removing) {
                ++it->count;
                it->kind = kind;
            } else if (--it->count == 0) {
                // The erase makes the iterator invalid, so the loop must be left right after it.
                s.marks.erase(it);
            }
            return;
        }
    }
    if (!s.removing) {
        s.marks.push_back({kind, 1, p});
    }
}

// The sign of n tells the shapes apart: segments come with 1 and circles with -1. Its size in the
// list is the number of uses, so a circle added twice stands at -2 and returns to -1 when taken
// away once.
void Geometry(Walk& w, int n, const std::array<double, 4>& v) {
    ObjectSnapState& s = w.state.snap;
    if (s.hooks.addGeometry) {
        s.hooks.addGeometry(w.state, n, v, s.removing);
        return;
    }
    for (auto it = s.geometry.begin(); it != s.geometry.end(); ++it) {
        // The sign is compared as well as the four values, since a segment and a circle could hold
        // the same numbers.
        if (((*it)[0] < 0) == (n < 0) && (*it)[1] == v[0] && (*it)[2] == v[1] && (*it)[3] == v[2] &&
            (*it)[4] == v[3]) {
            if (!s.removing) {
                (*it)[0] += n;
            } else if (std::abs((*it)[0]) <= 1) {
                s.geometry.erase(it);
            } else {
                (*it)[0] -= n;
            }
            return;
        }
    }
    if (!s.removing) {
        s.geometry.push_back({static_cast<double>(n), v[0], v[1], v[2], v[3]});
    }
}

// The mean of the vertices of a poly record, a last vertex equal to the first counted once; false
// for a single segment.
bool PolyCentre(const EntityRecord& e, Point2& centre) {
    int count = e.Byte(poly::kLastVertex) + 1;
    auto vertex = [&](int i) { return e.PointAt(poly::kVertices + poly::kFlatVertexSize * i); };
    // For a closed square (0, 0), (4, 0), (4, 4), (0, 4), (0, 0) the count drops from 5 to 4,
    // giving the mean (2, 2). With the repeated vertex it would be pulled to (1.6, 1.6).
    if (count > 1 && vertex(count - 1) == vertex(0)) {
        --count;
    }
    // Tested after the closing vertex is dropped, so a line drawn there and back has no centre
    // either.
    if (count == 2) {
        return false;
    }
    double x = 0, y = 0;
    for (int i = 0; i < count; ++i) {
        x += vertex(i).x;
        y += vertex(i).y;
    }
    centre = {x / count, y / count};
    return true;
}

// Works on the one segment held in the selection state, not on the whole record, so EntitySnap
// must run the hit test on this same entity first. Only the centre is taken from all vertices.
Snap PolySnap(Walk& w, const EntityRecord& e) {
    const SelectionState& sel = w.state.selection;
    const Point2 a = sel.hitSegmentStart;
    const Point2 b = sel.hitSegmentEnd;
    Point2 p;
    switch (w.mode) {
        case kSnapCentre:
            return PolyCentre(e, p) ? Found(w, p) : Snap::NoPoint;
        case kSnapEnd:
            return Found(w, Nearer(w, a, b));
        case kSnapMiddle:
            return Found(w, {(a.x + b.x) / 2, (a.y + b.y) / 2});
        case kSnapNearest:
            // A segment of zero length has no foot; its two ends coincide, so Nearer gives that
            // point.
            return Found(w, Foot(w.pointer, a, b, p) ? p : Nearer(w, a, b));
        case kSnapPerpendicular:
            return Foot(w.previous, a, b, p) ? Found(w, p) : Snap::NoPoint;
        case kSnapIntersection:
            return SegmentIntersection(w, a, b);
        case kSnapSelection: {
            Mark(w, kMarkSegmentStart, a);
            // A segment of zero length gets its start mark only; end and middle would fall on the
            // same point and raise its count to 3.
            if (!(a == b)) {
                Mark(w, kMarkSegmentEnd, b);
                Mark(w, kMarkSegmentMiddle, {(a.x + b.x) / 2, (a.y + b.y) / 2});
                Geometry(w, 1, {a.x, a.y, b.x, b.y});
            }
            // A last index of 2 means at least three stored vertices; for a plain segment the
            // middle mark already serves.
            if (e.Byte(poly::kLastVertex) >= 2 && PolyCentre(e, p)) {
                Mark(w, IsHatch(e) ? kMarkHatchCentre : kMarkPolylineCentre, p);
            }
            return Snap::Point;
        }
        default:
            return Snap::NoPoint;
    }
}

// The point of the circle around c with radius r at angle t.
Point2 OnCircle(Point2 c, double r, double t) {
    return {c.x + r * std::cos(t), c.y + r * std::sin(t)};
}

// The radius is not read from the record but measured from centre to start point, and all other
// points are worked out from it.
Snap ArcSnap(Walk& w, const EntityRecord& e) {
    const Point2 c = e.PointAt(arc::kCentre);
    const Point2 s = e.PointAt(arc::kStart);
    const Point2 end = e.PointAt(arc::kEnd);
    const double r = Distance(s, c);
    const bool circle = IsCircle(e);
    // The arc runs counter-clockwise from its start to its end.
    double a = AngleOf(s.x - c.x, s.y - c.y);
    const double b = AngleOf(end.x - c.x, end.y - c.y);
    // Brings the start below the end when the arc passes angle 0. From 300 to 60 degrees a becomes
    // -60, so the middle is 0 and not 180.
    if (a > b) {
        a -= kTwoPi;
    }
    const double middle = (a + b) / 2;
    const Point2 quadrants[4] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
    switch (w.mode) {
        case kSnapCentre:
            return Found(w, c);
        case kSnapEnd:
            return Found(w, Nearer(w, s, end));
        case kSnapMiddle:
            // A full circle has no distinct middle.
            return circle ? Snap::NoPoint : Found(w, OnCircle(c, r, middle));
        case kSnapNearest:
        case kSnapPerpendicular: {
            const Point2 from = w.mode == kSnapNearest ? w.pointer : w.previous;
            const double d = Distance(from, c);
            // From the centre itself there is no direction to project along, and the division
            // below would be by zero.
            if (d == 0) {
                return Snap::NoPoint;
            }
            const Point2 p{c.x + r * (from.x - c.x) / d, c.y + r * (from.y - c.y) / d};
            // A line through the centre meets the circle at right angles in two opposite points.
            // For the perpendicular the second is p mirrored about the centre, and the pointer
            // decides between them.
            return Found(w, w.mode == kSnapNearest ? p : Nearer(w, p, {2 * c.x - p.x, 2 * c.y - p.y}));
        }
        case kSnapQuadrant: {
            Point2 best = quadrants[0];
            for (const Point2& q : quadrants) {
                if (Distance(q, w.pointer) < Distance(best, w.pointer)) {
                    best = q;
                }
            }
            return Found(w, best);
        }
        case kSnapTangent: {
            // The points where the circle over the diameter from the centre to the previous point
            // meets this circle.
            const Point2 m{(c.x + w.previous.x) / 2, (c.y + w.previous.y) / 2};
            Point2 i1, i2;
            // An angle in a half circle is a right angle, so a line from the previous point to
            // such a meeting point touches the circle. With centre (0, 0), r = 3 and previous
            // point (5, 0), the helper circle has centre (2.5, 0) and radius 2.5, and the points
            // are (1.8, 2.4) and (1.8, -2.4). A previous point inside the circle gives none.
            return FoundOf(w, IntersectCircles(m, Distance(m, c), c, r, i1, i2), i1, i2);
        }
        case kSnapIntersection:
            return CircleIntersection(w, c, r);
        case kSnapSelection: {
            Mark(w, kMarkCentre, c);
            if (!circle) {
                Mark(w, kMarkArcStart, s);
                Mark(w, kMarkArcEnd, end);
                Mark(w, kMarkArcMiddle, OnCircle(c, r, middle));
            }
            for (int q = 0; q < 4; ++q) {
                double t = q * kTwoPi / 4;
                // Shifts the quadrant angle into the turn that ends at b, so one comparison with a
                // decides. For the arc from -60 to 60 degrees, 0 stays and is marked, while 90,
                // 180 and 270 become -270, -180 and -90 and fall before the start.
                if (t > b) {
                    t -= kTwoPi;
                }
                if (circle || t >= a) {
                    Mark(w, kMarkQuadrant0 + q, quadrants[q]);
                }
            }
            Geometry(w, -1, {c.x, c.y, r, 0});
            return Snap::Point;
        }
        default:
            return Snap::NoPoint;
    }
}

// Texts, attribute definitions, dimension texts, inserts and drawing references: one point.
Snap PointSnap(Walk& w, int mode, int markKind, Point2 p) {
    // The entity may have been hit far from its reference point; the point counts only when it
    // lies within the aperture itself.
    if (!InWindow(w, p)) {
        return Snap::NoPoint;
    }
    // Mode 12 marks the point whatever its kind; in the other modes it must be the kind that was
    // asked for.
    if (w.mode == kSnapSelection) {
        Mark(w, markKind, p);
        return Snap::Point;
    }
    return w.mode == mode ? Found(w, p) : Snap::NoPoint;
}

// Scale by (sx, sy) about the block base, move the base to the insert's position, turn about it.
Snap EntitySnap(Walk& w, const EntityRecord& e, int depth);

// The members of an insert one by one, as the insert test of the selection takes them; the walk
// goes on past members that gave no point. The base point counts in modes 1 and 12.
Snap InsertSnap(Walk& w, const EntityRecord& ins, int depth) {
    EditorState& state = w.state;
    Snap result = PointSnap(w, kSnapInsertion, kMarkInsertBase, ins.PointAt(insert::kPosition));
    if (result == Snap::Point && w.mode != kSnapSelection) {
        return result;
    }
    const BlockDef* block = BlockOf(state.store, ins);
    if (block == nullptr || depth > kMaxInsertNesting) {
        return result;
    }
    const InsertPlacement t = PlacementOf(ins, *block);
    const int attCount = std::min<int>(ins.Byte(insert::kAttCount), insert::kMaxAttributes);
    const bool hiddenToo = state.values.Switch(kMembersOnHiddenLayers) != 0;
    int attIndex = 0;
    std::vector<std::uint8_t> buffer;
    for (const EntityRecord* m = block->entities; m != nullptr; m = m->next) {
        const bool isAttDef = m->entityClass() == kClassAttDef;
        const int k = isAttDef ? attIndex++ : -1;
        if (m->Has(kErased) || (isAttDef && k >= attCount)) {
            continue;
        }
        const int layer = m->layer() == 0 ? ins.layer() : m->layer();
        if (!hiddenToo && (state.values.LayerWord(layer) & kLayerOff) != 0) {
            continue;
        }
        Snap member;
        if (isAttDef) {
            const Point2 p = ins.PointAt(insert::kAttPositions + 16 * k);
            member = InWindow(w, p) ? PointSnap(w, kSnapTextPoint, kMarkAttDef, p) : Snap::Miss;
        } else {
            EntityRecord& copy = PlacedCopy(*m, t, buffer);
            copy.setLayer(static_cast<std::uint8_t>(layer));
            member = EntitySnap(w, copy, depth + 1);
        }
        if (member == Snap::Point) {
            return member;
        }
        if (member == Snap::NoPoint && result == Snap::Miss) {
            result = Snap::NoPoint;
        }
    }
    return result;
}

Snap EntitySnap(Walk& w, const EntityRecord& e, int depth) {
    // Inserts skip the hit test here, since InsertSnap tests their members one by one.
    if (e.entityClass() == kClassInsert) {
        return InsertSnap(w, e, depth);
    }
    if (!HitEntity(w.state, e, true)) {
        return Snap::Miss;
    }
    switch (e.entityClass()) {
        case kClassFlatPoly:
            return PolySnap(w, e);
        case kClassArc:
            return ArcSnap(w, e);
        case kClassText:
            return PointSnap(w, kSnapTextPoint, kMarkText, e.PointAt(text::kPosition));
        case kClassAttDef:
            return PointSnap(w, kSnapTextPoint, kMarkAttDef, e.PointAt(text::kPosition));
        case kClassDim:
            return PointSnap(w, kSnapTextPoint, kMarkDimensionText, e.PointAt(dim::kTextPosition));
        case kClassDrawingRef:
            return PointSnap(w, kSnapInsertion, kMarkDrawingRef, e.PointAt(drawing_ref::kPosition));
        default:
            return Snap::NoPoint;
    }
}

void SetWindow(EditorState& state, Walk& w, Point2 p, double half) {
    SystemValues& v = state.values;
    w.x1 = p.x - half;
    w.y1 = p.y - half;
    w.x2 = p.x + half;
    w.y2 = p.y + half;
    v.Real(kSelectionWindowX1) = w.x1;
    v.Real(kSelectionWindowY1) = w.y1;
    v.Real(kSelectionWindowX2) = w.x2;
    v.Real(kSelectionWindowY2) = w.y2;
}

// The find-mode walk from `start` (null: the head) with selection mode 37: the entity list in order,
// erased entities and those on switched-off layers left out; ends at the first entity that gave a
// point (with `firstHit`: the first entity hit at all). Returns that entity, or null.
EntityRecord* RunWalk(Walk& w, EntityRecord* start, bool firstHit) {
    EditorState& state = w.state;
    if (state.view.derived.projectionKind != 0) {
        return nullptr;  // the 3-D view offers nothing to snap to
    }
    SelectionState& sel = state.selection;
    const int savedMode = sel.mode;
    sel.mode = kSelectPick;
    EntityRecord* stopped = nullptr;
    for (EntityRecord* e = start != nullptr ? start : state.store.head; e != nullptr; e = e->next) {
        if (e->Has(kErased) || (state.values.LayerWord(e->layer()) & kLayerOff) != 0) {
            continue;
        }
        sel.hitSegmentValid = false;
        sel.hitMemberKind = 0;
        const Snap s = EntitySnap(w, *e, 0);
        if (s == Snap::Point || (firstHit && s != Snap::Miss)) {
            stopped = e;
            break;
        }
    }
    sel.mode = savedMode;
    return stopped;
}

Walk MakeWalk(EditorState& state, Point2 pointer) {
    Walk w{state, state.input.objectSnapMode, pointer};
    const InputRequest* r = TopRequest(state);
    if (r != nullptr && InputPending(state) && (r->pointsEntered > 0 || r->collecting)) {
        w.hasPrevious = true;
        w.previous = r->lastPoint;
    }
    return w;
}

void ShowStatusPrefix(EditorState& state) {
    if (state.shell != nullptr) {
        state.shell->SetStatusText(state.selection.statusPrefix);
    }
}

}  // namespace

bool SnapPoint(EditorState& state, Point2 mouse) {
    SystemValues& v = state.values;
    ObjectSnapState& snap = state.snap;
    Walk w = MakeWalk(state, mouse);
    if (w.mode == kSnapIntersection && snap.lastMode != kSnapIntersection) {
        ResetSnapIntersection(state);
    }
    snap.lastMode = w.mode;
    snap.found = false;
    if (w.mode <= kSnapNone || w.mode > kSnapSelection) {
        return false;
    }
    const Point2 remembered{v.Real(kCurrentPointX), v.Real(kCurrentPointY)};
    v.Real(kCurrentPointX) = mouse.x;
    v.Real(kCurrentPointY) = mouse.y;
    const int pixels = v.Integer(w.mode == kSnapSelection ? kMarkerAperture : kSnapAperture);
    SetWindow(state, w, mouse, pixels * v.Real(kViewScale));
    if ((w.mode == kSnapPerpendicular || w.mode == kSnapTangent) && !w.hasPrevious) {
        w.mode = kSnapNearest;
    }
    snap.found = RunWalk(w, nullptr, w.mode == kSnapSelection) != nullptr;
    if (!snap.found) {
        v.Real(kCurrentPointX) = remembered.x;
        v.Real(kCurrentPointY) = remembered.y;
        return false;
    }
    if (w.mode != kSnapSelection) {
        v.Real(kCurrentPointX) = w.result.x;
        v.Real(kCurrentPointY) = w.result.y;
        ResetSnapIntersection(state);
    }
    return true;
}

void ShowSnapMarkers(EditorState& state) {
    SystemValues& v = state.values;
    ObjectSnapState& snap = state.snap;
    EntityStore& store = state.store;
    const Point2 cursor{v.Real(kCurrentPointX), v.Real(kCurrentPointY)};
    const std::array<double, 4> savedWindow = {v.Real(kSelectionWindowX1), v.Real(kSelectionWindowY1),
                                               v.Real(kSelectionWindowX2), v.Real(kSelectionWindowY2)};
    Walk w{state, kSnapSelection, cursor};
    SetWindow(state, w, cursor, v.Integer(kMarkerAperture) * v.Real(kViewScale));
    if (store.hovered == nullptr) {
        EntityRecord* hit = RunWalk(w, nullptr, true);
        if (hit != nullptr) {
            store.hovered = hit;
            snap.hoveredWindow = {w.x1, w.y1, w.x2, w.y2};
            ShowEntityDescription(state, *hit);
        }
    } else {
        // Nothing is marked while the hovered entity is stored: the walk only looks.
        Walk look = w;
        look.mode = kSnapNone;
        if (RunWalk(look, nullptr, true) == nullptr) {
            Walk away{state, kSnapSelection, cursor};
            const auto& hw = snap.hoveredWindow;
            SetWindow(state, away, {(hw[0] + hw[2]) / 2, (hw[1] + hw[3]) / 2}, (hw[2] - hw[0]) / 2);
            const bool removing = snap.removing;
            snap.removing = true;
            RunWalk(away, store.hovered, true);
            snap.removing = removing;
            store.hovered = nullptr;
            ShowStatusPrefix(state);
        }
    }
    v.Real(kCurrentPointX) = cursor.x;
    v.Real(kCurrentPointY) = cursor.y;
    v.Real(kSelectionWindowX1) = savedWindow[0];
    v.Real(kSelectionWindowY1) = savedWindow[1];
    v.Real(kSelectionWindowX2) = savedWindow[2];
    v.Real(kSelectionWindowY2) = savedWindow[3];
}

void ResetSnapIntersection(EditorState& state) {
    state.snap.segmentPending = true;
    state.snap.circlePending = true;
}

void ForgetHoveredEntity(EditorState& state) {
    state.store.hovered = nullptr;
}

void InstallObjectSnap(EditorState& state) {
    InputHooks& hooks = state.input.hooks;
    // Selecting mode 4 starts the intersection memory again; whoever showed the mode before still
    // does.
    hooks.snapModeChanged = [shown = hooks.snapModeChanged](auto& sLower, int mode) {
        EditorState& s = LayerState<EditorState>(sLower);
        if (mode == kSnapIntersection) {
            ResetSnapIntersection(s);
        }
        s.snap.lastMode = mode;
        if (shown) {
            shown(s, mode);
        }
    };
    hooks.snapPoint = [](auto& sLower) {
        EditorState& s = LayerState<EditorState>(sLower);
        return SnapPoint(s, {s.values.Real(kCurrentPointX), s.values.Real(kCurrentPointY)});
    };
    hooks.snapSelect = [](ScriptState& lower, bool removing) {
        EditorState& s = LayerState<EditorState>(lower);
        const bool saved = s.snap.removing;
        s.snap.removing = removing;
        const bool found = SnapPoint(s, {s.values.Real(kCurrentPointX), s.values.Real(kCurrentPointY)});
        s.snap.removing = saved;
        return found;
    };
}

}  // namespace planorex
