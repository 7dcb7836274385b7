// Draws the pictures of the delivered icon buttons, 20 x 20 pixels, as 24-bit BMP files: the file
// commands, undo and the selections, the drawing and dimension commands, the edit commands, blocks,
// layers, help, object snaps and the views. Without arguments they go to data/ICONS/; with one
// argument to that folder.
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

constexpr planorex::Colour kGreen = 0x008000;
constexpr planorex::Colour kGrey = 0x808080;
constexpr planorex::Colour kYellow = 0x40E0F0;

void Poly(RasterCanvas& c, std::initializer_list<PixelPoint> points) {
    const std::vector<PixelPoint> p(points);
    c.Polyline(p.data(), static_cast<int>(p.size()));
}

void Box(RasterCanvas& c, int l, int t, int r, int b) {
    Poly(c, {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

// An arrow from a to b with a small head at b.
void Arrow(RasterCanvas& c, PixelPoint a, PixelPoint b) {
    c.Line(a, b);
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    for (double side : {2.6, -2.6}) {
        c.Line(b, {static_cast<int>(std::lround(b.x + 4 * std::cos(angle + side))),
                   static_cast<int>(std::lround(b.y + 4 * std::sin(angle + side)))});
    }
}

// A square of grey objects, for the edit commands: the original before the change.
void Ghost(RasterCanvas& c, int l, int t, int r, int b) {
    c.SetPen(kGrey, 1, PenStyle::Dot);
    Box(c, l, t, r, b);
    c.SetPen(kBlue, 1, PenStyle::Solid);
}

// A snap mark: the small red square at the snapped point.
void SnapMark(RasterCanvas& c, int x, int y) {
    c.SetPen(kRed, 1, PenStyle::Solid);
    Box(c, x - 2, y - 2, x + 2, y + 2);
    c.SetPen(kBlue, 1, PenStyle::Solid);
}

void Fill(RasterCanvas& c, planorex::Colour colour, int l, int t, int r, int b) {
    c.SetBrush(colour, planorex::BrushStyle::Solid);
    c.FillRect(l, t, r, b);
}

void Page(RasterCanvas& c) {
    c.SetPen(kInk, 1, PenStyle::Solid);
    Poly(c, {{4, 2}, {12, 2}, {16, 6}, {16, 18}, {4, 18}, {4, 2}});
    Poly(c, {{12, 2}, {12, 6}, {16, 6}});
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
             Arc(c, 10, 10, 6, 0.3, 2 * std::numbers::pi - 0.3);
             c.Line({16, 8}, {16, 3});
             c.Line({16, 8}, {12, 8});
         }},

        {"NEW", [](RasterCanvas& c) { Page(c); }},
        {"OPEN",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             Poly(c, {{2, 5}, {7, 5}, {9, 7}, {17, 7}, {17, 17}, {2, 17}, {2, 5}});
             c.SetPen(kYellow, 1, PenStyle::Solid);
             c.SetBrush(kYellow, planorex::BrushStyle::Solid);
             const PixelPoint p[] = {{4, 10}, {19, 10}, {16, 16}, {3, 16}};
             c.Polygon(p, 4);
         }},
        {"SAVE",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             Box(c, 2, 2, 17, 17);
             Box(c, 5, 2, 14, 8);
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Fill(c, kBlue, 5, 11, 15, 17);
         }},
        {"PRINT",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             Box(c, 5, 2, 14, 7);
             Box(c, 2, 7, 17, 14);
             Box(c, 5, 12, 14, 18);
             c.SetPen(kGreen, 1, PenStyle::Solid);
             c.Line({14, 9}, {16, 9});
         }},
        {"UNDO",
         [](RasterCanvas& c) {
             c.SetPen(kBlue, 2, PenStyle::Solid);
             Arc(c, 10, 11, 6, -1.2, 2.4);
             c.Line({4, 8}, {4, 3});
             c.Line({4, 8}, {9, 8});
         }},
        {"ERASE",
         [](RasterCanvas& c) {
             c.Line({3, 16}, {16, 3});
             c.SetPen(kRed, 2, PenStyle::Solid);
             c.Line({5, 5}, {15, 15});
             c.Line({15, 5}, {5, 15});
         }},
        {"SELALL",
         [](RasterCanvas& c) {
             c.SetPen(kGrey, 1, PenStyle::Dot);
             Box(c, 1, 1, 18, 18);
             c.SetPen(kRed, 1, PenStyle::Solid);
             c.Line({4, 14}, {10, 4});
             Arc(c, 13, 12, 3, 0, 2 * std::numbers::pi);
         }},
        {"SELWIN",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Dot);
             Box(c, 3, 5, 16, 15);
             c.SetPen(kRed, 1, PenStyle::Solid);
             c.Line({6, 12}, {13, 8});
             c.SetPen(kBlue, 1, PenStyle::Solid);
             c.Line({1, 18}, {18, 1});
         }},
        {"RECT", [](RasterCanvas& c) { Box(c, 3, 5, 16, 14); }},
        {"HATCH",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             Box(c, 2, 2, 17, 17);
             c.SetPen(kBlue, 1, PenStyle::Solid);
             for (int k = 5; k < 32; k += 4) {
                 const int a = std::min(k, 17);
                 c.Line({2 + (k - a), a}, {a, 2 + (k - a)});
             }
         }},
        {"POINT",
         [](RasterCanvas& c) {
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Fill(c, kBlue, 8, 8, 12, 12);
             c.Line({3, 10}, {6, 10});
             c.Line({14, 10}, {17, 10});
             c.Line({10, 3}, {10, 6});
             c.Line({10, 14}, {10, 17});
         }},
        {"DIMHOR",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             c.Line({3, 5}, {3, 17});
             c.Line({16, 5}, {16, 17});
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Arrow(c, {9, 10}, {4, 10});
             Arrow(c, {10, 10}, {15, 10});
         }},
        {"DIMALI",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             c.Line({3, 17}, {16, 4});
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Arrow(c, {8, 9}, {3, 14});
             Arrow(c, {8, 9}, {13, 4});
         }},
        {"DIMRAD",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             Arc(c, 9, 11, 7, 0, 2 * std::numbers::pi);
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Arrow(c, {9, 11}, {14, 6});
         }},
        {"DIMANG",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             c.Line({3, 17}, {18, 17});
             c.Line({3, 17}, {14, 3});
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Arc(c, 3, 17, 10, 0.05, 0.85);
         }},
        {"MOVE",
         [](RasterCanvas& c) {
             Ghost(c, 2, 2, 8, 8);
             Box(c, 11, 11, 17, 17);
             Arrow(c, {6, 6}, {12, 12});
         }},
        {"COPY",
         [](RasterCanvas& c) {
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Box(c, 2, 2, 10, 10);
             Box(c, 9, 9, 17, 17);
         }},
        {"ROTATE",
         [](RasterCanvas& c) {
             Ghost(c, 8, 4, 16, 10);
             c.Line({8, 10}, {11, 17});
             c.Line({8, 10}, {3, 13});
             c.SetPen(kRed, 1, PenStyle::Solid);
             Arc(c, 8, 10, 6, 0.2, 2.4);
         }},
        {"SCALE",
         [](RasterCanvas& c) {
             Ghost(c, 2, 10, 8, 16);
             Box(c, 2, 3, 16, 16);
             c.SetPen(kRed, 1, PenStyle::Solid);
             Arrow(c, {8, 10}, {14, 5});
         }},
        {"MIRROR",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::DashDot);
             c.Line({10, 1}, {10, 18});
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Poly(c, {{8, 4}, {2, 15}, {8, 15}, {8, 4}});
             c.SetPen(kGrey, 1, PenStyle::Solid);
             Poly(c, {{12, 4}, {18, 15}, {12, 15}, {12, 4}});
         }},
        {"STRETCH",
         [](RasterCanvas& c) {
             Ghost(c, 2, 6, 10, 14);
             Poly(c, {{2, 6}, {17, 6}, {17, 14}, {2, 14}});
             c.SetPen(kRed, 1, PenStyle::Solid);
             Arrow(c, {10, 10}, {16, 10});
         }},
        {"EXPLODE",
         [](RasterCanvas& c) {
             c.Line({3, 3}, {8, 3});
             c.Line({3, 3}, {3, 8});
             c.Line({16, 3}, {11, 3});
             c.Line({16, 3}, {16, 8});
             c.Line({3, 16}, {8, 16});
             c.Line({3, 16}, {3, 11});
             c.Line({16, 16}, {11, 16});
             c.Line({16, 16}, {16, 11});
             Fill(c, kRed, 8, 8, 12, 12);
         }},
        {"EDTEXT",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 2, PenStyle::Solid);
             c.Line({2, 4}, {11, 4});
             c.Line({6, 4}, {6, 14});
             c.SetPen(kRed, 2, PenStyle::Solid);
             c.Line({10, 17}, {17, 9});
         }},
        {"MKBLOCK",
         [](RasterCanvas& c) {
             c.SetPen(kGrey, 1, PenStyle::Dot);
             Box(c, 1, 1, 18, 18);
             c.SetPen(kBlue, 1, PenStyle::Solid);
             Box(c, 4, 8, 15, 15);
             Poly(c, {{4, 8}, {9, 3}, {15, 8}});
         }},
        {"INSERT",
         [](RasterCanvas& c) {
             Box(c, 7, 8, 17, 17);
             Poly(c, {{7, 8}, {12, 4}, {17, 8}});
             c.SetPen(kRed, 1, PenStyle::Solid);
             Arrow(c, {1, 17}, {6, 12});
         }},
        {"LAYER",
         [](RasterCanvas& c) {
             for (int k = 0; k < 3; ++k) {
                 c.SetPen(k == 1 ? kRed : kBlue, 1, PenStyle::Solid);
                 Poly(c,
                      {{10, 2 + 5 * k}, {18, 6 + 5 * k}, {10, 10 + 5 * k}, {2, 6 + 5 * k}, {10, 2 + 5 * k}});
             }
         }},
        {"HELP",
         [](RasterCanvas& c) {
             c.SetPen(kBlue, 2, PenStyle::Solid);
             Arc(c, 10, 7, 4, -1.6, 3.1);
             c.Line({10, 11}, {10, 13});
             Fill(c, kBlue, 9, 15, 12, 18);
         }},
        {"SNAPEND",
         [](RasterCanvas& c) {
             c.Line({3, 16}, {15, 5});
             SnapMark(c, 15, 5);
         }},
        {"SNAPMID",
         [](RasterCanvas& c) {
             c.Line({2, 16}, {17, 3});
             SnapMark(c, 10, 10);
         }},
        {"SNAPCEN",
         [](RasterCanvas& c) {
             Arc(c, 10, 10, 7, 0, 2 * std::numbers::pi);
             SnapMark(c, 10, 10);
         }},
        {"SNAPINT",
         [](RasterCanvas& c) {
             c.Line({2, 17}, {17, 2});
             c.Line({2, 2}, {17, 17});
             SnapMark(c, 10, 10);
         }},
        {"ZOOMWIN",
         [](RasterCanvas& c) {
             Magnifier(c);
             c.SetPen(kRed, 1, PenStyle::Dot);
             Box(c, 4, 5, 12, 11);
         }},
        {"PAN",
         [](RasterCanvas& c) {
             c.SetPen(kInk, 1, PenStyle::Solid);
             Arrow(c, {10, 10}, {10, 2});
             Arrow(c, {10, 10}, {10, 18});
             Arrow(c, {10, 10}, {2, 10});
             Arrow(c, {10, 10}, {18, 10});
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
