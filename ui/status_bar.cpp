// The statement field of the status bar and the clicks on its panels.
#include "ui/status_bar.h"

#include "core/system_values.h"
#include "core/texts_file.h"
#include "script/interpreter.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

// Derives the text and hint of the statement field from the interpreter's state and turns clicks
// on the status panels into changes of system values or of the run itself. The text functions
// change nothing; only SetScriptPanel hands the text to the shell. A click is first sorted by
// panel: 0 and 1 are finished inside the switch, the others fall through to the code after it,
// which flips switches and may have the status line written again.
constexpr int kPickModeSwitch = 9;
constexpr int kCoordinatesShownSwitch = 14;
constexpr int kCoordinateFormSwitch = 17;

bool NavigationActive(const ProgramState& state) {
    for (bool active : state.input.navigationActive) {
        if (active) {
            return true;
        }
    }
    return false;
}

// A value other than 0 counts as on, so a switch holding 1 goes to 0 and one holding 0 goes to 1.
void Toggle(ProgramState& state, int number) {
    SetSystemValue(state.values, number, state.values.Switch(number) != 0 ? 0 : 1);
}

}  // namespace

std::string ScriptPanelText(const ProgramState& state, bool stepFlag) {
    const Interpreter& ip = state.interpreter;
    if (stepFlag) {
        if (ip.running && ip.currentLine >= 1) {
            std::string text = std::to_string(ip.currentLine) + ":" + std::to_string(ip.statementNumber);
            return text.substr(0, kStatementFieldLength);
        }
        return ":";
    }
    return ip.running ? "QVP" : "";
}

std::string ScriptPanelHint(const ProgramState& state) {
    std::string hint = Message(state, kMsgScriptPanelHint);
    if (state.interpreter.running) {
        hint += " (" + state.interpreter.programName + ")";
    }
    return hint;
}

void SetScriptPanel(ProgramState& state, bool stepFlag) {
    if (state.shell != nullptr) {
        state.shell->SetStatementField(ScriptPanelText(state, stepFlag));
    }
}

void StatusPanelClick(ProgramState& state, int panel, PanelButton button) {
    SystemValues& values = state.values;
    const bool left = button == PanelButton::Left;
    switch (panel) {
        case 0:
            if (left) {
                SetSystemValue(values, kSounds, 1);
                // Inside a run the end-of-command processing would take the level of the request a
                // statement waits for away from under it, and the statement would wait on for ever.
                if (!state.interpreter.running) {
                    EndOfCommand(state);
                }
            } else {
                SetSystemValue(values, kSounds, 0);
            }
            return;
        case 1:
            if (left) {
                ReleaseStep(state);
            } else {
                ToggleStepMode(state);
                // The switch is read only after the toggle, so the field follows the mode as it
                // now stands.
                SetScriptPanel(state, values.Switch(kStepMode) != 0);
            }
            return;
        default:
            break;
    }
    if (left) {
        if (values.Switch(kCoordinatesShownSwitch) != 0) {
            Toggle(state, kCoordinateFormSwitch);
        }
        return;
    }
    const WindowModes& modes = state.interpreter.modes;
    if (modes.pickModeEntered ||
        (modes.dragPreview && modes.dragPreviewKind == kInputScale && !NavigationActive(state))) {
        Toggle(state, kPickModeSwitch);
    }
    // The panel's own hook takes precedence and the one of the system values is only the fallback,
    // so at most one of them runs. This step is reached even when the condition above left the
    // switch alone.
    if (state.panels.hooks.refreshStatusLine) {
        state.panels.hooks.refreshStatusLine(state);
    } else if (values.hooks != nullptr) {
        values.hooks->RefreshStatusLine();
    }
}

}  // namespace planorex
