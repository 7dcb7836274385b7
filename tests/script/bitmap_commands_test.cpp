// The bmp statement on the headless drawing area: copying pixels, the corner order, saving and
// loading, the results in IoStatus, and the end of the bitmap with the run.
#include "render/bitmap_commands.h"

#include <gtest/gtest.h>

#include "platform/bitmap.h"
#include "platform/raster_canvas.h"
#include "render/headless_area.h"
#include "tests/script/interpreter_fixture.h"

namespace planorex {
namespace {

struct BitmapCommandsTest : ::testing::Test {
    InterpreterProgram program;
    ProgramState& state = program.state;
    RasterCanvas area;

    void SetUp() override {
        ASSERT_TRUE(ShowHeadlessDrawingArea(state, area, 40, 30));
        area.SetPixel(5, 6, 0x0000FF);
        area.SetPixel(9, 9, 0x00FF00);
    }
    double Letter(char c) { return program.Letter(c); }
};

TEST_F(BitmapCommandsTest, CopyTakesThePixelsUpToTheSecondCorner) {
    program.RunLines(
        {"bmp make 8 8", "bmp copy 10 10 4 5 1 2", "bmp save \"A.BMP\"", "A = sv 77", "bmp size W H"});
    EXPECT_EQ(Letter('A'), 0);
    EXPECT_EQ(Letter('W'), 8);
    EXPECT_EQ(Letter('H'), 8);
    Bitmap saved;
    ASSERT_TRUE(LoadBmp((program.folder / "A.BMP").string(), saved));
    // Area pixels 4..9 x 5..9 land at 1..6 x 2..6; the corner (10, 10) itself is left out.
    EXPECT_EQ(saved.At(2, 3), 0x0000FFu);  // area (5, 6)
    EXPECT_EQ(saved.At(6, 6), 0x00FF00u);  // area (9, 9)
    EXPECT_EQ(saved.At(1, 2), 0x808080u);  // area (4, 5): the background
    EXPECT_EQ(saved.At(0, 0), 0xFFFFFFu);  // not copied: the new picture's white
    EXPECT_EQ(saved.At(7, 7), 0xFFFFFFu);
}

TEST_F(BitmapCommandsTest, TheBitmapEndsWithTheRun) {
    program.RunLines({"bmp make 3 4"});
    EXPECT_EQ(ScriptBitmap(state), nullptr);
    program.RunLines({"bmp size W H"});
    EXPECT_EQ(Letter('W'), -1);
    EXPECT_EQ(Letter('H'), -1);
}

TEST_F(BitmapCommandsTest, ResultsOfLoadAndSave) {
    program.RunLines({
        "bmp save \"NONE.BMP\"",  // no bitmap: nothing written, IoStatus 0
        "A = sv 77",
        "bmp load \"MISSING.BMP\"",
        "B = sv 77",
        "bmp size W H",
        "bmp make 0 0",  // a picture without pixels cannot be saved
        "bmp save \"EMPTY.BMP\"",
        "C = sv 77",
        "bmp size X Y",
        "bmp make 2 2",
        "bmp save \"\\NODIR\\X.BMP\"",
        "D = sv 77",
    });
    EXPECT_EQ(Letter('A'), 0);
    EXPECT_FALSE(std::filesystem::exists(program.folder / "NONE.BMP"));
    EXPECT_EQ(Letter('B'), 2);
    EXPECT_EQ(Letter('W'), -1);
    EXPECT_EQ(Letter('C'), -1);
    EXPECT_EQ(Letter('X'), 0);
    EXPECT_EQ(Letter('Y'), 0);
    EXPECT_EQ(Letter('D'), -1);
}

TEST_F(BitmapCommandsTest, LoadReadsAPictureFile) {
    Bitmap picture;
    ASSERT_TRUE(CreateBitmap(picture, 5, 7, 0x123456));
    ASSERT_TRUE(SaveBmp(picture, (program.folder / "P.BMP").string()));
    program.RunLines({"bmp load \"P.BMP\"", "A = sv 77", "bmp size W H"});
    EXPECT_EQ(Letter('A'), 0);
    EXPECT_EQ(Letter('W'), 5);
    EXPECT_EQ(Letter('H'), 7);
}

TEST_F(BitmapCommandsTest, TooLargeAPictureSetsTheFailureFlag) {
    program.RunLines({"bmp make 40000 10", "F = sv 2", "bmp size W H"});
    EXPECT_EQ(Letter('F'), 1);
    EXPECT_EQ(Letter('W'), -1);
}

}  // namespace
}  // namespace planorex
