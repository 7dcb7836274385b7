// Speed of the raster canvas: a frame of one million random thin lines of 1..50 pixels on a
// 1920 × 1080 canvas, all visible, a third visible (the rest clipped away), and in inverting mode.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/raster_canvas.h"

namespace planorex {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kLines = 1000000;

struct Segment {
    PixelPoint a;
    PixelPoint b;
};

// Lines of 1..50 pixels in random directions whose start points cover `spread` times the canvas
// width, centred on it (spread 3: about one third of the lines reach the canvas).
std::vector<Segment> RandomLines(int spread) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> startX(-(spread - 1) * kWidth / 2, kWidth + (spread - 1) * kWidth / 2);
    std::uniform_int_distribution<int> startY(0, kHeight - 1);
    std::uniform_int_distribution<int> length(1, 50);
    std::uniform_real_distribution<double> angle(0, 2 * 3.14159265358979);
    std::vector<Segment> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const PixelPoint a{startX(random), startY(random)};
        const double l = length(random);
        const double t = angle(random);
        lines.push_back({a,
                         {a.x + static_cast<int>(std::lround(l * std::cos(t))),
                          a.y + static_cast<int>(std::lround(l * std::sin(t)))}});
    }
    return lines;
}

void DrawFrame(benchmark::State& state, int spread, RasterMode mode) {
    const std::vector<Segment> lines = RandomLines(spread);
    RasterCanvas canvas(kWidth, kHeight, 0x808080);
    Canvas& device = canvas;  // through the interface, as the output devices call it
    device.SetPen(0x00FFFF, 1, PenStyle::Solid);
    device.SetRasterMode(mode);
    for (auto _ : state) {
        for (const Segment& line : lines) {
            device.Line(line.a, line.b);
        }
        benchmark::DoNotOptimize(canvas.Pixels().data());
        benchmark::ClobberMemory();
    }
    state.counters["lines"] = kLines;
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_MillionThinLinesAllVisible(benchmark::State& state) {
    DrawFrame(state, 1, RasterMode::Copy);
}
void BM_MillionThinLinesThirdVisible(benchmark::State& state) {
    DrawFrame(state, 3, RasterMode::Copy);
}
void BM_MillionThinLinesNotXor(benchmark::State& state) {
    DrawFrame(state, 1, RasterMode::NotXor);
}

BENCHMARK(BM_MillionThinLinesAllVisible)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionThinLinesThirdVisible)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionThinLinesNotXor)->Unit(benchmark::kMillisecond);

void BM_WidePenLines(benchmark::State& state) {
    const std::vector<Segment> lines = RandomLines(1);
    RasterCanvas canvas(kWidth, kHeight, 0x808080);
    canvas.SetPen(0x00FFFF, static_cast<int>(state.range(0)), PenStyle::Solid);
    const int count = 100000;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            canvas.Line(lines[i].a, lines[i].b);
        }
        benchmark::DoNotOptimize(canvas.Pixels().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_WidePenLines)->Arg(3)->Arg(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
