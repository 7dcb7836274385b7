// The entity value block: the system values through which scripts read the current entity, write
// it back, and create an entity from values.
#pragma once

#include <optional>
#include <string>

namespace planorex {

struct EditorState;

// Integers of the value block (class 78 and count 79 are in core/system_values.h).
constexpr int kValueLayer = 395;
constexpr int kValueColour = 396;
constexpr int kValueWidth = 397;
constexpr int kValueLineType = 398;
constexpr int kValueJustify = 399;
constexpr int kValueLineStyle = 400;
constexpr int kValueHatchPattern = 401;
constexpr int kValueDimFlags = 402;
// Reals: the poly record's size, and the geometry from kValueBlock (788) on; the vertex area holds
// 256 points, reals 788..1299.
constexpr int kValueSize = 1318;
constexpr int kValueAreaEnd = 1299;
constexpr int kValuePoints = 256;

// ReadEntityValues options.
constexpr int kReadRemoveCurrent = 1;
constexpr int kReadExtents = 2;

// Moves the current entity of the script to the next Selected entity (from the head when there is
// none) and copies it into the value block. Bit 1 first removes the current entity from the drawing;
// bit 2 also computes the entity's extents into reals 783..786.
void ReadEntityValues(EditorState& state, int options);

// Copies the value block back into the current entity (its vertex count and strings stay).
void WriteEntityValues(EditorState& state);

// Creates an entity of `type` from the value block; type 0 takes the class, the count, the text and
// the attribute values from the current entity. A given count also sets the attribute flags.
void CreateFromValues(EditorState& state, int type, std::optional<int> count, const std::string& text);

}  // namespace planorex
