// The coordinate field of the status bar: the cursor point, or its offset from the last point, in
// Cartesian or polar form with the unit texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "edit/editor_state.h"
#include "edit/feedback.h"
#include "render/geometry.h"
#include "render/view.h"

namespace planorex {

using namespace feedback_settings;

namespace {

constexpr int kMaxDecimals = 30;

std::string Printed(const char* format, int decimals, double value) {
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, decimals, value);
    if (n <= 0) {
        return {};
    }
    std::string text(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

std::string General(double value) {
    return Printed("%.*g", 15, value);
}

// Fixed notation with `decimals` decimals; negative: the shortest general notation.
std::string Fixed(int decimals, double value) {
    if (decimals < 0) {
        return General(value);
    }
    return Printed("%.*f", std::min(decimals, kMaxDecimals), value);
}

double AngleInUnit(int unit, double radians) {
    switch (unit) {
        case 0:
            return radians * 180 / std::numbers::pi;
        case 1:
            return radians * 200 / std::numbers::pi;
        default:
            return radians;
    }
}

std::string PrefixCharacter(int code) {
    return code >= 32 && code <= 255 ? std::string(1, static_cast<char>(code)) : std::string();
}

}  // namespace

std::string FormatCoordinate(int decimals, double x) {
    if (decimals < 0) {
        return General(x);
    }
    const int n = std::min(decimals, kMaxDecimals);
    const double a = std::fabs(x);
    if (a >= 1e9 || (a >= 1e6 && n > 9) || (x != 0 && a < 0.001)) {
        std::string text = Printed("%.*E", n, x);
        // The exponent keeps its sign and its last two digits.
        const std::size_t e = text.find('E');
        if (e != std::string::npos && text.size() > e + 4) {
            text = text.substr(0, e + 2) + text.substr(text.size() - 2);
        }
        return text;
    }
    return Fixed(n, x);
}

std::string FormatLength(EditorState& state, double x) {
    SystemValues& values = state.values;
    const int k = values.Integer(kSubUnitDivisor);
    const int decimals = values.Integer(kLengthDecimals);
    const bool units = values.Switch(kFieldUnitTexts) != 0;
    const std::string& unit = UnitText(state, kUnitTextLength);
    if (k == 0) {
        std::string text = FormatCoordinate(decimals, x);
        return units ? text + unit : text;
    }
    const double whole = std::trunc(x);
    const std::string w = FormatCoordinate(0, whole);
    const std::string f = FormatCoordinate(decimals, std::fabs((x - whole) * k));
    if (!units) {
        return w + ":" + f;
    }
    const std::string& sub = UnitText(state, kUnitTextSubUnit);
    return unit.empty() ? w + ":" + f + sub : w + unit + f + sub;
}

std::string CoordinateFieldText(EditorState& state) {
    SystemValues& values = state.values;
    FeedbackState& fb = state.feedback;
    const bool navigation = NavigationPending(state);
    const bool pick = PickModeActive(state);
    if (pick && values.Switch(kShowSelectionCount) != 0) {
        return state.selection.selectionField;
    }
    const InputRequest* top = InputPending(state) ? TopRequest(state) : nullptr;
    const WindowModes& modes = state.interpreter.modes;
    const bool scaling = top != nullptr && top->kind == kInputScale && modes.dragPreview && fb.offsetsCurrent;
    if (scaling && values.Switch(kShowSelectionCount) != 0 && !navigation && !pick) {
        return General(std::hypot(fb.offsetFromFirst.x, fb.offsetFromFirst.y) * fb.dragScaleFactor);
    }
    if (values.Switch(kFieldShown) == 0) {
        return {};
    }
    const bool forcedPolar = top != nullptr && top->kind == kInputRotate && !navigation && !pick;
    const bool based = values.Switch(kSnapBaseOn) != 0;
    std::string prefix = PrefixCharacter(values.Integer(based ? kSnapBasePrefix : kAbsolutePrefix));
    double p = 0;
    double q = 0;
    if ((values.Switch(kFieldRelative) != 0 || forcedPolar) && fb.offsetsCurrent) {
        p = fb.offsetFromLast.x;
        q = fb.offsetFromLast.y;
        prefix += PrefixCharacter(values.Integer(kFieldRelativePrefix));
    } else {
        p = values.Real(kCurrentPointX);
        q = values.Real(kCurrentPointY);
        if (based) {
            p -= values.Real(kSnapBaseX);
            q -= values.Real(kSnapBaseY);
        }
    }
    const int angleUnit = values.Integer(kAngleUnit);
    std::string u = AngleUnitText(state, angleUnit);
    double first = p;
    std::string separator;
    std::string second;
    if (values.Switch(kFieldPolar) != 0 || forcedPolar) {
        second = Fixed(values.Integer(kAngleDecimals), AngleInUnit(angleUnit, Angle(p, q)));
        if (values.Switch(kFieldUnitTexts) != 0) {
            second += u;
            u.clear();
        }
        first = std::sqrt(p * p + q * q);
        separator = PrefixCharacter(values.Integer(kFieldPolarSeparator));
    } else {
        if (values.Switch(kFieldNegateX) != 0) {
            p = -p;
        }
        if (values.Switch(kFieldNegateY) != 0) {
            q = -q;
        }
        if (values.Switch(kFieldSwapXY) != 0) {
            std::swap(p, q);
        }
        first = p;
        second = FormatLength(state, q);
        separator = ",";
    }
    if (!u.empty()) {
        u = "," + u;
    }
    return prefix + FormatLength(state, first) + separator + second + u;
}

void ShowCoordinates(EditorState& state) {
    FeedbackState& fb = state.feedback;
    fb.coordinateField = CoordinateFieldText(state);
    if (state.shell != nullptr) {
        state.shell->SetCoordinateField(fb.coordinateField);
    }
}

}  // namespace planorex
