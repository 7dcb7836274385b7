// Checks of a record image read from a file beyond its size: the reals it holds.
#pragma once

#include <cstdint>

namespace planorex {

// True when every real (and the float32 size of a polyline) in the body is a finite number; NaN and
// infinities in a file are bad content. The body's size must already have been checked.
bool HasOnlyFiniteReals(const std::uint8_t* body, int bodySize);

// The same for one real image of 8 bytes.
bool IsFiniteReal(const std::uint8_t* real);

}  // namespace planorex
