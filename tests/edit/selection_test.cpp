// The selection walk: window, crossing, fence and pick tests per class, the property modes and
// filters, add and remove, the previous set, locked and switched-off layers, the pick continuation.
#include "edit/selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "edit/pick.h"
#include "edit_fixture.h"
#include "script/input_request.h"

namespace planorex::testing {
namespace {

class SelectionTest : public EditTest {
  protected:
    void Window(double x1, double y1, double x2, double y2) {
        state.values.Real(kSelectionWindowX1) = x1;
        state.values.Real(kSelectionWindowY1) = y1;
        state.values.Real(kSelectionWindowX2) = x2;
        state.values.Real(kSelectionWindowY2) = y2;
    }
    int Walk(int mode) {
        state.selection.mode = mode;
        return SelectEntities(state);
    }
    double SelectedCount() { return state.values.Real(kSelectedCount); }
    // Selected flags of the entity list, newest first, as a string of 0 and 1.
    std::string Flags() {
        std::string s;
        for (EntityRecord* r : Entities()) {
            s += r->Has(kSelected) ? '1' : '0';
        }
        return s;
    }
};

struct GeometryCase {
    const char* name;
    const char* create;
    std::array<double, 4> window;
    bool window36, crossing38, fence39;
};

// Each case: one entity, one window; what the window, crossing and fence modes make of it. The fence
// is the line from (x1, y1) to (x2, y2) of the same values.
const GeometryCase kGeometry[] = {
    {"line inside", "line 1 3 2 4", {0, 0, 5, 5}, true, true, false},
    {"line crossing", "line 1 1 9 9", {0, 0, 5, 5}, false, true, true},
    {"line beyond one edge", "line 6 0 9 5", {0, 0, 5, 5}, false, false, false},
    {"slanted line missing the corner", "line -3 9 3 17", {0, 0, 10, 10}, false, false, false},
    {"polyline with one vertex outside", "pline 1 3 2 4 3 4 7 4", {0, 0, 5, 5}, false, true, true},
    {"point inside", "point 2 2", {0, 0, 5, 5}, true, true, false},
    {"circle in the window", "circle 5 5 2", {0, 0, 10, 10}, true, true, true},
    {"window inside the circle", "circle 5 5 4", {4, 4, 6, 6}, false, false, false},
    {"text by its insertion point", "text 1 1 50 50 0 0 \"LONG TEXT\"", {0, 0, 5, 5}, true, true, false},
    {"text point outside", "text 8 8 50 50 0 0 \"X\"", {0, 0, 5, 5}, false, false, false},
};

TEST_F(SelectionTest, WindowCrossingAndFenceByClass) {
    for (const GeometryCase& c : kGeometry) {
        for (int mode : {kSelectWindow, kSelectCrossing, kSelectFence}) {
            ClearDrawing(state.store);
            state.values.Real(kSelectedCount) = 0;
            Run(c.create);
            Window(c.window[0], c.window[1], c.window[2], c.window[3]);
            const bool expected = mode == kSelectWindow     ? c.window36
                                  : mode == kSelectCrossing ? c.crossing38
                                                            : c.fence39;
            EXPECT_EQ(Walk(mode), expected ? 1 : 0) << c.name << " mode " << mode;
            EXPECT_EQ(SelectedCount(), expected ? 1 : 0) << c.name << " mode " << mode;
        }
    }
}

TEST_F(SelectionTest, FenceWindowKeepsItsDirection) {
    // The fence from top-left to bottom-right crosses the line from bottom-left to top-right only
    // when it is not reordered into the other diagonal.
    Run("line 0 9 1 10");
    Window(0, 10, 10, 0);
    EXPECT_EQ(Walk(kSelectFence), 1);
    Window(0, 0, 10, 10);
    state.values.Real(kSelectedCount) = 0;
    ClearSelection(state, false);
    EXPECT_EQ(Walk(kSelectFence), 0);
}

TEST_F(SelectionTest, RemovingTakesOnlySelectedEntitiesAndShowsMinus) {
    Run("line 0 0 1 1");
    Run("line 0 0 2 2");
    Run("line 50 50 60 60");
    Window(-1, -1, 1.5, 1.5);
    EXPECT_EQ(Walk(kSelectCrossing), 2);
    EXPECT_EQ(state.selection.selectionField, "+2=2");
    // Select the far line as well, then remove the two near ones by a crossing window.
    Window(49, 49, 61, 61);
    Walk(kSelectWindow);
    SetAddMode(state, false);
    Window(-1, -1, 0.5, 0.5);
    EXPECT_EQ(Walk(kSelectCrossing), 2);
    EXPECT_EQ(state.selection.selectionField, "-2=1");
    EXPECT_EQ(Flags(), "100");
    // Nothing selected there any more: removing again toggles nothing.
    EXPECT_EQ(Walk(kSelectCrossing), 0);
    EXPECT_EQ(SelectedCount(), 1);
}

TEST_F(SelectionTest, PreviousSetAndModeFortyFive) {
    Run("line 0 0 1 1");
    Run("line 5 5 6 6");
    Run("circle 0 0 1");
    Window(-2, -2, 2, 2);
    Walk(kSelectWindow);
    EXPECT_EQ(Flags(), "101");
    ClearSelection(state, true);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(Flags(), "000");
    EXPECT_TRUE(Entities()[0]->Has(kPrevious));
    EXPECT_FALSE(Entities()[1]->Has(kPrevious));
    EXPECT_EQ(Walk(kSelectPrevious), 2);
    EXPECT_EQ(Flags(), "101");
    // Clearing without keeping leaves the previous set as it was; keeping an empty set clears it.
    ClearSelection(state, false);
    EXPECT_TRUE(Entities()[2]->Has(kPrevious));
    ClearSelection(state, true);
    EXPECT_FALSE(Entities()[2]->Has(kPrevious));
}

TEST_F(SelectionTest, LockedAndSwitchedOffLayersAreNotSelected) {
    Run("line 0 0 1 1");
    Run("sv 702 3");
    Run("line 0 0 2 2");
    Run("sv 702 4");
    Run("line 0 0 3 3");
    state.values.Integer(kFirstLayer + 3) |= static_cast<std::int32_t>(kLayerLocked);
    state.values.Integer(kFirstLayer + 4) |= static_cast<std::int32_t>(kLayerOff);
    SelectAllByButton(state);
    EXPECT_EQ(Flags(), "001");
    ASSERT_EQ(shell.messages.size(), 1u);  // message 104
    // Without hidden entities the select-all button says nothing.
    ClearSelection(state, false);
    state.values.Integer(kFirstLayer + 3) = 0;
    state.values.Integer(kFirstLayer + 4) = 0;
    SelectAllByButton(state);
    EXPECT_EQ(Flags(), "111");
    EXPECT_EQ(shell.messages.size(), 1u);
}

TEST_F(SelectionTest, PickCyclesThroughOverlappingEntitiesInSinglePickMode) {
    Run("line 0 0 10 0");  // older
    Run("line 0 0 10 0");  // newer, first in the list
    state.values.Real(kCurrentPointX) = 5;
    state.values.Real(kCurrentPointY) = 0;
    state.selection.singlePick = true;
    PickSquare(state, 4);
    EXPECT_EQ(Walk(kSelectPick), 1);
    EXPECT_EQ(Flags(), "10");
    EXPECT_EQ(state.store.lastPicked, Entities()[0]);
    // The second pick at the same place starts after the first line and takes the other one back.
    EXPECT_EQ(Walk(kSelectPick), 1);
    EXPECT_EQ(Flags(), "01");
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(Walk(kSelectPick), 1);
    EXPECT_EQ(Flags(), "10");
}

TEST_F(SelectionTest, ClassTagLayerAndColourModesAndFilters) {
    Run("point 0 0");
    Run("line 0 0 1 1");
    Run("sv 705 2");
    Run("line 0 0 2 2");  // with a line type
    Run("circle 0 0 1");
    Run("arc 0 0 1 0 0 1");
    Run("text 0 0 1 1 0 0 \"T\"");
    state.store.head->setTag(2.5f);
    struct Case {
        int cls, subtype;
        const char* flags;  // newest first: text, arc, circle, typed line, line, point
    } cases[] = {{1, 0, "000111"}, {1, 1, "000001"}, {1, 2, "000010"}, {1, 3, "000100"},
                 {2, 1, "001000"}, {2, 2, "010000"}, {3, 0, "100000"}, {3, 2, "000000"}};
    for (const Case& c : cases) {
        ClearSelection(state, false);
        state.selection.filterClass = c.cls;
        state.selection.filterSubtype = c.subtype;
        Walk(kSelectClass);
        EXPECT_EQ(Flags(), c.flags) << c.cls << "." << c.subtype;
    }
    ClearSelection(state, false);
    state.selection.tagLower = 2;
    state.selection.tagUpper = 3;
    Walk(kSelectTagRange);
    EXPECT_EQ(Flags(), "100000");
    // Filter 1 (class 2) narrows a select-all walk.
    ClearSelection(state, false);
    state.selection.filterClass = 2;
    state.selection.filterSubtype = 0;
    SetFilter(state, 1, true);
    Walk(kSelectAll);
    EXPECT_EQ(Flags(), "011000");
}

TEST_F(SelectionTest, ColourByLayerCountsForNonInserts) {
    state.values.Integer(kFirstLayer + 0) = 5;  // layer 0 has colour 5
    Run("line 0 0 1 1");                        // colour 0: by layer
    Run("sv 703 5");
    Run("line 0 0 1 1");  // colour 5
    Run("sv 703 6");
    Run("line 0 0 1 1");  // colour 6
    Run("sv 703 5");
    Walk(kSelectColour);
    EXPECT_EQ(Flags(), "011");
    ClearSelection(state, false);
    Run("sv 703 0");
    Walk(kSelectColour);
    EXPECT_EQ(Flags(), "001");
}

TEST_F(SelectionTest, FilterFourFollowsFiltersTwoAndThree) {
    const auto& f = state.interpreter.modes.classFilters;
    SetFilter(state, 3, true);
    EXPECT_FALSE(f[4]);
    SetFilter(state, 2, true);
    EXPECT_TRUE(f[4]);
    SetFilter(state, 4, false);
    EXPECT_FALSE(f[2]);
    EXPECT_FALSE(f[3]);
    SetFilter(state, 4, true);
    EXPECT_TRUE(f[2] && f[3]);
}

TEST_F(SelectionTest, InsertOfMembersOnSwitchedOffLayersNeedsSwitch23) {
    BlockDef* block = AddBlock("B", {0, 0});
    Run("sv 702 7");
    Run("line 0 0 1 0");
    MoveHeadInto(block);
    Run("sv 702 0");
    Run("insert \"B\" 2 2 0 10 10");
    ASSERT_EQ(Count(), 1);
    state.values.Integer(kFirstLayer + 7) |= static_cast<std::int32_t>(kLayerOff);
    state.values.Switch(23) = 0;
    // The member runs from (10, 10) to (12, 10) once placed.
    Window(11, 9, 11.5, 11);
    EXPECT_EQ(Walk(kSelectCrossing), 0);
    state.values.Switch(23) = 1;
    EXPECT_EQ(Walk(kSelectCrossing), 1);
    // The window mode wants every member inside.
    ClearSelection(state, false);
    EXPECT_EQ(Walk(kSelectWindow), 0);
    Window(9, 9, 13, 11);
    EXPECT_EQ(Walk(kSelectWindow), 1);
}

TEST_F(SelectionTest, NewestModeTakesTheFirstEligibleEntity) {
    Run("line 0 0 1 1");
    Run("line 0 0 2 2");
    EXPECT_EQ(Walk(kSelectNewest), 1);
    EXPECT_EQ(Flags(), "10");
    EXPECT_EQ(state.selection.lastFound, Entities()[0]);
    EXPECT_EQ(Walk(kSelectNewest), 1);
    EXPECT_EQ(Flags(), "11");
}

TEST_F(SelectionTest, SelStatementItems) {
    Run("line 0 0 1 1");
    Run("circle 0 0 1");
    Run("text 0 0 1 1 0 0 \"T\"");
    state.store.head->setTag(7);
    Run("sel 0 0 1");
    EXPECT_EQ(SelectedCount(), 3);
    // Class 2 only, after clearing with the previous set kept.
    Run("sel 0 1 7 2");
    EXPECT_EQ(Flags(), "010");
    // Remove mode, then the tag range 6..8 removes nothing selected; add mode selects the text.
    Run("sel - 6 6 8");
    EXPECT_EQ(Flags(), "010");
    Run("sel + 6 6 8");
    EXPECT_EQ(Flags(), "110");
    // The property switch makes item 7 toggle filter 1 instead of walking.
    Run("sel ^ 7 1 ^ 0 0");
    EXPECT_FALSE(FilterOn(state, 1));  // the 0 item switched it off again
    Run("sel ^ 7 1");
    EXPECT_TRUE(FilterOn(state, 1));
    EXPECT_TRUE(state.interpreter.selectPropertySwitch);
    Run("sel ^ 1");
    EXPECT_EQ(Flags(), "001");  // select all through the class-1 filter
    // An unknown item ends the statement.
    Run("sel 0 0 x 1");
    EXPECT_EQ(SelectedCount(), 0);
    // The current entity is none after every sel.
    state.store.currentEntity = state.store.head;
    Run("sel");
    EXPECT_EQ(state.store.currentEntity, nullptr);
}

TEST_F(SelectionTest, SelGetAndSetPickKeys) {
    Run("sel set 65 0 -3 66");
    EXPECT_EQ(state.input.pickKeys[0], 65);
    EXPECT_EQ(state.input.pickKeys[1], 'O');
    EXPECT_EQ(state.input.pickKeys[2], 'J');
    EXPECT_EQ(state.input.pickKeys[3], 66);
    Run("sel get A B C D E F G H I J K L M N");
    EXPECT_EQ(state.interpreter.letters['A'], 65);
    EXPECT_EQ(state.interpreter.letters['D'], 66);
    EXPECT_EQ(state.interpreter.letters['M'], 107);
    EXPECT_EQ(state.interpreter.letters['N'], 109);
}

TEST_F(SelectionTest, DescriptionKeepsTwentyFourCharactersOfNumbers) {
    Run("sv 702 200 703 201 704 202 705 203");
    Run("pline 0 0 1 1 2 0");
    state.selection.statusPrefix = "P";
    const std::string d = DescribeEntity(state, *state.store.head);
    // ", 200, 201, 202, 203" is 20 characters; the style would make it 23 + its digits.
    EXPECT_EQ(d.substr(0, 3), "P >");
    EXPECT_NE(d.find(", 200, 201, 202, 203"), std::string::npos) << d;
    EXPECT_EQ(d.back(), '<');
    EXPECT_LE(d.size() - d.find(", "), 25u);
}

// A request record with the fields the pick continuation uses.
struct FakeRequest {
    int pointsEntered = 0;
    int pointsRequired = 1;
    bool done = false;
    bool alt = false;
    int flag = 0;
    int soundB = 0;
    std::string promptB, defaultB;
    std::array<Point2, 4> points{};
    Point2 lastPoint;
};

class PickTest : public SelectionTest {
  protected:
    void SetUp() override {
        SelectionTest::SetUp();
        PickInputHooks& h = state.selection.pickInput;
        h.beginPickRequest = [this](auto&, const PickRequestSpec& spec) {
            ++begun;
            request = FakeRequest{};
            request.pointsRequired = spec.pointsRequired;
            request.soundB = spec.soundB;
        };
        h.endOfCommand = [this](auto&) { ++ended; };
        h.kindBelowPick = [this](auto&) { return kindBelow; };
        h.dropCommandBelow = [this](auto&) { ++dropped; };
        state.values.Real(kViewScale) = 0.25;
        state.values.Integer(kPickAperture) = 4;
        ApplyPickDefaults(state);
        PickButtonAction(state, kSelectPick);
    }
    // A click at (x, y) completing one point of the request.
    void Click(double x, double y, bool alt = false) {
        state.values.Real(kCurrentPointX) = x;
        state.values.Real(kCurrentPointY) = y;
        request.points[request.pointsEntered] = {x, y};
        request.lastPoint = {x, y};
        ++request.pointsEntered;
        request.done = request.pointsEntered == request.pointsRequired;
        request.alt = alt;
        ContinuePick(state, request);
    }
    void RightClick() {
        request.done = true;
        ContinuePick(state, request);
    }
    FakeRequest request;
    int begun = 0;
    int ended = 0;
    int dropped = 0;
    int kindBelow = 0;
};

TEST_F(PickTest, PicksCollectUntilTheRightButton) {
    Run("line 0 0 10 0");
    Run("line 0 5 10 5");
    Click(5, 0);
    EXPECT_EQ(Flags(), "01");
    EXPECT_EQ(request.pointsEntered, 0);  // the pick goes on
    EXPECT_FALSE(request.done);
    Click(5, 5.5);
    EXPECT_EQ(Flags(), "11");
    RightClick();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(PickPending(state));
    EXPECT_EQ(state.interpreter.modes.pickButtonMode, kPickButtonsNone);
}

TEST_F(PickTest, AutomaticWindowTurnsIntoWindowCrossingOrFence) {
    Run("line 0 0 10 0");
    state.values.Switch(kAutomaticWindow) = 1;
    Click(20, 20);  // nothing there
    EXPECT_TRUE(state.selection.automaticWindow);
    EXPECT_EQ(state.selection.mode, kSelectCrossing);
    EXPECT_EQ(request.pointsRequired, 2);
    EXPECT_EQ(request.pointsEntered, 1);
    struct Case {
        Point2 cursor;
        int mode;
    } cases[] = {{{10, 30}, kSelectWindow},
                 {{30, 30}, kSelectCrossing},
                 {{30, 20}, kSelectFence},
                 {{10, 10}, kSelectFence}};
    for (const Case& c : cases) {
        AutomaticWindowDirection(state, request, c.cursor);
        EXPECT_EQ(state.selection.mode, c.mode) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(request.flag, c.mode == kSelectFence ? 0 : 1);
    }
    // Up and to the left: a window round the line; after the second point single picks again.
    AutomaticWindowDirection(state, request, {-1, 30});
    Click(-1, -1);
    EXPECT_EQ(Flags(), "1");
    EXPECT_FALSE(state.selection.automaticWindow);
    EXPECT_EQ(state.selection.mode, kSelectPick);
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(request.pointsRequired, 1);
}

TEST_F(PickTest, FenceGoesOnSegmentBySegment) {
    Run("line 0 0 0 10");
    Run("line 10 0 10 10");
    PickButtonAction(state, kSelectFence);
    Click(-1, 5);
    Click(5, 5);
    EXPECT_EQ(Flags(), "01");
    EXPECT_EQ(request.pointsEntered, 1);
    EXPECT_FALSE(request.done);
    Click(11, 5);  // the next segment runs from (5, 5)
    EXPECT_EQ(Flags(), "11");
}

TEST_F(PickTest, OneEntityForAScriptEndsAtTheFirstHit) {
    Run("line 0 0 10 0");
    SetPickButtonMode(state, kPickButtonsOneEntity);
    Click(50, 50);
    EXPECT_EQ(ended, 0);
    Click(5, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Flags(), "1");
}

TEST_F(PickTest, EscapeBeforeAnyPointClearsAndDropsTheEditCommand) {
    Run("line 0 0 10 0");
    Click(5, 0);
    kindBelow = 10;  // move
    EscapeDuringPick(state, request.pointsEntered);
    RightClick();
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(dropped, 1);
}

TEST_F(PickTest, RightButtonKeepsTheSelectionForTheEditCommand) {
    Run("line 0 0 10 0");
    Click(5, 0);
    kindBelow = 10;
    RightClick();
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(dropped, 0);
}

TEST_F(PickTest, EscapeInSinglePickTakesBackTheLastPick) {
    Run("line 0 0 10 0");
    Run("line 0 5 10 5");
    Click(5, 0, true);  // Alt: single pick
    EXPECT_TRUE(state.selection.singlePick);
    EXPECT_EQ(Flags(), "01");
    EscapeDuringPick(state, request.pointsEntered);
    EXPECT_EQ(Flags(), "00");
    RightClick();  // the pick goes on as an ordinary pick
    EXPECT_FALSE(state.selection.singlePick);
    EXPECT_EQ(begun, 2);
    EXPECT_EQ(ended, 0);
}

TEST_F(PickTest, PickKeysFollowThePickButtonMode) {
    Run("line 0 0 10 0");
    EXPECT_TRUE(HandlePickKey(state, 13, false));  // remove mode
    EXPECT_FALSE(AddMode(state));
    EXPECT_TRUE(HandlePickKey(state, 12, false));
    EXPECT_TRUE(HandlePickKey(state, 0, false));  // select all
    EXPECT_EQ(Flags(), "1");
    EXPECT_TRUE(HandlePickKey(state, 6, true));  // Ctrl: filter 1
    EXPECT_TRUE(FilterOn(state, 1));
    SetPickButtonMode(state, kPickButtonsOneEntity);
    EXPECT_FALSE(HandlePickKey(state, 0, false));
    EXPECT_TRUE(HandlePickKey(state, 2, false));
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

int drawnCount = 0;
void CountDrawn(RenderState&, const EntityRecord&, bool erase) {
    drawnCount += erase ? 100 : 1;
}

TEST_F(SelectionTest, ToggledEntitiesAreDrawnAgainInTheirNewState) {
    Run("line 0 0 1 1");
    Run("line 5 5 6 6");
    state.view.entityDrawing.drawEntity = CountDrawn;
    drawnCount = 0;
    Walk(kSelectAll);
    EXPECT_EQ(drawnCount, 2);
    ToggleSelected(state, *state.store.head);
    EXPECT_EQ(drawnCount, 3);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(state.selection.selectionField, "=1");
    // Clearing draws only the entity that was still selected.
    ClearSelection(state, false);
    EXPECT_EQ(drawnCount, 4);
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

TEST_F(SelectionTest, PickKeepsTheHitSegmentAlsoInsideAnInsert) {
    Run("pline 0 0 10 0 10 10");
    state.values.Real(kViewScale) = 0.25;
    state.values.Real(kCurrentPointX) = 10;
    state.values.Real(kCurrentPointY) = 5;
    PickSquare(state, 4);
    EXPECT_EQ(Walk(kSelectPick), 1);
    EXPECT_TRUE(state.selection.hitSegmentValid);
    EXPECT_EQ(state.selection.hitSegment, 1);
    EXPECT_EQ(state.selection.hitSegmentStart, (Point2{10, 0}));
    EXPECT_EQ(state.selection.hitSegmentEnd, (Point2{10, 10}));
    // The same polyline as the member of an insert at (100, 0) turned by a quarter turn.
    BlockDef* block = AddBlock("P", {0, 0});
    MoveHeadInto(block);
    state.values.Real(kSelectedCount) = 0;
    Run("insert \"P\" 1 1 1.5707963267948966 100 0");
    state.values.Real(kCurrentPointX) = 95;
    state.values.Real(kCurrentPointY) = 10;
    PickSquare(state, 4);
    EXPECT_EQ(Walk(kSelectPick), 1);
    EXPECT_EQ(state.selection.hitMemberKind & 0xF0, kClassFlatPoly);
    EXPECT_EQ(state.selection.hitSegment, 1);
    EXPECT_NEAR(state.selection.hitSegmentStart.x, 100, 1e-9);
    EXPECT_NEAR(state.selection.hitSegmentStart.y, 10, 1e-9);
    EXPECT_NEAR(state.selection.hitSegmentEnd.x, 90, 1e-9);
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

TEST_F(SelectionTest, FoundSegmentOnlyForLinesPolylinesAndDimensions) {
    state.values.Real(kViewScale) = 0.25;
    state.values.Real(kCurrentPointX) = 5;
    state.values.Real(kCurrentPointY) = 0;
    PickSquare(state, 4);
    Point2 a, b;
    Run("circle 5 5 5");
    EXPECT_EQ(Walk(kSelectPick), 1);
    EXPECT_FALSE(FoundSegment(state, a, b));
    Run("line 0 0 10 0");
    EXPECT_EQ(Walk(kSelectPick), 1);
    ASSERT_TRUE(FoundSegment(state, a, b));
    EXPECT_EQ(a, (Point2{0, 0}));
    EXPECT_EQ(b, (Point2{10, 0}));
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

TEST_F(SelectionTest, SelAsksForAPickUnlessItIsTheLastWordOrAPickIsPending) {
    PickRequestSpec begun;
    int requests = 0;
    int waits = 0;
    state.selection.pickInput.beginPickRequest = [&](auto&, const PickRequestSpec& spec) {
        begun = spec;
        ++requests;
    };
    state.selection.pickInput.waitForPick = [&](auto& sLower) {
        ProgramState& s = LayerState<ProgramState>(sLower);
        ++waits;
        s.interpreter.modes.pickModeEntered = false;  // the pick ended
        return true;
    };
    Run("line 0 0 1 1");
    state.selection.mode = kSelectWindow;
    Run("sel + ? 5 \"Pick it\" 1");
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(begun.promptA, "Pick it1");  // the text from the word after the sound
    EXPECT_EQ(begun.soundA, 5);
    EXPECT_EQ(begun.pointsRequired, 1);
    EXPECT_EQ(state.selection.mode, kSelectPick);
    EXPECT_EQ(state.interpreter.modes.pickButtonMode, kPickButtonsAll);
    EXPECT_EQ(SelectedCount(), 0);  // the statement ended at the pick
    Run("sel > 3 x");
    EXPECT_EQ(state.interpreter.modes.pickButtonMode, kPickButtonsOneEntity);
    EXPECT_EQ(requests, 2);
    Run("sel >");
    EXPECT_EQ(requests, 2);
    state.interpreter.modes.pickModeEntered = true;
    Run("sel ? 1 x");
    EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

TEST_F(PickTest, SelectionButtons) {
    Run("line 0 0 10 0");
    Run("line 0 5 10 5");
    std::vector<std::pair<int, bool>> pressed;
    state.selection.hooks.setButton = [&](auto&, int button, bool down) {
        pressed.push_back({button, down});
    };
    SelectionButtonClicked(state, kNewestButton);
    EXPECT_EQ(Flags(), "10");
    SelectionButtonClicked(state, kRemoveButton);
    EXPECT_FALSE(AddMode(state));
    SelectionButtonClicked(state, kSelectAllButton);
    EXPECT_EQ(Flags(), "00");
    SelectionButtonClicked(state, kFirstFilterButton + 3);
    EXPECT_TRUE(FilterOn(state, 3));
    // The crossing button begins a two-point pick with its button pressed.
    pressed.clear();
    SelectionButtonClicked(state, kFirstSubModeButton + 2);
    EXPECT_EQ(state.selection.mode, kSelectCrossing);
    EXPECT_EQ(request.pointsRequired, 2);
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), std::make_pair(kFirstSubModeButton + 2, true)),
              pressed.end());
}

}  // namespace
}  // namespace planorex::testing

namespace planorex::testing {
namespace {

// The pick on the real input-request stack.
class StackPickTest : public SelectionTest {
  protected:
    void SetUp() override {
        SelectionTest::SetUp();
        InstallPick(state);
        state.values.Real(kViewScale) = 0.25;
        state.values.Switch(kAutomaticWindow) = 0;
        ApplyPickDefaults(state);
    }
    void Click(double x, double y) {
        state.values.Real(kCurrentPointX) = x;
        state.values.Real(kCurrentPointY) = y;
        PointEntered(state, 0, false, false);
    }
};

TEST_F(StackPickTest, PicksGoOnUntilTheRightButtonAndAnotherRequestEndsThePick) {
    Run("line 0 0 10 0");
    Run("line 0 5 10 5");
    PickButtonAction(state, kSelectPick);
    ASSERT_TRUE(PickPending(state));
    EXPECT_EQ(state.input.level, 1);
    Click(5, 0);
    Click(5, 5);
    EXPECT_EQ(Flags(), "11");
    EXPECT_EQ(state.input.level, 1);  // the same level goes on
    PointEntered(state, 1, false, false);
    EXPECT_FALSE(PickPending(state));
    EXPECT_EQ(state.input.level, 0);
    EXPECT_EQ(SelectedCount(), 2);
    // A pick ended by a request of another kind.
    PickButtonAction(state, kSelectWindow);
    ASSERT_TRUE(PickPending(state));
    RequestArguments ask;
    ask.kind = kInputPoints;
    ask.pointsRequired = 2;
    BeginInputRequest(state, ask);
    EXPECT_FALSE(PickPending(state));
    EXPECT_EQ(state.interpreter.modes.pickButtonMode, kPickButtonsNone);
}

TEST_F(StackPickTest, CtrlWithAPropertyKeyTogglesItsFilter) {
    PickButtonAction(state, kSelectPick);
    state.input.lastKeyModifiers.ctrl = true;
    ASSERT_TRUE(state.input.hooks.pickKey(state, 7));  // V: filter 2
    EXPECT_TRUE(FilterOn(state, 2));
    state.input.lastKeyModifiers.ctrl = false;
    Run("line 0 0 1 1");
    ASSERT_TRUE(state.input.hooks.pickKey(state, 11));  // P: the newest entity
    EXPECT_EQ(Flags(), "1");
}

}  // namespace
}  // namespace planorex::testing
