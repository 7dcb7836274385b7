// The BMP reader: the input is loaded as the script picture with `bmp load`, and the picture is drawn
// into the drawing area as the panels draw their pictures.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_program.h"
#include "platform/bitmap.h"
#include "render/bitmap_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz;
    fuzz.WriteInput("IN.BMP", data, size);
    fuzz.Run("bmp load \"IN.BMP\"");
    if (const planorex::Bitmap* picture = planorex::ScriptBitmap(fuzz.state); picture != nullptr) {
        planorex::DrawBitmap(fuzz.canvas, *picture, -3, 2);
    }
    return 0;
}
