// The clicks of the right panel's view and function buttons, the drawing-aid and undo buttons'
// states and the repeat of a function button.
#include "ui/button_panels.h"

#include <cmath>

#include "core/entity_store.h"
#include "core/system_values.h"
#include "core/texts_file.h"
#include "edit/edit_ops.h"
#include "edit/feedback.h"
#include "edit/pick.h"
#include "edit/selection.h"
#include "edit/selection_state.h"
#include "edit/undo.h"
#include "render/dimension_format.h"
#include "render/grid.h"
#include "render/navigation_buttons.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/interpreter.h"
#include "script/number_text.h"
#include "script/value_parser.h"
#include "ui/choosers.h"
#include "ui/program_state.h"
#include "ui/top_panel.h"
#include "ui/viewpoint_dialog.h"

namespace planorex {

namespace {

// Maps the button numbers of the right panel to actions on the program state. A left click goes
// through RightPanelClick, which sorts out number ranges first and single buttons after; edit
// commands are driven by a table that supplies their input request, their pick and their repeat
// code. A right click opens a dialog for the values behind a button or, with Ctrl, stores a view
// or property set or toggles a filter. The drawing-aid buttons mirror switches among the system
// values, so code that changes such a switch calls RefreshDrawingAidButtons afterwards.
// InstallPanels hooks the repeat of a button and the end of the erase pick into the input code.
constexpr int kOrthogonalSwitch = 66;
constexpr int kAngleSwitch = 67;
constexpr int kGridSnapSwitch = 68;
constexpr int kAidAngle = 1333;
constexpr int kSnapSpacingX = 1350;
constexpr int kSnapSpacingY = 1351;
constexpr int kSelectionSnapMode = 12;

// A function button's request: kind, points, prompts (message numbers, 0: none), status text,
// sounds, show, value later, flag.
struct ButtonRequest {
    int kind;
    int points;
    // The tables fill this struct by position, with prompt B before prompt A but sound A before
    // sound B. Reordering the fields would swap prompts or sounds without a compiler error, as
    // they are plain integers.
    int promptB;
    int promptA;
    int status;
    int soundA;
    int soundB;
    bool show;
    bool valueLater;
    int flag;
};

// Since 0 stands for no prompt, message 0 cannot be used in a request.
std::string MessageOrEmpty(ProgramState& state, int n) {
    return n > 0 ? Message(state, n) : std::string();
}

// Turns message numbers into texts at the moment of the click. Only defaultB comes separately,
// because it depends on the last input while the rest of a request is constant.
void Begin(ProgramState& state, const ButtonRequest& r, const std::string& defaultB = {}) {
    RequestArguments ask;
    ask.defaultB = defaultB;
    ask.kind = r.kind;
    ask.pointsRequired = r.points;
    ask.promptB = MessageOrEmpty(state, r.promptB);
    ask.promptA = MessageOrEmpty(state, r.promptA);
    ask.statusText = MessageOrEmpty(state, r.status);
    ask.soundA = r.soundA;
    ask.soundB = r.soundB;
    ask.show = r.show;
    ask.valueLater = r.valueLater;
    ask.flag = r.flag;
    BeginInputRequest(state, ask);
}

// The edit commands 56..63: their repeat codes and requests, and the pick that follows 58..63.
struct EditButton {
    int n;
    int repeatCode;
    ButtonRequest request;
    int pickPromptA;  // 0: no pick follows
    int pickSoundB;
};

// Row 58, for example, has repeat code 30 and a rotate request for 2 points with prompts 82 and
// 81, status text 79 and sounds 13 and 12; its value comes later, and a pick with prompt 80 and
// sound 11 follows. Row 59 has pick prompt 0 although stretch does pick: EditButtonClick begins
// that window pick itself.
constexpr EditButton kEditButtons[] = {
    {56, 11, {kInputPolyline, 2, 69, 68, 67, 8, 7, true, false, 0}, 0, 0},
    {57, 5, {kInputCircle, 2, 75, 74, 73, 10, 9, true, true, 0}, 0, 0},
    {58, 30, {kInputRotate, 2, 82, 81, 79, 13, 12, false, true, 0}, 80, 11},
    {59, 32, {kInputStretch, 2, 87, 86, 83, 17, 16, false, false, 0}, 0, 0},
    {60, 31, {kInputScale, 2, 91, 90, 88, 20, 19, false, true, 0}, 89, 18},
    {61, 29, {kInputMove, 2, 95, 94, 92, 23, 22, false, false, 0}, 93, 21},
    {62, 20, {kInputCopy, 2, 99, 98, 96, 26, 25, false, false, 0}, 97, 24},
    {63, 25, {kInputErase, 0, 0, 0, 100, 0, 0, false, false, 0}, 101, 27},
};

// The result points into the constant table and stays valid; null tells the callers that the
// number is no edit command.
const EditButton* EditButtonOf(int n) {
    for (const EditButton& b : kEditButtons) {
        if (b.n == n) {
            return &b;
        }
    }
    return nullptr;
}

// Code 0 means that there is nothing to repeat and leaves the stored code alone, as does a click
// during a run or a pending input. The text is cleared together with a new code, so that no older
// text remains beside it.
void SetRepeatCode(ProgramState& state, int code) {
    if (code != 0 && !state.interpreter.running && !InputPending(state)) {
        state.input.repeatCode = code;
        state.input.repeatText.clear();
    }
}

void EditButtonClick(ProgramState& state, const EditButton& b) {
    if (state.interpreter.running) {
        // Inside a run the button only ends the pending pick.
        SetButtonDown(state, b.n, false);
        if (state.interpreter.modes.pickModeEntered) {
            EndPick(state);
        }
        return;
    }
    // Comes before Begin, because SetRepeatCode ignores the code once an input is pending.
    SetRepeatCode(state, b.repeatCode);
    SetButtonDown(state, b.n, true);
    // Circle, rotate and scale offer the last radius, angle and factor for the second input.
    const std::string defaultB = b.n == 57   ? state.edit.radiusDefault
                                 : b.n == 58 ? state.edit.rotateDefault
                                 : b.n == 60 ? state.edit.scaleDefault
                                             : "";
    Begin(state, b.request, defaultB);
    // Move, rotate, scale, stretch and copy show their transformation at the cursor, as the
    // interactive forms of the script words do.
    const int kind = b.request.kind;
    // The range test relies on the kinds of these five commands lying between kInputRotate and
    // kInputCopy. A new kind placed between them would be prepared as well.
    if (kind >= kInputRotate && kind <= kInputCopy && state.input.hooks.prepareEdit) {
        state.input.hooks.prepareEdit(state, kind);
    }
    // Erase starts from an empty selection, so that only what its own pick selects is erased. The
    // other commands leave an existing selection standing here.
    if (b.n == 63) {
        ClearSelection(state, false);
    }
    if (b.n == 59) {
        // Stretch picks with a crossing window.
        SetSelectionMode(state, kSelectCrossing);
        // Filters and modes are set one by one because stretch returns below without reaching
        // ApplyPickDefaults.
        for (int f = 0; f < kFilterCount; ++f) {
            SetFilter(state, f, false);
        }
        SetAddMode(state, true);
        SetPickButtonMode(state, kPickButtonsStretch);
        // Two points are required, the corners of the window, where the common pick further down
        // asks for one.
        Begin(state, {kInputPick, 2, 85, 84, 0, 15, 14, true, false, 1});
        return;
    }
    if (b.pickPromptA != 0) {
        Begin(state, {kInputPick, 1, 0, b.pickPromptA, 0, 0, b.pickSoundB, true, false, 0});
        ApplyPickDefaults(state);
    }
}

// Ends the command in progress (buttons 64 and 80).
void EndCurrentCommand(ProgramState& state) {
    // With neither an input pending nor a level open there is no command to end, and the
    // interpreter is not reset.
    if (InputPending(state) || state.input.level > 0) {
        ResetInterpreter(state);
    }
}

void SnapButtonClick(ProgramState& state, int n, bool down) {
    // The old mode is kept before SelectSnapMode gets the new one, since the test below needs
    // both. A released button gives mode 0; the pressed ones count from 1, so kFirstSnapButton +
    // 11 gives 12, the selection mode.
    const int previous = state.input.objectSnapMode;
    const int mode = down ? n - kFirstSnapButton + 1 : 0;
    SelectSnapMode(state, mode);
    if (previous == kSelectionSnapMode && mode != kSelectionSnapMode &&
        state.interpreter.modes.pickModeEntered) {
        // Leaving the selection mode of object snap ends the pick it made.
        EndPick(state);
    }
}

// The system dialog with one or two labelled values; the texts come back as the user left them
// (unchanged without a window).
bool AskValues(ProgramState& state, int caption, int label1, std::string& value1, const std::string& hint1,
               int label2, std::string* value2, int hint2) {
    // A null value2 asks for a single value, and label2 and hint2 are then unused. The first hint
    // is a finished text, not a message number, so that AskAngle can add the unit to it.
    SystemDialogRequest request;
    request.caption = Message(state, caption);
    request.label1 = Message(state, label1);
    request.value1 = value1;
    request.hint1 = hint1;
    if (value2 != nullptr) {
        request.label2 = Message(state, label2);
        request.value2 = *value2;
        request.hint2 = Message(state, hint2);
    }
    ShowSystemDialog(state, request);
    value1 = request.value1;
    if (value2 != nullptr) {
        *value2 = request.value2;
    }
    return true;
}

// Leaves value untouched when the text does not parse, which lets a caller preset it with a
// fallback.
bool Parse(ProgramState& state, const std::string& text, double& value) {
    ParsedValue parsed;
    if (!ParseValue(text, state.values, parsed)) {
        return false;
    }
    value = parsed.value;
    return true;
}

std::string Shown(double value) {
    return NumberToText(value);
}

void AskPair(ProgramState& state, int caption, int realX, int hintX, int realY, int hintY, bool grid) {
    SystemValues& values = state.values;
    std::string x = Shown(values.Real(realX));
    std::string y = Shown(values.Real(realY));
    if (!AskValues(state, caption, 51, x, Message(state, hintX), 53, &y, hintY)) {
        return;
    }
    double nx = values.Real(realX);
    double ny = values.Real(realY);
    // Each value is judged alone. With 10 and 10 stored, the entries 0 and 5 give 10 and 5: the
    // refused one falls back to the stored value and the other is still taken.
    const bool okX = Parse(state, x, nx) && nx > 0;
    const bool okY = Parse(state, y, ny) && ny > 0;
    if (!okX) {
        nx = values.Real(realX);
    }
    if (!okY) {
        ny = values.Real(realY);
    }
    // Without a change the switch stays as it is; a new spacing also turns the grid or the grid
    // snap on.
    if (nx == values.Real(realX) && ny == values.Real(realY)) {
        return;
    }
    if (grid) {
        // Draws in colour value 0 while the old spacing is still stored. After the assignments
        // below DrawGrid would no longer meet the lines of the old grid.
        DrawGrid(state, values.ColourValue(0));
    }
    SetSystemValue(values, realX, nx);
    SetSystemValue(values, realY, ny);
    SetSystemValue(values, grid ? kGridShown : kGridSnapSwitch, 1);
    if (grid) {
        GridSwitched(state);
    }
    RefreshDrawingAidButtons(state);
}

void AskInteger(ProgramState& state, int caption, int label, int hint, int number, int lo, int hi) {
    std::string text = std::to_string(state.values.Integer(number));
    if (!AskValues(state, caption, label, text, Message(state, hint), 0, nullptr, 0)) {
        return;
    }
    double v = 0;
    // Accepts whole numbers from lo to hi and otherwise keeps the old value without a message: for
    // 1 to 255 both 4.5 and 300 are ignored. The range test also keeps the cast from overflowing.
    if (Parse(state, text, v) && v == std::floor(v) && v >= lo && v <= hi) {
        state.values.Integer(number) = static_cast<int>(v);
    }
}

// Unit 0 is degrees, 1 is gradians, and other values leave radians as they are. A right angle
// becomes 90, 100 or about 1.5708. AngleFromUnit is the inverse and must keep the same numbering.
double AngleToUnit(double radians, int unit) {
    return unit == 0 ? radians * 180 / M_PI : unit == 1 ? radians * 200 / M_PI : radians;
}

double AngleFromUnit(double angle, int unit) {
    return unit == 0 ? angle * M_PI / 180 : unit == 1 ? angle * M_PI / 200 : angle;
}

void AskAngle(ProgramState& state) {
    SystemValues& values = state.values;
    const int unit =
        values.Integer(kAngleUnit) >= 0 && values.Integer(kAngleUnit) <= 2 ? values.Integer(kAngleUnit) : 0;
    // A stored unit outside 0 to 2 has been replaced by 0, so text, hint and the conversion back
    // agree on degrees.
    std::string text = Shown(AngleToUnit(values.Real(kAidAngle), unit));
    const std::string hint = Message(state, 57) + " (" + AngleUnitText(state, unit) + ")";
    if (!AskValues(state, 55, 56, text, hint, 0, nullptr, 0)) {
        return;
    }
    double v = 0;
    if (!Parse(state, text, v)) {
        return;
    }
    // The remainder keeps its sign: 450 degrees are stored as a quarter turn, and -90 degrees stay
    // negative.
    double radians = std::fmod(AngleFromUnit(v, unit), 2 * M_PI);
    if (radians != values.Real(kAidAngle)) {
        SetSystemValue(values, kAidAngle, radians);
    }
    // An entry that parses selects the angle aid even when the angle is unchanged. The orthogonal
    // switch is cleared with it because the two buttons share a group.
    SetSystemValue(values, kOrthogonalSwitch, 0);
    SetSystemValue(values, kAngleSwitch, 1);
    RefreshDrawingAidButtons(state);
}

void AskDetailFactor(ProgramState& state) {
    SystemValues& values = state.values;
    std::string text = Shown(values.Real(kDetailFactor));
    if (!AskValues(state, 47, 48, text, Message(state, 49), 0, nullptr, 0)) {
        return;
    }
    double v = 0;
    if (Parse(state, text, v) && v > 0 && v != values.Real(kDetailFactor)) {
        // An active detail view is dealt with before the new factor is stored, so DetailZoom still
        // finds the factor it was entered with.
        if (state.view.detailActive) {
            DetailZoom(state, false, false);
        }
        SetSystemValue(values, kDetailFactor, v);
    }
}

// Works in two dialogs, the first for the number of a system value and the second for its content.
void SystemValueEditor(ProgramState& state) {
    PanelState& panels = state.panels;
    std::string text = std::to_string(panels.lastEditedValue);
    if (!AskValues(state, 63, 64, text, Message(state, 65), 0, nullptr, 0)) {
        return;
    }
    double v = 0;
    // The number must be whole and between 0 and kLastSystemValue before it is used to look up a
    // value.
    if (!Parse(state, text, v) || v != std::floor(v) || v < 0 || v > kLastSystemValue) {
        return;
    }
    const int number = static_cast<int>(v);
    // Remembered even if the second dialog changes nothing, so the next call proposes the same
    // number.
    panels.lastEditedValue = number;
    SystemDialogRequest request;
    request.caption = Message(state, 63);
    request.label1 = std::to_string(number) + Message(state, 66);
    request.value1 = NumberToText(GetSystemValue(state.values, number));
    const std::string before = request.value1;
    ShowSystemDialog(state, request);
    const std::string value = request.value1;
    // Texts are compared, not numbers, so a value that was merely looked at is not written back
    // from its displayed digits.
    if (value == before) {
        return;
    }
    double written = 0;
    if (Parse(state, value, written)) {
        SetSystemValue(state.values, number, written);
    }
}

// Button 71: the tag range of the tag filter; button 72: the class filter's class and subtype,
// shown as class + subtype / 10.
void AskTagRange(ProgramState& state) {
    SelectionState& sel = state.selection;
    std::string lower = Shown(sel.tagLower);
    std::string upper = Shown(sel.tagUpper);
    // The bounds are read independently: one that does not parse keeps its old value while the
    // other is still stored.
    AskValues(state, 112, 113, lower, Message(state, 114), 115, &upper, 116);
    double v = 0;
    if (Parse(state, lower, v)) {
        sel.tagLower = static_cast<float>(v);
    }
    if (Parse(state, upper, v)) {
        sel.tagUpper = static_cast<float>(v);
    }
}

void AskClassFilter(ProgramState& state) {
    SelectionState& sel = state.selection;
    std::string text = Shown(sel.filterClass + sel.filterSubtype / 10.0);
    AskValues(state, 117, 118, text, Message(state, 119), 0, nullptr, 0);
    double v = 0;
    // The negated comparison also refuses a NaN, and the limit keeps the class within the range of
    // int.
    if (!Parse(state, text, v) || !(std::fabs(v) < 1e9)) {
        return;
    }
    const double whole = std::trunc(v);
    sel.filterClass = static_cast<int>(whole);
    // For 3.2 the class is 3 and the subtype 2. Rounding is needed because 3.3 - 3 comes out
    // slightly below 0.3, and cutting off would give 2 instead of 3.
    sel.filterSubtype = static_cast<int>(std::lround(std::fabs(v - whole) * 10));
}

}  // namespace

// Without an installed hook the call does nothing, so button clicks also work when no panel is
// there to show them.
void SetButtonDown(ProgramState& state, int n, bool down) {
    if (state.input.hooks.setButtonDown) {
        state.input.hooks.setButtonDown(state, n, down);
    }
}

void RightPanelClick(ProgramState& state, int n, bool down, KeyModifiers modifiers) {
    const double q = modifiers.alt ? 1.0 : 0.25;
    if (n >= 1 && n <= kSavedViewCount) {
        SavedViewClick(state, n);
        return;
    }
    if (n >= 31 && n <= 40) {
        PropertySetClick(state, n - 30);
        return;
    }
    if (n >= kFirstSnapButton && n <= kFirstSnapButton + 11) {
        SnapButtonClick(state, n, down);
        return;
    }
    if (const EditButton* edit = EditButtonOf(n)) {
        EditButtonClick(state, *edit);
        return;
    }
    if (n >= kSelectAllButton && n <= kRemoveButton) {
        SelectionButtonClicked(state, n, [](EditorState& s) { PointEntered(s, 1, false, false); });
        return;
    }
    SystemValues& values = state.values;
    switch (n) {
        case kZoomWindowButtonNumber:
        case kPanButtonNumber:
        case kDetailZoomButtonNumber:
            NavigationButtonClick(state, n);
            return;
        case 12:
            ZoomBy(state, true, modifiers.alt ? 10 : 2);
            return;
        case 17:
            ZoomBy(state, true, modifiers.alt ? 0.1 : 0.5);
            return;
        case 13:
            PanBy(state, -q, q);
            return;
        case 14:
            PanBy(state, 0, q);
            return;
        case 15:
            PanBy(state, q, q);
            return;
        case 18:
            PanBy(state, -q, 0);
            return;
        case 20:
            PanBy(state, q, 0);
            return;
        case 23:
            PanBy(state, -q, -q);
            return;
        case 24:
            PanBy(state, 0, -q);
            return;
        case 25:
            PanBy(state, q, -q);
            return;
        case 16:
            Redraw(state);
            return;
        case 21:
            ZoomPrevious(state);
            return;
        case 26:
            ZoomAll(state, true);
            return;
        case 27:
            SetSystemValue(values, kGridShown, down ? 1 : 0);
            GridSwitched(state);
            RefreshDrawingAidButtons(state);
            return;
        case 28:
            SetSystemValue(values, kOrthogonalSwitch, values.Switch(kOrthogonalSwitch) != 0 ? 0 : 1);
            RefreshDrawingAidButtons(state);
            return;
        case 29:
            SetSystemValue(values, kAngleSwitch, values.Switch(kAngleSwitch) != 0 ? 0 : 1);
            RefreshDrawingAidButtons(state);
            return;
        case 30:
            SetSystemValue(values, kGridSnapSwitch, down ? 1 : 0);
            RefreshDrawingAidButtons(state);
            return;
        case kCollectButtonNumber:
            if (state.input.collectButtonDown != down) {
                ToggleCollectButton(state);
            }
            return;
        case 54:
            ViewpointButton(state);
            return;
        case 55:
            SystemValueEditor(state);
            return;
        case 64:
            EraseLast(state, true);
            EndCurrentCommand(state);
            return;
        case kUndoButton:
            Undo(state);
            return;
        case 80:
            EndCurrentCommand(state);
            if (state.interpreter.running) {
                RequestStop(state);
            }
            return;
        default:
            return;
    }
}

// The Ctrl cases are tested before the switch, so a number that occurs in both gets its Ctrl
// meaning. Without Ctrl, or with Ctrl on a button outside those ranges, the click goes on to the
// dialogs.
void RightPanelRightClick(ProgramState& state, int n, KeyModifiers modifiers) {
    if (modifiers.ctrl && n >= 1 && n <= kSavedViewCount) {
        SavedViewStore(state, n);
        return;
    }
    if (modifiers.ctrl && n >= 31 && n <= 40) {
        PropertySetStore(state, n - 30);
        return;
    }
    if (modifiers.ctrl && n >= kFirstFilterButton && n < kFirstFilterButton + kFilterCount) {
        const int filter = n - kFirstFilterButton;
        SetFilter(state, filter, !FilterOn(state, filter));
        return;
    }
    switch (n) {
        case kDetailZoomButtonNumber:
            AskDetailFactor(state);
            return;
        case 27:
            AskPair(state, 50, kGridSpacingX, 52, kGridSpacingY, 54, true);
            return;
        case 29:
            AskAngle(state);
            return;
        case 30:
            AskPair(state, 58, kSnapSpacingX, 59, kSnapSpacingY, 60, false);
            return;
        case 56:
            AskInteger(state, 70, 71, 72, kPolylineSegments, 1, 255);
            return;
        case 57:
            // Circles accept 0 segments, whereas polylines need at least 1.
            AskInteger(state, 76, 77, 78, kCircleSegments, 0, 255);
            return;
        case 71:
            AskTagRange(state);
            return;
        case 72:
            AskClassFilter(state);
            return;
        case 73:
            TopPanelAction(state, "TOPLAYER");
            return;
        case 74:
            TopPanelAction(state, "TOPCOLOR");
            return;
        case 75:
            TopPanelAction(state, "TOPLAYER");
            TopPanelAction(state, "TOPCOLOR");
            return;
        default:
            return;
    }
}

DrawingAidButtons DrawingAidButtonStates(ProgramState& state) {
    const SystemValues& values = state.values;
    DrawingAidButtons b;
    b.grid = values.switches[kGridShown] != 0;
    b.orthogonal = values.switches[kOrthogonalSwitch] != 0;
    b.angle = values.switches[kAngleSwitch] != 0;
    b.snap = values.switches[kGridSnapSwitch] != 0;
    return b;
}

// The switches decide and the buttons follow. Buttons are set in either direction, so one whose
// switch was cleared elsewhere is released too.
void RefreshDrawingAidButtons(ProgramState& state) {
    const DrawingAidButtons b = DrawingAidButtonStates(state);
    SetButtonDown(state, 27, b.grid);
    // 28 and 29 share a group; at most one of their switches is on.
    SetButtonDown(state, 28, b.orthogonal);
    SetButtonDown(state, 29, b.angle);
    SetButtonDown(state, 30, b.snap);
}

// Counterpart of RepeatButtonCode: 1 and 2 stand for the two navigation buttons, the table gives
// the edit commands, and 0 means that the button is not repeated.
int RepeatCodeOfButton(int n) {
    if (n == kZoomWindowButtonNumber) {
        return 1;
    }
    if (n == kPanButtonNumber) {
        return 2;
    }
    const EditButton* edit = EditButtonOf(n);
    return edit != nullptr ? edit->repeatCode : 0;
}

// Replays the button as a plain press without modifiers; code 31, for example, finds row 60 and
// starts scale again. A code found neither in the table nor among 1 and 2 does nothing.
void RepeatButtonCode(ProgramState& state, int code) {
    for (const EditButton& b : kEditButtons) {
        if (b.repeatCode == code) {
            RightPanelClick(state, b.n, true, {});
            return;
        }
    }
    if (code == 1 || code == 2) {
        NavigationButtonClick(state, code == 1 ? kZoomWindowButtonNumber : kPanButtonNumber);
    }
}

void InstallPanels(ProgramState& state) {
    // A click on the status line writes the coordinate field again.
    if (!state.panels.hooks.refreshStatusLine) {
        state.panels.hooks.refreshStatusLine = [](ProgramState& s) { ShowCoordinates(s); };
    }
    state.input.hooks.repeatButton = LayerHook<RepeatButtonCode>;
    state.input.hooks.topPanelAction = LayerHook<TopPanelAction>;
    // The erase button's pick ends by erasing what it selected; with switch 51 the button begins
    // again one level down.
    PickInputHooks& pick = state.selection.pickInput;
    if (!pick.eraseSelection) {
        pick.eraseSelection = EraseSelection;
    }
    if (!pick.restartErase) {
        pick.restartErase = [](EditorState& lower) {
            ProgramState& s = LayerState<ProgramState>(lower);
            PopInputLevel(s);
            RightPanelClick(s, 63, true, {});
        };
    }
}

}  // namespace planorex
