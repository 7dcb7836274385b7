// The cursor (crosshair, pick box, snap aperture, point box), the rubber band and the marker frame,
// drawn with the inverting pen, and how the feedback follows the pointer and the redraws.
#include "edit/feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "edit/editor_state.h"
#include "edit/feedback_internal.h"
#include "edit/object_snap.h"
#include "edit/pick.h"
#include "edit/selection_state.h"
#include "render/geometry.h"
#include "render/output_device.h"
#include "render/view.h"

namespace planorex {

using namespace feedback_settings;
using namespace feedback_internal;

namespace {

constexpr int kSelectionSnapMode = 12;
constexpr int kPickBoxWithPanel = 45;
constexpr int kGridSnapTooWideMessage = 61;

int SelectionMode(const EditorState& state) {
    return state.selection.mode;
}

void FrameSquare(Canvas& canvas, PixelPoint c, int k) {
    canvas.FrameRect(c.x - k, c.y - k, c.x + k + 1, c.y + k + 1);
}

void Crosshair(Canvas& canvas, PixelPoint c, int arm, int g) {
    const int x = c.x;
    const int y = c.y;
    if (arm >= 0) {
        canvas.Line({x - arm, y}, {x - g, y});
        canvas.Line({x + arm, y}, {x + g, y});
        canvas.Line({x, y - arm}, {x, y - g});
        canvas.Line({x, y + arm}, {x, y + g});
    } else {
        const int l = arm;
        canvas.Line({x + l, y + l}, {x - g, y - g});
        canvas.Line({x - l, y - l}, {x + g, y + g});
        canvas.Line({x + l, y - l}, {x - g, y + g});
        canvas.Line({x - l, y + l}, {x + g, y - g});
    }
}

void DrawCursorShapes(EditorState& state, const DrawnCursor& c) {
    Canvas& canvas = *state.screenCanvas;
    if (c.pickBox >= 0) {
        XorPen(state, c.boxColour);
        FrameSquare(canvas, c.at, c.pickBox);
    }
    XorPen(state, c.crossColour);
    if (c.aperture >= 0) {
        FrameSquare(canvas, c.at, c.aperture);
    }
    if (c.pointBox >= 0) {
        FilledSquare(canvas, c.at, c.pointBox);
    }
    Crosshair(canvas, c.at, c.arm, c.gap);
}

void SetHint(EditorState& state, int kind) {
    FeedbackState& fb = state.feedback;
    if (fb.hintShown == kind || state.shell == nullptr) {
        fb.hintShown = kind;
        return;
    }
    fb.hintShown = kind;
    std::string text;
    if (kind > 0 && kind < kMessageCount) {
        text = state.texts.messages[static_cast<std::size_t>(kind)];
    }
    state.shell->SetDrawingAreaHint(text);
}

}  // namespace

void InstallFeedback(EditorState& state) {
    state.feedback.viewHooks.state = &state;
    if (state.view.hooks == nullptr) {
        state.view.hooks = &state.feedback.viewHooks;
    }
    state.input.hooks.trackCursor = LayerHook<TrackCursor>;
    // An interactive edit command shows its transformation at the cursor.
    if (!state.input.hooks.prepareEdit) {
        state.input.hooks.prepareEdit = [](auto& sLower, int kind) {
            EditorState& s = LayerState<EditorState>(sLower);
            s.interpreter.modes.dragPreview = true;
            s.interpreter.modes.dragPreviewKind = kind;
        };
    }
    // The marks of object snap are the feedback's.
    state.snap.hooks.addMark = [](EditorState& s, int kind, int n, Point2 p, bool removing) {
        FeedbackState& fb = s.feedback;
        const bool saved = fb.removingMarks;
        fb.removingMarks = removing;
        AddMark(s, kind, n, p.x, p.y);
        fb.removingMarks = saved;
    };
    state.snap.hooks.addGeometry = [](EditorState& s, int n, const std::array<double, 4>& v, bool removing) {
        FeedbackState& fb = s.feedback;
        const bool saved = fb.removingMarks;
        fb.removingMarks = removing;
        AddGeometry(s, n, v);
        fb.removingMarks = saved;
    };
    if (!state.interpreter.hooks.removeTemporaryMarks) {
        state.interpreter.hooks.removeTemporaryMarks = LayerHook<DropNegativeMarks>;
    }
    SelectionHooks& sel = state.selection.hooks;
    sel.hideCursorMarks = [](EditorState& s) { HideFeedback(s); };
    sel.eraseFeedback = [](EditorState& s) { HideFeedback(s); };
    sel.refreshCursorMarks = [](EditorState& s) { ShowFeedback(s); };
    sel.showSelectionField = [](EditorState& s, const std::string&) { ShowCoordinates(s); };
}

bool NavigationPending(const EditorState& state) {
    const InputState& in = state.input;
    return in.navigationActive[kInputZoomWindow] || in.navigationActive[kInputPan] ||
           in.navigationActive[kInputDetailZoom];
}

bool PickModeActive(const EditorState& state) {
    return state.interpreter.modes.pickModeEntered;
}

void XorPen(EditorState& state, Colour colour) {
    state.output.pen.colour = colour;
    state.output.pen.penValue = 1;
    state.output.pen.simplePen = true;
    if (Canvas* canvas = state.screenCanvas) {
        canvas->SetPen(colour, 1, PenStyle::Solid);
        canvas->SetRasterMode(RasterMode::NotXor);
        canvas->SetBrush(colour, BrushStyle::Clear);
    }
}

void RestorePen(EditorState& state) {
    if (Canvas* canvas = state.screenCanvas) {
        canvas->SetRasterMode(RasterMode::Copy);
        canvas->SetPen(state.output.pen.colour, 1, PenStyle::Solid);
    }
}

Point2 CursorPointFor(EditorState& state, int mx, int my, bool& markHit) {
    SystemValues& values = state.values;
    FeedbackState& fb = state.feedback;
    Point2 p{PixelToWorldX(state, mx), PixelToWorldY(state, my)};
    markHit = false;
    if (values.Switch(kGridSnap) != 0) {
        const double sx = values.Real(kGridSnapSpacingX);
        const double sy = values.Real(kGridSnapSpacingY);
        const double scale = CurrentView(values).scale;
        const double widest = state.view.derived.maxPixelX;
        if (sx / scale > widest || sy / scale > widest) {
            ShowViewMessage(state, kGridSnapTooWideMessage);
            SetSystemValue(values, kGridSnap, 0);
            state.view.Hooks().ReleaseSpeedButton(kGridSnapButton);
        } else {
            const bool based = values.Switch(kSnapBaseOn) != 0;
            auto snap = [](double v, double s, double base) {
                if (!(s > 0)) {
                    return v;
                }
                const double b = base;
                const double h = v < b ? -0.5 : 0.5;
                return std::trunc((v - b + h * s) / s) * s + b;
            };
            auto baseOf = [&](double bv, double s) {
                return based && s > 0 ? bv - std::trunc(bv / s) * s - s : 0.0;
            };
            p.x = snap(p.x, sx, baseOf(values.Real(kSnapBaseX), sx));
            p.y = snap(p.y, sy, baseOf(values.Real(kSnapBaseY), sy));
        }
    }
    // The pull of the marks.
    const int reach = 2 * values.Integer(kPointBoxSize);
    const PixelPoint at = PixelOf(state, p);
    const Mark* nearest = nullptr;
    double best = 0;
    for (const Mark& m : fb.marks) {
        const PixelPoint mp = PixelOf(state, m.point);
        const int dx = mp.x - at.x;
        const int dy = mp.y - at.y;
        if (std::abs(dx) > reach || std::abs(dy) > reach) {
            continue;
        }
        const double d = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
        if (nearest == nullptr || d < best) {
            nearest = &m;
            best = d;
        }
    }
    if (nearest != nullptr) {
        p = nearest->point;
        markHit = true;
        SetHint(state, nearest->kind);
    } else {
        SetHint(state, 0);
    }
    // The constraints, from the request's last point.
    if (!markHit && InputPending(state)) {
        const InputRequest* r = TopRequest(state);
        if (r != nullptr && ((r->pointsEntered >= 1 && r->pointsRequired > 1) || r->collecting) &&
            (r->collecting || r->flag == 0)) {
            const Point2 l = r->lastPoint;
            if (values.Switch(kOrthogonal) != 0) {
                if (std::fabs(p.y - l.y) <= std::fabs(p.x - l.x)) {
                    p.y = l.y;
                } else {
                    p.x = l.x;
                }
            }
            if (values.Switch(kAngleConstraint) != 0) {
                const double a = Angle(p.x - l.x, p.y - l.y);
                double d = values.Real(kAngleBase);
                constexpr double kQuarter = std::numbers::pi / 2;
                constexpr double kEighth = std::numbers::pi / 4;
                for (int i = 0; i < 64 && a - d > kEighth; ++i) {
                    d += kQuarter;
                }
                for (int i = 0; i < 64 && d - a > kEighth; ++i) {
                    d -= kQuarter;
                }
                const double len = std::hypot(p.x - l.x, p.y - l.y);
                p = {l.x + len * std::cos(d), l.y + len * std::sin(d)};
            }
        }
    }
    return p;
}

void TrackCursor(EditorState& state, int mx, int my) {
    FeedbackState& fb = state.feedback;
    SystemValues& values = state.values;
    bool markHit = false;
    const Point2 p = CursorPointFor(state, mx, my, markHit);
    PixelPoint pixel{mx, my};
    if (values.Switch(kGridSnap) != 0 || markHit || values.Switch(kCursorPixelFromPoint) != 0) {
        pixel = PixelOf(state, p);
    }
    values.Real(kCurrentPointX) = p.x;
    values.Real(kCurrentPointY) = p.y;
    if (fb.cursorKnown && pixel.x == fb.cursor.x && pixel.y == fb.cursor.y) {
        return;
    }
    ShowCursor(state, false);
    HideFollowers(state);
    fb.cursor = pixel;
    fb.cursorKnown = true;
    ShowCursor(state, true);
    fb.offsetsCurrent = false;
    if (InputRequest* r = PendingPointRequest(state)) {
        if (PickModeActive(state)) {
            AutomaticWindowTracking(state);
        }
        RubberBand(state, true);
        if (r->pointsEntered >= 1 || r->collecting) {
            fb.offsetFromFirst = {p.x - r->points[0].x, p.y - r->points[0].y};
            fb.offsetFromLast = {p.x - r->lastPoint.x, p.y - r->lastPoint.y};
            fb.offsetsCurrent = true;
        }
    }
    ShowCoordinates(state);
    if (state.input.objectSnapMode == kSelectionSnapMode && values.Switch(kHoverMarks) != 0 &&
        !NavigationPending(state) && !PickModeActive(state)) {
        ShowSnapMarkers(state);
    }
    if (PendingPointRequest(state) != nullptr) {
        InsertPreview(state, true);
        if (fb.band.shown) {
            DragPreview(state, true);
        }
    }
}

void PointerLeftDrawingArea(EditorState& state) {
    FeedbackState& fb = state.feedback;
    if (!fb.cursorKnown) {
        return;
    }
    const bool shown = fb.drawnCursor.shown;
    ShowCursor(state, false);
    HideFollowers(state);
    fb.cursorKnown = false;
    fb.offsetsCurrent = false;
    if (shown) {
        ShowCursor(state, true);  // still on, but nothing is drawn until the pointer is back
    }
}

void ShowCursor(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnCursor& c = fb.drawnCursor;
    if (show == c.shown || !fb.enabled || state.screenCanvas == nullptr) {
        return;
    }
    if (show && state.input.drawingCursorHidden) {
        return;
    }
    SystemValues& values = state.values;
    if (show) {
        if (values.Switch(kMarkerFrameShown) != 0 && !fb.frame.shown) {
            ShowMarkerFrame(state, true);
        }
        if (!fb.marksShown) {
            ShowMarks(state, true);
        }
    }
    ScreenDrawing drawing(state);
    if (!show) {
        if (c.painted) {
            DrawCursorShapes(state, c);
        }
        c.shown = false;
        return;
    }
    c = DrawnCursor{};
    c.shown = true;
    if (!fb.cursorKnown) {
        return;
    }
    c.painted = true;
    c.at = fb.cursor;
    c.boxColour = ColourOf(state, kRubberBandColour);
    c.crossColour = ColourOf(state, kCrosshairColour);
    const int snapMode = state.input.objectSnapMode;
    const bool pending = InputPending(state);
    const bool navigation = NavigationPending(state);
    const bool pick = PickModeActive(state);
    int g = 0;
    const bool leftPanel = !fb.hooks.leftPanelVisible || fb.hooks.leftPanelVisible(state);
    if ((pick && SelectionMode(state) == kSelectPick) ||
        (!pending && snapMode != kSelectionSnapMode && !state.interpreter.running &&
         (values.Switch(kPickBoxWithPanel) == 0 || leftPanel))) {
        c.pickBox = values.Integer(kPickBoxSize);
        g = c.pickBox;
    }
    if (snapMode >= 1 && snapMode <= 11 && !navigation) {
        c.aperture = values.Integer(kSnapApertureSize);
        g = std::max(g, c.aperture);
    }
    if (snapMode == kSelectionSnapMode && !navigation && !pick) {
        c.pointBox = values.Integer(kPointBoxSize);
        g = std::max(g, c.pointBox);
    }
    c.arm = values.Integer(kCrosshairLength);
    c.gap = g;
    DrawCursorShapes(state, c);
}

void RubberBand(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnRubberBand& band = fb.band;
    if (show == band.shown || state.screenCanvas == nullptr) {
        return;
    }
    if (show) {
        const InputRequest* r = PendingPointRequest(state);
        if (r == nullptr || !fb.cursorKnown || !(r->pointsEntered >= 1 || r->collecting) ||
            !r->bandFromLastPoint) {
            return;
        }
        band.a = r->lastPoint;
        band.b = {state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)};
        const int mode = SelectionMode(state);
        band.dotted = PickModeActive(state) && (mode == kSelectCrossing || mode == kSelectFence);
        band.box = r->flag != 0 && !r->collecting && band.a.x != band.b.x && band.a.y != band.b.y;
        band.colour = ColourOf(state, kRubberBandColour);
    }
    ScreenDrawing drawing(state);
    XorPen(state, band.colour);
    if (band.dotted) {
        state.screenCanvas->SetPen(band.colour, 1, PenStyle::Dot);
    }
    if (band.box) {
        DrawBox(state, band.a.x, band.a.y, band.b.x, band.b.y);
    } else {
        DrawLine(state, band.a.x, band.a.y, band.b.x, band.b.y);
    }
    band.shown = show;
}

void HideFollowers(EditorState& state) {
    RubberBand(state, false);
    InsertPreview(state, false);
    DragPreview(state, false);
}

void ShowFollowers(EditorState& state) {
    if (PendingPointRequest(state) == nullptr) {
        return;
    }
    RubberBand(state, true);
    InsertPreview(state, true);
    if (state.feedback.band.shown) {
        DragPreview(state, true);
    }
}

void HideFeedback(EditorState& state) {
    ShowCursor(state, false);
    HideFollowers(state);
}

void ShowFeedback(EditorState& state) {
    ShowCursor(state, true);
    ShowFollowers(state);
}

void FeedbackViewHooks::ForgetFeedback() {
    if (state != nullptr) {
        planorex::ForgetFeedback(*state);
    }
}

void FeedbackViewHooks::RedrawFeedback() {
    if (state != nullptr) {
        planorex::RedrawFeedback(*state);
    }
}

void FeedbackViewHooks::HideCursor() {
    if (state != nullptr) {
        HideFeedback(*state);
    }
}

void FeedbackViewHooks::ShowCursor() {
    if (state != nullptr) {
        ShowFeedback(*state);
    }
}

void ShowMarkerFrame(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnFrame& frame = fb.frame;
    if (show == frame.shown || state.screenCanvas == nullptr) {
        return;
    }
    if (show) {
        if (state.values.Switch(kMarkerFrameShown) == 0) {
            return;
        }
        for (int i = 0; i < 4; ++i) {
            frame.corners[static_cast<std::size_t>(i)] = state.values.Real(kMarkerFrameX1 + i);
        }
        frame.colour = ColourOf(state, kMarkerFrameColour);
    }
    ScreenDrawing drawing(state);
    XorPen(state, frame.colour);
    state.screenCanvas->SetPen(frame.colour, 1, PenStyle::Dot);
    const auto& c = frame.corners;
    if (c[3] <= c[1] || c[0] == c[2]) {
        DrawLine(state, c[0], c[1], c[2], c[3]);
    } else {
        DrawBox(state, c[0], c[1], c[2], c[3]);
    }
    frame.shown = show;
}

void ForgetFeedback(EditorState& state) {
    FeedbackState& fb = state.feedback;
    fb.drawnCursor.shown = false;
    fb.band.shown = false;
    fb.frame.shown = false;
    fb.marksShown = false;
    for (Mark& m : fb.marks) {
        m.pixel.x = -1;
    }
    fb.drag.count = 0;
    fb.insert.count = 0;
}

void RedrawFeedback(EditorState& state) {
    ShowFeedback(state);
    ShowCoordinates(state);
}

}  // namespace planorex
