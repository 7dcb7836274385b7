// The top panel's texts and pictures, the statement field, and the right panel's buttons on a
// headless program: what they show after system value writes and what their clicks start.
#include <gtest/gtest.h>

#include <map>

#include "edit/edit_input.h"
#include "edit/selection.h"
#include "render/view.h"
#include "script/command_line.h"
#include "script/input_request.h"
#include "tests/script/interpreter_fixture.h"
#include "ui/button_panels.h"
#include "ui/status_bar.h"
#include "ui/top_panel.h"

namespace planorex {
namespace {

// A shell whose system dialog answers with the texts given, one dialog after the other.
class AnsweringShell : public RecordingShell {
  public:
    bool ShowSystemDialog(SystemDialogRequest& request) override {
        captions.push_back(request.caption);
        if (answers.empty()) {
            return false;
        }
        request.value1 = answers.front().first;
        request.value2 = answers.front().second;
        answers.erase(answers.begin());
        return true;
    }
    std::vector<std::pair<std::string, std::string>> answers;
    std::vector<std::string> captions;
};

struct Panels : ::testing::Test {
    InterpreterProgram program;
    ProgramState& state = program.state;
    std::map<int, bool> buttons;  // what the program pressed and released

    void SetUp() override {
        ResetView(state);
        state.texts.messages[11] = "Layer ";
        state.texts.messages[14] = "Colour ";
        state.texts.messages[17] = "Width ";
        state.texts.messages[20] = "Type ";
        state.texts.messages[23] = "Style ";
        state.texts.messages[129] = "Script";
        state.texts.undoHint = "Undo";
        state.input.hooks.setButtonDown = [this](auto&, int n, bool down) { buttons[n] = down; };
        InstallSelection(state);
    }

    // A point at (x, y) entered with the left (0) or right (1) button.
    void Enter(double x, double y, int button) {
        state.values.Real(kCurrentPointX) = x;
        state.values.Real(kCurrentPointY) = y;
        PointEntered(state, button, false, false);
    }

    void SetLayer(int layer, std::uint32_t word) {
        state.values.Integer(kCurrentLayer) = layer;
        state.values.Integer(kFirstLayer + layer) = static_cast<std::int32_t>(word);
    }
};

TEST_F(Panels, FieldsShowTheCurrentPropertiesWithThoseOfTheLayer) {
    // Layer 5: colour 3, width 2, style 4.
    SetLayer(5, 3 | (2u << 8) | (4u << 16));
    SetSystemValue(state.values, kCurrentColour, 0);
    SetSystemValue(state.values, kCurrentWidth, 0);
    SetSystemValue(state.values, kCurrentLineType, 7);
    SetSystemValue(state.values, kCurrentLineStyle, 0);
    TopPanelView view = ComputeTopPanel(state);
    EXPECT_EQ(view.layerText, "Layer 5 ");
    EXPECT_EQ(view.colourText, "Colour 0 (3) ");
    EXPECT_EQ(view.widthText, "Width 0 (2) ");
    EXPECT_EQ(view.lineTypeText, "Type 7 ");
    EXPECT_EQ(view.lineStyleText, "Style 0 (4) ");
    // By layer: the swatch, width and style pictures are the layer's.
    EXPECT_EQ(view.swatchColour, state.values.ColourValue(3));
    EXPECT_EQ(view.widthPicture, 2);
    EXPECT_EQ(view.lineTypePicture, 7);
    EXPECT_EQ(view.lineStylePicture, 4);
    EXPECT_FALSE(view.layerOff);
    EXPECT_FALSE(view.layerLocked);

    SetSystemValue(state.values, kCurrentColour, 9);
    SetSystemValue(state.values, kCurrentWidth, 20);
    SetSystemValue(state.values, kCurrentLineStyle, 2);
    view = ComputeTopPanel(state);
    EXPECT_EQ(view.colourText, "Colour 9 (3) ");
    EXPECT_EQ(view.swatchColour, state.values.ColourValue(9));
    EXPECT_EQ(view.widthPicture, 14);  // the widest picture there is
    EXPECT_EQ(view.lineStylePicture, 2);
    EXPECT_EQ(WidthPictureFile(state, view.widthPicture), state.programDirectory + "BMP\\WIDTH14.BMP");
}

TEST_F(Panels, CtrlAndAltClicksOnTheLayerFieldSwitchTheLayerOffAndLockIt) {
    SetLayer(2, 1 | kLayerOff);
    EXPECT_TRUE(ComputeTopPanel(state).layerOff);
    LayerFieldClick(state, {false, true, false});  // Ctrl: on again
    EXPECT_EQ(state.values.LayerWord(2), 1u);
    EXPECT_FALSE(ComputeTopPanel(state).layerOff);
    LayerFieldClick(state, {false, false, true});  // Alt: locked
    EXPECT_EQ(state.values.LayerWord(2), 1u | kLayerLocked);
    EXPECT_TRUE(ComputeTopPanel(state).layerLocked);
    EXPECT_GE(program.shell.topPanelRefreshes, 2);
}

TEST_F(Panels, ScaleLabel) {
    const struct {
        double scale;
        const char* text;
    } cases[] = {{0, "1:?"},
                 {0.25, "1:4"},
                 {4, "4:1"},
                 {1, "1:1"},
                 {0.2, "1:5"},
                 {1 / 3.75238095238095, "1:3.75238"},  // a zoom's quotient: six digits
                 {123456.789, "123457:1"},
                 {1e-9 / 3, "1:3000000000"}};
    state.values.Integer(kNumberFormat) = -1;  // as every program leaves it
    for (const auto& c : cases) {
        state.values.Real(kViewScale) = c.scale;
        EXPECT_EQ(ScaleLabelText(state), c.text) << c.scale;
    }
    // A number format of its own is taken as it stands.
    state.values.Integer(kNumberFormat) = 2;
    state.values.Real(kViewScale) = 1 / 3.75238095238095;
    EXPECT_EQ(ScaleLabelText(state), "1:3.75");
}

TEST_F(Panels, PicturesAreLoadedAgainOnlyWhenTheirNumberChanges) {
    int shown = -1;
    EXPECT_TRUE(PictureChanged(shown, 3));
    EXPECT_FALSE(PictureChanged(shown, 3));
    EXPECT_TRUE(PictureChanged(shown, 4));
}

TEST_F(Panels, StatementField) {
    Interpreter& ip = state.interpreter;
    EXPECT_EQ(ScriptPanelText(state, false), "");
    EXPECT_EQ(ScriptPanelText(state, true), ":");
    ip.running = true;
    ip.programName = "LINE";
    ip.currentLine = 12;
    ip.statementNumber = 3;
    EXPECT_EQ(ScriptPanelText(state, false), "QVP");
    EXPECT_EQ(ScriptPanelText(state, true), "12:3");
    ip.currentLine = 999;
    ip.statementNumber = 123456;
    EXPECT_EQ(ScriptPanelText(state, true), "999:1234");  // at most 8 characters
    EXPECT_EQ(ScriptPanelHint(state), "Script (LINE)");
    ip.running = false;
    EXPECT_EQ(ScriptPanelHint(state), "Script");
}

TEST_F(Panels, RightClickOnTheStatementFieldTogglesStepMode) {
    StatusPanelClick(state, 1, PanelButton::Right);
    EXPECT_EQ(state.values.Switch(kStepMode), 1);
    ASSERT_FALSE(program.shell.statementFields.empty());
    EXPECT_EQ(program.shell.statementFields.back(), ":");
    StatusPanelClick(state, 1, PanelButton::Right);
    EXPECT_EQ(state.values.Switch(kStepMode), 0);
    EXPECT_EQ(program.shell.statementFields.back(), "");
    // Panel 0: sounds off with the right button, on with the left.
    StatusPanelClick(state, 0, PanelButton::Right);
    EXPECT_EQ(state.values.Switch(kSounds), 0);
    StatusPanelClick(state, 0, PanelButton::Left);
    EXPECT_EQ(state.values.Switch(kSounds), 1);
}

TEST_F(Panels, SoundsOnInsideARunLeaveTheWaitingRequestAlone) {
    state.interpreter.running = true;
    RequestArguments ask;
    ask.kind = kInputPoints;
    ask.pointsRequired = 2;
    BeginInputRequest(state, ask);
    ASSERT_EQ(state.input.level, 1);
    StatusPanelClick(state, 0, PanelButton::Left);
    EXPECT_EQ(state.values.Switch(kSounds), 1);
    EXPECT_EQ(state.input.level, 1);
    state.interpreter.running = false;
    // Outside a run the click ends the pending request as the end of a command does.
    StatusPanelClick(state, 0, PanelButton::Left);
    EXPECT_EQ(state.input.level, 0);
}

TEST_F(Panels, DrawingAidButtonsFollowTheirSwitches) {
    SetSystemValue(state.values, 66, 1);
    DrawingAidButtons b = DrawingAidButtonStates(state);
    EXPECT_TRUE(b.orthogonal);
    EXPECT_FALSE(b.angle);
    SetSystemValue(state.values, 67, 1);  // the angle constraint excludes the orthogonal one
    b = DrawingAidButtonStates(state);
    EXPECT_FALSE(b.orthogonal);
    EXPECT_TRUE(b.angle);
    RefreshDrawingAidButtons(state);
    EXPECT_FALSE(buttons[28]);
    EXPECT_TRUE(buttons[29]);

    // Button 28 toggles switch 66 and clears 67; 29 the other way round; 27 and 30 follow their state.
    RightPanelClick(state, 28, true, {});
    EXPECT_EQ(state.values.Switch(66), 1);
    EXPECT_EQ(state.values.Switch(67), 0);
    EXPECT_TRUE(buttons[28]);
    RightPanelClick(state, 28, false, {});
    EXPECT_EQ(state.values.Switch(66), 0);
    RightPanelClick(state, 27, true, {});
    EXPECT_EQ(state.values.Switch(kGridShown), 1);
    RightPanelClick(state, 30, true, {});
    EXPECT_EQ(state.values.Switch(68), 1);
    EXPECT_TRUE(buttons[30]);
    RightPanelClick(state, 30, false, {});
    EXPECT_EQ(state.values.Switch(68), 0);
}

TEST_F(Panels, PropertySetsStoreAndRecallTheCurrentProperties) {
    state.texts.messages[62] = "Empty set";
    SetSystemValue(state.values, 710, -1);
    PropertySetClick(state, 1);
    EXPECT_EQ(program.Messages(), "Empty set");
    // Store layer 4, colour 6, width 1, type 2, style 3 in set 1; change them; recall.
    const int properties[] = {4, 6, 1, 2, 3};
    for (int i = 0; i < 5; ++i) {
        SetSystemValue(state.values, kCurrentLayer + i, properties[i]);
    }
    RightPanelRightClick(state, 31, {false, true, false});
    EXPECT_TRUE(PropertySetButtons(state)[0].exists);
    EXPECT_TRUE(PropertySetButtons(state)[0].pressed);
    SetSystemValue(state.values, kCurrentColour, 8);
    EXPECT_FALSE(PropertySetButtons(state)[0].pressed);
    state.values.takePropertyFromSource.fill(true);
    RightPanelClick(state, 31, true, {});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(state.values.Integer(kCurrentLayer + i), properties[i]);
    }
    EXPECT_FALSE(state.values.takePropertyFromSource[0]);
    // Ctrl + right click on the set equal to the current values empties it.
    RightPanelRightClick(state, 31, {false, true, false});
    EXPECT_FALSE(PropertySetButtons(state)[0].exists);
}

TEST_F(Panels, CtrlRightClickOnAViewButtonTwiceStoresAndEmptiesTheSlot) {
    EXPECT_FALSE(ReadView(state.values, 3).scale > 0);
    RightPanelRightClick(state, 3, {false, true, false});
    EXPECT_TRUE(SameView(ReadView(state.values, 3), CurrentView(state.values)));
    RightPanelRightClick(state, 3, {false, true, false});
    EXPECT_EQ(ReadView(state.values, 3).scale, -1.0);
}

TEST_F(Panels, ThePolylineButtonBeginsItsRequestAndEnterRepeatsIt) {
    state.texts.messages[68] = "First point";
    RightPanelClick(state, 56, true, {});
    ASSERT_EQ(state.input.level, 1);
    EXPECT_EQ(TopRequest(state)->kind, kInputPolyline);
    EXPECT_EQ(TopRequest(state)->pointsRequired, 2);
    EXPECT_EQ(TopRequest(state)->soundA, 8);
    EXPECT_EQ(program.shell.prompt, "First point");
    EXPECT_EQ(state.input.repeatCode, 11);
    EXPECT_TRUE(buttons[56]);

    CancelAllInput(state);
    buttons.clear();
    // Enter on an empty command line with nothing pending clicks the button again.
    InstallPanels(state);
    program.shell.commandLine.clear();
    CommandLineEnter(state);
    ASSERT_EQ(state.input.level, 1);
    EXPECT_EQ(TopRequest(state)->kind, kInputPolyline);
    EXPECT_TRUE(buttons[56]);
}

TEST_F(Panels, WithAScriptRunningTheEditButtonsStartNothing) {
    state.interpreter.running = true;
    RightPanelClick(state, 56, true, {});
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[56]);
    EXPECT_EQ(state.input.repeatCode, 0);
}

TEST_F(Panels, TheMoveButtonPicksFirst) {
    RightPanelClick(state, 61, true, {});
    // The move request waits under the pick.
    ASSERT_EQ(state.input.level, 2);
    EXPECT_EQ(state.input.requests[1].kind, kInputMove);
    EXPECT_EQ(TopRequest(state)->kind, kInputPick);
    EXPECT_TRUE(state.interpreter.modes.pickModeEntered);
    EXPECT_EQ(state.interpreter.modes.pickButtonMode, 1);
    EXPECT_TRUE(buttons[78]);  // the add choice
    EXPECT_EQ(state.input.repeatCode, 29);
}

TEST_F(Panels, TheEditButtonsTellTheDragPreviewWhatTheyDo) {
    int prepared = 0;
    state.input.hooks.prepareEdit = [&](auto&, int kind) { prepared = kind; };
    const struct {
        int button;
        int kind;
    } cases[] = {
        {58, kInputRotate}, {59, kInputStretch}, {60, kInputScale}, {61, kInputMove}, {62, kInputCopy}};
    for (const auto& c : cases) {
        prepared = 0;
        RightPanelClick(state, c.button, true, {});
        EXPECT_EQ(prepared, c.kind) << c.button;
        RightPanelClick(state, 80, true, {});  // stop: the command ends
    }
    // The polyline, circle and erase buttons move nothing.
    for (int button : {56, 57, 63}) {
        prepared = 0;
        RightPanelClick(state, button, true, {});
        EXPECT_EQ(prepared, 0) << button;
        RightPanelClick(state, 80, true, {});  // stop: the command ends
    }
}

TEST_F(Panels, TheEraseButtonErasesWhatItsPickSelected) {
    InstallPanels(state);
    program.RunLines({"line 0 0 10 10", "stop"});
    ASSERT_NE(state.store.head, nullptr);
    RightPanelClick(state, 63, true, {});
    ASSERT_EQ(TopRequest(state)->kind, kInputPick);
    EXPECT_EQ(state.input.requests[1].kind, kInputErase);
    Enter(5, 5, 0);
    EXPECT_EQ(state.values.Real(kSelectedCount), 1);
    state.values.Switch(kRequestRestarts) = 1;
    PointEntered(state, 1, false, false);  // the right button ends the pick
    EXPECT_TRUE(state.store.head->Has(kErased));
    // With switch 51 the button begins again.
    ASSERT_EQ(state.input.level, 2);
    EXPECT_EQ(TopRequest(state)->kind, kInputPick);
    EXPECT_TRUE(buttons[63]);
    // Without it the command ends with the pick.
    state.values.Switch(kRequestRestarts) = 0;
    PointEntered(state, 1, false, false);
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[63]);
}

TEST_F(Panels, TheMoveButtonMovesWhatItsPickSelected) {
    InstallPanels(state);
    InstallEditContinuations(state);
    state.values.Switch(kRequestRestarts) = 0;
    program.RunLines({"line 0 0 10 10", "stop"});
    RightPanelClick(state, 61, true, {});
    Enter(5, 5, 0);
    Enter(0, 0, 1);  // the pick ends; the move asks for its points
    ASSERT_EQ(state.input.level, 1);
    EXPECT_EQ(TopRequest(state)->kind, kInputMove);
    Enter(0, 0, 0);
    Enter(100, 0, 0);
    EXPECT_EQ(state.input.level, 0);
    // The newest record is the moved line.
    const FlatPolyView line{state.store.head};
    EXPECT_EQ(line.vertex(0).x, 100);
    EXPECT_EQ(line.vertex(1).x, 110);
    EXPECT_FALSE(buttons[61]);
}

// With switch 51 the move begins again with a new pick once it has moved; Escape at the pick (with
// nothing picked) ends it.
TEST_F(Panels, TheMoveButtonBeginsAgainAfterAMove) {
    InstallPanels(state);
    InstallEditContinuations(state);
    program.RunLines({"line 0 0 10 10", "stop"});
    RightPanelClick(state, 61, true, {});
    Enter(5, 5, 0);
    Enter(0, 0, 1);
    Enter(0, 0, 0);
    Enter(100, 0, 0);
    EXPECT_EQ(FlatPolyView{state.store.head}.vertex(0).x, 100);
    ASSERT_EQ(state.input.level, 2);
    EXPECT_EQ(TopRequest(state)->kind, kInputPick);
    EXPECT_EQ(state.input.requests[1].kind, kInputMove);
    EXPECT_TRUE(buttons[61]);
    Enter(0, 0, 1);  // nothing picked: the command is dropped
    EXPECT_EQ(state.input.level, 0);
    EXPECT_FALSE(buttons[61]);
}

TEST_F(Panels, ObjectSnapButtonsSelectTheirModeAndReleasingSelectsNone) {
    RightPanelClick(state, 45, true, {});
    EXPECT_EQ(state.input.objectSnapMode, 4);
    RightPanelClick(state, 45, false, {});
    EXPECT_EQ(state.input.objectSnapMode, 0);
}

TEST_F(Panels, ZoomButtonsUseTheAltFactor) {
    const double scale = state.values.Real(kViewScale);
    RightPanelClick(state, 17, false, {});
    EXPECT_DOUBLE_EQ(state.values.Real(kViewScale), scale * 0.5);
    RightPanelClick(state, 12, false, {false, false, true});
    EXPECT_DOUBLE_EQ(state.values.Real(kViewScale), scale * 5);
}

TEST_F(Panels, TopPanelClickRunsTheScriptOrOpensTheChooser) {
    state.pictureDialog.mode = -1;
    TopPanelAction(state, "TOPLAYER");
    EXPECT_EQ(state.pictureDialog.mode, 1);  // no script: the layer chooser

    program.WriteFile("TOPCOLOR.QVP", {"sv 703 7", "stop"});
    state.pictureDialog.mode = -1;
    TopPanelAction(state, "TOPCOLOR");
    EXPECT_EQ(state.values.Integer(kCurrentColour), 7);
    EXPECT_EQ(state.pictureDialog.mode, -1);

    // SCALE has no chooser of its own.
    TopPanelAction(state, "SCALE");
    EXPECT_EQ(state.pictureDialog.mode, -1);
}

TEST_F(Panels, ValueDialogsOfTheRightButtonTakeWhatTheParserAccepts) {
    AnsweringShell shell;
    shell.printMessages = false;
    state.shell = &shell;
    state.texts.messages[50] = "Grid";
    // Grid spacing: both taken, the grid switched on.
    shell.answers = {{"5", "7"}};
    RightPanelRightClick(state, 27, {});
    EXPECT_EQ(shell.captions.back(), "Grid");
    EXPECT_EQ(state.values.Real(kGridSpacingX), 5);
    EXPECT_EQ(state.values.Real(kGridSpacingY), 7);
    EXPECT_EQ(state.values.Switch(kGridShown), 1);
    EXPECT_TRUE(buttons[27]);
    // A text the parser rejects leaves the value.
    shell.answers = {{"x", "2*4"}};
    RightPanelRightClick(state, 27, {});
    EXPECT_EQ(state.values.Real(kGridSpacingX), 5);
    EXPECT_EQ(state.values.Real(kGridSpacingY), 8);
    // The vertex limit of polylines takes integers 1..255 only.
    shell.answers = {{"300", ""}, {"12", ""}};
    RightPanelRightClick(state, 56, {});
    EXPECT_EQ(state.values.Integer(kPolylineSegments), 64);
    RightPanelRightClick(state, 56, {});
    EXPECT_EQ(state.values.Integer(kPolylineSegments), 12);
    // The class filter: class 16, subtype 3.
    shell.answers = {{"16.3", ""}};
    RightPanelRightClick(state, 72, {});
    EXPECT_EQ(state.selection.filterClass, 16);
    EXPECT_EQ(state.selection.filterSubtype, 3);
    // The system value editor: the number, then its value.
    shell.answers = {{"1349", ""}, {"2.5", ""}};
    RightPanelClick(state, 55, false, {});
    EXPECT_EQ(state.values.Real(kGridSpacingY), 2.5);
    EXPECT_EQ(state.panels.lastEditedValue, 1349);
    state.shell = &program.shell;
}

}  // namespace
}  // namespace planorex
