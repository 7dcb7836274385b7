// The script words that create entities and act on the current entity, the drawing-wide words
// (load, save, blocks, statistics, the value block's tables) and the entity functions.
#pragma once

#include <string_view>

namespace planorex {

struct CommandTable;
struct EditorState;
struct EntityRecord;

// Registers every word of this file and of drawing_commands.cpp and entity_functions.cpp.
void RegisterEntityCommands(CommandTable& table);
void RegisterDrawingCommands(CommandTable& table);
void RegisterEntityFunctions(CommandTable& table);

// Replaces the short string whose length byte is at body offset `offset` of the current entity by
// `text`: in place when the length is the same, otherwise through a new record that takes the old
// one's place in the entity list. False (nothing changed) when memory ran out.
bool ReplaceCurrentString(EditorState& state, int offset, std::string_view text);

}  // namespace planorex
