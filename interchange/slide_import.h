// The slide import: the vectors and solid fills of an AutoCAD slide file become lines and filled
// polygons, in slide pixels corrected for the shape of the slide's pixels.
#pragma once

#include <string>

namespace planorex {

struct EditorState;

// The message shown for a file that is not a slide.
constexpr int kMessageNotSlide = 122;
// IoStatus after a file that is not a slide.
constexpr int kIoNotSlide = 99;

// lslide: the name gets the extension ".SLD" in place of its own.
void SlideImport(EditorState& state, std::string name);

}  // namespace planorex
