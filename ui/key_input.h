// The keyboard in the command line: drawing-aid keys, key macros (AX, CSF5, F3), pick and snap
// keys, the view keys; Enter and Escape of the typed characters. Key codes are Windows virtual
// key codes.
#pragma once

#include "script/input_request.h"

namespace planorex {

struct ProgramState;

constexpr int kVkReturnKey = 0x0D;
constexpr int kVkShiftKey = 0x10;
constexpr int kVkEscapeKey = 0x1B;
constexpr int kVkPageUp = 0x21;
constexpr int kVkPageDown = 0x22;
constexpr int kVkEnd = 0x23;
constexpr int kVkHome = 0x24;
constexpr int kVkLeft = 0x25;
constexpr int kVkUp = 0x26;
constexpr int kVkRight = 0x27;
constexpr int kVkDown = 0x28;
constexpr int kVkInsert = 0x2D;
constexpr int kVkDelete = 0x2E;
constexpr int kVkF1 = 0x70;
constexpr int kVkF12 = 0x7B;

// Key down in the command line. True when the key was consumed: its character is not typed.
bool KeyDown(ProgramState& state, int vk, KeyModifiers modifiers);
// Key up: Shift released ends a drag navigation that does not end with the button.
void KeyUp(ProgramState& state, int vk);
// A typed character of the command line after the key-down: Enter and Escape go to the command
// line's handling; the result is the character to type (0: none), filtered as every edit field
// filters its characters.
unsigned char CommandLineKeyPress(ProgramState& state, unsigned char character, int lastKeyDown,
                                  bool consumed);

// The name of the key macro of a key ("AX", "CSF5", "F3"); empty when the key forms none.
std::string KeyMacroName(int vk, KeyModifiers modifiers);

}  // namespace planorex
