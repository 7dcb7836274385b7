// Arcs and circles as flat polylines in the work polyline, for drawing, exploding, picking and export.
#pragma once

#include "core/entity_store.h"

namespace planorex {

// Angle of the vector (dx, dy) in [0, 2 pi): 0 for (0, 0).
double AngleOf(double dx, double dy);

// Builds a FlatPoly from the ArcRecord `arc` in the store's work polyline and returns it.
// `unitsPerPixel` is the drawing units per pixel of the device being drawn on (the view's scale, or
// the printer's); `fixedSegments` is the fixed segment count of a full circle (0: automatic).
EntityRecord& ArcToPolyline(EntityStore& store, const EntityRecord& arc, double unitsPerPixel,
                            int fixedSegments);
// The vertices of that polyline as x, y pairs in xy (room for kMaxVertices points); returns the
// index of its last vertex (1..kMaxVertices - 1).
int ArcPolylineVertices(const EntityRecord& arc, double unitsPerPixel, int fixedSegments, double* xy);
// The same with the settings of the system values: integer 763 and the view scale (real 1352).
EntityRecord& ArcToPolyline(EntityStore& store, SystemValues& values, const EntityRecord& arc);

}  // namespace planorex
