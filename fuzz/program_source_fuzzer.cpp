// The source program reader: the input is loaded as a program file (which may also be a compiled
// one), its statements split and evaluated, and it is compiled and read back.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_program.h"
#include "fuzz/program_checks.h"
#include "script/program_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("IN.QVP", data, size);
    if (planorex::LoadProgram(fuzz.state, "IN.QVP", 1)) {
        planorex::fuzz::CheckLoadedProgram(fuzz, "IN.QVP");
    }
    return 0;
}
