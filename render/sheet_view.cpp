// Fitting a drawing sheet into the drawing area.
#include "render/sheet_view.h"

#include <cmath>

#include "render/view.h"
#include "render/render_state.h"

namespace planorex {

namespace {

constexpr double kSheetMargin = 1.05;
constexpr int kLengthUnitText = 3;

}  // namespace

bool FitSheet(RenderState& state, double width, double height) {
    if (!(width > 0 && height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        return false;
    }
    RecomputeView(state);
    const ViewDerived& d = state.view.derived;
    const double nx = std::max(1, d.maxPixelX);
    const double ny = std::max(1, d.maxPixelY);
    SystemValues& values = state.values;
    const double scale = kSheetMargin * std::fmax(width / nx, height / ny);
    values.Real(kViewScale) = scale;
    values.Real(kViewOriginX) = (width - nx * scale) * 0.5;
    values.Real(kViewOriginY) = (height - ny * scale) * 0.5;
    RecomputeView(state);
    return true;
}

void ShowNewDrawingSheet(RenderState& state) {
    if (!FitSheet(state, kA3Width, kA3Height)) {
        return;
    }
    WriteView(state.values, 1, CurrentView(state.values));
    state.unitTexts[kLengthUnitText] = "mm";
}

}  // namespace planorex
