// Draws the small pictures of the top panel as 24-bit BMP files, 32 x 16 pixels each: WIDTH0..14
// (a bar as thick as the pen width), TLINE0..7 (the pixel dash patterns of the line styles) and
// SLINE0..15 (sample line types: dashes, parallels and ticks). Without arguments they go to
// data/BMP/; with one argument to that folder.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace {

using planorex::Bitmap;

constexpr int kWidth = 32;
constexpr int kHeight = 16;
constexpr planorex::Colour kFace = 0xF0F0F0;
constexpr planorex::Colour kInk = 0x000000;
constexpr int kMiddle = kHeight / 2;

Bitmap Blank() {
    Bitmap b;
    planorex::CreateBitmap(b, kWidth, kHeight, kFace);
    return b;
}

// A horizontal line at row y, left to right, through a repeating on/off pattern (empty: solid).
void PatternLine(Bitmap& b, int y, const std::vector<int>& pattern, int thickness = 1) {
    int period = 0;
    for (int step : pattern) {
        period += step;
    }
    for (int x = 2; x < kWidth - 2; ++x) {
        bool on = true;
        if (period > 0) {
            int at = (x - 2) % period;
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                if (at < pattern[i]) {
                    on = i % 2 == 0;
                    break;
                }
                at -= pattern[i];
            }
        }
        if (!on) {
            continue;
        }
        for (int t = 0; t < thickness; ++t) {
            int row = y - thickness / 2 + t;
            if (row >= 0 && row < kHeight) {
                b.Set(x, row, kInk);
            }
        }
    }
}

bool Save(const Bitmap& b, const std::string& folder, const std::string& name) {
    std::string path = folder + "/" + name + ".BMP";
    if (!planorex::SaveBmp(b, path)) {
        std::fprintf(stderr, "make_panel_pictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "data/BMP";
    bool ok = true;
    for (int w = 0; w <= 14; ++w) {
        Bitmap b = Blank();
        PatternLine(b, kMiddle, {}, w == 0 ? 1 : w);
        ok = Save(b, folder, "WIDTH" + std::to_string(w)) && ok;
    }
    // Line styles: 0 and 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 none, 7 solid.
    const std::vector<std::vector<int>> styles = {
        {}, {}, {6, 3}, {1, 2}, {6, 2, 1, 2}, {6, 2, 1, 2, 1, 2}, {0, 1}, {}};
    for (std::size_t s = 0; s < styles.size(); ++s) {
        Bitmap b = Blank();
        PatternLine(b, kMiddle, styles[s]);
        ok = Save(b, folder, "TLINE" + std::to_string(s)) && ok;
    }
    // Line types: a few long patterns, then parallels and ticks.
    const std::vector<std::vector<int>> types = {
        {}, {}, {8, 4}, {12, 3, 2, 3}, {4, 4}, {10, 2}, {2, 2}, {14, 3, 3, 3},
        {}, {}, {6, 3}, {12, 2, 2, 2}, {},     {},      {8, 2}, {}};
    for (std::size_t t = 0; t < types.size(); ++t) {
        Bitmap b = Blank();
        if (t == 8 || t == 9 || t == 10 || t == 11) {
            // Two parallels.
            PatternLine(b, kMiddle - 2, types[t]);
            PatternLine(b, kMiddle + 2, types[t]);
        } else {
            PatternLine(b, kMiddle, types[t]);
        }
        if (t == 12 || t == 13 || t == 14 || t == 15) {
            // Ticks across the line.
            for (int x = 4; x < kWidth - 2; x += t == 12 ? 4 : 6) {
                for (int y = kMiddle - 3; y <= kMiddle + 3; ++y) {
                    b.Set(x, y, kInk);
                }
            }
        }
        ok = Save(b, folder, "SLINE" + std::to_string(t)) && ok;
    }
    return ok ? 0 : 1;
}
