// The key filter: the keypad decimal key types a full stop, and most control characters are
// swallowed unless switch 24 lets them through.
#include "ui/key_filter.h"

namespace planorex {

namespace {

constexpr int kControlCharactersSwitch = kBeeps;  // the beep switch also lets them through

// Control characters that pass whatever switch 24 says: 0, Ctrl+C, backspace, Ctrl+O, Ctrl+T,
// Ctrl+U, Ctrl+V and Ctrl+Z.
bool AlwaysPasses(unsigned char c) {
    return c == 0 || c == 3 || c == 8 || c == 15 || c == 20 || c == 21 || c == 22 || c == 26;
}

}  // namespace

unsigned char FilterKey(const TypedKey& key, bool controlCharactersPass) {
    unsigned char c = key.character;
    if (key.lastKeyDown == kKeypadDecimalKey) {
        c = '.';
    }
    if (c < 32 && !controlCharactersPass && !AlwaysPasses(c)) {
        return 0;
    }
    return c;
}

unsigned char FilterKey(const SystemValues& values, const TypedKey& key) {
    return FilterKey(key, values.switches[kControlCharactersSwitch] != 0);
}

}  // namespace planorex
