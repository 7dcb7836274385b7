// The preview of a saved drawing: extents, the 128 x 128 picture, the view restored.
#include "render/preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "platform/file_layer.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/view.h"
#include "tests/render/render_fixture.h"

namespace planorex {
namespace {

TEST(Preview, WritesExtentsAndAPictureAndRestoresTheView) {
    test::RenderProgram program;
    ProgramState& state = *program;
    EntityRecord* diagonal = test::AddPoly(state, {{0, 0}, {100, 100}});
    diagonal->setColour(1);
    diagonal->SetFlag(kSelected, true);  // drawn in its own colour all the same
    state.values.Real(kViewScale) = 3;
    state.values.Real(kViewOriginX) = -7;
    const ViewRecord before = CurrentView(state.values);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("planorex_preview_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "PLAN.BMP").string();
    std::filesystem::remove(file);
    ASSERT_TRUE(MakePreview(state, StoredName(file)));

    EXPECT_EQ(state.values.Real(kExtentsMinX), 0);
    EXPECT_EQ(state.values.Real(kExtentsMinX + 3), 100);
    EXPECT_TRUE(SameView(CurrentView(state.values), before));
    EXPECT_EQ(state.screenCanvas, &program.canvas);
    EXPECT_FALSE(state.view.renderingPreview);
    EXPECT_EQ(state.view.derived.maxPixelX, 640);

    Bitmap picture;
    ASSERT_TRUE(LoadBmp(file, picture));
    ASSERT_EQ(picture.width, 128);
    ASSERT_EQ(picture.height, 128);
    // The diagonal runs from the bottom-left to the top-right, centred: through the middle pixel.
    EXPECT_EQ(picture.At(64, 63), 0x0000FFu);
    EXPECT_EQ(picture.At(0, 0), 0x808080u);
    std::filesystem::remove_all(dir);
}

TEST(Preview, EmptyDrawingHasNoExtents) {
    test::RenderProgram program;
    ProgramState& state = *program;
    EXPECT_FALSE(MakePreview(state, ""));
    // An erased entity has no extents either.
    test::AddPoly(state, {{1, 1}, {2, 2}})->SetFlag(kErased, true);
    EXPECT_FALSE(MakePreview(state, ""));
    test::AddPoly(state, {{1, 1}, {2, 2}});
    EXPECT_TRUE(MakePreview(state, ""));
}

}  // namespace
}  // namespace planorex
