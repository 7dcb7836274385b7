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
        Variable,    // a letter variable or a number cell of the interpreter that made the plan
        Constant,    // a decimal, a fixed value or a word that is no value (0), its sign applied
        LetterCell,  // the number cell whose index is letter variable `letter` (checked when read)
    };
    Kind kind = Kind::Constant;
    bool negate = false;  // Variable, LetterCell: a leading '-'
    bool direct = false;  // the value is *source as it stands (AnchorPlans)
    char letter = 0;
    double constant = 0;
    // Where the value is read (Variable, Constant): the variable, or `constant` itself once the line
    // is complete (AnchorPlans).
    const double* source = nullptr;
    double* variable = nullptr;  // Variable
};

enum class PlanKind : std::uint8_t {
    None,    // the statement goes through its argument records
    Assign,  // target [op]= left [operator right]
    If,      // if left comparison right
    Jump,    // jmp / jmpr with a label or a numeric word
};

// The orders of two numbers, as bits: a condition is true for the orders in its set.
constexpr std::uint8_t kOrderLess = 1;
constexpr std::uint8_t kOrderGreater = 2;
constexpr std::uint8_t kOrderEqual = 4;
constexpr std::uint8_t kOrderUnordered = 8;  // a NaN on either side

struct StatementPlan {
    PlanKind kind = PlanKind::None;
    PlanOperand target;           // Assign: a Letter, Cell or LetterCell
    char compound = 0;            // Assign: the operator of `+=` and the like, 0 for `=`
    char op = 0;                  // Assign: the operator between left and right, 0 for none
    PlanOperand left;             // Assign, If; Jump: a numeric target
    PlanOperand right;            // Assign (with op), If
    std::uint8_t trueOrders = 0;  // If: the orders for which the condition holds
    bool thenJump = false;        // If: the next statement has a Jump plan, run at once when it holds
    bool relative = false;        // Jump: jmpr
    bool label = false;           // Jump: the target is a label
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
    // The version of the area's line this was made from; no line has the first value.
    std::uint64_t version = ~std::uint64_t{0};
    bool bang = false;      // the line started with `!`
    bool compiled = false;  // the line carries the compiled mark
    // The line runs nothing (labels, a comment, nothing at all): outside step mode the statement
    // loop only counts its statements (passiveCount).
    bool passive = false;
    std::uint16_t passiveCount = 0;
    std::string text;  // the line without its `!`
    std::vector<CachedStatement> statements;
};

struct Interpreter::LineCache {
    // Plans point at the variables of this interpreter.
    const Interpreter* owner = nullptr;
    std::vector<CachedLine> lines = std::vector<CachedLine>(kQvpLineCount);
};

// The cache of this interpreter, made anew when there is none or it was made for another one (an
// interpreter moved or copied).
Interpreter::LineCache& LineCacheOf(Interpreter& ip);

// Splits and classifies line n again from the area.
const CachedLine& RebuildCachedLine(Interpreter& ip, int n);

// Line n as the cache knows it (lines: LineCacheOf(ip).lines, which never move), read afresh when
// the line was written since.
inline const CachedLine& FetchCachedLine(Interpreter& ip, const CachedLine* lines, int n) {
    const CachedLine& line = lines[n];
    if (line.version == ip.area.versions[static_cast<std::size_t>(n)]) {
        return line;
    }
    return RebuildCachedLine(ip, n);
}

// The plan of a split statement, or PlanKind::None when it needs its argument records: every word
// that the plan does not read must be one whose evaluation cannot fail or change anything.
StatementPlan PlanStatement(Interpreter& ip, StatementKind kind, ControlWord control,
                            const std::vector<Argument>& words);
// Points the constant operands of the line's plans at their own constants and marks conditions
// followed by a jump; once the line's statements stay where they are.
void AnchorPlans(CachedLine& line);

}  // namespace planorex
