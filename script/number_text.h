// Number to text as scripts show numbers: the shortest form with up to 15 significant digits, or a
// fixed form of width*256 + decimals. The decimal separator is always a point.
#pragma once

#include <string>

namespace planorex {

constexpr int kShortestForm = -1;

// format: -1 (any negative) the shortest form; otherwise width*256 + decimals.
std::string NumberToText(double value, int format = kShortestForm);
// Appends to text instead of returning a new string.
void AppendNumberText(std::string& text, double value, int format = kShortestForm);

}  // namespace planorex
