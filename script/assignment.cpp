// Numeric and string assignments.
#include "script/assignment.h"

#include <cstdint>

#include "script/interpreter.h"
#include "script/number_text.h"
#include "script/script_state.h"
#include "script/value_parser.h"

namespace planorex {

namespace {

// Carries out one assignment statement whose words have already been evaluated. ExecuteAssignment
// checks the operator word, then passes on to the numeric or the string routine by the form of the
// target. Both work out the value from word 2 on, combine it with the target's old value for a
// compound operator, and store it last, so most errors leave the target as it was. Failures are
// reported through ReportError, and the interpreter's errorFlag tells whether a called function
// failed.
bool IsLetterWord(const std::string& t) {
    return t.size() == 1 && ((t[0] >= 'A' && t[0] <= 'Z') || (t[0] >= 'a' && t[0] <= 'z'));
}

bool StepModeShows(const ScriptState& state) {
    return state.values.switches[kStepMode] != 0 && state.shell != nullptr;
}

void ShowInStepMode(ScriptState& state, const std::string& text) {
    if (StepModeShows(state)) {
        state.shell->SetPrompt(text);
    }
}

void ShowNumberInStepMode(ScriptState& state, double value) {
    if (StepModeShows(state)) {
        state.shell->SetPrompt(NumberToText(value, state.values.integers[kNumberFormat - kIntegerBase]));
    }
}

// The current value of a numeric target: a letter variable or a number cell; otherwise what the
// word evaluated to.
double OldNumber(ScriptState& state, const Argument& target) {
    const std::string& t = target.text;
    if (IsLetterWord(t)) {
        return state.interpreter.letters[static_cast<unsigned char>(t[0])];
    }
    if (target.form != WordForm::Quoted && !t.empty() && t.back() == '#' && target.cellIndex >= 0 &&
        target.cellIndex < static_cast<int>(state.interpreter.cells.size())) {
        return state.interpreter.cells[target.cellIndex];
    }
    return target.value;
}

// A compound assignment ("A += 2") puts the target's current value on the left of its operator:
// false when the operator failed (the error is reported).
bool ApplyCompound(ScriptState& state, const Argument& target, char compound, double& value) {
    if (compound == 0) {
        return true;
    }
    bool ok = true;
    value = ApplyBinaryOperator(state, OldNumber(state, target), compound, value, ok);
    return ok;
}

void NumericAssignment(ScriptState& state, Words& words, char compound) {
    Arguments& args = words.args();
    const int count = args.count;
    double value = 0;
    if (words.HasNumericValue(2)) {
        value = words.Number(2);
        if (count >= 4 && words.IsNumberVariable(3)) {
            // Multiple assignment: target = word 2, then word 3 = word 4, word 5 = word 6, ...
            if (!ApplyCompound(state, args.word[0], compound, value)) {
                return;
            }
            words.SetNumber(0, value);
            for (int i = 3; i + 1 <= count; i += 2) {
                words.SetNumber(i, words.Number(i + 1));
            }
            ShowNumberInStepMode(state, value);
            return;
        }
        if (count >= 4) {
            const std::string& op = words.Word(3);
            if (op.size() != 1) {
                ReportError(state, "Invalid operator");
                return;
            }
            bool ok = true;
            value = ApplyBinaryOperator(state, value, op[0], words.Number(4), ok);
            if (!ok) {
                return;
            }
        }
    } else {
        std::string_view name = words.Word(2);
        bool negate = false;
        if (name.size() > 1 && (name.front() == '+' || name.front() == '-')) {
            negate = name.front() == '-';
            name.remove_prefix(1);
        }
        if (name == "sv") {
            value = GetSystemValue(state.values, words.Integer(3));
            if (count >= 5) {
                for (int i = 4; i + 1 <= count; i += 2) {
                    double v = GetSystemValue(state.values, words.Integer(i + 1));
                    words.SetNumber(i, negate ? -v : v);
                }
            }
        } else if (words.Quoted(2) || words.IsStringVariable(2)) {
            std::string text = words.TextFrom(2);
            ParsedValue parsed;
            std::int32_t& flag = state.values.Integer(kConversionFailed);
            if (ParseValue(text, state.values, parsed)) {
                value = parsed.value;
                flag = 0;
            } else {
                value = 0;
                flag = 1;
            }
        } else {
            auto it = state.interpreter.table.numericFunctions.find(std::string(name));
            if (it == state.interpreter.table.numericFunctions.end()) {
                ReportError(state, "Unknown function " + words.Word(2));
                return;
            }
            value = it->second(state, words);
        }
        if (state.interpreter.errorFlag) {
            return;
        }
        if (negate) {
            value = -value;
        }
    }
    if (!ApplyCompound(state, args.word[0], compound, value)) {
        return;
    }
    words.SetNumber(0, value);
    ShowNumberInStepMode(state, value);
}

void StringAssignment(ScriptState& state, Words& words, char compound) {
    std::string value;
    if (words.Quoted(2) || words.IsStringVariable(2) || words.HasNumericValue(2)) {
        value = words.TextFrom(2);
    } else {
        auto it = state.interpreter.table.stringFunctions.find(words.Word(2));
        if (it == state.interpreter.table.stringFunctions.end()) {
            ReportError(state, "Unknown function " + words.Word(2));
            return;
        }
        value = it->second(state, words);
        if (state.interpreter.errorFlag) {
            return;
        }
    }
    if (compound != 0) {
        std::string old = words.Text(0);
        switch (compound) {
            case '+':
                value = old + value;
                break;
            case '/':
                value = old + "\r\n" + value;
                break;
            case '-':
                value += old;
                break;
            case '*':
                value += "\r\n" + old;
                break;
            default:
                ReportError(state, "Invalid operator");
                return;
        }
        if (value.size() > kMaxIntermediateText) {
            value.resize(kMaxIntermediateText);
        }
    }
    words.SetText(0, value);
    ShowInStepMode(state, value);
}

// A decimal beyond the value limit as the assignment's value (A = 1E20, 900$ = 2E19) is a number
// that the parser rejects: 0, with the conversion flag set, as a text that does not convert.
void TakeRejectedDecimal(ScriptState& state, Arguments& args) {
    if (args.count < 2) {
        return;
    }
    Argument& word = args.word[2];
    if (word.numeric || word.form == WordForm::Quoted || word.suffix != 0 || !IsDecimalSyntax(word.text)) {
        return;
    }
    word.value = 0;
    word.integer = 0;
    word.numeric = true;
    state.values.Integer(kConversionFailed) = 1;
}

}  // namespace

double ApplyBinaryOperator(ScriptState& state, double left, char op, double right, bool& ok) {
    double result = 0;
    switch (BinaryOperation(left, op, right, result)) {
        case OperationResult::Done:
            ok = true;
            return result;
        case OperationResult::DivisionByZero:
            ok = false;
            ReportError(state, "Division by zero");
            return 0;
        case OperationResult::InvalidOperator:
            break;
    }
    ok = false;
    ReportError(state, "Invalid operator");
    return 0;
}

void ExecuteAssignment(ScriptState& state, Arguments& args) {
    if (state.interpreter.errorFlag) {
        return;  // evaluating the words already failed
    }
    Words words(state, args);
    const std::string& op = words.Word(1);
    char compound = 0;
    if (op.size() == 2 && op[1] == '=') {
        compound = op[0];
    } else if (op != "=") {
        ReportError(state, "Invalid operator");
        return;
    }
    TakeRejectedDecimal(state, args);
    const std::string& target = words.Word(0);
    bool stringTarget = !target.empty() && target.back() == '$' && args.word[0].form != WordForm::Quoted;
    if (stringTarget) {
        if (compound != 0 && compound != '+' && compound != '/' && compound != '-' && compound != '*') {
            ReportError(state, "Invalid operator");
            return;
        }
        StringAssignment(state, words, compound);
    } else {
        if (compound != 0 && !IsNumericOperator(compound)) {
            ReportError(state, "Invalid operator");
            return;
        }
        NumericAssignment(state, words, compound);
    }
}

}  // namespace planorex
