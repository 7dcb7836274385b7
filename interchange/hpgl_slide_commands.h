// The statements of the HPGL import and export and of the slide import.
#pragma once

namespace planorex {

struct CommandTable;

// hpglin, hpglout and lslide.
void RegisterHpglSlideCommands(CommandTable& table);

}  // namespace planorex
