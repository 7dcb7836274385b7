// Labels and jumps: a label is a statement @name that starts a line; jmp and jmpr go to a label
// searched from line 1 (@name) or from the current line up or down (-@name, +@name), or to a line
// number.
#include <string>
#include <string_view>

#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/script_state.h"

namespace planorex {

namespace {

bool LineStartsWithLabel(const QvpArea& area, int n, std::string_view label) {
    std::string_view text = area.Text(n);
    if (text.size() < label.size() || text.compare(0, label.size(), label) != 0) {
        return false;
    }
    return text.size() == label.size() || text[label.size()] == kStatementSeparator;
}

}  // namespace

bool IsLabelTarget(std::string_view text) {
    return !text.empty() && (text[0] == '@' || (text.size() >= 2 && text[1] == '@'));
}

std::string_view LabelName(std::string_view text) {
    return text[0] == '@' ? text : text.substr(1);
}

int FindLabel(const QvpArea& area, std::string_view text, int currentLine) {
    const bool fromTop = text[0] == '@';
    const std::string_view label = LabelName(text);
    const int step = !fromTop && text[0] == '-' ? -1 : 1;
    const int last = step < 0 ? 1 : kQvpLastLine;
    for (int n = fromTop ? 1 : currentLine;; n += step) {
        if (LineStartsWithLabel(area, n, label)) {
            return n;
        }
        if (n == last) {
            return 0;
        }
    }
}

void Jump(ScriptState& state, StatementContext& cx, const Argument& target, bool relative) {
    Interpreter& ip = state.interpreter;
    const std::string& text = target.text;
    int line = 0;
    if (IsLabelTarget(text)) {
        line = FindLabel(ip.area, text, ip.currentLine);
        if (line == 0) {
            ReportError(state, "Jump to undeclared label " + std::string(LabelName(text)));
            return;
        }
    } else {
        std::int64_t target64 = static_cast<std::int64_t>(target.integer) + (relative ? ip.currentLine : 0);
        if (target64 < 1 || target64 > kQvpLastLine) {
            ReportError(state, "Jump out of QVP area");
            return;
        }
        line = static_cast<int>(target64);
    }
    ip.currentLine = line;
    cx.flow = StatementFlow::Jump;
}

}  // namespace planorex
