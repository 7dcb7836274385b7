// The view's statement words: cls, redraw, z+, z-, zall, zprev.
#pragma once

#include "script/command_table.h"

namespace planorex {

void RegisterViewCommands(CommandTable& table);

}  // namespace planorex
