// The sizes the main window keeps when it is resized: its minimum client size and the widths of
// the status bar's panels.
#pragma once

#include <array>

namespace planorex {

constexpr int kDesignWindowWidth = 640;
constexpr int kDesignWindowHeight = 480;
constexpr int kTopPanelHeight = 20;
constexpr int kLeftPanelWidth = 100;
constexpr int kRightPanelWidth = 122;
constexpr int kBottomPanelHeight = 24;
constexpr int kStatusBarHeight = 23;
constexpr int kMinimumDrawingWidth = 128;
constexpr int kMinimumClientHeight = 199;

// Both side panels (the left one only when visible) plus 128 pixels of drawing area.
int MinimumClientWidth(bool leftPanelVisible, int leftPanelWidth, int rightPanelWidth);

// Panels 0..3 for a window of the given width: the first and third panels share what the window
// has beyond 640 pixels in the ratio 400 : 175; the second keeps 42 at the screen's resolution;
// the last keeps 0 and takes whatever is left.
std::array<int, 4> StatusPanelWidths(int windowWidth, int pixelsPerInch, bool maximised);

}  // namespace planorex
