// The top panel, the status bar and the right panel's buttons on the window: their clicks go to the
// procedures of ui/top_panel.h, ui/status_bar.h and ui/button_panels.h, and what those compute is
// shown on the window's controls.
#pragma once

namespace planorex {

class TForm1;
struct ProgramState;

// Connects the clicks of the top panel's fields, the status panels and buttons 1..80, and the hooks
// through which the program presses, enables and hints the buttons.
void ConnectPanels(TForm1& form, ProgramState& state);

// Every top-panel control from the current properties, the property-set buttons and the scale.
void ShowTopPanel(TForm1& form, ProgramState& state);

// Label7: the view scale, right-aligned 4 pixels from the top panel's right edge.
void RefreshScaleLabel(TForm1& form, ProgramState& state);

}  // namespace planorex
