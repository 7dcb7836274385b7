// The interpreter's runs: the start of a run, the end of a run with the idle script, run by name and
// by menu line, the reset, the end-of-command processing and the error path. The statement loop,
// the line cache, conditions, labels and jumps, subroutines and the ending statements have files of
// their own.
#include "script/interpreter.h"

#include <chrono>
#include <string>

#include "script/control_commands.h"
#include "script/input_request.h"
#include "script/interpreter_internal.h"
#include "script/program_files.h"
#include "script/script_state.h"
#include "core/file_names.h"
#include "core/message_boxes.h"
#include "core/texts_file.h"

namespace planorex {

namespace {

constexpr int kIdleStatusMessage = 8;
constexpr int kCommandDoneSound = 1;

// Steps 2 to 4 of the start of a run (a new run, also the idle script within the same call).
void BeginRun(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    ip.savedModes = ip.modes;
    ip.modes.dragPreview = false;
    ip.stopRequest = false;
    ip.errorFlag = false;
    state.values.Switch(kYieldBeforeLine) = 1;
    ip.currentLine = 1;
    state.store.currentEntity = nullptr;
    ip.random.seed(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    for (ParameterSlot& slot : ip.slots) {
        slot.number = 0;
        slot.text.clear();
    }
    StartProgram(state);
}

void RestoreWindowModes(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    WindowModes& modes = ip.modes;
    const WindowModes& saved = ip.savedModes;
    modes.dragPreview = saved.dragPreview;
    modes.dragPreviewKind = saved.dragPreviewKind;
    modes.pickModeEntered = saved.pickModeEntered;
    bool anyFilter = false;
    for (bool f : modes.classFilters) {
        anyFilter = anyFilter || f;
    }
    if (!anyFilter) {
        modes.classFilters = saved.classFilters;
    }
    if (saved.removeMode) {
        modes.removeMode = true;
    }
    modes.pickButtonMode = saved.pickButtonMode;
    if (ip.hooks.selectionFieldChanged) {
        ip.hooks.selectionFieldChanged(state);
    }
}

}  // namespace

void StartProgram(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    state.values.Switch(kNormUpperCase) = 1;
    state.values.Switch(kKeepNoSingleEntity) = 0;
    state.values.Integer(kNumberFormat) = -1;
    ip.callStack.clear();
    ip.ifState = IfState::None;
    ip.selectPropertySwitch = false;
    ip.modes.classFilters.fill(false);
    ip.modes.removeMode = false;
    if (!ip.immediateRefresh) {
        ip.immediateRefresh = true;
        RefreshStalePanels(state);
    }
    ip.firstProgramLine = true;
    state.input.lastPointInThisRun = false;
}

void ReportError(ScriptState& state, const std::string& text) {
    Interpreter& ip = state.interpreter;
    if (state.shell != nullptr) {
        state.shell->SetStatusText(ip.programName);
    }
    // The error box beeps when switch 24 is on.
    ShowErrorBox(state, text + "\r\non QVP line " + std::to_string(ip.currentLine) + ":" +
                            std::to_string(ip.statementNumber));
    ip.errorFlag = true;
}

void Run(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    ip.running = true;
    state.startupDone = false;
    // What the run draws is never drawn under the inverting cursor: it comes back while the run
    // waits for input and when the run ends.
    if (state.input.hooks.hideFeedback) {
        state.input.hooks.hideFeedback(state);
    }
    if (ip.hooks.runStateChanged) {
        ip.hooks.runStateChanged(state);
    }
    const bool idleAtStart = ip.idleScriptRunning;
    state.input.baseLevel = state.input.level;
    ip.keepCommandLine = false;
    for (;;) {
        BeginRun(state);
        RunEnd end = ExecuteProgram(state);
        if (end == RunEnd::Error) {
            ip.lastRunFailed = true;
        }
        ip.callStack.clear();
        if (end == RunEnd::Quit) {
            // The program ends at once: no idle script, no end-of-command processing.
            ip.running = false;
            ip.idleScriptRunning = false;
            if (ip.hooks.quitProgram) {
                ip.hooks.quitProgram(state);
            }
            return;
        }
        CloseOpenFiles(state);
        if (end == RunEnd::Normal) {
            RestoreWindowModes(state);
        } else if (ip.hooks.closeScriptDialog) {
            ip.hooks.closeScriptDialog(state);
        }
        if (state.values.Switch(kStepMode) != 0) {
            SetSystemValue(state.values, kStepMode, 0);
        }
        state.values.Switch(kAskExistingBlocks) = 1;
        state.values.Switch(kKeysOnlyWhilePending) = 0;
        if (!ip.idleScriptRunning && !ip.suppressIdleScript &&
            LoadProgram(state, std::string(kIdleScript) + ".QVP", 1)) {
            ip.idleScriptRunning = true;
            continue;
        }
        break;
    }
    if (state.values.hooks != nullptr) {
        state.values.hooks->ShowCursor();
    }
    ip.running = false;
    if (ip.hooks.runStateChanged) {
        ip.hooks.runStateChanged(state);
    }
    if (ip.menusDisabled) {
        ip.menusDisabled = false;
        if (state.shell != nullptr) {
            state.shell->EnableMenus(true);
        }
    }
    if (!idleAtStart) {
        EndOfCommand(state);
    }
    ip.idleScriptRunning = false;
    ip.suppressIdleScript = false;
    ip.errorFlag = false;  // lastRunFailed keeps the outcome; errors outside a run report again
    state.startupDone = true;
}

bool RunByName(ScriptState& state, const std::string& name) {
    if (state.interpreter.running) {
        return false;
    }
    if (!LoadProgram(state, name + ".QVP", 1)) {
        return false;
    }
    Run(state);
    return true;
}

bool RunMenuLine(ScriptState& state, const std::string& file, int n) {
    if (state.interpreter.running) {
        return false;
    }
    if (!LoadLine(state, file, n)) {
        return false;
    }
    Run(state);
    return true;
}

void RequestStop(ScriptState& state) {
    state.interpreter.stopRequest = true;
}

void ResetInterpreter(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    CancelAllInput(state);
    if (ip.hooks.removeTemporaryMarks) {
        ip.hooks.removeTemporaryMarks(state);
    }
    if (state.shell != nullptr) {
        state.shell->SetStatusText("");
    }
    EndOfCommand(state);
    ip.stepRelease = true;
}

void EndOfCommand(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    PopInputLevel(state);
    if (state.shell != nullptr) {
        state.shell->SetPrompt("");
        if (!ip.keepCommandLine) {
            state.shell->SetCommandLine("");
        }
    }
    if (ip.hooks.autosave) {
        ip.hooks.autosave(state);
    }
    if (ip.hooks.dialogTimeoutCheck) {
        ip.hooks.dialogTimeoutCheck(state);
    }
    if (state.input.level > 0) {
        ResumeInput(state);
        return;
    }
    if (ip.running) {
        return;
    }
    if (!ip.idleScriptRunning && !ip.suppressIdleScript) {
        ip.idleScriptRunning = true;
        RunByName(state, kIdleScript);
        ip.idleScriptRunning = false;
    }
    if (ip.hooks.drawingSettled) {
        ip.hooks.drawingSettled(state);
    }
    if (state.shell != nullptr) {
        state.shell->SetStatusText(Message(state, kIdleStatusMessage));
    }
    if (state.values.Switch(kSounds) != 0 && ip.hooks.playSound) {
        ip.hooks.playSound(state, kCommandDoneSound);
    }
}

}  // namespace planorex
