// Generates the delivered font files 0.QVF .. 16.QVF: stroke fonts from the Hershey fonts (.jhf),
// filled contour fonts from DejaVu outlines through FreeType, and the symbol font of the line types.
// Letters of code page 1250 that a source lacks are composed from their base letter and accent.
//
//   make_fonts OUTPUT_DIR [HERSHEY_DIR [DEJAVU_DIR]]
//
// The output depends only on the source files, so a run reproduces the delivered files byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/codepage1250.h"
#include "render/font_file.h"

#ifdef PLANOREX_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#endif

namespace {

using namespace planorex;

struct Pt {
    double x = 0;
    double y = 0;
};
using Path = std::vector<Pt>;

// A glyph in source units: y up, baseline at 0, origin at the left bearing.
struct Shape {
    // For a stroke font a path is one run of the pen; for an outline font it is one closed contour
    // whose last point repeats the first.
    std::vector<Path> paths;
    double advance = 0;
    // Tells a blank glyph from a missing one: a space has no paths but is present, and its advance
    // counts.
    bool present = false;
};

// The limits start inverted, so the first point sets all four and a box without points reports
// Empty. The middle of an empty box comes out as 0, but its width is hugely negative, so code that
// uses the width or one of the edges has to test Empty first.
struct Box {
    double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
    bool Empty() const { return minX > maxX; }
    double MidX() const { return (minX + maxX) / 2; }
    double MidY() const { return (minY + maxY) / 2; }
};

Box Bounds(const Shape& shape) {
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

// Changes the points alone. The advance stays as it was, so a caller that widens or narrows a
// glyph sets the advance itself.
void Transform(Shape& shape, const std::function<Pt(Pt)>& f) {
    for (Path& path : shape.paths) {
        for (Pt& p : path) {
            p = f(p);
        }
    }
}

// Takes over the strokes and nothing else: the advance and the present flag of the receiving shape
// stay as they are.
void Append(Shape& to, const Shape& from) {
    to.paths.insert(to.paths.end(), from.paths.begin(), from.paths.end());
}

// Works on a copy, so a glyph still stored in the font can be passed in without being changed. The
// copy keeps the advance and the present flag.
Shape Moved(Shape shape, double dx, double dy) {
    Transform(shape, [&](Pt p) { return Pt{p.x + dx, p.y + dy}; });
    return shape;
}

// The point given as about stays in place: with about.x = 10 and fx = 0.5 a point at x = 14 moves
// to 12. Two factors of -1 turn the shape by half a circle, which is how the opening quotes are
// made from a comma.
Shape Scaled(Shape shape, double fx, double fy, Pt about) {
    Transform(shape, [&](Pt p) {
        return Pt{about.x + (p.x - about.x) * fx, about.y + (p.y - about.y) * fy};
    });
    return shape;
}

// Filled in a fixed order: a reader stores the glyphs and measures cap and xHeight, main then sets
// slant and weight from the plan, and Complete uses all four to draw what is absent. The
// derivations come last.
struct SourceFont {
    std::map<char32_t, Shape> glyphs;
    double cap = 21;      // cap height
    double xHeight = 14;  // top of the lower-case letters
    double slant = 0;     // x shift per unit of height of the italic fonts
    int weight = 1;       // parallel strokes of the composed accents
    bool contours = false;

    // A missing code yields a shared empty shape rather than an error, so callers may measure or
    // copy a glyph without looking first. Its present flag is false, and that is what Has reports.
    // The result refers into the map, so storing a new shape under the same code changes what the
    // caller sees.
    const Shape& Glyph(char32_t c) const {
        static const Shape none;
        auto it = glyphs.find(c);
        return it == glyphs.end() ? none : it->second;
    }
    bool Has(char32_t c) const { return Glyph(c).present; }
    double Unit() const { return cap / 21; }  // accent unit: a Hershey unit scaled to the font
};

// ---------------------------------------------------------------------------------------------
// Sources

bool ReadText(const std::string& path, std::string& text) {
    // Binary mode keeps CR LF pairs as they are in the file; Deliver compares whole images byte
    // for byte and depends on that. When the file cannot be opened, text is left untouched.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Hershey .jhf: per line a 5-digit number, a 3-digit vertex count, then pairs of characters, each
// value being its code minus 'R'. The first pair is the left and right bearing; " R" lifts the pen.
// Y grows downwards with the baseline at 9. The 96 lines are codes 32..127.
bool ReadHershey(const std::string& path, SourceFont& font) {
    std::string text;
    if (!ReadText(path, text)) {
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    char32_t code = 32;
    // Codes 32 to 126 are stored, 95 glyphs in all. A line for 127 may follow; it ends the loop
    // without being used.
    while (std::getline(lines, line) && code < 127) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Eight header characters and the bearing pair need ten. A shorter line is passed over
        // without using up a code, so the next full line takes that code.
        if (line.size() < 10) {
            continue;
        }
        std::string body = line.substr(8);
        double left = body[0] - 'R';
        double right = body[1] - 'R';
        Shape shape;
        shape.present = true;
        shape.advance = right - left;
        Path current;
        for (std::size_t k = 2; k + 1 < body.size(); k += 2) {
            // The pen lift ends the current path. An empty one is not stored, so two lifts in a
            // row leave no path without points behind.
            if (body[k] == ' ' && body[k + 1] == 'R') {
                if (!current.empty()) {
                    shape.paths.push_back(current);
                }
                current.clear();
            } else {
                // Subtracting the left bearing puts the origin at the left edge, and 9 minus the
                // value turns y upwards. With a left bearing of 'J' (-8) the pair "NF" is (-4,
                // -12) in the file and becomes x = 4, y = 21.
                current.push_back({body[k] - 'R' - left, 9.0 - (body[k + 1] - 'R')});
            }
        }
        if (!current.empty()) {
            shape.paths.push_back(current);
        }
        font.glyphs[code++] = shape;
    }
    // The lines carry no usable code of their own here; codes come from counting. A file that ends
    // early has therefore failed as a whole, even though some glyphs are already stored.
    if (code != 127) {
        return false;
    }
    // Measured rather than assumed, because Unit and with it the size of every composed accent
    // follow from the height of H.
    font.cap = Bounds(font.Glyph('H')).maxY;
    font.xHeight = Bounds(font.Glyph('x')).maxY;
    return true;
}

#ifdef PLANOREX_HAVE_FREETYPE
// Handed to the FreeType callbacks through their user pointer and filled by them. FreeType passes
// a curve's control and end points but not its start, so last has to hold the pen position after
// each callback.
struct OutlineSink {
    std::vector<Path> contours;
    Pt last;
    double scale = 1;
};

Pt FromVector(const FT_Vector* v, double scale) {
    return {v->x * scale, v->y * scale};
}

// Opens a new contour. FreeType calls this first for every contour, which is why the other
// callbacks may append to contours.back() without a test. Returning 0 tells it to go on.
int OutlineMoveTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    sink->last = FromVector(to, sink->scale);
    sink->contours.push_back({sink->last});
    return 0;
}

int OutlineLineTo(const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    sink->last = FromVector(to, sink->scale);
    sink->contours.back().push_back(sink->last);
    return 0;
}

// Flattens a quadratic curve to ten chords. The weights of start, control and end are u*u, 2*u*t
// and t*t, so halfway along they are 1/4, 1/2 and 1/4. The count starts at 1 because the start
// point is already the contour's last point, and at t = 1 the end point is met exactly.
int OutlineConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    Pt a = sink->last;
    Pt c = FromVector(control, sink->scale);
    Pt b = FromVector(to, sink->scale);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        double t = static_cast<double>(i) / kSteps;
        double u = 1 - t;
        sink->contours.back().push_back(
            {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    // The next segment starts here; without this a following curve would be bent from the old
    // start point.
    sink->last = b;
    return 0;
}

// The cubic counterpart of OutlineConicTo, with 14 chords and weights of 1/8, 3/8, 3/8 and 1/8
// halfway along. Surplus chord points do little harm, since Simplify later drops those that lie
// close to a straight line.
int OutlineCubicTo(const FT_Vector* c1v, const FT_Vector* c2v, const FT_Vector* to, void* user) {
    auto* sink = static_cast<OutlineSink*>(user);
    Pt a = sink->last;
    Pt c1 = FromVector(c1v, sink->scale);
    Pt c2 = FromVector(c2v, sink->scale);
    Pt b = FromVector(to, sink->scale);
    constexpr int kSteps = 14;
    for (int i = 1; i <= kSteps; ++i) {
        double t = static_cast<double>(i) / kSteps;
        double u = 1 - t;
        sink->contours.back().push_back(
            {u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * b.x,
             u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * b.y});
    }
    sink->last = b;
    return 0;
}

// A TrueType font: every character of code page 1250 it has, as closed contours. Units are scaled
// so that the em is 1000.
bool ReadOutlineFont(const std::string& path, SourceFont& font) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    // With 2048 units to the em the factor is about 0.488, so an advance of 1024 units becomes
    // 500. The glyphs are loaded with FT_LOAD_NO_SCALE, so their coordinates arrive in these raw
    // units.
    double scale = 1000.0 / face->units_per_EM;
    FT_Outline_Funcs funcs = {};
    funcs.move_to = OutlineMoveTo;
    funcs.line_to = OutlineLineTo;
    funcs.conic_to = OutlineConicTo;
    funcs.cubic_to = OutlineCubicTo;
    for (int byte = 32; byte < 256; ++byte) {
        char32_t code = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        // A byte from 0x80 up whose code comes back below 0xA0 counts as undefined in the code
        // page. Complete and BuildDesign use the same limit, and the three have to agree.
        if (byte == 127 || (byte >= 0x80 && code < 0xA0)) {
            continue;
        }
        FT_UInt index = FT_Get_Char_Index(face, code);
        // Index 0 is FreeType's missing-glyph symbol. Leaving the code out of the map, instead of
        // storing that symbol, lets Complete compose the character.
        if (index == 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
            continue;
        }
        OutlineSink sink;
        sink.scale = scale;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
        }
        // Stored as present even when there are no contours, so that the space keeps its advance.
        Shape shape;
        shape.present = true;
        shape.advance = face->glyph->metrics.horiAdvance * scale;
        for (Path& contour : sink.contours) {
            // Fewer than three points enclose no area. The others are closed by repeating the
            // first point, because SignedArea and JoinHoles rely on the last point being equal to
            // the first.
            if (contour.size() >= 3) {
                if (contour.front().x != contour.back().x || contour.front().y != contour.back().y) {
                    contour.push_back(contour.front());
                }
                shape.paths.push_back(contour);
            }
        }
        font.glyphs[code] = shape;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    font.contours = true;
    font.cap = Bounds(font.Glyph('H')).maxY;
    font.xHeight = Bounds(font.Glyph('x')).maxY;
    // H gives the cap height from which the layout and the accents are scaled, so a font without
    // it is of no use even if other glyphs were read.
    return font.Has('H');
}
#endif

// ---------------------------------------------------------------------------------------------
// Composing what a stroke source lacks

Path Arc(Pt centre, double rx, double ry, double from, double to, int steps) {
    // Angles are in radians and run anticlockwise, since y points up. Both ends are included, so 8
    // steps give 9 points, and a full circle ends where it began. From pi to 2 * pi gives the
    // lower half, which serves as the cup of the breve.
    Path path;
    for (int i = 0; i <= steps; ++i) {
        double t = from + (to - from) * i / steps;
        path.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    return path;
}

constexpr double kPi = 3.14159265358979323846;

// AccentShape draws all of these except Slash and Bar, which ComposeLetter draws itself because
// they cross the letter instead of standing beside, above or below it.
enum class Accent {
    Acute,
    Grave,
    Caron,
    CaronApostrophe,
    Circumflex,
    Breve,
    Diaeresis,
    DotAbove,
    Ring,
    DoubleAcute,
    Ogonek,
    Cedilla,
    Slash,
    Bar
};

// The font's own dot (its full stop), centred on the origin.
Shape Dot(const SourceFont& font) {
    Shape dot = font.Glyph('.');
    Box box = Bounds(dot);
    // A font without a full stop gets a small eight-sided ring, so callers can place the dot by
    // its centre without testing for it.
    if (box.Empty()) {
        Shape fallback;
        fallback.paths.push_back(Arc({0, 0}, 0.8, 0.8, 0, 2 * kPi, 8));
        return fallback;
    }
    return Moved(dot, -box.MidX(), -box.MidY());
}

// Strokes drawn with the font's stroke weight: heavier fonts repeat them side by side.
Shape Weighted(const SourceFont& font, const std::vector<Path>& paths) {
    Shape shape;
    double step = 0.6 * font.Unit();
    for (int copy = 0; copy < font.weight; ++copy) {
        // The copies lie evenly about the wanted place, so a heavier accent stays centred. With a
        // unit of 1, weight 1 has offset 0, weight 2 has -0.3 and 0.3, and weight 3 has -0.6, 0
        // and 0.6. The shift is sideways, so a horizontal stroke grows longer rather than thicker.
        double dx = (copy - (font.weight - 1) / 2.0) * step;
        for (const Path& path : paths) {
            Path moved = path;
            for (Pt& p : moved) {
                p.x += dx;
            }
            shape.paths.push_back(moved);
        }
    }
    return shape;
}

// The accent's strokes for a base whose ink box is `box`; above-accents stand on y0.
Shape AccentShape(const SourceFont& font, Accent accent, const Box& box, double y0, double cx) {
    // All sizes are in accent units, so an accent keeps its proportion to the letter at any cap
    // height. cx is the middle of a mark that stands over or under the letter. The marks below
    // hang from the baseline and do not use y0; the ogonek and the apostrophe take their place
    // from the box instead.
    const double k = font.Unit();
    std::vector<Path> paths;
    // Dots are kept apart from the strokes because they come from the font's own full stop, which
    // already has the right weight; passing them through Weighted would thicken them again.
    Shape extra;
    switch (accent) {
        case Accent::Acute:
            paths.push_back({{cx - 1 * k, y0}, {cx + 2 * k, y0 + 4 * k}});
            break;
        case Accent::Grave:
            paths.push_back({{cx + 1 * k, y0}, {cx - 2 * k, y0 + 4 * k}});
            break;
        case Accent::DoubleAcute:
            paths.push_back({{cx - 3 * k, y0}, {cx - 0.5 * k, y0 + 4 * k}});
            paths.push_back({{cx + 0.5 * k, y0}, {cx + 3 * k, y0 + 4 * k}});
            break;
        case Accent::Caron:
            paths.push_back({{cx - 3 * k, y0 + 3.5 * k}, {cx, y0 + 0.5 * k}, {cx + 3 * k, y0 + 3.5 * k}});
            break;
        case Accent::Circumflex:
            paths.push_back({{cx - 3 * k, y0 + 0.5 * k}, {cx, y0 + 3.5 * k}, {cx + 3 * k, y0 + 0.5 * k}});
            break;
        case Accent::Breve:
            // The lower half of a circle whose centre is 3.5 units above y0 with a radius of 3, so
            // its lowest point clears y0 by half a unit.
            paths.push_back(Arc({cx, y0 + 3.5 * k}, 3 * k, 3 * k, kPi, 2 * kPi, 8));
            break;
        case Accent::Ring:
            paths.push_back(Arc({cx, y0 + 2 * k}, 1.8 * k, 1.8 * k, 0, 2 * kPi, 12));
            break;
        case Accent::Diaeresis: {
            Shape dot = Dot(font);
            // At least 2.5 units, and more for a broad dot, so that the two cannot touch. A dot
            // with a half width of 2 is moved by 4.4 to either side, which leaves a gap of 4.8
            // between the inner edges.
            double spread = std::max(2.5 * k, Bounds(dot).maxX * 2.2);
            Append(extra, Moved(dot, cx - spread, y0 + 1 * k));
            Append(extra, Moved(dot, cx + spread, y0 + 1 * k));
            break;
        }
        case Accent::DotAbove:
            Append(extra, Moved(Dot(font), cx, y0 + 1 * k));
            break;
        case Accent::CaronApostrophe: {
            // ď ť ľ Ľ: a short stroke beside the top of the stem
            double x = box.maxX + 1.5 * k;
            double top = box.maxY;
            paths.push_back({{x, top - 3.5 * k}, {x + 1.5 * k, top + 0.5 * k}});
            break;
        }
        case Accent::Ogonek: {
            // Hangs from a point near the right edge of the ink, not from the middle.
            // SpacingAccent narrows the box it passes in to bring this point to where it wants it.
            double x = box.maxX - 1.5 * k;
            paths.push_back({{x, 0},
                             {x - 1.3 * k, -1.2 * k},
                             {x - 1.7 * k, -2.5 * k},
                             {x - 1 * k, -3.6 * k},
                             {x + 0.4 * k, -4 * k},
                             {x + 1.4 * k, -3.4 * k}});
            break;
        }
        case Accent::Cedilla:
            paths.push_back({{cx, 0},
                             {cx + 1.2 * k, -1.3 * k},
                             {cx + 1.6 * k, -2.4 * k},
                             {cx + 0.9 * k, -3.4 * k},
                             {cx - 0.5 * k, -3.8 * k},
                             {cx - 1.6 * k, -3.4 * k}});
            break;
        case Accent::Slash:
        case Accent::Bar:
            break;  // placed by the caller, which knows the stem
    }
    Shape shape = Weighted(font, paths);
    Append(shape, extra);
    return shape;
}

// Removes the dot of i (and j): the strokes lying wholly above the x-height.
Shape Dotless(const SourceFont& font, Shape shape) {
    // A path goes only if all its points are above the limit, so the stem, which reaches down to
    // the baseline, stays. With an x-height of 14 and a unit of 1 the limit is 14.5. The advance
    // is not changed.
    std::vector<Path> kept;
    for (const Path& path : shape.paths) {
        bool above = std::all_of(path.begin(), path.end(),
                                 [&](const Pt& p) { return p.y > font.xHeight + 0.5 * font.Unit(); });
        if (!above) {
            kept.push_back(path);
        }
    }
    shape.paths = kept;
    return shape;
}

// Moves ink that reaches left of the origin back to it and widens the advance by the same amount:
// with minX = -2 and an advance of 10 the shape moves right by 2 and the advance becomes 12.
// Without it GlyphBytes would clamp those points to column 0 and flatten the glyph's left side.
// Ink that starts right of the origin is left alone.
void Normalise(Shape& shape) {
    Box box = Bounds(shape);
    if (!box.Empty() && box.minX < 0) {
        shape = Moved(shape, -box.minX, 0);
        shape.advance -= box.minX;
        shape.present = true;
    }
}

struct Composition {
    char32_t code;
    char32_t base;
    Accent accent;
};

// The bases are plain ASCII letters and no composed letter serves as a base, so the order of the
// rows does not matter. A row takes effect when the font lacks the code but has the base.
constexpr Composition kCompositions[] = {
    {0x0160, 'S', Accent::Caron},
    {0x015A, 'S', Accent::Acute},
    {0x0164, 'T', Accent::Caron},
    {0x017D, 'Z', Accent::Caron},
    {0x0179, 'Z', Accent::Acute},
    {0x0161, 's', Accent::Caron},
    {0x015B, 's', Accent::Acute},
    {0x0165, 't', Accent::CaronApostrophe},
    {0x017E, 'z', Accent::Caron},
    {0x017A, 'z', Accent::Acute},
    {0x0141, 'L', Accent::Slash},
    {0x0104, 'A', Accent::Ogonek},
    {0x015E, 'S', Accent::Cedilla},
    {0x017B, 'Z', Accent::DotAbove},
    {0x0142, 'l', Accent::Slash},
    {0x0105, 'a', Accent::Ogonek},
    {0x015F, 's', Accent::Cedilla},
    {0x013D, 'L', Accent::CaronApostrophe},
    {0x013E, 'l', Accent::CaronApostrophe},
    {0x017C, 'z', Accent::DotAbove},
    {0x0154, 'R', Accent::Acute},
    {0x00C1, 'A', Accent::Acute},
    {0x00C2, 'A', Accent::Circumflex},
    {0x0102, 'A', Accent::Breve},
    {0x00C4, 'A', Accent::Diaeresis},
    {0x0139, 'L', Accent::Acute},
    {0x0106, 'C', Accent::Acute},
    {0x00C7, 'C', Accent::Cedilla},
    {0x010C, 'C', Accent::Caron},
    {0x00C9, 'E', Accent::Acute},
    {0x0118, 'E', Accent::Ogonek},
    {0x00CB, 'E', Accent::Diaeresis},
    {0x011A, 'E', Accent::Caron},
    {0x00CD, 'I', Accent::Acute},
    {0x00CE, 'I', Accent::Circumflex},
    {0x010E, 'D', Accent::Caron},
    {0x0110, 'D', Accent::Bar},
    {0x0143, 'N', Accent::Acute},
    {0x0147, 'N', Accent::Caron},
    {0x00D3, 'O', Accent::Acute},
    {0x00D4, 'O', Accent::Circumflex},
    {0x0150, 'O', Accent::DoubleAcute},
    {0x00D6, 'O', Accent::Diaeresis},
    {0x0158, 'R', Accent::Caron},
    {0x016E, 'U', Accent::Ring},
    {0x00DA, 'U', Accent::Acute},
    {0x0170, 'U', Accent::DoubleAcute},
    {0x00DC, 'U', Accent::Diaeresis},
    {0x00DD, 'Y', Accent::Acute},
    {0x0162, 'T', Accent::Cedilla},
    {0x0155, 'r', Accent::Acute},
    {0x00E1, 'a', Accent::Acute},
    {0x00E2, 'a', Accent::Circumflex},
    {0x0103, 'a', Accent::Breve},
    {0x00E4, 'a', Accent::Diaeresis},
    {0x013A, 'l', Accent::Acute},
    {0x0107, 'c', Accent::Acute},
    {0x00E7, 'c', Accent::Cedilla},
    {0x010D, 'c', Accent::Caron},
    {0x00E9, 'e', Accent::Acute},
    {0x0119, 'e', Accent::Ogonek},
    {0x00EB, 'e', Accent::Diaeresis},
    {0x011B, 'e', Accent::Caron},
    {0x00ED, 'i', Accent::Acute},
    {0x00EE, 'i', Accent::Circumflex},
    {0x010F, 'd', Accent::CaronApostrophe},
    {0x0111, 'd', Accent::Bar},
    {0x0144, 'n', Accent::Acute},
    {0x0148, 'n', Accent::Caron},
    {0x00F3, 'o', Accent::Acute},
    {0x00F4, 'o', Accent::Circumflex},
    {0x0151, 'o', Accent::DoubleAcute},
    {0x00F6, 'o', Accent::Diaeresis},
    {0x0159, 'r', Accent::Caron},
    {0x016F, 'u', Accent::Ring},
    {0x00FA, 'u', Accent::Acute},
    {0x0171, 'u', Accent::DoubleAcute},
    {0x00FC, 'u', Accent::Diaeresis},
    {0x00FD, 'y', Accent::Acute},
    {0x0163, 't', Accent::Cedilla},
};

// Copies the base letter, measures it, draws the mark from that box and appends it. The advance
// stays that of the base unless the apostrophe needs more room or Normalise has to move the
// result, so accented and plain letters normally take the same width.
Shape ComposeLetter(const SourceFont& font, char32_t base, Accent accent) {
    const double k = font.Unit();
    Shape shape = font.Glyph(base);
    // The dot has to go before the box is measured; otherwise the accent would be set above the
    // dot. Among the bases in the table i is the one with a dot.
    if (base == 'i') {
        shape = Dotless(font, shape);
    }
    Box box = Bounds(shape);
    // Accents stand a little above the letter; those of the italic fonts lean with it.
    double y0 = box.maxY + 2 * k;
    // The middle of the box is the letter's centre at half its height, so the lean from there up
    // to the middle of the accent is added. For a box from 0 to 14 with its middle at x = 5, a
    // unit of 1 and a slant of 0.22, y0 is 16 and cx = 5 + 0.22 * 11 = 7.42.
    double cx = box.MidX() + font.slant * (y0 + 2 * k - box.MidY());
    if (accent == Accent::Cedilla || accent == Accent::Ogonek) {
        // The same step downwards, from half height to the baseline: 5 - 0.22 * 7 = 3.46 for that
        // letter.
        cx = box.MidX() - font.slant * box.MidY();
    }
    Shape mark;
    if (accent == Accent::Slash) {
        // Ł ł: a slanted stroke through the stem
        double stem = base == 'L' ? box.minX + 1.5 * k : box.MidX();
        double mid = base == 'L' ? 0.45 * box.maxY : 0.55 * box.maxY;
        mid = base == 'L' ? mid : mid;
        // Follows the lean of the stem up to the height at which the stroke crosses it; in an
        // upright font this adds nothing.
        stem += font.slant * mid;
        mark = Weighted(font, {{{stem - 3 * k, mid - 2.5 * k}, {stem + 3.5 * k, mid + 2.5 * k}}});
    } else if (accent == Accent::Bar) {
        // Đ: a bar across the stem at half height; đ: across the stem near its top
        if (base == 'D') {
            // The bar reaches further into the bowl than out of the letter, 5 units against 2.5.
            double y = 0.5 * box.maxY;
            double stem = box.minX + 1 * k + font.slant * y;
            mark = Weighted(font, {{{stem - 2.5 * k, y}, {stem + 5 * k, y}}});
        } else {
            // Here the stem is at the right edge of the letter, so the bar reaches mostly to the
            // left. With maxX = 15, maxY = 21, a unit of 1 and no slant it lies at y = 18 and runs
            // from 9.5 to 16.
            double y = box.maxY - 3 * k;
            double stem = box.maxX - 1 * k - font.slant * (box.maxY - y);
            mark = Weighted(font, {{{stem - 4.5 * k, y}, {stem + 2 * k, y}}});
        }
    } else {
        mark = AccentShape(font, accent, box, y0, cx);
        // Leans the strokes of an italic font's accent. Points at height y0 do not move, so an
        // accent standing there keeps its foot: at a slant of 0.22 an acute 4 units high has its
        // top moved by 0.88. The dots are left out because they are copies of the font's own full
        // stop.
        if (font.slant != 0 && accent != Accent::Diaeresis && accent != Accent::DotAbove) {
            double pivot = y0;
            Transform(mark, [&](Pt p) { return Pt{p.x + font.slant * (p.y - pivot), p.y}; });
        }
    }
    Append(shape, mark);
    if (accent == Accent::CaronApostrophe) {
        // The apostrophe stands to the right of the letter's ink, often beyond its advance. Two
        // units are left after it so that the next letter does not run into it.
        shape.advance = std::max(shape.advance, Bounds(shape).maxX + 2 * k);
    }
    shape.present = true;
    Normalise(shape);
    return shape;
}

// A spacing accent (ˇ ˘ ˛ ´ ¸ ˝ ˙ ¨) on the width of an o.
Shape SpacingAccent(const SourceFont& font, Accent accent) {
    // The accent takes the height and place it would have over or under an o, but the o itself is
    // not drawn. Its advance is kept, so the sign takes up the room of a letter.
    const Shape& o = font.Glyph('o');
    Box box = Bounds(o);
    Shape shape;
    double y0 = box.maxY + 2 * font.Unit();
    double cx = box.MidX() + font.slant * (y0 + 2 * font.Unit() - box.MidY());
    if (accent == Accent::Ogonek) {
        Box narrow = box;
        // AccentShape starts the ogonek 1.5 units left of maxX, so this edge brings the start
        // exactly to the middle of the o.
        narrow.maxX = box.MidX() + 1.5 * font.Unit();
        shape = AccentShape(font, accent, narrow, y0, cx);
    } else if (accent == Accent::Cedilla) {
        shape = AccentShape(font, accent, box, y0, box.MidX());
    } else {
        shape = AccentShape(font, accent, box, y0, cx);
    }
    shape.advance = o.advance;
    shape.present = true;
    Normalise(shape);
    return shape;
}

// A glyph scaled about its baseline origin and placed at (dx, dy).
Shape Small(const Shape& glyph, double factor, double dx, double dy) {
    // The advance is not scaled along with the points, so callers that use the result as a whole
    // glyph set their own.
    Shape shape = Scaled(glyph, factor, factor, {0, 0});
    return Moved(shape, dx, dy);
}

Shape Horizontal(const SourceFont& font, double y, double x1, double x2) {
    return Weighted(font, {{{x1, y}, {x2, y}}});
}

// The punctuation and signs of code page 1250 that the Hershey fonts lack, built from their own
// glyphs where possible.
Shape ComposeSign(const SourceFont& font, char32_t code) {
    // Each case builds the strokes and the advance of one sign. A case that assigns a whole source
    // glyph to shape takes over that glyph's present flag as well, so a sign copied from a missing
    // glyph stays missing; a case that sets just the paths keeps the flag set above.
    const double k = font.Unit();
    const double c = font.cap;
    const double xh = font.xHeight;
    const Shape& comma = font.Glyph(',');
    const Shape& period = font.Glyph('.');
    Box commaBox = Bounds(comma);
    Box hyphenBox = Bounds(font.Glyph('-'));
    // A font without a hyphen gets 0.45 of the cap height as the middle line for dashes, the
    // bullet, the middle dot and the not sign.
    double hyphenY = hyphenBox.Empty() ? 0.45 * c : hyphenBox.MidY();
    Shape shape;
    shape.present = true;
    auto add = [&](const Shape& part) { Append(shape, part); };
    switch (code) {
        case 0x20AC: {  // €
            shape = font.Glyph('C');
            Box box = Bounds(shape);
            // The bars stick out 2 units to the left of the C. If that passes the origin,
            // Normalise at the end moves the whole sign and widens its advance.
            add(Horizontal(font, 0.42 * c, box.minX - 2 * k, box.minX + 0.6 * (box.maxX - box.minX)));
            add(Horizontal(font, 0.60 * c, box.minX - 2 * k, box.minX + 0.7 * (box.maxX - box.minX)));
            break;
        }
        case 0x201A:  // ‚
            shape = comma;
            break;
        case 0x201E:  // „
            shape = comma;
            // The second comma starts 2 units after the ink of the first ends, and the advance
            // grows by the same distance.
            add(Moved(comma, commaBox.maxX - commaBox.minX + 2 * k, 0));
            shape.advance = comma.advance + commaBox.maxX - commaBox.minX + 2 * k;
            break;
        case 0x2026: {  // …
            Box box = Bounds(period);
            // A dot 2 wide with a unit of 1 gives a step of 6, so three dots need 12 more than the
            // advance of one full stop.
            double step = box.maxX - box.minX + 4 * k;
            shape = period;
            add(Moved(period, step, 0));
            add(Moved(period, 2 * step, 0));
            shape.advance = period.advance + 2 * step;
            break;
        }
        case 0x2020:    // †
        case 0x2021: {  // ‡
            double x = 8 * k;
            // Only the paths are taken, here and in the cases below that do the same: the shape
            // Weighted returns is not marked present, and assigning it whole would make Complete
            // drop the sign.
            shape.paths = Weighted(font, {{{x, c}, {x, -5 * k}}}).paths;
            add(Horizontal(font, c - 6 * k, x - 5 * k, x + 5 * k));
            if (code == 0x2021) {
                add(Horizontal(font, 3 * k, x - 5 * k, x + 5 * k));
            }
            shape.advance = 16 * k;
            break;
        }
        case 0x2030: {  // ‰: the per cent sign with one more small circle
            shape = font.Glyph('%');
            Shape lowest;
            double lowestY = 1e30;
            // Looks for the lower circle of the per cent sign: the path with the lowest middle
            // among those less than half the cap height tall, which rules out the long slanted
            // stroke. Its copy is added after the loop because adding grows the vector being
            // walked. If no path qualifies, the sign stays a plain per cent sign.
            for (const Path& path : shape.paths) {
                Shape one;
                one.paths.push_back(path);
                Box box = Bounds(one);
                if (box.maxY - box.minY < 0.5 * c && box.MidY() < lowestY) {
                    lowestY = box.MidY();
                    lowest = one;
                }
            }
            if (!lowest.paths.empty()) {
                Box box = Bounds(lowest);
                double dx = box.maxX - box.minX + 2 * k;
                add(Moved(lowest, dx, 0));
                shape.advance += dx;
            }
            break;
        }
        case 0x2039:    // ‹
        case 0x203A: {  // ›
            const Shape& angle = font.Glyph(code == 0x2039 ? '<' : '>');
            shape = Small(angle, 0.5, 0, 0);
            Box small = Bounds(shape);
            // Puts the half-size angle 2 units from the left and halfway up the small letters. Ink
            // 16 wide shrinks to 8, and the advance becomes 12, leaving 2 units on the right too.
            shape = Moved(shape, 2 * k - small.minX, xh / 2 - small.MidY());
            shape.advance = small.maxX - small.minX + 4 * k;
            break;
        }
        case 0x00AB:    // «
        case 0x00BB: {  // »
            // Goes one level deep, as the two single forms are separate cases that do not call
            // back.
            Shape single = ComposeSign(font, code == 0x00AB ? 0x2039 : 0x203A);
            Box box = Bounds(single);
            shape = single;
            add(Moved(single, box.maxX - box.minX + 1.5 * k, 0));
            shape.advance = single.advance + box.maxX - box.minX + 1.5 * k;
            break;
        }
        case 0x2018:    // ‘
        case 0x201C: {  // “
            // Half a turn about the comma's own centre leaves its box where it was, so raising the
            // result by the distance from the box top to the cap height is enough to place it.
            Shape turned = Scaled(comma, -1, -1, {commaBox.MidX(), commaBox.MidY()});
            Box box = Bounds(turned);
            shape = Moved(turned, 0, c - box.maxY);
            if (code == 0x201C) {
                add(Moved(shape, box.maxX - box.minX + 2 * k, 0));
                shape.advance = comma.advance + box.maxX - box.minX + 2 * k;
            } else {
                shape.advance = comma.advance;
            }
            break;
        }
        case 0x2019:    // ’
        case 0x201D: {  // ”
            shape = Moved(comma, 0, c - commaBox.maxY);
            shape.advance = comma.advance;
            if (code == 0x201D) {
                add(Moved(shape, commaBox.maxX - commaBox.minX + 2 * k, 0));
                shape.advance += commaBox.maxX - commaBox.minX + 2 * k;
            }
            break;
        }
        case 0x2022: {  // •
            double r = 2.5 * k;
            Pt centre{6 * k, hyphenY};
            // Strokes cannot be filled, so the bullet is made of rings close enough to read as
            // solid. With a unit of 1 the radii are 2.5, 1.9, 1.3 and 0.7.
            for (double radius = r; radius > 0.2 * k; radius -= 0.6 * k) {
                shape.paths.push_back(Arc(centre, radius, radius, 0, 2 * kPi, 12));
            }
            shape.advance = 12 * k;
            break;
        }
        case 0x2013:    // –
        case 0x2014: {  // —
            // The dashes are as long as the right ink edge of n or M is far from the origin, with
            // 2 units of space at both ends.
            double length = code == 0x2013 ? Bounds(font.Glyph('n')).maxX : Bounds(font.Glyph('M')).maxX;
            shape.paths = Horizontal(font, hyphenY, 2 * k, 2 * k + length).paths;
            shape.advance = length + 4 * k;
            break;
        }
        case 0x2122: {  // ™
            // Scaling to 0.45 and raising by 0.55 of the cap height brings the tops of both
            // letters exactly to the cap height, since 0.45 + 0.55 = 1. The M starts where the
            // scaled advance of the T ends.
            Shape t = Small(font.Glyph('T'), 0.45, 0, c * 0.55);
            Shape m = Small(font.Glyph('M'), 0.45, font.Glyph('T').advance * 0.45, c * 0.55);
            shape = t;
            add(m);
            shape.advance = (font.Glyph('T').advance + font.Glyph('M').advance) * 0.45;
            break;
        }
        case 0x00A0:  // no-break space
            shape = font.Glyph(' ');
            break;
        case 0x00AD:  // soft hyphen
            shape = font.Glyph('-');
            break;
        case 0x02C7:
            shape = SpacingAccent(font, Accent::Caron);
            break;
        case 0x02D8:
            shape = SpacingAccent(font, Accent::Breve);
            break;
        case 0x02DB:
            shape = SpacingAccent(font, Accent::Ogonek);
            break;
        case 0x00B4:
            shape = SpacingAccent(font, Accent::Acute);
            break;
        case 0x00B8:
            shape = SpacingAccent(font, Accent::Cedilla);
            break;
        case 0x02DD:
            shape = SpacingAccent(font, Accent::DoubleAcute);
            break;
        case 0x02D9:
            shape = SpacingAccent(font, Accent::DotAbove);
            break;
        case 0x00A8:
            shape = SpacingAccent(font, Accent::Diaeresis);
            break;
        case 0x00A4: {  // ¤
            Pt centre{8 * k, 0.45 * c};
            double r = 4 * k;
            shape.paths = Weighted(font, {Arc(centre, r, r, 0, 2 * kPi, 16)}).paths;
            // Four rays at 45, 135, 225 and 315 degrees, each starting on the circle and reaching
            // 2.5 units outwards.
            for (int i = 0; i < 4; ++i) {
                double t = kPi / 4 + i * kPi / 2;
                add(Weighted(font, {{{centre.x + r * std::cos(t), centre.y + r * std::sin(t)},
                                     {centre.x + (r + 2.5 * k) * std::cos(t),
                                      centre.y + (r + 2.5 * k) * std::sin(t)}}}));
            }
            shape.advance = 16 * k;
            break;
        }
        case 0x00A6: {  // ¦
            const Shape& bar = font.Glyph('|');
            Box box = Bounds(bar);
            // Follows the font's own vertical bar where there is one. Without it, a cap height of
            // 21 gives a bar from 25 down to -7 with its middle at 9, broken from 10.5 to 7.5.
            double x = box.Empty() ? 4 * k : box.MidX();
            double top = box.Empty() ? c + 4 * k : box.maxY;
            double bottom = box.Empty() ? -7 * k : box.minY;
            double mid = (top + bottom) / 2;
            shape.paths =
                Weighted(font, {{{x, top}, {x, mid + 1.5 * k}}, {{x, mid - 1.5 * k}, {x, bottom}}}).paths;
            shape.advance = bar.present ? bar.advance : 8 * k;
            break;
        }
        case 0x00A7: {  // §: two small s, one above the other
            const Shape& s = font.Glyph('s');
            Box box = Bounds(s);
            double f = 0.75;
            Shape lower = Small(s, f, 0, -0.1 * c);
            // The upper s is raised by 0.72 of its scaled height, so the two overlap and read as
            // one sign: an s 14 high shrinks to 10.5, and its copy is raised by 7.56.
            Shape upper = Small(s, f, 0, (box.maxY - box.minY) * f * 0.72 - 0.1 * c);
            shape = lower;
            add(upper);
            shape.advance = s.advance * f + 2 * k;
            break;
        }
        case 0x00A9:    // ©
        case 0x00AE: {  // ®
            const Shape& letter = font.Glyph(code == 0x00A9 ? 'C' : 'R');
            // The ring is taller than a capital and centred on it. For a cap height of 21 the
            // radius is 13.02, so it runs from -2.52 to 23.52 and leaves room for the half-size
            // letter.
            double r = 0.62 * c;
            Pt centre{r + 2 * k, 0.5 * c};
            shape.paths = Weighted(font, {Arc(centre, r, r, 0, 2 * kPi, 28)}).paths;
            Shape inner = Scaled(letter, 0.5, 0.5, {0, 0});
            Box box = Bounds(inner);
            // Centred by its ink, not by its advance, so uneven bearings do not push the letter
            // off the middle of the ring.
            add(Moved(inner, centre.x - box.MidX(), centre.y - box.MidY()));
            shape.advance = 2 * r + 4 * k;
            break;
        }
        case 0x00AC: {  // ¬
            double y = hyphenY;
            shape.paths = Weighted(font, {{{3 * k, y}, {15 * k, y}, {15 * k, y - 4 * k}}}).paths;
            shape.advance = 18 * k;
            break;
        }
        case 0x00B0: {  // °
            double r = 2.2 * k;
            shape.paths = Weighted(font, {Arc({r + 2 * k, c - r}, r, r, 0, 2 * kPi, 12)}).paths;
            shape.advance = 2 * r + 4 * k;
            break;
        }
        case 0x00B1: {  // ±
            shape = font.Glyph('+');
            Box box = Bounds(shape);
            add(Horizontal(font, box.minY - 2 * k, box.minX, box.maxX));
            break;
        }
        case 0x00B5: {  // µ
            shape = font.Glyph('u');
            Box box = Bounds(shape);
            // The u gets a tail along its left edge, from the x-height down to 7 units below the
            // baseline.
            add(Weighted(font, {{{box.minX, xh}, {box.minX, -7 * k}}}));
            break;
        }
        case 0x00B6: {  // ¶
            double x1 = 9 * k;
            double x2 = 12 * k;
            shape.paths =
                Weighted(font, {{{x1, c}, {x1, -4 * k}}, {{x2, c}, {x2, -4 * k}}, {{x1, c}, {x2 + 1 * k, c}}})
                    .paths;
            double r = 0.25 * c;
            // Fills the bowl with half ellipses of equal height and shrinking width that share
            // their top and bottom points. At a cap height of 21 the height radius is 5.25 and the
            // widths run 5.25, 4.45, 3.65, 2.85, 2.05 and 1.25.
            for (double radius = r; radius > 0.5 * k; radius -= 0.8 * k) {
                shape.paths.push_back(Arc({x1, c - r}, radius, r, kPi / 2, 3 * kPi / 2, 10));
            }
            shape.advance = 16 * k;
            break;
        }
        case 0x00B7: {  // ·
            shape = Moved(Dot(font), period.advance / 2, hyphenY);
            shape.advance = period.advance;
            break;
        }
        case 0x00D7: {  // ×
            Box box = Bounds(font.Glyph('+'));
            Pt centre{box.MidX(), box.MidY()};
            // A plus 18 wide gives arms reaching 6.3 to each side, so the sign is somewhat smaller
            // than the plus but keeps its centre and advance.
            double h = 0.35 * (box.maxX - box.minX);
            shape.paths = Weighted(font, {{{centre.x - h, centre.y - h}, {centre.x + h, centre.y + h}},
                                          {{centre.x - h, centre.y + h}, {centre.x + h, centre.y - h}}})
                              .paths;
            shape.advance = font.Glyph('+').advance;
            break;
        }
        case 0x00F7: {  // ÷
            Box box = Bounds(font.Glyph('+'));
            Pt centre{box.MidX(), box.MidY()};
            double h = 0.45 * (box.maxX - box.minX);
            shape.paths = Horizontal(font, centre.y, centre.x - h, centre.x + h).paths;
            add(Moved(Dot(font), centre.x, centre.y + 0.55 * h));
            add(Moved(Dot(font), centre.x, centre.y - 0.55 * h));
            shape.advance = font.Glyph('+').advance;
            break;
        }
        case 0x00DF: {  // ß, drawn in the proportions of the simplex s and h
            // The points below are drawn for a cap height of 21, so they are scaled by the font's
            // own height over that.
            double f = c / 21;
            Path path = {{4, -0.2},  {4, 15},    {4.6, 18}, {6, 20.2},   {8, 21},     {10, 21},  {12, 20},
                         {13, 18.5}, {13, 16.5}, {12, 15},  {10, 14},    {8.5, 13.6}, {11, 13},  {13, 11.5},
                         {14, 9},    {14, 5.5},  {13, 2.5}, {11.5, 0.6}, {9.5, 0},    {7.5, 0.3}};
            for (Pt& p : path) {
                p = {p.x * f, p.y * f};
            }
            shape.paths = Weighted(font, {path}).paths;
            // Measured before the lean, so an italic font gets the advance of the upright form.
            Box box = Bounds(shape);
            Transform(shape, [&](Pt p) { return Pt{p.x + font.slant * p.y, p.y}; });
            shape.advance = box.maxX + 3 * k;
            break;
        }
        default:
            // Complete then leaves the code out, and BuildDesign puts a blank in its place.
            shape.present = false;
            break;
    }
    Normalise(shape);
    return shape;
}

// Fills every code page 1250 character a source lacks; the undefined codes and 127 stay blank.
void Complete(SourceFont& font) {
    // Some Hershey fonts put an upward arrow where ASCII has the circumflex: make it a caret.
    Box caret = Bounds(font.Glyph('^'));
    // Over 12.6 high at a cap height of 21 it counts as an arrow and is replaced by a caret 7
    // high; a shorter one is the font's own caret and stays. Outline fonts keep theirs, and a font
    // without the glyph gets none.
    if (!font.contours && !caret.Empty() && caret.maxY - caret.minY > 0.6 * font.cap) {
        const double k = font.Unit();
        Shape shape =
            Weighted(font, {{{2 * k, font.cap - 7 * k}, {7 * k, font.cap}, {12 * k, font.cap - 7 * k}}});
        Transform(shape, [&](Pt p) { return Pt{p.x + font.slant * p.y, p.y}; });
        shape.advance = 14 * k;
        shape.present = true;
        font.glyphs['^'] = shape;
    }
    // Glyphs the source already has are kept, here and in the loop below. What is drawn depends on
    // cap, xHeight, slant and weight, so all four have to be set before this runs.
    for (const Composition& c : kCompositions) {
        if (!font.Has(c.code) && font.Has(c.base)) {
            font.glyphs[c.code] = ComposeLetter(font, c.base, c.accent);
        }
    }
    for (int byte = 0x80; byte < 0x100; ++byte) {
        char32_t code = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        if (code >= 0xA0 && !font.Has(code)) {
            Shape sign = ComposeSign(font, code);
            if (sign.present) {
                font.glyphs[code] = sign;
            }
        }
    }
}

// A slanted copy of an upright font.
void Oblique(SourceFont& font, double slant) {
    // Shears about the baseline: at a slant of 0.2 a point 21 high moves right by 4.2 and one on
    // the baseline stays. It runs after Complete, so composed accents lean together with their
    // letters. The plans that use it have a slant of 0, which keeps those accents from having been
    // leaned already.
    for (auto& [code, shape] : font.glyphs) {
        Transform(shape, [&](Pt p) { return Pt{p.x + slant * p.y, p.y}; });
        Normalise(shape);
    }
    font.slant = slant;
}

// Every glyph centred in one cell as wide as the cap height; wider ones are narrowed to fit.
void Monospace(SourceFont& font) {
    const double cell = font.cap;
    const double margin = 1.5 * font.Unit();
    for (auto& [code, shape] : font.glyphs) {
        Box box = Bounds(shape);
        if (!box.Empty()) {
            double width = box.maxX - box.minX;
            // With a cap height of 21 the cell is 21, the margins are 1.5 and 18 is left for ink,
            // so a glyph 24 wide is narrowed by 0.75. The height is not changed.
            double room = cell - 2 * margin;
            double factor = width > room ? room / width : 1.0;
            // Scaling about the middle of the ink leaves that middle in place, so the box measured
            // before still serves for the move to the centre of the cell.
            shape = Scaled(shape, factor, 1, {box.MidX(), 0});
            shape = Moved(shape, cell / 2 - box.MidX(), 0);
        }
        // Set for blank glyphs too, so a space is as wide as a letter.
        shape.advance = cell;
    }
}

// ---------------------------------------------------------------------------------------------
// To bytes

using BytePath = std::vector<std::pair<int, int>>;

// Distance to the segment, not to the endless line: t is the foot of the perpendicular, held
// between the two ends. When both ends coincide it is the distance to that point. Simplify needs
// that case, because the first and last points of a closed contour are equal.
double SegmentDistance(Pt p, Pt a, Pt b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    double ex = a.x + t * dx - p.x;
    double ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// The Douglas-Peucker method. The two ends are already kept; the point farthest from the segment
// between them is kept as well if it is more than the tolerance away, and both halves are treated
// the same way. Otherwise all points in between go. For a closed contour the first split falls on
// the point farthest from the start.
void Simplify(const Path& path, std::size_t from, std::size_t to, double tolerance, std::vector<bool>& keep) {
    if (to <= from + 1) {
        return;
    }
    double worst = -1;
    std::size_t at = from;
    for (std::size_t i = from + 1; i < to; ++i) {
        double d = SegmentDistance(path[i], path[from], path[to]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tolerance) {
        keep[at] = true;
        Simplify(path, from, at, tolerance, keep);
        Simplify(path, at, to, tolerance, keep);
    }
}

BytePath ToBytes(const Path& path, double tolerance) {
    // Without a tolerance all points are marked and Simplify is not called, which is how stroke
    // fonts keep their exact drawing.
    std::vector<bool> keep(path.size(), tolerance <= 0);
    if (!path.empty()) {
        keep.front() = true;
        keep.back() = true;
        if (tolerance > 0) {
            Simplify(path, 0, path.size() - 1, tolerance, keep);
        }
    }
    BytePath bytes;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!keep[i]) {
            continue;
        }
        std::pair<int, int> p{static_cast<int>(std::lround(path[i].x)),
                              static_cast<int>(std::lround(path[i].y))};
        // Neighbours that round to the same cell become one point. A stroke of no length therefore
        // shrinks to a single point, which GlyphBytes and SymbolDesign double again.
        if (bytes.empty() || bytes.back() != p) {
            bytes.push_back(p);
        }
    }
    return bytes;
}

// The shoelace formula. It adds no closing edge, so the last point must repeat the first; a closed
// square with sides of 10 gives 100 or -100 depending on its direction. JoinHoles uses the size
// and ignores the sign.
double SignedArea(const BytePath& path) {
    double area = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        area += static_cast<double>(path[i].first) * path[i + 1].second -
                static_cast<double>(path[i + 1].first) * path[i].second;
    }
    return area / 2;
}

// Counts the edges that cross the horizontal ray to the right of p; an odd count means inside. The
// first test demands ends on different sides of the ray, which also keeps yj - yi from being zero
// in the division. A closing point that repeats the first adds an edge of no length and does not
// disturb the count.
bool Inside(const std::pair<int, int>& p, const BytePath& polygon) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        auto [xi, yi] = polygon[i];
        auto [xj, yj] = polygon[j];
        if ((yi > p.second) != (yj > p.second) &&
            p.first < static_cast<double>(xj - xi) * (p.second - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside;
}

// Joins each hole to the contour around it by a cut there and back, so that the filled outline of a
// letter like o keeps its hole: the two edges of the cut cancel under the even-odd rule.
std::vector<BytePath> JoinHoles(std::vector<BytePath> contours) {
    std::size_t n = contours.size();
    std::vector<int> depth(n, 0);
    std::vector<int> parent(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        double best = 1e30;
        for (std::size_t j = 0; j < n; ++j) {
            // One point stands for the whole contour, on the understanding that contours do not
            // cross. The depth is the number of contours around it, and the parent is the smallest
            // of them, so the nearest. For a ring with a letter inside, the ring's outer edge has
            // depth 0, its inner edge 1 and the letter 2.
            if (i != j && contours[j].size() >= 3 && Inside(contours[i][0], contours[j])) {
                ++depth[i];
                double area = std::fabs(SignedArea(contours[j]));
                if (area < best) {
                    best = area;
                    parent[i] = static_cast<int>(j);
                }
            }
        }
    }
    std::vector<BytePath> joined;
    std::vector<int> slot(n, -1);
    for (std::size_t i = 0; i < n; ++i) {
        // Even depths are outlines to fill and odd ones are holes. All outlines get their slot
        // before any hole is handled, so the order of the contours in the font does not matter.
        if (depth[i] % 2 == 0) {
            slot[i] = static_cast<int>(joined.size());
            joined.push_back(contours[i]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 == 0 || parent[i] < 0 || slot[parent[i]] < 0) {
            // A hole whose parent has no slot is kept as a contour of its own rather than lost.
            if (depth[i] % 2 == 1) {
                joined.push_back(contours[i]);
            }
            continue;
        }
        BytePath& outer = joined[slot[parent[i]]];
        const BytePath& hole = contours[i];
        std::size_t bestOuter = 0;
        std::size_t bestHole = 0;
        double best = 1e30;
        // Tries all pairs and takes the closest, which makes the cut short. The hole's last point
        // is left out because it repeats the first.
        for (std::size_t a = 0; a < outer.size(); ++a) {
            for (std::size_t b = 0; b + 1 < hole.size(); ++b) {
                double dx = outer[a].first - hole[b].first;
                double dy = outer[a].second - hole[b].second;
                double d = dx * dx + dy * dy;
                if (d < best) {
                    best = d;
                    bestOuter = a;
                    bestHole = b;
                }
            }
        }
        // The outline runs up to the cut, then once round the hole back to where it was entered,
        // then on from the same outline point. Two closed contours of 5 points each become one of
        // 11: both points of the cut appear twice, and the hole's own repeated end is replaced.
        BytePath merged(outer.begin(), outer.begin() + static_cast<long>(bestOuter) + 1);
        std::size_t ring = hole.size() - 1;  // the hole is closed: its last point repeats the first
        for (std::size_t k = 0; k <= ring; ++k) {
            merged.push_back(hole[(bestHole + k) % ring]);
        }
        merged.insert(merged.end(), outer.begin() + static_cast<long>(bestOuter), outer.end());
        // The joined contour is still closed and takes the outline's place, so a second hole, as
        // in B, is joined to the result of the first.
        outer = merged;
    }
    return joined;
}

struct Layout {
    double scale = 1;     // bytes per source unit
    double baseline = 0;  // byte row of y = 0
    int xMax = 127;       // full-width cell
    int capBytes = 0;
};

// Finds one scale for the whole font, so the letters keep their relative sizes. The widest ASCII
// glyph has to fit 127 columns and the full height 253 rows. For an advance of 30 and ink from -7
// to 25, the limits are 4.23 and 7.9, so the scale is 4.23, the baseline ceil(29.63) + 1 = 31 and
// a cap height of 21 becomes 89.
Layout PlanLayout(const SourceFont& font, const std::vector<const Shape*>& shapes) {
    double widest = 0;
    // Just the printable ASCII codes set the width. A wider sign elsewhere is narrowed by
    // GlyphBytes instead of shrinking all the letters.
    for (int code = 33; code < 127; ++code) {
        widest = std::max(widest, font.Glyph(static_cast<char32_t>(code)).advance);
    }
    double lowest = 0;
    double highest = font.cap;
    for (const Shape* shape : shapes) {
        Box box = Bounds(*shape);
        if (!box.Empty()) {
            lowest = std::min(lowest, box.minY);
            highest = std::max(highest, box.maxY);
        }
    }
    Layout layout;
    layout.scale = std::min(127.0 / widest, 253.0 / (highest - lowest));
    // Rounding up and adding 1 keeps the lowest ink at row 1 or above, while the limit of 253 rows
    // keeps the top below 255, so both fit in a byte.
    layout.baseline = std::ceil(-lowest * layout.scale) + 1;
    layout.capBytes = static_cast<int>(std::lround(font.cap * layout.scale));
    layout.xMax = std::min(127, layout.capBytes);
    return layout;
}

std::vector<GlyphPoint> GlyphBytes(const Shape& source, const Layout& layout, bool contours) {
    Shape shape = source;
    Box box = Bounds(shape);
    // Ink can reach beyond the advance, so the larger of the two decides whether the glyph fits.
    double right = std::max(shape.advance, box.Empty() ? 0.0 : box.maxX);
    double fx = layout.scale;
    // At a scale of 4.23 a glyph 40 wide would need 169 columns, so its columns are scaled by
    // 3.175 instead. Rows keep the common scale, and the advance below uses the same narrowed
    // factor as the ink.
    if (right * fx > 127) {
        fx = 127 / right;  // an over-wide glyph is narrowed to the largest width a file can hold
    }
    for (Path& path : shape.paths) {
        for (Pt& p : path) {
            p = {p.x * fx, layout.baseline + p.y * layout.scale};
        }
    }
    std::vector<BytePath> paths;
    double tolerance = contours ? 0.35 : 0.0;
    // Stroke fonts leave after the first pass. Contours are thinned with a growing tolerance,
    // 0.35, 0.49, 0.69 and so on, until the largest has at most 256 points; after twelve tries the
    // last result is used as it is. Starting from the unthinned shape each time keeps the errors
    // from adding up.
    for (int attempt = 0; attempt < 12; ++attempt) {
        paths.clear();
        for (const Path& path : shape.paths) {
            BytePath bytes = ToBytes(path, tolerance);
            // A closed contour needs at least four points: three corners and the repeated first
            // one.
            if (contours && bytes.size() < 4) {
                continue;  // a contour flattened to nothing
            }
            paths.push_back(bytes);
        }
        if (!contours) {
            break;
        }
        // Joined before the size is tested, because an outline takes over the points of its holes.
        paths = JoinHoles(paths);
        std::size_t largest = 0;
        for (const BytePath& path : paths) {
            largest = std::max(largest, path.size());
        }
        if (largest <= 256) {
            break;
        }
        tolerance *= 1.4;
    }
    std::vector<GlyphPoint> points;
    for (const BytePath& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            int x = std::clamp(path[i].first, 0, 127);
            int y = std::clamp(path[i].second, 0, 255);
            // The x value and the pen flag share a byte. The first point of a path carries the
            // flag, so the pen moves there without drawing.
            points.push_back(
                {static_cast<std::uint8_t>(x | (i == 0 ? kPenUp : 0)), static_cast<std::uint8_t>(y)});
        }
        if (path.size() == 1) {  // a single point is a dot: a zero-length stroke
            // The mask clears the pen flag, so the second point draws in place and the dot becomes
            // visible.
            points.push_back({static_cast<std::uint8_t>(points.back().x & 0x7F), points.back().y});
        }
    }
    // The last point, reached with the pen up, stands on the baseline at the glyph's advance and
    // gives its width. Blank glyphs have it too, so no glyph in a text font is left without
    // points.
    int advance = std::clamp(static_cast<int>(std::lround(shape.advance * fx)), 0, 127);
    points.push_back(
        {static_cast<std::uint8_t>(advance | kPenUp), static_cast<std::uint8_t>(layout.baseline)});
    return points;
}

// Produces 224 glyphs in the order of the bytes 32 to 255. The position in the list is the one
// thing that ties a glyph to its code, so an undefined or missing character gets a blank instead
// of being skipped.
FontDesign BuildDesign(const SourceFont& font, int kind) {
    std::vector<const Shape*> shapes;
    // Held in a local because the list below keeps pointers: this one, like the glyphs in the
    // font's map, has to stay in place until the last glyph has been converted.
    const Shape blank = font.Glyph(' ');
    for (int byte = 32; byte < 256; ++byte) {
        char32_t code = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        bool defined = byte != 127 && (byte < 0x80 || code >= 0xA0);
        const Shape& shape = font.Glyph(code);
        shapes.push_back(defined && shape.present ? &shape : &blank);
    }
    Layout layout = PlanLayout(font, shapes);
    FontDesign design;
    design.yMin = static_cast<std::uint8_t>(layout.baseline);
    design.yMax = static_cast<std::uint8_t>(layout.baseline + layout.capBytes);
    design.xMin = 0;
    design.xMax = static_cast<std::uint8_t>(layout.xMax);
    design.kind = static_cast<std::uint8_t>(kind);
    for (const Shape* shape : shapes) {
        design.glyphs.push_back(GlyphBytes(*shape, layout, font.contours));
    }
    return design;
}

// ---------------------------------------------------------------------------------------------
// The symbol font of the line types: every symbol in one square 0..126, centred on (63, 63).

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

// Symbols are drawn around (0, 0) with coordinates from -63 to 63 and moved by 63 at the end, so
// the origin becomes the point (63, 63) that lies on the line. Codes without a symbol get an empty
// glyph.
FontDesign SymbolDesign() {
    std::map<int, std::vector<Path>> symbols;
    auto circle = [](double r) {
        // Larger circles get more sides: 25 for a radius of 63, 20 for 50, and no fewer than 8.
        return Arc({0, 0}, r, r, 0, 2 * kPi, std::max(8, static_cast<int>(r / 2.5)));
    };
    auto filledCircle = [&](double r) {
        std::vector<Path> paths;
        // Rings 5 apart stand in for a filled area; a radius of 10 gives rings of 10 and 5 and a
        // dot in the middle.
        for (double radius = r; radius > 0; radius -= 5) {
            paths.push_back(circle(radius));
        }
        // A stroke of no length. ToBytes reduces it to one point, and the check for a single point
        // further down doubles it again.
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
        // Starts half a step in, so no line falls on the lower edge: a square from -30 to 30 with
        // a step of 5 gets 12 lines, from -27.5 to 27.5. Taking just the leftmost and rightmost
        // crossing is what limits this to convex outlines.
        for (double y = low + step / 2; y < high; y += step) {
            double left = 1e9;
            double right = -1e9;
            for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
                Pt a = outline[i];
                Pt b = outline[i + 1];
                // An edge counts when its ends lie on different sides of the line, with a point on
                // the line taken as below. Horizontal edges are thus left out, and the division in
                // the next step cannot be by zero.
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
        // One full period in 25 points across the whole cell: point 6 is the crest at x = -31.5, y
        // = 25. It begins and ends at height 0, so neighbouring waves join up.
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
        // The space has no strokes but still gets the closing point and with it a width; other
        // codes without a symbol get neither.
        if (it != symbols.end() || code == 32) {
            if (it != symbols.end()) {
                for (const Path& path : it->second) {
                    Path moved = path;
                    for (Pt& p : moved) {
                        p = {p.x + 63, p.y + 63};
                    }
                    BytePath bytes = ToBytes(moved, 0);
                    // Doubles a stroke that shrank to a single point, so that there is something
                    // to draw after the pen has moved there.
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
            // Closes the symbol with a pen-up move to the right edge at half height, so a
            // following symbol continues on the same line at the full cell width.
            points.push_back({static_cast<std::uint8_t>(126 | kPenUp), 63});
        }
        design.glyphs.push_back(points);
    }
    return design;
}

// ---------------------------------------------------------------------------------------------

enum class Derivation { None, Monospace, Oblique };

// One row holds all that is needed to make a numbered font. The ending of the source name picks
// the reader. The slant and the weight affect what Complete draws; the glyphs read from the source
// already have their own.
struct FontPlan {
    int number;
    const char* source;  // a .jhf name in the Hershey folder or a .ttf name in the DejaVu folder
    int kind;
    double slant;  // of an italic source, for its composed accents
    int weight;
    Derivation derivation;
    const char* description;
};

// A source may serve several numbers: rowmans.jhf is read anew for 1, 2 and 13, so a derivation of
// one does not touch the others. Font 16 is not listed because SymbolDesign draws it without a
// source.
constexpr FontPlan kPlans[] = {
    {0, "rowmand.jhf", kStrokeFont, 0, 2, Derivation::None, "duplex roman"},
    {1, "rowmans.jhf", kStrokeFont, 0, 1, Derivation::Monospace, "simplex roman, fixed pitch"},
    {2, "rowmans.jhf", kStrokeFont, 0, 1, Derivation::None, "simplex roman (default)"},
    {3, "timesr.jhf", kStrokeFont, 0, 2, Derivation::None, "complex roman"},
    {4, "timesi.jhf", kStrokeFont, 0.22, 2, Derivation::None, "complex italic"},
    {5, "scripts.jhf", kStrokeFont, 0.22, 1, Derivation::None, "simplex script"},
    {6, "scriptc.jhf", kStrokeFont, 0.22, 2, Derivation::None, "complex script"},
    {7, "rowmant.jhf", kStrokeFont, 0, 3, Derivation::None, "triplex roman"},
    {8, "rowmand.jhf", kStrokeFont, 0, 2, Derivation::Oblique, "duplex roman, oblique"},
    {9, "timesib.jhf", kStrokeFont, 0.22, 3, Derivation::None, "triplex italic"},
    {10, "cursive.jhf", kStrokeFont, 0.22, 1, Derivation::None, "cursive"},
    {11, "gothiceng.jhf", kStrokeFont, 0, 2, Derivation::None, "gothic English"},
    {12, "gothitt.jhf", kStrokeFont, 0, 2, Derivation::None, "gothic Italian"},
    {13, "rowmans.jhf", kStrokeFont, 0, 1, Derivation::Oblique, "simplex roman, oblique"},
    {14, "DejaVuSans.ttf", kSolidFont, 0, 1, Derivation::None, "sans serif, filled solid"},
    {15, "DejaVuSans-Bold.ttf", kHatchedFont, 0, 1, Derivation::None, "sans serif bold, hatched outline"},
};

// Line ends are written out as CR LF because the file is written in binary mode. A change to this
// text changes FONTS.TXT, so a check run fails until the file is generated again.
constexpr const char* kNotesHead =
    "Vector fonts of the program\r\n"
    "===========================\r\n"
    "\r\n"
    "Generated by tools/make_fonts.cpp. Every text font covers code page 1250 from 32 to 255;\r\n"
    "accented letters the sources lack are composed from base letter and accent. With the text\r\n"
    "width equal to the text height the letters keep the proportions of their design; the height\r\n"
    "is the height of the capitals, from the baseline (bottom justification) to the top.\r\n"
    "\r\n";

constexpr const char* kNotesTail =
    "\r\n"
    "Sources and acknowledgements\r\n"
    "----------------------------\r\n"
    "Fonts 0 to 13 are converted from the Hershey fonts (Debian package hershey-fonts-data).\r\n"
    "- The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\r\n"
    "  U. S. National Bureau of Standards.\r\n"
    "- The format of the Font data in this distribution was originally created by James Hurt,\r\n"
    "  Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.\r\n"
    "\r\n"
    "Fonts 14 and 15 are converted from the outlines of DejaVu Sans and DejaVu Sans Bold\r\n"
    "(Debian package fonts-dejavu-core). DejaVu fonts are based on Bitstream Vera fonts:\r\n"
    "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a trademark of\r\n"
    "Bitstream, Inc. DejaVu changes are in public domain. The fonts may be modified and\r\n"
    "redistributed under the Bitstream Vera license; the modified fonts are not named Bitstream\r\n"
    "Vera or DejaVu.\r\n";

// Writes one output file, or with check set compares it with the file already there.
bool Deliver(const std::string& path, const std::string& image, bool check) {
    // Nothing is written in this mode, and a file that cannot be read counts as different.
    if (check) {
        std::string existing;
        if (!ReadText(path, existing) || existing != image) {
            std::fprintf(stderr, "%s differs from what the generator makes\n", path.c_str());
            return false;
        }
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out << image;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

constexpr int kSourcesMissing = 77;

}  // namespace

// make_fonts [--check] OUTPUT_DIR [HERSHEY_DIR [DEJAVU_DIR]]: --check compares instead of writing
// and exits with 77 when a source font is not installed.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised as the first argument alone; taking it out lets the folders be counted the same
    // way in both modes.
    bool check = !args.empty() && args[0] == "--check";
    if (check) {
        args.erase(args.begin());
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: make_fonts [--check] OUTPUT_DIR [HERSHEY_DIR [DEJAVU_DIR]]\n");
        return 2;
    }
    std::string output = args[0];
    std::string hershey = args.size() > 1 ? args[1] : "/usr/share/hershey-fonts";
    std::string dejavu = args.size() > 2 ? args[2] : "/usr/share/fonts/truetype/dejavu";
    int failures = 0;
    bool missing = false;
    auto deliver = [&](int number, const FontDesign& design) {
        std::string image = WriteFontFile(design);
        FontSlot readBack;
        // The image is parsed again before it goes anywhere, so a design that does not fit the
        // file format is reported here and not stored. The last code has to be 255 because the
        // text fonts and the symbol font are all built up to that code.
        if (!ReadFontFile(image, readBack) || readBack.lastCode != 255) {
            std::fprintf(stderr, "%s does not read back\n", FontFileName(number).c_str());
            ++failures;
            return;
        }
        if (!Deliver(output + "/" + FontFileName(number), image, check)) {
            ++failures;
            return;
        }
        if (!check) {
            std::printf("%-7s %5zu points  header %d %d %d %d %d\n", FontFileName(number).c_str(),
                        readBack.points.size() / 2, design.yMin, design.yMax, design.xMin, design.xMax,
                        design.kind);
        }
    };
    std::string notes = kNotesHead;
    for (const FontPlan& plan : kPlans) {
        SourceFont font;
        std::string name = plan.source;
        bool outline = name.size() > 4 && name.substr(name.size() - 4) == ".ttf";
        bool read = false;
        if (outline) {
#ifdef PLANOREX_HAVE_FREETYPE
            // In a build without FreeType this call is absent, read stays false, and the outline
            // fonts are reported as missing below.
            read = ReadOutlineFont(dejavu + "/" + name, font);
#endif
        } else {
            read = ReadHershey(hershey + "/" + name, font);
        }
        if (!read) {
            std::fprintf(stderr, "cannot read %s for font %d\n", name.c_str(), plan.number);
            missing = true;
            // The remaining fonts are still made, so one run reports all the sources that cannot
            // be read.
            continue;
        }
        // Set between reading and Complete, which needs both values for the accents it draws.
        font.slant = plan.slant;
        font.weight = plan.weight;
        Complete(font);
        // Derived after Complete, so that the composed letters and signs are fitted to the cell or
        // leaned like the rest.
        if (plan.derivation == Derivation::Monospace) {
            Monospace(font);
        } else if (plan.derivation == Derivation::Oblique) {
            Oblique(font, 0.2);
        }
        deliver(plan.number, BuildDesign(font, plan.kind));
        char line[160];
        std::snprintf(line, sizeof line, "  %2d.QVF  %-36s from %s\r\n", plan.number, plan.description,
                      plan.source);
        notes += line;
    }
    // Made even when sources are missing, since it depends on none of them.
    deliver(kSymbolFont, SymbolDesign());
    // Decided before the notes, which would lack the lines of the missing fonts, so FONTS.TXT is
    // neither written nor compared in such a run. This result also takes precedence over the
    // number of failures counted so far.
    if (missing) {
        return check ? kSourcesMissing : 1;
    }
    notes += "  16.QVF  symbols of the line types, centred on their point:\r\n";
    for (const auto& [code, name] : kSymbolNames) {
        notes += std::string("          ") + code + "  " + name + "\r\n";
    }
    notes += kNotesTail;
    if (!Deliver(output + "/FONTS.TXT", notes, check)) {
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
