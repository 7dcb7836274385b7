// The assignment statement: word 0 the target, word 1 the operator word ending in '=', the value
// from word 2 on. Numeric targets take one operation or a function; string targets ($) take the
// concatenation of the words or a string function.
#pragma once

#include <string>

#include "script/words.h"

namespace planorex {

struct ScriptState;

void ExecuteAssignment(ScriptState& state, Arguments& args);

// left op right for the operators + - * / % \ & | ^; reports "Division by zero" or "Invalid
// operator" through the error path (the result is then 0 and ok false).
double ApplyBinaryOperator(ScriptState& state, double left, char op, double right, bool& ok);

}  // namespace planorex
