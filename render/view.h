// The view: the mapping between world coordinates (reals, y up) and pixels of the drawing area
// (integers, y down), the 3-D view projection, the view history, the previous view and the saved
// views. The current view itself lives in the system values (reals 1352..1361).
#pragma once

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/system_values.h"
#include "platform/canvas.h"
#include "platform/host.h"

namespace planorex {

struct RenderState;
struct EntityRecord;

// One view: ten reals, compared byte for byte.
struct ViewRecord {
    double scale = 0;    // world units per pixel
    double originX = 0;  // world x of pixel column 0
    double originY = 0;  // world y of pixel row maxPixelY
    double rotX = 0;
    double rotY = 0;
    double rotZ = 0;
    double eyeDistance = 0;  // greater than 0 switches perspective on
    double targetX = 0;
    double targetY = 0;
    double targetZ = 0;
};
static_assert(sizeof(ViewRecord) == 80);

bool SameView(const ViewRecord& a, const ViewRecord& b);

constexpr int kDetailFactor = 767;
constexpr int kGridSpacingX = 1348;
constexpr int kGridSpacingY = 1349;
constexpr int kSnapBaseX = 769;
constexpr int kSnapBaseY = 770;
constexpr int kSnapBaseOn = 13;
constexpr int kGridColour = 354;
constexpr int kNavigationSettings = 434;
constexpr int kFullDragDrawing = 30;
constexpr int kHatchFillsShown = 31;
constexpr int kTextGlyphsShown = 32;
constexpr int kDrawingEnabled = 37;
constexpr int kReferencesDrawn = 38;
constexpr int kWidthsShown = 46;
constexpr int kRequestRestarts = 51;
constexpr int kSavedViewCount = 10;
constexpr int kHistorySize = 16;

// Saved view i (1..10) occupies reals 1352 + 10 i .. 1361 + 10 i; i = 0 is the current view.
ViewRecord ReadView(const SystemValues& values, int slot);
void WriteView(SystemValues& values, int slot, const ViewRecord& view);
inline ViewRecord CurrentView(const SystemValues& values) {
    return ReadView(values, 0);
}
inline void SetCurrentView(SystemValues& values, const ViewRecord& view) {
    WriteView(values, 0, view);
}

// Everything RecomputeView derives from the current view and the drawing area.
// Until the first RecomputeView it describes the initial view on a 640 x 480 area.
struct ViewDerived {
    int screenWidth = 0;
    int screenHeight = 0;
    int maxPixelX = 639;
    int maxPixelY = 479;
    double worldRight = 639;
    double worldTop = 479;
    double pixelYBase = 479;
    double zoomInLimit = 5e-15;
    double zoomOutLimit = kCoordinateLimit / 639 * 2;
    double cosX = 1, sinX = 0, cosY = 1, sinY = 0, cosZ = 1, sinZ = 0;
    bool perspective = false;
    double halfEyeDistance = 0;
    int projectionKind = 0;  // 0 plan, 1 front, 2 side, 3 any other
};

struct ExtentsBox {
    double xmin = 3.39e38;
    double ymin = 3.39e38;
    double xmax = -3.39e38;
    double ymax = -3.39e38;
};

// The zeros the extents device met, for a box put together from parts: bit 0 +0 in x, bit 1 -0 in
// x, bit 2 +0 in y, bit 3 -0 in y. Of two zeros the box keeps the one it met first, so a side of
// zero met with both signs depends on the order the parts were drawn in.
inline void NoteExtentsZeros(std::uint8_t& zeros, double x, double y) {
    if (x == 0) {
        zeros = static_cast<std::uint8_t>(zeros | (std::signbit(x) ? 2 : 1));
    }
    if (y == 0) {
        zeros = static_cast<std::uint8_t>(zeros | (std::signbit(y) ? 8 : 4));
    }
}

// How one of the ten view buttons of the right panel shows.
struct ViewButtonState {
    bool exists = false;   // grouped, black bold caption; else ungrouped, grey caption
    bool pressed = false;  // the current view equals this saved view
};

// What the view operations ask of the main window. The defaults do nothing, which is what a
// headless run wants; the window overrides them.
class ViewHooks {
  public:
    virtual ~ViewHooks() = default;
    virtual void RefreshViewButtons(const std::array<ViewButtonState, kSavedViewCount>& /*buttons*/) {}
    // The detail indicator (Image4 with its hint, speed button 22 pressed), with the picture file
    // named in stored form (an unreadable file leaves the picture empty); or cleared and released.
    virtual void ShowDetailIndicator(const std::string& /*pictureFile*/) {}
    virtual void HideDetailIndicator() {}
    // Releases speed button `number` of the right panel (11 zoom window, 19 pan).
    virtual void ReleaseSpeedButton(int /*number*/) {}
    // The mouse pointer in drawing-area pixels; false when it cannot be told.
    virtual bool PointerPixel(PixelPoint& /*pixel*/) { return false; }
    // The interactive feedback forgets what it has drawn (after the area was cleared).
    virtual void ForgetFeedback() {}
    // Draws the interactive feedback and the status again after a redraw.
    virtual void RedrawFeedback() {}
    virtual void HideCursor() {}
    virtual void ShowCursor() {}
};

// The entity drawing plugs in here: DrawEntity sends inserts to the insert drawing and all others
// to the entity dispatcher. Without it the drawing shows nothing and has no extents.
struct EntityDrawingHooks {
    void (*drawEntity)(RenderState& state, const EntityRecord& entity, bool erase) = nullptr;
};

// Drag navigation in progress (the mouse handler starts and ends it).
struct DragNavigation {
    bool running = false;
    bool changed = false;  // the view changed during this drag
    bool historyPushed = false;
    bool reducedDrawing = false;                  // the four switches were switched off for the drag
    std::array<std::uint8_t, 4> savedSwitches{};  // 31, 32, 38, 46
    ScreenPoint start;                            // the system pointer where the drag began
};

struct ViewState {
    ViewDerived derived;
    ViewRecord previousView{};  // all zero at start
    std::array<ViewRecord, kHistorySize> history{};
    int historyTop = -1;
    int historyCursor = 0;
    ViewRecord detailReturnView{};
    bool detailActive = false;
    int lastSavedView = 1;
    ExtentsBox extents;
    std::uint8_t extentsZeros = 0;  // NoteExtentsZeros
    bool warnLayersOff = true;      // ZoomAll asks about entities on layers that are off
    bool valuesChanged = false;     // a script wrote one of the view's system values
    bool renderingPreview = false;  // a preview bitmap is being rendered: no grid, no feedback
    DragNavigation drag;
    // Size of the drawing area when no screen canvas is attached (a headless run).
    int areaWidth = 640;
    int areaHeight = 480;

    ViewHooks* hooks = nullptr;  // null: the do-nothing hooks
    EntityDrawingHooks entityDrawing;

    ViewHooks& Hooks() { return hooks != nullptr ? *hooks : defaultHooks; }

  private:
    ViewHooks defaultHooks;
};

// The current view at its start values and an empty history; saved view 1 holds the initial view,
// 2..10 are empty (the system values' defaults must already be in place).
void ResetView(RenderState& state);

// Round to nearest, halves to the even integer (the processor's rounding), clamped to the int range.
inline int RoundPixel(double value) {
#if defined(__SSE2__)
    // The conversion rounds as the processor does and gives INT_MIN for anything beyond the int
    // range and for what is not a number; a value that rounds to INT_MIN itself is clamped to it too.
    const int rounded = _mm_cvtsd_si32(_mm_set_sd(value));
    if (rounded != INT_MIN) [[likely]] {
        return rounded;
    }
    return value != value ? 0 : value > 0 ? INT_MAX : INT_MIN;
#else
    if (!(value < 2147483647.0)) {
        return value != value ? 0 : INT_MAX;
    }
    if (!(value > -2147483648.0)) {
        return INT_MIN;
    }
    return static_cast<int>(std::nearbyint(value));
#endif
}

void RecomputeView(RenderState& state);

// What writing system values 1352..1461 does to the view: recompute it and mark it changed (the
// shell's ViewValuesChanged hook lands here).
void ViewValuesWritten(RenderState& state);

double PixelToWorldX(const RenderState& state, int px);
double PixelToWorldY(const RenderState& state, int py);
int WorldToPixelX(const RenderState& state, double x);
int WorldToPixelY(const RenderState& state, double y);

// The 3-D view projection; false when the point lies behind the eye.
bool ProjectPoint(const RenderState& state, double x, double y, double z, double& u, double& v);

void PushHistory(RenderState& state);
void StepHistory(RenderState& state, int step);
void ZoomPrevious(RenderState& state);
void CycleSavedView(RenderState& state, int step);

// Message `number` in the information box of the shell.
void ShowViewMessage(RenderState& state, int number);
// Message `number` in the two-button question box: true when the second button was chosen.
bool AskViewQuestion(RenderState& state, int number);

// The ten view buttons as the current view and the saved views make them; the pressed one
// becomes the saved view last shown.
std::array<ViewButtonState, kSavedViewCount> ViewButtons(RenderState& state);

}  // namespace planorex
