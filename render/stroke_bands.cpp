// The band queues of a shared redraw and the row-limited thin line they draw their long strokes with.
#include "render/stroke_bands.h"

#include <algorithm>
#include <cstdlib>

#include "platform/raster_store_run.h"

namespace planorex {

namespace {

using i64 = std::int64_t;
__extension__ using i128 = __int128;

i128 FloorDiv(i128 a, i128 b) {
    const i128 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
i128 CeilDiv(i128 a, i128 b) {
    return -FloorDiv(-a, b);
}

}  // namespace

void StrokeBands::Reset(int height) {
    height_ = std::max(height, 0);
    const std::size_t count = (static_cast<std::size_t>(height_) + kBandRows - 1) >> kBandShift;
    bands_.resize(count);
    for (std::vector<BandStroke>& band : bands_) {
        band.clear();
    }
    lines_.clear();
    palette_.clear();
    paletteCache_.fill(0);
    slot_ = 0;
}

bool StrokeBands::FindColour(Colour colour) {
    auto found = std::find(palette_.begin(), palette_.end(), colour);
    if (found == palette_.end()) {
        if (palette_.size() == kPaletteSize) {
            return false;
        }
        palette_.push_back(colour);
        found = palette_.end() - 1;
    }
    slot_ = static_cast<std::uint32_t>(found - palette_.begin());
    paletteCache_[(colour * 2654435761u) >> 26] = static_cast<std::uint16_t>(slot_ + 1);
    return true;
}

std::size_t StrokeBands::Total() const {
    std::size_t total = 0;
    for (const std::vector<BandStroke>& band : bands_) {
        total += band.size();
    }
    return total;
}

void StrokeBands::Line(PixelPoint a, PixelPoint b) {
    const int top = std::max(std::min(a.y, b.y), 0);
    const int bottom = std::min(std::max(a.y, b.y), height_ - 1);
    if (top > bottom) {
        return;
    }
    const auto number = static_cast<std::uint32_t>(lines_.size());
    lines_.push_back({a, b});
    for (int band = top >> kBandShift; band <= bottom >> kBandShift; ++band) {
        bands_[static_cast<std::size_t>(band)].push_back({number, kLineEntry << 18 | slot_});
    }
}

void StrokeBands::DrawBand(std::uint32_t* pixels, int width, int height, const std::int32_t* table,
                           int places, int band, std::size_t from, std::size_t to) const {
    // Pixels are words as colours are: kept in locals, what the loop reads is not read again after
    // every store.
    const BandStroke* __restrict s = bands_[static_cast<std::size_t>(band)].data();
    const Colour* __restrict palette = palette_.data();
    const std::int32_t* __restrict offsets = table;
    const int top = band << kBandShift;
    const int bottom = std::min(top + kBandRows, height) - 1;
    for (std::size_t i = from; i < to; ++i) {
        const std::uint32_t packed = s[i].packed;
        const std::uint32_t entry = packed >> 18;
        const Colour colour = palette[packed & 255];
        if (entry == kLineEntry) [[unlikely]] {
            const LineEnds& line = lines_[s[i].first];
            ThinLineInRows(pixels, width, height, line.a, line.b, colour, top, bottom);
            continue;
        }
        const std::int32_t* o = offsets + static_cast<std::size_t>(entry) * static_cast<std::size_t>(places) +
                                ((packed >> 13) & 31);
        StoreRun(pixels + s[i].first, o, (packed >> 8) & 31, colour);
    }
}

// The canvas's thin line: it steps along its major axis; pixel i (0 <= i < n) has the minor offset
// k(i) = floor((2·i·m + n − bias) / 2n), ties going to the smaller y and the larger x. The steps that
// fall into the columns of the canvas and the rows top..bottom are found from both axes first.
void ThinLineInRows(std::uint32_t* pixels, int width, int height, PixelPoint a, PixelPoint b, Colour colour,
                    int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, height - 1);
    if (top > bottom || width <= 0) {
        return;
    }
    const i64 dx = i64{b.x} - a.x;
    const i64 dy = i64{b.y} - a.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const i64 n = xMajor ? std::llabs(dx) : std::llabs(dy);
    const i64 m = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 bias = xMajor ? (minorSign > 0 ? 1 : 0) : (minorSign > 0 ? 0 : 1);
    const i64 major0 = xMajor ? a.x : a.y;
    const i64 minor0 = xMajor ? a.y : a.x;
    const i64 majorLow = xMajor ? 0 : top;
    const i64 majorHigh = xMajor ? width - 1 : bottom;
    const i64 minorLow = xMajor ? top : 0;
    const i64 minorHigh = xMajor ? bottom : width - 1;

    i64 first = 0;
    i64 last = n - 1;
    if (majorSign > 0) {
        first = std::max(first, majorLow - major0);
        last = std::min(last, majorHigh - major0);
    } else {
        first = std::max(first, major0 - majorHigh);
        last = std::min(last, major0 - majorLow);
    }
    if (first > last) {
        return;
    }
    const i64 kMin = minorSign > 0 ? minorLow - minor0 : minor0 - minorHigh;
    const i64 kMax = minorSign > 0 ? minorHigh - minor0 : minor0 - minorLow;
    if (kMax < 0 || kMin > m) {
        return;
    }
    // The ends are ints, so n and m are below 2^33 and their products below 2^67.
    if (m > 0) {
        const i128 twoN = i128{2} * n;
        const i128 twoM = i128{2} * m;
        if (kMin > 0) {
            first = std::max<i64>(first, static_cast<i64>(CeilDiv(twoN * kMin - n + bias, twoM)));
        }
        if (kMax < m) {
            last = std::min<i64>(last, static_cast<i64>(FloorDiv(twoN * (kMax + 1) - n + bias - 1, twoM)));
        }
        if (first > last) {
            return;
        }
    }
    const i128 numerator = i128{2} * first * m + n - bias;
    const i64 k = static_cast<i64>(numerator / (i128{2} * n));
    i64 rem = static_cast<i64>(numerator - i128{k} * 2 * n);
    i64 major = major0 + majorSign * first;
    i64 minor = minor0 + minorSign * k;
    for (i64 i = first; i <= last; ++i) {
        const i64 x = xMajor ? major : minor;
        const i64 y = xMajor ? minor : major;
        pixels[y * width + x] = colour;
        rem += 2 * m;
        if (rem >= 2 * n) {
            rem -= 2 * n;
            minor += minorSign;
        }
        major += majorSign;
    }
}

}  // namespace planorex
