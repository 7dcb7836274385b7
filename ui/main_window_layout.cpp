// The main window's minimum size and status panel widths.
#include "ui/main_window_layout.h"

#include <cmath>

#include "ui/message_box.h"

namespace planorex {

// Computes the narrowest client width and the status panel widths from plain numbers.
int MinimumClientWidth(bool leftPanelVisible, int leftPanelWidth, int rightPanelWidth) {
    return (leftPanelVisible ? leftPanelWidth : 0) + rightPanelWidth + kMinimumDrawingWidth;
}

std::array<int, 4> StatusPanelWidths(int windowWidth, int pixelsPerInch, bool maximised) {
    int extra = windowWidth - kDesignWindowWidth;
    // At 1215 pixels extra is 575 and share 400, giving panels of 800 and 350. The third takes the
    // remainder, so rounding loses no pixel.
    int share = static_cast<int>(std::nearbyint(extra * 400.0 / 575.0));
    return {share + 400, ScaleToScreen(42, pixelsPerInch), extra - share + 175 + (maximised ? 15 : 0), 0};
}

}  // namespace planorex
