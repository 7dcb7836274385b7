// The statements and functions that ask for input: `input`, `fptp` (statement and function),
// `getd`, `getl`, `sketch`, `osnap`, `hcp`; the waiting of `insert` without a position and the
// interactive forms of the edit commands.
#pragma once

#include <string>

#include "script/command_table.h"

namespace planorex {

struct EditorState;

void RegisterInputCommands(CommandTable& table);

// `insert` with fewer than six words: asks for the position (a kind-15 request, prompt message 127
// and the block name, sound 35) and waits. True when a point was given (reals 773, 774); false when
// the request was cancelled or the run is stopping.
bool AskInsertPosition(EditorState& state, const std::string& blockName);

// The interactive form of `copy`, `move`, `rotate`, `scale` or `stretch` (fewer words than the
// word form needs): presses the command's button, begins its request, runs its preparation and
// waits until the request ends. False for another word.
bool InteractiveEditForm(EditorState& state, Words& words, const std::string& command);

}  // namespace planorex
