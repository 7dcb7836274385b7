// A full redraw of a drawing of one million entities through the real entity drawing: random lines,
// polylines, arcs and circles over a world three view widths wide (a third of them in view), drawn
// into a 1920 x 1080 raster canvas, beside the plain walk that reads every byte of the same records.
// Also the zoom to the drawing's extents of the same drawing, with its extents kept up to date as the
// entities came and with them made again first, and the extents walk alone. The redraw shares its work with
// as many threads as the process may run on (taskset limits them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/entity_record.h"
#include "core/entity_store.h"
#include "core/kept_extents.h"
#include "core/system_values.h"
#include "platform/large_pages.h"
#include "platform/raster_canvas.h"
#include "render/entity_draw.h"
#include "render/redraw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

constexpr int kEntities = 1000000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void Link(ProgramState& state, const std::vector<std::uint8_t>& body) {
    EntityRecord* record = MakeRecord(state.store, state.values, body.data(), static_cast<int>(body.size()));
    LinkNew(state.store, record);
}

void PutReal(std::vector<std::uint8_t>& body, double v) {
    std::uint8_t b[8];
    StoreReal(b, v);
    body.insert(body.end(), b, b + 8);
}

// A quarter each of lines (up to 40 pixels), polylines (3..8 vertices), circles and arcs (radius
// 1..30 pixels), on random layers and colours; x over -1920..3840, so a third lie in view.
void MakeDrawing(ProgramState& state) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-1920.0, 3840.0);
    std::uniform_real_distribution<double> y(0.0, 1080.0);
    std::uniform_real_distribution<double> step(-20.0, 20.0);
    std::uniform_real_distribution<double> radius(1.0, 30.0);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> vertices(3, 8);
    std::vector<std::uint8_t> body;  // one buffer, so that the records lie one after the other
    body.reserve(kMaxBodySize);
    for (int i = 0; i < kEntities; ++i) {
        const int kind = i % 4;
        body.clear();
        const auto layer = static_cast<std::uint8_t>(byte(random));
        const auto colour = static_cast<std::uint8_t>(byte(random) % 16);
        const double px = x(random);
        const double py = y(random);
        if (kind < 2) {
            const int n = kind == 0 ? 2 : vertices(random);
            body.insert(body.end(), {kClassFlatPoly, layer, colour, 1, 0, 0, 0, 0, 0, 0, 1,
                                     static_cast<std::uint8_t>(n - 1)});
            double vx = px, vy = py;
            for (int k = 0; k < n; ++k) {
                PutReal(body, vx);
                PutReal(body, vy);
                vx += step(random);
                vy += step(random);
            }
        } else {
            const double r = radius(random);
            const double a = turn(random);
            const double b = kind == 2 ? a : turn(random);
            body.insert(body.end(), {kClassArc, layer, colour, 1});
            PutReal(body, px);
            PutReal(body, py);
            PutReal(body, px + r * std::cos(a));
            PutReal(body, py + r * std::sin(a));
            PutReal(body, kind == 2 ? px + r * std::cos(a) : px + r * std::cos(b));
            PutReal(body, kind == 2 ? py + r * std::sin(a) : py + r * std::sin(b));
            body.insert(body.end(), {0, 0, 0, 1});
        }
        Link(state, body);
    }
}

// A drawing area that takes the lines and draws nothing: what is left is the cost of the entity
// drawing and the output layer above the canvas.
class LinelessCanvas : public RasterCanvas {
  public:
    using RasterCanvas::RasterCanvas;
    void Line(PixelPoint, PixelPoint) override {}
};

struct BenchProgram {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    RasterCanvas canvas{kWidth, kHeight, 0x808080};
    LinelessCanvas lineless{kWidth, kHeight, 0x808080};

    BenchProgram() {
        UseLargePagesForHeap();  // as the program does at start-up
        ResetSystemValues(state->values);
        state->screenCanvas = &canvas;
        state->output.canvas = &canvas;
        state->window.firstPaint = false;
        InstallEntityDrawing(*state);
        ResetView(*state);
        MakeDrawing(*state);
    }
};

BenchProgram& Program() {
    static BenchProgram program;
    return program;
}

void BM_FullRedrawMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    ResetView(state);
    for (auto _ : bench) {
        Redraw(state);
        benchmark::DoNotOptimize(program.canvas.Pixels().data());
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}
// On a shared machine single runs swing with the load of others: the redraw is measured nine times
// over and the median is shown besides the mean.
BENCHMARK(BM_FullRedrawMillionEntities)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The plain walk over the same records: every byte of every record that is not erased is read
// (summed in eight-byte words), which is what the redraw cannot do without.
void BM_PlainWalkMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    for (auto _ : bench) {
        std::uint64_t sum = 0;
        for (const EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
            const auto here = reinterpret_cast<std::uintptr_t>(e);
            const auto next = reinterpret_cast<std::uintptr_t>(e->next);
            if (next != 0) {
                const std::uintptr_t ahead = next < here ? here - 2048 : here + 2048;
                __builtin_prefetch(reinterpret_cast<const void*>(next));
                __builtin_prefetch(reinterpret_cast<const void*>(ahead));
            }
            if (e->Has(kErased)) {
                continue;
            }
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(e);
            const int size = RecordSize(*e);
            int i = 0;
            for (; i + 8 <= size; i += 8) {
                std::uint64_t word;
                std::memcpy(&word, bytes + i, 8);
                sum += word;
            }
            for (; i < size; ++i) {
                sum += bytes[i];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainWalkMillionEntities)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same redraw with the canvas's line drawing left out.
void BM_FullRedrawWithoutCanvasLines(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    state.screenCanvas = &program.lineless;
    state.output.canvas = &program.lineless;
    ResetView(state);
    for (auto _ : bench) {
        Redraw(state);
        benchmark::DoNotOptimize(program.lineless.Pixels().data());
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
    state.screenCanvas = &program.canvas;
    state.output.canvas = &program.canvas;
}
BENCHMARK(BM_FullRedrawWithoutCanvasLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// Zoom to the extents with the extents known (kept up to date as the entities came), then the
// redraw of everything.
void BM_ZoomAllMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    for (auto _ : bench) {
        ResetView(state);
        ZoomAll(state, false);
        benchmark::DoNotOptimize(program.canvas.Pixels().data());
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
    ResetView(state);
}
BENCHMARK(BM_ZoomAllMillionEntities)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The same zoom with the extents not known: they are made again by a walk over the records first.
void BM_ZoomAllExtentsUnknownMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    for (auto _ : bench) {
        ResetView(state);
        ForgetKeptExtents(state.store);
        ZoomAll(state, false);
        benchmark::DoNotOptimize(program.canvas.Pixels().data());
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
    ResetView(state);
}
BENCHMARK(BM_ZoomAllExtentsUnknownMillionEntities)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

// The extents from the kept box and the listed entities (the arcs reaching its border).
void BM_KeptExtentsMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    ResetView(state);
    ExtentsBox box;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(KeptDrawingExtents(state, box));
        benchmark::DoNotOptimize(box);
    }
    bench.counters["listed"] = static_cast<double>(state.store.kept.listed.size());
}
BENCHMARK(BM_KeptExtentsMillionEntities)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The walk that makes the kept box again.
void BM_RebuildKeptExtentsMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(RebuildKeptExtents(state.store, state.values));
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RebuildKeptExtentsMillionEntities)->Unit(benchmark::kMillisecond)->UseRealTime();

// The extents walk alone.
void BM_ExtentsMillionEntities(benchmark::State& bench) {
    BenchProgram& program = Program();
    ProgramState& state = *program.state;
    for (auto _ : bench) {
        ComputeExtents(state);
        benchmark::DoNotOptimize(state.view.extents);
    }
    bench.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExtentsMillionEntities)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
