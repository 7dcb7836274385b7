// A fresh headless program for one fuzz input, set up as a batch run sets itself up: every part
// installed, the delivered texts and fonts, a small raster drawing area shown, message boxes answered
// quietly with their default button, and a scratch program directory (one per process) into which the
// input is written as a file, so that the reader opens it through the file layer as it opens any file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless_host.h"
#include "platform/raster_canvas.h"
#include "ui/headless_shell.h"
#include "ui/program_state.h"

namespace planorex::fuzz {

class FuzzProgram {
  public:
    // withFonts off leaves every font slot empty, so that the first text loads its font from the
    // scratch directory.
    explicit FuzzProgram(bool withFonts = true);
    ~FuzzProgram();
    FuzzProgram(const FuzzProgram&) = delete;
    FuzzProgram& operator=(const FuzzProgram&) = delete;

    // Writes the bytes as the file `name` of the scratch program directory.
    void WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) const;
    // Runs one statement through its command word, as a script line would.
    void Run(const std::string& statement);

    HeadlessHost host;
    HeadlessShell shell;
    std::unique_ptr<ProgramState> program;
    ProgramState& state;
    // The drawing area; one canvas serves every input of a process, emptied for each (see
    // fuzz_program.cpp).
    RasterCanvas& canvas;
};

// The scratch program directory of this process as a host path ending in "/"; made at the first
// call, removed at exit.
const std::string& ScratchDirectory();

}  // namespace planorex::fuzz
