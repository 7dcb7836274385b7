// The one program object: every piece of program state, owned in one place so that a test can
// build a fresh program. Procedures take what they need from it by reference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/system_values.h"
#include "platform/host.h"
#include "render/fonts.h"
#include "script/interpreter.h"
#include "ui/shell.h"

namespace planorex {

struct ProgramState {
    Host* host = nullptr;    // the desktop host or the headless host
    Shell* shell = nullptr;  // the window (or the headless stand-in) that shows things
    SystemValues values;
    Interpreter interpreter;
    FontSet fonts;
    // Program directory in stored form, ending with a backslash.
    std::string programDirectory;
    // Command-line parameters of the program: 0 is its own path.
    std::vector<std::string> parameters;
};

}  // namespace planorex
