// What object snapping keeps between calls: the intersection memory of mode 4, the window of the
// hovered entity, the removing switch of the marks and where the marks go.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/entity_record.h"

namespace planorex {

struct EditorState;

// A mark of the selection mode as object snapping keeps it when no feedback takes the marks.
struct SnapMark {
    int kind = 0;  // the message that labels it
    int count = 0;
    Point2 point;
};

// Where the marks of mode 12 go. Empty hooks: the marks are counted in `ObjectSnapState::marks`.
struct ObjectSnapHooks {
    // A mark of the kind at p with the count n (+1), taken away instead while `removing` is on.
    std::function<void(EditorState&, int kind, int n, Point2 p, bool removing)> addMark;
    // A segment (n = +1: x1, y1, x2, y2) or a circle (n = -1: centre x, centre y, radius) for the
    // intersection marks; taken away while `removing` is on.
    std::function<void(EditorState&, int n, const std::array<double, 4>& geometry, bool removing)>
        addGeometry;
};

struct ObjectSnapState {
    bool found = false;  // the last walk computed a snap point (or, in mode 12, found an entity)

    // Mode 4: the first segment and the first circle, each stored once its pending flag is cleared.
    bool segmentPending = true;
    bool circlePending = true;
    Point2 firstSegmentStart;
    Point2 firstSegmentEnd;
    Point2 firstCircleCentre;
    double firstCircleRadius = 0;
    int lastMode = 0;  // the mode of the last call: selecting mode 4 resets the memory

    // The window of the hover walk that marked the hovered entity (the store's `hovered`).
    std::array<double, 4> hoveredWindow{};

    bool removing = false;  // marks are taken away instead of added

    std::vector<SnapMark> marks;
    std::vector<std::array<double, 5>> geometry;  // count, then the four reals

    ObjectSnapHooks hooks;
};

}  // namespace planorex
