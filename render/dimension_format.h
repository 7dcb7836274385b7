// The numbers and angles of dimension texts and of the status line: number formatting, the angle
// unit and its texts, and the text angle that keeps a text readable.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace planorex {

struct RenderState;

constexpr int kAngleUnitDegrees = 0;
constexpr int kAngleUnitGrads = 1;
constexpr int kAngleUnitRadians = 2;

// The unit texts, short texts that scripts can change (`unit set`): 0..2 the angle units, 3 the
// length unit and 4 the sub-unit of the status line, 5 and 6 the diameter and radius prefixes.
constexpr int kUnitTextCount = 7;
constexpr int kUnitTextLength = 3;
constexpr int kUnitTextSubUnit = 4;
constexpr int kUnitTextDiameter = 5;
constexpr int kUnitTextRadius = 6;
using UnitTexts = std::array<std::string, kUnitTextCount>;
// What the program starts with: "st", "gr", "rad", "m", "", "o", "R".
UnitTexts DefaultUnitTexts();
// The program's unit text of that index as it stands now; any other index gives "".
const std::string& UnitText(const RenderState& state, int index);
// The unit text of an angle unit; a unit other than 0..2 has none.
const std::string& AngleUnitText(const RenderState& state, int unit);

// decimals >= 0: fixed notation with (decimals & 0xFF) decimals and a point, blanks on the left up to
// ((decimals >> 8) & 0xFF) characters. decimals < 0: the shortest general notation.
std::string FormatNumber(int decimals, double value);

// Radians to the angle unit (degrees, grads, radians; any other unit is radians) and back.
double AngleToUnit(int unit, double radians);
double AngleFromUnit(int unit, double value);

// The direction of (dx, dy), turned by half a turn when the text would read upside down
// (between 110 and 290 degrees).
double ReadableAngle(double dx, double dy);

}  // namespace planorex
