// Draws the pictures of the delivered icon buttons, 20 x 20 pixels, as 24-bit BMP files: line,
// polyline, circle, arc, text, zoom all, zoom in, zoom out, previous view and redraw. Without
// arguments they go to data/ICONS/; with one argument to that folder.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/raster_canvas.h"

namespace {

using planorex::Bitmap;
using planorex::PenStyle;
using planorex::PixelPoint;
using planorex::RasterCanvas;

// Each picture is a function that strokes lines on a small raster canvas; main runs them in list
// order, copies the canvas into a bitmap and saves it under the entry's name. An icon starts on a
// fresh canvas with a one-pixel blue pen, so a drawing function sets a pen only when it needs
// another. Curves are approximated by polylines. The first picture that cannot be saved ends the
// run with exit code 1, while those before it stay written.
constexpr int kSize = 20;
constexpr planorex::Colour kFace = 0xF0F0F0;
constexpr planorex::Colour kInk = 0x000000;
constexpr planorex::Colour kBlue = 0xC04000;  // 0x00BBGGRR
constexpr planorex::Colour kRed = 0x0000C0;

// Angles are in radians, counter-clockwise from the right; the sine is subtracted because rows
// grow downwards. With centre (10, 13), radius 8 and angles 0 to pi the points run from (18, 13)
// over (10, 5) to (2, 13).
void Arc(RasterCanvas& canvas, double cx, double cy, double r, double from, double to) {
    std::vector<PixelPoint> points;
    const int steps = 32;
    // The end is included, giving 33 points, so a full turn comes back to its first point and
    // closes the circle.
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        points.push_back({static_cast<int>(std::lround(cx + r * std::cos(a))),
                          static_cast<int>(std::lround(cy - r * std::sin(a)))});
    }
    canvas.Polyline(points.data(), static_cast<int>(points.size()));
}

// Leaves the blue pen set on return, since the zoom pictures draw their sign right after it
// without choosing a pen. The lens covers 2 to 14 on both axes, and the signs keep within it.
void Magnifier(RasterCanvas& canvas) {
    canvas.SetPen(kInk, 1, PenStyle::Solid);
    Arc(canvas, 8, 8, 6, 0, 2 * std::numbers::pi);
    canvas.SetPen(kInk, 3, PenStyle::Solid);
    canvas.Line({13, 13}, {17, 17});
    canvas.SetPen(kBlue, 1, PenStyle::Solid);
}

struct Icon {
    const char* name;
    std::function<void(RasterCanvas&)> draw;
};

const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = {
        {"LINE",
         [](RasterCanvas& c) {
             c.Line({3, 16}, {17, 3});
         }},
        {"PLINE",
         [](RasterCanvas& c) {
             const PixelPoint p[] = {{2, 16}, {6, 5}, {12, 13}, {17, 3}};
             c.Polyline(p, 4);
         }},
        {"CIRCLE", [](RasterCanvas& c) { Arc(c, 10, 10, 7, 0, 2 * std::numbers::pi); }},
        {"ARC", [](RasterCanvas& c) { Arc(c, 10, 13, 8, 0, std::numbers::pi); }},
        {"TEXT",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 2, PenStyle::Solid);
             c.Line({4, 4}, {15, 4});
             c.Line({9, 4}, {9, 16});
         }},
        {"ZOOMALL",
         [](RasterCanvas& c) {
             Magnifier(c);
             c.Line({5, 5}, {11, 5});
             c.Line({11, 5}, {11, 11});
             c.Line({11, 11}, {5, 11});
             c.Line({5, 11}, {5, 5});
         }},
        {"ZOOMIN",
         [](RasterCanvas& c) {
             Magnifier(c);
             c.Line({5, 8}, {12, 8});
             c.Line({8, 5}, {8, 12});
         }},
        {"ZOOMOUT",
         [](RasterCanvas& c) {
             Magnifier(c);
             c.Line({5, 8}, {12, 8});
         }},
        {"ZOOMPREV",
         [](RasterCanvas& c) {
             Magnifier(c);
             c.Line({5, 8}, {12, 8});
             c.Line({5, 8}, {8, 5});
             c.Line({5, 8}, {8, 11});
         }},
        {"REDRAW",
         [](RasterCanvas& c) {
             c.SetPen(kRed, 2, PenStyle::Solid);
             // The gap of 0.3 radians on either side of the right end makes room for the
             // arrowhead: the arc starts at the rounded point (16, 8), the corner where the two
             // red lines meet.
             Arc(c, 10, 10, 6, 0.3, 2 * std::numbers::pi - 0.3);
             c.Line({16, 8}, {16, 3});
             c.Line({16, 8}, {12, 8});
         }},
    };
    return icons;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(PLANOREX_DATA_DIR) / "ICONS";
    std::error_code error;
    // With an error code a failure does not throw; the run goes on and stops at the first picture
    // that cannot be saved.
    std::filesystem::create_directories(folder, error);
    for (const Icon& icon : Icons()) {
        RasterCanvas canvas(kSize, kSize, kFace);
        canvas.SetPen(kBlue, 1, PenStyle::Solid);
        icon.draw(canvas);
        Bitmap picture;
        planorex::CreateBitmap(picture, kSize, kSize);
        planorex::CopyCanvasToBitmap(canvas, 0, 0, kSize, kSize, picture, 0, 0);
        const std::string path = (folder / (std::string(icon.name) + ".BMP")).string();
        if (!planorex::SaveBmp(picture, path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
