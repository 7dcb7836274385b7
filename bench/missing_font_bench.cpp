// Loading and saving a drawing of 100,000 texts (in four fonts) with the font files in the program
// folder (fonts:1) and without them (fonts:0), as a drawing from another installation meets it: a
// load draws every entity as it comes, a save computes the extents and draws the preview. Each run
// starts with no font read and nothing known about missing ones.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/drawing_file.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "platform/file_layer.h"
#include "platform/headless_host.h"
#include "platform/raster_canvas.h"
#include "render/entity_draw.h"
#include "render/fonts.h"
#include "render/view.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"
#include "core/shell.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

constexpr long kTexts = 100000;

struct Folder {
    HeadlessHost host;
    HeadlessShell shell;
    ProgramState state;
    RasterCanvas canvas{1920, 1080, 0x808080};
    fs::path directory;
    std::string fileName;  // stored form

    explicit Folder(bool withFonts) {
        shell.printMessages = false;
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        state.screenCanvas = &canvas;
        state.output.canvas = &canvas;
        state.window.firstPaint = false;
        InstallEntityDrawing(state);
        ResetView(state);
        char pattern[] = "/tmp/planorex_fonts_bench_XXXXXX";
        directory = mkdtemp(pattern);
        if (withFonts) {
            for (int n = 0; n < 4; ++n) {
                fs::copy_file(fs::path(PLANOREX_DATA_DIR) / FontFileName(n), directory / FontFileName(n));
            }
        }
        state.programDirectory = StoredName(directory.string()) + "\\";
        fileName = state.programDirectory + "TEXTS.QVD";
    }
    ~Folder() { fs::remove_all(directory); }

    // Texts of 12 characters, 2.5 units high, in fonts 0..3, beside the view: what a text costs
    // beyond its font is its layout and the test of its box.
    void Build() {
        std::uint8_t body[256];
        for (long i = 0; i < kTexts; ++i) {
            std::memset(body, 0, sizeof body);
            body[0] = kClassText;
            StoreReal(body + text::kPosition, 5000.0 + static_cast<double>(i % 400) * 4.5);
            StoreReal(body + text::kPosition + 8, static_cast<double>(i / 400) * 4.0);
            StoreReal(body + text::kHeight, 2.5);
            StoreReal(body + text::kCharWidth, 2.0);
            body[text::kJustify] = static_cast<std::uint8_t>((i % 4) << 4);
            const std::string text = "Label " + std::to_string(100000 + i);
            body[text::kText] = static_cast<std::uint8_t>(text.size());
            std::memcpy(body + text::kText + 1, text.data(), text.size());
            LinkNew(state.store, MakeRecord(state.store, state.values, body, text::kText + 1 + 12));
        }
    }
};

Folder& TheFolder(bool withFonts) {
    static std::unique_ptr<Folder> folders[2];
    std::unique_ptr<Folder>& folder = folders[withFonts ? 1 : 0];
    if (!folder) {
        folder = std::make_unique<Folder>(withFonts);
        folder->Build();
        SaveDrawing(folder->state, "", folder->fileName);
    }
    return *folder;
}

void BM_LoadTexts(benchmark::State& run) {
    Folder& folder = TheFolder(run.range(0) != 0);
    for (auto _ : run) {
        run.PauseTiming();
        ClearDrawing(folder.state.store);
        folder.state.fonts = FontSet{};
        run.ResumeTiming();
        const LoadResult result = LoadDrawing(folder.state, nullptr, 0, "", folder.fileName);
        if (result.entitiesAdded != kTexts) {
            run.SkipWithError("load incomplete");
            break;
        }
    }
    run.counters["texts/s"] =
        benchmark::Counter(static_cast<double>(kTexts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadTexts)->ArgName("fonts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveTexts(benchmark::State& run) {
    Folder& folder = TheFolder(run.range(0) != 0);
    for (auto _ : run) {
        run.PauseTiming();
        folder.state.fonts = FontSet{};
        run.ResumeTiming();
        if (!SaveDrawing(folder.state, "", folder.fileName)) {
            run.SkipWithError("save failed");
            break;
        }
    }
    run.counters["texts/s"] =
        benchmark::Counter(static_cast<double>(kTexts), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SaveTexts)->ArgName("fonts")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
