// The interpreter: runs the QVP area line by line and statement by statement, with one program
// counter, one call stack of 16 frames, labels, jumps, conditions, the end of a run and the error path.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "script/command_table.h"
#include "script/qvp_area.h"
#include "script/words.h"

namespace planorex {

struct ScriptState;
struct EntityRecord;
struct SystemDialogRequest;

constexpr int kMaxCallDepth = 16;

// The scripts the window runs by name (RunByName adds ".QVP").
inline constexpr char kStartupScript[] = "QV";
inline constexpr char kIdleScript[] = "UCSWAIT";
inline constexpr char kCommandScript[] = "COMMAND";
inline constexpr char kLeftClickScript[] = "MKEY1";
inline constexpr char kTimerScript[] = "TIMER";
inline constexpr char kScaleScript[] = "SCALE";
constexpr int kParameterSlots = 62;

enum class IfState { None, False, True };

struct CallFrame {
    int returnLine = 0;  // negated for call
    int startLine = 0;
    std::unique_ptr<std::vector<char>> savedLines;  // lines start-1..999, 128 bytes each
    std::array<double, 26> savedLetters{};
};

// Window state that a run saves at its start and gives back at a normal end: the drag preview of the
// interactive edit commands, the pick-mode-entered flag, the pick-button mode, the six class filters
// of the pick and its add/remove switch. The selection and input work keep their live values here.
struct WindowModes {
    bool dragPreview = false;
    int dragPreviewKind = 0;
    bool pickModeEntered = false;
    int pickButtonMode = 0;
    std::array<bool, 6> classFilters{};
    bool removeMode = false;  // false: picks add to the selection
};

// What other parts of the program do at the interpreter's fixed moments. Empty hooks do nothing.
struct InterpreterHooks {
    std::function<void(ScriptState&)> autosave;            // end-of-command: saves the drawing when due
    std::function<void(ScriptState&)> saveDrawing;         // `end`: saves under the current name
    std::function<void(ScriptState&)> restoreDrawingFile;  // `quit`: normal attributes back (switch 36)
    std::function<void(ScriptState&)> closeScriptDialog;
    std::function<void(ScriptState&)> dialogTimeoutCheck;
    // Set with dialogTimeoutCheck: the yield before a line checks the time-out only while the flag
    // it points at (the dialog is open) is set. Null: always.
    const bool* dialogOpen = nullptr;
    std::function<void(ScriptState&)> removeTemporaryMarks;
    std::function<void(ScriptState&)> selectionFieldChanged;  // "=" and the selection count
    std::function<void(ScriptState&)> quitProgram;            // ends the program at once
    std::function<void(ScriptState&, int)> playSound;         // numbered sound (1 after a command)
    std::function<void(ScriptState&)> stepWatchEnter;         // Enter on a watched name in step mode
    // A headless run's input: a line typed on the command line and ended by Enter, and Escape.
    // Without them a typed line just stands on the command line and Escape asks a run to stop.
    std::function<void(ScriptState&, const std::string&)> typedLine;
    std::function<void(ScriptState&)> escape;
    // A run began or ended (the statement field shows "QVP" while one is active).
    // The drawing has settled for a moment: a request for input begins, or a command has ended with
    // nothing pending (the undo history notes the drawing then).
    std::function<void(ScriptState&)> drawingSettled;
    std::function<void(ScriptState&)> runStateChanged;
    // The choosers of the picture dialog (modes 1..6, the integer dialog among them) and the top
    // panel's chooser of a field, which the window's side provides.
    std::function<void(ScriptState&, int mode, const std::string& caption, const std::string& hint)>
        showChooser;
    std::function<void(ScriptState&, int mode)> openTopPanelChooser;
    // The picture menu of `gmenu` and the system dialog of `edit mshow`.
    std::function<void(ScriptState&, const std::string& file, const std::string& caption,
                       const std::string& hint)>
        showPictureMenu;
    std::function<void(ScriptState&, SystemDialogRequest& request)> showSystemDialog;
};

struct ParameterSlot {
    double number = 0;
    std::string text;
};

struct Interpreter {
    QvpArea area;
    CommandTable table;

    // Variables: letters indexed by character code (65..90, 97..122), number cells 0..999.
    std::array<double, 128> letters{};
    std::array<double, 1000> cells{};

    int currentLine = 1;
    int statementNumber = 0;
    std::string programName;
    int loadedLineCount = 0;
    bool running = false;
    bool idleScriptRunning = false;
    bool stopRequest = false;

    // Per run.
    std::string lineBuffer;
    IfState ifState = IfState::None;
    bool errorFlag = false;
    std::vector<CallFrame> callStack;
    std::array<ParameterSlot, kParameterSlots + 1> slots;  // 1..62
    bool immediateRefresh = true;
    bool selectPropertySwitch = false;
    bool suppressIdleScript = false;  // stop null
    std::string stopText;             // left on the command line by stop text
    std::mt19937 random;

    // Virtual key code of the last key pressed in the command line (0: none); kbd reads and
    // forgets it.
    int lastCommandLineKey = 0;

    // Window modes: live values and the copy taken at the start of the run.
    WindowModes modes;
    WindowModes savedModes;
    InterpreterHooks hooks;

    // Points given with the left button to requests that take points, and typed values that ended
    // a request, since the program started (counted by the interactive input).
    long inputCounter = 0;
    bool endRunOnStop = false;     // set by a statement: a stop request ends the run after it
    bool keepCommandLine = false;  // the last stop left a text on the command line
    // The first word of a line typed on the command line while COMMAND runs it: when it turns out
    // to be no statement word, the command line says so in one line instead of an error box.
    std::string typedCommandWord;
    std::string unknownTypedWord;   // set when COMMAND met it: the run ended there
    bool firstProgramLine = false;  // the next line fetched is the first line of a program
    bool menusDisabled = false;
    bool quitRequested = false;
    bool lastRunFailed = false;  // set when a run ends through the error path; the asker clears it

    // Step mode.
    bool stepWaiting = false;
    bool stepRelease = false;
    std::string watchedText;  // first 6 characters of the last watched name

    // What is known of each line (script/line_cache.h), rebuilt when a line's version changes.
    struct LineCache;
    std::shared_ptr<LineCache> lineCache;
    Arguments arguments;  // the statement being executed (not filled for a statement run by its plan)
};

// The error path: shows the text, a line break, "on QVP line L:S"; the run ends after the statement.
void ReportError(ScriptState& state, const std::string& text);

// Runs from line 1 of the QVP area (the caller has loaded it) until the run ends.
void Run(ScriptState& state);
// Loads NAME.QVP at line 1 and runs it; false while a run is active or when it cannot be loaded.
bool RunByName(ScriptState& state, const std::string& name);
// True for the control words of the interpreter (if, else, jmp, call, stop, ...).
bool IsControlWord(const std::string& word);
// Loads line n of a menu file into line 1 and runs it when it is neither empty nor a comment.
bool RunMenuLine(ScriptState& state, const std::string& file, int n);
void RequestStop(ScriptState& state);
// The timer's script: runs TIMER only while the start-up-done flag is set and no run is active.
bool RunTimerScript(ScriptState& state);

// Cancels every input request and wait, clears the status text and performs the end-of-command
// processing; a command waiting inside a run returns at once.
void ResetInterpreter(ScriptState& state);
// After every command that completed its input, after a reset and at the end of a run.
void EndOfCommand(ScriptState& state);
// Lets the window end a step-mode wait (left click on the statement field) or switch step mode.
void ReleaseStep(ScriptState& state);
void ToggleStepMode(ScriptState& state);

}  // namespace planorex
