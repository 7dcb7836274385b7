// The native drawing reader: the input is opened as a drawing with `load`, which draws what it reads
// into the drawing area, and then loaded once more as the block "B" of it into the same drawing.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("IN.QVD", data, size);
    fuzz.Run("load \"IN.QVD\"");
    fuzz.Run("load \"B\" \"IN.QVD\"");
    return 0;
}
