// The entity dispatcher and the drawing of the simple classes: polylines, point markers, arcs, texts
// and drawing references. Hatches, dimensions and line types have files of their own.
#include "render/entity_draw.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "core/arc_polyline.h"
#include "core/drawing_file.h"
#include "core/entity_record.h"
#include "render/dash.h"
#include "render/dimension_draw.h"
#include "render/geometry.h"
#include "render/hatch_draw.h"
#include "render/insert_draw.h"
#include "render/line_type_draw.h"
#include "render/mark_point.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/plotter.h"
#include "render/preview.h"
#include "render/raster_strokes.h"
#include "render/record_transform.h"
#include "render/redraw.h"
#include "render/render_state.h"
#include "render/text_draw.h"
#include "render/view.h"

namespace planorex {

namespace {

constexpr std::size_t kMaxAttributeText = 127;

// windowTested: the caller has found that the entity is not wholly beside the window.
void DrawPolylineBody(RenderState& state, const EntityRecord& entity, bool windowTested);
void DrawArcBody(RenderState& state, const EntityRecord& arc, bool windowTested);

inline double VertexX(const std::uint8_t* body, int i) {
    return LoadReal(body + poly::kVertices + poly::kFlatVertexSize * i);
}
inline double VertexY(const std::uint8_t* body, int i) {
    return LoadReal(body + poly::kVertices + poly::kFlatVertexSize * i + 8);
}

// The vertices of a flat polyline as x, y pairs: read in place when the record keeps them aligned
// (every record the store allocates does), else copied into the drawing state's buffer.
const double* VertexCoordinates(EntityDrawingState& drawing, const std::uint8_t* body, int count) {
    const std::uint8_t* vertices = body + poly::kVertices;
    if (reinterpret_cast<std::uintptr_t>(vertices) % alignof(double) == 0) {
        return reinterpret_cast<const double*>(vertices);
    }
    std::vector<double>& points = drawing.strokePoints;
    points.resize(static_cast<std::size_t>(2 * count));
    std::memcpy(points.data(), vertices, sizeof(double) * 2 * static_cast<std::size_t>(count));
    return points.data();
}

// The plotter's own arc: "AA" about the centre through the sweep in degrees, from the start point.
void PlotArc(RenderState& state, Point2 c, Point2 s, Point2 e, bool circle) {
    OutputState& output = state.output;
    if (output.pen.lineStyle == 6) {
        return;
    }
    const double a = Angle(s.x - c.x, s.y - c.y);
    const double b = circle ? a : Angle(e.x - c.x, e.y - c.y);
    double sweep = (b - a) * 180 / std::numbers::pi;
    if (sweep <= 0) {
        sweep += 360;
    }
    PlotMoveTo(state, s.x, s.y);
    if (output.plotter.penUp) {
        PlotWrite(state, "PD;");
        output.plotter.penUp = false;
    }
    PlotCoord(state, "AA", c.x, c.y);
    char text[64];
    std::snprintf(text, sizeof text, ",%.6f;", sweep);
    PlotWrite(state, text);
    output.plotter.x = e.x;
    output.plotter.y = e.y;
}

void DrawTextRecord(RenderState& state, const EntityRecord& entity) {
    EntityDrawingState& drawing = state.drawingState;
    const std::uint8_t* body = entity.body();
    if (!drawing.textOverride) {
        // A text's own text, or an attribute definition's tag: both are the first string.
        const std::string_view text = entity.ShortString(text::kText);
        drawing.attributeValue.assign(text.substr(0, kMaxAttributeText));
    }
    const std::uint8_t justify = body[text::kJustify];
    DrawText(state, false, state.values.Switch(kInsertionMarkers) != 0, justify >> 4,
             LoadReal(body + text::kPosition), LoadReal(body + text::kPosition + 8),
             LoadReal(body + text::kHeight), LoadReal(body + text::kCharWidth), LoadReal(body + text::kAngle),
             (justify >> 2) & 3, justify & 3, drawing.attributeValue);
}

// A polyline with at least two vertices on the screen or the printer in a solid style: every vertex
// is transformed once and the lines reach the canvas together. Segments wholly outside the window
// draw nothing, so no vertex test is needed first.
bool DrawSolidStrokes(RenderState& state, const std::uint8_t* body) {
    const OutputState& output = state.output;
    if ((output.device != OutputDevice::Screen && output.device != OutputDevice::Printer) ||
        output.pen.lineStyle != 1) {
        return false;
    }
    const int count = body[poly::kLastVertex] + 1;
    ResetDash(state);
    DrawStrokes(state, VertexCoordinates(state.drawingState, body, count), nullptr, count);
    return true;
}

bool LayerOff(const RenderState& state, int layer) {
    return (state.values.LayerWord(layer) & kLayerOff) != 0;
}

// The window of a canvas device, or null on the plotter and the extents device.
const ClipWindow* CanvasWindow(const OutputState& output) {
    switch (output.device) {
        case OutputDevice::Screen:
            return &output.screenWindow;
        case OutputDevice::Printer:
            return &output.printerViewport.window;
        default:
            return nullptr;
    }
}

// Whether every vertex of a polyline lies beyond one side of the window: then every segment is a
// trivial reject.
bool PolylineOutside(const ClipWindow& w, const std::uint8_t* body, int last) {
    // The sides every vertex so far lies beyond, one bit each: the answer is known once none is left.
    const auto beyond = [&w](double x, double y) {
        return static_cast<unsigned>(x < w.xmin) | static_cast<unsigned>(x > w.xmax) << 1 |
               static_cast<unsigned>(y < w.ymin) << 2 | static_cast<unsigned>(y > w.ymax) << 3;
    };
    unsigned sides = beyond(VertexX(body, 0), VertexY(body, 0));
    for (int i = 1; i <= last && sides != 0; ++i) {
        sides &= beyond(VertexX(body, i), VertexY(body, i));
    }
    return sides != 0;
}

// Whether the bounding square of an arc about c through s lies outside the window, for a radius r.
bool SquareOutside(const ClipWindow& w, Point2 c, double r) {
    return c.y + r < w.ymin || c.y - r > w.ymax || c.x + r < w.xmin || c.x - r > w.xmax;
}

// Whether nothing of an arc about c through s can show in the window. The radius counts in extended
// precision; the quick double radius is within a few units in its last place of it, so the answer
// only needs the exact radius when the square's sides come that close to the window's.
bool ArcOutside(const ClipWindow& w, Point2 c, Point2 s) {
    // A square about a centre inside the window reaches it whatever its radius.
    if (InsideWindow(w, c.x, c.y)) {
        return false;
    }
    const double dx = s.x - c.x;
    const double dy = s.y - c.y;
    // The sum of the sides is at least the radius, and a square that large beside the window is
    // beside it at any smaller size: most arcs beside the window need no root.
    const double bound = (std::fabs(dx) + std::fabs(dy)) * (1 + 1e-12);
    if (bound < 1e150 && SquareOutside(w, c, bound)) {
        return true;
    }
    const double quick = std::sqrt(dx * dx + dy * dy);
    if (quick > 1e-150 && quick < 1e150) {
        const double margin = 1e-12 * quick;
        if (SquareOutside(w, c, quick + margin)) {
            return true;
        }
        if (!SquareOutside(w, c, quick - margin)) {
            return false;
        }
    }
    const long double ex = static_cast<long double>(s.x) - c.x;
    const long double ey = static_cast<long double>(s.y) - c.y;
    return SquareOutside(w, c, static_cast<double>(std::sqrt(ex * ex + ey * ey)));
}

}  // namespace

bool OutsideCanvasWindow(const OutputState& output, const EntityRecord& entity) {
    const ClipWindow* w = CanvasWindow(output);
    if (w == nullptr) {
        return false;
    }
    const std::uint8_t* body = entity.body();
    switch (entity.entityClass()) {
        case kClassFlatPoly: {
            const int last = body[poly::kLastVertex];
            // Point markers, hatches and line types reach beyond their vertices.
            if (last == 0 || (body[poly::kStyle] >= 8 && last >= 2) || body[poly::kLineType] != 0) {
                return false;
            }
            return PolylineOutside(*w, body, last);
        }
        case kClassArc:
            return ArcOutside(*w, entity.PointAt(arc::kCentre), entity.PointAt(arc::kStart));
        default:
            return false;
    }
}

void DrawEntity(RenderState& state, const EntityRecord& entity, bool erase) {
    if (state.values.switches[kDrawingEnabled] == 0 && state.output.device == OutputDevice::Screen) {
        return;
    }
    const std::uint8_t entityClass = entity.entityClass();
    if (state.view.derived.projectionKind != 0 && entityClass != kClassSpacePoly) {
        return;
    }
    if (entityClass == kClassInsert) {
        DrawInsert(state, false, entity, erase);
    } else {
        EntityDispatcher(state, entity, erase);
    }
}

void EntityDispatcher(RenderState& state, const EntityRecord& entity, bool erase) {
    if (LayerOff(state, entity.layer()) && !state.drawingState.showHiddenLayers) {
        return;
    }
    const OutputDevice device = state.output.device;
    if (OutsideCanvasWindow(state.output, entity)) {
        return;
    }
    const bool windowTested = CanvasWindow(state.output) != nullptr;
    if (device != OutputDevice::Extents) {
        SetEntityPen(state, entity, erase);
    }
    switch (entity.entityClass()) {
        case kClassFlatPoly: {
            const std::uint8_t* body = entity.body();
            const int last = body[poly::kLastVertex];
            if (body[poly::kStyle] >= 8 && last >= 2) {
                DrawHatch(state, false, entity);
            } else if (device != OutputDevice::Extents && body[poly::kLineType] != 0 && last != 0) {
                DrawLineType(state, false, entity);
            } else {
                DrawPolylineBody(state, entity, windowTested);
            }
            break;
        }
        case kClassArc:
            DrawArcBody(state, entity, windowTested);
            break;
        case kClassText:
        case kClassAttDef:
            DrawTextRecord(state, entity);
            break;
        case kClassDim:
            DrawDimension(state, false, entity);
            break;
        case kClassDrawingRef: {
            const Point2 position = entity.PointAt(drawing_ref::kPosition);
            if (state.values.Switch(kInsertionMarkers) != 0 && device == OutputDevice::Screen) {
                MarkPoint(state, '^', position.x, position.y);
            }
            if (state.values.Switch(kReferencesDrawn) != 0 && !state.output.AnyGhost()) {
                DrawReferencedDrawing(state, entity, erase);
            }
            break;
        }
        default:
            // Inserts reach DrawInsert through DrawEntity; space polylines and bitmap references
            // have no drawing.
            break;
    }
}

void DrawPolyline(RenderState& state, const EntityRecord& entity) {
    DrawPolylineBody(state, entity, false);
}

void DrawArc(RenderState& state, const EntityRecord& arc) {
    DrawArcBody(state, arc, false);
}

namespace {

void DrawPolylineBody(RenderState& state, const EntityRecord& entity, bool windowTested) {
    const std::uint8_t* body = entity.body();
    const int last = body[poly::kLastVertex];
    if (last == 0) {
        DrawPointMarker(state, false, entity);
        return;
    }
    ResetDash(state);
    const OutputDevice device = state.output.device;
    if (device == OutputDevice::Extents) {
        // What DrawLine does with each segment on this device: the box takes both end points, so
        // it takes every vertex (a coordinate that is not a number is passed over, as fmin does).
        ExtentsBox& box = state.view.extents;
        for (int i = 0; i <= last; ++i) {
            const double x = VertexX(body, i);
            const double y = VertexY(body, i);
            NoteExtentsZeros(state.view.extentsZeros, x, y);
            box.xmin = x < box.xmin ? x : box.xmin;
            box.xmax = x > box.xmax ? x : box.xmax;
            box.ymin = y < box.ymin ? y : box.ymin;
            box.ymax = y > box.ymax ? y : box.ymax;
        }
        return;
    }
    const ClipWindow* window = CanvasWindow(state.output);
    if (window != nullptr && !windowTested && PolylineOutside(*window, body, last)) {
        return;
    }
    if (DrawSolidStrokes(state, body)) {
        return;
    }
    double x0 = VertexX(body, 0);
    double y0 = VertexY(body, 0);
    for (int i = 1; i <= last; ++i) {
        const double x1 = VertexX(body, i);
        const double y1 = VertexY(body, i);
        DrawLine(state, x0, y0, x1, y1);
        x0 = x1;
        y0 = y1;
    }
}

}  // namespace

bool DrawPointMarker(RenderState& state, bool collect, const EntityRecord& entity) {
    const std::uint8_t* body = entity.body();
    const double x = VertexX(body, 0);
    const double y = VertexY(body, 0);
    const double size = LoadFloat(body + poly::kSize);
    const int style = body[poly::kStyle] & 0x1F;
    auto line = [&](double xa, double ya, double xb, double yb) {
        return EmitLine(state, collect, xa, ya, xb, yb);
    };
    auto square = [&](double h) {
        const double xa = x - h, ya = y - h, xb = x + h, yb = y + h;
        return line(xa, ya, xb, ya) && line(xa, ya, xa, yb) && line(xb, ya, xb, yb) && line(xa, yb, xb, yb);
    };
    if ((style & 1) != 0 && !line(x, y, x, y)) {
        return false;
    }
    if ((style & 2) != 0) {
        // One device pixel.
        double h = state.values.Real(kViewScale);
        if (state.output.device == OutputDevice::Plotter) {
            h = 1 / state.output.plotter.factor;
        } else if (state.output.device == OutputDevice::Printer) {
            h = state.output.printerViewport.largerPixelSize;
        }
        if (!square(h)) {
            return false;
        }
    }
    if ((style & 4) != 0 && !square(0.5 * size)) {
        return false;
    }
    if ((style & 8) != 0 && !(line(x, y + size, x, y - size) && line(x - size, y, x + size, y))) {
        return false;
    }
    if ((style & 16) != 0 &&
        !(line(x + size, y + size, x - size, y - size) && line(x - size, y + size, x + size, y - size))) {
        return false;
    }
    return true;
}

namespace {

// The polyline of an arc, which has at least two vertices and whose bounding square has been tested
// against the window already.
void DrawArcPolyline(RenderState& state, const EntityRecord& polyline) {
    if (!DrawSolidStrokes(state, polyline.body())) {
        DrawPolylineBody(state, polyline, true);
    }
}

void DrawArcBody(RenderState& state, const EntityRecord& arc, bool windowTested) {
    const std::uint8_t* body = arc.body();
    const Point2 c{LoadReal(body + arc::kCentre), LoadReal(body + arc::kCentre + 8)};
    const Point2 s{LoadReal(body + arc::kStart), LoadReal(body + arc::kStart + 8)};
    const OutputState& output = state.output;
    const OutputDevice device = output.device;
    const int fixedSegments = state.values.integers[kCircleSegments - kIntegerBase];
    const bool circle = std::memcmp(body + arc::kStart, body + arc::kEnd, 16) == 0;
    if (device == OutputDevice::Plotter && fixedSegments == 0) {
        const Point2 e{LoadReal(body + arc::kEnd), LoadReal(body + arc::kEnd + 8)};
        PlotArc(state, c, s, e, circle);
        return;
    }
    double pixelSize = state.values.reals[kViewScale - kRealBase];
    if (const ClipWindow* window = CanvasWindow(output); window != nullptr) {
        // Nothing of the arc can show when its bounding square lies outside the window.
        if (!windowTested && ArcOutside(*window, c, s)) {
            return;
        }
        if (device == OutputDevice::Printer) {
            pixelSize = output.printerViewport.largerPixelSize;
        }
    } else if (device == OutputDevice::Extents && circle) {
        // The radius in extended precision.
        const long double dx = static_cast<long double>(s.x) - c.x;
        const long double dy = static_cast<long double>(s.y) - c.y;
        const double r = static_cast<double>(std::sqrt(dx * dx + dy * dy));
        DrawLine(state, c.x - r, c.y - r, c.x + r, c.y + r);
        return;
    }
    if (RasterCanvas* raster = ScreenStrokeCanvas(output); raster != nullptr) {
        // Straight from the vertices to the canvas, as DrawArcPolyline would draw them.
        alignas(16) double xy[2 * kMaxVertices];
        const int last = ArcPolylineVertices(arc, pixelSize, fixedSegments, xy);
        ResetDash(state);
        DrawScreenStrokes(*raster, state.output.lineTables, output.screenWindow, xy, AllJoined(), last + 1);
        return;
    }
    DrawArcPolyline(state, ArcToPolyline(state.store, arc, pixelSize, fixedSegments));
}

}  // namespace

void DrawReferencedDrawing(RenderState& state, const EntityRecord& reference, bool erase) {
    EntityDrawingState& drawing = state.drawingState;
    if (drawing.drawingReference) {
        return;  // a reference inside a referenced drawing is not drawn
    }
    const std::string fileName(reference.ShortString(drawing_ref::kFileName));
    drawing.drawingReference = true;
    // The loader only reads the reference record.
    LoadDrawing(state, const_cast<EntityRecord*>(&reference), erase ? 1 : 0, "", fileName);
    drawing.drawingReference = false;
}

void InstallEntityDrawing(RenderState& state) {
    state.view.entityDrawing.drawEntity = DrawEntity;
    StoreHooks& hooks = state.store.hooks;
    hooks.drawLoadedEntity = [](CoreState& core, EntityRecord& entity, int drawMode) {
        DrawEntity(LayerState<RenderState>(core), entity, drawMode != 0);
    };
    hooks.drawLoadedList = [](CoreState& core) {
        RenderState& s = LayerState<RenderState>(core);
        if (s.values.Switch(kDrawingEnabled) == 0 && s.output.device == OutputDevice::Screen) {
            return;  // as DrawEntity
        }
        if (s.output.AnyGhost()) {
            // The shared walk draws with the ghost drawing off, as a redraw does.
            for (const EntityRecord* e = s.store.head; e != nullptr; e = e->next) {
                DrawEntity(s, *e, false);
            }
            return;
        }
        DrawAllEntities(s);
    };
    hooks.drawReferencedEntity = [](CoreState& core, EntityRecord& entity, const EntityRecord& reference,
                                    int drawMode) {
        RenderState& s = LayerState<RenderState>(core);
        const DrawingRefView ref{const_cast<EntityRecord*>(&reference)};
        const Point2 p = ref.position();
        // Scaled about the origin, moved so that the origin lands on the position, turned about it.
        ScaleRecord(s, entity, p.x, p.y, p.x, p.y, ref.scaleX(), ref.scaleY());
        RotateRecord(s, entity, p.x, p.y, ref.angle());
        EntityDrawingState& drawing = s.drawingState;
        const bool savedShowHidden = drawing.showHiddenLayers;
        drawing.showHiddenLayers = s.values.Switch(kMembersOnHiddenLayers) != 0;
        DrawEntity(s, entity, drawMode != 0);
        drawing.showHiddenLayers = savedShowHidden;
    };
    hooks.makePreview = LayerHook<MakePreview>;
}

}  // namespace planorex
