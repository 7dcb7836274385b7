// Composing what a source lacks: the accented letters of code page 1250 from base letter and accent,
// the signs from the font's own glyphs, and the derived fonts (oblique, fixed pitch).
#include <algorithm>
#include <cmath>
#include <vector>

#include "font_maker.h"
#include "platform/codepage1250.h"

namespace planorex::font_maker {

namespace {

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
    const double k = font.Unit();
    std::vector<Path> paths;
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
            paths.push_back(Arc({cx, y0 + 3.5 * k}, 3 * k, 3 * k, kPi, 2 * kPi, 8));
            break;
        case Accent::Ring:
            paths.push_back(Arc({cx, y0 + 2 * k}, 1.8 * k, 1.8 * k, 0, 2 * kPi, 12));
            break;
        case Accent::Diaeresis: {
            Shape dot = Dot(font);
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

Shape ComposeLetter(const SourceFont& font, char32_t base, Accent accent) {
    const double k = font.Unit();
    Shape shape = font.Glyph(base);
    if (base == 'i') {
        shape = Dotless(font, shape);
    }
    Box box = Bounds(shape);
    // Accents stand a little above the letter; those of the italic fonts lean with it.
    double y0 = box.maxY + 2 * k;
    double cx = box.MidX() + font.slant * (y0 + 2 * k - box.MidY());
    if (accent == Accent::Cedilla || accent == Accent::Ogonek) {
        cx = box.MidX() - font.slant * box.MidY();
    }
    Shape mark;
    if (accent == Accent::Slash) {
        // Ł ł: a slanted stroke through the stem
        double stem = base == 'L' ? box.minX + 1.5 * k : box.MidX();
        double mid = base == 'L' ? 0.45 * box.maxY : 0.55 * box.maxY;
        mid = base == 'L' ? mid : mid;
        stem += font.slant * mid;
        mark = Weighted(font, {{{stem - 3 * k, mid - 2.5 * k}, {stem + 3.5 * k, mid + 2.5 * k}}});
    } else if (accent == Accent::Bar) {
        // Đ: a bar across the stem at half height; đ: across the stem near its top
        if (base == 'D') {
            double y = 0.5 * box.maxY;
            double stem = box.minX + 1 * k + font.slant * y;
            mark = Weighted(font, {{{stem - 2.5 * k, y}, {stem + 5 * k, y}}});
        } else {
            double y = box.maxY - 3 * k;
            double stem = box.maxX - 1 * k - font.slant * (box.maxY - y);
            mark = Weighted(font, {{{stem - 4.5 * k, y}, {stem + 2 * k, y}}});
        }
    } else {
        mark = AccentShape(font, accent, box, y0, cx);
        if (font.slant != 0 && accent != Accent::Diaeresis && accent != Accent::DotAbove) {
            double pivot = y0;
            Transform(mark, [&](Pt p) { return Pt{p.x + font.slant * (p.y - pivot), p.y}; });
        }
    }
    Append(shape, mark);
    if (accent == Accent::CaronApostrophe) {
        shape.advance = std::max(shape.advance, Bounds(shape).maxX + 2 * k);
    }
    shape.present = true;
    Normalise(shape);
    return shape;
}

// A spacing accent (ˇ ˘ ˛ ´ ¸ ˝ ˙ ¨) on the width of an o.
Shape SpacingAccent(const SourceFont& font, Accent accent) {
    const Shape& o = font.Glyph('o');
    Box box = Bounds(o);
    Shape shape;
    double y0 = box.maxY + 2 * font.Unit();
    double cx = box.MidX() + font.slant * (y0 + 2 * font.Unit() - box.MidY());
    if (accent == Accent::Ogonek) {
        Box narrow = box;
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
    Shape shape = Scaled(glyph, factor, factor, {0, 0});
    return Moved(shape, dx, dy);
}

Shape Horizontal(const SourceFont& font, double y, double x1, double x2) {
    return Weighted(font, {{{x1, y}, {x2, y}}});
}

// The punctuation and signs of code page 1250 that the Hershey fonts lack, built from their own
// glyphs where possible.
Shape ComposeSign(const SourceFont& font, char32_t code) {
    const double k = font.Unit();
    const double c = font.cap;
    const double xh = font.xHeight;
    const Shape& comma = font.Glyph(',');
    const Shape& period = font.Glyph('.');
    Box commaBox = Bounds(comma);
    Box hyphenBox = Bounds(font.Glyph('-'));
    double hyphenY = hyphenBox.Empty() ? 0.45 * c : hyphenBox.MidY();
    Shape shape;
    shape.present = true;
    auto add = [&](const Shape& part) { Append(shape, part); };
    switch (code) {
        case 0x20AC: {  // €
            shape = font.Glyph('C');
            Box box = Bounds(shape);
            add(Horizontal(font, 0.42 * c, box.minX - 2 * k, box.minX + 0.6 * (box.maxX - box.minX)));
            add(Horizontal(font, 0.60 * c, box.minX - 2 * k, box.minX + 0.7 * (box.maxX - box.minX)));
            break;
        }
        case 0x201A:  // ‚
            shape = comma;
            break;
        case 0x201E:  // „
            shape = comma;
            add(Moved(comma, commaBox.maxX - commaBox.minX + 2 * k, 0));
            shape.advance = comma.advance + commaBox.maxX - commaBox.minX + 2 * k;
            break;
        case 0x2026: {  // …
            Box box = Bounds(period);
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
            shape = Moved(shape, 2 * k - small.minX, xh / 2 - small.MidY());
            shape.advance = small.maxX - small.minX + 4 * k;
            break;
        }
        case 0x00AB:    // «
        case 0x00BB: {  // »
            Shape single = ComposeSign(font, code == 0x00AB ? 0x2039 : 0x203A);
            Box box = Bounds(single);
            shape = single;
            add(Moved(single, box.maxX - box.minX + 1.5 * k, 0));
            shape.advance = single.advance + box.maxX - box.minX + 1.5 * k;
            break;
        }
        case 0x2018:    // ‘
        case 0x201C: {  // “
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
            for (double radius = r; radius > 0.2 * k; radius -= 0.6 * k) {
                shape.paths.push_back(Arc(centre, radius, radius, 0, 2 * kPi, 12));
            }
            shape.advance = 12 * k;
            break;
        }
        case 0x2013:    // –
        case 0x2014: {  // —
            double length = code == 0x2013 ? Bounds(font.Glyph('n')).maxX : Bounds(font.Glyph('M')).maxX;
            shape.paths = Horizontal(font, hyphenY, 2 * k, 2 * k + length).paths;
            shape.advance = length + 4 * k;
            break;
        }
        case 0x2122: {  // ™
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
            Shape upper = Small(s, f, 0, (box.maxY - box.minY) * f * 0.72 - 0.1 * c);
            shape = lower;
            add(upper);
            shape.advance = s.advance * f + 2 * k;
            break;
        }
        case 0x00A9:    // ©
        case 0x00AE: {  // ®
            const Shape& letter = font.Glyph(code == 0x00A9 ? 'C' : 'R');
            double r = 0.62 * c;
            Pt centre{r + 2 * k, 0.5 * c};
            shape.paths = Weighted(font, {Arc(centre, r, r, 0, 2 * kPi, 28)}).paths;
            Shape inner = Scaled(letter, 0.5, 0.5, {0, 0});
            Box box = Bounds(inner);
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
            double f = c / 21;
            Path path = {{4, -0.2},  {4, 15},    {4.6, 18}, {6, 20.2},   {8, 21},     {10, 21},  {12, 20},
                         {13, 18.5}, {13, 16.5}, {12, 15},  {10, 14},    {8.5, 13.6}, {11, 13},  {13, 11.5},
                         {14, 9},    {14, 5.5},  {13, 2.5}, {11.5, 0.6}, {9.5, 0},    {7.5, 0.3}};
            for (Pt& p : path) {
                p = {p.x * f, p.y * f};
            }
            shape.paths = Weighted(font, {path}).paths;
            Box box = Bounds(shape);
            Transform(shape, [&](Pt p) { return Pt{p.x + font.slant * p.y, p.y}; });
            shape.advance = box.maxX + 3 * k;
            break;
        }
        default:
            shape.present = false;
            break;
    }
    Normalise(shape);
    return shape;
}

}  // namespace

// Fills every code page 1250 character a source lacks; the undefined codes and 127 stay blank.
void Complete(SourceFont& font) {
    // Some Hershey fonts put an upward arrow where ASCII has the circumflex: make it a caret.
    Box caret = Bounds(font.Glyph('^'));
    if (!font.contours && !caret.Empty() && caret.maxY - caret.minY > 0.6 * font.cap) {
        const double k = font.Unit();
        Shape shape =
            Weighted(font, {{{2 * k, font.cap - 7 * k}, {7 * k, font.cap}, {12 * k, font.cap - 7 * k}}});
        Transform(shape, [&](Pt p) { return Pt{p.x + font.slant * p.y, p.y}; });
        shape.advance = 14 * k;
        shape.present = true;
        font.glyphs['^'] = shape;
    }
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
            double room = cell - 2 * margin;
            double factor = width > room ? room / width : 1.0;
            shape = Scaled(shape, factor, 1, {box.MidX(), 0});
            shape = Moved(shape, cell / 2 - box.MidX(), 0);
        }
        shape.advance = cell;
    }
}

}  // namespace planorex::font_maker
