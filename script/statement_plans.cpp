// Plans of the commonest statements, made once per line and run without argument records: numeric
// assignments of one operation (A = B + 1, 5# += A), numeric conditions (if I < 10) and jumps
// (jmp -@LOOP, jmpr 2). A plan reads only the words it needs, so it is made only when every other
// word of the statement evaluates without an effect; when anything could go wrong at run time (an
// index out of range, a division by zero, a label that is nowhere) it leaves the statement to the
// general path, which reports the error as ever.
#include <string_view>

#include "script/assignment.h"
#include "script/line_cache.h"
#include "script/program_state.h"

namespace planorex {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsNumericOperator(char c) {
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
        case '\\':
        case '&':
        case '|':
        case '^':
            return true;
        default:
            return false;
    }
}

// The operand of a word whose evaluation has no effect, with whether the word has a numeric value
// (what an assignment's word 2 needs); false for quoted and $ words and for words the value parser
// reads under the current settings.
bool OperandOf(const Argument& word, PlanOperand& out, bool& numeric) {
    out = PlanOperand{};
    numeric = true;
    switch (word.form) {
        case WordForm::Quoted:
        case WordForm::General:
            return false;
        case WordForm::Decimal:
            out.kind = PlanOperand::Kind::Constant;
            out.constant = word.constant;
            return true;
        case WordForm::Letter:
        case WordForm::Constant:
        case WordForm::NoValue:
            break;
    }
    if (word.suffix == '$') {
        return false;
    }
    out.negate = word.negate;
    if (word.suffix == '#') {
        if (word.form == WordForm::Letter) {
            out.kind = PlanOperand::Kind::LetterCell;
            out.letter = word.letter;
            return true;
        }
        const std::int32_t index = word.form == WordForm::Constant ? TruncateToInteger(word.constant) : 0;
        if (index < 0 || index >= kQvpLineCount) {
            return false;  // the general path reports it
        }
        out.kind = PlanOperand::Kind::Cell;
        out.cell = index;
        return true;
    }
    if (word.form == WordForm::Letter) {
        out.kind = PlanOperand::Kind::Letter;
        out.letter = word.letter;
        return true;
    }
    // A fixed value, or a word that is no value (0, and not numeric); the sign is applied now.
    numeric = word.form == WordForm::Constant;
    const double v = word.form == WordForm::Constant ? word.constant : 0.0;
    out.kind = PlanOperand::Kind::Constant;
    out.constant = word.negate ? -v : v;
    out.negate = false;
    return true;
}

// The value of an operand; false when a letter's cell index is outside 0..999.
inline bool ReadOperand(const Interpreter& ip, const PlanOperand& o, double& value) {
    double v = 0;
    switch (o.kind) {
        case PlanOperand::Kind::Constant:
            value = o.constant;
            return true;
        case PlanOperand::Kind::Letter:
            v = ip.letters[static_cast<unsigned char>(o.letter)];
            break;
        case PlanOperand::Kind::Cell:
            v = ip.cells[static_cast<std::size_t>(o.cell)];
            break;
        case PlanOperand::Kind::LetterCell: {
            const std::int32_t index = TruncateToInteger(ip.letters[static_cast<unsigned char>(o.letter)]);
            if (index < 0 || index >= static_cast<std::int32_t>(ip.cells.size())) {
                return false;
            }
            v = ip.cells[static_cast<std::size_t>(index)];
            break;
        }
    }
    value = o.negate ? -v : v;
    return true;
}

// Where an assignment stores; null when a letter's cell index is outside 0..999.
inline double* TargetOf(Interpreter& ip, const PlanOperand& o) {
    switch (o.kind) {
        case PlanOperand::Kind::Letter:
            return &ip.letters[static_cast<unsigned char>(o.letter)];
        case PlanOperand::Kind::Cell:
            return &ip.cells[static_cast<std::size_t>(o.cell)];
        case PlanOperand::Kind::LetterCell: {
            const std::int32_t index = TruncateToInteger(ip.letters[static_cast<unsigned char>(o.letter)]);
            if (index < 0 || index >= static_cast<std::int32_t>(ip.cells.size())) {
                return nullptr;
            }
            return &ip.cells[static_cast<std::size_t>(index)];
        }
        case PlanOperand::Kind::Constant:
            break;
    }
    return nullptr;
}

// target [op]= left [operator right]: a letter or number-cell target, word 2 with a numeric value,
// and either nothing after it or a one-character operator and its right operand.
StatementPlan PlanAssignment(const std::vector<Argument>& words) {
    StatementPlan plan;
    const int count = static_cast<int>(words.size()) - 1;
    if (count != 2 && count != 4) {
        return plan;
    }
    const std::string& target = words[0].text;
    const std::string& op = words[1].text;
    bool numeric = false;
    if (words[0].form == WordForm::Quoted || words[0].negate) {
        return plan;
    }
    if (target.size() == 1 && IsAsciiLetter(target[0])) {
        plan.target.kind = PlanOperand::Kind::Letter;
        plan.target.letter = target[0];
    } else if (target.size() < 2 || target.back() != '#' || !OperandOf(words[0], plan.target, numeric) ||
               plan.target.kind == PlanOperand::Kind::Constant) {
        return plan;
    }
    if (op.size() == 2 && op[1] == '=' && IsNumericOperator(op[0])) {
        plan.compound = op[0];
    } else if (op != "=") {
        return plan;
    }
    if (!OperandOf(words[2], plan.left, numeric) || !numeric) {
        return plan;
    }
    if (count == 4) {
        const std::string& between = words[3].text;
        if (between.size() != 1 || !IsNumericOperator(between[0]) ||
            !OperandOf(words[4], plan.right, numeric)) {
            return plan;
        }
        plan.op = between[0];
    }
    plan.kind = PlanKind::Assign;
    return plan;
}

// if left comparison right, with numeric words and nothing after them.
StatementPlan PlanCondition(const std::vector<Argument>& words) {
    StatementPlan plan;
    if (words.size() != 4) {
        return plan;
    }
    const std::string& op = words[2].text;
    if (op == "<") {
        plan.comparison = Comparison::Less;
    } else if (op == ">") {
        plan.comparison = Comparison::Greater;
    } else if (op == "<=") {
        plan.comparison = Comparison::LessEqual;
    } else if (op == ">=") {
        plan.comparison = Comparison::GreaterEqual;
    } else if (op == "==" || op == "in") {
        plan.comparison = Comparison::Equal;
    } else if (op == "!=") {
        plan.comparison = Comparison::NotEqual;
    } else {
        return plan;
    }
    bool numeric = false;
    if (!OperandOf(words[1], plan.left, numeric) || !OperandOf(words[3], plan.right, numeric)) {
        return plan;
    }
    plan.kind = PlanKind::If;
    return plan;
}

// jmp / jmpr with one target word: a label, or a word with a numeric value.
StatementPlan PlanJump(const std::vector<Argument>& words, bool relative) {
    StatementPlan plan;
    if (words.size() != 2) {
        return plan;
    }
    plan.relative = relative;
    if (IsLabelTarget(words[1].text)) {
        plan.label = true;
        plan.kind = PlanKind::Jump;
        return plan;
    }
    bool numeric = false;
    if (!OperandOf(words[1], plan.left, numeric)) {
        return plan;
    }
    plan.kind = PlanKind::Jump;
    return plan;
}

PlanResult RunAssign(Interpreter& ip, const StatementPlan& plan) {
    double value = 0;
    if (!ReadOperand(ip, plan.left, value)) {
        return PlanResult::Fallback;
    }
    if (plan.op != 0) {
        double right = 0;
        if (!ReadOperand(ip, plan.right, right) ||
            BinaryOperation(value, plan.op, right, value) != OperationResult::Done) {
            return PlanResult::Fallback;
        }
    }
    double* target = TargetOf(ip, plan.target);
    if (target == nullptr) {
        return PlanResult::Fallback;
    }
    if (plan.compound != 0 &&
        BinaryOperation(*target, plan.compound, value, value) != OperationResult::Done) {
        return PlanResult::Fallback;
    }
    *target = value;
    return PlanResult::Done;
}

PlanResult RunCondition(Interpreter& ip, const StatementPlan& plan, StatementContext& cx) {
    double a = 0;
    double b = 0;
    if (!ReadOperand(ip, plan.left, a) || !ReadOperand(ip, plan.right, b)) {
        return PlanResult::Fallback;
    }
    bool result = false;
    switch (plan.comparison) {
        case Comparison::Less:
            result = a < b;
            break;
        case Comparison::Greater:
            result = a > b;
            break;
        case Comparison::LessEqual:
            result = a < b || a == b;
            break;
        case Comparison::GreaterEqual:
            result = a > b || a == b;
            break;
        case Comparison::Equal:
            result = a == b;
            break;
        case Comparison::NotEqual:
            result = !(a == b);
            break;
    }
    if (result) {
        ip.ifState = IfState::True;
    } else {
        ip.ifState = IfState::False;
        cx.flow = StatementFlow::SkipToElse;
    }
    return PlanResult::Done;
}

PlanResult RunJump(Interpreter& ip, const CachedStatement& st, StatementContext& cx) {
    const StatementPlan& plan = st.plan;
    int line = 0;
    if (plan.label) {
        if (plan.labelGeneration != ip.area.generation || plan.labelFrom != ip.currentLine) {
            plan.labelLine = FindLabel(ip.area, st.words[1].text, ip.currentLine);
            plan.labelGeneration = ip.area.generation;
            plan.labelFrom = ip.currentLine;
        }
        line = plan.labelLine;
        if (line == 0) {
            return PlanResult::Fallback;
        }
    } else {
        double value = 0;
        if (!ReadOperand(ip, plan.left, value)) {
            return PlanResult::Fallback;
        }
        const std::int64_t target =
            static_cast<std::int64_t>(TruncateToInteger(value)) + (plan.relative ? ip.currentLine : 0);
        if (target < 1 || target > kQvpLastLine) {
            return PlanResult::Fallback;
        }
        line = static_cast<int>(target);
    }
    ip.currentLine = line;
    cx.flow = StatementFlow::Jump;
    return PlanResult::Done;
}

}  // namespace

StatementPlan PlanStatement(StatementKind kind, ControlWord control, const std::vector<Argument>& words) {
    if (kind == StatementKind::Assignment) {
        return PlanAssignment(words);
    }
    if (kind != StatementKind::Control) {
        return {};
    }
    switch (control) {
        case ControlWord::If:
            return PlanCondition(words);
        case ControlWord::Jmp:
            return PlanJump(words, false);
        case ControlWord::Jmpr:
            return PlanJump(words, true);
        default:
            return {};
    }
}

PlanResult RunPlan(ProgramState& state, const CachedStatement& st, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    switch (st.plan.kind) {
        case PlanKind::Assign:
            return RunAssign(ip, st.plan);
        case PlanKind::If:
            return RunCondition(ip, st.plan, cx);
        case PlanKind::Jump:
            return RunJump(ip, st, cx);
        case PlanKind::None:
            break;
    }
    return PlanResult::Fallback;
}

}  // namespace planorex
