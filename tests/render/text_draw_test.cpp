// DrawText through the output devices: loading on first use, a missing font file, the screen's
// tiny-text dot and line, the text length for dimensions, and contours handed to the creation.
#include "render/text_draw.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "render/fonts.h"
#include "render/output_device.h"
#include "tests/render/render_fixture.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

class TextDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("planorex_fonts_" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        state.programDirectory = StoredName(directory.string()) + "\\";
        state.values.Real(kViewScale) = 1;  // one unit per pixel: row = 480 - y
        RecomputeView(state);
    }
    void TearDown() override { fs::remove_all(directory); }

    // Code 32: blank of width 40; '!': a full-width diagonal over the whole y range.
    static std::string FontImage(int kind) {
        return "0 255 0 127 " + std::to_string(kind) + "\r\n  168 0\r\n! 128 0 127 255 127 0 0 0\r\n";
    }
    void WriteFont(int n, int kind = 0) {
        std::ofstream(directory / FontFileName(n), std::ios::binary) << FontImage(kind);
    }
    // The font file written as the program's scripts write files.
    void WriteFontThroughFileLayer(int n) {
        ASSERT_EQ(WriteWholeFile(StoredName((directory / FontFileName(n)).string()), FontImage(0)), kIoOk);
    }

    test::RenderProgram program;
    ProgramState& state = *program;
    std::vector<test::RecordingCanvas::Segment>& lines = program.canvas.lines;
    fs::path directory;
};

TEST_F(TextDrawTest, MissingFontDrawsNothingAndIsTriedAgain) {
    DrawText(state, false, true, 3, 100, 100, 20, 20, 0, 0, 0, "!");
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(state.fonts.Loaded(3));
    WriteFontThroughFileLayer(3);
    DrawText(state, false, false, 3, 100, 100, 20, 20, 0, 0, 0, "!");
    EXPECT_TRUE(state.fonts.Loaded(3));
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_DOUBLE_EQ(state.fonts.lastTextLength, 0.75 * 20);
}

// A missing font is looked for once: a file that comes while nothing the program can see changes
// (another program writes it and the folder keeps its stamp) is not read, however long it waits.
TEST_F(TextDrawTest, MissingFontIsLookedForOnce) {
    const fs::file_time_type stamp = fs::last_write_time(directory);
    EXPECT_FALSE(EnsureFont(state.fonts, state.programDirectory, 5));
    WriteFont(5);
    fs::last_write_time(directory, stamp);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(EnsureFont(state.fonts, state.programDirectory, 5));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_FALSE(state.fonts.Loaded(5));
}

// What makes a missing font be looked for again: the program writes a file, the program folder is
// another one, or the folder's stamp changes (another program made the file).
TEST_F(TextDrawTest, MissingFontIsLookedForAgainWhenTheFilesMayHaveChanged) {
    enum Change { kProgramWrites, kOtherFolder, kFolderStamp };
    for (Change change : {kProgramWrites, kOtherFolder, kFolderStamp}) {
        state.fonts = FontSet{};
        fs::remove(directory / FontFileName(6));
        state.programDirectory = StoredName(directory.string()) + "\\";
        const fs::file_time_type stamp = fs::last_write_time(directory);
        ASSERT_FALSE(EnsureFont(state.fonts, state.programDirectory, 6)) << change;
        const fs::path other = directory / "other";
        switch (change) {
            case kProgramWrites:
                WriteFont(6);
                fs::last_write_time(directory, stamp);
                WriteFontThroughFileLayer(7);
                break;
            case kOtherFolder:
                fs::create_directories(other);
                std::ofstream(other / FontFileName(6), std::ios::binary) << FontImage(0);
                state.programDirectory = StoredName(other.string()) + "\\";
                break;
            case kFolderStamp:
                WriteFont(6);
                fs::last_write_time(directory, stamp + std::chrono::seconds(5));
                std::this_thread::sleep_for(std::chrono::nanoseconds(2 * MissingFonts::kFolderCheckInterval));
                break;
        }
        EXPECT_TRUE(EnsureFont(state.fonts, state.programDirectory, 6)) << change;
        fs::remove_all(other);
    }
}

TEST_F(TextDrawTest, MalformedFontFileIsNotLoaded) {
    std::ofstream(directory / "4.QVF", std::ios::binary) << "0 0 0 127 0\r\n! 1 2\r\n";
    DrawText(state, false, false, 4, 100, 100, 20, 20, 0, 0, 0, "!");
    EXPECT_FALSE(state.fonts.Loaded(4));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(LoadFont(state.fonts, state.programDirectory, 17));
}

TEST_F(TextDrawTest, TinyTextsAreADotOrALine) {
    WriteFont(0);
    // Half a pixel high, two pixels long: one pixel at the insertion point.
    DrawText(state, false, true, 0, 10, 20, 0.5, 1, 0, 0, 0, "!!");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].a.x, 10);
    EXPECT_EQ(lines[0].a.y, 460);
    EXPECT_EQ(lines[0].b.x, 11);
    EXPECT_EQ(lines[0].b.y, 460);
    lines.clear();
    // Three pixels long: one line along the baseline (a canvas line ends one pixel further).
    DrawText(state, false, true, 0, 10, 20, 0.5, 1, 0, 0, 0, "!!!");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].a.x, 10);
    EXPECT_EQ(lines[0].b.x, 14);
    EXPECT_EQ(lines[0].b.y, 460);
    EXPECT_DOUBLE_EQ(state.fonts.lastTextLength, 0.0);  // not drawn glyph by glyph
}

TEST_F(TextDrawTest, MarkerCrossAtTheInsertionPoint) {
    WriteFont(0);
    DrawText(state, false, true, 0, 100, 100, 20, 20, 0, 0, 0, "!");
    ASSERT_EQ(lines.size(), 5u);  // the plus, then three strokes
    EXPECT_EQ(lines[0].a.x, 100);
    EXPECT_EQ(lines[0].a.y, 378);
    EXPECT_EQ(lines[0].b.y, 383);
    EXPECT_EQ(lines[1].a.x, 98);
    EXPECT_EQ(lines[1].b.x, 103);
}

struct ContourCall {
    bool collect;
    int count;
    int pattern;
    int lineType;
    int hatchPattern;
    bool recording;
};
std::vector<ContourCall> contourCalls;

bool RecordContour(RenderState& state, bool collect, const double*, int count, int pattern) {
    contourCalls.push_back({collect, count, pattern, state.values.Integer(kCurrentLineType),
                            state.values.Integer(kCurrentHatchPattern), state.store.recordingUndo});
    return true;
}

TEST_F(TextDrawTest, ContoursGoToTheCreationWithSettingsSetAside) {
    WriteFont(14, kSolidFont);
    state.fonts.emitContour = RecordContour;
    contourCalls.clear();
    state.values.Integer(kCurrentLineType) = 7;
    state.values.Integer(kCurrentHatchPattern) = 5;
    DrawText(state, false, false, 14, 100, 100, 20, 20, 0, 0, 0, "!");
    ASSERT_EQ(contourCalls.size(), 1u);
    EXPECT_FALSE(contourCalls[0].collect);
    EXPECT_EQ(contourCalls[0].count, 4);
    EXPECT_EQ(contourCalls[0].pattern, 30);
    EXPECT_EQ(contourCalls[0].lineType, 0);
    EXPECT_EQ(contourCalls[0].hatchPattern, 30);
    EXPECT_FALSE(contourCalls[0].recording);
    EXPECT_EQ(state.values.Integer(kCurrentLineType), 7);
    EXPECT_EQ(state.values.Integer(kCurrentHatchPattern), 5);
    EXPECT_TRUE(state.store.recordingUndo);
    // Below eight pixels a filled font is stroked on the screen.
    DrawText(state, false, false, 14, 100, 100, 5, 5, 0, 0, 0, "!");
    EXPECT_EQ(contourCalls.size(), 1u);
    EXPECT_EQ(lines.size(), 3u);
}

struct CountingCollect : CollectSink {
    int lines = 0;
    int capacity = 1000;
    bool CreateLine(double, double, double, double) override { return lines < capacity && ++lines > 0; }
};

TEST_F(TextDrawTest, CollectWithoutCreationMakesLines) {
    WriteFont(2);
    CountingCollect collect;
    state.output.collectSink = &collect;
    state.fonts.emitContour = nullptr;
    DrawText(state, true, false, 2, 100, 100, 0.1, 0.1, 0, 0, 0, "!!");
    EXPECT_EQ(collect.lines, 6);
    EXPECT_TRUE(lines.empty());
    collect.capacity = 7;  // out of memory in the second glyph: the text stops there
    DrawText(state, true, false, 2, 100, 100, 0.1, 0.1, 0, 0, 0, "!!");
    EXPECT_EQ(collect.lines, 7);
    EXPECT_EQ(state.values.Switch(kFailureFlag), 1);
}

TEST_F(TextDrawTest, DeliveredDefaultFont) {
    state.programDirectory = StoredName(PLANOREX_DATA_DIR) + "\\";
    DrawText(state, false, false, 2, 100, 100, 20, 20, 0, 0, 0, "Ab");
    ASSERT_TRUE(state.fonts.Loaded(2));
    const FontSlot& font = state.fonts.slots[2];
    double advance = (font.Width('A') + font.Width('b')) * 20.0 / (font.xMax - font.xMin);
    EXPECT_DOUBLE_EQ(state.fonts.lastTextLength, 0.75 * advance);
    EXPECT_GT(lines.size(), 5u);
}

}  // namespace
}  // namespace planorex

namespace planorex {
namespace {

// On the raster canvas: the dot of a tiny text lights one pixel, its line lights its length.
TEST_F(TextDrawTest, TinyTextPixels) {
    WriteFont(0);
    RasterCanvas raster(100, 50, 0);
    state.screenCanvas = &raster;
    state.output.canvas = &raster;
    state.view.areaWidth = 100;
    state.view.areaHeight = 50;
    RecomputeView(state);
    raster.SetPen(0xFFFFFF, 1, PenStyle::Solid);
    auto lit = [&] {
        std::vector<std::pair<int, int>> pixels;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (raster.GetPixel(x, y) != 0) {
                    pixels.push_back({x, y});
                }
            }
        }
        return pixels;
    };
    DrawText(state, false, false, 0, 10, 20, 0.5, 1, 0, 0, 0, "!!");
    const int row = WorldToPixelY(state, 20);
    EXPECT_EQ(lit(), (std::vector<std::pair<int, int>>{{10, row}}));
    raster.Clear(0);
    DrawText(state, false, false, 0, 10, 20, 0.5, 1, 0, 0, 0, "!!!");
    EXPECT_EQ(lit(), (std::vector<std::pair<int, int>>{{10, row}, {11, row}, {12, row}, {13, row}}));
}

}  // namespace
}  // namespace planorex
