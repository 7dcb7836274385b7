// The interpreter: runs the QVP area line by line and statement by statement, with one program
// counter, one call stack of 16 frames, labels, jumps, conditions, the end of a run and the error path.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "script/command_table.h"
#include "script/qvp_area.h"
#include "script/words.h"

namespace planorex {

struct ProgramState;
struct EntityRecord;

constexpr int kMaxCallDepth = 16;
constexpr int kParameterSlots = 62;

enum class IfState { None, False, True };

struct CallFrame {
    int returnLine = 0;  // negated for call
    int startLine = 0;
    std::unique_ptr<std::vector<char>> savedLines;  // lines start-1..999, 128 bytes each
    std::array<double, 26> savedLetters{};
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
    bool startupDone = false;

    // Per run.
    std::string lineBuffer;
    IfState ifState = IfState::None;
    bool errorFlag = false;
    std::vector<CallFrame> callStack;
    std::array<ParameterSlot, kParameterSlots + 1> slots;  // 1..62
    EntityRecord* currentEntity = nullptr;
    bool immediateRefresh = true;
    bool selectPropertySwitch = false;
    bool suppressIdleScript = false;  // stop null
    std::string stopText;             // left on the command line by stop text
    std::mt19937 random;

    // Virtual key code of the last key pressed in the command line (0: none); kbd reads and
    // forgets it.
    int lastCommandLineKey = 0;
};

// The error path: shows the text, a line break, "on QVP line L:S"; the run ends after the statement.
void ReportError(ProgramState& state, const std::string& text);

// Runs from line 1 of the QVP area (the caller has loaded it) until the run ends.
void Run(ProgramState& state);
// Loads NAME.QVP at line 1 and runs it; false while a run is active or when it cannot be loaded.
bool RunByName(ProgramState& state, const std::string& name);
// Loads line n of a menu file into line 1 and runs it when it is neither empty nor a comment.
bool RunMenuLine(ProgramState& state, const std::string& file, int n);
void RequestStop(ProgramState& state);

}  // namespace planorex
