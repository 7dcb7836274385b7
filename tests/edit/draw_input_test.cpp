// The polyline and circle buttons of the right panel: the points of their requests draw a polyline
// that grows record by record and a circle by centre and radius; what undo takes back; the last
// radius offered again; switch 51 beginning the next one.
#include "edit/draw_input.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/entity_store.h"
#include "edit/edit_input.h"
#include "edit/feedback.h"
#include "edit/selection.h"
#include "edit/undo.h"
#include "render/view.h"
#include "script/command_line.h"
#include "script/input_request.h"
#include "tests/script/interpreter_fixture.h"
#include "ui/button_panels.h"

namespace planorex {
namespace {

struct DrawButtons : ::testing::Test {
    InterpreterProgram program;
    ProgramState& state = program.state;
    std::map<int, bool> buttons;  // what the program pressed and released

    void SetUp() override {
        ResetView(state);
        state.input.hooks.setButtonDown = [this](auto&, int n, bool down) { buttons[n] = down; };
        InstallSelection(state);
        InstallPanels(state);
        InstallUndoButton(state);
        InstallDrawContinuations(state);
        state.values.Switch(kRequestRestarts) = 0;
    }
    void Click(double x, double y) {
        state.values.Real(kCurrentPointX) = x;
        state.values.Real(kCurrentPointY) = y;
        PointEntered(state, 0, false, false);
    }
    void RightButton() { PointEntered(state, 1, false, false); }

    // The entities that are not erased, newest first.
    std::vector<EntityRecord*> Listed() const {
        std::vector<EntityRecord*> out;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            if (!r->Has(kErased)) {
                out.push_back(r);
            }
        }
        return out;
    }
    static std::vector<Point2> Vertices(EntityRecord* r) {
        const FlatPolyView poly{r};
        std::vector<Point2> out;
        for (int i = 0; i < poly.vertexCount(); ++i) {
            out.push_back(poly.vertex(i));
        }
        return out;
    }
};

TEST_F(DrawButtons, PolylineGrowsInOneRecordAndTheSamePointTakesAVertexBack) {
    RightPanelClick(state, 56, true, {});
    ASSERT_EQ(TopRequest(state)->kind, kInputPolyline);
    EXPECT_TRUE(buttons[56]);
    Click(0, 0);
    EXPECT_EQ(state.store.head, nullptr);  // one vertex makes no entity yet
    Click(10, 0);
    Click(10, 10);
    ASSERT_EQ(Listed().size(), 1u);  // each version replaced the one before
    EXPECT_EQ(Vertices(Listed()[0]), (std::vector<Point2>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(state.store.head->next, nullptr);  // the older versions are freed, not erased
    Click(10, 10);                               // the last vertex again: it goes
    EXPECT_EQ(Vertices(Listed()[0]), (std::vector<Point2>{{0, 0}, {10, 0}}));
    // The next segment starts from the vertex now last, and so does the request.
    EXPECT_EQ(TopRequest(state)->lastPoint, (Point2{10, 0}));
    EXPECT_EQ(state.values.Real(kLastPointX), 10);
    EXPECT_EQ(state.values.Real(kLastPointY), 0);
    Click(20, 5);
    EXPECT_EQ(Vertices(Listed()[0]), (std::vector<Point2>{{0, 0}, {10, 0}, {20, 5}}));
    EXPECT_EQ(TopRequest(state)->pointsEntered, 1);
    EXPECT_FALSE(TopRequest(state)->done);
    RightButton();  // the polyline is finished and, without switch 51, the command
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[56]);
    EXPECT_TRUE(state.input.waitDone[kInputPolyline]);
    ASSERT_EQ(Listed().size(), 1u);
}

// Each vertex is the new last point: the perpendicular marks are made again from it.
TEST_F(DrawButtons, EachVertexRenewsThePerpendicularMarks) {
    RightPanelClick(state, 56, true, {});
    Click(0, 0);
    AddGeometry(state, 1, {0, -10, 100, -10});
    Click(30, 0);
    Click(60, 5);
    std::vector<Point2> feet;
    for (const Mark& m : state.feedback.marks) {
        if (m.kind == feedback_settings::kMarkPerpendicular) {
            feet.push_back(m.point);
        }
    }
    EXPECT_EQ(feet, (std::vector<Point2>{{60, -10}, {30, -10}, {0, -10}}));
}

TEST_F(DrawButtons, PolylinePastTheSegmentLimitIsSeveralRecordsAndOneUndoStep) {
    program.ip.area.Set(1, NormaliseLine("line 0 50 10 50;stop"));
    planorex::Run(state);
    ASSERT_EQ(Listed().size(), 1u);
    state.values.Integer(kPolylineSegments) = 2;
    state.values.Switch(kRequestRestarts) = 1;
    RightPanelClick(state, 56, true, {});
    for (int x = 0; x <= 5; ++x) {
        Click(x, 0);
    }
    // Two segments a record: (0..2), (2..4), and the last segment (4..5) being drawn.
    const std::vector<EntityRecord*> records = Listed();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(Vertices(records[0]), (std::vector<Point2>{{4, 0}, {5, 0}}));
    EXPECT_EQ(Vertices(records[1]), (std::vector<Point2>{{2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(Vertices(records[2]), (std::vector<Point2>{{0, 0}, {1, 0}, {2, 0}}));
    RightButton();  // with switch 51 the next polyline is asked for
    ASSERT_EQ(state.input.level, 1);
    EXPECT_EQ(TopRequest(state)->kind, kInputPolyline);
    EXPECT_EQ(TopRequest(state)->pointsEntered, 0);
    EXPECT_TRUE(buttons[56]);
    Undo(state);  // the whole polyline, not the line drawn before it
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Vertices(Listed()[0]), (std::vector<Point2>{{0, 50}, {10, 50}}));
    RightButton();  // nothing begun: the command ends
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[56]);
}

TEST_F(DrawButtons, UndoInTheMiddleOfAPolylineBeginsANewOneAtItsLastVertex) {
    RightPanelClick(state, 56, true, {});
    Click(0, 0);
    Click(10, 0);
    Undo(state);
    EXPECT_TRUE(Listed().empty());
    Click(10, 10);
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Vertices(Listed()[0]), (std::vector<Point2>{{10, 0}, {10, 10}}));
}

TEST_F(DrawButtons, CircleByCentreAndRadiusOffersTheLastRadiusAgain) {
    RightPanelClick(state, 57, true, {});
    ASSERT_EQ(TopRequest(state)->kind, kInputCircle);
    Click(5, 5);
    TypedLineEntered(state, "3");  // the radius may be typed after the centre
    ASSERT_EQ(Listed().size(), 1u);
    const ArcView circle{Listed()[0]};
    EXPECT_EQ(circle.centre(), (Point2{5, 5}));
    EXPECT_EQ(circle.start(), (Point2{8, 5}));
    EXPECT_EQ(circle.end(), (Point2{8, 5}));
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[57]);
    EXPECT_TRUE(state.input.waitDone[kInputCircle]);

    // The next circle offers that radius; with switch 51 it asks for the next centre.
    state.values.Switch(kRequestRestarts) = 1;
    RightPanelClick(state, 57, true, {});
    EXPECT_EQ(TopRequest(state)->defaultB, "3");
    Click(0, 0);
    Click(3, 4);
    ASSERT_EQ(Listed().size(), 2u);
    EXPECT_EQ(ArcView{Listed()[0]}.start(), (Point2{5, 0}));
    ASSERT_EQ(state.input.level, 1);
    EXPECT_EQ(TopRequest(state)->pointsEntered, 0);
    EXPECT_EQ(TopRequest(state)->defaultB, "5");
    EXPECT_EQ(state.edit.radiusDefault, "5");
    Click(0, 0);  // the same point twice: no circle of radius 0
    Click(0, 0);
    EXPECT_EQ(Listed().size(), 2u);
    Undo(state);  // one circle a step
    EXPECT_EQ(Listed().size(), 1u);
    RightButton();
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[57]);
}

// The erase request takes no points of its own: a click leaves it waiting, Escape ends it.
TEST_F(DrawButtons, EraseRequestWaitsForItsPickAndEndsOnEscape) {
    RequestArguments ask;
    ask.kind = kInputErase;
    BeginInputRequest(state, ask);
    buttons[63] = true;
    Click(1, 1);
    EXPECT_EQ(state.input.level, 1);
    CommandLineEscape(state);
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[63]);
}

}  // namespace
}  // namespace planorex
