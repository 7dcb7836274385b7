// The desktop's usual keys in the main window: Ctrl+N, O, S, Shift+S, P run the programs NEW, OPEN,
// SAVE, SAVEAS and PRINT; Ctrl+Z and Ctrl+Y go through the undo history; Ctrl+A selects everything;
// Delete erases the selection. The menu items that do the same show the key beside their caption.
#pragma once

#include <string>
#include <vector>

#include "script/input_request.h"

namespace planorex {

struct ProgramState;

enum class WindowKeyAction { None, New, Open, Save, SaveAs, Print, Undo, Redo, SelectAll, EraseSelection };

// The action of a key (Windows virtual key code) in the window. Delete erases only while something
// is selected and the command line is empty; otherwise it keeps its view meaning.
WindowKeyAction WindowKeyOf(const ProgramState& state, int vk, KeyModifiers modifiers,
                            const std::string& commandLine);

struct WindowKeyResult {
    bool consumed = false;
    // A key pressed while a command runs or waits ends that command as Escape does, and its action
    // waits for the end: the window runs RunWindowKeyLater once no run is active and nothing is
    // pending. So do undo, redo, New, Open, Save, Save as and Print.
    bool later = false;
};

// Runs the action of a key. A key macro program of the key's name (CN, CSS, ...) takes precedence.
// Select all and Delete do nothing while a command runs or waits.
WindowKeyResult RunWindowKey(ProgramState& state, int vk, KeyModifiers modifiers,
                             const std::string& commandLine);
// The action of a key whose command has ended; false while still busy.
bool RunWindowKeyLater(ProgramState& state, WindowKeyAction action);

// The key shown beside a menu item whose line does what the key does ("Ctrl+Z", "F7"); empty for
// any other line. The drawing-aid keys are the keys of integers 378 (grid), 379 (orthogonal) and
// 380 (snap) and go with lines that set switches 65, 66 and 68.
std::string MenuKeyLabel(const ProgramState& state, const std::string& menuLine);
// The lines of a menu file of the program directory (PDMENU.QVM); empty when it cannot be read.
std::vector<std::string> MenuFileLines(const ProgramState& state, const std::string& file);

}  // namespace planorex
