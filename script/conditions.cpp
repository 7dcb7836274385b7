// Conditions: if (with its `or` and `in` forms), else and the multi-way jump on.
#include <string>
#include <utility>

#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/script_state.h"

namespace planorex {

namespace {

bool IsTextWord(const std::string& word) {
    return !word.empty() && (word.back() == '$' || word.front() == '"');
}

// Removes n words from position first on, the later ones moving down.
void RemoveWords(Arguments& args, int first, int n) {
    for (int i = first; i + n <= args.count; ++i) {
        std::swap(args.word[i], args.word[i + n]);
    }
    args.count = args.count - n < first - 1 ? first - 1 : args.count - n;
}

bool Equal(Words& words, int a, int b, bool textual) {
    if (textual) {
        return words.Text(a) == words.Text(b);
    }
    return words.Number(a) == words.Number(b);
}

}  // namespace

void IfStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    Words words(state, args);
    for (;;) {
        if (args.count < 3) {
            ReportError(state, "Invalid condition");
            return;
        }
        const std::string& op = args.word[2].text;
        bool textual = IsTextWord(args.word[1].text) || IsTextWord(args.word[3].text);
        int order = 0;  // <0, 0, >0
        if (textual) {
            int c = words.Text(1).compare(words.Text(3));
            order = c < 0 ? -1 : c > 0 ? 1 : 0;
        } else {
            double a = args.word[1].value;
            double b = args.word[3].value;
            order = a < b ? -1 : a > b ? 1 : a == b ? 0 : 2;  // 2: unordered
        }
        bool result = false;
        bool in = false;
        if (op == "<") {
            result = order == -1;
        } else if (op == ">") {
            result = order == 1;
        } else if (op == "<=") {
            result = order == -1 || order == 0;
        } else if (op == ">=") {
            result = order == 1 || order == 0;
        } else if (op == "==") {
            result = order == 0;
        } else if (op == "!=") {
            result = order != 0;
        } else if (op == "in") {
            result = order == 0;
            in = true;
        } else {
            ReportError(state, "Invalid condition");
            return;
        }
        if (ip.errorFlag) {
            return;
        }
        if (result) {
            ip.ifState = IfState::True;
            return;
        }
        ip.ifState = IfState::False;
        if (args.count >= 4 && args.word[4].text == "or") {
            RemoveWords(args, 1, 4);
            continue;
        }
        if (in && args.count >= 4) {
            RemoveWords(args, 3, 1);
            continue;
        }
        cx.flow = StatementFlow::SkipToElse;
        return;
    }
}

void OnStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    Words words(state, args);
    for (;;) {
        if (args.count < 3) {
            ReportError(state, "Invalid condition");
            return;
        }
        bool textual = IsTextWord(args.word[1].text) || IsTextWord(args.word[2].text);
        bool equal = Equal(words, 1, 2, textual);
        if (ip.errorFlag) {
            return;
        }
        if (equal) {
            Jump(state, cx, args.word[3], true);
            return;
        }
        if (args.count > 3) {
            RemoveWords(args, 2, 2);
            continue;
        }
        cx.flow = StatementFlow::EndLine;
        return;
    }
}

void ElseStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    switch (ip.ifState) {
        case IfState::None:
            ReportError(state, "else without if");
            return;
        case IfState::True:
            cx.flow = StatementFlow::EndLine;
            return;
        case IfState::False:
            ip.ifState = IfState::None;
            if (ip.arguments.count >= 1) {
                RemoveWords(ip.arguments, 0, 1);
                const std::string& first = ip.arguments.word[0].text;
                if (!first.empty() && first.front() == '/') {
                    cx.flow = StatementFlow::EndLine;  // the rest of the line is a comment
                } else if (first.empty() || first.front() != '@') {
                    ExecuteArguments(state, cx);
                }
            }
            return;
    }
}
}  // namespace planorex
