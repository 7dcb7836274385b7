// The assignment statement: word 0 the target, word 1 the operator word ending in '=', the value
// from word 2 on. Numeric targets take one operation or a function; string targets ($) take the
// concatenation of the words or a string function.
#pragma once

#include <cstdint>
#include <string>

#include "script/words.h"

namespace planorex {

struct ScriptState;

void ExecuteAssignment(ScriptState& state, Arguments& args);

// The operators of a numeric assignment (A = B op C): + - * / % \ & | ^.
inline bool IsNumericOperator(char c) {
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

// left op right for the operators + - * / % \ & | ^; reports "Division by zero" or "Invalid
// operator" through the error path (the result is then 0 and ok false).
double ApplyBinaryOperator(ScriptState& state, double left, char op, double right, bool& ok);

enum class OperationResult : std::uint8_t { Done, DivisionByZero, InvalidOperator };

// left op right without a report: the rule ApplyBinaryOperator follows.
inline OperationResult BinaryOperation(double left, char op, double right, double& result) {
    switch (op) {
        case '+':
            result = left + right;
            return OperationResult::Done;
        case '-':
            result = left - right;
            return OperationResult::Done;
        case '*':
            result = left * right;
            return OperationResult::Done;
        case '/':
            if (right == 0) {
                return OperationResult::DivisionByZero;
            }
            result = left / right;
            return OperationResult::Done;
        case '%':
        case '\\': {
            std::int64_t a = TruncateToInteger(left);
            std::int64_t b = TruncateToInteger(right);
            if (b == 0) {
                return OperationResult::DivisionByZero;
            }
            result = static_cast<double>(op == '%' ? a % b : a / b);
            return OperationResult::Done;
        }
        case '&':
            result = TruncateToInteger(left) & TruncateToInteger(right);
            return OperationResult::Done;
        case '|':
            result = TruncateToInteger(left) | TruncateToInteger(right);
            return OperationResult::Done;
        case '^':
            result = TruncateToInteger(left) ^ TruncateToInteger(right);
            return OperationResult::Done;
        default:
            return OperationResult::InvalidOperator;
    }
}

}  // namespace planorex
