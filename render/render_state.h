// The state of the drawing layer: the view, the output devices and pens, the fonts and the screen's
// canvas, over the language and the drawing.
#pragma once

#include "render/dimension_format.h"
#include "render/entity_draw_state.h"
#include "render/fonts.h"
#include "render/output_device.h"
#include "render/view.h"
#include "script/script_state.h"

namespace planorex {

class Canvas;

struct RenderState : ScriptState {
    ViewState view;
    OutputState output;
    EntityDrawingState drawingState;  // the insert drawing's hidden-layer switch and attribute text
    FontSet fonts;
    // The texts of the units in the coordinate field and in dimension texts (`unit set`).
    UnitTexts unitTexts = DefaultUnitTexts();
    // The drawing area's canvas (device pixels); null without a display.
    Canvas* screenCanvas = nullptr;
};

}  // namespace planorex
