// The font file reader: the input is font 0 of the program directory, loaded by the first text drawn
// in it; texts of every code from 32 to 255 are then made (and drawn) in it, small and large.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/system_values.h"
#include "fuzz/fuzz_program.h"

namespace {

// Codes 32..255 in quoted words of at most 100 characters, leaving out the quote and the statement
// separator.
std::string TextWord(int first, int last) {
    std::string word = "\"";
    for (int code = first; code <= last; ++code) {
        if (code != '"' && code != 127) {
            word += static_cast<char>(code);
        }
    }
    return word + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    planorex::fuzz::FuzzProgram fuzz(false);
    fuzz.WriteInput("0.QVF", data, size);
    fuzz.state.values.Integer(planorex::kCurrentFont) = 0;
    static const std::string low = TextWord(32, 130);
    static const std::string high = TextWord(131, 255);
    fuzz.Run("text 5 5 3 2 0 0 " + low);
    fuzz.Run("text -40 80 40 60 0.5 4 " + high);
    return 0;
}
