// The command line's Enter and Escape: feed the pending request, or run a typed program name,
// or repeat the last command.
#pragma once

#include <string>

namespace planorex {

struct ProgramState;

// Enter on the command line (the text is the shell's command line).
void CommandLineEnter(ProgramState& state);
// Escape on the command line.
void CommandLineEscape(ProgramState& state);

// A typed line followed by Enter: the text goes on the command line, then Enter.
void TypedLineEntered(ProgramState& state, const std::string& text);

// Runs the program named by the text, or the program of the alias it is, or else COMMAND.
void RunTypedName(ProgramState& state, const std::string& text);

// Enter on an empty command line with nothing pending: the last command again by its repeat code.
void RepeatLastCommand(ProgramState& state);

// A run without a display: lines of standard input are typed lines, its end is Escape.
void ConnectHeadlessInput(ProgramState& state);

}  // namespace planorex
