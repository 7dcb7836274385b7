// The texts file reader: the input is read as the program's messages and hints.
#include <cstddef>
#include <cstdint>

#include "core/texts_file.h"
#include "fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("QV.QVT", data, size);
    planorex::ReadTexts(fuzz.state);
    return 0;
}
