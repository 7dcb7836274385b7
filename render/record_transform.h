// The geometric transformations of one record, shared by the edit commands, the insert drawing and
// the drawing references: move, scale and rotate every defining point, then the class fix-ups.
#pragma once

#include "core/entity_record.h"

namespace planorex {

struct RenderState;

// Switches read by the fix-ups.
constexpr int kScaleRecomputesDimValue = 18;
constexpr int kRotateTurnsInserts = 25;
constexpr int kScaleScalesInserts = 26;
constexpr int kMirrorKeepsTextSigns = 33;

// Calls f(offset) for the body offset of every defining point of the record, in record order.
template <typename F>
void ForEachPoint(EntityRecord& record, F f) {
    switch (record.entityClass()) {
        case kClassFlatPoly: {
            const int last = record.Byte(poly::kLastVertex);
            for (int i = 0; i <= last; ++i) {
                f(poly::kVertices + poly::kFlatVertexSize * i);
            }
            break;
        }
        case kClassArc:
            f(arc::kCentre);
            f(arc::kStart);
            f(arc::kEnd);
            break;
        case kClassText:
        case kClassAttDef:
            f(text::kPosition);
            break;
        case kClassDim:
            for (int i = 0; i < 5; ++i) {
                f(dim::kFirstPoint + 16 * i);
            }
            break;
        case kClassInsert: {
            f(insert::kPosition);
            const int count = record.Byte(insert::kAttCount);
            for (int i = 0; i < count; ++i) {
                f(insert::kAttPositions + 16 * i);
            }
            break;
        }
        case kClassDrawingRef:
            f(drawing_ref::kPosition);
            break;
        default:
            break;
    }
}

// Adds (dx, dy) to every defining point.
void MoveRecord(EntityRecord& record, double dx, double dy);

// Every point p becomes c + s (p + o - c) component-wise (translate by o, then scale about c), then
// the class fix-ups: texts take the factors into their sizes and follow a mirror, arcs stay
// counter-clockwise, inserts and drawing references scale while switch 26 is on, dimensions keep
// their value (switch 18) and text position.
void ScaleRecord(RenderState& state, EntityRecord& record, double ox, double oy, double cx, double cy,
                 double sx, double sy);

// Every point p becomes c + R(a)(p - c), counter-clockwise; nothing when a is 0. Texts turn with
// the points; inserts and drawing references only while switch 25 is on.
void RotateRecord(RenderState& state, EntityRecord& record, double cx, double cy, double a);

}  // namespace planorex
