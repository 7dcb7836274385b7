// Saving and loading a drawing of one million entities (lines, polylines, arcs, texts): MB/s and
// entities/s of each, and the peak memory a load needs beyond what the program held before it.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/drawing_file.h"
#include "core/entity_store.h"
#include "core/shell.h"
#include "platform/headless_host.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

// Measures writing and reading back one large synthetic drawing. The first call of TheBench fills
// a store and saves it to a temporary directory, so the file exists whichever benchmark runs
// first, and both share that state. The load benchmark empties the store before each load and
// leaves the loaded entities in it. Memory is sampled from Linux's /proc around the load.
constexpr long kEntities = 1000000;

// Resident and peak resident memory of this process in bytes (VmRSS, VmHWM).
long StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    std::size_t keyLength = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, keyLength, key) == 0) {
            return std::atol(line.c_str() + keyLength + 1) * 1024;
        }
    }
    return 0;
}

// Resets VmHWM to the current resident size.
void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    // On Linux, writing 5 here sets the peak back to the current resident size. Without it VmHWM
    // would still hold the highest point of the build or of an earlier load.
    clear << "5";
}

struct Bench {
    HeadlessHost host;
    HeadlessShell shell;
    ProgramState state;
    std::string directory;
    std::string fileName;  // stored form
    std::uintmax_t fileSize = 0;

    Bench() {
        shell.printMessages = false;
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        // mkdtemp writes the generated name over the X's, so this must be a writable array, not a
        // pointer to a literal.
        char pattern[] = "/tmp/planorex_bench_XXXXXX";
        directory = mkdtemp(pattern);
        state.programDirectory = directory + "/";
        // The stored form has backslashes, \tmp\...\BENCH.QVD, while `directory` keeps the host
        // form for the std::filesystem calls.
        for (char& c : state.programDirectory) {
            c = c == '/' ? '\\' : c;
        }
        fileName = state.programDirectory + "BENCH.QVD";
    }
    ~Bench() { std::filesystem::remove_all(directory); }

    void Add(const std::uint8_t* body, int size) {
        LinkNew(state.store, MakeRecord(state.store, state.values, body, size));
    }

    // 40 % lines, 20 % polylines of 8 vertices, 20 % arcs, 20 % texts of 12 characters.
    void Build() {
        std::uint8_t body[256];
        for (long i = 0; i < kEntities; ++i) {
            // A grid of 1000 by 1000 places: i = 123456 gives x = 456, y = 123 and, as i % 5 is 1,
            // a line.
            double x = static_cast<double>(i % 1000);
            double y = static_cast<double>(i / 1000);
            // The buffer is shared by all kinds, so clearing it keeps fields of the previous
            // entity out of those left unset here.
            std::memset(body, 0, sizeof body);
            body[1] = static_cast<std::uint8_t>(i % 7);
            switch (i % 5) {
                case 0:
                case 1: {
                    body[0] = kClassFlatPoly;
                    // The index of the last vertex, not the count: 1 means two vertices, and the
                    // size is 12 + 2 * 16 = 44 bytes.
                    body[poly::kLastVertex] = 1;
                    StoreReal(body + 12, x);
                    StoreReal(body + 20, y);
                    StoreReal(body + 28, x + 1);
                    StoreReal(body + 36, y + 0.5);
                    Add(body, 44);
                    break;
                }
                case 2: {
                    body[0] = kClassFlatPoly;
                    body[poly::kLastVertex] = 7;
                    for (int v = 0; v < 8; ++v) {
                        StoreReal(body + 12 + 16 * v, x + v);
                        StoreReal(body + 20 + 16 * v, y + std::sin(v));
                    }
                    Add(body, 12 + 16 * 8);
                    break;
                }
                case 3: {
                    body[0] = kClassArc;
                    // A quarter circle of radius 2, from the right of the centre to the point at y
                    // + 2.
                    StoreReal(body + arc::kCentre, x);
                    StoreReal(body + arc::kCentre + 8, y);
                    StoreReal(body + arc::kStart, x + 2);
                    StoreReal(body + arc::kStart + 8, y);
                    StoreReal(body + arc::kEnd, x);
                    StoreReal(body + arc::kEnd + 8, y + 2);
                    Add(body, arc::kBodySize);
                    break;
                }
                default: {
                    body[0] = kClassText;
                    StoreReal(body + text::kPosition, x);
                    StoreReal(body + text::kPosition + 8, y);
                    StoreReal(body + text::kHeight, 2.5);
                    StoreReal(body + text::kCharWidth, 2.0);
                    // The number stays within 100000..999999, so each text has 12 characters: i =
                    // 950004 gives "Label 150004". The local name does not disturb text::kText,
                    // since lookup before :: ignores variables.
                    std::string text = "Label " + std::to_string(100000 + i % 900000);
                    // The text is stored as a length byte followed by its characters, without a
                    // terminating zero.
                    body[text::kText] = static_cast<std::uint8_t>(text.size());
                    std::memcpy(body + text::kText + 1, text.data(), text.size());
                    Add(body, text::kText + 1 + static_cast<int>(text.size()));
                    break;
                }
            }
        }
    }
};

Bench& TheBench() {
    static std::unique_ptr<Bench> bench;
    if (!bench) {
        bench = std::make_unique<Bench>();
        bench->Build();
        SaveDrawing(bench->state, "", bench->fileName);
        bench->fileSize = std::filesystem::file_size(bench->directory + "/BENCH.QVD");
    }
    return *bench;
}

void Report(benchmark::State& run, double fileBytes) {
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations() * fileBytes));
    run.SetItemsProcessed(run.iterations() * kEntities);
    // This counter kind multiplies by the iterations and divides by the time, so the value given
    // is that of one iteration. MB here means 1e6 bytes.
    run.counters["MB/s"] = benchmark::Counter(fileBytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    run.counters["entities/s"] =
        benchmark::Counter(static_cast<double>(kEntities), benchmark::Counter::kIsIterationInvariantRate);
    run.counters["file_MB"] = fileBytes / 1e6;
}

void BM_SaveDrawing(benchmark::State& run) {
    Bench& bench = TheBench();
    for (auto _ : run) {
        if (!SaveDrawing(bench.state, "", bench.fileName)) {
            run.SkipWithError("save failed");
            break;
        }
    }
    Report(run, static_cast<double>(bench.fileSize));
}
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadDrawing(benchmark::State& run) {
    Bench& bench = TheBench();
    long peakAbove = 0;
    for (auto _ : run) {
        run.PauseTiming();
        ClearDrawing(bench.state.store);
        // Hands freed heap pages back to the system. Otherwise the load would reuse pages that are
        // still resident, and its peak would come out too low.
        malloc_trim(0);
        long before = StatusBytes("VmRSS:");
        ResetPeak();
        run.ResumeTiming();
        LoadResult result = LoadDrawing(bench.state, nullptr, 0, "", bench.fileName);
        run.PauseTiming();
        // The largest rise of the five loads is kept, read while the timer is paused so that
        // parsing /proc is not counted.
        peakAbove = std::max(peakAbove, StatusBytes("VmHWM:") - before);
        if (result.entitiesAdded != kEntities) {
            run.SkipWithError("load incomplete");
        }
        run.ResumeTiming();
    }
    Report(run, static_cast<double>(bench.fileSize));
    run.counters["peak_MB"] = static_cast<double>(peakAbove) / 1e6;
    run.counters["peak/file"] = static_cast<double>(peakAbove) / static_cast<double>(bench.fileSize);
}
BENCHMARK(BM_LoadDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
