// Speed of the interpreter: whole runs of small programs, counted in statements per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless_host.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/program_files.h"
#include "ui/headless_shell.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

constexpr int kLoops = 100000;

struct BenchProgram {
    HeadlessHost host;
    HeadlessShell shell;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    BenchProgram() {
        shell.printMessages = false;
        state->host = &host;
        state->shell = &shell;
        state->programDirectory = "\\nonexistent-planorex-bench\\";
        ResetSystemValues(state->values, &shell);
        RegisterAllCommands(state->interpreter.table);
        ConnectLayers(*state);
    }
    void Load(const std::vector<std::string>& lines) {
        int n = 1;
        for (const std::string& line : lines) {
            state->interpreter.area.Set(n++, NormaliseLine(line));
        }
    }
};

// Runs the loaded program once per iteration; `count` is the number of what the counter counts
// (statements by default) that one run executes.
void RunProgram(benchmark::State& s, BenchProgram& p, double count, const char* counter = "statements/s") {
    for (auto _ : s) {
        Run(*p.state);
    }
    if (!p.shell.shownMessages.empty()) {
        s.SkipWithError(p.shell.shownMessages.front().c_str());
    }
    s.counters[counter] =
        benchmark::Counter(count * static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}

// One line per turn: an assignment, a condition and a jump.
void CountingLoop(benchmark::State& s) {
    BenchProgram p;
    p.Load({"N = 0", "N = N + 1;if N < " + std::to_string(kLoops) + ";jmp 2", "stop"});
    RunProgram(s, p, 3.0 * kLoops + 2);
}
BENCHMARK(CountingLoop)->Unit(benchmark::kMillisecond);

// The same loop through a label searched backwards.
void LabelLoop(benchmark::State& s) {
    BenchProgram p;
    p.Load({"N = 0", "@LOOP", "N = N + 1;if N < " + std::to_string(kLoops) + ";jmp -@LOOP", "stop"});
    RunProgram(s, p, 4.0 * kLoops + 2);
}
BENCHMARK(LabelLoop)->Unit(benchmark::kMillisecond);

// print with a text and a number, in a counting loop.
void PrintLoop(benchmark::State& s) {
    BenchProgram p;
    p.Load({"N = 0", "print \"point \" N;N = N + 1;if N < " + std::to_string(kLoops) + ";jmp 2", "stop"});
    RunProgram(s, p, 4.0 * kLoops + 2);
}
BENCHMARK(PrintLoop)->Unit(benchmark::kMillisecond);

// Only print statements: a long line of them.
void PrintStatements(benchmark::State& s) {
    BenchProgram p;
    std::string line;
    for (int i = 0; i < 6; ++i) {
        line += "print \"x\" N;";
    }
    p.Load({"N = 0", line + "N = N + 1;if N < " + std::to_string(kLoops / 10) + ";jmp 2", "stop"});
    RunProgram(s, p, 6.0 * (kLoops / 10), "prints/s");
}
BENCHMARK(PrintStatements)->Unit(benchmark::kMillisecond);

// A loop whose line is rewritten at every turn: the split cache is rebuilt each time.
void RewrittenLine(benchmark::State& s) {
    BenchProgram p;
    p.Load({"N = 0", "3$ = \"N = N + 1\"", "N = N + 0", "if N < " + std::to_string(kLoops / 10) + ";jmp 2",
            "stop"});
    RunProgram(s, p, 4.0 * (kLoops / 10) + 1);
}
BENCHMARK(RewrittenLine)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
