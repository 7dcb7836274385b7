// The key filter that the command line and every dialog edit field apply to each typed character.
#pragma once

#include "core/system_values.h"

namespace planorex {

constexpr int kKeypadDecimalKey = 110;

struct TypedKey {
    unsigned char character = 0;  // the typed character, code page 1250
    int lastKeyDown = 0;          // virtual key code of the window's last key-down
};

// The character to type, or 0 when it is swallowed: the keypad decimal key always types "."; the
// control characters other than 0, 3, 8, 15, 20, 21, 22 and 26 are swallowed unless
// controlCharactersPass (switch 24) is set.
unsigned char FilterKey(const TypedKey& key, bool controlCharactersPass);
unsigned char FilterKey(const SystemValues& values, const TypedKey& key);

}  // namespace planorex
