// Message n of the texts file (line n + 1), the texts every message box and status text quotes by
// number. The texts file reader supplies it; until a texts table is loaded every message is empty.
#pragma once

#include <string>

namespace planorex {

struct ProgramState;

const std::string& Message(const ProgramState& state, int n);

}  // namespace planorex
