// The output layer under a full redraw: a million short lines, one third of them in view, drawn
// into a 1920 x 1080 drawing area (pen per entity, clipping, last pixel, canvas call).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/null_canvas.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "core/system_values.h"
#include "platform/canvas.h"
#include "platform/raster_canvas.h"
#include "render/dash.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/redraw.h"
#include "render/view.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

struct Line {
    double x1, y1, x2, y2;
    std::uint8_t layer, colour, style;
};

// Lines of 2..40 pixels over a world three view widths wide: a third of them in view.
std::vector<Line> MakeDrawing(int count) {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(-1920.0, 3840.0);
    std::uniform_real_distribution<double> y(0.0, 1080.0);
    std::uniform_real_distribution<double> d(-20.0, 20.0);
    std::uniform_int_distribution<int> layer(0, 255);
    std::vector<Line> lines(count);
    for (auto& l : lines) {
        l.x1 = x(random);
        l.y1 = y(random);
        l.x2 = l.x1 + d(random);
        l.y2 = l.y1 + d(random);
        l.layer = static_cast<std::uint8_t>(layer(random));
        l.colour = 0;
        l.style = 1;
    }
    return lines;
}

// The 1920 x 1080 drawing area.
void MakeDrawingArea(RasterCanvas& canvas) {
    canvas.Resize(1920, 1080, 0x808080);
}
void MakeDrawingArea(NullCanvas&) {}

template <typename CanvasType>
void Redraw(benchmark::State& bench, int style) {
    auto state = std::make_unique<ProgramState>();
    ResetSystemValues(state->values);
    CanvasType canvas;
    MakeDrawingArea(canvas);
    state->screenCanvas = &canvas;
    state->output.canvas = &canvas;
    ResetView(*state);
    std::vector<Line> drawing = MakeDrawing(1000000);
    for (auto& l : drawing) {
        l.style = static_cast<std::uint8_t>(style);
    }
    for (auto _ : bench) {
        RecomputeView(*state);
        for (const Line& l : drawing) {
            PenSource pen;
            pen.layer = l.layer;
            pen.styleByte = l.style;
            SetEntityPen(*state, pen, false);
            ResetDash(*state);
            DrawLine(*state, l.x1, l.y1, l.x2, l.y2);
        }
        benchmark::DoNotOptimize(canvas);
    }
}

// The output layer alone.
void BM_OutputLayerSolid(benchmark::State& bench) {
    Redraw<NullCanvas>(bench, 1);
}
void BM_OutputLayerDashed(benchmark::State& bench) {
    Redraw<NullCanvas>(bench, 2);
}
// With the pixels drawn: the figure a redraw of a million lines must keep under 100 ms.
void BM_RedrawMillionLinesSolid(benchmark::State& bench) {
    Redraw<RasterCanvas>(bench, 1);
}
void BM_RedrawMillionLinesDashed(benchmark::State& bench) {
    Redraw<RasterCanvas>(bench, 2);
}

// What the entity drawing does for a line-class record: pen, dash reset, one DrawLine per segment.
void DrawLineRecord(RenderState& state, const EntityRecord& e, bool erase) {
    SetEntityPen(state, e, erase);
    ResetDash(state);
    const std::uint8_t* v = e.body() + poly::kVertices;
    const int last = e.body()[poly::kLastVertex];
    for (int i = 1; i <= last; ++i, v += poly::kFlatVertexSize) {
        DrawLine(state, LoadReal(v), LoadReal(v + 8), LoadReal(v + 16), LoadReal(v + 24));
    }
}

// The whole redraw: clear, walk a million line records of the entity list, grid.
void BM_RedrawMillionLineEntities(benchmark::State& bench) {
    auto state = std::make_unique<ProgramState>();
    ResetSystemValues(state->values);
    RasterCanvas canvas;
    MakeDrawingArea(canvas);
    state->screenCanvas = &canvas;
    state->output.canvas = &canvas;
    state->window.firstPaint = false;
    state->view.entityDrawing.drawEntity = DrawLineRecord;
    ResetView(*state);
    std::uint8_t body[poly::kVertices + 2 * poly::kFlatVertexSize] = {};
    body[kKindOffset] = kClassFlatPoly;
    body[poly::kStyle] = 1;
    body[poly::kLastVertex] = 1;
    for (const Line& l : MakeDrawing(1000000)) {
        body[kLayerOffset] = l.layer;
        StoreReal(body + poly::kVertices, l.x1);
        StoreReal(body + poly::kVertices + 8, l.y1);
        StoreReal(body + poly::kVertices + 16, l.x2);
        StoreReal(body + poly::kVertices + 24, l.y2);
        LinkNew(state->store, MakeRecord(state->store, state->values, body, sizeof body));
    }
    for (auto _ : bench) {
        Redraw(*state);
        benchmark::DoNotOptimize(canvas);
    }
}

BENCHMARK(BM_OutputLayerSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputLayerDashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawMillionLinesSolid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawMillionLinesDashed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawMillionLineEntities)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
