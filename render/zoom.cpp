// Zoom, pan, zoom to extents, zoom window, pan by two points and the detail zoom.
#include "render/zoom.h"

#include <array>
#include <cmath>

#include "core/entity_record.h"
#include "core/entity_store.h"
#include "core/kept_extents.h"
#include "render/entity_draw.h"
#include "render/output_device.h"
#include "render/redraw.h"
#include "render/render_state.h"
#include "render/view.h"

namespace planorex {

bool CheckZoomLimit(RenderState& state, bool interactive, double factor) {
    const ViewDerived& d = state.view.derived;
    const double scale = state.values.Real(kViewScale);
    if (factor < 1 && factor * scale < d.zoomInLimit) {
        if (interactive) {
            ShowViewMessage(state, 39);
        }
        return false;
    }
    if (factor > 1 && factor * scale > d.zoomOutLimit) {
        if (interactive) {
            ShowViewMessage(state, 38);
        }
        return false;
    }
    return true;
}

void ZoomBy(RenderState& state, bool interactive, double factor) {
    if (!CheckZoomLimit(state, interactive, factor)) {
        return;
    }
    if (!state.view.drag.running) {
        PushHistory(state);
    }
    SystemValues& values = state.values;
    const ViewDerived& d = state.view.derived;
    const double s = values.Real(kViewScale);
    values.Real(kViewScale) = factor * s;
    values.Real(kViewOriginX) += d.maxPixelX * (s - factor * s) / 2;
    values.Real(kViewOriginY) += d.maxPixelY * (s - factor * s) / 2;
    Redraw(state);
}

void ComputeExtents(RenderState& state, const EntityRecord* entity) {
    state.view.extents = ExtentsBox{};
    const OutputDevice saved = state.output.device;
    Canvas* savedCanvas = state.output.canvas;
    state.output.device = OutputDevice::Extents;
    const bool savedFlag = state.store.hooks.computingExtents;
    state.store.hooks.computingExtents = true;
    if (entity == nullptr) {
        DrawAllEntities(state);
    } else if (state.view.entityDrawing.drawEntity != nullptr) {
        state.view.entityDrawing.drawEntity(state, *entity, false);
    }
    state.store.hooks.computingExtents = savedFlag;
    state.output.device = saved;
    state.output.canvas = savedCanvas;
}

bool KeptDrawingExtents(RenderState& state, ExtentsBox& box) {
    EntityStore& store = state.store;
    KeptExtents& kept = store.kept;
    // The kept box follows the program's own entity drawing (a test may draw otherwise).
    auto drawEntity = state.view.entityDrawing.drawEntity;
    if (drawEntity != DrawEntity || state.view.derived.projectionKind != 0 ||
        state.drawingState.showHiddenLayers) {
        return false;
    }
    if ((!kept.known || !KeptLayersMatch(kept, state.values)) && !RebuildKeptExtents(store, state.values)) {
        return false;
    }
    std::array<double, 4> sides = kept.sides;
    // The listed entities, each drawn on the Extents device into a box of its own; an arc that has
    // come to lie well inside the kept box since it was listed leaves the list.
    std::uint8_t zeros = 0;
    const OutputDevice savedDevice = state.output.device;
    Canvas* savedCanvas = state.output.canvas;
    const ExtentsBox savedBox = state.view.extents;
    const bool savedFlag = store.hooks.computingExtents;
    state.output.device = OutputDevice::Extents;
    store.hooks.computingExtents = true;
    for (auto it = kept.listed.begin(); it != kept.listed.end();) {
        const EntityRecord& e = **it;
        if (e.Has(kErased)) {
            ++it;
            continue;
        }
        if (e.entityClass() == kClassArc) {
            std::array<double, 4> outer;
            if (ArcOuterBox(e, outer) && WellInside(kept, outer)) {
                it = kept.listed.erase(it);
                continue;
            }
        }
        state.view.extents = ExtentsBox{};
        state.view.extentsZeros = 0;
        drawEntity(state, e, false);
        zeros = static_cast<std::uint8_t>(zeros | state.view.extentsZeros);
        const ExtentsBox& own = state.view.extents;
        const double values[4] = {own.xmin, own.ymin, own.xmax, own.ymax};
        for (int k = 0; k < 4; ++k) {
            const double v = values[k];
            double& side = sides[static_cast<std::size_t>(k)];
            if (k < 2 ? v < side : v > side) {
                side = v;
            }
        }
        ++it;
    }
    store.hooks.computingExtents = savedFlag;
    state.output.device = savedDevice;
    state.output.canvas = savedCanvas;
    state.view.extents = savedBox;
    for (int k = 0; k < 4; ++k) {
        const auto side = static_cast<std::size_t>(k);
        const std::size_t axis = side % 2;
        // The walk keeps the zero it meets first, which follows the order of the list: a side of
        // zero met with both signs is left to the walk.
        const bool positive = kept.positiveZero[axis] || (zeros & (axis == 0 ? 1 : 4)) != 0;
        const bool negative = kept.negativeZero[axis] || (zeros & (axis == 0 ? 2 : 8)) != 0;
        if (sides[side] == 0 && positive && negative) {
            return false;
        }
    }
    box = ExtentsBox{sides[0], sides[1], sides[2], sides[3]};
    return true;
}

void ComputeDrawingExtents(RenderState& state) {
    ExtentsBox box;
    if (KeptDrawingExtents(state, box)) {
        state.view.extents = box;
    } else {
        ComputeExtents(state);
    }
}

bool FitBox(RenderState& state, bool useExtents, double nx, double ny, double cy, double cx, double margin) {
    ComputeDrawingExtents(state);
    const ViewDerived& d = state.view.derived;
    SystemValues& values = state.values;
    ExtentsBox box = state.view.extents;
    if (!useExtents) {
        box.xmin = values.Real(kViewOriginX);
        box.ymin = values.Real(kViewOriginY);
        box.xmax = d.worldRight;
        box.ymax = d.worldTop;
    }
    if (box.xmin > box.xmax) {
        return false;
    }
    const double dx = box.xmax - box.xmin;
    const double dy = box.ymax - box.ymin;
    double scale = 1.0;
    if (!(dx < 1e-19 && dy < 1e-19)) {
        scale = margin * std::fmax(dx / nx, dy / ny);
    }
    values.Real(kViewScale) = scale;
    values.Real(kViewOriginX) = (box.xmin + box.xmax - cx * scale) * 0.5;
    values.Real(kViewOriginY) = (box.ymin + box.ymax - cy * scale) * 0.5;
    return true;
}

void EndDetailIndicator(RenderState& state) {
    if (state.view.detailActive) {
        state.view.Hooks().HideDetailIndicator();
        state.view.detailActive = false;
    }
}

bool AnyEntityOnLayerOff(const RenderState& state) {
    const KeptExtents& kept = state.store.kept;
    if (kept.known && state.view.entityDrawing.drawEntity == DrawEntity &&
        KeptLayersMatch(kept, state.values)) {
        return kept.onLayersOff > 0;
    }
    for (const EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        if (!e->Has(kErased) && (state.values.LayerWord(e->layer()) & kLayerOff) != 0) {
            return true;
        }
    }
    return false;
}

void ZoomAll(RenderState& state, bool interactive) {
    ViewState& view = state.view;
    const ViewRecord previousCopy = view.previousView;
    PushHistory(state);
    EndDetailIndicator(state);
    const ViewDerived& d = view.derived;
    if (!FitBox(state, true, d.maxPixelX, d.maxPixelY, d.maxPixelY, d.maxPixelX, 1.05)) {
        view.previousView = previousCopy;
        if (interactive) {
            ShowViewMessage(state, 45);
        }
    }
    Redraw(state);
    if (interactive && view.warnLayersOff && AnyEntityOnLayerOff(state)) {
        if (AskViewQuestion(state, 46)) {
            view.warnLayersOff = false;
        }
    }
}

void PanBy(RenderState& state, double fx, double fy) {
    PushHistory(state);
    SystemValues& values = state.values;
    const ViewDerived& d = state.view.derived;
    const double scale = values.Real(kViewScale);
    values.Real(kViewOriginX) += d.maxPixelX * scale * fx;
    values.Real(kViewOriginY) += d.maxPixelY * scale * fy;
    Redraw(state);
}

bool ZoomWindow(RenderState& state, WorldPoint a, WorldPoint b) {
    const double w = std::fabs(a.x - b.x);
    const double h = std::fabs(a.y - b.y);
    if (w < 1e-19 && h < 1e-19) {
        return false;
    }
    const ViewDerived& d = state.view.derived;
    SystemValues& values = state.values;
    double s;
    if (w >= 1e-19 && h / w <= static_cast<double>(d.maxPixelY) / d.maxPixelX) {
        s = w / d.maxPixelX;
    } else {
        s = h / d.maxPixelY;
    }
    if (!CheckZoomLimit(state, true, s / values.Real(kViewScale))) {
        return false;
    }
    PushHistory(state);
    values.Real(kViewScale) = s;
    values.Real(kViewOriginX) = std::fmin(a.x, b.x);
    values.Real(kViewOriginY) = std::fmin(a.y, b.y);
    Redraw(state);
    return true;
}

void PanTwoPoints(RenderState& state, WorldPoint a, WorldPoint b) {
    PushHistory(state);
    state.values.Real(kViewOriginX) += a.x - b.x;
    state.values.Real(kViewOriginY) += a.y - b.y;
    Redraw(state);
}

void DetailZoom(RenderState& state, bool keepPointer, bool inverse) {
    ViewState& view = state.view;
    SystemValues& values = state.values;
    double f = values.Real(kDetailFactor);
    if (inverse) {
        f = 1 / f;
    }
    if (!view.detailActive && !CheckZoomLimit(state, true, f)) {
        return;
    }
    PixelPoint oldPixel;
    bool pointerKnown = false;
    if (keepPointer) {
        pointerKnown = view.Hooks().PointerPixel(oldPixel);
        if (pointerKnown) {
            values.Real(kCurrentPointX) = PixelToWorldX(state, oldPixel.x);
            values.Real(kCurrentPointY) = PixelToWorldY(state, oldPixel.y);
        }
    }
    const double cursorX = values.Real(kCurrentPointX);
    const double cursorY = values.Real(kCurrentPointY);
    PushHistory(state);
    if (view.detailActive) {
        SetCurrentView(values, view.detailReturnView);
        view.Hooks().HideDetailIndicator();
        view.detailActive = false;
    } else {
        view.detailReturnView = CurrentView(values);
        const double scale = values.Real(kViewScale) * f;
        values.Real(kViewScale) = scale;
        values.Real(kViewOriginX) = cursorX - view.derived.maxPixelX * 0.5 * scale;
        values.Real(kViewOriginY) = cursorY - view.derived.maxPixelY * 0.5 * scale;
        std::string picture = f <= 1 ? "BMP\\DETAIL.BMP" : "BMP\\OVERVIEW.BMP";
        view.Hooks().ShowDetailIndicator(state.programDirectory + picture);
        view.detailActive = true;
    }
    if (keepPointer) {
        RecomputeView(state);
        const ViewDerived& d = view.derived;
        const bool inside = values.Real(kViewOriginX) <= cursorX && cursorX <= d.worldRight &&
                            values.Real(kViewOriginY) <= cursorY && cursorY <= d.worldTop;
        if (inside && pointerKnown && state.host != nullptr) {
            const int dx = WorldToPixelX(state, cursorX) - oldPixel.x;
            const int dy = WorldToPixelY(state, cursorY) - oldPixel.y;
            ScreenPoint p = state.host->CursorPos();
            p.x += dx;
            p.y += dy;
            state.host->SetCursorPos(p);
        }
    }
    Redraw(state);
}

}  // namespace planorex
