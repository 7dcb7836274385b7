// The sources of the font generator: Hershey stroke fonts (.jhf) and, through FreeType, the
// outlines of TrueType fonts.
#include <fstream>
#include <sstream>
#include <string>

#include "font_maker.h"
#include "platform/codepage1250.h"

#ifdef PLANOREX_HAVE_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#endif

namespace planorex::font_maker {

bool ReadText(const std::string& path, std::string& text) {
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
    while (std::getline(lines, line) && code < 127) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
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
            if (body[k] == ' ' && body[k + 1] == 'R') {
                if (!current.empty()) {
                    shape.paths.push_back(current);
                }
                current.clear();
            } else {
                current.push_back({body[k] - 'R' - left, 9.0 - (body[k + 1] - 'R')});
            }
        }
        if (!current.empty()) {
            shape.paths.push_back(current);
        }
        font.glyphs[code++] = shape;
    }
    if (code != 127) {
        return false;
    }
    font.cap = Bounds(font.Glyph('H')).maxY;
    font.xHeight = Bounds(font.Glyph('x')).maxY;
    return true;
}

#ifdef PLANOREX_HAVE_FREETYPE
namespace {

struct OutlineSink {
    std::vector<Path> contours;
    Pt last;
    double scale = 1;
};

Pt FromVector(const FT_Vector* v, double scale) {
    return {v->x * scale, v->y * scale};
}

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
    sink->last = b;
    return 0;
}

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

}  // namespace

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
    double scale = 1000.0 / face->units_per_EM;
    FT_Outline_Funcs funcs = {};
    funcs.move_to = OutlineMoveTo;
    funcs.line_to = OutlineLineTo;
    funcs.conic_to = OutlineConicTo;
    funcs.cubic_to = OutlineCubicTo;
    for (int byte = 32; byte < 256; ++byte) {
        char32_t code = Cp1250ToUnicode(static_cast<unsigned char>(byte));
        if (byte == 127 || (byte >= 0x80 && code < 0xA0)) {
            continue;
        }
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
            continue;
        }
        OutlineSink sink;
        sink.scale = scale;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
        }
        Shape shape;
        shape.present = true;
        shape.advance = face->glyph->metrics.horiAdvance * scale;
        for (Path& contour : sink.contours) {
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
    return font.Has('H');
}
#endif

}  // namespace planorex::font_maker
