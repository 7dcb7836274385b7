// The interactive feedback on the raster canvas: inverting shapes that drawing twice removes, the
// rubber band from the last point, grid snap and the constraints of the cursor point, the marks,
// and the coordinate field texts.
#include "edit/feedback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/shell.h"
#include "edit/transform.h"
#include "platform/headless_host.h"
#include "platform/raster_canvas.h"
#include "render/geometry.h"
#include "render/headless_area.h"
#include "render/view.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/program_files.h"
#include "ui/headless_shell.h"
#include "ui/mouse_input.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

using namespace feedback_settings;

// Checks that the cursor, rubber band, marks and previews drawn over the picture can be taken away
// again without a trace, and that the cursor point and the coordinate field follow the settings.
// Apart from the number texts, the tests work on a FeedbackProgram: they set system values, begin
// an input request or run a short script, and then feed in mouse moves and clicks in pixels.
// Results are read back as canvas pixels, often against an earlier snapshot, as feedback state or
// as the shell's text. Pixel rows run down while world y runs up, so at scale 1 and origin 0 pixel
// row 50 is world y 49.
constexpr Colour kBackground = 0x808080;

// A host whose waits deliver pointer events, one per wait; without any left it waits as usual.
class PointerHost : public HeadlessHost {
  public:
    // Run from front to back. A test that needs them all delivered checks afterwards that the
    // queue is empty, which also shows that the script waited often enough.
    std::deque<std::function<void()>> events;
    void WaitMessage() override {
        if (events.empty()) {
            HeadlessHost::WaitMessage();
            return;
        }
        // The event leaves the queue before it runs, so a wait started from inside the event gets
        // the next one and not the same one again.
        auto event = std::move(events.front());
        events.pop_front();
        event();
    }
};

// The member order matters: `state` refers into `owned`, and the program state keeps plain
// pointers to `host` and `shell`. Members are destroyed in reverse order, so both outlive the
// state that points at them. For the same reason the object must stay where it was built.
struct FeedbackProgram {
    PointerHost host;
    HeadlessShell shell;
    std::unique_ptr<ProgramState> owned = std::make_unique<ProgramState>();
    ProgramState& state = *owned;
    RasterCanvas canvas;

    // A 200 x 100 area; pixel (px, py) is the world point (originX + px scale, originY + (99 - py) scale).
    explicit FeedbackProgram(double scale = 1, double originX = 0, double originY = 0) {
        shell.printMessages = false;
        shell.state = &state;
        state.host = &host;
        state.shell = &shell;
        ResetSystemValues(state.values, &shell);
        InstallProgramParts(state);
        // Numbered texts let a test tell which message was shown: index 61 reads "message 61".
        for (int n = 0; n < kMessageCount; ++n) {
            state.texts.messages[static_cast<std::size_t>(n)] = "message " + std::to_string(n);
        }
        EXPECT_TRUE(ShowHeadlessDrawingArea(state, canvas, 200, 100));
        // The view is read, changed in three fields and written back, so its other fields stay as
        // the drawing area set them. RecomputeView has to follow, because the pixel conversions
        // depend on the new scale and origin.
        ViewRecord view = CurrentView(state.values);
        view.scale = scale;
        view.originX = originX;
        view.originY = originY;
        SetCurrentView(state.values, view);
        RecomputeView(state);
        // Clearing comes before forgetting: the canvas is blank at this point, and the feedback
        // state must agree that nothing is on it. Otherwise the first erase would invert pixels
        // that were never drawn.
        canvas.Clear(kBackground);
        ForgetFeedback(state);
    }

    // Row by row from the top, so index y * width + x is the same pixel in two snapshots of the
    // same canvas.
    std::vector<Colour> Pixels() const {
        std::vector<Colour> out;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                out.push_back(canvas.GetPixel(x, y));
            }
        }
        return out;
    }
    // `before` must be a snapshot of this same canvas, since the two pictures are compared index
    // by index. The result counts pixels that differ now, so something drawn and erased in between
    // adds nothing.
    int ChangedPixels(const std::vector<Colour>& before) const {
        const std::vector<Colour> now = Pixels();
        int n = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            n += now[i] != before[i] ? 1 : 0;
        }
        return n;
    }
    // Compares with the plain background and not with a snapshot, so entities drawn on the canvas
    // count as changed too, and a pixel inverted twice counts as unchanged.
    bool Changed(int x, int y) const { return canvas.GetPixel(x, y) != kBackground; }

    // A point request at level 1 whose last point is (lx, ly); it takes one more point.
    void AskPoint(double lx, double ly, int flag = 0) {
        // Stored before the request begins, because `fromLastPoint` makes the request start from
        // these values. That point counts as the first of the two required, which leaves one to be
        // clicked.
        state.values.Real(kLastPointX) = lx;
        state.values.Real(kLastPointY) = ly;
        RequestArguments ask;
        ask.kind = kInputPoints;
        ask.fromLastPoint = true;
        ask.pointsRequired = 2;
        ask.flag = flag;
        BeginInputRequest(state, ask);
    }
    Point2 Cursor() const { return {state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)}; }
};

TEST(Feedback, EveryShapeDrawnTwiceLeavesTheCanvasAsItWas) {
    FeedbackProgram p;
    // The frame's corners lie in four consecutive values, x1, y1, x2, y2: here (10, 10) to (60,
    // 40).
    p.state.values.Switch(kMarkerFrameShown) = 1;
    p.state.values.Real(kMarkerFrameX1) = 10;
    p.state.values.Real(kMarkerFrameX1 + 1) = 10;
    p.state.values.Real(kMarkerFrameX1 + 2) = 60;
    p.state.values.Real(kMarkerFrameX1 + 3) = 40;
    // One mark with a positive count and one with a negative count, which is how temporary marks
    // are told apart, so both sorts go through the drawing and the erasing.
    AddMark(p.state, 167, 1, 20, 20);
    AddMark(p.state, 170, -1, 30, 30);
    const std::vector<Colour> blank = p.Pixels();
    // The cursor brings the frame and the marks with it; they stay when it goes.
    p.state.feedback.cursorKnown = true;
    p.state.feedback.cursor = {50, 50};
    ShowCursor(p.state, true);
    ShowCursor(p.state, false);
    EXPECT_TRUE(p.state.feedback.frame.shown);
    EXPECT_TRUE(p.state.feedback.marksShown);
    // The new reference picture. Frame and marks stay on the canvas from here on, so the loop
    // below must compare with this snapshot and not with `blank`.
    const std::vector<Colour> withFrame = p.Pixels();
    EXPECT_GT(p.ChangedPixels(blank), 0);
    // The snap mode changes the shape of the cursor. It is switched only while the cursor is
    // hidden, so the erase meets the same shape that was drawn.
    for (int snapMode : {0, 5, 12}) {
        p.state.input.objectSnapMode = snapMode;
        ShowCursor(p.state, true);
        EXPECT_GT(p.ChangedPixels(withFrame), 0) << snapMode;
        ShowCursor(p.state, false);
        EXPECT_EQ(p.ChangedPixels(withFrame), 0) << snapMode;
    }
    ShowMarks(p.state, false);
    ShowMarkerFrame(p.state, false);
    EXPECT_EQ(p.ChangedPixels(blank), 0);
    // A frame that is a line (y2 <= y1), drawn by the write of its corner.
    SetSystemValue(p.state.values, kMarkerFrameX1 + 3, 5);
    EXPECT_GT(p.ChangedPixels(blank), 0);
    SetSystemValue(p.state.values, kMarkerFrameShown, 0);
    EXPECT_EQ(p.ChangedPixels(blank), 0);
}

TEST(Feedback, CursorShapesFollowTheSettings) {
    FeedbackProgram p;
    p.state.feedback.cursorKnown = true;
    p.state.feedback.cursor = {100, 50};
    // No request: pick box (half-size 4) and a crosshair over the whole area with a gap of 4.
    ShowCursor(p.state, true);
    // With the centre at (100, 50) and a half-size of 4 the box spans 96 to 104 across and 46 to
    // 54 down; (105, 55) below is the first pixel past the corner.
    EXPECT_TRUE(p.Changed(96, 46));   // pick box corner
    EXPECT_TRUE(p.Changed(104, 54));  // the square is 2k + 1 pixels
    EXPECT_FALSE(p.Changed(105, 55));
    EXPECT_TRUE(p.Changed(0, 50));  // crosshair arm
    EXPECT_TRUE(p.Changed(100, 0));
    EXPECT_FALSE(p.Changed(98, 50));  // inside the gap
    EXPECT_FALSE(p.Changed(100, 50));
    ShowCursor(p.state, false);
    // A diagonal cross of 20-pixel arms.
    p.state.values.Integer(kCrosshairLength) = -20;
    ShowCursor(p.state, true);
    EXPECT_TRUE(p.Changed(80, 30));
    EXPECT_TRUE(p.Changed(85, 35));
    EXPECT_FALSE(p.Changed(79, 29));
    EXPECT_FALSE(p.Changed(0, 50));
    ShowCursor(p.state, false);
    // Object-snap mode 12: the point box (2k + 1 rows, k = 3) instead of the pick box.
    p.state.values.Integer(kCrosshairLength) = 9999;
    p.state.input.objectSnapMode = 12;
    ShowCursor(p.state, true);
    // k = 3 around (100, 50) gives 97 to 103 and 47 to 53. The centre pixel is inverted here,
    // unlike with the pick box, and (96, 46) shows that the pick box is not drawn as well.
    EXPECT_TRUE(p.Changed(97, 47));
    EXPECT_TRUE(p.Changed(103, 53));
    EXPECT_TRUE(p.Changed(100, 50));
    EXPECT_FALSE(p.Changed(96, 46));
    ShowCursor(p.state, false);
    EXPECT_FALSE(p.Changed(100, 50));
}

TEST(Feedback, RubberBandRunsFromTheLastPointAndIsErasedByTheNextMove) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;  // no crosshair: only the band remains to see
    p.AskPoint(20, 49);                            // pixel (20, 50)
    MouseMove(p.state, 80, 50, {});
    // Both ends are left out of the loop; only the pixels strictly between the last point and the
    // cursor have to belong to the band.
    for (int x = 21; x < 80; ++x) {
        EXPECT_TRUE(p.Changed(x, 50)) << x;
    }
    EXPECT_FALSE(p.Changed(50, 51));
    MouseMove(p.state, 80, 20, {});
    EXPECT_FALSE(p.Changed(50, 50));  // the old band is gone
    EXPECT_TRUE(p.Changed(20, 50));
    // The new band runs from pixel (20, 50) to (80, 20), so its middle is (50, 35).
    EXPECT_TRUE(p.Changed(50, 35));
    // The flag of a window request makes it a box.
    FeedbackProgram q;
    q.state.values.Integer(kCrosshairLength) = 0;
    // The corners are the pixels (20, 50) and (80, 20). The four checks below hit the middle of
    // each side, and (50, 35), where a straight band would pass, must stay untouched.
    q.AskPoint(20, 49, 1);
    MouseMove(q.state, 80, 20, {});
    EXPECT_TRUE(q.Changed(50, 50));
    EXPECT_TRUE(q.Changed(50, 20));
    EXPECT_TRUE(q.Changed(20, 35));
    EXPECT_TRUE(q.Changed(80, 35));
    EXPECT_FALSE(q.Changed(50, 35));
}

TEST(Feedback, MovingWithinOnePixelChangesNothing) {
    FeedbackProgram p;
    p.AskPoint(20, 49);
    p.state.values.Switch(kGridSnap) = 1;
    MouseMove(p.state, 80, 49, {});  // (80, 50), on the grid of 5
    const std::vector<Colour> before = p.Pixels();
    const std::string field = p.shell.coordinateField;
    // The field shows the snapped cursor point less the last point: (80, 50) - (20, 49) = (60, 1).
    EXPECT_EQ(field, "GR60.0m,1.0m,st");
    MouseMove(p.state, 80, 49, {});
    EXPECT_EQ(p.ChangedPixels(before), 0);
    // The pointer really moves here, but the snapped point does not. Had the cursor been inverted
    // once more without an erase, the picture would differ.
    MouseMove(p.state, 81, 50, {});  // (81, 49) snaps to (80, 50)
    EXPECT_EQ(p.ChangedPixels(before), 0);
    EXPECT_EQ(p.shell.coordinateField, field);
}

TEST(Feedback, GridSnapRoundsHalvesAwayFromTheBase) {
    // 0.1 units per pixel, world x = -20 + px / 10.
    FeedbackProgram p(0.1, -20, 0);
    p.state.values.Switch(kGridSnap) = 1;
    struct Case {
        int px;
        double x;
    };
    // With a spacing of 5, pixel 274 is world 7.4 and goes to 5, while 275 is 7.5 and goes up to
    // 10. On the negative side 125 is -7.5 and goes to -10, while 126 is -7.4 and goes to -5.
    // Halves therefore move away from the base on both sides.
    for (const Case& c : {Case{274, 5}, Case{275, 10}, Case{125, -10}, Case{126, -5}, Case{200, 0}}) {
        bool hit = false;
        EXPECT_DOUBLE_EQ(CursorPointFor(p.state, c.px, 50, hit).x, c.x) << c.px;
    }
    // A base point (7, 0) with switch 13: the grid runs through 7 (b = 7 - 5 - 5 = -3).
    p.state.values.Switch(kSnapBaseOn) = 1;
    // The grid points are now -3, 2, 7, 12 and so on. 9.6 lies 2.4 from 12 and 2.6 from 7, so it
    // goes to 12; a grid through 0 would have given 10.
    p.state.values.Real(kSnapBaseX) = 7;
    bool hit = false;
    EXPECT_DOUBLE_EQ(CursorPointFor(p.state, 296, 50, hit).x, 12);  // 9.6
    EXPECT_DOUBLE_EQ(CursorPointFor(p.state, 290, 50, hit).x, 7);   // 9.0 lies nearer 7 than 12
}

TEST(Feedback, GridSnapWiderThanTheAreaSwitchesItselfOff) {
    FeedbackProgram p;
    p.state.values.Switch(kGridSnap) = 1;
    // The area shows only 200 units at this scale, so a spacing of 5000 is wider than the whole
    // view. The move is what notices this, shows the message once and leaves the point unsnapped.
    p.state.values.Real(kGridSnapSpacingX) = 5000;
    MouseMove(p.state, 10, 10, {});
    EXPECT_EQ(p.state.values.Switch(kGridSnap), 0);
    ASSERT_EQ(p.shell.shownMessages.size(), 1u);
    EXPECT_EQ(p.shell.shownMessages[0], "message 61");
    EXPECT_DOUBLE_EQ(p.Cursor().x, 10);
}

TEST(Feedback, OrthogonalAndAngleConstraintsPullTheCursorPoint) {
    FeedbackProgram p(1, -50, -50);  // world (0, 0) at pixel (50, 149): outside, which does not matter
    p.AskPoint(0, 0);
    // Takes a world point through pixels and back, since CursorPointFor accepts only pixels. At
    // scale 1 whole-number coordinates survive the trip, which is why the results can be compared
    // exactly.
    auto at = [&](double x, double y) {
        bool hit = false;
        return CursorPointFor(p.state, WorldToPixelX(p.state, x), WorldToPixelY(p.state, y), hit);
    };
    p.state.values.Switch(kOrthogonal) = 1;
    // The larger offset from the last point wins and the other is dropped: 10 against 3 keeps x,
    // and 3 against 10 keeps y.
    EXPECT_EQ(at(10, 3), (Point2{10, 0}));
    EXPECT_EQ(at(3, 10), (Point2{0, 10}));
    p.state.values.Switch(kOrthogonal) = 0;
    p.state.values.Switch(kAngleConstraint) = 1;
    // Places the pointer about 40 units from the last point (0, 0) and returns the direction of
    // the constrained point in whole degrees. For 80 degrees the pointer is at (7, 39).
    auto direction = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        const Point2 q = at(std::round(40 * std::cos(a)), std::round(40 * std::sin(a)));
        return std::round(Angle(q.x, q.y) * 180 / std::numbers::pi);
    };
    // Only the diagonals are offered: 80 degrees lies nearer to 90 but goes to 45, the diagonal of
    // its quadrant. In the same way 95 goes to 135, 200 to 225 and 350 to 315.
    EXPECT_EQ(direction(80), 45);
    EXPECT_EQ(direction(95), 135);
    EXPECT_EQ(direction(200), 225);
    EXPECT_EQ(direction(350), 315);
    // A request without a point entered is not constrained.
    FeedbackProgram q;
    q.state.values.Switch(kOrthogonal) = 1;
    // `fromLastPoint` is not set, so there is no point to measure a direction from, and (30, 10)
    // comes back unchanged although the orthogonal switch is on.
    RequestArguments ask;
    ask.kind = kInputPoints;
    ask.pointsRequired = 2;
    BeginInputRequest(q.state, ask);
    bool hit = false;
    EXPECT_EQ(CursorPointFor(q.state, 30, 89, hit), (Point2{30, 10}));
}

TEST(Feedback, AClickTakesTheSnappedAndConstrainedPoint) {
    FeedbackProgram p;
    p.state.values.Switch(kGridSnap) = 1;
    p.state.values.Switch(kOrthogonal) = 1;
    p.AskPoint(20, 50);
    MouseMove(p.state, 63, 47, {});  // (63, 52) snaps to (65, 50), ortho keeps y = 50
    MouseDown(p.state, MouseButton::Left, 63, 47, {});
    // Requests are indexed by level, and AskPoint opened this one at level 1. The click must store
    // the same point in the request and in the system values, because later commands read it from
    // there.
    const InputRequest& r = p.state.input.requests[1];
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.lastPoint, (Point2{65, 50}));
    EXPECT_EQ(p.state.values.Real(kLastPointX), 65);
    EXPECT_EQ(p.state.values.Real(kLastPointY), 50);
}

TEST(Feedback, MarksPullTheCursorAndTwoOnOnePixelDrawOnce) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    ShowMarks(p.state, true);
    const std::vector<Colour> before = p.Pixels();
    AddMark(p.state, 167, 1, 40, 49);    // pixel (40, 50)
    AddMark(p.state, 168, 1, 40.2, 49);  // the same pixel, the same count: not drawn again
    EXPECT_TRUE(p.Changed(40, 50));
    // One square of 7 x 7 pixels, from a half-size of 3. Had the second mark been drawn too, it
    // would have inverted the same pixels back and left no change at all.
    EXPECT_EQ(p.ChangedPixels(before), 49);
    bool hit = false;
    // The pointer is 5 pixels across and 2 down from the marks, within the reach of 6. Both marks
    // lie on the same pixel, so the x of 40.2 shows that the later one was taken.
    EXPECT_EQ(CursorPointFor(p.state, 45, 52, hit), (Point2{40.2, 49}));  // the nearest, newest
    EXPECT_TRUE(hit);
    CursorPointFor(p.state, 47, 50, hit);  // 7 pixels off: beyond 2 x 3
    EXPECT_FALSE(hit);
    // The shared square must also be erased just once here, although two marks are removed; a
    // second inversion would bring it back.
    ClearMarks(p.state);
    EXPECT_EQ(p.ChangedPixels(before), 0);
    EXPECT_TRUE(p.state.feedback.marks.empty());
}

// Emptying the drawing takes the marks with it: their squares leave the screen, the cursor is no
// longer pulled to them, and object snap forgets the hovered entity and its first intersection.
TEST(Feedback, KillTakesTheMarksWithTheEntities) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    ShowMarks(p.state, true);
    const std::vector<Colour> blank = p.Pixels();
    Interpreter& ip = p.state.interpreter;
    ip.area.Set(1, NormaliseLine("line 0 0 100 0;stop"));
    planorex::Run(p.state);
    ASSERT_NE(p.state.store.head, nullptr);
    const std::vector<Colour> withLine = p.Pixels();
    // One mark is set directly and the other comes from the two crossing segments below, so kill
    // has to clear both sorts.
    AddMark(p.state, 147, 1, 40, 49);
    AddGeometry(p.state, 1, {0, 10, 10, 0});
    AddGeometry(p.state, 1, {0, 0, 10, 10});  // with its intersection mark at (5, 5)
    ASSERT_EQ(p.state.feedback.marks.size(), 2u);
    EXPECT_GT(p.ChangedPixels(withLine), 0);
    // These three are set by hand to the opposite of what kill must leave behind; otherwise the
    // checks after the run could pass without kill touching them.
    p.state.store.hovered = p.state.store.head;
    p.state.snap.segmentPending = false;
    p.state.snap.circlePending = false;

    ip.area.Set(1, NormaliseLine("kill;stop"));
    planorex::Run(p.state);
    EXPECT_EQ(p.state.store.head, nullptr);
    EXPECT_TRUE(p.state.feedback.marks.empty());
    EXPECT_TRUE(p.state.feedback.geometry.empty());
    EXPECT_EQ(p.state.feedback.negativeMarks, 0);
    EXPECT_EQ(p.state.store.hovered, nullptr);
    EXPECT_TRUE(p.state.snap.segmentPending);
    EXPECT_TRUE(p.state.snap.circlePending);
    // Starts as true, so the expectation holds only if the call itself writes false. Pixel (40,
    // 50) is exactly where the mark at (40, 49) used to be.
    bool hit = true;
    CursorPointFor(p.state, 40, 50, hit);
    EXPECT_FALSE(hit);
    // The squares are gone from the screen (the line stays until the next redraw).
    EXPECT_EQ(p.ChangedPixels(withLine), 0);
    EXPECT_GT(p.ChangedPixels(blank), 0);
}

TEST(Feedback, CrossingSegmentsMarkTheirIntersection) {
    FeedbackProgram p;
    ShowMarks(p.state, true);
    AddGeometry(p.state, 1, {0, 0, 10, 10});
    AddGeometry(p.state, 1, {0, 10, 10, 0});
    ASSERT_EQ(p.state.feedback.marks.size(), 1u);
    EXPECT_EQ(p.state.feedback.marks.front().point, (Point2{5, 5}));
    EXPECT_EQ(p.state.feedback.marks.front().kind, kMarkLinesMeet);
    // In this mode the same call takes geometry away: the segment equal to the one given is
    // dropped together with the intersection mark it made, and the other segment stays.
    p.state.feedback.removingMarks = true;
    AddGeometry(p.state, 1, {0, 10, 10, 0});
    EXPECT_TRUE(p.state.feedback.marks.empty());
    EXPECT_EQ(p.state.feedback.geometry.size(), 1u);
}

TEST(Feedback, PerpendicularMarksFollowTheLastPointAndAreTemporary) {
    FeedbackProgram p;
    ShowMarks(p.state, true);
    p.AskPoint(50, 30);
    AddGeometry(p.state, 1, {0, 0, 100, 0});
    AddGeometry(p.state, -1, {50, 60, 10, 0});  // a circle around (50, 60) of radius 10
    std::vector<Point2> temporary;
    // Temporary marks carry a negative count. From (50, 30) the foot on the segment is (50, 0),
    // and the line through the circle's centre (50, 60) meets the circle at (50, 50) and (50, 70).
    // The comparison fixes the order as well: the circle's points come first although the circle
    // was added second.
    for (const Mark& m : p.state.feedback.marks) {
        if (m.count < 0) {
            temporary.push_back(m.point);
        }
    }
    EXPECT_EQ(temporary, (std::vector<Point2>{{50, 70}, {50, 50}, {50, 0}}));
    // A click ends the request; the drop at the end of the command takes the temporary marks.
    MouseDown(p.state, MouseButton::Left, 20, 69, {});
    ASSERT_TRUE(p.state.input.requests[1].done);
    DropNegativeMarks(p.state);
    EXPECT_EQ(p.state.feedback.negativeMarks, 0);
    EXPECT_TRUE(p.state.feedback.marks.empty());
}

TEST(Feedback, RedrawAfterClearingDrawsTheCursorAgain) {
    FeedbackProgram p;
    MouseMove(p.state, 100, 50, {});
    EXPECT_TRUE(p.Changed(0, 50));
    p.canvas.Clear(kBackground);
    // Forgetting has to come between the clear and the redraw. The state would otherwise still
    // hold a cursor as drawn, though its pixels are gone, and the next erase would invert blank
    // pixels.
    p.state.view.Hooks().ForgetFeedback();
    p.state.view.Hooks().RedrawFeedback();
    EXPECT_TRUE(p.Changed(0, 50));
    MouseMove(p.state, 100, 60, {});
    EXPECT_FALSE(p.Changed(0, 50));  // erased where it was drawn, not inverted twice
    EXPECT_TRUE(p.Changed(0, 60));
}

// A line-class record through the points.
EntityRecord* MakeLine(ProgramState& state, Point2 a, Point2 b, bool selected) {
    // Room for the fixed part and two flat vertices. The vector starts as zeros, so fields not
    // written below are 0.
    std::vector<std::uint8_t> body(poly::kVertices + 2 * poly::kFlatVertexSize);
    body[kKindOffset] = static_cast<std::uint8_t>(kClassFlatPoly | (selected ? kSelected : 0));
    body[kLayerOffset] = 1;
    body[poly::kStyle] = 1;
    // The index of the last vertex and not the count: two points give 1.
    body[poly::kLastVertex] = 1;
    StoreReal(&body[poly::kVertices], a.x);
    // A coordinate takes 8 bytes, so y follows x at offset 8 within the vertex.
    StoreReal(&body[poly::kVertices + 8], a.y);
    StoreReal(&body[poly::kVertices + poly::kFlatVertexSize], b.x);
    StoreReal(&body[poly::kVertices + poly::kFlatVertexSize + 8], b.y);
    // The record is in no list yet. The caller has to place it, either through LinkNew as AddLine
    // does or as the entities of a block.
    return MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
}

// ... linked at the head of the entity list.
void AddLine(ProgramState& state, Point2 a, Point2 b, bool selected) {
    LinkNew(state.store, MakeLine(state, a, b, selected));
}

TEST(Feedback, PointerMovesDuringAScriptPointRequest) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    std::vector<Colour> blank;
    bool band = false;
    std::string field;
    p.host.events = {
        [&] { MouseMove(p.state, 20, 49, {}); },
        [&] {
            // Taken inside the event, just before the click, because the script is running and the
            // test has no other chance to look at the canvas between two inputs.
            blank = p.Pixels();
            MouseDown(p.state, MouseButton::Left, 20, 49, {});  // the first point (20, 50)
        },
        [&] {
            p.state.values.Switch(kGridSnap) = 1;
            MouseMove(p.state, 81, 51, {});  // (81, 48) snaps to (80, 50)
            band = p.ChangedPixels(blank) > 0;
            // World y = 50 is pixel row 49, and the band must cover the row from the first point
            // to the snapped x = 80, not to the pointer at 81.
            for (int x = 21; x <= 80; ++x) {
                band = band && p.Changed(x, 49);
            }
            field = p.shell.coordinateField;
        },
        [&] { MouseDown(p.state, MouseButton::Left, 81, 51, {}); },
    };
    Interpreter& ip = p.state.interpreter;
    // One command asks for both points, and the script then reads the last point back into the
    // letters A and B: (80, 50), the snapped position of the second click.
    ip.area.Set(1, NormaliseLine("fptp 0 0 \"From\" \"To\";A = sv 773;B = sv 774;stop"));
    planorex::Run(p.state);
    EXPECT_TRUE(p.host.events.empty());
    EXPECT_TRUE(p.shell.shownMessages.empty());
    EXPECT_EQ(ip.letters['A'], 80);
    EXPECT_EQ(ip.letters['B'], 50);
    EXPECT_TRUE(band);  // from the first point to the snapped cursor
    EXPECT_EQ(field, "GR60.0m,0.0m,st");
    // The request is over: the band went with the last click, only the cursor is left.
    EXPECT_FALSE(p.state.feedback.band.shown);
}

TEST(Feedback, TheCursorAndTheBandGoWhenThePointerLeavesTheDrawingArea) {
    FeedbackProgram p;
    const std::vector<Colour> blank = p.Pixels();
    p.AskPoint(10, 50);
    // Nothing is pending on the screen before the first move, so `blank` stays valid as the
    // picture without any feedback.
    ShowFeedback(p.state);
    MouseMove(p.state, 100, 49, {});
    EXPECT_TRUE(p.state.feedback.band.shown);
    EXPECT_GT(p.ChangedPixels(blank), 0);
    PointerLeftDrawingArea(p.state);
    EXPECT_EQ(p.ChangedPixels(blank), 0);
    // A redraw of the feedback while the pointer is away brings nothing back.
    HideFeedback(p.state);
    ShowFeedback(p.state);
    EXPECT_EQ(p.ChangedPixels(blank), 0);
    // Back at the very pixel it left: the cursor and the band are drawn again.
    MouseMove(p.state, 100, 49, {});
    EXPECT_TRUE(p.state.feedback.band.shown);
    EXPECT_TRUE(p.Changed(100, 0));
}

TEST(Feedback, TheFirstPointOfAScriptShowsNoBandFromAnEarlierCommand) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    p.state.values.Real(kLastPointX) = 10;  // where an earlier command ended
    p.state.values.Real(kLastPointY) = 50;
    // Both flags start at the wrong answer, so the test also fails if the event that sets them
    // does not run.
    bool firstBand = true;
    bool secondBand = false;
    p.host.events = {
        [&] { MouseMove(p.state, 100, 49, {}); },
        [&] {
            firstBand = p.state.feedback.band.shown;
            MouseDown(p.state, MouseButton::Left, 100, 49, {});
        },
        [&] { MouseMove(p.state, 150, 49, {}); },
        [&] {
            secondBand = p.state.feedback.band.shown;  // from the point given in this run
            MouseDown(p.state, MouseButton::Left, 150, 49, {});
        },
    };
    Interpreter& ip = p.state.interpreter;
    // Two separate commands with one point each. The first has only the stale (10, 50) to start
    // from and must ignore it; the second may start from (100, 50), given in the same run.
    ip.area.Set(1, NormaliseLine("fptp 1 0 \"\" \"From\";fptp 1 0 \"\" \"To\";A = sv 773;stop"));
    planorex::Run(p.state);
    EXPECT_TRUE(p.host.events.empty());
    EXPECT_FALSE(firstBand);
    EXPECT_TRUE(secondBand);
    EXPECT_EQ(ip.letters['A'], 150);
}

TEST(Feedback, DragPreviewFollowsTheCursorAndIsErasedExactly) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    p.state.values.Switch(kPreviewsShown) = 1;
    AddLine(p.state, {10, 10}, {30, 10}, true);
    AddLine(p.state, {10, 20}, {30, 20}, false);
    // The request is begun directly and not by a command, so the test itself sets the switches the
    // preview depends on. The move command test further down does without them.
    p.state.output.ghostDrawing[0] = true;
    p.state.interpreter.modes.dragPreview = true;
    p.state.interpreter.modes.dragPreviewKind = kInputMove;
    const std::vector<Colour> blank = p.Pixels();
    p.state.values.Real(kLastPointX) = 10;
    p.state.values.Real(kLastPointY) = 10;
    RequestArguments ask;
    ask.kind = kInputMove;
    ask.fromLastPoint = true;
    ask.pointsRequired = 2;
    BeginInputRequest(p.state, ask);
    // The preview shifts by the cursor less the last point, (50, 40) - (10, 10) = (40, 30), which
    // takes the line to (50, 40)-(70, 40), on pixel row 59.
    MouseMove(p.state, 50, 59, {});  // (50, 40): the selected line moved by (40, 30)
    EXPECT_EQ(p.state.feedback.drag.count, 1);
    EXPECT_TRUE(p.Changed(60, 59));  // on the moved copy (50..70, 40)
    EXPECT_TRUE(p.Changed(70, 59));
    EXPECT_FALSE(p.Changed(60, 69));  // the unselected line has no copy at (50..70, 50)
    // Ten pixels further the copy spans 60 to 80, so 55 belongs only to the old copy and 75 only
    // to the new one.
    MouseMove(p.state, 60, 59, {});
    EXPECT_FALSE(p.Changed(55, 59));  // the first copy is gone
    EXPECT_TRUE(p.Changed(75, 59));
    HideFollowers(p.state);
    ShowCursor(p.state, false);
    EXPECT_EQ(p.ChangedPixels(blank), 0);
    // Ctrl held: the preview gives way before its first entity.
    p.host.keyStates[0x11] = -128;
    MouseMove(p.state, 52, 59, {});
    EXPECT_EQ(p.state.feedback.drag.count, 0);
}

TEST(Feedback, ANewEntityIsNotDrawnUnderTheCursor) {
    FeedbackProgram p;
    // The cursor stands at x = 50 and the line will lie on row 79. If the line were drawn over the
    // inverted arm, the later erase would invert the line's own pixel at x = 50.
    MouseMove(p.state, 50, 79, {});  // the crosshair's vertical arm crosses the line to come
    p.state.interpreter.area.Set(1, NormaliseLine("line 10 20 90 20;stop"));
    planorex::Run(p.state);
    // Takes the cursor off the line before it is read: the arms now lie on column 150 and row 10,
    // clear of the pixels compared below.
    MouseMove(p.state, 150, 10, {});
    const Colour line = p.canvas.GetPixel(30, 79);
    EXPECT_NE(line, kBackground);
    // The colour at x = 30, away from the old arm, serves as the reference, so a single differing
    // pixel reveals a cursor left in the line. The end pixels 10 and 90 are left out.
    for (int x = 11; x < 90; ++x) {
        EXPECT_EQ(p.canvas.GetPixel(x, 79), line) << x;
    }
}

TEST(Feedback, TheMoveCommandShowsItsEntitiesAtTheCursor) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    p.state.values.Switch(kPreviewsShown) = 1;
    AddLine(p.state, {20, 10}, {30, 10}, true);
    auto px = [&](Point2 w) { return PixelPoint{WorldToPixelX(p.state, w.x), WorldToPixelY(p.state, w.y)}; };
    int previewed = 0;
    bool onCopy = false;
    p.host.events = {
        [&] {
            MouseMove(p.state, px({10, 10}).x, px({10, 10}).y, {});
        },
        [&] {
            MouseDown(p.state, MouseButton::Left, px({10, 10}).x, px({10, 10}).y, {});
        },
        [&] {
            MouseMove(p.state, px({50, 40}).x, px({50, 40}).y, {});
        },
        [&] {
            // Read before the second click, since the command drops its preview when it ends; the
            // count is 0 again by the time the run returns.
            previewed = p.state.feedback.drag.count;
            onCopy = p.Changed(px({65, 40}).x, px({65, 40}).y);
            MouseDown(p.state, MouseButton::Left, px({50, 40}).x, px({50, 40}).y, {});
        },
    };
    p.state.interpreter.area.Set(1, NormaliseLine("move;stop"));
    planorex::Run(p.state);
    EXPECT_TRUE(p.host.events.empty());
    EXPECT_EQ(previewed, 1);
    EXPECT_TRUE(onCopy);
    EXPECT_EQ(p.state.feedback.drag.count, 0);
    ASSERT_NE(p.state.store.head, nullptr);
    // The shift from (10, 10) to (50, 40) is (40, 30), so the first vertex goes from (20, 10) to
    // (60, 40). The preview check at (65, 40) used the middle of that same line.
    EXPECT_EQ(p.state.store.head->PointAt(poly::kVertices), (Point2{60, 40}));
}

TEST(Feedback, DragPreviewsOfRotateScaleAndStretch) {
    struct Case {
        int kind;
        Point2 cursor;
        Point2 onCopy;   // a point of the transformed line (20, 10)-(30, 10)
        Point2 offCopy;  // a point of the line as it was
    };
    // Point 0 is (10, 10); the scaling's own factor is 0.1; the stretch window holds the end (30, 10).
    const Case cases[] = {
        {kInputRotate, {10, 15}, {10, 25}, {25, 10}},
        {kInputScale, {30, 10}, {45, 10}, {25, 20}},
        {kInputStretch, {10, 40}, {25, 25}, {28, 10}},
    };
    // Rotation: the cursor (10, 15) lies straight above point 0, which means a quarter turn, so
    // the line becomes (10, 20)-(10, 30) with its middle at (10, 25).
    for (const Case& c : cases) {
        FeedbackProgram p;
        p.state.values.Integer(kCrosshairLength) = 0;
        p.state.values.Switch(kPreviewsShown) = 1;
        // The window spans (28, 0) to (40, 20), so only the end (30, 10) is inside. The cursor at
        // (10, 40) lifts that end by 30 to (30, 40) while (20, 10) stays, which puts the middle of
        // the line at (25, 25).
        p.state.values.Real(kStretchWindow) = 28;
        p.state.values.Real(kStretchWindow + 1) = 0;
        p.state.values.Real(kStretchWindow + 2) = 40;
        p.state.values.Real(kStretchWindow + 3) = 20;
        // The scale is the distance from point 0 times this factor: 20 * 0.1 = 2. The line then
        // runs from x = 30 to x = 50, and (45, 10) lies beyond the end of the original.
        p.state.feedback.dragScaleFactor = 0.1;
        AddLine(p.state, {20, 10}, {30, 10}, true);
        p.state.output.ghostDrawing[0] = true;
        p.state.interpreter.modes.dragPreview = true;
        p.state.interpreter.modes.dragPreviewKind = c.kind;
        p.state.values.Real(kLastPointX) = 10;
        p.state.values.Real(kLastPointY) = 10;
        RequestArguments ask;
        ask.kind = c.kind;
        ask.fromLastPoint = true;
        ask.pointsRequired = 2;
        BeginInputRequest(p.state, ask);
        auto px = [&](Point2 w) {
            return PixelPoint{WorldToPixelX(p.state, w.x), WorldToPixelY(p.state, w.y)};
        };
        MouseMove(p.state, px(c.cursor).x, px(c.cursor).y, {});
        EXPECT_EQ(p.state.feedback.drag.count, 1) << c.kind;
        EXPECT_TRUE(p.Changed(px(c.onCopy).x, px(c.onCopy).y)) << c.kind;
        EXPECT_FALSE(p.Changed(px(c.offCopy).x, px(c.offCopy).y)) << c.kind;
    }
}

TEST(Feedback, InsertPreviewPutsTheBlockBaseAtTheCursor) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    p.state.values.Switch(kPreviewsShown) = 1;
    p.state.output.ghostDrawing[0] = true;
    // A block of one line from its base (5, 5) to (15, 5).
    BlockDef* block = NewBlock(p.state.store, p.state.values, "B", {5, 5});
    ASSERT_NE(block, nullptr);
    // The line belongs to the block and not to the drawing's entity list, so it can reach the
    // canvas only through the preview.
    block->entities = MakeLine(p.state, {5, 5}, {15, 5}, false);
    block->next = p.state.store.blocks;  // the store frees the blocks of its list
    p.state.store.blocks = block;
    FeedbackState& fb = p.state.feedback;
    fb.insertBlock = block;
    fb.insertScaleX = 2;
    fb.insertScaleY = 2;
    fb.insertAngle = std::numbers::pi / 2;
    const std::vector<Colour> blank = p.Pixels();
    RequestArguments ask;
    ask.kind = kInputInsert;
    ask.pointsRequired = 1;
    BeginInputRequest(p.state, ask);
    // The length of 10 is doubled and turned a quarter, so the line runs from (100, 50) to (100,
    // 70). Without the turn it would cover pixel (110, 49), which is checked to be free.
    MouseMove(p.state, 100, 49, {});  // (100, 50): the line runs up from there for 20 units
    EXPECT_EQ(fb.insert.count, 1);
    EXPECT_TRUE(p.Changed(100, 39));  // (100, 60)
    EXPECT_TRUE(p.Changed(100, 30));  // (100, 69)
    EXPECT_FALSE(p.Changed(110, 49));
    InsertPreview(p.state, false);
    ShowCursor(p.state, false);
    EXPECT_EQ(p.ChangedPixels(blank), 0);
}

TEST(Feedback, InsertWithoutAPositionShowsTheBlockAtTheCursor) {
    FeedbackProgram p;
    p.state.values.Integer(kCrosshairLength) = 0;
    BlockDef* block = NewBlock(p.state.store, p.state.values, "DOOR", {5, 5});
    ASSERT_NE(block, nullptr);
    block->entities = MakeLine(p.state, {5, 5}, {15, 5}, false);
    block->next = p.state.store.blocks;
    p.state.store.blocks = block;
    int previewed = 0;
    bool drawn = false;
    p.host.events = {
        [&] { MouseMove(p.state, 100, 49, {}); },
        [&] {
            previewed = p.state.feedback.insert.count;
            drawn = p.Changed(110, 49) && p.Changed(119, 49);  // (100..120, 50) at scale 2
            MouseDown(p.state, MouseButton::Left, 100, 49, {});
        },
    };
    // Name, both scales and angle are given but no position, so the command waits for the pointer
    // and shows the block meanwhile.
    p.state.interpreter.area.Set(1, NormaliseLine("insert \"DOOR\" 2 2 0;stop"));
    planorex::Run(p.state);
    EXPECT_TRUE(p.shell.shownMessages.empty());
    EXPECT_EQ(previewed, 1);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(p.state.feedback.insert.count, 0);
    // The command has to let go of the block and switch its ghost drawing off again, or later
    // mouse moves would go on showing a preview.
    EXPECT_EQ(p.state.feedback.insertBlock, nullptr);
    EXPECT_FALSE(p.state.output.ghostDrawing[1]);
    ASSERT_NE(p.state.store.head, nullptr);
    EXPECT_EQ(p.state.store.head->entityClass(), kClassInsert);
    EXPECT_EQ(p.state.store.head->PointAt(insert::kPosition), (Point2{100, 50}));
}

// `setUp` runs first on a fresh program, and (x, y) is written as the current point after it, so a
// case can open a request or change settings but does not set the point itself.
struct FieldCase {
    const char* what;
    std::function<void(FeedbackProgram&)> setUp;
    double x, y;
    const char* expected;
};

TEST(CoordinateField, TextsOfTheForms) {
    const std::vector<FieldCase> cases = {
        {"default", [](FeedbackProgram&) {}, 12.5, 30, "G12.5m,30.0m,st"},
        {"no unit texts", [](FeedbackProgram& p) { p.state.values.Switch(kFieldUnitTexts) = 0; }, 12.5, 30,
         "G12.5,30.0,st"},
        {"polar", [](FeedbackProgram& p) { p.state.values.Switch(kFieldPolar) = 1; }, 30, 40,
         "G50.0m<53.130st"},
        {"polar without unit texts",
         [](FeedbackProgram& p) {
             p.state.values.Switch(kFieldPolar) = 1;
             p.state.values.Switch(kFieldUnitTexts) = 0;
         },
         30, 40, "G50.0<53.130,st"},
        {"polar in grads",
         [](FeedbackProgram& p) {
             // The direction of (0, 10) is a quarter turn, 100 grads, and the unit text changes
             // along with the number.
             p.state.values.Switch(kFieldPolar) = 1;
             p.state.values.Integer(kAngleUnit) = 1;
         },
         0, 10, "G10.0m<100.000gr"},
        {"relative", [](FeedbackProgram& p) { p.AskPoint(10, 10); }, 13, 14, "GR3.0m,4.0m,st"},
        {"relative off",
         [](FeedbackProgram& p) {
             p.AskPoint(10, 10);
             // The request still has its last point, but with this switch off the field shows the
             // point itself and the R of the prefix goes.
             p.state.values.Switch(kFieldRelative) = 0;
         },
         13, 14, "G13.0m,14.0m,st"},
        {"relative polar",
         [](FeedbackProgram& p) {
             p.AskPoint(10, 10);
             p.state.values.Switch(kFieldPolar) = 1;
         },
         13, 14, "GR5.0m<53.130st"},
        {"snap base",
         [](FeedbackProgram& p) {
             // The field counts from the base, (12.5 - 2, 30 - 5) = (10.5, 25), and the prefix
             // turns from G into U.
             p.state.values.Switch(kSnapBaseOn) = 1;
             p.state.values.Real(kSnapBaseX) = 2;
             p.state.values.Real(kSnapBaseY) = 5;
         },
         12.5, 30, "U10.5m,25.0m,st"},
        {"negated and exchanged",
         [](FeedbackProgram& p) {
             // The sign belongs to the world x and is applied before the exchange: 12.5 becomes
             // -12.5 and then moves to second place.
             p.state.values.Switch(kFieldNegateX) = 1;
             p.state.values.Switch(kFieldSwapXY) = 1;
         },
         12.5, 30, "G30.0m,-12.5m,st"},
        {"no prefix, decimals",
         [](FeedbackProgram& p) {
             p.state.values.Integer(kAbsolutePrefix) = 0;
             p.state.values.Integer(kLengthDecimals) = 3;
         },
         1, 2, "1.000m,2.000m,st"},
        {"sub-units", [](FeedbackProgram& p) { p.state.values.Integer(kSubUnitDivisor) = 12; }, 3.25, 1,
         "G3m3.0,1m0.0,st"},
        {"sub-units without unit texts",
         [](FeedbackProgram& p) {
             // The whole part stays and the fraction is multiplied by the divisor: 3.25 gives 3
             // and 0.25 * 12 = 3.0. Without unit texts a colon separates the two parts.
             p.state.values.Integer(kSubUnitDivisor) = 12;
             p.state.values.Switch(kFieldUnitTexts) = 0;
         },
         3.25, 1, "G3:3.0,1:0.0,st"},
        {"field off", [](FeedbackProgram& p) { p.state.values.Switch(kFieldShown) = 0; }, 1, 2, ""},
    };
    for (const FieldCase& c : cases) {
        FeedbackProgram p;
        c.setUp(p);
        p.state.values.Real(kCurrentPointX) = c.x;
        p.state.values.Real(kCurrentPointY) = c.y;
        // No mouse move takes place here, so the offsets that tracking would supply are filled in
        // by hand; for the cases that call AskPoint this gives (13 - 10, 14 - 10) = (3, 4).
        if (InputRequest* r = TopRequest(p.state); r != nullptr && InputPending(p.state)) {
            p.state.feedback.offsetsCurrent = true;
            p.state.feedback.offsetFromLast = {c.x - r->lastPoint.x, c.y - r->lastPoint.y};
        }
        ShowCoordinates(p.state);
        EXPECT_EQ(p.shell.coordinateField, c.expected) << c.what;
    }
}

TEST(CoordinateField, WritingItsSettingsWritesItAgain) {
    FeedbackProgram p;
    p.state.values.Real(kCurrentPointX) = 30;
    p.state.values.Real(kCurrentPointY) = 40;
    // No call to ShowCoordinates follows: the write alone must renew the field. The settings add
    // up from step to step, so the polar form is still on when the angle decimals change.
    SetSystemValue(p.state.values, kFieldPolar, 1);
    EXPECT_EQ(p.shell.coordinateField, "G50.0m<53.130st");
    SetSystemValue(p.state.values, kAngleDecimals, 1);
    EXPECT_EQ(p.shell.coordinateField, "G50.0m<53.1st");
    SetSystemValue(p.state.values, kFieldShown, 0);
    EXPECT_EQ(p.shell.coordinateField, "");
}

TEST(CoordinateField, TrackingFillsTheFieldFromTheRequest) {
    FeedbackProgram p;
    p.AskPoint(10, 89);
    // The counterpart of the table above with a real mouse move: tracking itself has to work out
    // the offset (13 - 10, 93 - 89) = (3, 4).
    MouseMove(p.state, 13, 6, {});  // (13, 93)
    EXPECT_EQ(p.shell.coordinateField, "GR3.0m,4.0m,st");
}

TEST(CoordinateField, NumberTexts) {
    struct Case {
        int decimals;
        double value;
        const char* text;
    };
    // Very large and very small values take the exponent form, but 0 stays fixed. The number of
    // decimals counts too: 2e6 is written out with 9 decimals and takes an exponent with 10. With
    // -1 the value keeps the digits it needs.
    for (const Case& c :
         {Case{1, 2.5e9, "2.5E+09"}, Case{1, 0.0004, "4.0E-04"}, Case{1, 0, "0.0"},
          Case{3, 1.23456e12, "1.235E+12"}, Case{3, -1.23456e12, "-1.235E+12"},
          Case{10, 2e6, "2.0000000000E+06"}, Case{9, 2e6, "2000000.000000000"}, Case{2, 1e-120, "1.00E-20"},
          Case{-1, 0.125, "0.125"}, Case{2, -3.14159, "-3.14"}}) {
        EXPECT_EQ(FormatCoordinate(c.decimals, c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace planorex
