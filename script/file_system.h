// The file system statements of scripts: os (copy, ren, del, md, rd), the line editing of a text
// file (ftxt) and the file dialogs of the functions foname and fsname.
#pragma once

#include "script/command_table.h"

namespace planorex {

// The temporary file of ftxt, in the current directory.
inline constexpr const char* kLineEditTempFile = "$$$.TMP";

// os, ftxt, foname and fsname (called by RegisterScriptFileCommands).
void RegisterFileSystemCommands(CommandTable& table);

}  // namespace planorex
