// The geometric transformations of one record, shared by the edit commands, the insert drawing and
// the drawing references: move, scale and rotate every defining point, then the class fix-ups.
#pragma once

#include "core/entity_record.h"

namespace planorex {

struct ProgramState;

// Switches read by the fix-ups.
constexpr int kScaleRecomputesDimValue = 18;
constexpr int kRotateTurnsInserts = 25;
constexpr int kScaleScalesInserts = 26;
constexpr int kMirrorKeepsTextSigns = 33;

// Adds (dx, dy) to every defining point.
void MoveRecord(EntityRecord& record, double dx, double dy);

// Every point p becomes c + s (p + o - c) component-wise (translate by o, then scale about c), then
// the class fix-ups: texts take the factors into their sizes and follow a mirror, arcs stay
// counter-clockwise, inserts and drawing references scale while switch 26 is on, dimensions keep
// their value (switch 18) and text position.
void ScaleRecord(ProgramState& state, EntityRecord& record, double ox, double oy, double cx, double cy,
                 double sx, double sy);

// Every point p becomes c + R(a)(p - c), counter-clockwise; nothing when a is 0. Texts turn with
// the points; inserts and drawing references only while switch 25 is on.
void RotateRecord(ProgramState& state, EntityRecord& record, double cx, double cy, double a);

}  // namespace planorex
