// What both program fuzzers do with a program once it is loaded: every statement split and its words
// evaluated as the interpreter does before it runs one, and the program compiled and read back, which
// must give the same lines.
#pragma once

#include <string>

namespace planorex::fuzz {

class FuzzProgram;

// Splits and evaluates every statement of the loaded lines; then compiles the program file `name`
// (which now holds the compiled form, unless nothing was left to hide) and loads that into a fresh
// program. Aborts when the lines read back differ from those compiled.
void CheckLoadedProgram(FuzzProgram& fuzz, const std::string& name);

}  // namespace planorex::fuzz
