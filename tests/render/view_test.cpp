// The view transform, zoom limits, history, saved views, extents, detail zoom, grid and drag.
#include "render/view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "render/drag_navigation.h"
#include "render/grid.h"
#include "render/output_device.h"
#include "render/redraw.h"
#include "render/view_keys.h"
#include "render/zoom.h"
#include "tests/render/render_fixture.h"

namespace planorex {
namespace {

using test::RenderProgram;
using Texts = std::vector<std::string>;

struct ViewTest : ::testing::Test {
    RenderProgram program;
    ProgramState& state = *program;
    void Line(double x1, double y1, double x2, double y2, int layer = 0) {
        test::AddPoly(state, {{x1, y1}, {x2, y2}}, layer);
    }
    ViewRecord View() { return CurrentView(state.values); }
    std::vector<std::string>& Messages() { return program.shell.shownMessages; }
    // Sets a view without recording it in the history. The values are only the input: pixel
    // conversions and limits use what RecomputeView derives from them, so writing the values
    // without that call would leave the old window in force.
    void SetView(double scale, double ox, double oy) {
        state.values.Real(kViewScale) = scale;
        state.values.Real(kViewOriginX) = ox;
        state.values.Real(kViewOriginY) = oy;
        RecomputeView(state);
    }
};

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond the range of int stop
// at its ends instead of overflowing in the conversion.
TEST_F(ViewTest, RoundingHalvesGoToEven) {
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},        {-0.5, 0},
                 {-1.5, -2}, {2.4999, 2}, {1e30, INT_MAX}, {-1e30, INT_MIN}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundPixel(c.value), c.expected) << c.value;
    }
    // Area 641 x 481: maxPixelY 480; world y 0.5 is row 479.5 and y 1.5 is row 478.5.
    EXPECT_EQ(WorldToPixelY(state, 0.5), 480);
    EXPECT_EQ(WorldToPixelY(state, 1.5), 478);
    EXPECT_EQ(WorldToPixelX(state, 2.5), 2);
    EXPECT_EQ(WorldToPixelX(state, 3.5), 4);
}

TEST_F(ViewTest, RecomputeDerivesTheViewWindow) {
    SetView(0.5, 100, -20);
    const ViewDerived& d = state.view.derived;
    EXPECT_EQ(d.maxPixelX, 640);
    EXPECT_EQ(d.maxPixelY, 480);
    EXPECT_EQ(state.values.Integer(kMaxPixelX), 640);
    EXPECT_EQ(state.values.Integer(kScreenWidth), 1920);
    EXPECT_DOUBLE_EQ(d.worldRight, 420);
    EXPECT_DOUBLE_EQ(d.worldTop, 220);
    // pixelYBase is originY / scale + maxPixelY: -20 / 0.5 + 480 = 440. Rows count downwards, so
    // row 480 is the bottom and gives back the origin's y of -20 below.
    EXPECT_DOUBLE_EQ(d.pixelYBase, -40 + 480);
    EXPECT_DOUBLE_EQ(d.zoomOutLimit, 1e19 / 640 * 2);
    EXPECT_DOUBLE_EQ(d.zoomInLimit, 5e-14);
    EXPECT_DOUBLE_EQ(PixelToWorldX(state, 640), 420);
    EXPECT_DOUBLE_EQ(PixelToWorldY(state, 480), -20);
    SetView(0.5, 1, 1);
    // Only the origin has changed, from (100, -20) to (1, 1), and the limit fell from 5e-14 to
    // 5e-15, so it depends on where the view lies. The name d is a reference and follows the
    // second SetView.
    EXPECT_DOUBLE_EQ(d.zoomInLimit, 5e-15);
}

TEST_F(ViewTest, ProjectionKindAndProjectPoint) {
    const double q = -std::numbers::pi / 2;
    const struct {
        double rx, ry, rz;
        int kind;
    } cases[] = {{0, 0, 0, 0}, {q, 0, 0, 1}, {q, q, 0, 2}, {q, 0, 0.1, 3}, {0.3, 0, 0, 3}, {q, 0.2, 0, 3}};
    // Kind 0 is the unrotated plan, 1 a turn of -90 degrees about x alone, 2 the same with -90
    // degrees about y as well, and 3 the cases that fit none of these. RecomputeView must follow
    // the writes, since the kind is a derived value.
    for (const auto& c : cases) {
        state.values.Real(1355) = c.rx;
        state.values.Real(1356) = c.ry;
        state.values.Real(1357) = c.rz;
        RecomputeView(state);
        EXPECT_EQ(state.view.derived.projectionKind, c.kind) << c.rx << " " << c.ry << " " << c.rz;
    }
    double u = 0, v = 0;
    // Front view: x stays, z goes up.
    state.values.Real(1355) = q;
    state.values.Real(1356) = 0;
    state.values.Real(1357) = 0;
    RecomputeView(state);
    ASSERT_TRUE(ProjectPoint(state, 3, 5, 7, u, v));
    EXPECT_NEAR(u, 3, 1e-12);
    EXPECT_NEAR(v, 7, 1e-12);
    // Perspective: a point at or beyond half the eye distance is not shown; a nearer one shrinks.
    state.values.Real(1355) = 0;
    state.values.Real(1358) = 100;
    RecomputeView(state);
    // Plan with perspective: depth = t2 * cos(rotY) - t0 * sin(rotY) = z.
    EXPECT_FALSE(ProjectPoint(state, 1, 1, 50, u, v));
    // With the eye distance at 100, a point at z = -100 is shown at half size: (10, 20) becomes
    // (5, 10). The point at z = 50 above sits exactly on the limit of 100 / 2, so the limit itself
    // is already refused.
    ASSERT_TRUE(ProjectPoint(state, 10, 20, -100, u, v));
    EXPECT_DOUBLE_EQ(u, 5);
    EXPECT_DOUBLE_EQ(v, 10);
}

TEST_F(ViewTest, ZoomLimits) {
    // The check looks at scale x factor. 1e16 x 2 = 2e16 stays under the limit of 1e19 / 640 x 2 =
    // 3.125e16, and 2e16 x 2 = 4e16 does not. Factor 1 passes even from a scale far below the
    // zoom-in limit, because it does not change the scale.
    const struct {
        double scale, factor;
        bool allowed;
        int message;
    } cases[] = {
        {1e-14, 0.5, true, 0},                            // 5e-15 is the limit itself
        {9e-15, 0.5, false, 39},                          // below the zoom-in limit
        {1e16, 2.0, true, 0},    {2e16, 2.0, false, 38},  // beyond 1e19 / 640 * 2
        {1e-20, 1.0, true, 0},                            // factor 1 is always allowed
    };
    for (const auto& c : cases) {
        Messages().clear();
        SetView(c.scale, 0, 0);
        EXPECT_EQ(CheckZoomLimit(state, true, c.factor), c.allowed) << c.scale;
        EXPECT_EQ(Messages(), c.message ? Texts{"message " + std::to_string(c.message)} : Texts{});
        Messages().clear();
        EXPECT_EQ(CheckZoomLimit(state, false, c.factor), c.allowed);
        EXPECT_TRUE(Messages().empty());
    }
    SetView(9e-15, 0, 0);
    ZoomBy(state, false, 0.5);
    EXPECT_EQ(View().scale, 9e-15);
    // -1 is the empty history: a refused zoom must not record a view.
    EXPECT_EQ(state.view.historyTop, -1);
}

TEST_F(ViewTest, ZoomInAndOutReturnsToTheOriginOnEvenSizes) {
    SetView(1, 10, 20);
    ZoomBy(state, false, 0.5);
    EXPECT_EQ(View().scale, 0.5);
    // Zooming keeps the centre. Halving the scale takes 320 units off the width, half of that on
    // the left, so x goes from 10 to 170 and y from 20 to 140. These numbers are exact in doubles,
    // so the way back can be checked with plain equality.
    EXPECT_EQ(View().originX, 10 + 640 * 0.5 / 2);
    EXPECT_EQ(View().originY, 20 + 480 * 0.5 / 2);
    ZoomBy(state, false, 2.0);
    EXPECT_EQ(View().scale, 1);
    EXPECT_EQ(View().originX, 10);
    EXPECT_EQ(View().originY, 20);
    EXPECT_EQ(state.view.historyTop, 1);
}

TEST_F(ViewTest, PushHistoryKeepsOrderAndTheNewestSixteen) {
    for (int i = 0; i < 17; ++i) {
        SetView(1, i, 0);
        PushHistory(state);
    }
    // historyTop is the index of the last entry, not a count. The seventeenth push drops origin 0,
    // and entry k then holds origin 16 - k, which is why origin 5 is found at index 11 below.
    EXPECT_EQ(state.view.historyTop, 15);
    EXPECT_EQ(state.view.history[0].originX, 16);
    EXPECT_EQ(state.view.history[15].originX, 1);
    // A view already in the history leaves it as it is, but becomes the previous view.
    SetView(1, 5, 0);
    PushHistory(state);
    EXPECT_EQ(state.view.history[0].originX, 16);
    EXPECT_EQ(state.view.history[11].originX, 5);
    EXPECT_EQ(state.view.previousView.originX, 5);
}

TEST_F(ViewTest, StepHistoryWalksAndRefusesAtTheEnds) {
    SetView(1, 0, 0);
    PanBy(state, 1, 0);  // history: [origin 0]
    PanBy(state, 1, 0);  // history: [640, 0]
    EXPECT_EQ(View().originX, 1280);
    StepHistory(state, 1);  // records 1280 in front, cursor 0 -> 1
    EXPECT_EQ(View().originX, 640);
    // The history is now 1280, 640, 0 with the cursor at 1. This step reaches the last entry, the
    // next one has nowhere to go and leaves the view alone, and the two steps back end at entry 0.
    StepHistory(state, 1);
    EXPECT_EQ(View().originX, 0);
    StepHistory(state, 1);
    EXPECT_EQ(Messages(), Texts{"message 33"});
    EXPECT_EQ(View().originX, 0);
    StepHistory(state, -1);
    StepHistory(state, -1);
    EXPECT_EQ(View().originX, 1280);
    StepHistory(state, -1);
    EXPECT_EQ(Messages(), (Texts{"message 33", "message 33"}));
}

TEST_F(ViewTest, ZoomPreviousToggles) {
    SetView(2, 5, 5);
    ZoomBy(state, false, 0.5);
    const ViewRecord zoomed = View();
    ZoomPrevious(state);
    EXPECT_TRUE(SameView(View(), [] {
        ViewRecord v;
        v.scale = 2;
        v.originX = 5;
        v.originY = 5;
        return v;
    }()));
    // The first call made the view it left the new previous view, so a second call comes back to
    // it.
    ZoomPrevious(state);
    EXPECT_TRUE(SameView(View(), zoomed));
}

TEST_F(ViewTest, SavedViewsCycleWithWrapAround) {
    ViewRecord four;
    four.scale = 4;
    four.originX = 40;
    WriteView(state.values, 4, four);
    CycleSavedView(state, 1);
    EXPECT_TRUE(SameView(View(), four));
    EXPECT_EQ(state.view.lastSavedView, 4);
    // Slots count from 1 and buttons from 0, so button 3 belongs to slot 4. Slots 2 and 3 were
    // passed over because nothing is stored there.
    EXPECT_TRUE(program.hooks.buttons[3].pressed);
    EXPECT_TRUE(program.hooks.buttons[0].exists);
    EXPECT_FALSE(program.hooks.buttons[1].exists);
    CycleSavedView(state, 1);  // 5..10 empty, wraps to 1
    EXPECT_EQ(View().scale, 1);
    EXPECT_EQ(state.view.lastSavedView, 1);
    CycleSavedView(state, -1);  // 0 becomes 10, down to 4
    EXPECT_EQ(state.view.lastSavedView, 4);
    // Only the starting view exists: nothing happens.
    WriteView(state.values, 1, ViewRecord{-1});
    const int top = state.view.historyTop;
    CycleSavedView(state, 1);
    EXPECT_EQ(state.view.historyTop, top);
    EXPECT_TRUE(SameView(View(), four));
}

TEST_F(ViewTest, ZoomAllFitsTheExtents) {
    Line(0, 0, 100, 50);
    ZoomAll(state, true);
    // 100 / 640 is larger than 50 / 480, so the width decides, and 1.05 leaves a margin. The view
    // is 105 wide, which puts its left edge at (100 - 105) / 2 = -2.5.
    EXPECT_DOUBLE_EQ(View().scale, 1.05 * 100 / 640);
    EXPECT_DOUBLE_EQ(View().originX, (100 - 640 * View().scale) * 0.5);
    EXPECT_DOUBLE_EQ(View().originY, (50 - 480 * View().scale) * 0.5);
    EXPECT_EQ(state.view.extents.xmax, 100);
    EXPECT_EQ(state.output.device, OutputDevice::Screen);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ViewTest, ZoomAllOfOnePointCentresItAtScaleOne) {
    SetView(3, 0, 0);
    test::AddPoly(state, {{7, 9}});
    ZoomAll(state, false);
    // A single point has no size to fit, so the scale becomes 1 and not the 3 set before.
    EXPECT_EQ(View().scale, 1.0);
    EXPECT_EQ(View().originX, (14 - 640) * 0.5);
    EXPECT_EQ(View().originY, (18 - 480) * 0.5);
    // Column and row of the point are the centre of the area.
    EXPECT_EQ(WorldToPixelX(state, 7), 320);
    EXPECT_EQ(WorldToPixelY(state, 9), 240);
}

TEST_F(ViewTest, ZoomAllOfAnEmptyDrawingChangesNothing) {
    SetView(2, 1, 1);
    // The pan makes the previous view differ from the current one; without it, a ZoomAll that
    // wrongly replaced the previous view with the current one would go unnoticed.
    PanBy(state, 0.5, 0);
    const ViewRecord before = View();
    const ViewRecord previous = state.view.previousView;
    ZoomAll(state, true);
    EXPECT_TRUE(SameView(View(), before));
    EXPECT_TRUE(SameView(state.view.previousView, previous));
    EXPECT_EQ(Messages(), Texts{"message 45"});
}

TEST_F(ViewTest, ZoomAllWarnsOnceAboutLayersThatAreOff) {
    Line(0, 0, 10, 10, 4);
    state.values.Integer(kFirstLayer + 4) |= static_cast<std::int32_t>(kLayerOff);
    program.shell.answer = 1;
    ZoomAll(state, true);
    ZoomAll(state, true);
    ZoomAll(state, false);
    EXPECT_EQ(Messages(), Texts{"message 46"});
    EXPECT_EQ(program.shell.buttonCounts, std::vector<std::size_t>{2});
}

TEST_F(ViewTest, ZoomWindowPutsTheLowerLeftCornerAtTheAreaCorner) {
    // Wider than the area's proportion: the width decides.
    ASSERT_TRUE(ZoomWindow(state, {100, 50}, {-60, 10}));
    // The corners may come in either order: the smaller x and y, -60 and 10, become the origin.
    // 160 / 640 = 0.25 is more than 40 / 480, and taking the larger scale keeps the whole window
    // visible.
    EXPECT_DOUBLE_EQ(View().scale, 160.0 / 640);
    EXPECT_EQ(View().originX, -60);
    EXPECT_EQ(View().originY, 10);
    // Taller: the height decides.
    ASSERT_TRUE(ZoomWindow(state, {0, 0}, {10, 480}));
    EXPECT_DOUBLE_EQ(View().scale, 1);
    EXPECT_FALSE(ZoomWindow(state, {3, 3}, {3, 3}));
    EXPECT_EQ(state.view.historyTop, 1);
}

TEST_F(ViewTest, PanMovesByFractionsAndByTwoPoints) {
    SetView(2, 0, 0);
    PanBy(state, 0.25, -1);
    EXPECT_EQ(View().originX, 640 * 2 * 0.25);
    EXPECT_EQ(View().originY, -480 * 2);
    PanTwoPoints(state, {10, 10}, {30, 5});
    // The origin moves by the first point minus the second, so what lay under the first point ends
    // up at the second: 10 - 30 = -20 and 10 - 5 = 5.
    EXPECT_EQ(View().originX, 320 - 20);
    EXPECT_EQ(View().originY, -960 + 5);
}

TEST_F(ViewTest, DetailZoomGoesInAndBack) {
    SetView(1, 0, 0);
    state.programDirectory = "C:\\QV\\";
    state.values.Real(kCurrentPointX) = 100;
    state.values.Real(kCurrentPointY) = 200;
    DetailZoom(state, false, false);
    EXPECT_TRUE(state.view.detailActive);
    EXPECT_DOUBLE_EQ(View().scale, 0.1);
    // The view is now 640 x 0.1 = 64 wide, so centring it on x = 100 puts the origin at 68. The
    // next call goes back to the view before the zoom instead of zooming again.
    EXPECT_DOUBLE_EQ(View().originX, 100 - 320 * 0.1);
    EXPECT_DOUBLE_EQ(View().originY, 200 - 240 * 0.1);
    EXPECT_EQ(program.hooks.indicators, std::vector<std::string>{"C:\\QV\\BMP\\DETAIL.BMP"});
    DetailZoom(state, false, false);
    EXPECT_FALSE(state.view.detailActive);
    EXPECT_EQ(View().scale, 1);
    EXPECT_EQ(View().originX, 0);
    EXPECT_EQ(program.hooks.indicatorHidden, 1);
    DetailZoom(state, false, true);
    EXPECT_DOUBLE_EQ(View().scale, 10);
    EXPECT_EQ(program.hooks.indicators.back(), "C:\\QV\\BMP\\OVERVIEW.BMP");
    // ZoomAll ends the indicator without going back.
    Line(0, 0, 1, 1);
    ZoomAll(state, false);
    EXPECT_FALSE(state.view.detailActive);
    EXPECT_EQ(program.hooks.indicatorHidden, 2);
}

TEST_F(ViewTest, DetailZoomKeepsThePointerOverTheCursorPoint) {
    SetView(1, 0, 0);
    program.hooks.pointerKnown = true;
    program.hooks.pointer = {100, 100};
    program.host.cursor = {1100, 1100};
    DetailZoom(state, true, false);
    // The cursor point is (100, 380); it lands in the centre of the area.
    EXPECT_EQ(state.values.Real(kCurrentPointX), 100);
    EXPECT_EQ(state.values.Real(kCurrentPointY), 380);
    // The pointer was at pixel (100, 100) and the centre is (320, 240), so the screen cursor moves
    // by the difference, 220 and 140. Window and screen coordinates have different origins here,
    // so setting the cursor to the centre's pixel numbers would miss the point.
    EXPECT_EQ(program.host.cursor.x, 1100 + 220);
    EXPECT_EQ(program.host.cursor.y, 1100 + 140);
}

TEST_F(ViewTest, RedrawClearsAndDrawsOnlyAfterTheFirstPaint) {
    Line(0, 0, 10, 0);
    state.window.firstPaint = true;
    Redraw(state);
    EXPECT_TRUE(program.canvas.clears.empty());
    state.window.firstPaint = false;
    Redraw(state);
    ASSERT_EQ(program.canvas.clears.size(), 1u);
    EXPECT_EQ(program.canvas.clears[0], 0x808080u);
    EXPECT_EQ(program.canvas.lines.size(), 1u);
    EXPECT_EQ(program.hooks.feedbackForgotten, 1);
    state.values.Switch(kDrawingEnabled) = 0;
    Redraw(state);
    EXPECT_EQ(program.canvas.lines.size(), 1u);
}

TEST_F(ViewTest, GridNeedsTenPixels) {
    state.values.Switch(kGridShown) = 1;
    state.values.Real(kGridSpacingX) = 9.9;
    state.values.Real(kGridSpacingY) = 9.9;
    SetView(1, 0, 0);
    DrawGrid(state, 0xFFFFFF);
    EXPECT_TRUE(program.canvas.pixels.empty());
    state.values.Real(kGridSpacingX) = 10;
    state.values.Real(kGridSpacingY) = 10;
    DrawGrid(state, 0xFFFFFF);
    // Columns 0, 10, ..., 640 and rows 0..480 by 10.
    EXPECT_EQ(program.canvas.pixels.size(), 65u * 49u);
    EXPECT_EQ(program.canvas.pixels[0].x, 0);
    EXPECT_EQ(program.canvas.pixels[0].y, 480);
    // Off: only erasing in the background colour draws.
    program.canvas.pixels.clear();
    state.values.Switch(kGridShown) = 0;
    DrawGrid(state, 0xFFFFFF);
    EXPECT_TRUE(program.canvas.pixels.empty());
    // Drawing in the background colour wipes the dots. It works with the switch off, so a grid can
    // still be erased after it has been turned off.
    DrawGrid(state, 0x808080);
    EXPECT_EQ(program.canvas.pixels.size(), 65u * 49u);
}

TEST_F(ViewTest, GridFollowsTheSnapBase) {
    state.values.Switch(kGridShown) = 1;
    state.values.Switch(kSnapBaseOn) = 1;
    state.values.Real(kSnapBaseX) = 3;
    state.values.Real(kSnapBaseY) = 4;
    SetView(1, 0, 0);
    DrawGrid(state, 0xFFFFFF);
    ASSERT_FALSE(program.canvas.pixels.empty());
    // x: 3 - 0 + 0 - 20 = -17, then +20 = 3; y: 4 - 20 + 20 = 4.
    EXPECT_EQ(program.canvas.pixels[0].x, 3);
    EXPECT_EQ(program.canvas.pixels[0].y, 476);
}

TEST_F(ViewTest, DragPansByAFifthAndPushesHistoryOnce) {
    SetView(2, 0, 0);
    // Must be set before the drag begins: BeginDragNavigation then hides hatch fills and widths,
    // and EndDragNavigation brings them back.
    state.values.Switch(kFullDragDrawing) = 0;
    program.host.cursor = {500, 400};
    BeginDragNavigation(state);
    program.host.cursor = {510, 405};
    EXPECT_EQ(state.values.Switch(kHatchFillsShown), 0);
    EXPECT_EQ(state.values.Switch(kWidthsShown), 0);
    EXPECT_TRUE(DragNavigationStep(state, 10, 5, false));  // bit 26 set by default
    EXPECT_EQ(View().originX, 10 * 2 / 5.0);
    EXPECT_EQ(View().originY, -5 * 2 / 5.0);
    // The step puts the cursor back where the drag began, so a long drag does not run into the
    // edge of the screen.
    EXPECT_EQ(program.host.cursor.x, 500);
    EXPECT_EQ(program.host.cursor.y, 400);
    DragNavigationStep(state, 0, -128, true);  // zoom by 1 + 128 / 1280
    EXPECT_DOUBLE_EQ(View().scale, 2 * 1.1);
    EXPECT_EQ(state.view.historyTop, 0);
    EndDragNavigation(state);
    EXPECT_EQ(state.values.Switch(kHatchFillsShown), 1);
    EXPECT_EQ(state.values.Switch(kWidthsShown), 1);
    EXPECT_FALSE(state.view.drag.running);
}

TEST_F(ViewTest, KeysRunTheirOperations) {
    SetView(1, 0, 0);
    ViewKeyOperation(state, ViewKey::PageUp, false, false);
    EXPECT_EQ(View().scale, 2);
    ViewKeyOperation(state, ViewKey::PageDown, true, true);  // Alt before Ctrl
    EXPECT_DOUBLE_EQ(View().scale, 0.2);
    ViewKeyOperation(state, ViewKey::Right, false, false);
    // The expected x collects three moves. Doubling the scale to 2 puts the origin at -320, going
    // down to 0.2 adds 640 x 1.8 / 2 = 576, and Right pans a quarter of the 128 wide view, 32,
    // which gives 288.
    EXPECT_DOUBLE_EQ(View().originX, 640 * 0.2 * 0.25 + (640 * (2 - 0.2) / 2) - 320);
    ViewKeyOperation(state, ViewKey::Home, false, false);
    EXPECT_DOUBLE_EQ(View().scale, 0.2);
    ViewKeyOperation(state, ViewKey::Up, false, true);  // history step -1 from cursor 0
    EXPECT_EQ(Messages(), Texts{"message 33"});
}

TEST_F(ViewTest, ScriptWritesRecomputeTheView) {
    state.values.Real(kViewScale) = 4;
    // The write above reaches only the stored value; this call derives the window from it, 640 x 4
    // = 2560, and notes the change in valuesChanged.
    ViewValuesWritten(state);
    EXPECT_TRUE(state.view.valuesChanged);
    EXPECT_DOUBLE_EQ(state.view.derived.worldRight, 2560);
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

TEST(RedrawWalk, SkipsErasedEntitiesAndEverythingButSpacePolylinesOutsidePlan) {
    test::RenderProgram program;
    ProgramState& state = *program;
    test::AddPoly(state, {{0, 0}, {10, 0}});
    test::AddPoly(state, {{0, 5}, {10, 5}})->SetFlag(kErased, true);
    std::vector<std::uint8_t> seen;
    static std::vector<std::uint8_t>* classes;
    classes = &seen;
    state.view.entityDrawing.drawEntity = [](RenderState&, const EntityRecord& e, bool erase) {
        EXPECT_FALSE(erase);
        classes->push_back(e.entityClass());
    };
    Redraw(state);
    EXPECT_EQ(seen, std::vector<std::uint8_t>{kClassFlatPoly});
    seen.clear();
    state.values.Real(1355) = 0.5;  // rotated about x: not plan
    Redraw(state);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

TEST(ViewMessages, TheShellShowsThem) {
    test::RenderProgram program;
    ProgramState& state = *program;
    ShowViewMessage(state, 45);
    // Must be set first, as AskViewQuestion takes its answer during the call; 1 counts as yes.
    program.shell.answer = 1;
    EXPECT_TRUE(AskViewQuestion(state, 46));
    EXPECT_EQ(program.shell.shownMessages, (std::vector<std::string>{"message 45", "message 46"}));
    EXPECT_EQ(program.shell.buttonCounts, (std::vector<std::size_t>{1, 2}));
}

}  // namespace
}  // namespace planorex
