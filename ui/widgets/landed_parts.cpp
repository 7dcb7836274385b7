// The calls of the desktop window into pieces built beside it, with stand-ins until they land.
#include "ui/widgets/landed_parts.h"

#include "core/system_values.h"
#include "platform/codepage1250.h"
#include "platform/file_layer.h"
#include "script/interpreter.h"
#include "script/program_state.h"
#include "ui/file_names.h"

namespace planorex {

// Wraps calls into other pieces of the program so that the window code stays the same whichever
// way they are built. Each wrapper tests a compile-time switch from the header and either forwards
// the call or runs a small local substitute; with the switches off, as they are set there, the
// substitutes run. The last function puts the two script wrappers into the action table handed to
// the window. A branch that is not chosen must still compile, because these functions are not
// templates.
std::string HostPathOf(const std::string& storedName) {
    if constexpr (kHaveFileLayer) {
        return HostPath(storedName);
    } else {
        std::string path = storedName;
        if (path.size() >= 2 && path[1] == ':') {
            path.erase(0, 2);
        }
        for (char& c : path) {
            if (c == '\\') {
                c = '/';
            }
        }
        return Cp1250ToUtf8(path);
    }
}

std::string StoredNameOf(const std::string& hostPath) {
    if constexpr (kHaveFileLayer) {
        return StoredName(hostPath);
    } else {
        // Converts first, then turns slashes into backslashes. A drive removed by HostPathOf does
        // not come back: "C:\A.BMP" becomes "/A.BMP" there and "\A.BMP" here.
        std::string name = Utf8ToCp1250(hostPath);
        for (char& c : name) {
            if (c == '/') {
                c = '\\';
            }
        }
        return name;
    }
}

std::string ResolvedName(const ProgramState& state, const std::string& name, const std::string& extension) {
    std::string resolved = name;
    if constexpr (kHaveFileNames) {
        ResolveFileName(state, extension, resolved);
    } else {
        // Trims trailing blanks and control characters. The cast keeps letters above 127 from
        // counting as negative and being trimmed too.
        while (!resolved.empty() && static_cast<unsigned char>(resolved.back()) <= 32) {
            resolved.pop_back();
        }
        if (resolved.empty()) {
            return resolved;
        }
        // The directory is joined without a separator, so programDirectory has to end in one.
        if (resolved.size() < 2 || (resolved[0] != '\\' && resolved[1] != ':')) {
            resolved = state.programDirectory + resolved;
        }
        if (!extension.empty() && extension[0] == '.') {
            // Searching for separators as well as the dot protects dots in folder names: with
            // ".BMP", "C:\A.B\PLAN" becomes "C:\A.B\PLAN.BMP".
            std::size_t cut = resolved.find_last_of("\\:.");
            if (cut != std::string::npos && resolved[cut] == '.') {
                resolved.erase(cut);
            }
            if (extension.size() > 1) {
                resolved += extension;
            }
        }
    }
    return resolved;
}

void ResetValues(ProgramState& state) {
    if constexpr (kHaveSystemValueDefaults) {
        ResetSystemValues(state.values, state.shell);
    } else {
        state.values.hooks = state.shell;
    }
}

bool RunScriptByName(ProgramState& state, const std::string& name) {
    if constexpr (kHaveInterpreter) {
        return RunByName(state, name);
    } else {
        (void)state;
        (void)name;
        return false;
    }
}

bool RunScriptMenuLine(ProgramState& state, const std::string& file, int line) {
    if constexpr (kHaveInterpreter) {
        return RunMenuLine(state, file, line);
    } else {
        (void)state;
        (void)file;
        (void)line;
        return false;
    }
}

void CloseScriptFiles(ProgramState& state) {
    if constexpr (kHaveFileNames) {
        CloseOpenFiles(state);
    } else {
        (void)state;
    }
}

}  // namespace planorex

#include "ui/widgets/desktop_actions.h"

namespace planorex {

DesktopActions DefaultDesktopActions() {
    DesktopActions actions;
    actions.runScript = RunScriptByName;
    actions.runMenuLine = RunScriptMenuLine;
    return actions;
}

}  // namespace planorex
