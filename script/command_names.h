// The names a user types on the command line: the delivered command list (COMMANDS.TXT in the
// program directory: a program name, its short aliases and a line of help), the aliases it
// defines, Tab completion, and the one-line answer to a word that names nothing.
#pragma once

#include <string>
#include <vector>

namespace planorex {

struct ScriptState;

inline constexpr char kCommandListFile[] = "COMMANDS.TXT";

// One line of the command list: "LINE L Line: a start point, then end points". The second word
// holds the aliases parted by commas, or "-" for none; a line starting with "/" is a comment.
struct CommandEntry {
    std::string name;
    std::vector<std::string> aliases;
    std::string description;
};

// The entries of a command list's text (lines ended by CR LF or LF).
std::vector<CommandEntry> ParseCommandList(const std::string& text);
// The command list of the program directory; empty when there is none.
std::vector<CommandEntry> ReadCommandList(const ScriptState& state);

// The program name an alias stands for (compared without regard to case), or empty.
std::string AliasTarget(const std::vector<CommandEntry>& list, const std::string& word);

// The first word of a typed line (up to a blank or ";").
std::string FirstTypedWord(const std::string& text);
// The command line's answer to a typed word that is no program, alias or statement (the
// interpreter gives it when COMMAND meets the typed word as an unknown statement).
std::string UnknownCommandText(const std::string& word);

// Every name a typed command can start with: the list's names and aliases and the programs of the
// program directory, in upper case, sorted, each once.
std::vector<std::string> TypedCommandNames(const ScriptState& state);
// Tab on the command line: the typed text completed to the longest name start that all matching
// names share (the text unchanged when it holds a blank or nothing matches); matches receives the
// names that start with it.
std::string CompleteCommandName(const std::vector<std::string>& names, const std::string& typed,
                                std::vector<std::string>& matches);
// Tab on the command line of the program: completes the command line's text and shows the
// choices on the prompt when there are several. Nothing while an input request is pending.
void CompleteCommandLine(ScriptState& state);

}  // namespace planorex
