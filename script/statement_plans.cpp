// Plans of the commonest statements, made once per line and run without argument records: numeric
// assignments of one operation (A = B + 1, 5# += A), numeric conditions (if I < 10) and jumps
// (jmp -@LOOP, jmpr 2). A plan reads only the words it needs, so it is made only when every other
// word of the statement evaluates without an effect; what could still go wrong at run time (an
// index out of range, a division by zero, a label that is nowhere) is left to the general path
// (statement_plans.h).
#include "script/statement_plans.h"

#include <string_view>

#include "script/assignment.h"
#include "script/line_cache.h"
#include "script/script_state.h"

namespace planorex {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The operand of a word whose evaluation has no effect, with whether the word has a numeric value
// (what an assignment's word 2 needs); false for quoted and $ words and for words the value parser
// reads under the current settings.
bool OperandOf(Interpreter& ip, const Argument& word, PlanOperand& out, bool& numeric) {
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
        if (index < 0 || index >= static_cast<std::int32_t>(ip.cells.size())) {
            return false;  // the general path reports it
        }
        out.kind = PlanOperand::Kind::Variable;
        out.variable = &ip.cells[static_cast<std::size_t>(index)];
        out.source = out.variable;
        return true;
    }
    if (word.form == WordForm::Letter) {
        out.kind = PlanOperand::Kind::Variable;
        out.variable = &ip.letters[static_cast<unsigned char>(word.letter)];
        out.source = out.variable;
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

// target [op]= left [operator right]: a letter or number-cell target, word 2 with a numeric value,
// and either nothing after it or a one-character operator and its right operand.
StatementPlan PlanAssignment(Interpreter& ip, const std::vector<Argument>& words) {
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
        plan.target.kind = PlanOperand::Kind::Variable;
        plan.target.variable = &ip.letters[static_cast<unsigned char>(target[0])];
        plan.target.source = plan.target.variable;
    } else if (target.size() < 2 || target.back() != '#' || !OperandOf(ip, words[0], plan.target, numeric) ||
               plan.target.kind == PlanOperand::Kind::Constant) {
        return plan;
    }
    if (op.size() == 2 && op[1] == '=' && IsNumericOperator(op[0])) {
        plan.compound = op[0];
    } else if (op != "=") {
        return plan;
    }
    if (!OperandOf(ip, words[2], plan.left, numeric) || !numeric) {
        return plan;
    }
    if (count == 4) {
        const std::string& between = words[3].text;
        if (between.size() != 1 || !IsNumericOperator(between[0]) ||
            !OperandOf(ip, words[4], plan.right, numeric)) {
            return plan;
        }
        plan.op = between[0];
    }
    plan.kind = PlanKind::Assign;
    return plan;
}

// if left comparison right, with numeric words and nothing after them.
StatementPlan PlanCondition(Interpreter& ip, const std::vector<Argument>& words) {
    StatementPlan plan;
    if (words.size() != 4) {
        return plan;
    }
    const std::string& op = words[2].text;
    if (op == "<") {
        plan.trueOrders = kOrderLess;
    } else if (op == ">") {
        plan.trueOrders = kOrderGreater;
    } else if (op == "<=") {
        plan.trueOrders = kOrderLess | kOrderEqual;
    } else if (op == ">=") {
        plan.trueOrders = kOrderGreater | kOrderEqual;
    } else if (op == "==" || op == "in") {
        plan.trueOrders = kOrderEqual;
    } else if (op == "!=") {
        plan.trueOrders = kOrderLess | kOrderGreater | kOrderUnordered;
    } else {
        return plan;
    }
    bool numeric = false;
    if (!OperandOf(ip, words[1], plan.left, numeric) || !OperandOf(ip, words[3], plan.right, numeric)) {
        return plan;
    }
    plan.kind = PlanKind::If;
    return plan;
}

// jmp / jmpr with one target word: a label, or a word with a numeric value.
StatementPlan PlanJump(Interpreter& ip, const std::vector<Argument>& words, bool relative) {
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
    if (!OperandOf(ip, words[1], plan.left, numeric)) {
        return plan;
    }
    plan.kind = PlanKind::Jump;
    return plan;
}

}  // namespace

StatementPlan PlanStatement(Interpreter& ip, StatementKind kind, ControlWord control,
                            const std::vector<Argument>& words) {
    if (kind == StatementKind::Assignment) {
        return PlanAssignment(ip, words);
    }
    if (kind != StatementKind::Control) {
        return {};
    }
    switch (control) {
        case ControlWord::If:
            return PlanCondition(ip, words);
        case ControlWord::Jmp:
            return PlanJump(ip, words, false);
        case ControlWord::Jmpr:
            return PlanJump(ip, words, true);
        default:
            return {};
    }
}

void AnchorPlans(CachedLine& line) {
    std::vector<CachedStatement>& statements = line.statements;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        StatementPlan& plan = statements[i].plan;
        for (PlanOperand* o : {&plan.target, &plan.left, &plan.right}) {
            if (o->kind == PlanOperand::Kind::Constant) {
                o->source = &o->constant;
            }
            o->direct = o->kind != PlanOperand::Kind::LetterCell && !o->negate;
        }
        plan.thenJump = plan.kind == PlanKind::If && i + 1 < statements.size() &&
                        statements[i + 1].plan.kind == PlanKind::Jump;
    }
}

}  // namespace planorex
