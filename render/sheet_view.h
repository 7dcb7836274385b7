// The view of a new drawing: a drawing sheet (an A3 sheet in millimetres unless told otherwise)
// fitted into the drawing area, instead of one unit per pixel at the origin.
#pragma once

namespace planorex {

struct RenderState;

constexpr double kA3Width = 420;
constexpr double kA3Height = 297;

// The view shows the sheet 0..width x 0..height centred with a margin of a twentieth; false (view
// unchanged) for a sheet without area.
bool FitSheet(RenderState& state, double width, double height);

// The desktop's first view: the A3 sheet, which also becomes saved view 1 (the start view the
// first view button returns to), and lengths shown in millimetres (unit text 3 "mm").
void ShowNewDrawingSheet(RenderState& state);

}  // namespace planorex
