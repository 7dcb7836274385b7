// Plane geometry shared by the entity drawing, dimensions, line types, feedback marks and object
// snap: the direction of a vector and the intersections of lines and circles.
#pragma once

#include "core/entity_record.h"

namespace planorex {

// Direction of the vector (dx, dy) in radians, in [0, 2 pi); 0 for the zero vector.
double Angle(double dx, double dy);

// Bounds flags of IntersectLines: the point must lie within the x and y ranges of P1P2 (bit 0) or
// of P3P4 (bit 1), ends included.
constexpr int kWithinFirst = 1;
constexpr int kWithinSecond = 2;

// The lines P1P2 and P3P4. False when they are parallel (point left alone) or when the point lies
// outside a range the flags require (the point is written all the same).
bool IntersectLines(Point2 p1, Point2 p2, Point2 p3, Point2 p4, int boundsFlags, Point2& point);

// The line P1P2 and the circle around c with radius r: 0, 1 or 2 points in i1, i2. A tangent gives one
// point. With `bounded` a point counts only within the x and y ranges of P1P2; when only the second
// one counts it is moved into i1.
int IntersectLineCircle(Point2 p1, Point2 p2, Point2 c, double r, bool bounded, Point2& i1, Point2& i2);

// Two circles: 0, 1 (touching) or 2 points; concentric circles have none.
int IntersectCircles(Point2 c1, double r1, Point2 c2, double r2, Point2& i1, Point2& i2);

}  // namespace planorex
