// The DXF reader: the input is imported with its LAYER table and BLOCKS section, as `dxfin` does.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_program.h"
#include "interchange/dxf_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.state.values.Integer(planorex::kDxfOptions) |=
        planorex::kDxfReadLayerTable | planorex::kDxfReadBlocks;
    fuzz.WriteInput("IN.DXF", data, size);
    fuzz.Run("dxfin \"IN.DXF\"");
    return 0;
}
