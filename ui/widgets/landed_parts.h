// Pieces of the program the desktop window calls into that are being built beside it. Each switch
// goes on once its piece is merged; until then the window uses the small stand-in next to the call.
#pragma once

#include <string>

namespace planorex {

struct ProgramState;

constexpr bool kHaveSystemValueDefaults = false;  // ResetSystemValues
constexpr bool kHaveInterpreter = false;          // RunByName, RunMenuLine
constexpr bool kHaveFileLayer = false;            // HostPath, StoredName
constexpr bool kHaveFileNames = false;            // ResolveFileName, CloseOpenFiles

// Stored name (code page 1250) to host path (UTF-8) and back, through the file layer once it is there.
std::string HostPathOf(const std::string& storedName);
std::string StoredNameOf(const std::string& hostPath);

// NAME resolved against the program directory with extension (".BMP", "" keeps the name's own).
std::string ResolvedName(const ProgramState& state, const std::string& name, const std::string& extension);

// Every system value to its default with the window's hooks.
void ResetValues(ProgramState& state);
// Runs NAME.QVP by name; false while a run is active or when there is no such program.
bool RunScriptByName(ProgramState& state, const std::string& name);
bool RunScriptMenuLine(ProgramState& state, const std::string& file, int line);
void CloseScriptFiles(ProgramState& state);

}  // namespace planorex
