// Redraw and ClearView: nothing is cached between redraws, the whole drawing is drawn again.
#include "render/redraw.h"

#include <cstdint>

#include "core/entity_record.h"
#include "render/grid.h"
#include "render/output_device.h"
#include "render/shared_redraw.h"
#include "render/view.h"
#include "render/render_state.h"

namespace planorex {

void ClearView(RenderState& state) {
    Canvas* canvas = state.screenCanvas;
    if (canvas != nullptr) {
        canvas->Clear(state.values.ColourValue(0));
    }
    state.view.Hooks().ForgetFeedback();
}

namespace {

constexpr std::uintptr_t kPrefetchDistance = 2048;

}  // namespace

void DrawAllEntities(RenderState& state) {
    auto drawEntity = state.view.entityDrawing.drawEntity;
    if (drawEntity == nullptr) {
        return;
    }
    const bool plan = state.view.derived.projectionKind == 0;
    if (plan && DrawAllEntitiesShared(state)) {
        return;
    }
    for (const EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        // The walk waits for memory at every record. Records made one after another lie one after
        // another, the newest first in the list, so memory further along the walk's direction is
        // fetched well before it is reached, and the next record in any case.
        const auto here = reinterpret_cast<std::uintptr_t>(e);
        const auto next = reinterpret_cast<std::uintptr_t>(e->next);
        if (next != 0) {
            const std::uintptr_t ahead = next < here ? here - kPrefetchDistance : here + kPrefetchDistance;
            __builtin_prefetch(reinterpret_cast<const void*>(next));
            __builtin_prefetch(reinterpret_cast<const void*>(next + 64));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead));
            __builtin_prefetch(reinterpret_cast<const void*>(ahead + 64));
        }
        if (e->Has(kErased) || (!plan && e->entityClass() != kClassSpacePoly)) {
            continue;
        }
        drawEntity(state, *e, false);
    }
}

void Redraw(RenderState& state) {
    ViewState& view = state.view;
    if (state.window.firstPaint) {
        return;
    }
    RecomputeView(state);
    view.Hooks().RefreshViewButtons(ViewButtons(state));
    ClearView(state);
    if (state.values.Switch(kDrawingEnabled) != 0) {
        OutputState& output = state.output;
        const OutputDevice savedDevice = output.device;
        Canvas* savedCanvas = output.canvas;
        const auto savedGhosts = output.ghostDrawing;
        output.device = OutputDevice::Screen;
        output.canvas = state.screenCanvas;
        output.ghostDrawing = {};
        DrawAllEntities(state);
        output.ghostDrawing = savedGhosts;
        output.device = savedDevice;
        output.canvas = savedCanvas;
    }
    if (!view.renderingPreview) {
        DrawGrid(state, static_cast<std::uint32_t>(state.values.Integer(kGridColour)));
        view.Hooks().RedrawFeedback();
    }
}

}  // namespace planorex
