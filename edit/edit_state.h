// What the edit commands keep between commands: the parameters of the last transformation (undo runs
// its inverse) and the prepared point-to-point transformation.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/entity_record.h"

namespace planorex {

// One side pair of the point-to-point transformation: the lines AB and CD of a quadrilateral.
struct SidePair {
    bool meeting = false;  // the lines meet at `p`; otherwise they are parallel, `p` and `q` on AB
    Point2 p;
    Point2 q;
    double angle = 0;      // direction of AB
    double parameter = 0;  // meeting: the angle between the lines; parallel: their signed distance
};

struct PointToPoint {
    bool on = false;  // while on, the move walk maps every point instead of adding the displacement
    std::array<SidePair, 4> pairs{};  // S1, T1, S2, T2
};

struct EditState {
    // The last move, rotate, scale or stretch.
    double dx = 0;
    double dy = 0;
    double cx = 0;
    double cy = 0;
    double angle = 0;
    double sx = 1;
    double sy = 1;
    int viewMode3D = 0;         // the 3-D view mode at that time
    int currentViewMode3D = 0;  // set by the mode word of the edit commands (0..3)
    PointToPoint pointToPoint;
    // Interactive copy: the copies the command has made so far. Interactive rotate and scale: the
    // last angle (in the angle unit) and factor, the texts of the status line's rotate and scale
    // fields and the defaults for the next angle and factor.
    int interactiveCopies = 0;
    std::string rotateDefault;
    std::string scaleDefault;
    // The circle button: the last radius, the default for the next one.
    std::string radiusDefault;
    // The polyline button: the vertices of the polyline being drawn (its record holds them once
    // there are two), the record of its current version at the head of the entity list, and whether
    // this polyline has set the undo mark (so that all its records are one undo step).
    std::vector<Point2> polylineVertices;
    EntityRecord* polylineRecord = nullptr;
    bool polylineMarked = false;
};

}  // namespace planorex
