// The grid of the drawing aids: one pixel per grid point.
#pragma once

#include <cstdint>

namespace planorex {

struct RenderState;

// Draws the grid in colour; while the grid is off only the background colour (erasing) draws.
void DrawGrid(RenderState& state, std::uint32_t colour);

// The grid is switched on but its points would lie closer than ten pixels, so it is not drawn.
bool GridTooDense(const RenderState& state);

// The grid switch (65) toggled: draws the grid when it came on, erases it when it went off.
void GridSwitched(RenderState& state);

}  // namespace planorex
