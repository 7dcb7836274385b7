// Printing: the selected entities drawn on the printer at an exact scale through the printer device
// of the output layer, and the prnplt statement with its capability query, dialogs and status.
#pragma once

namespace planorex {

struct EditorState;
struct CommandTable;
class Printer;

// Prints every selected entity onto one document of `printer`: offsetX, offsetY printer pixels are
// left free at the left and the top, sx, sy are drawing units per printer pixel, and the window
// (x1, y1)-(x2, y2) (x1 <= x2, y1 <= y2) is the part of the drawing printed, reduced to what fits on
// the page. With newSheet the document starts on a new page. IoStatus is 0 after a print, -1 when
// nothing could be printed or a page could not be finished. The printed entities become the previous
// selection set.
void PrintSelection(EditorState& state, Printer* printer, int offsetX, int offsetY, bool newSheet, double sx,
                    double sy, double x1, double y1, double x2, double y2);

// The printer the program prints on: the host's, or null.
Printer* SystemPrinter(EditorState& state);

void RegisterPrintingCommands(CommandTable& table);

}  // namespace planorex
