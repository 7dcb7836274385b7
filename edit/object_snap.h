// Object snap: a point given with the mouse becomes a characteristic point of the entity under the
// pointer (an end, a middle, a centre, an intersection, ...), found by the find-mode selection walk
// over a small square around the pointer. Mode 12 marks the snappable points instead.
#pragma once

#include "core/entity_record.h"
#include "edit/object_snap_state.h"

namespace planorex {

struct EditorState;

constexpr int kSnapAperture = 362;    // pixels around the pointer for snapping a point
constexpr int kMarkerAperture = 363;  // ... for the marks of mode 12
constexpr int kHoverMarksOn = 53;

// Object-snap modes.
constexpr int kSnapNone = 0;
constexpr int kSnapInsertion = 1;
constexpr int kSnapCentre = 2;
constexpr int kSnapEnd = 3;
constexpr int kSnapIntersection = 4;
constexpr int kSnapMiddle = 5;
constexpr int kSnapNearest = 6;
constexpr int kSnapPerpendicular = 8;
constexpr int kSnapQuadrant = 9;
constexpr int kSnapTangent = 10;
constexpr int kSnapTextPoint = 11;
constexpr int kSnapSelection = 12;

// Mark kinds (the messages that label them).
constexpr int kMarkSegmentStart = 147;
constexpr int kMarkSegmentEnd = 148;
constexpr int kMarkSegmentMiddle = 149;
constexpr int kMarkPolylineCentre = 150;
constexpr int kMarkHatchCentre = 151;
constexpr int kMarkCentre = 152;
constexpr int kMarkArcStart = 153;
constexpr int kMarkArcEnd = 154;
constexpr int kMarkArcMiddle = 155;
constexpr int kMarkQuadrant0 = 156;  // 156..159: 0, 90, 180, 270 degrees
constexpr int kMarkText = 162;
constexpr int kMarkDimensionText = 163;
constexpr int kMarkAttDef = 164;
constexpr int kMarkInsertBase = 165;
constexpr int kMarkDrawingRef = 166;

// Snaps the current point (reals 771, 772) for the pointer at `mouse` (drawing units) with the
// current object-snap mode; true when a snap point was found (in mode 12: an entity was found and
// its points marked). When nothing was found the current point is left as it was.
bool SnapPoint(EditorState& state, Point2 mouse);

// The hover walk of mode 12: the points of the entity under the cursor point are marked, and the
// marks of the hovered entity are taken away once the cursor has left it.
void ShowSnapMarkers(EditorState& state);

// The intersection memory of mode 4 starts again (mode 4 selected, a snapped point, marks cleared).
void ResetSnapIntersection(EditorState& state);
// The hovered entity is forgotten (the marks were cleared).
void ForgetHoveredEntity(EditorState& state);

// Connects object snapping to the mouse input (the snap and select hooks of the input requests).
void InstallObjectSnap(EditorState& state);

}  // namespace planorex
