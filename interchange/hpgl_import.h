// The HPGL import: plotter files read instruction by instruction into lines, points, arcs,
// circles, filled polygons and labels, one plotter unit to one drawing unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace planorex {

struct EditorState;

// The characters of the plot file, read in blocks.
class HpglSource {
  public:
    // Gives the next character; false at the end of the input.
    virtual bool Next(std::uint8_t& c) = 0;

  protected:
    ~HpglSource() = default;
};

// The modes the instruction reader depends on.
struct HpglReaderModes {
    bool polygonMode = false;
    std::uint8_t labelTerminator = 3;
    std::uint8_t heldBack = 0;  // a letter read that begins the next instruction; 0 = none
};

// An instruction is kept to this many characters; the rest up to its end is read and dropped, so
// that a file without terminators cannot make one text grow without bound.
constexpr std::size_t kMaxInstructionLength = 4096;

// Reads the next instruction into `text`: it ends at ";" (at the label terminator once the text is
// "LB"; in polygon mode also at a second ","), the ending character dropped, control characters
// dropped; without the ";" it ends where a capital letter follows its mnemonic, and that letter is
// held back in `modes` for the next instruction. False when the input was already used up.
bool ReadInstruction(HpglSource& source, HpglReaderModes& modes, std::string& text);

// Up to three numbers from an instruction text (see the import for the rules); returns how many.
int ReadNumbers(std::string_view text, double numbers[3]);
// Every number of an instruction text, by the same rules; returns how many.
int ReadCoordinates(std::string_view text, std::vector<double>& numbers);

// hpglin: IoStatus tells how the file went.
void HpglImport(EditorState& state, std::string name);

}  // namespace planorex
