// Draws the character table of every delivered font, codes 32..255 in rows of 16, through DrawText
// on the raster canvas, and saves each as a picture: FONT0.BMP .. FONT16.BMP.
//
//   font_tables OUTPUT_DIR [PROGRAM_DIR]
#include <cstdio>
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/text_draw.h"
#include "render/view.h"
#include "ui/program_state.h"

using namespace planorex;

// The fonts are taken one at a time, each with a fresh state and canvas, so nothing loaded or
// drawn for one font shows up in the next picture. A font that fails is counted and the loop goes
// on; the exit code is 2 for a missing argument, 1 after at least one failure and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: font_tables OUTPUT_DIR [PROGRAM_DIR]\n");
        return 2;
    }
    const std::string output = argv[1];
    const std::string programDirectory = argc > 2 ? argv[2] : PLANOREX_DATA_DIR;
    constexpr int kWidth = 1280;
    constexpr int kHeight = 1000;
    constexpr double kCell = 70;  // world units per table cell, one unit per pixel
    constexpr double kSize = 32;  // glyph height and width
    int failures = 0;
    for (int font = 0; font <= kSymbolFont; ++font) {
        auto state = std::make_unique<ProgramState>();
        ResetSystemValues(state->values);
        RasterCanvas canvas(kWidth, kHeight, 0xFFFFFF);
        state->screenCanvas = &canvas;
        state->output.canvas = &canvas;
        state->view.areaWidth = kWidth;
        state->view.areaHeight = kHeight;
        state->programDirectory = StoredName(programDirectory) + "\\";
        ResetView(*state);
        // Set after ResetView, so that the reset cannot replace these values, and before
        // RecomputeView, which derives the view from them.
        state->values.Real(kViewScale) = 1;
        state->values.Real(kViewOriginX) = 0;
        state->values.Real(kViewOriginY) = 0;
        RecomputeView(*state);
        state->values.Integer(kBackgroundColour + 7) = 0;  // colour 7 black, on white
        PenSource pen;
        pen.colour = 7;
        SetEntityPen(*state, pen, false);

        const double top = kHeight - 60;
        std::string title = "Font " + std::to_string(font);
        DrawText(*state, false, false, 2, 20, top + 20, 24, 24, 0, 0, 0, title);
        for (int code = 32; code < 256; ++code) {
            // Code 65 gives 33, so row 2 and column 1: x = 90 + 70 = 160 and y = 940 - 40 - 126 =
            // 774. The 224 codes fill 14 rows, and the last one stands at y = 81, still on the
            // canvas.
            int row = (code - 32) / 16;
            int column = (code - 32) % 16;
            double x = 90 + column * kCell;
            double y = top - 40 - row * kCell * 0.9;
            char label[8];
            std::snprintf(label, sizeof label, "%d", code);
            DrawText(*state, false, false, 2, x + kSize * 0.3, y - 24, 9, 9, 0, 0, 1, label);
            DrawText(*state, false, false, font, x, y, kSize, kSize, 0, 0, 0,
                     std::string(1, static_cast<char>(code)));
        }
        // Nothing above loads the font explicitly, so the test comes after the drawing that asks
        // for it. A font that is not loaded gets no picture.
        if (!state->fonts.Loaded(font)) {
            std::fprintf(stderr, "font %d could not be loaded\n", font);
            ++failures;
            continue;
        }
        Bitmap picture;
        CreateBitmap(picture, kWidth, kHeight);
        CopyCanvasToBitmap(canvas, 0, 0, kWidth, kHeight, picture, 0, 0);
        std::string path = output + "/FONT" + std::to_string(font) + ".BMP";
        if (!SaveBmp(picture, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
