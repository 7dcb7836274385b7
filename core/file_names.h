// File names as the program stores them, and the result of the last file operation.
#pragma once

#include <string>

namespace planorex {

struct CoreState;

// Removes characters of code 32 or less from the end, then from the start; upper case (code page
// 1250) when upperCase is set.
void TrimName(std::string& name, bool upperCase);

// Makes name absolute against the program directory and applies extension: ".DXF" replaces the
// name's extension, "." removes it, "" keeps it. Names are cut at 255 characters.
void ResolveFileName(const CoreState& state, const std::string& extension, std::string& name);

// Stores a file operation's result code into IoStatus (integer 77): 0 is success.
void SetIoStatus(CoreState& state, int code);
int IoStatus(const CoreState& state);

}  // namespace planorex
