// The statements dxfin and dxfout.
#pragma once

namespace planorex {

struct CommandTable;

void RegisterDxfCommands(CommandTable& table);

}  // namespace planorex
