// A fresh program on the headless host for the expression tests: statements run through the split
// and the assignment; error boxes are collected by the headless shell.
#pragma once

#include <string>

#include "platform/headless_host.h"
#include "script/assignment.h"
#include "script/functions.h"
#include "script/words.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"

namespace planorex {

struct ExpressionProgram {
    HeadlessHost host;
    HeadlessShell shell;
    ProgramState state;
    Arguments args;

    ExpressionProgram() {
        shell.printMessages = false;
        state.host = &host;
        state.shell = &shell;
        ResetSystemValues(state.values, &shell);
        state.values.Integer(kNumberFormat) = -1;
        RegisterExpressionFunctions(state.interpreter.table);
    }

    // Runs one assignment statement (blanks as written; ';' is not a separator here).
    void Assign(const std::string& statement) {
        state.interpreter.errorFlag = false;
        SplitStatement(state, statement, args);
        ExecuteAssignment(state, args);
    }
    // Splits a statement and gives its word operations.
    Words Split(const std::string& statement) {
        state.interpreter.errorFlag = false;
        SplitStatement(state, statement, args);
        return Words(state, args);
    }

    double& Letter(char c) { return state.interpreter.letters[static_cast<unsigned char>(c)]; }
    double& Cell(int n) { return state.interpreter.cells[n]; }
    std::string Line(int n) { return std::string(state.interpreter.area.Text(n)); }
    // The text of the first error box since the last call, without the line and statement part.
    std::string TakeError() {
        if (shell.shownMessages.empty()) {
            return std::string();
        }
        std::string text = shell.shownMessages.front();
        shell.shownMessages.clear();
        std::size_t end = text.find_first_of("\r\n");
        return end == std::string::npos ? text : text.substr(0, end);
    }
};

}  // namespace planorex
