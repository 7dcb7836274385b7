// The plotter device's primitives: HPGL commands written into the plot sink.
#pragma once

#include <string_view>

namespace planorex {

struct RenderState;

// Position to an impossible value, pen, velocity and PW to 0, style to 1.
void ResetPlotterState(RenderState& state);

// Brings line style, pen and position up to date, writing the commands that changed.
void PlotMoveTo(RenderState& state, double x, double y);

// Writes cmd, plotter x, ",", plotter y (no terminator).
void PlotCoord(RenderState& state, std::string_view cmd, double x, double y);

// Writes text into the plot sink (nothing without one).
void PlotWrite(RenderState& state, std::string_view text);

}  // namespace planorex
