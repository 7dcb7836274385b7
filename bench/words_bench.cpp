// Speed of the expression side of a statement: splitting, evaluating and assigning. The
// interpreter's figure (statements per second) is printed by interpreter_bench.
#include <benchmark/benchmark.h>

#include "platform/headless_host.h"
#include "script/assignment.h"
#include "script/functions.h"
#include "script/value_parser.h"
#include "script/words.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

// Times how statements are split into words, evaluated and assigned, plus the parsing of one typed
// value. Benchmarks that run statements build a fresh program here with message printing off, so
// console output does not enter the figures. Host and shell are declared before the state that
// points to them, so they outlive it. SplitStatement splits and evaluates in one call, while
// SplitWordTexts and EvaluateWords do the two steps apart.
struct BenchProgram {
    HeadlessHost host;
    HeadlessShell shell;
    ProgramState state;
    BenchProgram() {
        shell.printMessages = false;
        state.host = &host;
        state.shell = &shell;
        ResetSystemValues(state.values, &shell);
        RegisterExpressionFunctions(state.interpreter.table);
    }
};

void SplitAndEvaluate(benchmark::State& s) {
    BenchProgram p;
    Arguments args;
    for (auto _ : s) {
        SplitStatement(p.state, "if A < 1000000", args);
        benchmark::DoNotOptimize(args.word[1].value);
    }
}
BENCHMARK(SplitAndEvaluate);

void EvaluateCachedAndAssign(benchmark::State& s) {
    BenchProgram p;
    Arguments args;
    // Split once outside the loop, so the loop measures a statement whose words are already
    // cached; SplitEvaluateAndAssign runs the same text with the split inside.
    SplitWordTexts("A = A + 1", args);
    for (auto _ : s) {
        EvaluateWords(p.state, args);
        ExecuteAssignment(p.state, args);
    }
    s.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EvaluateCachedAndAssign);

void SplitEvaluateAndAssign(benchmark::State& s) {
    BenchProgram p;
    Arguments args;
    for (auto _ : s) {
        SplitStatement(p.state, "A = A + 1", args);
        ExecuteAssignment(p.state, args);
    }
    // kIsRate divides the iteration count by the elapsed time, which gives statements per second.
    s.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SplitEvaluateAndAssign);

void StringAssignment(benchmark::State& s) {
    BenchProgram p;
    Arguments args;
    SplitWordTexts("1$ = \"value \" A", args);
    for (auto _ : s) {
        EvaluateWords(p.state, args);
        ExecuteAssignment(p.state, args);
    }
}
BENCHMARK(StringAssignment);

void ParseTypedValue(benchmark::State& s) {
    ValueParserSettings settings;
    for (auto _ : s) {
        // A new result in each round, so no value carries over from the round before.
        ParsedValue v;
        benchmark::DoNotOptimize(ParseValue("12.5*0FFh", settings, v));
    }
}
BENCHMARK(ParseTypedValue);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
