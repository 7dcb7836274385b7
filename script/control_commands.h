// The statements on variables, system values, the prompt and the beep: sv, set, get, swp, print,
// apmsg and mbeep.
#pragma once

#include "script/command_table.h"

namespace planorex {

struct ScriptState;

void RegisterControlCommands(CommandTable& table);

// Brings the panels marked stale while the immediate refresh was off up to date.
void RefreshStalePanels(ScriptState& state);

}  // namespace planorex
