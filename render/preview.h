// The preview of a saved drawing: the extents, and a 128 x 128 picture of the drawing fitted into it.
#pragma once

#include <string>

namespace planorex {

struct RenderState;

constexpr int kPreviewSide = 128;

// Zooms to the drawing extents for a 128 x 128 area (margin 1.05) and writes the extents into reals
// 783..786; with a bitmap name (stored form) also draws the drawing into a 128 x 128 picture saved
// under that name. The view is restored afterwards (and redrawn when a picture was drawn). False
// for an empty drawing.
bool MakePreview(RenderState& state, const std::string& bitmapName);

}  // namespace planorex
