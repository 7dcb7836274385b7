// Step mode: before each statement of a line that is not compiled, the interpreter shows where it
// is, shows the value of the name watched on the command line and waits for the statement field.
#include <string>

#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/number_text.h"
#include "script/script_state.h"
#include "script/value_parser.h"

namespace planorex {

namespace {

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The index part of N# and N$: a number or a letter variable.
bool IndexOf(ScriptState& state, std::string_view text, int& index) {
    double value = 0;
    if (text.size() == 1 && IsLetter(text[0])) {
        value = state.interpreter.letters[static_cast<unsigned char>(text[0])];
    } else if (!ParseDecimal(text, value)) {
        return false;
    }
    index = TruncateToInteger(value);
    return true;
}

// The value of a watched name as the prompt shows it; false when the text names nothing.
bool WatchedValue(ScriptState& state, const std::string& text, std::string& shown) {
    Interpreter& ip = state.interpreter;
    int format = state.values.Integer(kNumberFormat);
    if (text.size() == 1 && IsLetter(text[0])) {
        shown = NumberToText(ip.letters[static_cast<unsigned char>(text[0])], format);
        return true;
    }
    if (text.size() >= 2 && (text.back() == '#' || text.back() == '$')) {
        int index = 0;
        if (!IndexOf(state, std::string_view(text).substr(0, text.size() - 1), index) || index < 0 ||
            index > kQvpLastLine) {
            return false;
        }
        shown = text.back() == '#' ? NumberToText(ip.cells[index], format) : ip.area.Variable(index);
        return true;
    }
    double number = 0;
    if (ParseDecimal(text, number) && number >= 0 && number <= kLastSystemValue &&
        number == static_cast<int>(number)) {
        shown = NumberToText(GetSystemValue(state.values, static_cast<int>(number)), format);
        return true;
    }
    return false;
}

void ShowWatch(ScriptState& state) {
    if (state.shell == nullptr) {
        return;
    }
    std::string shown;
    if (!WatchedValue(state, state.shell->CommandLine(), shown)) {
        shown.clear();
    }
    state.shell->SetPrompt(shown);
}

}  // namespace

void StepWait(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    ip.stepWaiting = true;
    ip.stepRelease = false;
    if (state.shell != nullptr) {
        state.shell->SetStatementField(std::to_string(ip.currentLine) + ":" +
                                       std::to_string(ip.statementNumber));
        state.shell->SetCommandLine(ip.watchedText);
    }
    ShowWatch(state);
    while (!ip.stepRelease && !ip.stopRequest && state.values.Switch(kStepMode) != 0 &&
           state.host != nullptr) {
        state.host->WaitMessage();
        ShowWatch(state);
    }
    if (state.shell != nullptr) {
        ip.watchedText = state.shell->CommandLine().substr(0, 6);
    }
    ip.stepWaiting = false;
}

void ReleaseStep(ScriptState& state) {
    state.interpreter.stepRelease = true;
}

void ToggleStepMode(ScriptState& state) {
    SetSystemValue(state.values, kStepMode, state.values.Switch(kStepMode) != 0 ? 0 : 1);
}

}  // namespace planorex
