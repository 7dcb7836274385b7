// The input-request stack: every interactive command asks for points, distances, picks or typed
// values through one request record per level; requests nest (a zoom during a line) and the
// end-of-command processing returns to the interrupted one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/entity_record.h"
#include "platform/canvas.h"

namespace planorex {

struct ScriptState;

// The modifier keys held with a key or a click.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
};

// Kinds of input request: which continuation consumes the input.
constexpr int kInputZoomWindow = 1;
constexpr int kInputPan = 2;
constexpr int kInputDetailZoom = 3;
constexpr int kInputPolyline = 4;
constexpr int kInputCircle = 5;
constexpr int kInputPick = 6;
constexpr int kInputRotate = 7;
constexpr int kInputStretch = 8;
constexpr int kInputScale = 9;
constexpr int kInputMove = 10;
constexpr int kInputCopy = 11;
constexpr int kInputErase = 12;
constexpr int kInputPoints = 13;  // getd, fptp
constexpr int kInputText = 14;    // input, step-mode editing
constexpr int kInputInsert = 15;  // insert without a position
constexpr int kInputSketch = 16;
constexpr int kInputKinds = 17;

// Integer 75: how the last request step ended.
constexpr int kLastInputKind75 = 75;
constexpr int kEndedByValue = 0;
constexpr int kEndedByPoint = 1;
constexpr int kEndedByCancel = 2;
constexpr int kEndedByWord = 3;  // a typed option word (fptp modes 4..7); the word stays on the command line

constexpr int kMaxInputLevels = 64;
constexpr int kRequestPoints = 4;
constexpr int kSnapKeyCount = 13;
constexpr int kPickKeyCount = 14;

struct InputRequest {
    int kind = 0;
    int pointsEntered = 0;
    int pointsRequired = 0;  // 0: the request takes no points
    bool done = false;
    bool collecting = false;   // points are being collected with the collect button down
    int flag = 0;              // per-kind option (getd: mode 2)
    bool acceptsWord = false;  // a typed word of letters ends the request as an option (fptp modes 4..7)
    bool valueFirst = false;   // a typed value is accepted while no point has been entered
    bool valueLater = false;   // ... after the first point
    bool alt = false;          // Alt was held at the last click
    int soundA = 0;
    int soundB = 0;
    std::string promptA, defaultA;
    std::string promptB, defaultB;
    std::array<Point2, kRequestPoints> points{};
    Point2 lastPoint;  // the last point received by this request
    // The rubber band may start at the point the request continues from: that point was given in
    // the same run (or no run is active). The first point of a command asked for with continue
    // from the last point shows no band from where an earlier command ended.
    bool bandFromLastPoint = true;
};

// The arguments of BeginInputRequest.
struct RequestArguments {
    int kind = 0;
    bool fromLastPoint = false;  // the last point counts as the first point
    int pointsRequired = 0;
    std::string defaultB, promptB, defaultA, promptA;
    std::string statusText;
    int soundB = 0;
    int soundA = 0;
    bool show = true;
    bool valueLater = false;
    bool valueFirst = false;
    int flag = 0;
    bool acceptsWord = false;
};

// Where the input handling calls into the parts of the program that complete it: feedback,
// selection, object snap, editing, creation and the window. Empty hooks do nothing (the request
// still ends cleanly).
struct InputHooks {
    // The cursor tracking of the interactive feedback: the pointer is at pixel (px, py); sets the
    // cursor point (reals 771, 772) after grid snap, marks and constraints. Empty: the plain world
    // position of the pixel.
    std::function<void(ScriptState&, int px, int py)> trackCursor;
    // The continuation of a kind (4..12: interactive polyline, circle, pick, edit commands, erase),
    // run after every input of a request of that kind. Empty: when the request is done it ends
    // (wait released, end-of-command processing) and nothing else happens.
    std::array<std::function<void(ScriptState&)>, kInputKinds> continuation;
    // Pick mode: Escape first undoes the highlight of the last pick; a pick key (index 0..13)
    // selects a pick option, true when handled.
    std::function<void(ScriptState&)> undoLastPickHighlight;
    std::function<bool(ScriptState&, int index)> pickKey;
    // Object snap. snapSelect: in object-snap mode 12 a click marks (or, removing, unmarks) the
    // snappable points of the entity under the pointer; true when an entity was found. snapPoint:
    // snaps the current point to the entity under the cursor; false when nothing was found.
    std::function<bool(ScriptState&, bool removing)> snapSelect;
    std::function<bool(ScriptState&)> snapPoint;
    // A snap key selected object-snap mode 0..12 (the mode itself is already stored).
    std::function<void(ScriptState&, int mode)> snapModeChanged;
    // The collect button (SpeedButton41) changed its state.
    std::function<void(ScriptState&, bool down)> collectButtonChanged;
    // A request of another kind ends the modes of the earlier requests (the window's buttons).
    std::function<void(ScriptState&)> endEarlierModes;
    // The top-panel indicator of a navigation request (kinds 1..3).
    std::function<void(ScriptState&, int kind, bool on)> navigationIndicator;
    // Presses or releases a button of the right panel (SetButtonDown).
    std::function<void(ScriptState&, int button, bool down)> setButtonDown;
    // The top-panel actions of the right button with Alt (TOPCOLOR) and Ctrl (TOPLAYER). Empty:
    // the script of that name runs.
    std::function<void(ScriptState&, const std::string& script)> topPanelAction;
    // Enter on an empty command line repeats a function button by its repeat code.
    std::function<void(ScriptState&, int code)> repeatButton;
    // The small cross of switch 27 at a received point. Empty: drawn on the screen canvas.
    std::function<void(ScriptState&, Point2 p)> markReceivedPoint;
    // The preparation of an interactive edit command (kinds 7..11) after its request began: the
    // selection walk and the drag preview of the transformation.
    std::function<void(ScriptState&, int kind)> prepareEdit;
    // A script pick (getl) begins: selection mode 37 with pick-button mode 3.
    std::function<void(ScriptState&)> prepareScriptPick;
    // The focus goes to the command line.
    std::function<void(ScriptState&)> focusCommandLine;
    // The inverting cursor, rubber band and previews of the feedback: hidden while a run or a
    // continuation draws, shown while the user gives the input; the perpendicular marks of object
    // snap follow a new last point.
    std::function<void(ScriptState&)> hideFeedback;
    // Enter on an empty command line repeats a navigation button by its code; false for another code.
    std::function<bool(ScriptState&, int code)> repeatNavigation;
    std::function<void(ScriptState&)> showFeedback;
    std::function<void(ScriptState&)> renewPerpendicularMarks;
    // A typed 3-D point x,y,z projected into the plane of the view; false when it cannot be.
    std::function<bool(const ScriptState&, double x, double y, double z, double& u, double& v)> projectPoint;
};

// The segment a pick found for `getl` (filled by the pick).
struct PickedSegment {
    bool valid = false;  // the entity is a line, polyline or dimension (or such an insert element)
    Point2 first;
    Point2 second;
};

struct InputState {
    int level = 0;      // 0: nothing pending
    int baseLevel = 0;  // the level when the current run started
    std::vector<InputRequest> requests = std::vector<InputRequest>(kMaxInputLevels + 1);
    std::array<bool, kInputKinds> waitDone{};        // one done flag per waiting kind
    std::string optionWord;                          // the word that ended the last request (75 = 3)
    std::array<bool, 4> navigationActive{};          // kinds 1..3 are toggles
    std::array<std::uint8_t, 3> savedAidSwitches{};  // 66..68 while in pick mode
    int savedSnapMode = 0;                           // the object-snap mode when the pick began
    int objectSnapMode = 0;
    bool collectButtonDown = false;
    bool distanceOnly = false;  // a single typed number is a distance toward the cursor
    double typedValue = 0;      // the value of the last typed-value input
    PickedSegment pickedSegment;

    // What Enter on an empty command line repeats: 33 a typed program name, 34 a menu line,
    // other codes the function buttons.
    int repeatCode = 0;
    std::string repeatText;

    std::array<int, kSnapKeyCount> snapKeys = {32,  'V', 'S', 'K', 'P', 'O', 'N',
                                               'B', 'L', 'Q', 'T', 'X', 'G'};
    int collectKey = 'W';
    std::array<int, kPickKeyCount> pickKeys = {'K', 'O', 'J', 'Z', 'U', 'I', 'T',
                                               'V', 'B', 'E', 'M', 'P', 107, 109};

    bool drawingCursorHidden = false;  // `cursor off`
    bool lastPointInThisRun = false;   // a point was entered since the current program started
    KeyModifiers lastKeyModifiers;     // held with the last key (the pick keys read Ctrl)

    // Sketching and drag navigation.
    bool sketchPenDown = false;
    Point2 sketchLast;
    PixelPoint dragStartPixel;
    PixelPoint dragLastPixel;

    InputHooks hooks;
};

constexpr int kRepeatTypedName = 33;
constexpr int kRepeatMenuLine = 34;

// The request at the current level; null when nothing is at a level.
InputRequest* TopRequest(ScriptState& state);
// A request is pending when the current level differs from the base level of the run (from 0
// when no run is active).
bool InputPending(const ScriptState& state);

void BeginInputRequest(ScriptState& state, const RequestArguments& ask);

// A point (button 0), the right button or Escape (button 1), or a typed value (typed) for the
// request at the current level; runs the continuation of its kind.
void PointEntered(ScriptState& state, int button, bool typed, bool alt);
// A typed option word for a request that accepts one: the request is done with integer 75 = 3 and
// the word is kept in optionWord (the fptp statement puts it back on the command line).
void WordEntered(ScriptState& state, const std::string& word);

// The prompts of the current request: prompt label, command-line default, sound, focus.
void ShowPromptA(ScriptState& state);
// Ends a zoom-window, pan or detail-zoom request of that kind: its indicator goes off.
void EndNavigation(ScriptState& state, int kind);
void ShowPromptB(ScriptState& state);

// Step 1 of the end-of-command processing: one level down (never below 0); a navigation toggle
// or pick mode of the request left behind ends with it.
void PopInputLevel(ScriptState& state);
// Step 4: a request is still pending: its prompt again.
void ResumeInput(ScriptState& state);
// Pick mode is the interpreter's pick-mode-entered flag (WindowModes). Leaving it puts back the
// drawing-aid switches 66..68 saved when the pick began (when all three are off now) and the
// object-snap mode of that moment (when none is set now and it was not 12).
void LeavePickMode(ScriptState& state);
// The reset: every level dropped, the modes of the requests ended, every wait marked done.
void CancelAllInput(ScriptState& state);

// Waits, letting the host handle messages, until the wait of the kind is done or a stop request
// arrives. False on a stop request or without a host.
bool WaitForInput(ScriptState& state, int kind);

// A request of the kind ends without a continuation of its own: its wait is released and the
// end-of-command processing runs.
void EndRequest(ScriptState& state, int kind);

// Sets the object-snap mode (0..12) as a snap key does.
void SelectSnapMode(ScriptState& state, int mode);
// Toggles the collect button.
void ToggleCollectButton(ScriptState& state);

}  // namespace planorex
