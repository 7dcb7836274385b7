// The statement loop: fetches each line of the QVP area through the line cache, yields to the window
// before it, and runs its statements one after another (through their plans where they have one)
// until a jump, the end of the line or the end of the run.
#include <exception>
#include <memory>

#include "script/assignment.h"
#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/line_cache.h"
#include "script/script_state.h"
#include "script/statement_plans.h"
#include "core/message_boxes.h"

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
void ReportFault(ScriptState& state, const char* what) {
    ShowErrorBox(state, what);
    state.interpreter.errorFlag = true;
}

// The statement through its argument records: split words evaluated, then dispatched.
void ExecuteStatement(ScriptState& state, const CachedStatement& st, StatementContext& cx) {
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

// What the statement loop does after a statement that went the slow way.
enum class After : std::uint8_t { Next, SkipToElse, EndLine, Jump, Normal, Error, Stopped, Quit };

// A statement without a plan, or any statement in step mode: the step-mode wait, the end of the
// line, a label, or the statement through its argument records and the end of statement.
[[gnu::noinline]] After SlowStatement(ScriptState& state, const CachedLine& line, const CachedStatement& st,
                                      int number) {
    Interpreter& ip = state.interpreter;
    ip.statementNumber = number;
    if (state.values.Switch(kStepMode) != 0 && !line.compiled) {
        StepWait(state);
        if (ip.stopRequest) {
            return After::Stopped;
        }
    }
    if (st.kind == StatementKind::EndOfLine) {
        return After::EndLine;
    }
    if (st.kind == StatementKind::Label) {
        return After::Next;
    }
    StatementContext cx;
    ExecuteStatement(state, st, cx);
    // End of statement.
    if (ip.errorFlag) {
        ResetInterpreter(state);
        return After::Error;
    }
    // A statement that waited for typed input ends the run on a stop request.
    if (ip.endRunOnStop) {
        ip.endRunOnStop = false;
        if (ip.stopRequest) {
            return After::Stopped;
        }
    }
    switch (cx.flow) {
        case StatementFlow::Next:
            return After::Next;
        case StatementFlow::SkipToElse:
            return After::SkipToElse;
        case StatementFlow::EndLine:
            return After::EndLine;
        case StatementFlow::EndRun:
            return After::Normal;
        case StatementFlow::Quit:
            return After::Quit;
        case StatementFlow::Jump:
            break;
    }
    return After::Jump;  // the current line is the target
}

}  // namespace

// Kept out of Run, so that the loop has the registers to itself.
[[gnu::noinline]] RunEnd ExecuteProgram(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    const CachedLine* const lines = LineCacheOf(ip).lines.data();
    // Set up by the window before any run and kept for its whole length. Without the dialog's flag
    // the time-out is checked before every line.
    static const bool kAlways = true;
    const bool* const dialogOpen = ip.hooks.dialogOpen != nullptr ? ip.hooks.dialogOpen : &kAlways;
    for (;;) {
        // Line fetch.
        const CachedLine& line = FetchCachedLine(ip, lines, ip.currentLine);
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
            if (*dialogOpen && ip.hooks.dialogTimeoutCheck) {
                ip.hooks.dialogTimeoutCheck(state);
            }
            if (state.host != nullptr) {
                state.host->ProcessMessages();
            }
            if (ip.stopRequest) {
                return RunEnd::Stopped;
            }
        }
        bool jumped = false;
        if (line.passive && state.values.Switch(kStepMode) == 0) {
            ip.statementNumber = line.passiveCount;
        } else {
            // The statement number lives here while plans run; whatever else may read it gets it
            // first.
            int number = 0;
            bool skipToElse = false;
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
                // A plan reports nothing and waits for nothing. (Step mode shows every assignment's
                // value: the general path does that.)
                if (st->plan.kind != PlanKind::None && state.values.Switch(kStepMode) == 0) {
                    const PlanResult result = RunPlan(state, *st);
                    if (result == PlanResult::Next) {
                        continue;
                    }
                    if (result == PlanResult::SkipToElse) {
                        skipToElse = true;
                        continue;
                    }
                    if (result == PlanResult::Jump) {
                        jumped = true;
                        break;
                    }
                    if (result == PlanResult::NextJumped) {
                        ++number;
                        jumped = true;
                        break;
                    }
                }
                const After after = SlowStatement(state, line, *st, number);
                if (after == After::Next) {
                    continue;
                }
                if (after == After::SkipToElse) {
                    skipToElse = true;
                    continue;
                }
                if (after == After::EndLine) {
                    break;
                }
                if (after == After::Jump) {
                    jumped = true;
                    break;
                }
                ip.statementNumber = number;
                switch (after) {
                    case After::Normal:
                        return RunEnd::Normal;
                    case After::Error:
                        return RunEnd::Error;
                    case After::Stopped:
                        return RunEnd::Stopped;
                    default:
                        return RunEnd::Quit;
                }
            }
            ip.statementNumber = number;
        }
        if (jumped) {
            continue;  // the current line is the target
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
