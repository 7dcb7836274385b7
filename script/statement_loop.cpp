// The statement loop: fetches each line of the QVP area through the line cache, yields to the window
// before it, and runs its statements one after another (through their plans where they have one)
// until a jump, the end of the line or the end of the run.
#include <exception>
#include <memory>

#include "script/assignment.h"
#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/line_cache.h"
#include "script/program_state.h"
#include "script/statement_plans.h"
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

// How a line ended.
enum class LineEnd { Next, Jump, Normal, Error, Stopped, Quit };

// The statements of a fetched line, through their plans where they have one.
LineEnd RunLine(ProgramState& state, const CachedLine& line) {
    Interpreter& ip = state.interpreter;
    StatementContext cx;
    bool skipToElse = false;
    // The statement number lives here while plans run; whatever else may read it gets it first.
    int number = 0;
    const CachedStatement* st = line.statements.data();
    const CachedStatement* const end = std::to_address(line.statements.end());
    for (; st != end; ++st) {
        ++number;
        if (skipToElse) {
            if (!st->isElse && st->kind != StatementKind::EndOfLine) {
                continue;
            }
            skipToElse = false;
        }
        if (state.values.Switch(kStepMode) == 0) {
            // A plan reports nothing and waits for nothing. (Step mode shows every assignment's
            // value: the general path does that.)
            if (st->plan.kind != PlanKind::None) {
                const PlanResult result = RunPlan(state, *st);
                if (result == PlanResult::Next) {
                    continue;
                }
                if (result == PlanResult::SkipToElse) {
                    skipToElse = true;
                    continue;
                }
                if (result == PlanResult::Jump) {
                    ip.statementNumber = number;
                    return LineEnd::Jump;
                }
            }
        } else if (!line.compiled) {
            ip.statementNumber = number;
            StepWait(state);
            if (ip.stopRequest) {
                return LineEnd::Stopped;
            }
        }
        if (st->kind == StatementKind::EndOfLine) {
            break;
        }
        if (st->kind == StatementKind::Label) {
            continue;
        }
        cx.flow = StatementFlow::Next;
        ip.statementNumber = number;
        ExecuteStatement(state, *st, cx);
        // End of statement.
        if (ip.errorFlag) {
            ResetInterpreter(state);
            return LineEnd::Error;
        }
        // A statement that waited for typed input ends the run on a stop request.
        if (ip.endRunOnStop) {
            ip.endRunOnStop = false;
            if (ip.stopRequest) {
                return LineEnd::Stopped;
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
            return LineEnd::Normal;
        }
        if (cx.flow == StatementFlow::Quit) {
            return LineEnd::Quit;
        }
        return LineEnd::Jump;  // StatementFlow::Jump: the current line is the target
    }
    ip.statementNumber = number;
    return LineEnd::Next;
}

}  // namespace

RunEnd ExecuteProgram(ProgramState& state) {
    Interpreter& ip = state.interpreter;
    Interpreter::LineCache& cache = LineCacheOf(ip);
    // Set up by the window before any run and kept for its whole length.
    const bool* const dialogOpen = ip.hooks.dialogOpen;
    for (;;) {
        // Line fetch.
        const CachedLine& line = FetchCachedLine(ip, cache, ip.currentLine);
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
            if ((dialogOpen == nullptr || *dialogOpen) && ip.hooks.dialogTimeoutCheck) {
                ip.hooks.dialogTimeoutCheck(state);
            }
            if (state.host != nullptr) {
                state.host->ProcessMessages();
            }
            if (ip.stopRequest) {
                return RunEnd::Stopped;
            }
        }
        LineEnd end = LineEnd::Next;
        if (line.passive && state.values.Switch(kStepMode) == 0) {
            ip.statementNumber = line.passiveCount;
        } else {
            end = RunLine(state, line);
        }
        switch (end) {
            case LineEnd::Next:
                break;
            case LineEnd::Jump:
                continue;  // the current line is the target
            case LineEnd::Normal:
                return RunEnd::Normal;
            case LineEnd::Error:
                return RunEnd::Error;
            case LineEnd::Stopped:
                return RunEnd::Stopped;
            case LineEnd::Quit:
                return RunEnd::Quit;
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
