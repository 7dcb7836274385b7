// The numbers and angles of dimension texts and of the status line: number formatting, the angle
// unit and its texts, and the text angle that keeps a text readable.
#pragma once

#include <string>
#include <string_view>

namespace planorex {

constexpr int kAngleUnitDegrees = 0;
constexpr int kAngleUnitGrads = 1;
constexpr int kAngleUnitRadians = 2;

// Short texts indexed by the angle unit: 0 "st", 1 "gr", 2 "rad"; 3 "m" and 4 "" for the status
// line; 5 "o" and 6 "R", the diameter and radius prefixes. Any other index gives "".
std::string_view UnitText(int index);
constexpr int kUnitTextDiameter = 5;
constexpr int kUnitTextRadius = 6;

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
