// The headless drawing area seen from outside: a batch run of PICTURE.QVP draws, saves the drawing
// area with bmp, and the picture it leaves holds the drawing's pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bitmap.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

// The program beside the test programs' folder: <build>/tests/test_render -> <build>/planorex.
fs::path ProgramPath() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path().parent_path() / "planorex";
}

TEST(BatchPicture, SavedDrawingAreaHoldsTheDrawing) {
    const fs::path program = ProgramPath();
    if (!fs::exists(program)) {
        GTEST_SKIP() << "no program at " << program;
    }
    const fs::path folder = fs::temp_directory_path() / "planorex_batch_picture_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' --batch --dir '" +
                                folder.string() + "' --texts '" + PLANOREX_DATA_DIR +
                                "/QV.QVT' --canvas 200x120 '" + PLANOREX_TEST_SOURCE_DIR +
                                "/render/PICTURE.QVP' > output.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);

    Bitmap picture;
    ASSERT_TRUE(LoadBmp((folder / "PICTURE.BMP").string(), picture));
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 120);
    constexpr Colour kGrey = 0x808080, kRed = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;
    // World y is row 119 - y. The red line at y 10 from x 10 to 190, both ends lit.
    EXPECT_EQ(picture.At(9, 109), kGrey);
    EXPECT_EQ(picture.At(10, 109), kRed);
    EXPECT_EQ(picture.At(190, 109), kRed);
    EXPECT_EQ(picture.At(191, 109), kGrey);
    // The circle about (100, 60) with radius 40.
    EXPECT_EQ(picture.At(140, 59), kGreen);
    EXPECT_EQ(picture.At(60, 59), kGreen);
    EXPECT_EQ(picture.At(100, 99), kGreen);
    EXPECT_EQ(picture.At(100, 59), kGrey);
    // The grid every 50 units, drawn after the entities.
    EXPECT_EQ(picture.At(50, 69), kWhite);
    EXPECT_EQ(picture.At(51, 69), kGrey);
    EXPECT_EQ(picture.At(150, 19), kWhite);
    EXPECT_EQ(picture.At(100, 19), kWhite);  // on the top of the circle
    fs::remove_all(folder);
}

}  // namespace
}  // namespace planorex
