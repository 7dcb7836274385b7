// The dash patterns of the pixel line styles and the engine that lays them along consecutive
// pixel segments.
#pragma once

#include <array>
#include <cstdint>

#include "platform/canvas.h"

namespace planorex {

struct RenderState;

// Dash and gap lengths in pixels, dash first, ending at the first 0; index = line style.
const std::array<std::uint8_t, 8>& LinePattern(int style);

// One pixel segment in the current line style, continuing the pattern of the previous one.
void DashSegment(RenderState& state, PixelPoint a, PixelPoint b);

// Makes the next DashSegment start its pattern afresh.
void ResetDash(RenderState& state);

}  // namespace planorex
