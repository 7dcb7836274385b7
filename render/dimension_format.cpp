// Number formatting, angle units and readable text angles.
#include "render/dimension_format.h"

#include <array>
#include <cstdio>
#include <numbers>

#include "render/geometry.h"
#include "render/render_state.h"

namespace planorex {

// Turns numbers and angles into text and supplies the unit texts that go with them. The unit texts
// live in the feedback state and start from the defaults here; lookups return references into that
// state, while the number and angle functions depend only on their arguments.
UnitTexts DefaultUnitTexts() {
    return {"st", "gr", "rad", "m", "", "o", "R"};
}

const std::string& UnitText(const RenderState& state, int index) {
    static const std::string kNone;
    const UnitTexts& texts = state.unitTexts;
    return index >= 0 && index < kUnitTextCount ? texts[static_cast<std::size_t>(index)] : kNone;
}

const std::string& AngleUnitText(const RenderState& state, int unit) {
    return UnitText(state, unit >= kAngleUnitDegrees && unit <= kAngleUnitRadians ? unit : -1);
}

std::string FormatNumber(int decimals, double value) {
    char format[16];
    if (decimals >= 0) {
        std::snprintf(format, sizeof format, "%%*.%df", decimals & 0xFF);
    } else {
        std::snprintf(format, sizeof format, "%%*.15g");
    }
    // The second byte is the width: 0x0802 prints 3.14159 as 3.14 with four blanks before it,
    // eight characters in all.
    const int width = decimals >= 0 ? (decimals >> 8) & 0xFF : 0;
    // The first call only measures, so large values are not cut; the extra byte holds the
    // terminator and is trimmed afterwards.
    const int length = std::snprintf(nullptr, 0, format, width, value);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, width, value);
    text.resize(static_cast<std::size_t>(length));
    for (char& c : text) {
        if (c == ',') {
            c = '.';  // a decimal comma of the host's number formatting
        }
    }
    return text;
}

double AngleToUnit(int unit, double radians) {
    switch (unit) {
        case kAngleUnitDegrees:
            return radians * 180 / std::numbers::pi;
        case kAngleUnitGrads:
            return radians * 200 / std::numbers::pi;
        default:
            return radians;
    }
}

double AngleFromUnit(int unit, double value) {
    switch (unit) {
        case kAngleUnitDegrees:
            return value * std::numbers::pi / 180;
        case kAngleUnitGrads:
            return value * std::numbers::pi / 200;
        default:
            return value;
    }
}

double ReadableAngle(double dx, double dy) {
    double a = Angle(dx, dy);
    // The limits are 110 and 290 degrees: 200 becomes 20, while 100 stays. Turned angles can be
    // negative, as 270 minus 180 is 90 but 120 becomes -60.
    if (a > 1.919862 && a < 5.061455) {
        a -= std::numbers::pi;
    }
    return a;
}

}  // namespace planorex
