// Pieces of the interpreter shared by its own files: the statement loop, the line cache, conditions,
// labels and jumps, subroutines, the ending statements and step mode.
#pragma once

#include <cstdint>
#include <string_view>

namespace planorex {

struct ScriptState;
struct Argument;
struct QvpArea;

// Step 4 of the start of a run, also performed by `run`: the per-program state back to its start.
void StartProgram(ScriptState& state);

// The step-mode wait before a statement: shows line:statement, watches the command line and waits
// until the statement field is clicked, step mode is switched off or a stop request arrives.
void StepWait(ScriptState& state);

// How the statement loop goes on after a statement.
enum class StatementFlow { Next, EndLine, SkipToElse, Jump, EndRun, Quit };

// What a statement tells the statement loop.
struct StatementContext {
    StatementFlow flow = StatementFlow::Next;
};

// How a run of the statement loop ended.
enum class RunEnd { Normal, Error, Stopped, Quit };

// The control words, which the interpreter itself carries out.
enum class ControlWord : std::uint8_t {
    None,
    If,
    Else,
    On,
    Jmp,
    Jmpr,
    Call,
    Jsr,
    Ret,
    Run,
    Stop,
    Null,
    End,
    Quit,
    Compile,
};

ControlWord ControlWordOf(std::string_view word);

// The statement in the interpreter's argument records, dispatched as a control word.
void ExecuteControl(ScriptState& state, StatementContext& cx, ControlWord control);
// The same dispatched by its words (an assignment, a control word or a command; used where the words
// changed, as after `else`, and for a word the line cache did not know).
void ExecuteArguments(ScriptState& state, StatementContext& cx);

// The statement loop over the QVP area from the current line until the run ends.
RunEnd ExecuteProgram(ScriptState& state);

// Conditions (conditions.cpp).
void IfStatement(ScriptState& state, StatementContext& cx);
void ElseStatement(ScriptState& state, StatementContext& cx);
void OnStatement(ScriptState& state, StatementContext& cx);

// Labels and jumps (labels_and_jumps.cpp).
// Whether the target word is a label (@name, or a direction sign before @name).
bool IsLabelTarget(std::string_view target);
// The line of a label target searched from the current line (from line 1 for @name); 0 when the
// label is nowhere.
int FindLabel(const QvpArea& area, std::string_view target, int currentLine);
// The label as the error message names it: without a direction sign.
std::string_view LabelName(std::string_view target);
// jmp and jmpr (relative adds the current line to a numeric target).
void Jump(ScriptState& state, StatementContext& cx, const Argument& target, bool relative);

// Subroutines (subroutines.cpp).
void CallStatement(ScriptState& state, StatementContext& cx, bool isCall);
void RetStatement(ScriptState& state, StatementContext& cx);
void RunStatement(ScriptState& state, StatementContext& cx);

// Ending statements (ending_statements.cpp).
void StopStatement(ScriptState& state, StatementContext& cx);
void NullStatement(ScriptState& state);
void EndStatement(ScriptState& state, StatementContext& cx);
void QuitStatement(ScriptState& state, StatementContext& cx);
void CompileStatement(ScriptState& state, StatementContext& cx);

}  // namespace planorex
