// The cursor, rubber band, previews, marks and marker frame, all drawn with the inverting pen.
#include "edit/feedback.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "core/blocks.h"
#include "core/entity_store.h"
#include "edit/editor_state.h"
#include "edit/object_snap.h"
#include "edit/pick.h"
#include "edit/selection_state.h"
#include "edit/transform.h"
#include "render/geometry.h"
#include "render/output_device.h"
#include "render/record_transform.h"
#include "render/view.h"

namespace planorex {

using namespace feedback_settings;

namespace {

constexpr int kSelectionSnapMode = 12;
constexpr int kHiddenLayersDrawn = 23;
constexpr int kPickBoxWithPanel = 45;
constexpr int kVirtualKeyControl = 0x11;
constexpr int kGridSnapTooWideMessage = 61;

// The Screen device on the screen canvas for the time of one feedback drawing; the device, canvas
// and pen the caller had come back afterwards.
class ScreenDrawing {
  public:
    explicit ScreenDrawing(EditorState& state)
        : state_(state),
          device_(state.output.device),
          canvas_(state.output.canvas),
          pen_(state.output.pen),
          dash_(state.output.dash) {
        state.output.device = OutputDevice::Screen;
        state.output.canvas = state.screenCanvas;
        state.output.pen.lineStyle = 1;
        state.output.pen.penValue = 1;
    }
    ~ScreenDrawing() {
        RestorePen(state_);
        state_.output.device = device_;
        state_.output.canvas = canvas_;
        state_.output.pen = pen_;
        state_.output.dash = dash_;
        if (canvas_ != nullptr) {
            canvas_->SetPen(pen_.colour, pen_.penValue, PenStyle::Solid);
        }
    }
    ScreenDrawing(const ScreenDrawing&) = delete;
    ScreenDrawing& operator=(const ScreenDrawing&) = delete;

  private:
    EditorState& state_;
    OutputDevice device_;
    Canvas* canvas_;
    EntityPen pen_;
    DashState dash_;
};

Colour ColourOf(EditorState& state, int number) {
    return static_cast<Colour>(state.values.Integer(number));
}

// A point request waits for its next point: the rubber band and the previews follow the pointer.
InputRequest* PendingPointRequest(EditorState& state) {
    if (!InputPending(state)) {
        return nullptr;
    }
    InputRequest* r = TopRequest(state);
    if (r == nullptr || r->done || r->pointsRequired <= 0) {
        return nullptr;
    }
    return r;
}

int SelectionMode(const EditorState& state) {
    return state.selection.mode;
}

void FrameSquare(Canvas& canvas, PixelPoint c, int k) {
    canvas.FrameRect(c.x - k, c.y - k, c.x + k + 1, c.y + k + 1);
}

// 2k + 1 rows of 2k + 1 pixels around c.
void FilledSquare(Canvas& canvas, PixelPoint c, int k) {
    for (int y = c.y - k; y <= c.y + k; ++y) {
        canvas.Line({c.x - k, y}, {c.x + k + 1, y});
    }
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

bool PixelInView(const EditorState& state, PixelPoint p) {
    const ViewDerived& d = state.view.derived;
    return p.x >= 0 && p.y >= 0 && p.x <= d.maxPixelX && p.y <= d.maxPixelY;
}

PixelPoint PixelOf(const EditorState& state, Point2 p) {
    return {WorldToPixelX(state, p.x), WorldToPixelY(state, p.y)};
}

void PaintMark(EditorState& state, const Mark& m) {
    if (state.screenCanvas == nullptr) {
        return;
    }
    ScreenDrawing drawing(state);
    XorPen(state, ColourOf(state, m.count > 0 ? kCrosshairColour : kRubberBandColour));
    FilledSquare(*state.screenCanvas, m.pixel, state.values.Integer(kPointBoxSize));
}

void DrawMark(EditorState& state, Mark& m) {
    FeedbackState& fb = state.feedback;
    m.pixel.x = -1;
    const PixelPoint p = PixelOf(state, m.point);
    if (state.screenCanvas == nullptr || !PixelInView(state, p)) {
        return;
    }
    for (const Mark& other : fb.marks) {
        if (&other != &m && other.pixel.x >= 0 && other.pixel.x == p.x && other.pixel.y == p.y &&
            other.count == m.count) {
            return;  // two equal inverting squares would cancel
        }
    }
    m.pixel = p;
    PaintMark(state, m);
}

void EraseMark(EditorState& state, Mark& m) {
    if (m.pixel.x >= 0) {
        PaintMark(state, m);
        m.pixel.x = -1;
    }
}

bool PerpendicularMarksApply(EditorState& state, Point2& last) {
    if (NavigationPending(state) || PickModeActive(state) || !InputPending(state)) {
        return false;
    }
    const InputRequest* r = TopRequest(state);
    if (r == nullptr || !((r->pointsEntered >= 1 && r->pointsRequired >= 2) || r->collecting)) {
        return false;
    }
    last = r->lastPoint;
    return true;
}

void PerpendicularMarks(EditorState& state, const MarkGeometry& g, bool removing) {
    Point2 l;
    if (!PerpendicularMarksApply(state, l)) {
        return;
    }
    FeedbackState& fb = state.feedback;
    const bool savedRemoving = fb.removingMarks;
    fb.removingMarks = removing;
    auto mark = [&](int kind, Point2 p) {
        if (!(p == l)) {
            AddMark(state, kind, -1, p.x, p.y);
        }
    };
    if (g.count > 0) {
        const Point2 a{g.v[0], g.v[1]};
        const Point2 b{g.v[2], g.v[3]};
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        if (len2 > 0) {
            const double t = ((l.x - a.x) * dx + (l.y - a.y) * dy) / len2;
            if (state.values.Switch(kSegmentsExtended) != 0 || (t >= 0 && t <= 1)) {
                mark(kMarkPerpendicular, {a.x + t * dx, a.y + t * dy});
            }
        }
    } else {
        const Point2 c{g.v[0], g.v[1]};
        const double r = g.v[2];
        const double d = std::hypot(l.x - c.x, l.y - c.y);
        if (d > 0) {
            const double ux = (l.x - c.x) / d;
            const double uy = (l.y - c.y) / d;
            mark(kMarkCirclePerpendicular, {c.x + r * ux, c.y + r * uy});
            mark(kMarkCirclePerpendicular, {c.x - r * ux, c.y - r * uy});
        }
    }
    fb.removingMarks = savedRemoving;
}

void IntersectionMarks(EditorState& state, const MarkGeometry& g, const MarkGeometry* self) {
    FeedbackState& fb = state.feedback;
    const bool extended = state.values.Switch(kSegmentsExtended) != 0;
    // The list may change while marks are added (it does not: AddMark touches only the marks).
    for (const MarkGeometry& other : fb.geometry) {
        if (&other == self) {
            continue;
        }
        Point2 i1;
        Point2 i2;
        int found = 0;
        const bool circleA = g.count < 0;
        const bool circleB = other.count < 0;
        int kind = kMarkLinesMeet;
        if (circleA && circleB) {
            found = IntersectCircles({g.v[0], g.v[1]}, g.v[2], {other.v[0], other.v[1]}, other.v[2], i1, i2);
            kind = kMarkCirclesMeet;
        } else if (circleA || circleB) {
            const MarkGeometry& c = circleA ? g : other;
            const MarkGeometry& s = circleA ? other : g;
            found = IntersectLineCircle({s.v[0], s.v[1]}, {s.v[2], s.v[3]}, {c.v[0], c.v[1]}, c.v[2],
                                        !extended, i1, i2);
            kind = kMarkLineCircle;
        } else {
            found =
                IntersectLines({g.v[0], g.v[1]}, {g.v[2], g.v[3]}, {other.v[0], other.v[1]},
                               {other.v[2], other.v[3]}, extended ? 0 : (kWithinFirst | kWithinSecond), i1)
                    ? 1
                    : 0;
        }
        if (found >= 1) {
            AddMark(state, kind, 1, i1.x, i1.y);
        }
        if (found >= 2) {
            AddMark(state, kind, 1, i2.x, i2.y);
        }
    }
}

std::uint8_t* CopyBuffer(FeedbackState& fb) {
    if (!fb.copyBuffer) {
        fb.copyBuffer = std::make_unique<std::uint64_t[]>(kMaxRecordSize / 8 + 2);
    }
    return reinterpret_cast<std::uint8_t*>(fb.copyBuffer.get());
}

// The record copied into the feedback's own buffer (the work polyline belongs to the drawing code).
EntityRecord* CopyRecord(FeedbackState& fb, const EntityRecord& e) {
    const int size = BodySize(e);
    if (size <= 0 || size > kMaxBodySize) {
        return nullptr;
    }
    std::uint8_t* buffer = CopyBuffer(fb);
    std::memcpy(buffer, &e, static_cast<std::size_t>(kBodyOffset + size));
    auto* copy = reinterpret_cast<EntityRecord*>(buffer);
    copy->next = nullptr;
    return copy;
}

// The previews are drawn while switches 28 and 37 are on and neither a navigation request nor pick
// mode is active; `wanted` is what asks for this one (a ghost drawing switch, an edit command's drag
// or an insert waiting for its position).
bool PreviewsAllowed(EditorState& state, bool wanted) {
    return (wanted || state.output.AnyGhost()) && state.values.Switch(kPreviewsShown) != 0 &&
           state.values.Switch(kDrawingEnabled) != 0 && !NavigationPending(state) && !PickModeActive(state) &&
           state.screenCanvas != nullptr && state.view.entityDrawing.drawEntity != nullptr;
}

// A ghost drawing switch on while a preview draws: the entity pens keep the feedback's colour.
class GhostDrawing {
  public:
    explicit GhostDrawing(EditorState& state) : output_(state.output), saved_(state.output.ghostDrawing[0]) {
        output_.ghostDrawing[0] = true;
    }
    ~GhostDrawing() { output_.ghostDrawing[0] = saved_; }
    GhostDrawing(const GhostDrawing&) = delete;
    GhostDrawing& operator=(const GhostDrawing&) = delete;

  private:
    OutputState& output_;
    bool saved_;
};

// Texts without glyphs unless previews are drawn in full (hatches look at switch 29 themselves while
// a ghost drawing switch is on).
class PreviewSwitches {
  public:
    explicit PreviewSwitches(EditorState& state) : values_(state.values) {
        glyphs_ = values_.Switch(kTextGlyphsShown);
        if (values_.Switch(kPreviewsInFull) == 0) {
            values_.Switch(kTextGlyphsShown) = 0;
        }
    }
    ~PreviewSwitches() { values_.Switch(kTextGlyphsShown) = glyphs_; }
    PreviewSwitches(const PreviewSwitches&) = delete;
    PreviewSwitches& operator=(const PreviewSwitches&) = delete;

  private:
    SystemValues& values_;
    std::uint8_t glyphs_ = 0;
};

// The preview gives way: the pointer moved since the drawing started, or Ctrl is held.
bool PreviewInterrupted(EditorState& state, ScreenPoint start) {
    if (state.host == nullptr) {
        return false;
    }
    const ScreenPoint now = state.host->CursorPos();
    return now.x != start.x || now.y != start.y || state.host->AsyncKeyState(kVirtualKeyControl) < 0;
}

// The factor per unit of cursor offset of an interactive scaling: given, or 10 per area height.
double ScalingFactor(EditorState& state) {
    if (state.feedback.dragScaleFactor > 0) {
        return state.feedback.dragScaleFactor;
    }
    const double height = state.values.Integer(kMaxPixelY) * state.values.Real(kViewScale);
    return height != 0 ? 10 / height : 1;
}

void TransformDragCopy(EditorState& state, const DrawnPreview& p, EntityRecord& copy) {
    switch (p.kind) {
        case kInputMove:
        case kInputCopy:
            MoveRecord(copy, p.offset.x, p.offset.y);
            break;
        case kInputRotate:
            RotateRecord(state, copy, p.origin.x, p.origin.y, p.angle);
            break;
        case kInputScale:
            ScaleRecord(state, copy, 0, 0, p.origin.x, p.origin.y, p.factor, p.factor);
            break;
        case kInputStretch:
            StretchRecord(state, copy, p.offset.x, p.offset.y);
            break;
        default:
            break;
    }
}

// Draws the selected entities under the transform `p`: all `limit` of them when erasing, else until
// the preview gives way. Returns how many were drawn.
int DrawDragEntities(EditorState& state, const DrawnPreview& p, int limit, bool interruptible) {
    FeedbackState& fb = state.feedback;
    const bool plan = state.view.derived.projectionKind == 0;
    const ScreenPoint start = state.host != nullptr ? state.host->CursorPos() : ScreenPoint{};
    ScreenDrawing drawing(state);
    PreviewSwitches switches(state);
    GhostDrawing ghost(state);
    const Colour colour = ColourOf(state, kRubberBandColour);
    XorPen(state, colour);
    int drawn = 0;
    for (const EntityRecord* e = state.store.head; e != nullptr && drawn < limit; e = e->next) {
        if (!e->Has(kSelected) || e->Has(kErased) || (!plan && e->entityClass() != kClassSpacePoly)) {
            continue;
        }
        if (interruptible && PreviewInterrupted(state, start)) {
            break;
        }
        EntityRecord* copy = CopyRecord(fb, *e);
        ++drawn;
        if (copy == nullptr) {
            continue;
        }
        TransformDragCopy(state, p, *copy);
        XorPen(state, colour);
        state.view.entityDrawing.drawEntity(state, *copy, false);
    }
    return drawn;
}

int DrawInsertMembers(EditorState& state, const DrawnPreview& p, int limit, bool interruptible) {
    FeedbackState& fb = state.feedback;
    const ScreenPoint start = state.host != nullptr ? state.host->CursorPos() : ScreenPoint{};
    ScreenDrawing drawing(state);
    PreviewSwitches switches(state);
    GhostDrawing ghost(state);
    const Colour colour = ColourOf(state, kRubberBandColour);
    XorPen(state, colour);
    const int currentLayer = state.values.Integer(kCurrentLayer);
    const bool hiddenDrawn = state.values.Switch(kHiddenLayersDrawn) != 0;
    int drawn = 0;
    for (const EntityRecord* e = p.block->entities; e != nullptr && drawn < limit; e = e->next) {
        if (e->entityClass() == kClassAttDef) {
            continue;
        }
        const int layer = e->layer() == 0 ? currentLayer : e->layer();
        if (!hiddenDrawn && (state.values.LayerWord(layer & 0xFF) & kLayerOff) != 0) {
            continue;
        }
        if (interruptible && PreviewInterrupted(state, start)) {
            break;
        }
        EntityRecord* copy = CopyRecord(fb, *e);
        ++drawn;
        if (copy == nullptr) {
            continue;
        }
        copy->setLayer(static_cast<std::uint8_t>(layer));
        ScaleRecord(state, *copy, p.origin.x - p.block->base.x, p.origin.y - p.block->base.y, p.origin.x,
                    p.origin.y, p.offset.x, p.offset.y);
        RotateRecord(state, *copy, p.origin.x, p.origin.y, p.angle);
        XorPen(state, colour);
        state.view.entityDrawing.drawEntity(state, *copy, false);
    }
    return drawn;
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

void DragPreview(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnPreview& drag = fb.drag;
    if (!show) {
        if (drag.count > 0 && state.screenCanvas != nullptr) {
            DrawDragEntities(state, drag, drag.count, false);
        }
        drag.count = 0;
        return;
    }
    const InputRequest* top = TopRequest(state);
    const bool editDrag = state.interpreter.modes.dragPreview && top != nullptr &&
                          top->kind >= kInputRotate && top->kind <= kInputCopy;
    if (drag.count > 0 || !PreviewsAllowed(state, editDrag) || !fb.offsetsCurrent) {
        return;
    }
    const InputRequest* r = PendingPointRequest(state);
    if (r == nullptr) {
        return;
    }
    drag.kind =
        state.interpreter.modes.dragPreviewKind != 0 ? state.interpreter.modes.dragPreviewKind : r->kind;
    drag.origin = r->points[0];
    drag.offset = fb.offsetFromFirst;
    drag.angle = Angle(drag.offset.x, drag.offset.y);
    drag.factor = std::hypot(drag.offset.x, drag.offset.y) * ScalingFactor(state);
    drag.count = DrawDragEntities(state, drag, 1 << 30, true);
}

void InsertPreview(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    DrawnPreview& insert = fb.insert;
    if (!show) {
        if (insert.count > 0 && insert.block != nullptr && state.screenCanvas != nullptr) {
            DrawInsertMembers(state, insert, insert.count, false);
        }
        insert.count = 0;
        return;
    }
    if (insert.count > 0 || fb.insertBlock == nullptr || !PreviewsAllowed(state, true) ||
        state.view.derived.projectionKind != 0 || !fb.cursorKnown) {
        return;
    }
    const InputRequest* r = PendingPointRequest(state);
    if (r == nullptr || r->kind != kInputInsert) {
        return;
    }
    insert.block = fb.insertBlock;
    insert.origin = {state.values.Real(kCurrentPointX), state.values.Real(kCurrentPointY)};
    insert.offset = {fb.insertScaleX, fb.insertScaleY};
    insert.angle = fb.insertAngle;
    insert.count = DrawInsertMembers(state, insert, 1 << 30, true);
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

void AddMark(EditorState& state, int kind, int n, double x, double y) {
    FeedbackState& fb = state.feedback;
    if (n == 0) {
        return;
    }
    const Point2 p{x, y};
    for (auto it = fb.marks.begin(); it != fb.marks.end(); ++it) {
        Mark& m = *it;
        if (!(m.point == p) || (m.count < 0) != (n < 0)) {
            continue;
        }
        if (!fb.removingMarks) {
            m.count += n;
            m.kind = kind;
        } else if (std::abs(m.count) == 1) {
            EraseMark(state, m);
            if (m.count < 0) {
                --fb.negativeMarks;
            }
            fb.marks.erase(it);
        } else {
            m.count -= n;
        }
        return;
    }
    if (fb.removingMarks) {
        return;
    }
    Mark m;
    m.count = n;
    m.kind = kind;
    m.point = p;
    fb.marks.push_front(m);
    if (n < 0) {
        ++fb.negativeMarks;
    }
    if (fb.marksShown) {
        DrawMark(state, fb.marks.front());
    }
}

void ShowMarks(EditorState& state, bool show) {
    FeedbackState& fb = state.feedback;
    if (show == fb.marksShown) {
        return;
    }
    // Drawn oldest first, so that of two equal marks on one pixel the older one is drawn.
    for (auto it = fb.marks.rbegin(); it != fb.marks.rend(); ++it) {
        if (show) {
            DrawMark(state, *it);
        } else {
            EraseMark(state, *it);
        }
    }
    fb.marksShown = show;
}

void DropNegativeMarks(EditorState& state) {
    FeedbackState& fb = state.feedback;
    if (fb.negativeMarks == 0 || NavigationPending(state) || PickModeActive(state)) {
        return;
    }
    for (auto it = fb.marks.begin(); it != fb.marks.end();) {
        if (it->count < 0) {
            EraseMark(state, *it);
            it = fb.marks.erase(it);
        } else {
            ++it;
        }
    }
    fb.negativeMarks = 0;
}

void ClearMarks(EditorState& state) {
    FeedbackState& fb = state.feedback;
    for (Mark& m : fb.marks) {
        EraseMark(state, m);
    }
    fb.marks.clear();
    fb.negativeMarks = 0;
    fb.geometry.clear();
    ResetSnapIntersection(state);
    ForgetHoveredEntity(state);
}

void AddGeometry(EditorState& state, int n, const std::array<double, 4>& v) {
    FeedbackState& fb = state.feedback;
    if (n == 0) {
        return;
    }
    const bool removing = fb.removingMarks;
    auto found = fb.geometry.end();
    for (auto it = fb.geometry.begin(); it != fb.geometry.end(); ++it) {
        if (it->v == v && (it->count < 0) == (n < 0)) {
            found = it;
            break;
        }
    }
    MarkGeometry entry;
    if (found != fb.geometry.end()) {
        if (!removing) {
            found->count += n;
            return;
        }
        if (std::abs(found->count) > 1) {
            found->count -= n;
            return;
        }
        entry = *found;
        PerpendicularMarks(state, entry, true);
        fb.geometry.erase(found);
        IntersectionMarks(state, entry, nullptr);
        return;
    }
    if (removing) {
        return;
    }
    entry.count = n;
    entry.v = v;
    fb.geometry.push_front(entry);
    PerpendicularMarks(state, entry, false);
    IntersectionMarks(state, fb.geometry.front(), &fb.geometry.front());
}

void RenewPerpendicularMarks(EditorState& state) {
    for (const MarkGeometry& g : state.feedback.geometry) {
        PerpendicularMarks(state, g, false);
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
