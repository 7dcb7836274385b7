// The command line's Enter and Escape: feed the pending request, or run a typed program name,
// or repeat the last command.
#pragma once

#include <string>

namespace planorex {

struct ScriptState;

// Enter on the command line (the text is the shell's command line).
void CommandLineEnter(ScriptState& state);
// Escape on the command line.
void CommandLineEscape(ScriptState& state);

// A typed line followed by Enter: the text goes on the command line, then Enter.
void TypedLineEntered(ScriptState& state, const std::string& text);

// Runs the program named by the text, or the program of the alias it is, or else COMMAND.
void RunTypedName(ScriptState& state, const std::string& text);

// Enter on an empty command line with nothing pending: the last command again by its repeat code.
void RepeatLastCommand(ScriptState& state);

// A run without a display: lines of standard input are typed lines, its end is Escape.
void ConnectHeadlessInput(ScriptState& state);

}  // namespace planorex
