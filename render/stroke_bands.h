// Screen strokes of one part of a shared redraw: queued per band of rows, in the part's own queues,
// and drawn into the canvas's pixels later, band by band, in the order of the parts. Short strokes
// are looked up in the tables of ExtendedLineTables; a longer or clipped one is kept as its line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace planorex {

// A queued stroke: the offsets [first place, first place + count) of table entry `entry` from pixel
// `first`, in the colour of palette slot `slot`; or, with the entry kLineEntry, line number `first`
// of the queue's lines.
struct BandStroke {
    std::uint32_t first;
    std::uint32_t packed;  // entry << 18 | first place << 13 | count << 8 | slot
};

class StrokeBands {
  public:
    // Bands of 32 rows: a looked-up stroke (at most 24 rows) reaches into the next band at most.
    static constexpr int kBandShift = 5;
    static constexpr int kBandRows = 1 << kBandShift;
    static constexpr std::uint32_t kLineEntry = 0x3FFF;

    // Empty bands for a canvas `height` rows high; what the queues held before keeps its room.
    void Reset(int height);
    int BandCount() const { return static_cast<int>(bands_.size()); }
    // The colour of the strokes queued from now on (without its top byte, as the canvas's pen takes
    // it); false (and the colour unchanged) when the palette of kPaletteSize colours is full without it.
    bool SetColour(Colour penColour) {
        const Colour colour = penColour & 0xFFFFFF;
        std::uint16_t& cached = paletteCache_[(colour * 2654435761u) >> 26];
        if (cached != 0 && palette_[cached - 1u] == colour) [[likely]] {
            slot_ = cached - 1u;
            return true;
        }
        return FindColour(colour);
    }
    static constexpr std::size_t kPaletteSize = 256;

    // As RasterCanvas::StrokeWriter::Queue: the first `count` offsets of entry `entry` from pixel
    // `first`, lying in rows top..bottom, above[r] of them above row top + r.
    void Queue(std::uint32_t first, std::uint32_t entry, int count, int top, int bottom,
               const std::uint8_t* above) {
        const int band = top >> kBandShift;
        const int lowerBand = bottom >> kBandShift;
        if (band == lowerBand) [[likely]] {
            bands_[static_cast<std::size_t>(band)].push_back(
                {first, (entry << 18) | (static_cast<std::uint32_t>(count) << 8) | slot_});
        } else {
            const int split = above[(lowerBand << kBandShift) - top];
            bands_[static_cast<std::size_t>(band)].push_back(
                {first, (entry << 18) | (static_cast<std::uint32_t>(split) << 8) | slot_});
            bands_[static_cast<std::size_t>(lowerBand)].push_back(
                {first, (entry << 18) | (static_cast<std::uint32_t>(split) << 13) |
                            (static_cast<std::uint32_t>(count - split) << 8) | slot_});
        }
    }
    // A thin solid line from a up to (not including) b, as the canvas's Line draws it, queued in
    // every band it may reach.
    void Line(PixelPoint a, PixelPoint b);

    std::size_t Size(int band) const { return bands_[static_cast<std::size_t>(band)].size(); }
    // All strokes queued so far: the sum of the sizes.
    std::size_t Total() const;

    // Draws strokes [from, to) of band `band` into the pixels of a width x height canvas, whose
    // looked-up strokes index `table` (`places` offsets an entry).
    void DrawBand(std::uint32_t* pixels, int width, int height, const std::int32_t* table, int places,
                  int band, std::size_t from, std::size_t to) const;

  private:
    struct LineEnds {
        PixelPoint a;
        PixelPoint b;
    };
    bool FindColour(Colour colour);

    std::vector<std::vector<BandStroke>> bands_;
    std::vector<LineEnds> lines_;
    int height_ = 0;
    std::vector<Colour> palette_;
    std::array<std::uint16_t, 64> paletteCache_{};  // by a hash of the colour: its slot + 1, or 0
    std::uint32_t slot_ = 0;
};

// The pixels in rows top..bottom of the thin solid line from a up to (not including) b that the
// raster canvas's Line lights in the copy mode, set to colour: every band of a line drawn this way
// gives the line.
void ThinLineInRows(std::uint32_t* pixels, int width, int height, PixelPoint a, PixelPoint b, Colour colour,
                    int top, int bottom);

}  // namespace planorex
