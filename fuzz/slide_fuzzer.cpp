// The slide reader: the input is imported as a slide, as `lslide` does.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("IN.SLD", data, size);
    fuzz.Run("lslide \"IN.SLD\"");
    return 0;
}
