// Loading a native drawing of one million lines (about 46 MB), whole process: `planorex --batch`
// opening the file, beside a plain read of the same file by a process of its own (cat), both from the
// page cache; medians of paired runs, in MB/s. Also the load alone inside this process.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/drawing_file.h"
#include "core/entity_store.h"
#include "core/shell.h"
#include "platform/headless_host.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

constexpr long kLines = 1000000;
constexpr int kRounds = 9;

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs the command with its output thrown away; the wall-clock seconds, or -1 when it failed.
double RunProcess(const std::vector<std::string>& words) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = ::fork();
    if (child == 0) {
        std::FILE* sink = std::freopen("/dev/null", "w", stdout);
        (void)sink;
        std::vector<char*> argv;
        for (const std::string& w : words) {
            argv.push_back(const_cast<char*>(w.c_str()));
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double seconds = Seconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace
}  // namespace planorex

// With --keep the folder with the drawing and its loading program stays, for a profiler.
int main(int argc, char** argv) {
    using namespace planorex;
    const bool keep = argc > 1 && std::string(argv[1]) == "--keep";
    char pattern[] = "/tmp/planorex_load_XXXXXX";
    const std::string folder = mkdtemp(pattern);
    std::string stored = folder + "/";
    for (char& c : stored) {
        c = c == '/' ? '\\' : c;
    }
    const std::string file = folder + "/BENCH.QVD";
    double inProcess = 0;
    {
        HeadlessHost host;
        HeadlessShell shell;
        shell.printMessages = false;
        ProgramState state;
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        state.programDirectory = stored;
        std::uint8_t body[44] = {};
        body[0] = kClassFlatPoly;
        body[poly::kLastVertex] = 1;
        for (long i = 0; i < kLines; ++i) {
            body[1] = static_cast<std::uint8_t>(i % 7);
            StoreReal(body + 12, static_cast<double>(i % 1000));
            StoreReal(body + 20, static_cast<double>(i / 1000));
            StoreReal(body + 28, static_cast<double>(i % 1000) + 1);
            StoreReal(body + 36, static_cast<double>(i / 1000) + 0.5);
            LinkNew(state.store, MakeRecord(state.store, state.values, body, 44));
        }
        if (!SaveDrawing(state, "", stored + "BENCH.QVD")) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
        std::vector<double> loads;
        for (int i = 0; i < 3; ++i) {
            ClearDrawing(state.store);
            const auto start = std::chrono::steady_clock::now();
            LoadResult result = LoadDrawing(state, nullptr, 0, "", stored + "BENCH.QVD");
            loads.push_back(Seconds(start));
            if (result.entitiesAdded != kLines) {
                std::fprintf(stderr, "load incomplete\n");
                return 1;
            }
        }
        inProcess = Median(loads);
    }
    std::ofstream(folder + "/LOAD.QVP") << "load \"BENCH\"\nstop\n";
    const double megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    const std::vector<std::string> plain = {"cat", file};
    const std::vector<std::string> load = {PLANOREX_EXE, "--batch", "--dir", folder, "LOAD.QVP"};
    RunProcess(plain);  // into the page cache
    std::vector<double> reads;
    std::vector<double> loads;
    for (int round = 0; round < kRounds; ++round) {
        reads.push_back(RunProcess(plain));
        loads.push_back(RunProcess(load));
        if (reads.back() < 0 || loads.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    const double read = Median(reads);
    const double whole = Median(loads);
    std::printf("native drawing of %ld lines, %.1f MB; medians of %d paired runs\n", kLines, megabytes,
                kRounds);
    std::printf("  plain read (cat), whole process:    %7.1f ms  %7.0f MB/s\n", read * 1e3, megabytes / read);
    std::printf("  planorex --batch load, whole process:%7.1f ms  %7.0f MB/s  (%.1fx the plain read)\n",
                whole * 1e3, megabytes / whole, whole / read);
    std::printf("  LoadDrawing alone, in this process: %7.1f ms  %7.0f MB/s\n", inProcess * 1e3,
                megabytes / inProcess);
    if (keep) {
        std::printf("  kept: %s (planorex --batch --dir %s LOAD.QVP)\n", folder.c_str(), folder.c_str());
    } else {
        std::filesystem::remove_all(folder);
    }
    return 0;
}
