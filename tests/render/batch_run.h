// The program itself run headless on a test program of this folder, for the tests that look at the
// pictures a batch run saves.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bitmap.h"

namespace planorex::testing {

// The program beside the test programs' folder: <build>/tests/test_render -> <build>/planorex.
inline std::filesystem::path ProgramPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path().parent_path() / "planorex";
}

// Runs tests/render/NAME.QVP headless on a drawing area of `size` ("200x120") with `folder` as the
// working and program directory and the program's own texts; its output goes to output.txt there.
// True when the program ended with status 0.
inline bool RunBatchProgram(const std::filesystem::path& folder, const std::string& name,
                            const std::string& size) {
    const std::string command = "cd '" + folder.string() + "' && '" + ProgramPath().string() +
                                "' --batch --dir '" + folder.string() + "' --texts '" + PLANOREX_DATA_DIR +
                                "/QV.QVT' --canvas " + size + " '" + PLANOREX_TEST_SOURCE_DIR + "/render/" +
                                name + ".QVP' > output.txt";
    return std::system(command.c_str()) == 0;
}

// Runs tests/render/NAME.QVP in a folder of its own that holds the program's font file `font`
// ("0.QVF") and loads the picture the program saved there as NAME.BMP.
inline bool RunBatchPicture(const std::string& name, const std::string& size, const std::string& font,
                            Bitmap& picture) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("planorex_picture_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(std::filesystem::path(PLANOREX_DATA_DIR) / font, folder / font);
    const bool ran = RunBatchProgram(folder, name, size);
    const bool loaded = ran && LoadBmp((folder / (name + ".BMP")).string(), picture);
    std::filesystem::remove_all(folder);
    return loaded;
}

}  // namespace planorex::testing
