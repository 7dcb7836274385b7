// The script words of the edit commands (copy, move, rotate, scale, stretch, erase, explode,
// change, block, purge, killdup), of undo (u, ud) and the point-to-point function trfr.
#pragma once

namespace planorex {

struct CommandTable;

void RegisterEditCommands(CommandTable& table);

}  // namespace planorex
