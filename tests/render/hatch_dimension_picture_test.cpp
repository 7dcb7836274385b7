// A batch run of HATCHDIM.QVP with the dimension font beside it: the saved picture holds the fill
// lines, the solid fill, the island and the dimensions with their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "batch_run.h"
#include "platform/bitmap.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

using testing::ProgramPath;

constexpr Colour kGrey = 0x808080, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF;

TEST(HatchDimensionPicture, HatchesAndDimensionsShowInTheSavedPicture) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "no program at " << ProgramPath();
    }
    Bitmap picture;
    ASSERT_TRUE(testing::RunBatchPicture("HATCHDIM", "240x120", "0.QVF", picture));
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

// Lit pixels of `colour` in the square of half-size 2 about world (x, y) at four pixels a unit.
int LitNear(const Bitmap& picture, double x, double y, Colour colour) {
    const int column = static_cast<int>(std::lround(x * 4));
    const int row = 479 - static_cast<int>(std::lround(y * 4));
    int n = 0;
    for (int r = row - 2; r <= row + 2; ++r) {
        for (int c = column - 2; c <= column + 2; ++c) {
            n += picture.At(c, r) == colour ? 1 : 0;
        }
    }
    return n;
}

TEST(HatchDimensionPicture, DimensionKindsShowTheirLinesArcsAndMarks) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "no program at " << ProgramPath();
    }
    Bitmap picture;
    ASSERT_TRUE(testing::RunBatchPicture("DIMKINDS", "640x480", "0.QVF", picture));
    ASSERT_EQ(picture.width, 640);
    // The angle's arc about (20, 10) of radius 25, half way between 0 and 60 degrees.
    EXPECT_GT(LitNear(picture, 20 + 25 * std::cos(0.5236), 10 + 25 * std::sin(0.5236), kYellow), 0);
    EXPECT_EQ(LitNear(picture, 20 + 20 * std::cos(0.5236), 10 + 20 * std::sin(0.5236), kYellow), 0);
    // The centre mark of the radius at (80, 20): its arms 1.25 long.
    EXPECT_EQ(picture.At(320, 479 - 80 + 4), kYellow);
    EXPECT_EQ(picture.At(320 + 4, 479 - 80), kYellow);
    // The short dimension's stubs run 3.75 beyond its ends at (80, 90) and (85, 90).
    EXPECT_EQ(picture.At(4 * 80 - 14, 479 - 360), kYellow);
    EXPECT_EQ(picture.At(4 * 85 + 14, 479 - 360), kYellow);
    EXPECT_EQ(picture.At(4 * 80 - 17, 479 - 360), kGrey);
    // The vertical dimension's dot at its measured point (130, 5).
    EXPECT_EQ(picture.At(520, 479 - 20), kYellow);
    EXPECT_EQ(picture.At(520 - 8, 479 - 20), kGrey);  // the gap of 5 units
}

}  // namespace
}  // namespace planorex
