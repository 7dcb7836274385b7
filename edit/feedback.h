// The interactive feedback on the drawing area: the cursor (crosshair, pick box, snap aperture,
// point box), the rubber band, the drag and insert previews, the marks, the marker frame and the
// coordinate field. Everything is drawn with the inverting pen on the screen canvas, so drawing a
// shape a second time removes it; what was drawn is remembered exactly so that erasing never
// depends on settings that changed in between.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "core/entity_record.h"
#include "platform/canvas.h"
#include "render/dimension_format.h"
#include "render/view.h"

namespace planorex {

struct EditorState;
struct BlockDef;

// The settings the feedback reads and the kinds of the marks it makes, in a namespace of their own
// so that they never meet the same names kept privately elsewhere.
namespace feedback_settings {

// Settings the feedback reads.
constexpr int kRubberBandColour = 357;
constexpr int kMarkerFrameColour = 358;
constexpr int kCrosshairColour = 359;
constexpr int kCrosshairLength = 360;
constexpr int kPickBoxSize = 361;
constexpr int kSnapApertureSize = 362;
constexpr int kPointBoxSize = 363;
constexpr int kAbsolutePrefix = 370;
constexpr int kSnapBasePrefix = 371;
constexpr int kFieldPolarSeparator = 372;
constexpr int kFieldRelativePrefix = 373;
constexpr int kLengthDecimals = 761;
constexpr int kAngleDecimals = 762;
constexpr int kGridSnapSpacingX = 1350;
constexpr int kGridSnapSpacingY = 1351;
constexpr int kAngleBase = 1333;
constexpr int kMarkerFrameX1 = 1329;
constexpr int kMarkerFrameShown = 63;
constexpr int kShowSelectionCount = 9;
constexpr int kFieldNegateX = 10;
constexpr int kFieldNegateY = 11;
constexpr int kFieldSwapXY = 12;
constexpr int kFieldShown = 14;
constexpr int kFieldPolar = 15;
constexpr int kFieldRelative = 16;
constexpr int kFieldUnitTexts = 17;
constexpr int kPreviewsShown = 28;
constexpr int kPreviewsInFull = 29;
constexpr int kHoverMarks = 53;
constexpr int kSegmentsExtended = 54;
constexpr int kCursorPixelFromPoint = 60;
constexpr int kOrthogonal = 66;
constexpr int kAngleConstraint = 67;
constexpr int kGridSnap = 68;
constexpr int kGridSnapButton = 30;

// Mark kinds of the intersection and perpendicular marks (their hint messages).
constexpr int kMarkLinesMeet = 167;
constexpr int kMarkLineCircle = 168;
constexpr int kMarkCirclesMeet = 169;
constexpr int kMarkPerpendicular = 170;
constexpr int kMarkCirclePerpendicular = 171;

}  // namespace feedback_settings

// One mark: its pixel (x = -1 while not drawn), a signed reference count, the kind (a message
// number shown as hint) and the world point.
struct Mark {
    PixelPoint pixel{-1, 0};
    int count = 0;
    int kind = 0;
    Point2 point;
};

// A segment (count > 0: x1, y1, x2, y2) or a circle (count < 0: centre x, centre y, radius).
struct MarkGeometry {
    int count = 0;
    std::array<double, 4> v{};
};

// What the feedback asks of the window. Empty hooks: the defaults named.
struct FeedbackHooks {
    // The left panel (LevyPanel) is visible. Empty: visible.
    std::function<bool(EditorState&)> leftPanelVisible;
};

// The cursor shapes as they were drawn, so that the erase repeats them exactly.
struct DrawnCursor {
    bool shown = false;
    bool painted = false;  // the pointer was known: shapes were drawn
    PixelPoint at;
    int pickBox = -1;  // half-sizes; -1: not drawn
    int aperture = -1;
    int pointBox = -1;
    int arm = 0;  // crosshair length (negative: diagonal) and gap
    int gap = 0;
    Colour boxColour = 0;
    Colour crossColour = 0;
};

struct DrawnRubberBand {
    bool shown = false;
    bool dotted = false;
    bool box = false;
    Point2 a, b;
    Colour colour = 0;
};

struct DrawnFrame {
    bool shown = false;
    std::array<double, 4> corners{};
    Colour colour = 0;
};

// A preview as it was drawn: how many entities, and the transform they were drawn with.
struct DrawnPreview {
    int count = 0;
    int kind = 0;       // drag: the request kind of the edit command
    Point2 origin;      // drag: the request's point 0; insert: the cursor point
    Point2 offset;      // drag: the cursor's offset from point 0; insert: the two scale factors
    double factor = 1;  // drag of a scaling: both factors
    double angle = 0;
    const BlockDef* block = nullptr;
};

// The view's hooks of a program without a window: the feedback itself.
class FeedbackViewHooks : public ViewHooks {
  public:
    EditorState* state = nullptr;
    void ForgetFeedback() override;
    void RedrawFeedback() override;
    void HideCursor() override;
    void ShowCursor() override;
};

struct FeedbackState {
    bool enabled = true;        // the cursor is drawn at all
    PixelPoint cursor{-1, -1};  // the cursor pixel as last taken
    bool cursorKnown = false;   // the pointer has been over the drawing area
    DrawnCursor drawnCursor;
    DrawnRubberBand band;
    DrawnFrame frame;
    bool marksShown = false;
    std::list<Mark> marks;  // newest first
    int negativeMarks = 0;
    std::list<MarkGeometry> geometry;  // newest first
    bool removingMarks = false;        // AddMark and AddGeometry count down instead of up
    int hintShown = 0;                 // the mark kind whose hint is up; 0: none

    // The cursor offsets from the request's point 0 and from its last point, current while a
    // request with a last point is pending.
    bool offsetsCurrent = false;
    Point2 offsetFromFirst;
    Point2 offsetFromLast;

    // The previews: the factor of a scaling per unit of offset (0: 10 per drawing-area height, as the
    // scaling takes it), the insert pending.
    double dragScaleFactor = 0;
    const BlockDef* insertBlock = nullptr;
    double insertScaleX = 1;
    double insertScaleY = 1;
    double insertAngle = 0;
    DrawnPreview drag;
    DrawnPreview insert;
    std::unique_ptr<std::uint64_t[]> copyBuffer;  // one record of kMaxRecordSize bytes

    // The unit texts: angle units 0..2, the length unit, the sub-unit, diameter and radius.
    std::string coordinateField;

    FeedbackHooks hooks;
    FeedbackViewHooks viewHooks;
};

// Connects the feedback to the view (when no window does) and to the selection walks.
void InstallFeedback(EditorState& state);

// The pens of the feedback: the inverting pen in a colour (width 1, clear brush, simple pen), and
// the copy mode back.
void XorPen(EditorState& state, Colour colour);
void RestorePen(EditorState& state);

// The pointer moved to pixel (mx, my) of the drawing area.
void TrackCursor(EditorState& state, int mx, int my);
// The snapped and constrained world point for a pixel, as TrackCursor takes it; markHit tells
// whether a mark pulled it.
Point2 CursorPointFor(EditorState& state, int mx, int my, bool& markHit);

// The pointer left the drawing area: the cursor and what follows it are taken off the screen
// until the pointer comes back.
void PointerLeftDrawingArea(EditorState& state);

void ShowCursor(EditorState& state, bool show);
void RubberBand(EditorState& state, bool show);
void DragPreview(EditorState& state, bool show);
void InsertPreview(EditorState& state, bool show);

// Erases the rubber band and the previews; draws them again for the pending request.
void HideFollowers(EditorState& state);
void ShowFollowers(EditorState& state);
// Before and after a change of the drawing area: the cursor and its followers erased, then drawn
// again for the current state (so no inverting shape is ever drawn over a change).
void HideFeedback(EditorState& state);
void ShowFeedback(EditorState& state);

void AddMark(EditorState& state, int kind, int n, double x, double y);
void ShowMarks(EditorState& state, bool show);
void DropNegativeMarks(EditorState& state);
void ClearMarks(EditorState& state);
// A segment (n = +1: x1, y1, x2, y2) or a circle (n = -1: cx, cy, r) for the intersection marks.
void AddGeometry(EditorState& state, int n, const std::array<double, 4>& geometry);
// After a point was entered: the perpendicular marks of every geometry for the new last point.
void RenewPerpendicularMarks(EditorState& state);

void ShowMarkerFrame(EditorState& state, bool show);

// The canvas was cleared: nothing of the feedback is on it any more.
void ForgetFeedback(EditorState& state);
// After a redraw: the cursor with the frame and the marks, and the followers.
void RedrawFeedback(EditorState& state);

// The coordinate field.
void ShowCoordinates(EditorState& state);
std::string CoordinateFieldText(EditorState& state);
std::string FormatCoordinate(int decimals, double value);
std::string FormatLength(EditorState& state, double value);

// A navigation request (kinds 1..3) is pending; pick mode is on.
bool NavigationPending(const EditorState& state);
bool PickModeActive(const EditorState& state);

}  // namespace planorex
