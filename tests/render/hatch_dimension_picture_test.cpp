// A batch run of HATCHDIM.QVP with the dimension font beside it: the saved picture holds the fill
// lines, the solid fill, the island and the dimensions with their texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bitmap.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

fs::path ProgramPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path().parent_path() / "planorex";
}

constexpr Colour kGrey = 0x808080, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;

TEST(HatchDimensionPicture, HatchesAndDimensionsShowInTheSavedPicture) {
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) {
        GTEST_SKIP() << "no program at " << program;
    }
    const fs::path folder = fs::temp_directory_path() / "planorex_hatch_dimension_picture";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The program directory of the run holds the font of the dimension texts.
    fs::create_symlink(fs::path(PLANOREX_DATA_DIR) / "0.QVF", folder / "0.QVF");
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' --batch --dir '" +
                                folder.string() + "' --texts '" + PLANOREX_DATA_DIR +
                                "/QV.QVT' --canvas 240x120 '" + PLANOREX_TEST_SOURCE_DIR +
                                "/render/HATCHDIM.QVP' > output.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Bitmap picture;
    ASSERT_TRUE(LoadBmp((folder / "HATCHDIM.BMP").string(), picture));
    fs::remove_all(folder);
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 120);
    auto at = [&picture](int x, int y) { return picture.At(x, 119 - y); };  // world y up
    // Horizontal fill lines 8 apart from y 10: a hair below 18, 26, ..., 66.
    EXPECT_EQ(at(50, 18), kGreen);
    EXPECT_EQ(at(50, 66), kGreen);
    EXPECT_EQ(at(50, 22), kGrey);
    EXPECT_EQ(at(50, 10), kGreen);  // the outline
    // The solid triangle.
    EXPECT_EQ(at(125, 30), kRed);
    EXPECT_EQ(at(105, 50), kGrey);
    // The island behind its bridge stays empty; its sides are drawn.
    EXPECT_EQ(at(195, 40), kGrey);
    EXPECT_EQ(at(180, 40), kBlue);
    // The first dimension: the dot at the measured point, the gap, the extension line, the text.
    EXPECT_EQ(at(10, 80), kYellow);
    EXPECT_EQ(at(10, 82), kGrey);
    EXPECT_EQ(at(10, 90), kYellow);
    EXPECT_EQ(at(20, 100), kYellow);
    int textPixels = 0;
    for (int x = 38; x <= 62; ++x) {
        for (int y = 97; y <= 104; ++y) {
            textPixels += y != 100 && at(x, y) == kYellow ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20);
}

}  // namespace
}  // namespace planorex
