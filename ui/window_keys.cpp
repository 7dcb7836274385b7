// The usual keys of the main window and the key labels of the menu items.
#include "ui/window_keys.h"

#include <algorithm>
#include <cctype>

#include "core/file_names.h"
#include "edit/undo_history.h"
#include "platform/file_layer.h"
#include "script/interpreter.h"
#include "script/program_files.h"
#include "ui/key_input.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

constexpr int kGridKey = 378;
constexpr int kOrthogonalKey = 379;
constexpr int kSnapKey = 380;

struct KeyName {
    WindowKeyAction action;
    int vk;
    bool shift;
    const char* program;  // run by name; null for the built-in actions
    const char* label;
};

constexpr KeyName kKeys[] = {
    {WindowKeyAction::New, 'N', false, "NEW", "Ctrl+N"},
    {WindowKeyAction::Open, 'O', false, "OPEN", "Ctrl+O"},
    {WindowKeyAction::Save, 'S', false, "SAVE", "Ctrl+S"},
    {WindowKeyAction::SaveAs, 'S', true, "SAVEAS", "Ctrl+Shift+S"},
    {WindowKeyAction::Print, 'P', false, "PRINT", "Ctrl+P"},
    {WindowKeyAction::Undo, 'Z', false, nullptr, "Ctrl+Z"},
    {WindowKeyAction::Redo, 'Y', false, nullptr, "Ctrl+Y"},
    {WindowKeyAction::Redo, 'Z', true, nullptr, "Ctrl+Y"},
    {WindowKeyAction::SelectAll, 'A', false, nullptr, "Ctrl+A"},
};

const KeyName* KeyOf(WindowKeyAction action) {
    for (const KeyName& key : kKeys) {
        if (key.action == action) {
            return &key;
        }
    }
    return nullptr;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Runs one statement line as a command of its own, as a menu line runs.
bool RunLine(ProgramState& state, const std::string& line) {
    Interpreter& ip = state.interpreter;
    if (ip.running || InputPending(state)) {
        return false;
    }
    ip.area.Set(1, line);
    ip.programName.clear();
    Run(state);
    return true;
}

bool Step(ProgramState& state, WindowKeyAction action) {
    return action == WindowKeyAction::Undo ? UndoStep(state) : RedoStep(state);
}

std::string FunctionKeyName(int vk) {
    if (vk >= kVkF1 && vk <= kVkF12) {
        return "F" + std::to_string(vk - kVkF1 + 1);
    }
    return {};
}

}  // namespace

WindowKeyAction WindowKeyOf(const ProgramState& state, int vk, KeyModifiers modifiers,
                            const std::string& commandLine) {
    if (modifiers.alt) {
        return WindowKeyAction::None;
    }
    if (!modifiers.ctrl) {
        const bool erases = vk == kVkDelete && !modifiers.shift && commandLine.empty() &&
                            state.values.reals[kSelectedCount - kRealBase] > 0;
        return erases ? WindowKeyAction::EraseSelection : WindowKeyAction::None;
    }
    for (const KeyName& key : kKeys) {
        if (key.vk == vk && key.shift == modifiers.shift) {
            return key.action;
        }
    }
    return WindowKeyAction::None;
}

WindowKeyResult RunWindowKey(ProgramState& state, int vk, KeyModifiers modifiers,
                             const std::string& commandLine) {
    const WindowKeyAction action = WindowKeyOf(state, vk, modifiers, commandLine);
    WindowKeyResult result;
    if (action == WindowKeyAction::None) {
        return result;
    }
    result.consumed = true;
    Interpreter& ip = state.interpreter;
    // A site's own key macro comes first.
    const std::string macro = KeyMacroName(vk, modifiers);
    if (!macro.empty() && !ip.running && RunByName(state, macro)) {
        return result;
    }
    switch (action) {
        case WindowKeyAction::Undo:
        case WindowKeyAction::Redo:
            if (ip.running || InputPending(state)) {
                // The command ends as with Escape; its last step is noted when it has ended.
                CommandLineKeyPress(state, 27, kVkEscapeKey, false);
                result.later = true;
                return result;
            }
            Step(state, action);
            EndOfCommand(state);
            return result;
        case WindowKeyAction::SelectAll:
            RunLine(state, "sel 0 0 1");
            return result;
        case WindowKeyAction::EraseSelection:
            RunLine(state, "erase");
            return result;
        default:
            if (ip.running || InputPending(state)) {
                // Saving or opening in the middle of a command: the command ends first.
                CommandLineKeyPress(state, 27, kVkEscapeKey, false);
                result.later = true;
                return result;
            }
            RunByName(state, KeyOf(action)->program);
            return result;
    }
}

bool RunWindowKeyLater(ProgramState& state, WindowKeyAction action) {
    if (state.interpreter.running || InputPending(state)) {
        return false;
    }
    if (action == WindowKeyAction::Undo || action == WindowKeyAction::Redo) {
        Step(state, action);
        EndOfCommand(state);
    } else if (const KeyName* key = KeyOf(action); key != nullptr && key->program != nullptr) {
        RunByName(state, key->program);
    }
    return true;
}

std::string MenuKeyLabel(const ProgramState& state, const std::string& menuLine) {
    const std::string line = Trimmed(menuLine);
    const std::string upper = Upper(line);
    for (const KeyName& key : kKeys) {
        if (key.program == nullptr) {
            continue;
        }
        const std::string name = key.program;
        if (upper == name || upper.find("\"" + name + ".QVP\"") != std::string::npos ||
            upper.find("\"" + name + "\"") != std::string::npos) {
            return key.label;
        }
    }
    if (line == "undo" || upper.find("\"UNDO.QVP\"") != std::string::npos) {
        return KeyOf(WindowKeyAction::Undo)->label;
    }
    if (line == "redo" || upper.find("\"REDO.QVP\"") != std::string::npos) {
        return KeyOf(WindowKeyAction::Redo)->label;
    }
    if (line == "sel 0 0 1") {
        return KeyOf(WindowKeyAction::SelectAll)->label;
    }
    if (line == "erase") {
        return "Del";
    }
    // F1 runs the key macro F1.QVP, which the delivered program directory makes the command list.
    if (upper == "HELP" || upper.find("\"HELP.QVP\"") != std::string::npos) {
        std::string macro = "F1.QVP";
        ResolveFileName(state, "", macro);
        if (FileExists(macro)) {
            return "F1";
        }
    }
    const struct {
        const char* switchWord;
        int keyValue;
    } aids[] = {{"sv 65 ", kGridKey}, {"sv 66 ", kOrthogonalKey}, {"sv 68 ", kSnapKey}};
    for (const auto& aid : aids) {
        if ((line + " ").find(aid.switchWord) != std::string::npos) {
            return FunctionKeyName(state.values.integers[aid.keyValue - kIntegerBase]);
        }
    }
    return {};
}

std::vector<std::string> MenuFileLines(const ProgramState& state, const std::string& file) {
    std::string name = file;
    ResolveFileName(state, "", name);
    std::string bytes;
    if (ReadWholeFile(name, bytes) != kIoOk) {
        return {};
    }
    std::vector<std::string> lines = SplitSourceLines(bytes);
    for (std::string& line : lines) {
        line = NormaliseLine(line);
    }
    return lines;
}

}  // namespace planorex
