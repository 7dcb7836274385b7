// The preview beside a saved drawing, drawn by the entity drawing: the drawing fitted into a
// 128 x 128 picture, written as a .BMP file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/drawing_file.h"
#include "platform/bitmap.h"
#include "render/preview.h"
#include "tests/render/entity_fixture.h"

namespace planorex {
namespace {

TEST(PreviewDrawing, SavedDrawingGetsAFittedPicture) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("planorex_preview_drawing_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    test::RasterProgram p;
    p.state.programDirectory = StoredName(folder.string()) + "\\";
    // A circle of radius 100 about (1000, 1000) and a red diameter; far outside the current view.
    test::CircleBody({1000, 1000}, 100, 0, 3).Link(p.state);
    test::PolyBody({{900, 1000}, {1100, 1000}}, 0, 1).Link(p.state);
    ASSERT_TRUE(SaveDrawing(p.state, "", "PLAN"));

    Bitmap picture;
    ASSERT_TRUE(LoadBmp((folder / "PLAN.BMP").string(), picture));
    ASSERT_EQ(picture.width, kPreviewSide);
    ASSERT_EQ(picture.height, kPreviewSide);
    // The circle fills the square with the 1.05 margin: its diameter is about 127 / 1.05 pixels,
    // centred; the background is colour 0.
    EXPECT_EQ(picture.At(0, 0), test::kGrey);
    EXPECT_EQ(picture.At(64, 64), p.ColourOf(1));
    // Scale 200 x 1.05 / 127: the circle's left edge in column 3, its top in row 3; the diameter in row
    // 64 (the circle, drawn after it, covers its end).
    auto text = [&](int x, int y) {
        const Colour c = picture.At(x, y);
        return c == p.ColourOf(1) ? 'r' : c == p.ColourOf(3) ? 'g' : c == test::kGrey ? '.' : '?';
    };
    std::string row;
    std::string column;
    for (int i = 0; i < 6; ++i) {
        row += text(i, 64);
        column += text(64, i);
    }
    EXPECT_EQ(row, "...grr");
    EXPECT_EQ(column, "...g..");
    // The extents were taken, the view is back.
    EXPECT_EQ(p.state.values.Real(kExtentsMinX), 900);
    EXPECT_EQ(p.state.values.Real(kExtentsMinX + 3), 1100);
    EXPECT_EQ(p.state.values.Real(kViewScale), 1.0);
}

}  // namespace
}  // namespace planorex
