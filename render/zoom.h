// The operations that change the view: zoom in and out, zoom to the drawing extents, pan, zoom
// window, pan by two points, the detail zoom; and the extents computation they rely on.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;
struct ExtentsBox;

// Is zooming by factor f allowed? Refused zooms show message 39 (in) or 38 (out) when interactive.
bool CheckZoomLimit(RenderState& state, bool interactive, double factor);

// Scale by factor about the centre of the drawing area.
void ZoomBy(RenderState& state, bool interactive, double factor);

// Fills the extents box by drawing the entity (or, when null, every entity not erased) on the
// Extents device.
void ComputeExtents(RenderState& state, const EntityRecord* entity = nullptr);

// Fills the extents box with the extents of the whole drawing, the same box as ComputeExtents
// gives: from the kept extents (core/kept_extents.h) and the listed entities when it can, made
// again by a walk over the records when they may have shrunk, else by the extents walk.
void ComputeDrawingExtents(RenderState& state);

// The box from the kept extents alone; false when the extents walk must give it (a projection
// other than the plan, too many listed entities, a side of zero met with both signs).
bool KeptDrawingExtents(RenderState& state, ExtentsBox& box);

// Fits the extents box (or, without useExtents, the current view's corners) into nx by ny pixels
// centred on cx by cy pixels, with a margin factor. False for an empty drawing (view unchanged).
bool FitBox(RenderState& state, bool useExtents, double nx, double ny, double cy, double cx, double margin);

void ZoomAll(RenderState& state, bool interactive);

// True when some entity that is not erased lies on a layer that is switched off.
bool AnyEntityOnLayerOff(const RenderState& state);

// Moves the view by fractions of the drawing area's width and height.
void PanBy(RenderState& state, double fx, double fy);

// A point of a zoom-window or pan request.
struct WorldPoint {
    double x = 0;
    double y = 0;
};

// The view side of a finished zoom-window request: the window a..b becomes the view with its
// lower-left corner at the area's lower-left corner. False when the window is degenerate or the
// zoom limit refuses it (the view stays then).
bool ZoomWindow(RenderState& state, WorldPoint a, WorldPoint b);

// The view side of a finished pan request: the drawing moves by b - a.
void PanTwoPoints(RenderState& state, WorldPoint a, WorldPoint b);

// The detail zoom about the cursor point (reals 771, 772) by the detail factor (real 767), or back.
void DetailZoom(RenderState& state, bool keepPointer, bool inverse);

// Switches the detail indicator off without restoring the view (ZoomAll, CycleSavedView).
void EndDetailIndicator(RenderState& state);

}  // namespace planorex
