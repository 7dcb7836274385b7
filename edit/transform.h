// The transformations of the selection set (move, rotate, scale, stretch, copy), the stretch of one
// record, and the point-to-point transformation that maps a source quadrilateral onto a target one.
#pragma once

#include <cstdint>
#include <functional>

#include "core/entity_record.h"

namespace planorex {

struct EditorState;

// The stretch window (reals 779..782: x1, y1, x2, y2) and the point-to-point reference points
// (reals 1300..1315: four source corners, then the four target corners) with the tolerance for
// parallel sides (real 1316).
constexpr int kStretchWindow = 779;
constexpr int kPointToPointCorners = 1300;
constexpr int kPointToPointTolerance = 1316;
// Switch 34: change resolves by-layer values.
constexpr int kChangeResolvesByLayer = 34;

// Keeps the current properties (integers 702..708), the point size and the hatch scale, which copy
// and explode change while they work, and gives them back when it goes.
struct SavedProperties {
    explicit SavedProperties(EditorState& state);
    ~SavedProperties();
    SavedProperties(const SavedProperties&) = delete;
    SavedProperties& operator=(const SavedProperties&) = delete;

    EditorState& state;
    std::int32_t integers[7];
    double pointSize;
    double hatchScale;
};

// True for a bitmap reference whose protected bit is set: edits leave it alone.
bool IsProtectedBitmap(const EntityRecord& record);

// The walk under the edits of the selection set: commits, then changes each Selected record that is
// not a protected bitmap between its erasing (when eraseFirst) and its drawing and makes it one of
// the previous set; every other record leaves the previous set. No record stays Selected.
void TransformSelected(EditorState& state, bool eraseFirst,
                       const std::function<void(EntityRecord&)>& transform);

// Moves by (dx, dy) the defining points that lie in the stretch window (an edge counts as inside),
// by the rules of each class; nothing is written when no point moved.
void StretchRecord(EditorState& state, EntityRecord& record, double dx, double dy);

// Builds the four side pairs from the reference points; false when any pair is degenerate.
bool PreparePointToPoint(EditorState& state);
// Maps one point by the prepared transformation.
Point2 MapPointToPoint(const EditorState& state, Point2 p);
// Maps every defining point of the record (no class fix-ups).
void MapRecordPointToPoint(const EditorState& state, EntityRecord& record);

// Each commits first and handles the Selected records only: they are transformed, become the
// previous set and lose Selected; the parameters are remembered for undo and the label is set.
void MoveSelection(EditorState& state, double dx, double dy);
void RotateSelection(EditorState& state, double cx, double cy, double angle);
void ScaleSelection(EditorState& state, bool eraseFirst, double cx, double cy, double sx, double sy);
void StretchSelection(EditorState& state, double dx, double dy);
// Copies of the Selected records displaced by (dx, dy), made through the creation operations and
// put in the order of their sources; the sources stay Selected. Label "copy".
void CopySelection(EditorState& state, double dx, double dy);

// Reverses the order of the records in front of `oldHead` (the copies or parts just made); with
// bits 0x100 and 0x200 of integer 381 both set their tag becomes 0.0. The selection count becomes 0.
void ReverseNewEntities(EditorState& state, EntityRecord* oldHead);

}  // namespace planorex
