// Object snap: the snap point of every mode on small drawings, the members of inserts, the
// intersection memory, the aperture's edge, the marks of mode 12, the hover walk and the click.
#include "edit/object_snap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "edit_fixture.h"
#include "render/view.h"
#include "script/input_request.h"
#include "ui/mouse_input.h"

namespace planorex::testing {
namespace {

class ObjectSnapTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        InstallObjectSnap(state);
        state.values.Real(kViewScale) = 1;  // one drawing unit a pixel: the aperture is +-5
    }
    // The snap point for the pointer at (x, y) in the mode; nothing when the walk found none, in
    // which case the current point must still be where it was.
    std::optional<Point2> Snap(int mode, double x, double y) {
        state.input.objectSnapMode = mode;
        state.values.Real(kCurrentPointX) = -777;
        state.values.Real(kCurrentPointY) = -888;
        if (!SnapPoint(state, {x, y})) {
            EXPECT_EQ(state.values.Real(kCurrentPointX), -777);
            EXPECT_EQ(state.values.Real(kCurrentPointY), -888);
            return std::nullopt;
        }
        return Point2{state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)};
    }
    // A point request whose last point is p.
    void AskPointFrom(Point2 p) {
        state.values.Real(kLastPointX) = p.x;
        state.values.Real(kLastPointY) = p.y;
        RequestArguments ask;
        ask.kind = kInputPoints;
        ask.fromLastPoint = true;
        ask.pointsRequired = 2;
        BeginInputRequest(state, ask);
    }
    void Make(const char* statements) {
        std::string all = statements;
        std::size_t from = 0;
        while (from < all.size()) {
            std::size_t to = all.find(';', from);
            if (to == std::string::npos) {
                to = all.size();
            }
            Run(all.substr(from, to - from));
            from = to + 1;
        }
    }
    // The block B with a line from (0, 0) to (1, 0) and a quarter arc of radius 1 about (0, 0).
    void BlockOfLineAndArc() {
        BlockDef* block = AddBlock("B", {0, 0});
        Run("line 0 0 1 0");
        MoveHeadInto(block);
        Run("arc 0 0 1 0 0 1");
        MoveHeadInto(block);
    }
};

struct SnapCase {
    const char* name;
    const char* drawing;  // statements separated by ';'
    int mode;
    Point2 pointer;
    bool found;
    Point2 expected;
};

const double kHalfRoot2 = 10 / std::sqrt(2.0);

const SnapCase kCases[] = {
    {"end nearer the pointer", "line 0 0 100 0", kSnapEnd, {90, 2}, true, {100, 0}},
    {"end at equal distance is the second", "line -50 0 50 0", kSnapEnd, {0, 1}, true, {50, 0}},
    {"middle of the hit segment", "pline 0 0 10 0 10 40", kSnapMiddle, {10, 30}, true, {10, 20}},
    {"centre of a single line: none", "line 0 0 100 0", kSnapCentre, {50, 0}, false, {}},
    {"centre of a closed polyline counts the first vertex once",
     "pline 0 0 10 0 10 10 0 10 0 0",
     kSnapCentre,
     {5, 1},
     true,
     {5, 5}},
    {"centre of a circle", "circle 0 0 20", kSnapCentre, {20, 1}, true, {0, 0}},
    {"quadrant nearest the pointer", "circle 0 0 20", kSnapQuadrant, {14, 15}, true, {0, 20}},
    {"middle of an arc lies on the arc",
     "arc 0 0 10 0 0 10",
     kSnapMiddle,
     {7, 7},
     true,
     {kHalfRoot2, kHalfRoot2}},
    {"middle of an arc across angle 0", "arc 0 0 0 -10 0 10", kSnapMiddle, {9, 1}, true, {10, 0}},
    {"middle of a full circle: none", "circle 0 0 10", kSnapMiddle, {10, 0}, false, {}},
    {"end of an arc", "arc 0 0 10 0 0 10", kSnapEnd, {1, 9.5}, true, {0, 10}},
    {"nearest on a line", "line 0 0 100 0", kSnapNearest, {30, 3}, true, {30, 0}},
    {"nearest on a circle", "circle 0 0 10", kSnapNearest, {0, 12}, true, {0, 10}},
    {"perpendicular without a previous point is nearest",
     "line 0 0 100 0",
     kSnapPerpendicular,
     {30, 3},
     true,
     {30, 0}},
    {"tangent without a previous point is nearest", "circle 0 0 10", kSnapTangent, {0, 12}, true, {0, 10}},
    {"insertion point of a text", "text 10 10 2 2 0 0 \"ABC\"", kSnapTextPoint, {12, 12}, true, {10, 10}},
    {"a large text whose point is outside: none",
     "text 0 0 50 50 0 0 \"WIDE\"",
     kSnapTextPoint,
     {30, 30},
     false,
     {}},
    {"a text gives no end", "text 10 10 2 2 0 0 \"ABC\"", kSnapEnd, {12, 12}, false, {}},
    {"aperture edge: the line on the window's edge", "line 0 0 100 0", kSnapEnd, {90, 5}, true, {100, 0}},
    {"aperture edge: just beyond", "line 0 0 100 0", kSnapEnd, {90, 5.001}, false, {}},
    {"nothing under the pointer", "line 0 0 100 0;circle 50 50 5", kSnapEnd, {80, 80}, false, {}},
    {"the walk goes past an entity without a point",
     "circle 0 0 3;line 0 0 10 0",
     kSnapCentre,
     {3, 0},
     true,
     {0, 0}},
    {"lines crossing under the pointer",
     "line 0 0 10 10;line 0 10 10 0",
     kSnapIntersection,
     {5.5, 5},
     true,
     {5, 5}},
    {"line and circle under the pointer",
     "circle 0 0 10;line -20 0 20 0",
     kSnapIntersection,
     {10.5, 0.5},
     true,
     {10, 0}},
    {"two circles under the pointer",
     "circle 0 0 10;circle 16 0 10",
     kSnapIntersection,
     {8, 5},
     true,
     {8, 6}},
};

class SnapTable : public ObjectSnapTest {};

TEST_F(SnapTable, EveryCase) {
    for (const SnapCase& c : kCases) {
        SCOPED_TRACE(c.name);
        for (EntityRecord* r : Entities()) {
            r->SetFlag(kErased, true);
        }
        ResetSnapIntersection(state);
        Make(c.drawing);
        const std::optional<Point2> p = Snap(c.mode, c.pointer.x, c.pointer.y);
        ASSERT_EQ(p.has_value(), c.found);
        if (p) {
            EXPECT_NEAR(p->x, c.expected.x, 1e-9);
            EXPECT_NEAR(p->y, c.expected.y, 1e-9);
        }
    }
}

TEST_F(ObjectSnapTest, PerpendicularAndTangentFromThePreviousPoint) {
    Make("line 0 0 100 0");
    AskPointFrom({30, 20});
    auto p = Snap(kSnapPerpendicular, 60, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 30);
    EXPECT_EQ(p->y, 0);
    Entities()[0]->SetFlag(kErased, true);
    Make("circle 0 0 10");
    AskPointFrom({30, 0});
    // Of the foot (10, 0) and its opposite the one nearer to the pointer.
    p = Snap(kSnapPerpendicular, -10, 1);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, -10, 1e-12);
    EXPECT_NEAR(p->y, 0, 1e-12);
    AskPointFrom({20, 0});
    p = Snap(kSnapTangent, 5, 8);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 5, 1e-9);
    EXPECT_NEAR(p->y, std::sqrt(75.0), 1e-9);
    // From inside the circle there is no tangent; the hit gives no point.
    AskPointFrom({1, 0});
    EXPECT_FALSE(Snap(kSnapTangent, 5, 8));
}

TEST_F(ObjectSnapTest, IntersectionOverTwoPicks) {
    Make("line 0 0 10 0;line 20 5 20 15");
    state.input.objectSnapMode = kSnapIntersection;
    // The first pick only remembers its segment; the second completes the intersection.
    EXPECT_FALSE(Snap(kSnapIntersection, 5, 0));
    EXPECT_FALSE(state.snap.segmentPending);
    auto p = Snap(kSnapIntersection, 20, 10);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 20);
    EXPECT_EQ(p->y, 0);
    // A snapped point starts the memory again.
    EXPECT_TRUE(state.snap.segmentPending);
    EXPECT_TRUE(state.snap.circlePending);
    // Selecting mode 4 again forgets a first segment.
    EXPECT_FALSE(Snap(kSnapIntersection, 5, 0));
    SelectSnapMode(state, kSnapIntersection);
    EXPECT_TRUE(state.snap.segmentPending);
    // A circle first, then a segment: the segment's line with the stored circle.
    Make("circle 40 0 5");
    EXPECT_FALSE(Snap(kSnapIntersection, 45, 0));
    EXPECT_FALSE(state.snap.circlePending);
    p = Snap(kSnapIntersection, 8, 0);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 35, 1e-9);
    EXPECT_NEAR(p->y, 0, 1e-9);
}

TEST_F(ObjectSnapTest, ParallelSegmentsFallBackOnTheStoredCircle) {
    Make("circle 0 0 10;line -20 20 20 20;line -20 -10 20 -10");
    EXPECT_FALSE(Snap(kSnapIntersection, 10, 0));  // the circle is stored
    EXPECT_FALSE(state.snap.circlePending);
    auto p = Snap(kSnapIntersection, 2, 20);  // the segment's line misses the circle
    EXPECT_FALSE(p);
    EXPECT_FALSE(state.snap.segmentPending);
    // Parallel to the stored segment: the line y = -10 touches the circle at (0, -10).
    p = Snap(kSnapIntersection, 1, -10);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 0, 1e-6);
    EXPECT_NEAR(p->y, -10, 1e-6);
}

TEST_F(ObjectSnapTest, MembersOfARotatedInsert) {
    BlockOfLineAndArc();
    // Scaled by 10, turned a quarter turn, at (100, 0): the line runs from (100, 0) to (100, 10),
    // the arc from (100, 10) to (90, 0) about (100, 0).
    Run("insert \"B\" 10 10 1.5707963267948966 100 0");
    auto p = Snap(kSnapEnd, 101, 8);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100, 1e-9);
    EXPECT_NEAR(p->y, 10, 1e-9);
    p = Snap(kSnapCentre, 93, 7);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100, 1e-9);
    EXPECT_NEAR(p->y, 0, 1e-9);
    p = Snap(kSnapMiddle, 93, 7);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 100 - kHalfRoot2, 1e-9);
    EXPECT_NEAR(p->y, kHalfRoot2, 1e-9);
    p = Snap(kSnapInsertion, 102, 3);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 100);
    EXPECT_EQ(p->y, 0);
    // The base point must lie in the aperture.
    EXPECT_FALSE(Snap(kSnapInsertion, 101, 8));
    // Members on a switched-off layer are left out.
    Entities()[0]->setLayer(0);
    state.values.Integer(kFirstLayer + 0) |= static_cast<std::int32_t>(kLayerOff);
    EXPECT_FALSE(Snap(kSnapEnd, 101, 8));
}

TEST_F(ObjectSnapTest, SelectionModeMarksThePointsAndTakesThemAway) {
    Make("arc 0 0 10 0 0 10");
    state.input.objectSnapMode = kSnapSelection;
    state.values.Real(kCurrentPointX) = 3;
    state.values.Real(kCurrentPointY) = 3;
    EXPECT_FALSE(SnapPoint(state, {3, 3}));  // the aperture of mode 12 is +-3
    EXPECT_TRUE(SnapPoint(state, {7, 7}));
    // Mode 12 leaves the point where the mouse was.
    EXPECT_EQ(state.values.Real(kCurrentPointX), 7);
    std::map<int, Point2> kinds;
    for (const SnapMark& m : state.snap.marks) {
        kinds[m.kind] = m.point;
        // The quadrants at 0 and 90 degrees are the arc's own ends: those points are marked twice.
        EXPECT_EQ(m.count, (m.point.y == 0) != (m.point.x == 0) ? 2 : 1);
    }
    // Centre, start, end, middle and the quadrants at 0 and 90 degrees.
    EXPECT_EQ(state.snap.marks.size(), 4u);
    EXPECT_EQ(kinds.count(kMarkCentre), 1u);
    EXPECT_EQ(kinds.count(kMarkArcMiddle), 1u);
    EXPECT_NEAR(kinds[kMarkArcMiddle].x, kHalfRoot2, 1e-9);
    ASSERT_EQ(state.snap.geometry.size(), 1u);
    EXPECT_EQ(state.snap.geometry[0][0], -1);
    EXPECT_EQ(state.snap.geometry[0][3], 10);
    // Alt and a click take the marks away.
    state.input.hooks.snapSelect(state, true);
    EXPECT_TRUE(state.snap.marks.empty());
    EXPECT_TRUE(state.snap.geometry.empty());
}

TEST_F(ObjectSnapTest, SelectionModeMarksASegmentAndTheHatchCentre) {
    Make("hatch 0 0 12 0 12 12");
    EXPECT_TRUE(Snap(kSnapSelection, 6, 1) || state.snap.found);
    std::map<int, Point2> kinds;
    for (const SnapMark& m : state.snap.marks) {
        kinds[m.kind] = m.point;
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[kMarkSegmentMiddle].x, 6);
    EXPECT_EQ(kinds[kMarkHatchCentre].x, 8);
    EXPECT_EQ(kinds[kMarkHatchCentre].y, 4);
    ASSERT_EQ(state.snap.geometry.size(), 1u);
    EXPECT_EQ(state.snap.geometry[0][0], 1);
}

TEST_F(ObjectSnapTest, HoverMarksTheEntityUnderTheCursorAndUnmarksItOnLeaving) {
    Make("line 0 0 100 0");
    state.input.objectSnapMode = kSnapSelection;
    state.values.Real(kCurrentPointX) = 50;
    state.values.Real(kCurrentPointY) = 1;
    ShowSnapMarkers(state);
    EXPECT_EQ(state.store.hovered, Entities()[0]);
    EXPECT_EQ(state.snap.marks.size(), 3u);
    // Still over it: nothing is added.
    state.values.Real(kCurrentPointX) = 60;
    ShowSnapMarkers(state);
    EXPECT_EQ(state.snap.marks.size(), 3u);
    EXPECT_EQ(state.snap.marks[0].count, 1);
    // Away: the marks go and the entity is forgotten.
    state.values.Real(kCurrentPointY) = 50;
    ShowSnapMarkers(state);
    EXPECT_EQ(state.store.hovered, nullptr);
    EXPECT_TRUE(state.snap.marks.empty());
    EXPECT_EQ(state.values.Real(kCurrentPointY), 50);
}

TEST_F(ObjectSnapTest, ClickSnapsThePointOrIsIgnored) {
    Make("line 0 0 100 0");
    AskPointFrom({0, 50});
    state.input.objectSnapMode = kSnapEnd;
    const int px = WorldToPixelX(state, 97);
    // Far from the line the click is ignored: the request still waits for its point.
    MouseDown(state, MouseButton::Left, px, WorldToPixelY(state, 30), {});
    ASSERT_EQ(state.input.level, 1);
    EXPECT_EQ(TopRequest(state)->pointsEntered, 1);
    MouseDown(state, MouseButton::Left, px, WorldToPixelY(state, 2), {});
    EXPECT_EQ(state.input.level, 0);
    EXPECT_EQ(state.values.Real(kLastPointX), 100);
    EXPECT_EQ(state.values.Real(kLastPointY), 0);
    // With Ctrl the click is taken as it is.
    AskPointFrom({0, 50});
    MouseDown(state, MouseButton::Left, px, WorldToPixelY(state, 2), {false, true, false});
    EXPECT_EQ(state.values.Real(kLastPointX), PixelToWorldX(state, px));
}

}  // namespace
}  // namespace planorex::testing
