// The command line's key-down handling.
#include "ui/key_input.h"

#include <string>

#include "render/grid.h"
#include "render/view_keys.h"
#include "script/command_line.h"
#include "script/interpreter.h"
#include "ui/key_filter.h"
#include "ui/mouse_input.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

constexpr int kFirstAidKey = 375;  // 375..380
constexpr int kOriginOffsetOn = 13;
constexpr int kCoordinatesShown = 14;
constexpr int kCoordinatesPolar = 15;
constexpr int kCoordinatesRelative = 16;
constexpr int kOrthogonal = 66;
constexpr int kAngleConstraint = 67;
constexpr int kGridSnap = 68;
constexpr int kNamedPointPrefix = 374;

void Toggle(ProgramState& state, int number) {
    SetSystemValue(state.values, number, state.values.Switch(number) != 0 ? 0 : 1);
}

// The coordinate field goes through: shown absolute, shown relative, shown polar relative, hidden.
void CycleCoordinateDisplay(ProgramState& state) {
    SystemValues& values = state.values;
    const bool shown = values.Switch(kCoordinatesShown) != 0;
    const bool polar = values.Switch(kCoordinatesPolar) != 0;
    const bool relative = values.Switch(kCoordinatesRelative) != 0;
    int shownNext = 1;
    int polarNext = 0;
    int relativeNext = 0;
    if (!shown) {
        // hidden -> shown absolute
    } else if (!relative) {
        relativeNext = 1;
    } else if (!polar) {
        polarNext = 1;
        relativeNext = 1;
    } else {
        shownNext = 0;
    }
    SetSystemValue(values, kCoordinatesShown, shownNext);
    SetSystemValue(values, kCoordinatesPolar, polarNext);
    SetSystemValue(values, kCoordinatesRelative, relativeNext);
    values.hooks->RefreshStatusLine();
}

bool DrawingAidKey(ProgramState& state, int vk) {
    SystemValues& values = state.values;
    int aid = -1;
    for (int i = 0; i < 6; ++i) {
        if (values.Integer(kFirstAidKey + i) == vk) {
            aid = i;
            break;
        }
    }
    switch (aid) {
        case 0:
            if (values.Switch(kCoordinatesShown) != 0) {
                Toggle(state, kOriginOffsetOn);
                values.hooks->RefreshStatusLine();
            }
            return true;
        case 1:
            if (values.Switch(kCoordinatesShown) != 0) {
                SetSystemValue(values, kAngleUnit, (values.Integer(kAngleUnit) + 1) % 3);
                values.hooks->RefreshStatusLine();
            }
            return true;
        case 2:
            CycleCoordinateDisplay(state);
            return true;
        case 3:
            Toggle(state, kGridShown);
            GridSwitched(state);
            return true;
        case 4:
            // orthogonal, then angle constraint, then neither
            if (values.Switch(kOrthogonal) != 0) {
                SetSystemValue(values, kAngleConstraint, 1);
            } else if (values.Switch(kAngleConstraint) != 0) {
                SetSystemValue(values, kAngleConstraint, 0);
            } else {
                SetSystemValue(values, kOrthogonal, 1);
            }
            return true;
        case 5:
            Toggle(state, kGridSnap);
            return true;
        default:
            return false;
    }
}

bool RunViewKey(ProgramState& state, int vk, KeyModifiers modifiers) {
    ViewKey key;
    switch (vk) {
        case kVkPageUp:
            key = ViewKey::PageUp;
            break;
        case kVkPageDown:
            key = ViewKey::PageDown;
            break;
        case kVkEnd:
            key = ViewKey::End;
            break;
        case kVkHome:
            key = ViewKey::Home;
            break;
        case kVkLeft:
            key = ViewKey::Left;
            break;
        case kVkRight:
            key = ViewKey::Right;
            break;
        case kVkUp:
            key = ViewKey::Up;
            break;
        case kVkDown:
            key = ViewKey::Down;
            break;
        case kVkInsert:
            key = ViewKey::Insert;
            break;
        case kVkDelete:
            key = ViewKey::Delete;
            break;
        default:
            return false;
    }
    ViewKeyOperation(state, key, modifiers.alt, modifiers.ctrl);
    return true;
}

}  // namespace

std::string KeyMacroName(int vk, KeyModifiers modifiers) {
    const bool letterOrDigit = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    const bool function = vk >= kVkF1 && vk <= kVkF12;
    if (!function && !(letterOrDigit && (modifiers.alt || modifiers.ctrl))) {
        return {};
    }
    std::string name;
    if (modifiers.alt) {
        name += 'A';
    }
    if (modifiers.ctrl) {
        name += 'C';
    }
    if (modifiers.shift) {
        name += 'S';
    }
    if (function) {
        name += 'F' + std::to_string(vk - kVkF1 + 1);
    } else {
        name += static_cast<char>(vk);
    }
    return name;
}

bool KeyDown(ProgramState& state, int vk, KeyModifiers modifiers) {
    InputState& in = state.input;
    Interpreter& ip = state.interpreter;
    ip.lastCommandLineKey = vk;
    in.lastKeyModifiers = modifiers;
    const bool pending = InputPending(state);
    if (!pending && state.values.Switch(kKeysOnlyWhilePending) != 0) {
        return false;
    }
    const bool plain = !modifiers.shift && !modifiers.ctrl && !modifiers.alt;
    if (plain && DrawingAidKey(state, vk)) {
        return true;
    }
    const std::string macro = KeyMacroName(vk, modifiers);
    if (!macro.empty() && !ip.running && RunByName(state, macro)) {
        return true;
    }
    if (state.interpreter.modes.pickModeEntered) {
        for (int i = 0; i < kPickKeyCount; ++i) {
            if (in.pickKeys[static_cast<std::size_t>(i)] == vk && in.hooks.pickKey &&
                in.hooks.pickKey(state, i)) {
                return true;
            }
        }
    }
    const std::string commandLine = state.shell != nullptr ? state.shell->CommandLine() : std::string();
    const InputRequest* r = TopRequest(state);
    if (pending && r != nullptr && r->pointsRequired > 0 && !modifiers.ctrl && !modifiers.alt &&
        (commandLine.empty() ||
         commandLine.front() != static_cast<char>(state.values.Integer(kNamedPointPrefix)))) {
        for (int i = 0; i < kSnapKeyCount; ++i) {
            if (in.snapKeys[static_cast<std::size_t>(i)] == vk) {
                SelectSnapMode(state, i);
                return true;
            }
        }
        if (vk == in.collectKey) {
            ToggleCollectButton(state);
            return true;
        }
    }
    if (commandLine.empty() && RunViewKey(state, vk, modifiers)) {
        return true;
    }
    return false;
}

void KeyUp(ProgramState& state, int vk) {
    if (vk == kVkShiftKey) {
        ShiftReleased(state);
    }
}

unsigned char CommandLineKeyPress(ProgramState& state, unsigned char character, int lastKeyDown,
                                  bool consumed) {
    if (consumed) {
        return 0;
    }
    if (character == '\r') {
        CommandLineEnter(state);
        return 0;
    }
    if (character == 27) {
        CommandLineEscape(state);
        return 0;
    }
    TypedKey key;
    key.character = character;
    key.lastKeyDown = lastKeyDown;
    return FilterKey(state.values, key);
}

}  // namespace planorex
