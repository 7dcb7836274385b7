// The entity drawing: one entity record turned into segments, point markers, plotter arcs, texts,
// hatches, dimensions and line types on the current output device. Erasing draws the same geometry
// in the background colour.
#pragma once

namespace planorex {

struct RenderState;
struct EntityRecord;
struct OutputState;

// Switches read by the entity drawing.
constexpr int kMembersOnHiddenLayers = 23;
constexpr int kInsertionMarkers = 40;
constexpr int kExplodeToInsertLayer = 55;

// Draws the entity unless drawing is disabled on the screen (switch 37) or the view is not the plan
// view (then only space polylines pass). Inserts go to DrawInsert, everything else to the dispatcher.
void DrawEntity(RenderState& state, const EntityRecord& entity, bool erase);

// The layer test, the entity's pen and the drawing of its class. Inserts are not drawn here.
void EntityDispatcher(RenderState& state, const EntityRecord& entity, bool erase);

// Whether an entity drawn by the dispatcher is sure to light nothing on a canvas device: a plain
// polyline or an arc wholly beside the window. Its pen is then not even set.
bool OutsideCanvasWindow(const OutputState& output, const EntityRecord& entity);

// Line-class geometry: a point's markers, or the segments from vertex to vertex with one dash pattern
// running on across the vertices.
void DrawPolyline(RenderState& state, const EntityRecord& entity);

// The markers that the low five bits of a point's style select, each line through EmitLine. False
// when collect mode could not create a line (the markers stop there).
bool DrawPointMarker(RenderState& state, bool collect, const EntityRecord& entity);

// An arc or circle: the plotter's arc command, or its polyline; culled on the screen by its bounding
// square; a full circle widens the extents by that square.
void DrawArc(RenderState& state, const EntityRecord& arc);

// The contents of a drawing reference, read from its file and drawn through the reference's scale,
// angle and position (nested references are not drawn).
void DrawReferencedDrawing(RenderState& state, const EntityRecord& reference, bool erase);

// Connects the entity drawing to the program: the view's redraw and extents, the drawing file's
// loaded and referenced entities, and the preview of a save.
void InstallEntityDrawing(RenderState& state);

}  // namespace planorex
