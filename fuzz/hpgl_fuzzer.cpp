// The HPGL reader: the input is imported as a plot file, as `hpglin` does.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("IN.PLT", data, size);
    fuzz.Run("hpglin \"IN.PLT\"");
    return 0;
}
