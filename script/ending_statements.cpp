// Ending statements: stop, null, end, quit and compile.
#include <string>

#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/program_files.h"
#include "script/script_state.h"
#include "core/file_names.h"
#include "core/message_boxes.h"

namespace planorex {

void StopStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    Words words(state, ip.arguments);
    std::string text;
    if (words.Word(1) == "null") {
        ip.suppressIdleScript = true;
        text = words.TextFrom(2);
    } else {
        text = words.TextFrom(1);
    }
    if (!text.empty()) {
        ip.stopText = text;
        ip.keepCommandLine = true;
        if (state.shell != nullptr) {
            state.shell->SetCommandLine(text);
        }
    }
    cx.flow = StatementFlow::EndRun;
}

void QuitStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    CloseOpenFiles(state);
    if (state.values.Switch(kHideOpenDrawing) != 0 && ip.hooks.restoreDrawingFile) {
        ip.hooks.restoreDrawingFile(state);
    }
    if (ip.hooks.closeScriptDialog) {
        ip.hooks.closeScriptDialog(state);
    }
    ip.quitRequested = true;
    cx.flow = StatementFlow::Quit;
}

void CompileStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    Words words(state, ip.arguments);
    std::string name = words.TextFrom(1);
    int lines = 0;
    if (!CompileProgram(state, name, lines)) {
        ReportError(state, "Can't compiled " + name);
        return;
    }
    ShowInformationBox(state, std::to_string(lines) + " lines compiled in " + name);
    cx.flow = StatementFlow::EndRun;
}

// Resets and clears the saved window modes that the end of the run would give back.
void NullStatement(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    ResetInterpreter(state);
    ip.savedModes.dragPreview = false;
    ip.savedModes.pickModeEntered = false;
    ip.savedModes.pickButtonMode = 0;
}

// Saves the drawing under its current name, then ends the program as quit does.
void EndStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    if (ip.hooks.saveDrawing) {
        ip.hooks.saveDrawing(state);
    }
    QuitStatement(state, cx);
}

}  // namespace planorex
