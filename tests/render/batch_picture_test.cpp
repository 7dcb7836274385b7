// The headless drawing area seen from outside: a batch run of PICTURE.QVP draws, saves the drawing
// area with bmp, and the picture it leaves holds the drawing's pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch_run.h"
#include "platform/bitmap.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

using testing::ProgramPath;

// Runs tests/render/NAME.QVP headless on a width x height drawing area in a folder of its own.
struct BatchPicture : ::testing::Test {
    fs::path folder;

    void SetUp() override {
        folder =
            fs::temp_directory_path() / (std::string("planorex_batch_picture_") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    bool Run(const std::string& name, const std::string& size) {
        return fs::exists(ProgramPath()) && testing::RunBatchProgram(folder, name, size);
    }
    Bitmap Picture(const std::string& file) {
        Bitmap picture;
        EXPECT_TRUE(LoadBmp((folder / file).string(), picture)) << file;
        return picture;
    }
};

constexpr Colour kGrey = 0x808080, kRed = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

TEST_F(BatchPicture, SavedDrawingAreaHoldsTheDrawing) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "no program at " << ProgramPath();
    }
    ASSERT_TRUE(Run("PICTURE", "200x120"));
    const Bitmap picture = Picture("PICTURE.BMP");
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 120);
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
}

TEST_F(BatchPicture, ZoomAllBringsTheDrawingIntoTheArea) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "no program at " << ProgramPath();
    }
    ASSERT_TRUE(Run("ZOOMPIC", "100x100"));
    const Bitmap before = Picture("BEFORE.BMP");
    const Bitmap after = Picture("AFTER.BMP");
    ASSERT_EQ(before.width, 100);
    ASSERT_EQ(after.width, 100);
    for (Colour c : before.pixels) {
        ASSERT_EQ(c, kGrey);  // the circle about (1000, 1000) is far outside the first view
    }
    // Fitted with the margin 1.05: the circle runs from about column 3 to 96, the middle is empty.
    EXPECT_EQ(after.At(50, 50), kGrey);
    EXPECT_EQ(after.At(0, 50), kGrey);
    int left = -1;
    for (int x = 0; x < 50 && left < 0; ++x) {
        left = after.At(x, 50) == kGreen ? x : -1;
    }
    EXPECT_GE(left, 2);
    EXPECT_LE(left, 4);
}

TEST_F(BatchPicture, DrawingReferencesShowTheirFile) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "no program at " << ProgramPath();
    }
    ASSERT_TRUE(Run("REFPIC", "200x100"));
    const Bitmap picture = Picture("REFPIC.BMP");
    ASSERT_EQ(picture.width, 200);
    // World y is row 99 - y. The first reference at (10, 10), scale 2: the line to (90, 10), the circle
    // of radius 20 about (50, 50), the white insertion cross of arm 4 at (10, 10).
    EXPECT_EQ(picture.At(50, 89), kRed);
    EXPECT_EQ(picture.At(90, 89), kRed);
    EXPECT_EQ(picture.At(91, 89), kGrey);
    EXPECT_EQ(picture.At(70, 49), kRed);
    EXPECT_EQ(picture.At(50, 49), kGrey);
    EXPECT_EQ(picture.At(10, 85), kWhite);
    EXPECT_EQ(picture.At(6, 89), kWhite);  // the right arm lies under the line, drawn after it
    // The second at (150, 10), turned by 0.5: its line ends at 150 + 40 (cos 0.5, sin 0.5).
    EXPECT_EQ(picture.At(185, 99 - 29), kRed);
    EXPECT_EQ(picture.At(150, 85), kWhite);
}

}  // namespace
}  // namespace planorex
