// The symbol font of the line types: every symbol in one square 0..126, centred on (63, 63).
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "font_maker.h"

namespace planorex::font_maker {

namespace {

constexpr std::pair<char, const char*> kSymbolNames[] = {
    {'o', "circle"},
    {'O', "large circle (the full square)"},
    {'c', "small circle"},
    {'*', "filled circle"},
    {'.', "dot"},
    {'+', "cross"},
    {'x', "diagonal cross"},
    {'X', "large diagonal cross (corner to corner)"},
    {'|', "tick across the line"},
    {'/', "slanted tick"},
    {'\\', "slanted tick, the other way"},
    {'-', "dash along the line"},
    {'=', "double dash"},
    {'T', "half tick to the left of the line"},
    {'L', "half tick to the right of the line"},
    {'#', "square"},
    {'s', "small square"},
    {'S', "filled square"},
    {'D', "diamond"},
    {'d', "small filled diamond"},
    {'^', "triangle pointing to the left of the line"},
    {'v', "triangle pointing to the right of the line"},
    {'t', "small filled triangle"},
    {'>', "open arrowhead, tip on the point, pointing forwards"},
    {'<', "open arrowhead, tip on the point, pointing backwards"},
    {']', "filled arrowhead, tip on the point, pointing forwards"},
    {'[', "filled arrowhead, tip on the point, pointing backwards"},
    {'A', "arrow forwards"},
    {'a', "arrow backwards"},
    {'h', "half circle to the left of the line"},
    {'u', "half circle to the right of the line"},
    {'~', "wave"},
    {'z', "zigzag"},
    {'y', "fork"},
    {'k', "T-shaped post"},
};

}  // namespace

std::span<const std::pair<char, const char*>> SymbolNames() {
    return kSymbolNames;
}

FontDesign SymbolDesign() {
    std::map<int, std::vector<Path>> symbols;
    auto circle = [](double r) {
        return Arc({0, 0}, r, r, 0, 2 * kPi, std::max(8, static_cast<int>(r / 2.5)));
    };
    auto filledCircle = [&](double r) {
        std::vector<Path> paths;
        for (double radius = r; radius > 0; radius -= 5) {
            paths.push_back(circle(radius));
        }
        paths.push_back({{0, 0}, {0, 0}});
        return paths;
    };
    auto polygon = [](std::vector<Pt> corners) {
        corners.push_back(corners.front());
        return corners;
    };
    // Horizontal fill lines for a convex outline.
    auto filled = [](const Path& outline, double step) {
        std::vector<Path> paths = {outline};
        double low = 1e9;
        double high = -1e9;
        for (const Pt& p : outline) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
        }
        for (double y = low + step / 2; y < high; y += step) {
            double left = 1e9;
            double right = -1e9;
            for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
                Pt a = outline[i];
                Pt b = outline[i + 1];
                if ((a.y <= y) != (b.y <= y)) {
                    double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            if (left <= right) {
                paths.push_back({{left, y}, {right, y}});
            }
        }
        return paths;
    };
    symbols['o'] = {circle(50)};
    symbols['O'] = {circle(63)};
    symbols['c'] = {circle(25)};
    symbols['*'] = filledCircle(30);
    symbols['.'] = filledCircle(10);
    symbols['+'] = {{{0, -63}, {0, 63}}, {{-63, 0}, {63, 0}}};
    symbols['x'] = {{{-45, -45}, {45, 45}}, {{-45, 45}, {45, -45}}};
    symbols['X'] = {{{-63, -63}, {63, 63}}, {{-63, 63}, {63, -63}}};
    symbols['|'] = {{{0, -63}, {0, 63}}};
    symbols['/'] = {{{-30, -63}, {30, 63}}};
    symbols['\\'] = {{{30, -63}, {-30, 63}}};
    symbols['-'] = {{{-63, 0}, {63, 0}}};
    symbols['='] = {{{-63, 20}, {63, 20}}, {{-63, -20}, {63, -20}}};
    symbols['T'] = {{{0, 0}, {0, 63}}};
    symbols['L'] = {{{0, 0}, {0, -63}}};
    symbols['#'] = {polygon({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}})};
    symbols['s'] = {polygon({{-25, -25}, {25, -25}, {25, 25}, {-25, 25}})};
    symbols['S'] = filled(polygon({{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}), 5);
    symbols['D'] = {polygon({{0, -63}, {63, 0}, {0, 63}, {-63, 0}})};
    symbols['d'] = filled(polygon({{0, -30}, {30, 0}, {0, 30}, {-30, 0}}), 5);
    symbols['^'] = {polygon({{-55, -40}, {55, -40}, {0, 55}})};
    symbols['v'] = {polygon({{-55, 40}, {55, 40}, {0, -55}})};
    symbols['t'] = filled(polygon({{-40, -30}, {40, -30}, {0, 40}}), 5);
    symbols['>'] = {{{-63, 25}, {0, 0}, {-63, -25}}};
    symbols['<'] = {{{63, 25}, {0, 0}, {63, -25}}};
    symbols[']'] = filled(polygon({{0, 0}, {-63, -22}, {-63, 22}}), 4);
    symbols['['] = filled(polygon({{0, 0}, {63, 22}, {63, -22}}), 4);
    symbols['A'] = {{{-63, 0}, {63, 0}}, {{33, 15}, {63, 0}, {33, -15}}};
    symbols['a'] = {{{63, 0}, {-63, 0}}, {{-33, 15}, {-63, 0}, {-33, -15}}};
    symbols['h'] = {Arc({0, 0}, 40, 40, 0, kPi, 16)};
    symbols['u'] = {Arc({0, 0}, 40, 40, kPi, 2 * kPi, 16)};
    {
        Path wave;
        for (int i = 0; i <= 24; ++i) {
            double x = -63 + 126.0 * i / 24;
            wave.push_back({x, 25 * std::sin(2 * kPi * i / 24)});
        }
        symbols['~'] = {wave};
    }
    symbols['z'] = {{{-63, 0}, {-31, 30}, {31, -30}, {63, 0}}};
    symbols['y'] = {{{0, -63}, {0, 0}}, {{-40, 50}, {0, 0}, {40, 50}}};
    symbols['k'] = {{{0, 0}, {0, 63}}, {{-30, 63}, {30, 63}}};

    FontDesign design;
    design.yMin = 0;
    design.yMax = 126;
    design.xMin = 0;
    design.xMax = 126;
    design.kind = kStrokeFont;
    for (int code = 32; code < 256; ++code) {
        std::vector<GlyphPoint> points;
        auto it = symbols.find(code);
        if (it != symbols.end() || code == 32) {
            if (it != symbols.end()) {
                for (const Path& path : it->second) {
                    Path moved = path;
                    for (Pt& p : moved) {
                        p = {p.x + 63, p.y + 63};
                    }
                    BytePath bytes = ToBytes(moved, 0);
                    if (bytes.size() == 1) {
                        bytes.push_back(bytes.front());
                    }
                    for (std::size_t i = 0; i < bytes.size(); ++i) {
                        int x = std::clamp(bytes[i].first, 0, 126);
                        int y = std::clamp(bytes[i].second, 0, 126);
                        points.push_back({static_cast<std::uint8_t>(x | (i == 0 ? kPenUp : 0)),
                                          static_cast<std::uint8_t>(y)});
                    }
                }
            }
            points.push_back({static_cast<std::uint8_t>(126 | kPenUp), 63});
        }
        design.glyphs.push_back(points);
    }
    return design;
}

}  // namespace planorex::font_maker
