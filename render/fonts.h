// The in-memory fonts: 17 font slots (texts use 0..15, line-type symbols use 16), each filled from
// its font file beside the program on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace planorex {

constexpr int kFontSlotCount = 17;
constexpr int kSymbolFont = 16;
constexpr int kFirstGlyphCode = 32;
constexpr int kLastPossibleCode = 255;
// Point numbers run 0..32000; a font with more points is refused.
constexpr int kMaxFontPoints = 32000;
constexpr std::uint8_t kPenUp = 0x80;

// Font kinds: strokes, contours filled with hatch pattern 1, contours filled solid (pattern 30).
constexpr int kStrokeFont = 0;
constexpr int kHatchedFont = 1;
constexpr int kSolidFont = 2;

struct GlyphIndexEntry {
    std::uint16_t first = 0;  // number of the glyph's first point
    std::uint8_t width = 0;   // largest x of its points without the pen-up bit
};

struct FontSlot {
    std::uint8_t yMin = 0;
    std::uint8_t yMax = 255;
    std::uint8_t xMin = 0;
    std::uint8_t xMax = 127;
    std::uint8_t kind = kStrokeFont;
    std::uint8_t lastCode = kFirstGlyphCode - 1;  // 31: no glyph at all
    // Entry c - 32 for each code 32..lastCode, then one more whose `first` is the point count, so
    // that the points of code c are index[c - 32].first .. index[c - 31].first - 1.
    std::vector<GlyphIndexEntry> index;
    // Two bytes per point: x (bit 7 set for a pen-up move), y.
    std::vector<std::uint8_t> points;

    bool HasGlyph(int code) const { return code >= kFirstGlyphCode && code <= lastCode; }
    int Width(int code) const { return index[code - kFirstGlyphCode].width; }
    int FirstPoint(int code) const { return index[code - kFirstGlyphCode].first; }
    int EndPoint(int code) const { return index[code - kFirstGlyphCode + 1].first; }
};

struct RenderState;

// Turns one contour of a text into an entity with the current properties: a polyline when
// hatchPattern is 0 (two points make a line), else a hatch with that pattern and the current hatch
// scale. In collect mode it stays in the drawing; in draw mode it is drawn at once and removed.
// False when it could not be allocated (the text stops).
using TextContourHook = bool (*)(RenderState& state, bool collect, const double* xy, int count,
                                 int hatchPattern);

// The fonts whose file was not there (or not readable) when last looked for, in one program folder:
// they are not looked for again until the folder changes, the program changes a file (FileChangeCount)
// or the folder's modification stamp (looked at every kFolderCheckInterval at most) changes.
struct MissingFonts {
    static constexpr std::int64_t kFolderCheckInterval = 20'000'000;  // nanoseconds
    std::uint32_t mask = 0;                                           // bit n: font n was missing
    std::string folder;
    std::uint64_t fileChanges = 0;
    std::int64_t folderStamp = -1;
    std::int64_t lastFolderCheck = 0;  // steady clock, nanoseconds
};

struct FontSet {
    std::array<FontSlot, kFontSlotCount> slots;
    std::uint32_t loadedMask = 0;  // bit n set once font n is loaded
    MissingFonts missing;
    // 0.75 x the length of the last text drawn glyph by glyph; the dimension drawing reads it.
    double lastTextLength = 0.0;
    // Installed by the entity creation; until then contours go out as their segments (DrawLine,
    // or line entities when collecting).
    TextContourHook emitContour = nullptr;

    bool Loaded(int n) const { return n >= 0 && n < kFontSlotCount && (loadedMask >> n & 1u) != 0; }
};

// "3.QVF" for font 3.
inline std::string FontFileName(int n) {
    return std::to_string(n) + ".QVF";
}

// Reads font n from the program directory (stored form, ending with a backslash) into its slot.
// A missing, unreadable or malformed file leaves the slot empty and reports false, without a
// message.
bool LoadFont(FontSet& fonts, const std::string& programDirectory, int n);

// LoadFont unless font n is loaded already, or was missing when last looked for and nothing has
// changed since (MissingFonts).
bool EnsureFont(FontSet& fonts, const std::string& programDirectory, int n);

}  // namespace planorex
