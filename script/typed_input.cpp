// Typed coordinates: cartesian, polar, relative, named points, 3-D points, values and distances.
#include "script/typed_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "script/input_request.h"
#include "script/script_state.h"
#include "script/value_parser.h"

namespace planorex {

namespace {

// Turns text typed for a pending request into a point, a value or an end signal. EnterTypedText
// strips a prefix, looks for a separator, has ParseValue read the numbers and then adds the
// relative base or the origin offset. Points leave through EnterPoint, which must store the
// current-point reals before it calls PointEntered, since that call carries no coordinates.
// Prefixes, separators, axis switches and offsets are read from the system values on each call.
constexpr int kNegateX = 10;
constexpr int kNegateY = 11;
constexpr int kExchangeXY = 12;
constexpr int kOriginOffsetOn = 13;
constexpr int kOriginOffsetX = 769;
constexpr int kOriginOffsetY = 770;
constexpr int kPolarSeparator = 372;
constexpr int kRelativePrefix = 373;
constexpr int kNamedPointPrefix = 374;

char CharacterOf(const SystemValues& values, int number) {
    return static_cast<char>(static_cast<unsigned char>(values.integers[number - kIntegerBase]));
}

bool SameLetter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

bool Parse(const ScriptState& state, std::string_view text, double& value) {
    ParsedValue parsed;
    if (!ParseValue(text, state.values, parsed)) {
        return false;
    }
    value = parsed.value;
    return true;
}

// From the angle unit (integer 760) to radians, reduced modulo 2 pi.
double AngleToRadians(const ScriptState& state, double a) {
    switch (state.values.integers[kAngleUnit - kIntegerBase]) {
        case 0:
            a = a * std::numbers::pi / 180;
            break;
        case 1:
            a = a * std::numbers::pi / 200;
            break;
        default:
            break;
    }
    return std::fmod(a, 2 * std::numbers::pi);
}

void EnterPoint(ScriptState& state, Point2 p) {
    state.values.Real(kCurrentPointX) = p.x;
    state.values.Real(kCurrentPointY) = p.y;
    PointEntered(state, 0, false, false);
}

}  // namespace

bool FindNamedPoint(ScriptState& state, const std::string& name, Point2& position) {
    for (const EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        if (e->entityClass() != kClassText || e->Has(kErased) ||
            (state.values.LayerWord(e->layer()) & kLayerOff) != 0) {
            continue;
        }
        if (e->ShortString(text::kText) == name) {
            position = e->PointAt(text::kPosition);
            return true;
        }
    }
    return false;
}

bool EnterTypedText(ScriptState& state, const std::string& typed) {
    InputRequest* request = TopRequest(state);
    if (request == nullptr) {
        return false;
    }
    const InputRequest& r = *request;
    const SystemValues& values = state.values;
    if (typed.empty()) {
        PointEntered(state, 1, false, false);
        return true;
    }
    std::string_view text = typed;
    if (r.acceptsWord && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) != 0;
        })) {
        WordEntered(state, typed);
        return true;
    }
    bool relative = false;
    if (SameLetter(text.front(), CharacterOf(values, kRelativePrefix))) {
        relative = true;
        text.remove_prefix(1);
    } else if (text.front() == CharacterOf(values, kNamedPointPrefix)) {
        Point2 p;
        if (!FindNamedPoint(state, std::string(text.substr(1)), p)) {
            return false;
        }
        EnterPoint(state, p);
        return true;
    }
    bool polar = false;
    std::size_t separator = text.find(',');
    if (separator == std::string_view::npos) {
        const char polarSeparator = CharacterOf(values, kPolarSeparator);
        const char both[] = {static_cast<char>(std::tolower(static_cast<unsigned char>(polarSeparator))),
                             static_cast<char>(std::toupper(static_cast<unsigned char>(polarSeparator))), 0};
        separator = text.find_first_of(both);
        polar = separator != std::string_view::npos;
    }
    Point2 p;
    if (separator == std::string_view::npos) {
        double value = 0;
        const bool acceptsValue = r.pointsEntered == 0 ? r.valueFirst : r.valueLater;
        if (acceptsValue && Parse(state, text, value)) {
            state.input.typedValue = value;
            PointEntered(state, 0, true, false);
            return true;
        }
        if (!state.input.distanceOnly || !Parse(state, text, value)) {
            return false;
        }
        // A distance from the request's last point toward the cursor.
        const double dx = values.reals[kCurrentPointX - kRealBase] - r.lastPoint.x;
        const double dy = values.reals[kCurrentPointY - kRealBase] - r.lastPoint.y;
        const double angle = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx);
        p = {value * std::cos(angle), value * std::sin(angle)};
        relative = true;
    } else {
        std::string_view first = text.substr(0, separator);
        std::string_view rest = text.substr(separator + 1);
        double a = 0;
        double b = 0;
        if (!polar) {
            std::size_t third = rest.find(',');
            if (third != std::string_view::npos) {
                double z = 0;
                double u = 0;
                double v = 0;
                if (!Parse(state, first, a) || !Parse(state, rest.substr(0, third), b) ||
                    !Parse(state, rest.substr(third + 1), z) || !state.input.hooks.projectPoint ||
                    !state.input.hooks.projectPoint(state, a, b, z, u, v)) {
                    return false;
                }
                EnterPoint(state, {u, v});
                return true;
            }
        }
        if (!Parse(state, first, a) || !Parse(state, rest, b)) {
            return false;
        }
        if (polar) {
            const double angle = AngleToRadians(state, b);
            p = {a * std::cos(angle), a * std::sin(angle)};
        } else {
            if (values.switches[kExchangeXY] != 0) {
                std::swap(a, b);
            }
            if (values.switches[kNegateX] != 0) {
                a = -a;
            }
            if (values.switches[kNegateY] != 0) {
                b = -b;
            }
            p = {a, b};
        }
    }
    if (relative) {
        p.x += r.lastPoint.x;
        p.y += r.lastPoint.y;
    } else if (values.switches[kOriginOffsetOn] != 0) {
        p.x += values.reals[kOriginOffsetX - kRealBase];
        p.y += values.reals[kOriginOffsetY - kRealBase];
    }
    EnterPoint(state, p);
    return true;
}

}  // namespace planorex
