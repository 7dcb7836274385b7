// The compiled program reader: the input, marked as a compiled file, is loaded as a program; an
// intact one has its statements split and evaluated, and is compiled again and read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_program.h"
#include "fuzz/program_checks.h"
#include "script/program_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file without the mark in its first byte is read as source, which the other fuzzer covers.
    if (size == 0 || data[0] != planorex::kCompiledFileMark) {
        return -1;
    }
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("IN.QVP", data, size);
    if (planorex::LoadProgram(fuzz.state, "IN.QVP", 1)) {
        planorex::fuzz::CheckLoadedProgram(fuzz, "IN.QVP");
    }
    return 0;
}
