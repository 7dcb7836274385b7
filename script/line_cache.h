// What the interpreter keeps about a line of the QVP area until the line changes: its statements,
// their words split and classified (which are numbers, which are variables), the control or command
// word each statement names, and a plan for the statements simple enough to run without their
// argument records (numeric assignments, numeric conditions, jumps with the label's line found once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/words.h"

namespace planorex {

enum class StatementKind : std::uint8_t { EndOfLine, Label, Assignment, Control, Command, Unknown };

// A word of a plan whose value is read without its argument record.
struct PlanOperand {
    enum class Kind : std::uint8_t {
        Constant,    // a decimal, a fixed value or a word that is no value (0)
        Letter,      // letter variable `letter`
        Cell,        // number cell `cell` (in 0..999)
        LetterCell,  // the number cell whose index is letter variable `letter` (checked when read)
    };
    Kind kind = Kind::Constant;
    bool negate = false;
    char letter = 0;
    int cell = 0;
    double constant = 0;
};

enum class PlanKind : std::uint8_t {
    None,    // the statement goes through its argument records
    Assign,  // target [op]= left [operator right]
    If,      // if left comparison right
    Jump,    // jmp / jmpr with a label or a numeric word
};

enum class Comparison : std::uint8_t { Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual };

struct StatementPlan {
    PlanKind kind = PlanKind::None;
    PlanOperand target;  // Assign: a Letter, Cell or LetterCell
    char compound = 0;   // Assign: the operator of `+=` and the like, 0 for `=`
    char op = 0;         // Assign: the operator between left and right, 0 for none
    PlanOperand left;    // Assign, If; Jump: a numeric target
    PlanOperand right;   // Assign (with op), If
    Comparison comparison = Comparison::Equal;
    bool relative = false;  // Jump: jmpr
    bool label = false;     // Jump: the target is a label
    // Jump to a label: the line found (0: nowhere), valid while the area's generation and the line
    // searched from are the ones noted (generation 0: not searched yet). Any change of any line may
    // move a label.
    mutable std::uint64_t labelGeneration = 0;
    mutable int labelFrom = 0;
    mutable int labelLine = 0;
};

struct CachedStatement {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
    StatementKind kind = StatementKind::EndOfLine;
    ControlWord control = ControlWord::None;
    bool isElse = false;
    // The table's own slot (map nodes stay put), so that a word registered again is seen at once.
    const CommandHandler* handler = nullptr;
    std::vector<Argument> words;  // the split word texts, evaluated again at every run
    StatementPlan plan;
};

struct CachedLine {
    bool valid = false;
    bool bang = false;      // the line started with `!`
    bool compiled = false;  // the line carries the compiled mark
    std::uint32_t version = 0;
    std::string text;  // the line without its `!`
    std::vector<CachedStatement> statements;
};

struct Interpreter::LineCache {
    std::vector<CachedLine> lines = std::vector<CachedLine>(kQvpLineCount);
};

// Splits and classifies line n again from the area.
const CachedLine& RebuildCachedLine(Interpreter& ip, int n);

// Line n as the cache knows it, read afresh when the line was written since.
inline const CachedLine& FetchCachedLine(Interpreter& ip, int n) {
    if (!ip.lineCache) {
        ip.lineCache = std::make_shared<Interpreter::LineCache>();
    }
    const CachedLine& line = ip.lineCache->lines[n];
    if (line.valid && line.version == ip.area.versions[n]) {
        return line;
    }
    return RebuildCachedLine(ip, n);
}

// The plan of a split statement, or PlanKind::None when it needs its argument records: every word
// that the plan does not read must be one whose evaluation cannot fail or change anything.
StatementPlan PlanStatement(StatementKind kind, ControlWord control, const std::vector<Argument>& words);

// What running a plan gave.
enum class PlanResult : std::uint8_t {
    Fallback,  // nothing was done: the statement must go through its argument records
    Done,      // the statement ran; the flow is in the context
};

// Runs a plan (statement_plans.cpp). Nothing observable happens before it can tell it will finish,
// so a fallback leaves the statement for the general path, which also reports its errors.
PlanResult RunPlan(ProgramState& state, const CachedStatement& st, StatementContext& cx);

}  // namespace planorex
