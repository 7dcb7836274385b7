// Qt keys and mouse buttons as the program's virtual key codes.
#pragma once

#include <Qt>

namespace planorex {

constexpr int kVkLButton = 0x01;
constexpr int kVkRButton = 0x02;
constexpr int kVkMButton = 0x04;
constexpr int kVkBack = 0x08;
constexpr int kVkTab = 0x09;
constexpr int kVkReturn = 0x0D;
constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkMenu = 0x12;  // Alt
constexpr int kVkEscape = 0x1B;
constexpr int kVkDecimal = 0x6E;

// The virtual key code of a Qt key, 0 when it has none. keypad tells a key of the numeric keypad.
int VirtualKeyOf(int qtKey, bool keypad);
int VirtualKeyOfButton(Qt::MouseButton button);

}  // namespace planorex
