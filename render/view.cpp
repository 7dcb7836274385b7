// The view transform, the projection, the view history and the saved views.
#include "render/view.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>

#include "core/texts_file.h"
#include "render/output_device.h"
#include "render/redraw.h"
#include "render/render_state.h"
#include "render/zoom.h"

namespace planorex {

// Keeps the current view and the saved views as blocks of ten reals in the system values, and maps
// between world, pixel and projected coordinates. RecomputeView turns the current block and the
// drawing area's size into the derived values that the conversions and the projection read.
// Writing a block does not refresh those values by itself. The navigation functions record the
// view being left, write the new one to slot 0 and then call Redraw.
bool SameView(const ViewRecord& a, const ViewRecord& b) {
    // The test is on bits, so 0.0 and -0.0 count as different views.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

ViewRecord ReadView(const SystemValues& values, int slot) {
    ViewRecord view;
    // ViewRecord is exactly ten doubles without padding, so one copy fills it. Slot 3 starts 30
    // reals after the current view.
    std::memcpy(static_cast<void*>(&view), &values.reals[kViewScale - kRealBase + 10 * slot], sizeof view);
    return view;
}

void WriteView(SystemValues& values, int slot, const ViewRecord& view) {
    std::memcpy(&values.reals[kViewScale - kRealBase + 10 * slot], &view, sizeof view);
}

void ResetView(RenderState& state) {
    ViewState& view = state.view;
    ViewRecord initial;
    initial.scale = 1.0;
    SetCurrentView(state.values, initial);
    WriteView(state.values, 1, initial);
    for (int i = 2; i <= kSavedViewCount; ++i) {
        ViewRecord empty;
        empty.scale = -1.0;
        WriteView(state.values, i, empty);
    }
    view.previousView = ViewRecord{};
    view.history = {};
    view.historyTop = -1;
    view.historyCursor = 0;
    view.detailActive = false;
    view.lastSavedView = 1;
    view.extents = ExtentsBox{};
    view.drag = DragNavigation{};
    RecomputeView(state);
}

void RecomputeView(RenderState& state) {
    ViewDerived& d = state.view.derived;
    SystemValues& values = state.values;
    if (state.host != nullptr) {
        d.screenWidth = state.host->ScreenWidth();
        d.screenHeight = state.host->ScreenHeight();
    }
    int width = state.view.areaWidth;
    int height = state.view.areaHeight;
    if (state.screenCanvas != nullptr) {
        width = state.screenCanvas->Width();
        height = state.screenCanvas->Height();
    }
    d.maxPixelX = width - 1;
    d.maxPixelY = height - 1;
    const double scale = values.Real(kViewScale);
    const double originX = values.Real(kViewOriginX);
    const double originY = values.Real(kViewOriginY);
    d.worldRight = PixelToWorldX(state, d.maxPixelX);
    d.worldTop = PixelToWorldY(state, 0);
    d.pixelYBase = originY / scale + d.maxPixelY;
    d.zoomOutLimit = kCoordinateLimit / d.maxPixelX * 2;
    d.zoomInLimit = std::fmax(std::fabs(originX), std::fabs(originY)) * 5e-16;
    if (d.zoomInLimit < 5e-15) {
        d.zoomInLimit = 5e-15;
    }
    const ViewRecord v = CurrentView(values);
    d.cosX = std::cos(v.rotX);
    d.sinX = std::sin(v.rotX);
    d.cosY = std::cos(v.rotY);
    d.sinY = std::sin(v.rotY);
    d.cosZ = std::cos(v.rotZ);
    d.sinZ = std::sin(v.rotZ);
    d.perspective = v.eyeDistance > 0;
    d.halfEyeDistance = 0.5 * v.eyeDistance;
    constexpr double kQuarterTurn = -std::numbers::pi / 2;
    d.projectionKind = 3;
    if (v.rotZ == 0) {
        if (v.rotX == 0 && v.rotY == 0) {
            d.projectionKind = 0;
        } else if (v.rotX == kQuarterTurn) {
            if (v.rotY == 0) {
                d.projectionKind = 1;
            } else if (v.rotY == kQuarterTurn) {
                d.projectionKind = 2;
            }
        }
    }
    values.Integer(kScreenWidth) = d.screenWidth;
    values.Integer(kScreenHeight) = d.screenHeight;
    values.Integer(kMaxPixelX) = d.maxPixelX;
    values.Integer(kMaxPixelY) = d.maxPixelY;
    RefreshScreenWindow(state);
}

void ViewValuesWritten(RenderState& state) {
    RecomputeView(state);
    state.view.valuesChanged = true;
}

double PixelToWorldX(const RenderState& state, int px) {
    return px * state.values.reals[kViewScale - kRealBase] + state.values.reals[kViewOriginX - kRealBase];
}

double PixelToWorldY(const RenderState& state, int py) {
    return (state.view.derived.maxPixelY - py) * state.values.reals[kViewScale - kRealBase] +
           state.values.reals[kViewOriginY - kRealBase];
}

int WorldToPixelX(const RenderState& state, double x) {
    return RoundPixel((x - state.values.reals[kViewOriginX - kRealBase]) /
                      state.values.reals[kViewScale - kRealBase]);
}

int WorldToPixelY(const RenderState& state, double y) {
    return RoundPixel((state.values.reals[kViewOriginY - kRealBase] - y) /
                          state.values.reals[kViewScale - kRealBase] +
                      state.view.derived.maxPixelY);
}

bool ProjectPoint(const RenderState& state, double x, double y, double z, double& u, double& v) {
    const ViewDerived& d = state.view.derived;
    if (d.perspective) {
        const ViewRecord view = CurrentView(state.values);
        x -= view.targetX;
        y -= view.targetY;
        z -= view.targetZ;
    }
    const double t0 = x * d.cosZ - y * d.sinZ;
    const double t1 = x * d.sinZ + y * d.cosZ;
    const double t2 = t1 * d.sinX + z * d.cosX;
    const double pv = t1 * d.cosX - z * d.sinX;
    const double pu = t2 * d.sinY + t0 * d.cosY;
    if (!d.perspective) {
        u = pu;
        v = pv;
        return true;
    }
    const double depth = t2 * d.cosY - t0 * d.sinY;
    if (depth >= d.halfEyeDistance) {
        return false;
    }
    const double f = 1 - depth / (2 * d.halfEyeDistance);
    u = pu / f;
    v = pv / f;
    return true;
}

// Puts the current view in front of the history unless it is there already.
static void RecordInHistory(ViewState& view, const ViewRecord& current) {
    // A view found at any place stays there; it is not moved to the front.
    for (int i = 0; i <= view.historyTop; ++i) {
        if (SameView(view.history[i], current)) {
            return;
        }
    }
    // Copies from the end so that no entry is overwritten before it has moved; in a full list the
    // oldest drops out.
    for (int i = kHistorySize - 1; i > 0; --i) {
        view.history[i] = view.history[i - 1];
    }
    if (view.historyTop < kHistorySize - 1) {
        ++view.historyTop;
    }
    view.history[0] = current;
}

void PushHistory(RenderState& state) {
    ViewState& view = state.view;
    const ViewRecord current = CurrentView(state.values);
    view.previousView = current;
    for (int i = 0; i <= view.historyTop; ++i) {
        if (SameView(view.history[i], current)) {
            return;
        }
    }
    RecordInHistory(view, current);
    view.historyCursor = 0;
}

void StepHistory(RenderState& state, int step) {
    ViewState& view = state.view;
    RecordInHistory(view, CurrentView(state.values));
    const int c = view.historyCursor + step;
    if (c < 0 || c > view.historyTop) {
        ShowViewMessage(state, 33);
        return;
    }
    SetCurrentView(state.values, view.history[c]);
    view.historyCursor = c;
    Redraw(state);
}

void ZoomPrevious(RenderState& state) {
    const ViewRecord target = state.view.previousView;
    PushHistory(state);
    SetCurrentView(state.values, target);
    Redraw(state);
}

void CycleSavedView(RenderState& state, int step) {
    ViewState& view = state.view;
    const int start = view.lastSavedView;
    int n = start;
    for (;;) {
        n += step;
        if (n <= 0) {
            n = kSavedViewCount;
        } else if (n > kSavedViewCount) {
            n = 1;
        }
        if (n == start) {
            return;
        }
        if (ReadView(state.values, n).scale > 0) {
            break;
        }
    }
    PushHistory(state);
    EndDetailIndicator(state);
    SetCurrentView(state.values, ReadView(state.values, n));
    Redraw(state);
    view.lastSavedView = n;
}

void ShowViewMessage(RenderState& state, int number) {
    if (state.shell == nullptr) {
        return;
    }
    MessageBoxRequest request;
    request.text = Message(state, number);
    request.caption = Message(state, 1);
    request.kind = MessageKind::Information;
    request.buttons = {Message(state, 3)};
    state.shell->ShowMessageBox(request);
}

bool AskViewQuestion(RenderState& state, int number) {
    if (state.shell == nullptr) {
        return false;
    }
    MessageBoxRequest request;
    request.text = Message(state, number);
    request.caption = Message(state, 1);
    request.kind = MessageKind::Information;
    request.buttons = {Message(state, 3), Message(state, 7)};
    request.defaultButton = 0;
    return state.shell->ShowMessageBox(request) == 1;
}

std::array<ViewButtonState, kSavedViewCount> ViewButtons(RenderState& state) {
    std::array<ViewButtonState, kSavedViewCount> buttons{};
    const ViewRecord current = CurrentView(state.values);
    for (int i = 1; i <= kSavedViewCount; ++i) {
        const ViewRecord saved = ReadView(state.values, i);
        if (saved.scale > 0) {
            buttons[i - 1].exists = true;
            if (SameView(saved, current)) {
                buttons[i - 1].pressed = true;
                state.view.lastSavedView = i;
            }
        }
    }
    return buttons;
}

}  // namespace planorex
