// The HPGL export: the selected entities drawn on the plotter device into a plot file, framed by
// header and trailer texts taken from string variables.
#pragma once

namespace planorex {

struct EditorState;

// hpglout: plotter x = (x - originX) x factor, likewise y. The header is string variables
// firstHeader .. firstTrailer - 1, the trailer firstTrailer .. nameVariable - 1, and the file name
// string variable nameVariable. Invalid arguments leave IoStatus at -1 and create no file.
void HpglExport(EditorState& state, double originX, double originY, double factor, int firstHeader,
                int firstTrailer, int nameVariable);

}  // namespace planorex
