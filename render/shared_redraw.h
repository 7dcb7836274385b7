// The walk of a redraw shared between the threads of the work pool: the common entities (plain
// polylines and arcs with a thin solid pen) are worked out in parts of the list at once, their
// strokes queued per part and band of rows and drawn band by band in the order of the parts; every
// other entity is drawn by the calling thread in its place in the list. The picture is the one the
// walk draws alone, whatever the number of threads.
#pragma once

namespace planorex {

struct RenderState;

// The walk of DrawAllEntities on the screen or the extents device, shared; false (and nothing done)
// when it is not worth it or cannot be shared (another canvas, inverting pen, another projection,
// fewer than two threads, a small drawing), and the caller walks alone.
bool DrawAllEntitiesShared(RenderState& state);

}  // namespace planorex
