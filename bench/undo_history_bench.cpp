// Speed of the undo history on a drawing of 100 000 lines: noting a drawing that did not change
// (the check at every request for input), noting one that grew by a line (a new step: a whole
// image), and one undo and redo (two restores).
#include <benchmark/benchmark.h>

#include "edit/undo_history.h"
#include "platform/headless_host.h"
#include "script/command_table.h"
#include "ui/headless_shell.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"
#include "script/words.h"

namespace planorex {
namespace {

constexpr int kLines = 100000;

struct BenchDrawing {
    HeadlessHost host;
    HeadlessShell shell;
    ProgramState state;
    BenchDrawing() {
        shell.printMessages = false;
        state.host = &host;
        state.shell = &shell;
        ResetSystemValues(state.values, &shell);
        RegisterAllCommands(state.interpreter.table);
        for (int i = 0; i < kLines; ++i) {
            Run("line " + std::to_string(i) + " 0 " + std::to_string(i) + " 100");
        }
        InstallUndoHistory(state);
    }
    void Run(const std::string& statement) {
        Arguments args;
        SplitStatement(state, statement, args);
        Words words(state, args);
        state.interpreter.table.commands.at(args.word[0].text)(state, words);
    }
};

BenchDrawing& Drawing() {
    static BenchDrawing drawing;
    return drawing;
}

void NoteUnchanged(benchmark::State& s) {
    BenchDrawing& d = Drawing();
    for (auto _ : s) {
        NoteDrawingState(d.state);
    }
    s.counters["image MB"] = static_cast<double>(d.state.undoHistory.current.Bytes()) / 1e6;
}
BENCHMARK(NoteUnchanged)->Unit(benchmark::kMillisecond);

void NoteAfterANewLine(benchmark::State& s) {
    BenchDrawing& d = Drawing();
    for (auto _ : s) {
        d.Run("line 0 0 5 5");
        NoteDrawingState(d.state);
    }
    s.counters["steps kept"] = UndoStepCount(d.state);
}
BENCHMARK(NoteAfterANewLine)->Unit(benchmark::kMillisecond)->Iterations(20);

void UndoAndRedo(benchmark::State& s) {
    BenchDrawing& d = Drawing();
    d.Run("line 0 0 6 6");
    NoteDrawingState(d.state);
    for (auto _ : s) {
        UndoStep(d.state);
        RedoStep(d.state);
    }
}
BENCHMARK(UndoAndRedo)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace planorex

BENCHMARK_MAIN();
