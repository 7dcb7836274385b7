// Interactive input: typed coordinates, value requests, the repeat by Enter, key macros, the right
// button as Enter, nesting of requests, the interactive form of an edit command.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/input_commands.h"
#include "interpreter_fixture.h"
#include "render/navigation_buttons.h"
#include "render/view.h"
#include "script/command_line.h"
#include "script/input_request.h"
#include "ui/key_input.h"
#include "ui/mouse_input.h"

namespace planorex {
namespace {

// The tests drive the handling of interactive input on a headless program and check where it
// leaves the request stack. A request is opened either directly, with AskPoint or
// BeginInputRequest outside a run, or by a script statement that RunLines executes. Answers then
// arrive through TypedLineEntered, the mouse and key functions, or the host, which hands over its
// scriptedLines in order and calls onEscape once they are used up. Results are read back from
// state.values, state.input and the script's letters. A level that falls back to 0 shows that no
// request is left pending.
struct InputProgram : InterpreterProgram {
    // Both callbacks capture this, so an InputProgram must stay where it was built. A test that
    // assigns its own callback replaces this wiring and has to pass lines or Escape on itself.
    InputProgram() {
        host.onTypedLine = [this](const std::string& line) { TypedLineEntered(state, line); };
        host.onEscape = [this]() { CommandLineEscape(state); };
    }

    // A point request outside a run (level 1) whose last point is (lx, ly); one more point ends it.
    void AskPoint(double lx, double ly, bool valueFirst = false) {
        state.values.Real(kLastPointX) = lx;
        state.values.Real(kLastPointY) = ly;
        RequestArguments ask;
        ask.kind = kInputPoints;
        // The stored last point counts as the first of the two required points, which is why a
        // single entered point completes the request.
        ask.fromLastPoint = true;
        ask.pointsRequired = 2;
        // With both flags off a bare number such as "2.5" is refused; with both on it ends the
        // request as a value.
        ask.valueFirst = valueFirst;
        ask.valueLater = valueFirst;
        BeginInputRequest(state, ask);
    }
    double X() { return state.values.Real(kCurrentPointX); }
    double Y() { return state.values.Real(kCurrentPointY); }
    int Int75() { return state.values.Integer(kLastInputKind75); }
    // Builds the raw bytes of a text entity and links it into the store, so that a typed "$name"
    // can find it.
    void AddText(const std::string& text, Point2 at, int layer = 1) {
        // The buffer needs the fixed part, one length byte and the characters; for "P1" that is
        // text::kText + 3 bytes. Bytes not written below stay zero.
        std::vector<std::uint8_t> body(static_cast<std::size_t>(text::kText) + 1 + text.size(), 0);
        body[kKindOffset] = kClassText;
        body[kLayerOffset] = static_cast<std::uint8_t>(layer);
        StoreReal(&body[text::kPosition], at.x);
        StoreReal(&body[text::kPosition + 8], at.y);
        // The length is stored in one byte, so a name can have at most 255 characters.
        body[text::kText] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), body.begin() + text::kText + 1);
        EntityRecord* record =
            MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(record, nullptr);
        LinkNew(state.store, record);
    }
};

// One row of the table below: the typed text, the state of the origin offset and the point that
// must result. The text is not owned, so rows use string literals.
struct TypedCase {
    const char* text;
    bool offsetOn;
    double expectedX;
    double expectedY;
};

// googletest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the namespace of TypedCase.
void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << '"' << c.text << '"' << (c.offsetOn ? " with the offset" : "");
}

class TypedCoordinates : public testing::TestWithParam<TypedCase> {};

// The request's last point is (3, 4); the origin offset, when on, is (100, 100); degrees.
TEST_P(TypedCoordinates, EntersThePoint) {
    const TypedCase& c = GetParam();
    // The program is built inside the test body because its constructor names its folder after the
    // running test. Two programs in one test therefore share a folder, and building the second
    // empties it.
    InputProgram p;
    p.state.values.Switch(13) = c.offsetOn ? 1 : 0;
    // The offset values are set even when the switch is off, so the rows without the offset also
    // show that they are then ignored.
    p.state.values.Real(769) = 100;
    p.state.values.Real(770) = 100;
    p.AskPoint(3, 4);
    TypedLineEntered(p.state, c.text);
    EXPECT_EQ(p.state.input.level, 0) << c.text;
    EXPECT_EQ(p.Int75(), kEndedByPoint);
    // Polar input goes through sine and cosine, so 10<90 gives an x that is only nearly 0; hence
    // the tolerance.
    EXPECT_NEAR(p.X(), c.expectedX, 1e-12) << c.text;
    EXPECT_NEAR(p.Y(), c.expectedY, 1e-12) << c.text;
    // The point received is the new last point.
    EXPECT_EQ(p.state.values.Real(kLastPointX), p.X());
}

// R counts from the last point: R5,0 is (3 + 5, 4 + 0) = (8, 4), and R10<90 is (3, 4 + 10) = (3,
// 14). The offset is added to absolute input only: 10,20 becomes (110, 120), while R0,0 stays at
// (3, 4). Three coordinates are not shifted either, so 1,2,3 gives (1, 2) with the offset on or
// off.
INSTANTIATE_TEST_SUITE_P(Forms, TypedCoordinates,
                         testing::Values(TypedCase{"10,20", false, 10, 20},
                                         TypedCase{"-1.5,2e1", false, -1.5, 20},
                                         TypedCase{"R5,0", false, 8, 4}, TypedCase{"r5,0", false, 8, 4},
                                         TypedCase{"10<90", false, 0, 10}, TypedCase{"R10<90", false, 3, 14},
                                         TypedCase{"10,20", true, 110, 120}, TypedCase{"0,0", true, 100, 100},
                                         TypedCase{"0<0", true, 100, 100}, TypedCase{"R0,0", true, 3, 4},
                                         TypedCase{"R5<0", true, 8, 4}, TypedCase{"1,2,3", false, 1, 2},
                                         TypedCase{"1,2,3", true, 1, 2}));

TEST(TypedInput, RejectedTextChangesNothing) {
    // The texts cover a coordinate that is no number, a missing y, an angle without a distance, a
    // bad middle coordinate, an unknown point name, and a bare number where no value is accepted.
    for (const char* text : {"a,b", "10,", "<90", "1,x,3", "$NOSUCH", "2.5"}) {
        InputProgram p;
        p.AskPoint(3, 4);
        // None of the texts could produce -7, so finding it afterwards proves that the current
        // point was not written.
        p.state.values.Real(kCurrentPointX) = -7;
        TypedLineEntered(p.state, text);
        EXPECT_EQ(p.state.input.level, 1) << text;
        EXPECT_FALSE(p.state.input.requests[1].done) << text;
        EXPECT_EQ(p.X(), -7) << text;
        // The refused text is put on the command line, where the user can correct it.
        EXPECT_EQ(p.shell.commandLine, text);
    }
}

TEST(TypedInput, SwitchesExchangeAndNegateCartesianInput) {
    struct Case {
        int exchange, negateX, negateY;
        double x, y;
    };
    // The last case fixes the order of the steps: 1,2 is exchanged to (2, 1) first and then x is
    // negated, giving (-2, 1). Negating before the exchange would give (2, -1).
    for (Case c : {Case{1, 0, 0, 2, 1}, Case{0, 1, 0, -1, 2}, Case{0, 0, 1, 1, -2}, Case{1, 1, 0, -2, 1}}) {
        InputProgram p;
        p.state.values.Switch(10) = static_cast<std::uint8_t>(c.negateX);
        p.state.values.Switch(11) = static_cast<std::uint8_t>(c.negateY);
        p.state.values.Switch(12) = static_cast<std::uint8_t>(c.exchange);
        p.AskPoint(0, 0);
        TypedLineEntered(p.state, "1,2");
        EXPECT_EQ(p.X(), c.x);
        EXPECT_EQ(p.Y(), c.y);
    }
}

TEST(TypedInput, PolarAngleFollowsTheAngleUnit) {
    InputProgram p;
    p.state.values.Integer(kAngleUnit) = 1;  // grads
    p.AskPoint(0, 0);
    // 100 grads are a quarter turn, so the point lies 2 straight up from the origin.
    TypedLineEntered(p.state, "2<100");
    EXPECT_NEAR(p.X(), 0, 1e-12);
    EXPECT_NEAR(p.Y(), 2, 1e-12);
    InputProgram q;
    q.state.values.Integer(kAngleUnit) = 2;  // radians
    q.AskPoint(0, 0);
    // std::to_string keeps six decimals, so the angle is 3.141593 and slightly off. The cosine is
    // flat there and x still meets the tolerance, whereas y would miss zero by about 7e-7.
    TypedLineEntered(q.state, "2<" + std::to_string(std::numbers::pi));
    EXPECT_NEAR(q.X(), -2, 1e-9);
}

TEST(TypedInput, ThreeDPointIsProjectedWithTheView) {
    InputProgram p;
    p.state.values.Real(kViewScale + 5) = std::numbers::pi / 2;  // rotation about z
    RecomputeView(p.state);
    p.AskPoint(0, 0);
    // The quarter turn about z takes (1, 2) to (-2, 1); the depth 3 has no influence on x or y.
    TypedLineEntered(p.state, "1,2,3");
    EXPECT_NEAR(p.X(), -2, 1e-12);
    EXPECT_NEAR(p.Y(), 1, 1e-12);
}

TEST(TypedInput, NamedPointIsTheFirstVisibleTextOfThatName) {
    InputProgram p;
    p.AddText("P1", {5, 6}, 2);
    p.AddText("P1", {7, 8}, 1);  // newest first, but its layer is off
    p.AddText("P2", {1, 1}, 1);
    // The other bits of the layer word are kept and only the off bit is added. The search then has
    // to pass over the newer P1 at (7, 8) and go on to the older one at (5, 6).
    p.state.values.Integer(kFirstLayer + 1) =
        static_cast<std::int32_t>(p.state.values.LayerWord(1) | kLayerOff);
    p.AskPoint(0, 0);
    TypedLineEntered(p.state, "$P1");
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.X(), 5);
    EXPECT_EQ(p.Y(), 6);
    // The origin offset does not move a named point.
    p.state.values.Switch(13) = 1;
    // Only x is checked afterwards, so only the x offset is set; if it were applied, the result
    // would be 105.
    p.state.values.Real(769) = 100;
    p.AskPoint(0, 0);
    TypedLineEntered(p.state, "$P1");
    EXPECT_EQ(p.X(), 5);
}

TEST(TypedInput, ValueEndsARequestThatAcceptsOne) {
    InputProgram p;
    p.AskPoint(0, 0, true);
    // The number ends the request although a point is still outstanding. It goes to typedValue,
    // and the end kind tells the caller to read that instead of a point.
    TypedLineEntered(p.state, "2.5");
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.Int75(), kEndedByValue);
    EXPECT_EQ(p.state.input.typedValue, 2.5);
}

TEST(TypedInput, DistanceOnlyGoesTowardTheCursor) {
    InputProgram p;
    p.state.input.distanceOnly = true;
    p.AskPoint(1, 1);
    // The current point gives only the direction. From (1, 1) it is (3, 4) / 5, so a distance of
    // 10 adds (6, 8) and the result is (7, 9).
    p.state.values.Real(kCurrentPointX) = 4;  // the cursor, 3-4-5 away from (1, 1)
    p.state.values.Real(kCurrentPointY) = 5;
    p.state.values.Switch(13) = 1;  // a distance counts from the last point: no offset
    p.state.values.Real(769) = 100;
    TypedLineEntered(p.state, "10");
    EXPECT_NEAR(p.X(), 7, 1e-12);
    EXPECT_NEAR(p.Y(), 9, 1e-12);
}

TEST(TypedInput, EmptyTextAndEscapeCancel) {
    InputProgram p;
    p.AskPoint(0, 0);
    // An empty line cancels only because a request is pending; with none pending it repeats the
    // last action, as the Repeat tests show.
    TypedLineEntered(p.state, "");
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.Int75(), kEndedByCancel);
    InputProgram q;
    q.AskPoint(0, 0);
    CommandLineEscape(q.state);
    EXPECT_EQ(q.state.input.level, 0);
    EXPECT_EQ(q.Int75(), kEndedByCancel);
}

TEST(Requests, ScriptGetsTwoPointsAndAValue) {
    InputProgram p;
    // The first fptp takes two lines: 1,2 and then R3,4, which lands on (4, 6). The first getd is
    // answered by a point and yields a distance, the second by a number and yields that number.
    // Nothing is left for the last fptp, so Escape cancels it.
    p.host.scriptedLines = {"1,2", "R3,4", "0,0", "7.5"};
    p.RunLines({"fptp 0 0 \"From\" \"Point\";A = sv 773;B = sv 774",
                "D = getd 1 0 \"\" \"Dist\";E = getd 1 0 \"\"", "K = fptp;stop"});
    EXPECT_EQ(p.Letter('A'), 4);
    EXPECT_EQ(p.Letter('B'), 6);
    EXPECT_EQ(p.Letter('D'), std::hypot(4, 6));  // from the last point (4, 6) to (0, 0)
    EXPECT_EQ(p.Letter('E'), 7.5);
    // A cancelled request gives the script 0 and is no error, so no message is shown.
    EXPECT_EQ(p.Letter('K'), 0);
    EXPECT_EQ(p.Messages(), "");
}

TEST(Requests, PromptsAndDefaultsOfAPointRequest) {
    InputProgram p;
    p.host.scriptedLines = {"1,1"};
    p.RunLines({"fptp 1 0 \"5\" \"Length\";stop"});
    // The prompt was shown with its default while the request waited; the end cleared both.
    EXPECT_EQ(p.state.input.requests[1].promptA, "Length");
    // The slot of an ended request is not wiped, so its prompt and default can still be read here
    // although level is back at 0.
    EXPECT_EQ(p.state.input.requests[1].defaultB, "5");
    EXPECT_EQ(p.shell.prompt, "");
}

TEST(Repeat, EnterOnAnEmptyLineRepeatsTheMenuLine) {
    InputProgram p;
    p.WriteFile("PDMENU.QVM", {"A = A + 1;stop"});
    // The first run makes A 1; the empty line, with no request pending, makes it 2.
    ASSERT_TRUE(RunMenuLine(p.state, "PDMENU.QVM", 1));
    TypedLineEntered(p.state, "");
    EXPECT_EQ(p.Letter('A'), 2);
    EXPECT_EQ(p.state.input.repeatCode, kRepeatMenuLine);
    // The name shows that the repeat went through the menu line again and not through a program of
    // that name.
    EXPECT_EQ(p.ip.programName, "QVM");
}

TEST(Repeat, EnterRepeatsATypedWordOrFallsBackToCommand) {
    InputProgram p;
    p.WriteFile("LINE.QVP", {"B = B + 1", "stop"});
    p.WriteFile("COMMAND.QVP", {"C = C + 1;stop"});
    TypedLineEntered(p.state, "LINE");
    TypedLineEntered(p.state, "");
    EXPECT_EQ(p.Letter('B'), 2);
    EXPECT_EQ(p.state.input.repeatText, "LINE");
    // No CIRCLE.QVP exists, so COMMAND.QVP runs instead. Enter repeats the typed word, which falls
    // back in the same way, so C reaches 2 and B stays at 2.
    TypedLineEntered(p.state, "CIRCLE");
    TypedLineEntered(p.state, "");
    EXPECT_EQ(p.Letter('C'), 2);
    EXPECT_EQ(p.Letter('B'), 2);
    EXPECT_EQ(p.state.input.repeatCode, kRepeatTypedName);
}

TEST(Keys, MacroNames) {
    // The three flags are Shift, Ctrl and Alt. In the name Alt gives A, and Ctrl's C comes before
    // Shift's S. Function keys have a name without any modifier; a letter with Shift alone is
    // ordinary typing and has none, nor has an arrow key with Alt.
    EXPECT_EQ(KeyMacroName('X', {false, false, true}), "AX");
    EXPECT_EQ(KeyMacroName(kVkF1 + 4, {true, true, false}), "CSF5");
    EXPECT_EQ(KeyMacroName(kVkF1 + 2, {}), "F3");
    EXPECT_EQ(KeyMacroName('7', {false, true, false}), "C7");
    EXPECT_EQ(KeyMacroName('X', {true, false, false}), "");
    EXPECT_EQ(KeyMacroName(kVkLeft, {false, false, true}), "");
}

TEST(Keys, MacroRunsWhenItsProgramExists) {
    InputProgram p;
    p.WriteFile("AX.QVP", {"M = 1;stop"});
    // True means that the key was used up: the macro name AX led to AX.QVP, and its program has
    // already run when KeyDown returns.
    EXPECT_TRUE(KeyDown(p.state, 'X', {false, false, true}));
    EXPECT_EQ(p.Letter('M'), 1);
    EXPECT_EQ(p.ip.lastCommandLineKey, 'X');
    // Without a program the key does its normal work.
    EXPECT_FALSE(KeyDown(p.state, 'Y', {false, false, true}));
    // Switch 50: keys are macro keys only while a request is pending.
    p.state.values.Switch(kKeysOnlyWhilePending) = 1;
    // AX.QVP still exists, but no request is pending, so the switch keeps the macro from running.
    EXPECT_FALSE(KeyDown(p.state, 'X', {false, false, true}));
    EXPECT_EQ(p.Letter('M'), 1);
}

TEST(Keys, DrawingAidAndViewKeys) {
    InputProgram p;
    EXPECT_TRUE(KeyDown(p.state, 115, {}));  // F4: origin offset
    EXPECT_EQ(p.state.values.Switch(13), 1);
    EXPECT_TRUE(KeyDown(p.state, 116, {}));  // F5: angle unit
    EXPECT_EQ(p.state.values.Integer(kAngleUnit), 1);
    // Each press moves one step round a cycle of three: switch 66 on, then 66 off and 67 on, then
    // both off.
    EXPECT_TRUE(KeyDown(p.state, 119, {}));  // F8: orthogonal, angle, neither
    EXPECT_EQ(p.state.values.Switch(66), 1);
    KeyDown(p.state, 119, {});
    EXPECT_EQ(p.state.values.Switch(66), 0);
    EXPECT_EQ(p.state.values.Switch(67), 1);
    KeyDown(p.state, 119, {});
    EXPECT_EQ(p.state.values.Switch(67), 0);
    const double scale = p.state.values.Real(kViewScale);
    EXPECT_TRUE(KeyDown(p.state, kVkPageUp, {}));
    EXPECT_EQ(p.state.values.Real(kViewScale), scale * 2);
    // With text on the command line the view keys move the text cursor instead.
    p.shell.commandLine = "12";
    // False leaves the key to the text being edited, so the scale stays at the doubled value.
    EXPECT_FALSE(KeyDown(p.state, kVkPageUp, {}));
    EXPECT_EQ(p.state.values.Real(kViewScale), scale * 2);
}

TEST(Keys, SnapKeysWhileAPointIsAsked) {
    InputProgram p;
    // Without a request the letter belongs to the command line, so S must not be used up as a snap
    // key.
    EXPECT_FALSE(KeyDown(p.state, 'S', {}));
    p.AskPoint(0, 0);
    EXPECT_TRUE(KeyDown(p.state, 'S', {}));
    EXPECT_EQ(p.state.input.objectSnapMode, 2);
    EXPECT_TRUE(KeyDown(p.state, 'W', {}));
    EXPECT_TRUE(p.state.input.collectButtonDown);
    // A leading $ means that a point name is being typed, so K is left to the text and the snap
    // mode chosen by S stays.
    p.shell.commandLine = "$";
    EXPECT_FALSE(KeyDown(p.state, 'K', {}));
    EXPECT_EQ(p.state.input.objectSnapMode, 2);
}

// The first program leaves switch 49 at its start value, which is on: the click enters the text on
// the command line. The second turns it off, and the same click cancels without using that text.
TEST(Mouse, RightButtonActsAsEnterWithSwitch49) {
    InputProgram p;
    p.AskPoint(0, 0);
    p.shell.commandLine = "10,20";
    MouseDown(p.state, MouseButton::Right, 5, 5, {});
    EXPECT_EQ(p.Int75(), kEndedByPoint);
    EXPECT_EQ(p.X(), 10);
    InputProgram q;
    q.state.values.Switch(49) = 0;
    q.AskPoint(0, 0);
    q.shell.commandLine = "10,20";
    MouseDown(q.state, MouseButton::Right, 5, 5, {});
    EXPECT_EQ(q.Int75(), kEndedByCancel);
    EXPECT_EQ(q.state.input.level, 0);
}

TEST(Mouse, LeftClickEntersThePixelOrRunsMkey1) {
    InputProgram p;
    p.WriteFile("MKEY1.QVP", {"N = N + 1;stop"});
    // With no request pending the click runs the MKEY1 program; while a point is asked it enters a
    // point and N stays at 1.
    MouseDown(p.state, MouseButton::Left, 10, 479, {});
    EXPECT_EQ(p.Letter('N'), 1);
    p.AskPoint(0, 0);
    // Rows count downwards from the top and y upwards from row 479, so row 469 gives y = 479 - 469
    // = 10 at this scale.
    MouseDown(p.state, MouseButton::Left, 10, 469, {});
    EXPECT_EQ(p.Letter('N'), 1);
    EXPECT_EQ(p.Int75(), kEndedByPoint);
    EXPECT_EQ(p.state.values.Real(kLastPointX), 10);
    EXPECT_EQ(p.state.values.Real(kLastPointY), 10);
}

TEST(Mouse, MiddleButtonTogglesTheDetailZoom) {
    InputProgram p;
    MouseDown(p.state, MouseButton::Middle, 100, 100, {});
    EXPECT_TRUE(p.state.view.detailActive);
    // The second click ends the zoom instead of zooming further, and the old scale comes back.
    MouseDown(p.state, MouseButton::Middle, 100, 100, {});
    EXPECT_FALSE(p.state.view.detailActive);
    EXPECT_EQ(p.state.values.Real(kViewScale), 1);
}

TEST(Nesting, ZoomWindowDuringALineReturnsToTheLine) {
    InputProgram p;
    p.AskPoint(0, 0);
    p.shell.commandLine = "1,";  // half typed: kept for the interrupted request
    RequestArguments zoom;
    zoom.kind = kInputZoomWindow;
    zoom.pointsRequired = 2;
    zoom.promptA = "Window";
    BeginInputRequest(p.state, zoom);
    BeginInputRequest(p.state, zoom);  // a second start is ignored
    EXPECT_EQ(p.state.input.level, 2);
    EXPECT_EQ(p.shell.prompt, "Window");
    TypedLineEntered(p.state, "0,0");
    TypedLineEntered(p.state, "100,50");
    // The larger of the two ratios wins, so the whole window fits: 100 / 639 is about 0.156 and 50
    // / 479 about 0.104.
    EXPECT_DOUBLE_EQ(p.state.values.Real(kViewScale), 100.0 / 639);
    // Switch 51 starts the window over; Escape ends it and the line's request is back.
    EXPECT_EQ(p.state.input.level, 2);
    CommandLineEscape(p.state);
    EXPECT_EQ(p.state.input.level, 1);
    EXPECT_FALSE(p.state.input.navigationActive[kInputZoomWindow]);
    // The half-typed text was put aside when the zoom started. Had it been left on the line, it
    // would have mixed with the answers for the window.
    EXPECT_EQ(p.shell.commandLine, "1,");
    TypedLineEntered(p.state, "5,5");
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.X(), 5);
}

TEST(Nesting, ResetDropsEveryLevelAndReleasesWaits) {
    InputProgram p;
    p.AskPoint(0, 0);
    RequestArguments pan;
    pan.kind = kInputPan;
    pan.pointsRequired = 2;
    BeginInputRequest(p.state, pan);
    // Marks a wait for points as still open, as if a statement were held by it. The reset has to
    // set it to done, or such a statement would never go on.
    p.state.input.waitDone[kInputPoints] = false;
    ResetInterpreter(p.state);
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_TRUE(p.state.input.waitDone[kInputPoints]);
    EXPECT_FALSE(p.state.input.navigationActive[kInputPan]);
}

// A registered command receives only the state and its words, so this wrapper supplies the name of
// the form.
void RotateForTest(ProgramState& state, Words& words) {
    InteractiveEditForm(state, words, "rotate");
}

TEST(EditForms, RotateAsksTwoPointsWithATypedAngleAndEndsCleanly) {
    InputProgram p;
    std::vector<std::pair<int, bool>> buttons;
    p.state.input.hooks.setButtonDown = [&](auto&, int n, bool down) { buttons.emplace_back(n, down); };
    RegisterCommand(p.ip.table, "rotate", LayerWord<RotateForTest>);
    std::string defaultShown;
    p.host.scriptedLines = {"1,1"};
    p.host.onTypedLine = [&](const std::string& line) {
        TypedLineEntered(p.state, line);
        defaultShown = p.shell.commandLine;
        p.host.scriptedLines.push_back("30");
        p.host.onTypedLine = [&](const std::string& l) { TypedLineEntered(p.state, l); };
    };
    p.RunLines({"rotate 0 10;A = sv 75;stop"});
    EXPECT_EQ(defaultShown, "10");
    EXPECT_EQ(p.Letter('A'), kEndedByValue);
    EXPECT_EQ(p.state.input.typedValue, 30);
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(buttons, (std::vector<std::pair<int, bool>>{{58, true}, {58, false}}));
}

TEST(Insert, WithoutAPositionAsksForIt) {
    InputProgram p;
    BlockDef* block = NewBlock(p.state.store, p.state.values, "DOOR", {0, 0});
    ASSERT_NE(block, nullptr);
    // The block is linked into the store by hand, so that insert can find DOOR by name.
    block->next = p.state.store.blocks;
    p.state.store.blocks = block;
    p.host.scriptedLines = {"30,40"};
    // The second is cancelled by the end of the input.
    p.RunLines({"insert \"DOOR\" 1 1 0;A = sv 75;insert \"DOOR\" 1 1 0;B = sv 75;stop"});
    EXPECT_EQ(p.Messages(), "");
    EXPECT_EQ(p.Letter('A'), kEndedByPoint);
    EXPECT_EQ(p.Letter('B'), kEndedByCancel);
    ASSERT_NE(p.state.store.head, nullptr);
    EXPECT_EQ(p.state.store.head->entityClass(), kClassInsert);
    EXPECT_EQ(p.state.store.head->PointAt(insert::kPosition), (Point2{30, 40}));
    // The cancelled insert must leave nothing behind, so the first one is the only entity.
    EXPECT_EQ(p.state.store.head->next, nullptr);
    EXPECT_EQ(p.state.input.requests[1].kind, kInputInsert);
}

TEST(Sketch, PenDownDrawsLinesUntilTheRightButton) {
    InputProgram p;
    p.host.scriptedLines = {};
    int step = 0;
    // With no scripted lines the host calls this each time the sketch waits, so step decides which
    // part of the user's actions comes next.
    p.host.onEscape = [&]() {
        // The user: left button down at (0, 0), two moves, button up, a move, right button.
        KeyModifiers none;
        switch (step++) {
            case 0:
                MouseDown(p.state, MouseButton::Left, 0, 479, none);
                MouseMove(p.state, 10, 479, none);
                MouseMove(p.state, 10, 469, none);
                MouseUp(p.state, MouseButton::Left, 10, 469, none);
                MouseMove(p.state, 20, 469, none);
                break;
            default:
                // With switch 49 off the right button cancels the request rather than acting as
                // Enter, and this ends the sketch.
                p.state.values.Switch(49) = 0;
                MouseDown(p.state, MouseButton::Right, 20, 469, none);
                break;
        }
    };
    p.RunLines({"sketch 0 \"Sketch\";stop"});
    int lines = 0;
    for (const EntityRecord* e = p.state.store.head; e != nullptr; e = e->next) {
        ++lines;
    }
    // The stroke runs (0, 0), (10, 0), (10, 10), one line for each move with the button down. The
    // move to x = 20 comes after the release and draws nothing.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.Int75(), kEndedByCancel);
}

TEST(Cursor, GetAndSetThePointerAndKeysOfSnapAndCollect) {
    InputProgram p;
    p.host.cursor = {12, 34};
    p.RunLines(
        {"cursor get X Y;cursor set 5 6;osnap set 3 0 70;osnap get M A B C;hcp set 72;hcp get H;stop"});
    EXPECT_EQ(p.Letter('X'), 12);
    EXPECT_EQ(p.Letter('Y'), 34);
    EXPECT_EQ(p.host.cursor.x, 5);
    EXPECT_EQ(p.host.cursor.y, 6);
    EXPECT_EQ(p.Letter('M'), 3);
    // The third key is not given to osnap set at all and keeps its value S too.
    EXPECT_EQ(p.Letter('A'), 32);  // 0 leaves the key alone
    EXPECT_EQ(p.Letter('B'), 70);
    EXPECT_EQ(p.Letter('C'), 'S');
    EXPECT_EQ(p.Letter('H'), 72);
}

TEST(Navigation, PanButtonRequestMovesTheViewAndIsRepeatedByEnter) {
    InputProgram p;
    // With restarts off the pan ends after its second point; otherwise it would start over and the
    // level would not return to 0.
    p.state.values.Switch(kRequestRestarts) = 0;
    ASSERT_TRUE(NavigationButtonClick(p.state, kPanButtonNumber));
    EXPECT_EQ(p.state.input.repeatCode, 2);
    TypedLineEntered(p.state, "10,10");
    TypedLineEntered(p.state, "30,20");
    // The drawing follows the movement from (10, 10) to (30, 20), so the origin moves the opposite
    // way, by (-20, -10).
    EXPECT_EQ(p.state.values.Real(kViewOriginX), -20);
    EXPECT_EQ(p.state.values.Real(kViewOriginY), -10);
    EXPECT_EQ(p.state.input.level, 0);
    TypedLineEntered(p.state, "");  // the pan again
    EXPECT_EQ(p.state.input.level, 1);
    EXPECT_TRUE(p.state.input.navigationActive[kInputPan]);
}

TEST(Navigation, DetailZoomRequestZoomsAboutThePointAndItsButtonEndsIt) {
    InputProgram p;
    ASSERT_TRUE(NavigationButtonClick(p.state, kDetailZoomButtonNumber));
    TypedLineEntered(p.state, "100,100");
    EXPECT_TRUE(p.state.view.detailActive);
    EXPECT_DOUBLE_EQ(p.state.values.Real(kViewScale), 0.1);
    EXPECT_EQ(p.state.input.level, 0);
    // While the zoom is active the button ends it at once and asks for no point.
    ASSERT_TRUE(NavigationButtonClick(p.state, kDetailZoomButtonNumber));
    EXPECT_FALSE(p.state.view.detailActive);
    EXPECT_EQ(p.state.values.Real(kViewScale), 1);
}

TEST(Nesting, ACommandStartedOutsideARunEndsThePendingNavigation) {
    InputProgram p;
    ASSERT_TRUE(NavigationButtonClick(p.state, kZoomWindowButtonNumber));
    // The order decides: a request begun outside a run replaces the pending navigation and takes
    // level 1, whereas a navigation started during a point request nests above it at level 2.
    p.AskPoint(0, 0);
    EXPECT_EQ(p.state.input.level, 1);
    EXPECT_FALSE(p.state.input.navigationActive[kInputZoomWindow]);
    ASSERT_TRUE(NavigationButtonClick(p.state, kZoomWindowButtonNumber));
    EXPECT_EQ(p.state.input.level, 2);
}

TEST(Pick, GetlWaitsForThePickAndLeavesPickModeAfterIt) {
    InputProgram p;
    p.state.values.Switch(66) = 1;
    bool aidsOffWhilePicking = false;
    p.state.input.hooks.continuation[kInputPick] = [&](auto& stateLower) {
        ProgramState& state = LayerState<ProgramState>(stateLower);
        // A pick that finds a line segment.
        aidsOffWhilePicking = state.values.Switch(66) == 0 && state.interpreter.modes.pickModeEntered;
        state.input.pickedSegment = {true, {1, 2}, {3, 4}};
        EndRequest(state, kInputPick);
    };
    p.host.scriptedLines = {"5,5"};
    p.RunLines({"G = getl 0 \"Pick a line\";A = sv 777;stop"});
    EXPECT_TRUE(aidsOffWhilePicking);
    EXPECT_EQ(p.Letter('G'), 1);
    EXPECT_EQ(p.Letter('A'), 3);
    EXPECT_EQ(p.state.values.Switch(66), 1);
    EXPECT_FALSE(p.ip.modes.pickModeEntered);
}

TEST(Mouse, ShiftDragPansTheViewUntilShiftIsReleased) {
    InputProgram p;
    KeyModifiers shift{true, false, false};
    MouseDown(p.state, MouseButton::Left, 100, 100, shift);
    EXPECT_TRUE(p.state.view.drag.running);
    MouseMove(p.state, 110, 100, shift);  // 10 pixels at p = 5: two units
    EXPECT_EQ(p.state.values.Real(kViewOriginX), 2);
    // The pointer went back to the start: the next movement counts from there.
    MouseMove(p.state, 105, 100, shift);
    // Five pixels are one unit, added to the two already moved. Measured from the previous
    // position at 110 the movement would have been to the left.
    EXPECT_EQ(p.state.values.Real(kViewOriginX), 3);
    MouseUp(p.state, MouseButton::Left, 105, 100, shift);  // bit 25: the button ends it
    EXPECT_FALSE(p.state.view.drag.running);
    p.state.values.Integer(kNavigationSettings) &= ~(1 << 25);
    MouseDown(p.state, MouseButton::Left, 100, 100, shift);
    MouseUp(p.state, MouseButton::Left, 100, 100, shift);
    EXPECT_TRUE(p.state.view.drag.running);
    KeyUp(p.state, kVkShiftKey);
    EXPECT_FALSE(p.state.view.drag.running);
}

TEST(Collect, PointsCollectedWithTheButtonDownCountOnceItIsUp) {
    InputProgram p;
    p.AskPoint(0, 0);
    ToggleCollectButton(p.state);
    TypedLineEntered(p.state, "1,1");
    TypedLineEntered(p.state, "2,2");
    EXPECT_EQ(p.state.input.level, 1);  // collected, not counted
    EXPECT_TRUE(p.state.input.requests[1].collecting);
    // With the button up again the next entry completes the request, but (2, 2), the last
    // collected point, is what becomes its second point and the new last point.
    ToggleCollectButton(p.state);
    TypedLineEntered(p.state, "9,9");  // this position is not stored: the last collected counts
    EXPECT_EQ(p.state.input.level, 0);
    EXPECT_EQ(p.state.values.Real(kLastPointX), 2);
    EXPECT_EQ(p.state.input.requests[1].points[1], (Point2{2, 2}));
}

}  // namespace
}  // namespace planorex
