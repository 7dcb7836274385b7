// The checks both program fuzzers run on a loaded program.
#include "fuzz/program_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/file_names.h"
#include "fuzz/fuzz_program.h"
#include "platform/file_layer.h"
#include "script/program_files.h"
#include "script/words.h"
#include "ui/program_state.h"

namespace planorex::fuzz {

namespace {

std::string ResolvedName(ProgramState& state, std::string name) {
    TrimName(name, false);
    ResolveFileName(state, "", name);
    return name;
}

std::vector<std::string> LoadedLines(const Interpreter& ip) {
    std::vector<std::string> lines;
    for (int n = 1; n <= ip.loadedLineCount && n <= kQvpLastLine; ++n) {
        lines.emplace_back(ip.area.Text(n));
    }
    return lines;
}

// A compiled file ends where the sum of its characters is used up, so empty lines at the end of a
// program do not come back.
void DropEmptyLinesAtEnd(std::vector<std::string>& lines) {
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
}

}  // namespace

void CheckLoadedProgram(FuzzProgram& fuzz, const std::string& name) {
    ProgramState& state = fuzz.state;
    Interpreter& ip = state.interpreter;
    for (int n = 1; n <= ip.loadedLineCount && n <= kQvpLastLine; ++n) {
        const std::string line(ip.area.Text(n));
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find(kStatementSeparator, start);
            Arguments args;
            SplitStatement(state, std::string_view(line).substr(start, end - start), args);
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }

    int lineCount = 0;
    if (!CompileProgram(state, name, lineCount)) {
        return;  // a compiled input that is not intact is not compiled again
    }
    // A program whose characters all went with its comments is left as it was, not compiled.
    std::string written;
    if (ReadWholeFile(ResolvedName(state, name), written) != kIoOk || written.empty() ||
        static_cast<std::uint8_t>(written[0]) != kCompiledFileMark) {
        return;
    }
    std::vector<std::string> compiled = LoadedLines(ip);
    FuzzProgram reader;
    if (!LoadProgram(reader.state, name, 1)) {
        std::fprintf(stderr, "the compiled program does not load\n");
        std::abort();
    }
    std::vector<std::string> readBack = LoadedLines(reader.state.interpreter);
    DropEmptyLinesAtEnd(compiled);
    DropEmptyLinesAtEnd(readBack);
    if (readBack != compiled) {
        std::fprintf(stderr, "the compiled program reads back as %zu lines, not %zu\n", readBack.size(),
                     compiled.size());
        std::abort();
    }
}

}  // namespace planorex::fuzz
