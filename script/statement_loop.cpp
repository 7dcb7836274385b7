// The statement loop: fetches each line of the QVP area through the line cache, yields to the window
// before it, and runs its statements one after another (through their plans where they have one)
// until a jump, the end of the line or the end of the run.
#include <exception>

#include "script/assignment.h"
#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/line_cache.h"
#include "script/program_state.h"
#include "ui/message_box.h"

namespace planorex {

namespace {

void LoadArguments(Interpreter& ip, const CachedStatement& st) {
    Arguments& args = ip.arguments;
    const std::size_t n = st.words.size();
    for (std::size_t i = 0; i < n; ++i) {
        args.word[i] = st.words[i];
    }
    args.count = static_cast<int>(n) - 1;
}

// A fault of the platform inside a command: the window's own error box, then the run ends as after
// an error.
void ReportFault(ProgramState& state, const char* what) {
    ShowErrorBox(state, what);
    state.interpreter.errorFlag = true;
}

// The statement through its argument records: split words evaluated, then dispatched.
void ExecuteStatement(ProgramState& state, const CachedStatement& st, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    LoadArguments(ip, st);
    try {
        EvaluateWords(state, ip.arguments);
        if (ip.errorFlag) {
            return;
        }
        switch (st.kind) {
            case StatementKind::Assignment:
                ExecuteAssignment(state, ip.arguments);
                break;
            case StatementKind::Control:
                ExecuteControl(state, cx, st.control);
                break;
            case StatementKind::Command: {
                Words words(state, ip.arguments);
                (*st.handler)(state, words);
                break;
            }
            default:
                // A word registered after the line was cached is found here.
                ExecuteArguments(state, cx);
                break;
        }
    } catch (const std::exception& fault) {
        ReportFault(state, fault.what());
    } catch (...) {
        ReportFault(state, "Fault in a command");
    }
}

}  // namespace

RunEnd ExecuteProgram(ProgramState& state) {
    Interpreter& ip = state.interpreter;
    for (;;) {
        // Line fetch.
        const CachedLine& line = FetchCachedLine(ip, ip.currentLine);
        ip.statementNumber = 0;
        ip.ifState = IfState::None;
        if (ip.firstProgramLine) {
            ip.firstProgramLine = false;
            if (!line.bang && !ip.menusDisabled) {
                ip.menusDisabled = true;
                if (state.shell != nullptr) {
                    state.shell->EnableMenus(false);
                }
            }
        }
        if (state.values.Switch(kYieldBeforeLine) != 0) {
            if (ip.hooks.dialogTimeoutCheck) {
                ip.hooks.dialogTimeoutCheck(state);
            }
            if (state.host != nullptr) {
                state.host->ProcessMessages();
            }
            if (ip.stopRequest) {
                return RunEnd::Stopped;
            }
        }
        StatementContext cx;
        bool skipToElse = false;
        const std::size_t count = line.statements.size();
        for (std::size_t i = 0; i < count; ++i) {
            const CachedStatement& st = line.statements[i];
            ++ip.statementNumber;
            if (skipToElse) {
                if (!st.isElse && st.kind != StatementKind::EndOfLine) {
                    continue;
                }
                skipToElse = false;
            }
            const bool stepping = state.values.Switch(kStepMode) != 0;
            if (stepping && !line.compiled) {
                StepWait(state);
                if (ip.stopRequest) {
                    return RunEnd::Stopped;
                }
            }
            if (st.kind == StatementKind::EndOfLine) {
                break;
            }
            if (st.kind == StatementKind::Label) {
                continue;
            }
            cx.flow = StatementFlow::Next;
            // Step mode shows every assignment's value: the general path does that.
            if (stepping || st.plan.kind == PlanKind::None ||
                RunPlan(state, st, cx) == PlanResult::Fallback) {
                ExecuteStatement(state, st, cx);
            }
            // End of statement.
            if (ip.errorFlag) {
                ResetInterpreter(state);
                return RunEnd::Error;
            }
            // A statement that waited for typed input ends the run on a stop request.
            if (ip.endRunOnStop) {
                ip.endRunOnStop = false;
                if (ip.stopRequest) {
                    return RunEnd::Stopped;
                }
            }
            if (cx.flow == StatementFlow::Next) {
                continue;
            }
            if (cx.flow == StatementFlow::SkipToElse) {
                skipToElse = true;
                continue;
            }
            if (cx.flow == StatementFlow::EndLine) {
                break;
            }
            if (cx.flow == StatementFlow::EndRun) {
                return RunEnd::Normal;
            }
            if (cx.flow == StatementFlow::Quit) {
                return RunEnd::Quit;
            }
            break;  // StatementFlow::Jump: the current line is the target
        }
        if (cx.flow == StatementFlow::Jump) {
            continue;
        }
        if (ip.currentLine >= kQvpLastLine) {
            ReportError(state, "End of QVP area");
            ResetInterpreter(state);
            return RunEnd::Error;
        }
        ++ip.currentLine;
    }
}

}  // namespace planorex
