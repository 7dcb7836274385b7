// The main window's title: the caption a script gives it, with the drawing's stored name written
// as the host writes it (/home/anna/plans/room1.QVD rather than \HOME\ANNA\PLANS\ROOM1.QVD).
#pragma once

#include <string>

namespace planorex {

struct WindowTitleParts {
    std::string before;    // code page 1250
    std::string hostPath;  // the host's bytes; empty when the caption does not name the drawing
    std::string after;     // code page 1250
};

// Finds the drawing's stored name in the caption (letters compared without case, since stored
// names are written in either) and splits the caption around it.
WindowTitleParts SplitWindowTitle(const std::string& caption, const std::string& storedDrawingName);

}  // namespace planorex
