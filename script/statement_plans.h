// Running the plans of the line cache: inline, since the statement loop runs them for every
// statement that has one. Nothing observable happens before a plan can tell it will finish, so a
// fallback leaves the statement to the general path, which also reports its errors.
#pragma once

#include "script/assignment.h"
#include "script/line_cache.h"
#include "script/script_state.h"

// The plan runners are a few instructions each and run in the innermost loop of the interpreter.
#define PLANOREX_PLAN_INLINE [[gnu::always_inline]] inline

namespace planorex {

// What running a plan gave.
enum class PlanResult : std::uint8_t {
    Next,        // the statement ran; on with the next one
    SkipToElse,  // a condition was false
    Jump,        // the current line is the target
    NextJumped,  // a condition held and the jump after it went: the current line is its target
    Fallback,    // nothing was done: the statement must go through its argument records
};

namespace plan_detail {

// The number cell named by a letter variable; null when its index is outside 0..999.
inline double* LetterCell(Interpreter& ip, char letter) {
    const std::int32_t index = TruncateToInteger(ip.letters[static_cast<unsigned char>(letter)]);
    if (index < 0 || index >= static_cast<std::int32_t>(ip.cells.size())) {
        return nullptr;
    }
    return &ip.cells[static_cast<std::size_t>(index)];
}

// The value of a negated operand or of a letter's cell; false when the cell index is outside 0..999.
inline bool ReadOperandSlowly(Interpreter& ip, const PlanOperand& o, double& value) {
    const double* source = o.source;
    if (o.kind == PlanOperand::Kind::LetterCell) {
        source = LetterCell(ip, o.letter);
        if (source == nullptr) {
            return false;
        }
    }
    value = o.negate ? -*source : *source;
    return true;
}

// The value of an operand; false when a letter's cell index is outside 0..999.
PLANOREX_PLAN_INLINE bool ReadOperand(Interpreter& ip, const PlanOperand& o, double& value) {
    if (o.direct) [[likely]] {
        value = *o.source;
        return true;
    }
    return ReadOperandSlowly(ip, o, value);
}

// Where an assignment stores; null when a letter's cell index is outside 0..999.
PLANOREX_PLAN_INLINE double* TargetOf(Interpreter& ip, const PlanOperand& o) {
    return o.kind == PlanOperand::Kind::Variable ? o.variable : LetterCell(ip, o.letter);
}

// left op right; false for a division by zero (left to the general path to report).
PLANOREX_PLAN_INLINE bool Operate(double left, char op, double right, double& result) {
    if (op == '+') {
        result = left + right;
        return true;
    }
    if (op == '-') {
        result = left - right;
        return true;
    }
    return BinaryOperation(left, op, right, result) == OperationResult::Done;
}

PLANOREX_PLAN_INLINE PlanResult RunAssign(Interpreter& ip, const StatementPlan& plan) {
    double value = 0;
    if (!ReadOperand(ip, plan.left, value)) {
        return PlanResult::Fallback;
    }
    if (plan.op != 0) {
        double right = 0;
        if (!ReadOperand(ip, plan.right, right) || !Operate(value, plan.op, right, value)) {
            return PlanResult::Fallback;
        }
    }
    double* target = TargetOf(ip, plan.target);
    if (target == nullptr) {
        return PlanResult::Fallback;
    }
    if (plan.compound != 0 && !Operate(*target, plan.compound, value, value)) {
        return PlanResult::Fallback;
    }
    *target = value;
    return PlanResult::Next;
}

PLANOREX_PLAN_INLINE PlanResult RunCondition(Interpreter& ip, const StatementPlan& plan) {
    double a = 0;
    double b = 0;
    if (!ReadOperand(ip, plan.left, a) || !ReadOperand(ip, plan.right, b)) {
        return PlanResult::Fallback;
    }
    const std::uint8_t order = a < b    ? kOrderLess
                               : a > b  ? kOrderGreater
                               : a == b ? kOrderEqual
                                        : kOrderUnordered;
    if ((order & plan.trueOrders) != 0) {
        ip.ifState = IfState::True;
        return PlanResult::Next;
    }
    ip.ifState = IfState::False;
    return PlanResult::SkipToElse;
}

PLANOREX_PLAN_INLINE PlanResult RunJump(Interpreter& ip, const CachedStatement& st) {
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
    return PlanResult::Jump;
}

}  // namespace plan_detail

// Runs a plan; st is one of its line's statements.
PLANOREX_PLAN_INLINE PlanResult RunPlan(ScriptState& state, const CachedStatement& st) {
    Interpreter& ip = state.interpreter;
    if (st.plan.kind == PlanKind::Assign) {
        return plan_detail::RunAssign(ip, st.plan);
    }
    if (st.plan.kind == PlanKind::If) {
        const PlanResult result = plan_detail::RunCondition(ip, st.plan);
        // if ...;jmp: the jump at once (when it falls back, the statement loop meets it again).
        if (result == PlanResult::Next && st.plan.thenJump &&
            plan_detail::RunJump(ip, (&st)[1]) == PlanResult::Jump) {
            return PlanResult::NextJumped;
        }
        return result;
    }
    if (st.plan.kind == PlanKind::Jump) {
        return plan_detail::RunJump(ip, st);
    }
    return PlanResult::Fallback;
}

}  // namespace planorex

#undef PLANOREX_PLAN_INLINE
