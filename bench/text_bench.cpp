// Texts under a full redraw: 100,000 texts of 20 characters in the default font drawn with DrawText
// into a 1920 x 1080 drawing area, once into a canvas that only counts its lines (layout, strokes,
// clipping and the canvas call) and once into the raster canvas with every pixel drawn (the figure a
// redraw of 100,000 texts on screen must keep under 150 ms), and the layout alone into a counting
// sink.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/null_canvas.h"
#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "render/output_device.h"
#include "render/text_draw.h"
#include "render/text_layout.h"
#include "render/view.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

constexpr int kTexts = 100000;

struct Text {
    double x, y, height, angle;
    std::string text;
};

// Texts of 20 letters, digits and blanks, `height` pixels high (0: mixed sizes from a fifth of a
// pixel to 20 pixels), over a world `spread` view widths wide, one in eight rotated.
std::vector<Text> MakeTexts(double height, double spread) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-1920.0 * (spread - 1) / 2, 1920.0 * (spread + 1) / 2);
    std::uniform_real_distribution<double> y(0.0, 1080.0);
    std::uniform_real_distribution<double> size(-0.7, 1.3);
    std::uniform_int_distribution<int> character(0, 62);
    std::uniform_int_distribution<int> eighth(0, 7);
    const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
    std::vector<Text> texts(kTexts);
    for (Text& t : texts) {
        t.x = x(random);
        t.y = y(random);
        t.height = height > 0 ? height : std::pow(10.0, size(random));
        t.angle = eighth(random) == 0 ? 0.5 : 0.0;
        for (int i = 0; i < 20; ++i) {
            t.text += characters[character(random)];
        }
    }
    return texts;
}

template <typename CanvasType = NullCanvas>
struct Program {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    CanvasType canvas;

    Program() {
        if constexpr (std::is_same_v<CanvasType, RasterCanvas>) {
            canvas.Resize(1920, 1080, 0x808080);  // the drawing area
        }
        ResetSystemValues(state->values);
        state->screenCanvas = &canvas;
        state->output.canvas = &canvas;
        state->programDirectory = StoredName(PLANOREX_DATA_DIR) + "\\";
        ResetView(*state);
        state->values.Real(kViewScale) = 1;
        state->values.Real(kViewOriginX) = 0;
        state->values.Real(kViewOriginY) = 0;
        RecomputeView(*state);
    }
};

template <typename CanvasType>
void Redraw(benchmark::State& bench, double height, double spread) {
    Program<CanvasType> program;
    std::vector<Text> texts = MakeTexts(height, spread);
    for (auto _ : bench) {
        for (const Text& t : texts) {
            DrawText(*program.state, false, true, 2, t.x, t.y, t.height, t.height, t.angle, 0, 0, t.text);
        }
        benchmark::DoNotOptimize(program.canvas);
    }
    if constexpr (std::is_same_v<CanvasType, NullCanvas>) {
        bench.counters["canvas_lines_per_redraw"] =
            benchmark::Counter(static_cast<double>(program.canvas.lines) / bench.iterations());
    }
}

// Every text in view, 12 pixels high: all glyphs are stroked.
void BM_HundredThousandTextsInView(benchmark::State& bench) {
    Redraw<NullCanvas>(bench, 12, 1);
}
// The same with the pixels drawn: the figure of a redraw of 100,000 texts on screen.
void BM_HundredThousandTextsInViewOnScreen(benchmark::State& bench) {
    Redraw<RasterCanvas>(bench, 12, 1);
}
// A drawing three view widths wide with text sizes from dots to 20 pixels.
void BM_HundredThousandTextsMixed(benchmark::State& bench) {
    Redraw<NullCanvas>(bench, 0, 3);
}
void BM_HundredThousandTextsMixedOnScreen(benchmark::State& bench) {
    Redraw<RasterCanvas>(bench, 0, 3);
}

class CountingSink : public TextSink {
  public:
    long long segments = 0;
    void Line(double, double, double, double) override { ++segments; }
    void Strokes(const double*, const std::uint8_t* joined, int count) override {
        for (int i = 1; i < count; ++i) {
            segments += joined[i];
        }
    }
    void Mark(char, double, double) override {}
};

// The layout and stroking alone, every text 12 units high.
void BM_HundredThousandTextsLayout(benchmark::State& bench) {
    Program<> program;
    EnsureFont(program.state->fonts, program.state->programDirectory, 2);
    std::vector<Text> texts = MakeTexts(12, 1);
    TextTarget target;
    target.viewRight = 1e9;
    target.viewTop = 1e9;
    target.viewLeft = -1e9;
    target.viewBottom = -1e9;
    CountingSink sink;
    for (auto _ : bench) {
        for (const Text& t : texts) {
            TextPlacement placement;
            placement.x = t.x;
            placement.y = t.y;
            placement.height = t.height;
            placement.width = t.height;
            placement.angle = t.angle;
            LayOutText(program.state->fonts.slots[2], target, placement, t.text, sink);
        }
    }
    bench.counters["segments_per_pass"] =
        benchmark::Counter(static_cast<double>(sink.segments) / bench.iterations());
}

BENCHMARK(BM_HundredThousandTextsInView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandTextsInViewOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandTextsMixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandTextsMixedOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredThousandTextsLayout)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
