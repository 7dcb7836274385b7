// Curves of DXF entities as points: arcs and elliptic arcs by the arc segment rule of the drawing,
// bulged polyline segments, and splines evaluated on their knots and weights.
#pragma once

#include <vector>

#include "core/entity_record.h"

namespace planorex {

// The counter-clockwise arc from angle a1 to a2 (radians) about c, as points from its start to its
// end with `segments` segments a full turn (a1 equal to a2: the full circle). Appended to `out`.
void AppendArcPoints(Point2 c, double radius, double a1, double a2, int segments, std::vector<Point2>& out);
// The elliptic arc c + major cos t + minor sin t, t from t1 to t2 counter-clockwise, minor being
// the major axis turned by a right angle and scaled by `ratio`.
void AppendEllipsePoints(Point2 c, Point2 major, double ratio, double t1, double t2, int segments,
                         std::vector<Point2>& out);
// The arc of a bulged segment from s to e (bulge = tan of a quarter of the included angle, negative
// clockwise), from s to e, without s itself.
void AppendBulgePoints(Point2 s, Point2 e, double bulge, int segments, std::vector<Point2>& out);

// A spline of the given degree on its control points, knots and weights (empty weights: all 1),
// evaluated at `count` + 1 parameters evenly spread over its domain. Returns false when the data
// do not make a spline (too few points or knots, a knot vector that decreases).
bool EvaluateSpline(int degree, const std::vector<Point2>& control, const std::vector<double>& knots,
                    const std::vector<double>& weights, int count, std::vector<Point2>& out);

}  // namespace planorex
