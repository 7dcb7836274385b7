// The marks: the points of object snap and of the intersections and perpendicular feet of the
// geometry it collects, drawn as inverting squares that pull the cursor.
#include <cmath>
#include <cstdlib>

#include "edit/editor_state.h"
#include "edit/feedback.h"
#include "edit/feedback_internal.h"
#include "edit/object_snap.h"
#include "render/geometry.h"

namespace planorex {

using namespace feedback_settings;
using namespace feedback_internal;

namespace {

bool PixelInView(const EditorState& state, PixelPoint p) {
    const ViewDerived& d = state.view.derived;
    return p.x >= 0 && p.y >= 0 && p.x <= d.maxPixelX && p.y <= d.maxPixelY;
}

void PaintMark(EditorState& state, const Mark& m) {
    if (state.screenCanvas == nullptr) {
        return;
    }
    ScreenDrawing drawing(state);
    XorPen(state, ColourOf(state, m.count > 0 ? kCrosshairColour : kRubberBandColour));
    FilledSquare(*state.screenCanvas, m.pixel, state.values.Integer(kPointBoxSize));
}

void DrawMark(EditorState& state, Mark& m) {
    FeedbackState& fb = state.feedback;
    m.pixel.x = -1;
    const PixelPoint p = PixelOf(state, m.point);
    if (state.screenCanvas == nullptr || !PixelInView(state, p)) {
        return;
    }
    for (const Mark& other : fb.marks) {
        if (&other != &m && other.pixel.x >= 0 && other.pixel.x == p.x && other.pixel.y == p.y &&
            other.count == m.count) {
            return;  // two equal inverting squares would cancel
        }
    }
    m.pixel = p;
    PaintMark(state, m);
}

void EraseMark(EditorState& state, Mark& m) {
    if (m.pixel.x >= 0) {
        PaintMark(state, m);
        m.pixel.x = -1;
    }
}

bool PerpendicularMarksApply(EditorState& state, Point2& last) {
    if (NavigationPending(state) || PickModeActive(state) || !InputPending(state)) {
        return false;
    }
    const InputRequest* r = TopRequest(state);
    if (r == nullptr || !((r->pointsEntered >= 1 && r->pointsRequired >= 2) || r->collecting)) {
        return false;
    }
    last = r->lastPoint;
    return true;
}

void PerpendicularMarks(EditorState& state, const MarkGeometry& g, bool removing) {
    Point2 l;
    if (!PerpendicularMarksApply(state, l)) {
        return;
    }
    FeedbackState& fb = state.feedback;
    const bool savedRemoving = fb.removingMarks;
    fb.removingMarks = removing;
    auto mark = [&](int kind, Point2 p) {
        if (!(p == l)) {
            AddMark(state, kind, -1, p.x, p.y);
        }
    };
    if (g.count > 0) {
        const Point2 a{g.v[0], g.v[1]};
        const Point2 b{g.v[2], g.v[3]};
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        if (len2 > 0) {
            const double t = ((l.x - a.x) * dx + (l.y - a.y) * dy) / len2;
            if (state.values.Switch(kSegmentsExtended) != 0 || (t >= 0 && t <= 1)) {
                mark(kMarkPerpendicular, {a.x + t * dx, a.y + t * dy});
            }
        }
    } else {
        const Point2 c{g.v[0], g.v[1]};
        const double r = g.v[2];
        const double d = std::hypot(l.x - c.x, l.y - c.y);
        if (d > 0) {
            const double ux = (l.x - c.x) / d;
            const double uy = (l.y - c.y) / d;
            mark(kMarkCirclePerpendicular, {c.x + r * ux, c.y + r * uy});
            mark(kMarkCirclePerpendicular, {c.x - r * ux, c.y - r * uy});
        }
    }
    fb.removingMarks = savedRemoving;
}

void IntersectionMarks(EditorState& state, const MarkGeometry& g, const MarkGeometry* self) {
    FeedbackState& fb = state.feedback;
    const bool extended = state.values.Switch(kSegmentsExtended) != 0;
    // The list may change while marks are added (it does not: AddMark touches only the marks).
    for (const MarkGeometry& other : fb.geometry) {
        if (&other == self) {
            continue;
        }
        Point2 i1;
        Point2 i2;
        int found = 0;
        const bool circleA = g.count < 0;
        const bool circleB = other.count < 0;
        int kind = kMarkLinesMeet;
        if (circleA && circleB) {
            found = IntersectCircles({g.v[0], g.v[1]}, g.v[2], {other.v[0], other.v[1]}, other.v[2], i1, i2);
            kind = kMarkCirclesMeet;
        } else if (circleA || circleB) {
            const MarkGeometry& c = circleA ? g : other;
            const MarkGeometry& s = circleA ? other : g;
            found = IntersectLineCircle({s.v[0], s.v[1]}, {s.v[2], s.v[3]}, {c.v[0], c.v[1]}, c.v[2],
                                        !extended, i1, i2);
            kind = kMarkLineCircle;
        } else {
            found =
                IntersectLines({g.v[0], g.v[1]}, {g.v[2], g.v[3]}, {other.v[0], other.v[1]},
                               {other.v[2], other.v[3]}, extended ? 0 : (kWithinFirst | kWithinSecond), i1)
                    ? 1
                    : 0;
        }
        if (found >= 1) {
            AddMark(state, kind, 1, i1.x, i1.y);
        }
        if (found >= 2) {
            AddMark(state, kind, 1, i2.x, i2.y);
        }
    }
}

}  // namespace

void AddMark(EditorState& state, int kind, int n, double x, double y) {
    FeedbackState& fb = state.feedback;
    if (n == 0) {
        return;
    }
    const Point2 p{x, y};
    for (auto it = fb.marks.begin(); it != fb.marks.end(); ++it) {
        Mark& m = *it;
        if (!(m.point == p) || (m.count < 0) != (n < 0)) {
            continue;
        }
        if (!fb.removingMarks) {
            m.count += n;
            m.kind = kind;
        } else if (std::abs(m.count) == 1) {
            EraseMark(state, m);
            if (m.count < 0) {
                --fb.negativeMarks;
            }
            fb.marks.erase(it);
        } else {
            m.count -= n;
        }
        return;
    }
    if (fb.removingMarks) {
        return;
    }
    Mark m;
    m.count = n;
    m.kind = kind;
    m.point = p;
    fb.marks.push_front(m);
    if (n < 0) {
        ++fb.negativeMarks;
    }
    if (fb.marksShown) {
        DrawMark(state, fb.marks.front());
    }
}

void ShowMarks(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    if (show == fb.marksShown) {
        return;
    }
    // Drawn oldest first, so that of two equal marks on one pixel the older one is drawn.
    for (auto it = fb.marks.rbegin(); it != fb.marks.rend(); ++it) {
        if (show) {
            DrawMark(state, *it);
        } else {
            EraseMark(state, *it);
        }
    }
    fb.marksShown = show;
}

void DropNegativeMarks(EditorState& state) {
    FeedbackState& fb = state.feedback;
    if (fb.negativeMarks == 0 || NavigationPending(state) || PickModeActive(state)) {
        return;
    }
    for (auto it = fb.marks.begin(); it != fb.marks.end();) {
        if (it->count < 0) {
            EraseMark(state, *it);
            it = fb.marks.erase(it);
        } else {
            ++it;
        }
    }
    fb.negativeMarks = 0;
}

void ClearMarks(EditorState& state) {
    FeedbackState& fb = state.feedback;
    for (Mark& m : fb.marks) {
        EraseMark(state, m);
    }
    fb.marks.clear();
    fb.negativeMarks = 0;
    fb.geometry.clear();
    ResetSnapIntersection(state);
    ForgetHoveredEntity(state);
}

void AddGeometry(EditorState& state, int n, const std::array<double, 4>& v) {
    FeedbackState& fb = state.feedback;
    if (n == 0) {
        return;
    }
    const bool removing = fb.removingMarks;
    auto found = fb.geometry.end();
    for (auto it = fb.geometry.begin(); it != fb.geometry.end(); ++it) {
        if (it->v == v && (it->count < 0) == (n < 0)) {
            found = it;
            break;
        }
    }
    MarkGeometry entry;
    if (found != fb.geometry.end()) {
        if (!removing) {
            found->count += n;
            return;
        }
        if (std::abs(found->count) > 1) {
            found->count -= n;
            return;
        }
        entry = *found;
        PerpendicularMarks(state, entry, true);
        fb.geometry.erase(found);
        IntersectionMarks(state, entry, nullptr);
        return;
    }
    if (removing) {
        return;
    }
    entry.count = n;
    entry.v = v;
    fb.geometry.push_front(entry);
    PerpendicularMarks(state, entry, false);
    IntersectionMarks(state, fb.geometry.front(), &fb.geometry.front());
}

void RenewPerpendicularMarks(EditorState& state) {
    for (const MarkGeometry& g : state.feedback.geometry) {
        PerpendicularMarks(state, g, false);
    }
}

}  // namespace planorex
