// The entity bodies of drawing files of the previous version: how much each class grows in memory
// and the conversion of an old body into the current layout.
#pragma once

#include <cstdint>

namespace planorex {

struct SystemValues;

// Extra in-memory bytes of an old body by class; 0 for a class an old file may not hold there.
int OldClassGrowth(std::uint8_t entityClass, bool drawingEntity);

// Converts an old body (oldLength bytes) into a current body at `out` (room for kMaxBodySize
// bytes); the new length, or 0 when the old body is too short for its class. A point without a size
// and a hatch take theirs from the current settings in `values`.
int ConvertOldBody(const std::uint8_t* old, int oldLength, std::uint8_t* out, SystemValues& values);

}  // namespace planorex
