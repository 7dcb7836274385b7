// Glyph data of the raster canvas font, drawn as rows of '.' and '#', and the code page 1250 letters
// built from a base letter and an accent mark.
#include "platform/raster_font.h"

#include <array>

namespace planorex {

namespace {

// Rows of five columns separated by spaces: seven rows of the body, optionally two descender rows.
constexpr const char* kAsciiGlyphs[95] = {
    "..... ..... ..... ..... ..... ..... .....",              // space
    "..#.. ..#.. ..#.. ..#.. ..#.. ..... ..#..",              // !
    ".#.#. .#.#. .#.#. ..... ..... ..... .....",              // "
    ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#.",              // #
    "..#.. .#### #.#.. .###. ..#.# ####. ..#..",              // $
    "##... ##..# ...#. ..#.. .#... #..## ...##",              // %
    ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#",              // &
    "..#.. ..#.. .#... ..... ..... ..... .....",              // '
    "...#. ..#.. .#... .#... .#... ..#.. ...#.",              // (
    ".#... ..#.. ...#. ...#. ...#. ..#.. .#...",              // )
    "..... ..#.. #.#.# .###. #.#.# ..#.. .....",              // *
    "..... ..#.. ..#.. ##### ..#.. ..#.. .....",              // +
    "..... ..... ..... ..... .##.. .##.. ..#.. .#... .....",  // ,
    "..... ..... ..... ##### ..... ..... .....",              // -
    "..... ..... ..... ..... ..... .##.. .##..",              // .
    "..... ....# ...#. ..#.. .#... #.... .....",              // /
    ".###. #...# #..## #.#.# ##..# #...# .###.",              // 0
    "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###.",              // 1
    ".###. #...# ....# ...#. ..#.. .#... #####",              // 2
    "##### ...#. ..#.. ...#. ....# #...# .###.",              // 3
    "...#. ..##. .#.#. #..#. ##### ...#. ...#.",              // 4
    "##### #.... ####. ....# ....# #...# .###.",              // 5
    "..##. .#... #.... ####. #...# #...# .###.",              // 6
    "##### ....# ...#. ..#.. .#... .#... .#...",              // 7
    ".###. #...# #...# .###. #...# #...# .###.",              // 8
    ".###. #...# #...# .#### ....# ...#. .##..",              // 9
    "..... .##.. .##.. ..... .##.. .##.. .....",              // :
    "..... .##.. .##.. ..... .##.. .##.. ..#.. .#... .....",  // ;
    "...#. ..#.. .#... #.... .#... ..#.. ...#.",              // <
    "..... ..... ##### ..... ##### ..... .....",              // =
    ".#... ..#.. ...#. ....# ...#. ..#.. .#...",              // >
    ".###. #...# ....# ...#. ..#.. ..... ..#..",              // ?
    ".###. #...# ....# .##.# #.#.# #.#.# .###.",              // @
    ".###. #...# #...# ##### #...# #...# #...#",              // A
    "####. #...# #...# ####. #...# #...# ####.",              // B
    ".###. #...# #.... #.... #.... #...# .###.",              // C
    "###.. #..#. #...# #...# #...# #..#. ###..",              // D
    "##### #.... #.... ####. #.... #.... #####",              // E
    "##### #.... #.... ####. #.... #.... #....",              // F
    ".###. #...# #.... #.### #...# #...# .####",              // G
    "#...# #...# #...# ##### #...# #...# #...#",              // H
    ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",              // I
    "..### ...#. ...#. ...#. ...#. #..#. .##..",              // J
    "#...# #..#. #.#.. ##... #.#.. #..#. #...#",              // K
    "#.... #.... #.... #.... #.... #.... #####",              // L
    "#...# ##.## #.#.# #.#.# #...# #...# #...#",              // M
    "#...# #...# ##..# #.#.# #..## #...# #...#",              // N
    ".###. #...# #...# #...# #...# #...# .###.",              // O
    "####. #...# #...# ####. #.... #.... #....",              // P
    ".###. #...# #...# #...# #.#.# #..#. .##.#",              // Q
    "####. #...# #...# ####. #.#.. #..#. #...#",              // R
    ".#### #.... #.... .###. ....# ....# ####.",              // S
    "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",              // T
    "#...# #...# #...# #...# #...# #...# .###.",              // U
    "#...# #...# #...# #...# #...# .#.#. ..#..",              // V
    "#...# #...# #...# #.#.# #.#.# #.#.# .#.#.",              // W
    "#...# #...# .#.#. ..#.. .#.#. #...# #...#",              // X
    "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#..",              // Y
    "##### ....# ...#. ..#.. .#... #.... #####",              // Z
    ".###. .#... .#... .#... .#... .#... .###.",              // [
    "..... #.... .#... ..#.. ...#. ....# .....",              // backslash
    ".###. ...#. ...#. ...#. ...#. ...#. .###.",              // ]
    "..#.. .#.#. #...# ..... ..... ..... .....",              // ^
    "..... ..... ..... ..... ..... ..... ..... #####",        // _
    ".#... ..#.. ..... ..... ..... ..... .....",              // `
    "..... ..... .###. ....# .#### #...# .####",              // a
    "#.... #.... #.##. ##..# #...# #...# ####.",              // b
    "..... ..... .###. #.... #.... #...# .###.",              // c
    "....# ....# .##.# #..## #...# #...# .####",              // d
    "..... ..... .###. #...# ##### #.... .###.",              // e
    "..##. .#..# .#... ###.. .#... .#... .#...",              // f
    "..... ..... .#### #...# #...# .#### ....# #...# .###.",  // g
    "#.... #.... #.##. ##..# #...# #...# #...#",              // h
    "..#.. ..... .##.. ..#.. ..#.. ..#.. .###.",              // i
    "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##..",  // j
    "#.... #.... #..#. #.#.. ##... #.#.. #..#.",              // k
    ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###.",              // l
    "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.#",              // m
    "..... ..... #.##. ##..# #...# #...# #...#",              // n
    "..... ..... .###. #...# #...# #...# .###.",              // o
    "..... ..... ####. #...# #...# #...# ####. #.... #....",  // p
    "..... ..... .#### #...# #...# #...# .#### ....# ....#",  // q
    "..... ..... #.##. ##..# #.... #.... #....",              // r
    "..... ..... .###. #.... .###. ....# ####.",              // s
    ".#... .#... ###.. .#... .#... .#..# ..##.",              // t
    "..... ..... #...# #...# #...# #..## .##.#",              // u
    "..... ..... #...# #...# #...# .#.#. ..#..",              // v
    "..... ..... #...# #...# #.#.# #.#.# .#.#.",              // w
    "..... ..... #...# .#.#. ..#.. .#.#. #...#",              // x
    "..... ..... #...# #...# #...# .#### ....# #...# .###.",  // y
    "..... ..... ##### ...#. ..#.. .#... #####",              // z
    "...#. ..#.. ..#.. .#... ..#.. ..#.. ...#.",              // {
    "..#.. ..#.. ..#.. ..#.. ..#.. ..#.. ..#..",              // |
    ".#... ..#.. ..#.. ...#. ..#.. ..#.. .#...",              // }
    "..... ..... .#... #.#.# ...#. ..... .....",              // ~
};

// A hollow rectangle of full body height. BuildFont puts it in the slot of a byte that has no
// drawing, so such a character shows as a box and not as a gap.
constexpr const char* kBoxGlyph = "##### #...# #...# #...# #...# #...# #####";
// The table's 'i' without its dot. The first two body rows are then empty, which makes Compose put
// the accent where the dot was.
constexpr const char* kDotlessI = "..... ..... .##.. ..#.. ..#.. ..#.. .###.";
constexpr const char* kDotlessJ = "..... ..... ..##. ...#. ...#. ...#. ...#. #..#. .##..";

// Accent marks: two rows placed just above the letter, or (the hooks) the two rows below it.
enum class Accent {
    None,
    Acute,
    Caron,
    Ring,
    Diaeresis,
    Circumflex,
    Breve,
    DoubleAcute,
    Dot,
    Ogonek,
    Cedilla
};

// Each mark is two rows, top to bottom, in the notation ParseRows reads; Compose decides which
// cell rows they land on. Caron and breve have equal rows, and so do ring and circumflex, but each
// case returns its own string, so one can be redrawn without changing the other.
constexpr const char* AccentRows(Accent accent) {
    switch (accent) {
        case Accent::Acute:
            return "...#. ..#..";
        case Accent::Caron:
            return ".#.#. ..#..";
        case Accent::Ring:
            return "..#.. .#.#.";
        case Accent::Diaeresis:
            // The blank first row pushes the dots down to the row next to the letter; Accent::Dot
            // is drawn the same way.
            return "..... .#.#.";
        case Accent::Circumflex:
            return "..#.. .#.#.";
        case Accent::Breve:
            return ".#.#. ..#..";
        case Accent::DoubleAcute:
            return "..#.# .#.#.";
        case Accent::Dot:
            return "..... ..#..";
        case Accent::Ogonek:
            return "...#. ....#";
        case Accent::Cedilla:
            return "..#.. .##..";
        default:
            return "";
    }
}

// One code page byte with the base letter to draw and the mark to add. The base must lie in
// 32..126, since Compose subtracts 32 and indexes kAsciiGlyphs with the result.
struct Composite {
    unsigned char byte;
    char base;
    Accent accent;
};

// The letters of code page 1250 above 127.
constexpr Composite kComposites[] = {
    {0x8A, 'S', Accent::Caron},       {0x8C, 'S', Accent::Acute},       {0x8D, 'T', Accent::Caron},
    {0x8E, 'Z', Accent::Caron},       {0x8F, 'Z', Accent::Acute},       {0x9A, 's', Accent::Caron},
    {0x9C, 's', Accent::Acute},       {0x9D, 't', Accent::Caron},       {0x9E, 'z', Accent::Caron},
    {0x9F, 'z', Accent::Acute},       {0xA3, 'L', Accent::None},        {0xA5, 'A', Accent::Ogonek},
    {0xAA, 'S', Accent::Cedilla},     {0xAF, 'Z', Accent::Dot},         {0xB3, 'l', Accent::None},
    {0xB9, 'a', Accent::Ogonek},      {0xBA, 's', Accent::Cedilla},     {0xBC, 'L', Accent::Caron},
    {0xBE, 'l', Accent::Caron},       {0xBF, 'z', Accent::Dot},         {0xC0, 'R', Accent::Acute},
    {0xC1, 'A', Accent::Acute},       {0xC2, 'A', Accent::Circumflex},  {0xC3, 'A', Accent::Breve},
    {0xC4, 'A', Accent::Diaeresis},   {0xC5, 'L', Accent::Acute},       {0xC6, 'C', Accent::Acute},
    {0xC7, 'C', Accent::Cedilla},     {0xC8, 'C', Accent::Caron},       {0xC9, 'E', Accent::Acute},
    {0xCA, 'E', Accent::Ogonek},      {0xCB, 'E', Accent::Diaeresis},   {0xCC, 'E', Accent::Caron},
    {0xCD, 'I', Accent::Acute},       {0xCE, 'I', Accent::Circumflex},  {0xCF, 'D', Accent::Caron},
    {0xD0, 'D', Accent::None},        {0xD1, 'N', Accent::Acute},       {0xD2, 'N', Accent::Caron},
    {0xD3, 'O', Accent::Acute},       {0xD4, 'O', Accent::Circumflex},  {0xD5, 'O', Accent::DoubleAcute},
    {0xD6, 'O', Accent::Diaeresis},   {0xD8, 'R', Accent::Caron},       {0xD9, 'U', Accent::Ring},
    {0xDA, 'U', Accent::Acute},       {0xDB, 'U', Accent::DoubleAcute}, {0xDC, 'U', Accent::Diaeresis},
    {0xDD, 'Y', Accent::Acute},       {0xDE, 'T', Accent::Cedilla},     {0xDF, 's', Accent::None},
    {0xE0, 'r', Accent::Acute},       {0xE1, 'a', Accent::Acute},       {0xE2, 'a', Accent::Circumflex},
    {0xE3, 'a', Accent::Breve},       {0xE4, 'a', Accent::Diaeresis},   {0xE5, 'l', Accent::Acute},
    {0xE6, 'c', Accent::Acute},       {0xE7, 'c', Accent::Cedilla},     {0xE8, 'c', Accent::Caron},
    {0xE9, 'e', Accent::Acute},       {0xEA, 'e', Accent::Ogonek},      {0xEB, 'e', Accent::Diaeresis},
    {0xEC, 'e', Accent::Caron},       {0xED, 'i', Accent::Acute},       {0xEE, 'i', Accent::Circumflex},
    {0xEF, 'd', Accent::Caron},       {0xF0, 'd', Accent::None},        {0xF1, 'n', Accent::Acute},
    {0xF2, 'n', Accent::Caron},       {0xF3, 'o', Accent::Acute},       {0xF4, 'o', Accent::Circumflex},
    {0xF5, 'o', Accent::DoubleAcute}, {0xF6, 'o', Accent::Diaeresis},   {0xF8, 'r', Accent::Caron},
    {0xF9, 'u', Accent::Ring},        {0xFA, 'u', Accent::Acute},       {0xFB, 'u', Accent::DoubleAcute},
    {0xFC, 'u', Accent::Diaeresis},   {0xFD, 'y', Accent::Acute},       {0xFE, 't', Accent::Cedilla},
};

// Cell rows 0 and 1 stay free for marks on tall letters, the seven body rows take 2..8 and the
// descenders 9 and 10; row 11 stays blank. Compose derives the position of the hooks from this
// value, so they move with the body.
constexpr int kBodyTop = 2;  // cell row of the first body row

// Reads rows of the form "#..#. ..." into the cell from cell row firstRow on.
constexpr void ParseRows(const char* source, RasterGlyph& glyph, int firstRow) {
    int row = firstRow;
    int column = 0;
    std::uint8_t bits = 0;
    // The loop header has no end condition because the terminating zero must pass through the
    // row-ending code below, just as a space does; otherwise the last row would not be stored.
    for (const char* c = source;; ++c) {
        if (*c == '#' || *c == '.') {
            // The first character ends up in the highest bit: for "#..#." bits goes 1, 2, 4, 9,
            // 18, so the leftmost column is bit 4. This needs rows of exactly five characters; a
            // shorter one would come out shifted to the right.
            bits = static_cast<std::uint8_t>((bits << 1) | (*c == '#' ? 1 : 0));
            ++column;
            continue;
        }
        // A separator with no characters before it, such as a doubled space, does not use up a
        // row, and rows beyond the end of the cell are dropped instead of being written past the
        // array.
        if (column > 0 && row < kGlyphCellRows) {
            // ORed and not assigned, so a mark parsed into a finished letter adds to its pixels
            // and cannot erase them.
            glyph.rows[row] |= bits;
            ++row;
        }
        column = 0;
        bits = 0;
        if (*c == '\0') {
            break;
        }
    }
}

constexpr RasterGlyph FromSource(const char* source) {
    // The braces zero all rows, which ParseRows depends on because it only ORs bits in. Rows the
    // source does not reach stay blank.
    RasterGlyph glyph{};
    ParseRows(source, glyph, kBodyTop);
    return glyph;
}

// Works in up to two passes over one cell: first the base drawing, then the mark at a row that
// depends on the kind of mark and the height of the letter. It reads the source strings and not
// the font being built, so it does not depend on which slots BuildFont has already filled.
constexpr RasterGlyph Compose(const Composite& letter) {
    // The dot of 'i' sits in the first body row. If it stayed, the letter would count as tall and
    // the mark would land above the dot. Without a mark the dot has to remain, hence the test for
    // None.
    const bool dotless = letter.accent != Accent::None && (letter.base == 'i' || letter.base == 'j');
    const char* baseSource = letter.base == 'i' && dotless   ? kDotlessI
                             : letter.base == 'j' && dotless ? kDotlessJ
                                                             : kAsciiGlyphs[letter.base - 32];
    RasterGlyph glyph = FromSource(baseSource);
    // Entries without a mark, such as 0xA3 with base 'L', use the base drawing unchanged.
    if (letter.accent == Accent::None) {
        return glyph;
    }
    if (letter.accent == Accent::Ogonek || letter.accent == Accent::Cedilla) {
        // The body ends at cell row 8, so kBodyTop + 7 = 9 hangs the hook directly below it, in
        // the descender rows 9 and 10.
        ParseRows(AccentRows(letter.accent), glyph, kBodyTop + 7);
        return glyph;
    }
    // Above the letter: over the body when its first two rows are free (small letters), else over
    // the cell's top rows.
    const bool lowLetter = glyph.rows[kBodyTop] == 0 && glyph.rows[kBodyTop + 1] == 0;
    // For 'a' with Acute the mark takes cell rows 2 and 3 and the letter follows from row 4. 'A'
    // already starts at row 2, so its mark goes to rows 0 and 1. Small letters with a stem, such
    // as 'd', 'l' and 't', have pixels in row 2 and are treated like capitals.
    ParseRows(AccentRows(letter.accent), glyph, lowLetter ? kBodyTop : 0);
    return glyph;
}

// Fills the table in layers, with later ones overwriting the boxes laid down first. Moving the box
// loop to the end would wipe out the letters.
constexpr std::array<RasterGlyph, 256> BuildFont() {
    std::array<RasterGlyph, 256> font{};
    for (int byte = 0; byte < 256; ++byte) {
        font[byte] = FromSource(kBoxGlyph);
    }
    // The 95 drawings cover exactly this range: '~' gives 126 - 32 = 94, the last entry. Bytes
    // 0..31 and 127 keep their box.
    for (int byte = 32; byte < 127; ++byte) {
        font[byte] = FromSource(kAsciiGlyphs[byte - 32]);
    }
    // The no-break space looks like a space. The copy must follow the ASCII loop, because before
    // it font[' '] still holds the box.
    font[0xA0] = font[' '];
    for (const Composite& letter : kComposites) {
        // If a byte were listed twice, the later entry would win silently. High bytes not listed,
        // such as 0x80, keep the box.
        font[letter.byte] = Compose(letter);
    }
    return font;
}

// Evaluated at compile time, so the table does not depend on initialisation order at start-up, and
// an index out of range in the builders stops the build. The functions used here must stay
// constexpr.
constexpr std::array<RasterGlyph, 256> kFont = BuildFont();

}  // namespace

// An unsigned char covers exactly the 256 entries, so no range check is needed; a negative plain
// char converts to its byte, for instance -63 to 0xC1. The reference points into the constant
// table and stays valid for the whole run.
const RasterGlyph& RasterFontGlyph(unsigned char byte) {
    return kFont[byte];
}

}  // namespace planorex
