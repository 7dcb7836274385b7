// The selection walk, the geometric tests of every entity class against the selection window, the
// property tests and filters, clearing and toggling the selection, and the entity description.
#include "edit/selection.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/message_boxes.h"
#include "core/texts_file.h"
#include "edit/editor_state.h"
#include "edit/insert_placement.h"
#include "edit/pick.h"
#include "render/entity_draw.h"
#include "render/grid.h"
#include "render/view.h"

namespace planorex {

namespace {

// Decides which entity records belong to the selection and updates their `kSelected` flag, the
// selected count, the buttons and the selection field. SelectEntities and FindEntity build a
// HitContext from the current mode and window, walk the entity list and send candidates through
// PassesMode, which ends in HitRecord for the geometric modes and in property tests for the
// others. HitRecord dispatches by entity class, and InsertHit calls it again for block members.
// The geometric tests leave the segment and member kind they met in `state.selection`;
// FoundSegment reads them after a pick, so it has to run before another walk clears them.
constexpr int kLayersHiddenMessage = 104;
// The outermost insert has depth 0 and a deeper one is reported as missed, so a block that
// contains itself cannot recurse without end.
constexpr int kMaxInsertNesting = 64;
constexpr std::size_t kMaxStatusPrefix = 129;
// A limit in characters, not in numbers: DescribeEntity compares it with the length of the text
// built from them.
constexpr std::size_t kMaxDescriptionNumbers = 24;
constexpr std::size_t kMaxSelectionField = 22;

// The window of a walk: the ordered box and, for the fence mode, the fence line as given.
struct HitWindow {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Point2 fenceStart, fenceEnd;
};

struct HitContext {
    EditorState& state;
    int mode;
    // Changes two things in the geometry: InsertHit also tests members on locked layers, and
    // ArcHit skips its shortcut so that an arc goes through the polyline test, which keeps a
    // segment.
    bool findMode;
    HitWindow window;
};

// The corners may be stored in either order. The box is sorted per axis, while the fence keeps its
// ends unsorted: a fence from (0,10) to (10,0) has the box (0,0)-(10,10), but sorting its ends
// would turn it into the other diagonal.
HitWindow ReadWindow(SystemValues& values) {
    HitWindow w;
    w.fenceStart = {values.Real(kSelectionWindowX1), values.Real(kSelectionWindowY1)};
    w.fenceEnd = {values.Real(kSelectionWindowX2), values.Real(kSelectionWindowY2)};
    w.x1 = std::fmin(w.fenceStart.x, w.fenceEnd.x);
    w.x2 = std::fmax(w.fenceStart.x, w.fenceEnd.x);
    w.y1 = std::fmin(w.fenceStart.y, w.fenceEnd.y);
    w.y2 = std::fmax(w.fenceStart.y, w.fenceEnd.y);
    return w;
}

bool Inside(const HitWindow& w, Point2 p) {
    return w.x1 <= p.x && p.x <= w.x2 && w.y1 <= p.y && p.y <= w.y2;
}

enum class SegmentHit { Miss, Inside, Crosses };

bool Within(double v, double lo, double hi) {
    return lo <= v && v <= hi;
}

// A segment against the window: beyond one edge it misses, with both ends inside it is inside;
// otherwise it crosses when it is horizontal or vertical or when its supporting line meets an edge
// within the window.
SegmentHit TestSegment(const HitWindow& w, Point2 a, Point2 b) {
    // This rejection is what lets the slope test below work with the infinite line: once the
    // segment's own box overlaps the window, a line that meets the window does so within the
    // segment.
    if ((a.x < w.x1 && b.x < w.x1) || (a.x > w.x2 && b.x > w.x2) || (a.y < w.y1 && b.y < w.y1) ||
        (a.y > w.y2 && b.y > w.y2)) {
        return SegmentHit::Miss;
    }
    if (Inside(w, a) && Inside(w, b)) {
        return SegmentHit::Inside;
    }
    // A segment parallel to an axis is its own bounding box, so the overlap already proves the
    // crossing. Leaving here also keeps both divisions below, by the x difference and by the
    // slope, away from zero.
    if (a.x == b.x || a.y == b.y) {
        return SegmentHit::Crosses;
    }
    const double m = (b.y - a.y) / (b.x - a.x);
    // For the window (0,0)-(10,10), the segment (-5,0)-(5,10) has slope 1 and reaches x = 0 at y =
    // 5, so it crosses. The segment (-8,5)-(5,18) gives y = 13 and 23 at the vertical edges and x
    // = -13 and -3 at the horizontal ones, so it misses.
    if (Within(a.y + m * (w.x1 - a.x), w.y1, w.y2) || Within(a.y + m * (w.x2 - a.x), w.y1, w.y2) ||
        Within(a.x + (w.y1 - a.y) / m, w.x1, w.x2) || Within(a.x + (w.y2 - a.y) / m, w.x1, w.x2)) {
        return SegmentHit::Crosses;
    }
    return SegmentHit::Miss;
}

// The sign tells on which side of the line from o to a the point b lies, and 0 means collinear: o
// (0,0), a (1,0), b (0,1) gives 1.
double Orientation(Point2 o, Point2 a, Point2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Only a bounding box test, so it answers correctly just for a point already known to be collinear
// with a and b. SegmentsMeet calls it after finding an orientation of 0.
bool OnSegment(Point2 p, Point2 a, Point2 b) {
    return std::fmin(a.x, b.x) <= p.x && p.x <= std::fmax(a.x, b.x) && std::fmin(a.y, b.y) <= p.y &&
           p.y <= std::fmax(a.y, b.y);
}

// Segments ab and cd meet (touching ends and collinear overlaps count).
bool SegmentsMeet(Point2 a, Point2 b, Point2 c, Point2 d) {
    const double d1 = Orientation(c, d, a);
    const double d2 = Orientation(c, d, b);
    const double d3 = Orientation(a, b, c);
    const double d4 = Orientation(a, b, d);
    // A proper crossing needs the ends of each segment strictly on opposite sides of the other. A
    // zero orientation falls through to the touching cases below.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return true;
    }
    return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) ||
           (d3 == 0 && OnSegment(c, a, b)) || (d4 == 0 && OnSegment(d, a, b));
}

// Remembers the segment in the selection state, where it outlives the HitContext of the walk. A
// later call overwrites the earlier one.
void KeepSegment(HitContext& cx, int number, Point2 a, Point2 b) {
    SelectionState& sel = cx.state.selection;
    sel.hitSegment = number;
    sel.hitSegmentStart = a;
    sel.hitSegmentEnd = b;
    sel.hitSegmentValid = true;
}

// The polyline test on `count` vertices (closed segment count already applied by the caller).
bool PointsHit(HitContext& cx, const Point2* vertices, int count, bool closed) {
    if (count <= 0) {
        return false;
    }
    const HitWindow& w = cx.window;
    if (count == 1) {
        // A single point has no length for a fence to cut, so the fence mode misses it. Otherwise
        // it is kept as a segment with equal ends.
        if (cx.mode == kSelectFence || !Inside(w, vertices[0])) {
            return false;
        }
        KeepSegment(cx, 0, vertices[0], vertices[0]);
        return true;
    }
    // With 4 vertices there are 3 segments, or 4 when closed; the last one then runs from vertex 3
    // back to vertex 0.
    const int segments = count - 1 + (closed ? 1 : 0);
    for (int s = 0; s < segments; ++s) {
        const Point2 a = vertices[s];
        const Point2 b = vertices[s + 1 < count ? s + 1 : 0];
        if (cx.mode == kSelectFence) {
            if (SegmentsMeet(a, b, w.fenceStart, w.fenceEnd)) {
                KeepSegment(cx, s, a, b);
                return true;
            }
            continue;
        }
        const SegmentHit hit = TestSegment(w, a, b);
        // The window mode needs every segment inside, so the first one that is not decides against
        // the entity. The other modes are decided by the first segment that touches the window.
        if (cx.mode == kSelectWindow) {
            if (hit != SegmentHit::Inside) {
                return false;
            }
        } else if (hit != SegmentHit::Miss) {
            KeepSegment(cx, s, a, b);
            return true;
        }
    }
    // Reaching this point in window mode means that no segment failed. None stands out as the one
    // hit, so the first is kept.
    if (cx.mode == kSelectWindow) {
        KeepSegment(cx, 0, vertices[0], vertices[1]);
        return true;
    }
    return false;
}

// A flat poly record: a hatch of at least three vertices is closed by its first vertex.
bool PolyHit(HitContext& cx, const EntityRecord& e) {
    const int count = e.Byte(poly::kLastVertex) + 1;
    Point2 vertices[kMaxVertices];
    for (int i = 0; i < count; ++i) {
        vertices[i] = e.PointAt(poly::kVertices + poly::kFlatVertexSize * i);
    }
    // A hatch whose last vertex repeats the first is already closed; another closing segment would
    // have zero length.
    const bool closed =
        IsHatch(e) && count >= 3 && count < kMaxVertices && !(vertices[count - 1] == vertices[0]);
    return PointsHit(cx, vertices, count, closed);
}

bool HitRecord(HitContext& cx, const EntityRecord& e, int depth);

bool ArcHit(HitContext& cx, const EntityRecord& e) {
    const Point2 c = e.PointAt(arc::kCentre);
    const Point2 s = e.PointAt(arc::kStart);
    const double r = std::hypot(s.x - c.x, s.y - c.y);
    const HitWindow& w = cx.window;
    // The box of the full circle is used even for a partial arc. It can only be too large, so a
    // rejection here holds for the arc as well.
    if (c.x + r < w.x1 || c.x - r > w.x2 || c.y + r < w.y1 || c.y - r > w.y2) {
        return false;
    }
    // A circle wholly inside the window settles the window, pick and crossing modes without
    // building a polyline: centre (5,5) and radius 2 lie inside (0,0)-(10,10). No segment is kept
    // on this path.
    if (!cx.findMode && cx.mode != kSelectFence && w.x1 <= c.x - r && c.x + r <= w.x2 && w.y1 <= c.y - r &&
        c.y + r <= w.y2) {
        return true;
    }
    // The real extent of the arc decides from here on: a partial arc can lie inside the window
    // although its full circle sticks out.
    const EntityRecord& polyline = ArcToPolyline(cx.state.store, cx.state.values, e);
    return PolyHit(cx, polyline);
}

bool DimHit(HitContext& cx, const EntityRecord& e) {
    // The outline of dimensions with flag bits 2 and 3 both set is tested by the same four points:
    // the measured points and the dimension line.
    const Point2 outline[4] = {e.PointAt(dim::kFirstPoint), e.PointAt(dim::kLineStart),
                               e.PointAt(dim::kLineEnd), e.PointAt(dim::kSecondPoint)};
    // The text position counts in the box modes but not for a fence. The window mode demands both
    // text and outline inside; for the others the text alone is enough.
    if (cx.mode != kSelectFence) {
        const bool textInside = Inside(cx.window, e.PointAt(dim::kTextPosition));
        if (cx.mode == kSelectWindow) {
            return textInside && PointsHit(cx, outline, 4, false);
        }
        if (textInside) {
            // The segment for a script's pick: the outline's, else the dimension line.
            if (!PointsHit(cx, outline, 4, false)) {
                KeepSegment(cx, 1, outline[1], outline[2]);
            }
            return true;
        }
    }
    return PointsHit(cx, outline, 4, false);
}

// Scale by (sx, sy) about the block base, move the base to the insert's position, rotate about it.
bool InsertHit(HitContext& cx, const EntityRecord& ins, int depth) {
    if (depth > kMaxInsertNesting) {
        return false;
    }
    EditorState& state = cx.state;
    const BlockDef* block = BlockOf(state.store, ins);
    if (block == nullptr) {
        return false;
    }
    const InsertPlacement t = PlacementOf(ins, *block);
    const int attCount = std::min<int>(ins.Byte(insert::kAttCount), insert::kMaxAttributes);
    const bool hiddenPicked = state.values.Switch(kMembersOnHiddenLayers) != 0;
    int attIndex = 0;
    bool anyTested = false;
    std::vector<std::uint8_t> buffer;
    for (const EntityRecord* m = block->entities; m != nullptr; m = m->next) {
        const bool isAttDef = m->entityClass() == kClassAttDef;
        const int k = isAttDef ? attIndex++ : -1;
        if (m->Has(kErased) || (isAttDef && k >= attCount)) {
            continue;
        }
        const int layer = m->layer() == 0 ? ins.layer() : m->layer();
        const std::uint32_t word = state.values.LayerWord(layer);
        if (!hiddenPicked && ((word & kLayerOff) != 0 || (!cx.findMode && (word & kLayerLocked) != 0))) {
            continue;
        }
        bool hit;
        if (isAttDef) {
            hit = cx.mode != kSelectFence && Inside(cx.window, ins.PointAt(insert::kAttPositions + 16 * k));
        } else {
            EntityRecord& copy = PlacedCopy(*m, t, buffer);
            copy.setLayer(static_cast<std::uint8_t>(layer));
            hit = HitRecord(cx, copy, depth + 1);
        }
        if (cx.mode == kSelectWindow) {
            if (!hit) {
                return false;
            }
            anyTested = true;
        } else if (hit) {
            // A nested insert has already kept the kind of its own member.
            if (m->entityClass() != kClassInsert) {
                state.selection.hitMemberKind = m->kind();
            }
            return true;
        }
    }
    return cx.mode == kSelectWindow && anyTested;
}

// Looks at geometry only. Erasure and layer state are left to the callers: the two walks check
// them for listed entities and InsertHit for block members.
bool HitRecord(HitContext& cx, const EntityRecord& e, int depth) {
    switch (e.entityClass()) {
        case kClassFlatPoly:
            return PolyHit(cx, e);
        case kClassArc:
            return ArcHit(cx, e);
        case kClassText:
        case kClassAttDef:
            return cx.mode != kSelectFence && Inside(cx.window, e.PointAt(text::kPosition));
        case kClassDim:
            return DimHit(cx, e);
        case kClassDrawingRef:
            return cx.mode != kSelectFence && Inside(cx.window, e.PointAt(drawing_ref::kPosition));
        case kClassInsert:
            return InsertHit(cx, e, depth);
        default:
            return false;  // space polylines and bitmap references are never hit
    }
}

// Class number and subtype of an entity as the class filter counts them.
bool ClassMatches(const SelectionState& sel, const EntityRecord& e) {
    const int entityClass = e.kind() >> 4;
    if (entityClass != sel.filterClass) {
        return false;
    }
    if (sel.filterSubtype == 0) {
        return true;
    }
    // A polyline with one vertex is subtype 1 even if it is a hatch, because that test comes
    // first. The others come in pairs whose odd number means a non-zero line type: two vertices
    // with a line type give 3, without one 2.
    int subtype = 0;
    if (entityClass == 1) {
        const int last = e.Byte(poly::kLastVertex);
        const bool typed = e.Byte(poly::kLineType) != 0;
        if (last == 0) {
            subtype = 1;
        } else if (IsHatch(e)) {
            subtype = typed ? 7 : 6;
        } else if (last == 1) {
            subtype = typed ? 3 : 2;
        } else {
            subtype = typed ? 5 : 4;
        }
    } else if (entityClass == 2) {
        subtype = IsCircle(e) ? 1 : 2;
    } else {
        // Other classes have no subtypes here, so a filter that names one for them matches
        // nothing.
        return false;
    }
    return subtype == sel.filterSubtype;
}

bool TagMatches(const SelectionState& sel, const EntityRecord& e) {
    const float tag = e.tag();
    return sel.tagLower <= tag && tag <= sel.tagUpper;
}

bool LayerMatches(EditorState& state, const EntityRecord& e) {
    return e.layer() == state.values.Integer(kCurrentLayer);
}

// The entity's colour, or its layer's when it is by layer, the current colour is not 0 and the
// entity is not an insert.
bool ColourMatches(EditorState& state, const EntityRecord& e) {
    const int current = state.values.Integer(kCurrentColour);
    int colour = e.colour();
    if (colour == 0 && current != 0 && e.entityClass() != kClassInsert) {
        colour = static_cast<int>(state.values.LayerWord(e.layer()) & 0xFF);
    }
    return colour == current;
}

bool PassesMode(HitContext& cx, const EntityRecord& e) {
    EditorState& state = cx.state;
    switch (cx.mode) {
        case kSelectWindow:
        case kSelectPick:
        case kSelectCrossing:
        case kSelectFence:
            if (state.view.derived.projectionKind != 0) {
                return false;  // the 3-D view picks nothing by geometry
            }
            return HitRecord(cx, e, 0);
        case kSelectTagRange:
            return TagMatches(state.selection, e);
        case kSelectClass:
            return ClassMatches(state.selection, e);
        case kSelectLayer:
            return LayerMatches(state, e);
        case kSelectColour:
            return ColourMatches(state, e);
        case kSelectLayerColour:
            return LayerMatches(state, e) && ColourMatches(state, e);
        case kSelectPrevious:
            return e.Has(kPrevious);
        default:
            return true;  // 35, 46 and any other mode
    }
}

bool PassesFilters(EditorState& state, const EntityRecord& e) {
    const auto& filters = state.interpreter.modes.classFilters;
    const SelectionState& sel = state.selection;
    return (!filters[0] || TagMatches(sel, e)) && (!filters[1] || ClassMatches(sel, e)) &&
           (!filters[2] || LayerMatches(state, e)) && (!filters[3] || ColourMatches(state, e)) &&
           (!filters[4] || (LayerMatches(state, e) && ColourMatches(state, e))) &&
           (!filters[5] || e.Has(kPrevious));
}

void DrawAgain(EditorState& state, const EntityRecord& e) {
    if (state.view.entityDrawing.drawEntity != nullptr && !e.Has(kErased)) {
        state.view.entityDrawing.drawEntity(state, e, false);
    }
}

void PressButton(EditorState& state, int button, bool down) {
    if (state.selection.hooks.setButton) {
        state.selection.hooks.setButton(state, button, down);
    }
}

void ShowField(EditorState& state, std::string text) {
    if (text.size() > kMaxSelectionField) {
        text.resize(kMaxSelectionField);
    }
    state.selection.selectionField = text;
    if (state.selection.hooks.showSelectionField) {
        state.selection.hooks.showSelectionField(state, text);
    }
}

std::string RoundedCount(const EditorState& state) {
    const double count = state.values.reals[kSelectedCount - kRealBase];
    char text[40];
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(count));
    return text;
}

// True when the entity lies in the entity list.
bool InEntityList(const EntityStore& store, const EntityRecord* record) {
    for (const EntityRecord* e = store.head; e != nullptr; e = e->next) {
        if (e == record) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HitEntity(EditorState& state, const EntityRecord& entity, bool findMode) {
    HitContext cx{state, state.selection.mode, findMode, ReadWindow(state.values)};
    return HitRecord(cx, entity, 0);
}

int SelectEntities(EditorState& state, bool refreshFirst) {
    SelectionState& sel = state.selection;
    EntityStore& store = state.store;
    SystemValues& values = state.values;
    WindowModes& modes = state.interpreter.modes;
    const int mode = sel.mode;
    if (sel.hooks.hideCursorMarks) {
        sel.hooks.hideCursorMarks(state);
    }
    if (mode == kSelectPick || mode == kSelectNewest) {
        sel.lastFound = nullptr;
    } else {
        sel.singlePick = false;
        store.lastPicked = nullptr;
        PressButton(state, SelectionModeButton(kSelectPick), true);
    }
    bool anyFilter = false;
    for (bool f : modes.classFilters) {
        anyFilter = anyFilter || f;
    }
    const bool adding = !modes.removeMode;
    HitContext cx{state, mode, false, ReadWindow(values)};
    if (mode >= kSelectWindow && mode <= kSelectCrossing) {
        values.Real(kSelectionWindowX1) = cx.window.x1;
        values.Real(kSelectionWindowY1) = cx.window.y1;
        values.Real(kSelectionWindowX2) = cx.window.x2;
        values.Real(kSelectionWindowY2) = cx.window.y2;
    }
    sel.hitSegmentValid = false;
    sel.hitMemberKind = 0;

    EntityRecord* start = store.head;
    bool secondPass = false;
    if (store.lastPicked != nullptr && InEntityList(store, store.lastPicked)) {
        start = store.lastPicked->next;
        secondPass = true;
    }
    int toggled = 0;
    double countChange = 0;
    // One entity of the walk; true ends the walk.
    auto visit = [&](EntityRecord* e) {
        if (e->Has(kErased) || e->Has(kSelected) == adding) {
            return false;
        }
        if ((values.LayerWord(e->layer()) & (kLayerOff | kLayerLocked)) != 0) {
            return false;
        }
        sel.hitSegmentValid = false;
        sel.hitMemberKind = 0;
        if (!PassesMode(cx, *e)) {
            return false;
        }
        if ((anyFilter || sel.singlePick) && !PassesFilters(state, *e)) {
            return false;
        }
        if (sel.singlePick) {
            EntityRecord* last = store.lastPicked;
            if (last != nullptr && last != e && !last->Has(kErased)) {
                last->SetFlag(kSelected, !last->Has(kSelected));
                countChange += last->Has(kSelected) ? 1 : -1;
                DrawAgain(state, *last);
            }
            store.lastPicked = e;
            ShowEntityDescription(state, *e);
        }
        e->SetFlag(kSelected, adding);
        countChange += adding ? 1 : -1;
        ++toggled;
        DrawAgain(state, *e);
        if (mode == kSelectPick || mode == kSelectNewest) {
            sel.lastFound = e;
            return true;
        }
        return false;
    };
    bool stopped = false;
    for (EntityRecord* e = start; e != nullptr && !stopped; e = e->next) {
        stopped = visit(e);
    }
    for (EntityRecord* e = store.head; secondPass && !stopped && e != nullptr && e != start; e = e->next) {
        stopped = visit(e);
    }

    values.Real(kSelectedCount) += countChange;
    ShowField(state, std::string(adding ? "+" : "-") + std::to_string(toggled) + "=" + RoundedCount(state));
    if (values.hooks != nullptr) {
        values.hooks->RefreshStatusLine();
    }
    values.takePropertyFromSource.fill(true);
    if (refreshFirst) {
        sel.firstSelected = FirstSelected(store);
    }
    return toggled;
}

EntityRecord* FindEntity(EditorState& state, const std::function<bool(EntityRecord&)>& found,
                         EntityRecord* start) {
    SelectionState& sel = state.selection;
    HitContext cx{state, sel.mode, true, ReadWindow(state.values)};
    const bool single = sel.mode == kSelectPick || sel.mode == kSelectNewest;
    EntityRecord* first = nullptr;
    for (EntityRecord* e = start != nullptr ? start : state.store.head; e != nullptr; e = e->next) {
        if (e->Has(kErased) || (state.values.LayerWord(e->layer()) & kLayerOff) != 0) {
            continue;
        }
        sel.hitSegmentValid = false;
        sel.hitMemberKind = 0;
        if (!PassesMode(cx, *e) || !found(*e)) {
            continue;
        }
        if (single) {
            return e;
        }
        if (first == nullptr) {
            first = e;
        }
    }
    return first;
}

void DrawGridAndCursor(EditorState& state) {
    if (state.selection.hooks.drawGridAndCursor) {
        state.selection.hooks.drawGridAndCursor(state);
        return;
    }
    if (state.screenCanvas != nullptr) {
        DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
    }
    state.view.Hooks().ShowCursor();
}

int SelectByOption(EditorState& state, int mode) {
    SelectionState& sel = state.selection;
    if (sel.hooks.eraseFeedback) {
        sel.hooks.eraseFeedback(state);
    }
    const int saved = sel.mode;
    sel.mode = mode;
    const int toggled = SelectEntities(state);
    sel.mode = saved;
    DrawGridAndCursor(state);
    return toggled;
}

void SelectAllByButton(EditorState& state) {
    SelectByOption(state, kSelectAll);
    for (const EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        if (!e->Has(kErased) && (state.values.LayerWord(e->layer()) & (kLayerOff | kLayerLocked)) != 0) {
            ShowInformationBox(state, Message(state, kLayersHiddenMessage));
            return;
        }
    }
}

void PropertyChoice(EditorState& state, int choice, bool ctrl) {
    if (choice < 0 || choice >= kFilterCount) {
        return;
    }
    if (ctrl) {
        SetFilter(state, choice, !FilterOn(state, choice));
    } else if (!FilterOn(state, choice)) {
        SelectByOption(state, kSelectTagRange + choice);
    }
}

void ClearSelection(EditorState& state, bool keepAsPrevious) {
    for (EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        const bool wasSelected = e->Has(kSelected);
        e->SetFlag(kSelected, false);
        if (keepAsPrevious) {
            e->SetFlag(kPrevious, wasSelected);
        }
        if (wasSelected) {
            DrawAgain(state, *e);
        }
    }
    state.values.Real(kSelectedCount) = 0;
}

void ToggleSelected(EditorState& state, EntityRecord& entity) {
    const bool on = !entity.Has(kSelected);
    entity.SetFlag(kSelected, on);
    state.values.Real(kSelectedCount) += on ? 1 : -1;
    DrawAgain(state, entity);
    ShowSelectionCount(state);
}

void PickSquare(EditorState& state, int n) {
    SystemValues& v = state.values;
    const double d = n * v.Real(kViewScale);
    v.Real(kSelectionWindowX1) = v.Real(kCurrentPointX) - d;
    v.Real(kSelectionWindowY1) = v.Real(kCurrentPointY) - d;
    v.Real(kSelectionWindowX2) = v.Real(kCurrentPointX) + d;
    v.Real(kSelectionWindowY2) = v.Real(kCurrentPointY) + d;
}

bool FoundSegment(const EditorState& state, Point2& first, Point2& second) {
    const SelectionState& sel = state.selection;
    if (sel.lastFound == nullptr || !sel.hitSegmentValid) {
        return false;
    }
    int entityClass = sel.lastFound->entityClass();
    if (entityClass == kClassInsert) {
        entityClass = sel.hitMemberKind & 0xF0;
    }
    if (entityClass != kClassFlatPoly && entityClass != kClassDim) {
        return false;
    }
    first = sel.hitSegmentStart;
    second = sel.hitSegmentEnd;
    return true;
}

EntityRecord* FirstSelected(EntityStore& store) {
    for (EntityRecord* e = store.head; e != nullptr; e = e->next) {
        if (e->Has(kSelected)) {
            return e;
        }
    }
    return nullptr;
}

std::string DescribeEntity(EditorState& state, const EntityRecord& e) {
    std::string prefix = state.selection.statusPrefix;
    if (prefix.size() > kMaxStatusPrefix) {
        prefix.resize(kMaxStatusPrefix);
    }
    int typeMessage = 0;
    std::string name;
    std::vector<int> numbers = {e.layer(), e.colour(), e.width()};
    switch (e.entityClass()) {
        case kClassFlatPoly:
        case kClassSpacePoly: {
            const int last = e.Byte(poly::kLastVertex);
            if (e.entityClass() == kClassSpacePoly) {
                typeMessage = 143;
            } else {
                typeMessage = last == 0 ? 134 : IsHatch(e) ? 137 : last == 1 ? 135 : 136;
            }
            if (last >= 1) {
                numbers.push_back(e.Byte(poly::kLineType));
            }
            numbers.push_back(e.Byte(poly::kStyle));
            break;
        }
        case kClassArc:
            typeMessage = IsCircle(e) ? 138 : 139;
            numbers.push_back(e.Byte(arc::kLineStyle));
            break;
        case kClassText:
            typeMessage = 140;
            break;
        case kClassDim:
            typeMessage = 141;
            break;
        case kClassAttDef:
            typeMessage = 142;
            break;
        case kClassInsert: {
            typeMessage = 144;
            const BlockDef* block = BlockOf(state.store, e);
            name = " " + (block != nullptr ? block->name : std::string());
            break;
        }
        case kClassDrawingRef:
            typeMessage = 145;
            name = " " + std::string(e.ShortString(drawing_ref::kFileName));
            break;
        default:
            break;
    }
    std::string tail;
    for (int n : numbers) {
        const std::string part = ", " + std::to_string(n);
        if (tail.size() + part.size() > kMaxDescriptionNumbers) {
            break;
        }
        tail += part;
    }
    return prefix + " >" + (typeMessage != 0 ? Message(state, typeMessage) : std::string()) + name + tail +
           "<";
}

void ShowEntityDescription(EditorState& state, const EntityRecord& entity) {
    if (state.shell != nullptr) {
        state.shell->SetStatusText(DescribeEntity(state, entity));
    }
}

bool FilterOn(const EditorState& state, int filter) {
    return filter >= 0 && filter < kFilterCount && state.interpreter.modes.classFilters[filter];
}

void SetFilter(EditorState& state, int filter, bool on) {
    if (filter < 0 || filter >= kFilterCount) {
        return;
    }
    auto& filters = state.interpreter.modes.classFilters;
    filters[filter] = on;
    if (filter == 2 || filter == 3) {
        filters[4] = filters[2] && filters[3];
    } else if (filter == 4) {
        filters[2] = on;
        filters[3] = on;
    }
    for (int f = 0; f < kFilterCount; ++f) {
        PressButton(state, kFirstFilterButton + f, filters[f]);
    }
}

bool AddMode(const EditorState& state) {
    return !state.interpreter.modes.removeMode;
}

void SetAddMode(EditorState& state, bool add) {
    state.interpreter.modes.removeMode = !add;
    state.store.lastPicked = nullptr;
    PressButton(state, kAddButton, add);
    PressButton(state, kRemoveButton, !add);
}

void SetSelectionMode(EditorState& state, int mode) {
    SelectionState& sel = state.selection;
    if (sel.mode != mode && sel.mode >= kSelectWindow && sel.mode <= kSelectFence) {
        PressButton(state, SelectionModeButton(sel.mode), false);
    }
    sel.mode = mode;
    if (mode >= kSelectWindow && mode <= kSelectFence) {
        PressButton(state, SelectionModeButton(mode), true);
    }
}

void SetPickButtonMode(EditorState& state, int pickButtonMode) {
    state.interpreter.modes.pickButtonMode = pickButtonMode;
    if (state.selection.hooks.enablePickButtons) {
        state.selection.hooks.enablePickButtons(state, pickButtonMode);
    }
}

void ApplyPickDefaults(EditorState& state) {
    SetSelectionMode(state, kSelectPick);
    if (state.selection.singlePick) {
        PressButton(state, SelectionModeButton(kSelectPick), false);
    }
    for (int f = 0; f < kFilterCount; ++f) {
        state.interpreter.modes.classFilters[f] = false;
        PressButton(state, kFirstFilterButton + f, false);
    }
    SetAddMode(state, true);
    SetPickButtonMode(state, kPickButtonsAll);
}

void ShowSelectionCount(EditorState& state) {
    ShowField(state, "=" + RoundedCount(state));
}

void InstallSelection(EditorState& state) {
    state.interpreter.hooks.selectionFieldChanged = LayerHook<ShowSelectionCount>;
    InstallPick(state);
}

}  // namespace planorex
