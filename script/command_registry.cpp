// Every subsystem's statement words and functions, gathered into one table.
#include "script/command_table.h"

namespace planorex {

void RegisterAllCommands(CommandTable& table) {
    RegisterViewCommands(table);
}

}  // namespace planorex
