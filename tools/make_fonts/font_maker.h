// What the parts of the font generator share: a glyph as paths in source units, its box and moves,
// a source font, and the steps from reading a source to the bytes of a font file.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "render/font_file.h"

namespace planorex::font_maker {

struct Pt {
    double x = 0;
    double y = 0;
};
using Path = std::vector<Pt>;

// A glyph in source units: y up, baseline at 0, origin at the left bearing.
struct Shape {
    std::vector<Path> paths;
    double advance = 0;
    bool present = false;
};

struct Box {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    bool Empty() const { return minX > maxX; }
    double MidX() const { return (minX + maxX) / 2; }
    double MidY() const { return (minY + maxY) / 2; }
};

inline Box Bounds(const Shape& shape) {
    Box box;
    for (const Path& path : shape.paths) {
        for (const Pt& p : path) {
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
        }
    }
    return box;
}

inline void Transform(Shape& shape, const std::function<Pt(Pt)>& f) {
    for (Path& path : shape.paths) {
        for (Pt& p : path) {
            p = f(p);
        }
    }
}

inline void Append(Shape& to, const Shape& from) {
    to.paths.insert(to.paths.end(), from.paths.begin(), from.paths.end());
}

inline Shape Moved(Shape shape, double dx, double dy) {
    Transform(shape, [&](Pt p) { return Pt{p.x + dx, p.y + dy}; });
    return shape;
}

inline Shape Scaled(Shape shape, double fx, double fy, Pt about) {
    Transform(shape, [&](Pt p) {
        return Pt{about.x + (p.x - about.x) * fx, about.y + (p.y - about.y) * fy};
    });
    return shape;
}

struct SourceFont {
    std::map<char32_t, Shape> glyphs;
    double cap = 21;      // cap height
    double xHeight = 14;  // top of the lower-case letters
    double slant = 0;     // x shift per unit of height of the italic fonts
    int weight = 1;       // parallel strokes of the composed accents
    bool contours = false;

    const Shape& Glyph(char32_t c) const {
        static const Shape none;
        auto it = glyphs.find(c);
        return it == glyphs.end() ? none : it->second;
    }
    bool Has(char32_t c) const { return Glyph(c).present; }
    double Unit() const { return cap / 21; }  // accent unit: a Hershey unit scaled to the font
};

inline Path Arc(Pt centre, double rx, double ry, double from, double to, int steps) {
    Path path;
    for (int i = 0; i <= steps; ++i) {
        double t = from + (to - from) * i / steps;
        path.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    return path;
}

inline constexpr double kPi = 3.14159265358979323846;

// A path in byte coordinates.
using BytePath = std::vector<std::pair<int, int>>;

// Sources (sources.cpp).
bool ReadText(const std::string& path, std::string& text);
bool ReadHershey(const std::string& path, SourceFont& font);
#ifdef PLANOREX_HAVE_FREETYPE
bool ReadOutlineFont(const std::string& path, SourceFont& font);
#endif

// Completing and deriving fonts (compose.cpp).
void Complete(SourceFont& font);
void Oblique(SourceFont& font, double slant);
void Monospace(SourceFont& font);

// To bytes (font_bytes.cpp): a path simplified within the tolerance (0: every point kept), and the
// design of a whole font.
BytePath ToBytes(const Path& path, double tolerance);
FontDesign BuildDesign(const SourceFont& font, int kind);

// The symbol font of the line types (symbol_font.cpp), and its symbols' names for the notes.
FontDesign SymbolDesign();
std::span<const std::pair<char, const char*>> SymbolNames();

}  // namespace planorex::font_maker
