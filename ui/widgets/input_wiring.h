// The window's command line, keys and mouse handed to the interactive input: key down and key
// press of Edit1, mouse down, move and up in PaintBox1.
#pragma once

namespace planorex {

class TForm1;
struct ProgramState;

// Installs the handlers on the window's command line and drawing area, and the input hooks that
// reach the window (focus, right-panel buttons).
void ConnectInput(TForm1& form, ProgramState& state);

}  // namespace planorex
