// The command line: Enter and Escape, typed program names and the repeat of the last command.
#include "script/command_line.h"

#include "script/command_names.h"
#include "script/input_request.h"
#include "script/interpreter.h"
#include "script/navigation_buttons.h"
#include "script/program_state.h"
#include "script/typed_input.h"

namespace planorex {

void CommandLineEnter(ProgramState& state) {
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

void CommandLineEscape(ProgramState& state) {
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

void TypedLineEntered(ProgramState& state, const std::string& text) {
    if (state.shell != nullptr) {
        state.shell->SetCommandLine(text);
    }
    CommandLineEnter(state);
}

void RunTypedName(ProgramState& state, const std::string& text) {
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

void RepeatLastCommand(ProgramState& state) {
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
            RepeatFunctionButton(state, in.repeatCode);
            return;
    }
}

void ConnectHeadlessInput(ProgramState& state) {
    state.interpreter.hooks.typedLine = TypedLineEntered;
    state.interpreter.hooks.escape = CommandLineEscape;
}

}  // namespace planorex
