// Dispatch of a statement: the control words the interpreter carries out itself, and a statement
// dispatched by its words (assignment, control word or command).
#include <string>
#include <string_view>

#include "script/assignment.h"
#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/script_state.h"

namespace planorex {

bool IsControlWord(const std::string& word) {
    return ControlWordOf(word) != ControlWord::None;
}

ControlWord ControlWordOf(std::string_view word) {
    if (word.size() < 2 || word.size() > 7) {
        return ControlWord::None;
    }
    switch (word[0]) {
        case 'i':
            return word == "if" ? ControlWord::If : ControlWord::None;
        case 'e':
            return word == "else" ? ControlWord::Else : word == "end" ? ControlWord::End : ControlWord::None;
        case 'o':
            return word == "on" ? ControlWord::On : ControlWord::None;
        case 'j':
            return word == "jmp"    ? ControlWord::Jmp
                   : word == "jmpr" ? ControlWord::Jmpr
                   : word == "jsr"  ? ControlWord::Jsr
                                    : ControlWord::None;
        case 'c':
            return word == "call"      ? ControlWord::Call
                   : word == "compile" ? ControlWord::Compile
                                       : ControlWord::None;
        case 'r':
            return word == "ret" ? ControlWord::Ret : word == "run" ? ControlWord::Run : ControlWord::None;
        case 's':
            return word == "stop" ? ControlWord::Stop : ControlWord::None;
        case 'n':
            return word == "null" ? ControlWord::Null : ControlWord::None;
        case 'q':
            return word == "quit" ? ControlWord::Quit : ControlWord::None;
        default:
            return ControlWord::None;
    }
}

void ExecuteControl(ScriptState& state, StatementContext& cx, ControlWord control) {
    Interpreter& ip = state.interpreter;
    switch (control) {
        case ControlWord::If:
            IfStatement(state, cx);
            break;
        case ControlWord::Else:
            ElseStatement(state, cx);
            break;
        case ControlWord::On:
            OnStatement(state, cx);
            break;
        case ControlWord::Jmp:
            Jump(state, cx, ip.arguments.count >= 1 ? ip.arguments.word[1] : Argument{}, false);
            break;
        case ControlWord::Jmpr:
            Jump(state, cx, ip.arguments.count >= 1 ? ip.arguments.word[1] : Argument{}, true);
            break;
        case ControlWord::Call:
            CallStatement(state, cx, true);
            break;
        case ControlWord::Jsr:
            CallStatement(state, cx, false);
            break;
        case ControlWord::Ret:
            RetStatement(state, cx);
            break;
        case ControlWord::Run:
            RunStatement(state, cx);
            break;
        case ControlWord::Stop:
            StopStatement(state, cx);
            break;
        case ControlWord::Null:
            NullStatement(state);
            break;
        case ControlWord::End:
            EndStatement(state, cx);
            break;
        case ControlWord::Quit:
            QuitStatement(state, cx);
            break;
        case ControlWord::Compile:
            CompileStatement(state, cx);
            break;
        case ControlWord::None:
            break;
    }
}

void ExecuteArguments(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    if (args.count >= 1 && !args.word[1].text.empty() && args.word[1].text.back() == '=' &&
        args.word[1].form != WordForm::Quoted) {
        ExecuteAssignment(state, args);
        return;
    }
    const std::string& word0 = args.word[0].text;
    ControlWord control = args.word[0].form == WordForm::Quoted ? ControlWord::None : ControlWordOf(word0);
    if (control != ControlWord::None) {
        ExecuteControl(state, cx, control);
        return;
    }
    auto it = ip.table.commands.find(word0);
    if (it == ip.table.commands.end()) {
        if (!ip.typedCommandWord.empty() && word0 == ip.typedCommandWord) {
            // A typed word that names no program, alias or statement: the run ends as at a stop
            // (a user's slip, not a fault of a program), and the command line says so.
            ip.unknownTypedWord = word0;
            cx.flow = StatementFlow::EndRun;
            return;
        }
        ReportError(state, "Unknown command " + word0);
        return;
    }
    Words words(state, args);
    it->second(state, words);
}
}  // namespace planorex
