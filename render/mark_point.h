// Screen markers: the dot of a text below one pixel, the insertion-point crosses of texts and
// drawing references.
#pragma once

namespace planorex {

struct RenderState;

// On the screen canvas with the current pen; nothing on other devices or when (x, y) lies outside
// the view. "." is one pixel, "T" a plus with arms of 2 pixels, "^" of 4, any other character of 3.
void MarkPoint(RenderState& state, char marker, double x, double y);

}  // namespace planorex
