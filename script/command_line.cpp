// The command line: Enter and Escape, typed program names and the repeat of the last command.
#include "script/command_line.h"

#include "script/command_names.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/script_state.h"
#include "script/typed_input.h"

namespace planorex {

void CommandLineEnter(ScriptState& state) {
    InputState& in = state.input;
    Interpreter& ip = state.interpreter;
    const std::string text = state.shell != nullptr ? state.shell->CommandLine() : std::string();
    if (InputPending(state)) {
        InputRequest* r = TopRequest(state);
        if (r->kind == kInputText) {
            in.waitDone[kInputText] = true;
            return;
        }
        EnterTypedText(state, text);
        return;
    }
    if (ip.stepWaiting) {
        if (ip.hooks.stepWatchEnter) {
            ip.hooks.stepWatchEnter(state);
        }
        return;
    }
    if (ip.running) {
        return;
    }
    if (!text.empty()) {
        in.repeatCode = kRepeatTypedName;
        in.repeatText = text;
        RunTypedName(state, text);
        return;
    }
    RepeatLastCommand(state);
}

void CommandLineEscape(ScriptState& state) {
    InputState& in = state.input;
    if (InputPending(state)) {
        InputRequest* r = TopRequest(state);
        if (r->kind == kInputText) {
            in.waitDone[kInputText] = true;
            RequestStop(state);
            return;
        }
        if (state.interpreter.modes.pickModeEntered && in.hooks.undoLastPickHighlight) {
            in.hooks.undoLastPickHighlight(state);
        }
        PointEntered(state, 1, false, false);
        return;
    }
    if (state.interpreter.running) {
        RequestStop(state);
    }
}

void TypedLineEntered(ScriptState& state, const std::string& text) {
    if (state.shell != nullptr) {
        state.shell->SetCommandLine(text);
    }
    CommandLineEnter(state);
}

void RunTypedName(ScriptState& state, const std::string& text) {
    Interpreter& ip = state.interpreter;
    if (ip.running || RunByName(state, text)) {
        return;
    }
    // A short alias of the command list runs its program; any other text goes to COMMAND, which
    // runs it as a statement; a first word that is no statement gets one line on the prompt.
    const std::string target = AliasTarget(ReadCommandList(state), text);
    if (!target.empty() && RunByName(state, target)) {
        return;
    }
    ip.typedCommandWord = FirstTypedWord(text);
    ip.unknownTypedWord.clear();
    RunByName(state, "COMMAND");
    ip.typedCommandWord.clear();
    if (!ip.unknownTypedWord.empty() && state.shell != nullptr) {
        // After the run's end, which clears the prompt: the answer stays until the next prompt.
        state.shell->SetCommandLine("");
        state.shell->SetPrompt(UnknownCommandText(ip.unknownTypedWord));
    }
    ip.unknownTypedWord.clear();
}

void RepeatLastCommand(ScriptState& state) {
    InputState& in = state.input;
    Interpreter& ip = state.interpreter;
    if (ip.running) {
        return;
    }
    switch (in.repeatCode) {
        case 0:
            return;
        case kRepeatTypedName:
            if (state.shell != nullptr) {
                state.shell->SetCommandLine(in.repeatText);
            }
            RunTypedName(state, in.repeatText);
            return;
        case kRepeatMenuLine:
            ip.programName = "QVM";
            ip.area.Set(1, in.repeatText);
            Run(state);
            return;
        default:
            // Codes 1 and 2 repeat the navigation buttons, the others the edit buttons.
            if (in.hooks.repeatNavigation && in.hooks.repeatNavigation(state, in.repeatCode)) {
                return;
            }
            if (in.hooks.repeatButton) {
                in.hooks.repeatButton(state, in.repeatCode);
            }
            return;
    }
}

void ConnectHeadlessInput(ScriptState& state) {
    state.interpreter.hooks.typedLine = TypedLineEntered;
    state.interpreter.hooks.escape = CommandLineEscape;
}

}  // namespace planorex
