// A drawing loaded into an empty drawing is drawn at the end of the load, on as many cores as the
// redraw shares: the picture is the one drawing each record as it is read gives.
#include <cstdio>
#include <random>
#include <string>

#include "core/drawing_file.h"
#include "platform/raster_canvas.h"
#include "render/entity_draw.h"
#include "render/redraw.h"
#include "render/view.h"
#include "tests/edit/edit_fixture.h"

namespace planorex::testing {
namespace {

class LoadDrawingTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        InstallEntityDrawing(state);
        state.window.firstPaint = false;
        state.screenCanvas = &canvas;
        state.output.canvas = &canvas;
        ResetView(state);
        RecomputeView(state);
    }
    // Lines, polylines, circles and arcs in many colours and widths, partly beyond the area, more
    // than the redraw shares between cores; a point and a hatch among them.
    void MakeDrawing(int count) {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> x(-200.0, 900.0);
        std::uniform_real_distribution<double> y(-100.0, 700.0);
        std::uniform_real_distribution<double> step(-30.0, 30.0);
        std::uniform_int_distribution<int> colour(1, 15);
        char line[200];
        for (int i = 0; i < count; ++i) {
            const double px = x(random);
            const double py = y(random);
            std::snprintf(line, sizeof line, "sv 703 %d", colour(random));
            Run(line);
            switch (i % 4) {
                case 0:
                    std::snprintf(line, sizeof line, "line %.3f %.3f %.3f %.3f", px, py, px + step(random),
                                  py + step(random));
                    break;
                case 1:
                    std::snprintf(line, sizeof line, "pline %.3f %.3f %.3f %.3f %.3f %.3f", px, py,
                                  px + step(random), py + step(random), px + step(random), py);
                    break;
                case 2:
                    std::snprintf(line, sizeof line, "circle %.3f %.3f %.3f", px, py,
                                  1 + std::abs(step(random)));
                    break;
                default:
                    std::snprintf(line, sizeof line, "arc %.3f %.3f %.3f %.3f %.3f %.3f", px, py, px + 9, py,
                                  px, py + 9);
                    break;
            }
            Run(line);
        }
        Run("point 100 100");
        Run("hatch 10 10 60 10 60 40");
    }
    std::vector<std::uint32_t> Loaded() {
        Run("kill");
        ClearView(state);
        Run("load \"plan\"");
        return {canvas.Pixels().begin(), canvas.Pixels().end()};
    }

    RasterCanvas canvas{800, 600, 0x808080};
};

TEST_F(LoadDrawingTest, DrawnAtTheEndAsRecordByRecord) {
    MakeDrawing(24000);
    Run("save \"plan\"");
    const std::vector<std::uint32_t> atEnd = Loaded();
    EXPECT_EQ(Count(), 24002);
    state.store.hooks.drawLoadedList = nullptr;  // every record drawn as it is read
    const std::vector<std::uint32_t> oneByOne = Loaded();
    ASSERT_EQ(atEnd.size(), oneByOne.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < atEnd.size(); ++i) {
        differing += atEnd[i] != oneByOne[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    std::size_t drawn = 0;
    for (std::uint32_t p : atEnd) {
        drawn += p != 0x808080u ? 1 : 0;
    }
    EXPECT_GT(drawn, 10000u);  // the picture is not empty
}

}  // namespace
}  // namespace planorex::testing
