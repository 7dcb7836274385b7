// The functions of the assignment forms (V = name args, S$ = name args). Two-word names such as
// `kbd status`, `norm name`, `name qvp` and `read bin` are dispatched by the function of the first
// word. Functions whose work belongs to a later subsystem are registered with a placeholder result
// (script/functions_pending.cpp) so that they are recognised; the subsystem that builds one
// registers it again after RegisterExpressionFunctions, replacing the placeholder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/command_table.h"

namespace planorex {

// The identification text of the program (`ver`); compiled programs begin with it too.
inline constexpr const char* kIdentificationText = "Planorex 0.1";

void RegisterExpressionFunctions(CommandTable& table);
// The placeholders alone (called by RegisterExpressionFunctions first).
void RegisterPendingFunctions(CommandTable& table);
// The string functions (called by RegisterExpressionFunctions).
void RegisterStringFunctions(CommandTable& table);

// Helpers shared with statements of the same name.
// The first bytes of text read as a binary number of type t (2, -2, 4, -4, 8); false when the
// type is unknown or the text is shorter than the type.
bool ReadBinaryNumber(int type, std::string_view text, double& value);
// value appended as type t; false (nothing appended) for an unknown type.
bool AppendBinaryNumber(int type, double value, std::string& out);
// A command line split into arguments: blanks separate them, double quotes group words.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);
// The current date and time as a day number (days since 30 December 1899, local time).
double CurrentDayNumber();
// Number of intersection points of two circles; the points go to x[0], y[0] and x[1], y[1].
int CircleCircleIntersections(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                              double x[2], double y[2]);
// Intersection of the lines through (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4); false when parallel.
bool LineLineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4, double& x, double& y);
// Points where the line through (x1, y1)-(x2, y2) meets the circle.
int LineCircleIntersections(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                            double x[2], double y[2]);

// The name of the current drawing file (`name` without a second word).
std::string CurrentDrawingFileName(ScriptState& state);

}  // namespace planorex
