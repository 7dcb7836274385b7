// The queue of short strokes of the raster canvas: strokes kept per band of rows and drawn band by
// band from their table of offsets, with the colours they use in slots.
#include <algorithm>

#include "platform/raster_canvas.h"

namespace planorex {

namespace {

// The first count (1..32) offsets of o from first, in the copy mode.
inline void StoreRun(std::uint32_t* first, const std::int32_t* o, unsigned count, std::uint32_t colour) {
    switch (count) {
#define PLANOREX_STORE(k)     \
    case k + 1:               \
        first[o[k]] = colour; \
        [[fallthrough]];
        PLANOREX_STORE(31)
        PLANOREX_STORE(30)
        PLANOREX_STORE(29)
        PLANOREX_STORE(28)
        PLANOREX_STORE(27)
        PLANOREX_STORE(26)
        PLANOREX_STORE(25)
        PLANOREX_STORE(24)
        PLANOREX_STORE(23)
        PLANOREX_STORE(22)
        PLANOREX_STORE(21)
        PLANOREX_STORE(20)
        PLANOREX_STORE(19)
        PLANOREX_STORE(18)
        PLANOREX_STORE(17)
        PLANOREX_STORE(16)
        PLANOREX_STORE(15)
        PLANOREX_STORE(14)
        PLANOREX_STORE(13)
        PLANOREX_STORE(12)
        PLANOREX_STORE(11)
        PLANOREX_STORE(10)
        PLANOREX_STORE(9)
        PLANOREX_STORE(8)
        PLANOREX_STORE(7)
        PLANOREX_STORE(6)
        PLANOREX_STORE(5)
        PLANOREX_STORE(4)
        PLANOREX_STORE(3)
        PLANOREX_STORE(2)
        PLANOREX_STORE(1)
        PLANOREX_STORE(0)
#undef PLANOREX_STORE
        default:
            break;
    }
}

}  // namespace

void RasterCanvas::PrepareBands(const std::vector<std::int32_t>& table, int places, int tableWidth) {
    DrawQueued();
    strokeTable_ = table;
    strokePlaces_ = places;
    strokeTableWidth_ = tableWidth;
    const std::size_t count = (static_cast<std::size_t>(height_) + kBandRows - 1) >> kBandShift;
    if (bandCounts_.size() != count) {
        bandCounts_.assign(count, 0);
        queue_.resize(count * kBandStride);
    }
}

std::uint32_t RasterCanvas::ColourSlot(Colour colour) {
    slotPen_ = colour;
    slotValid_ = true;
    std::uint16_t& cached = slotCache_[(colour * 2654435761u) >> 26];
    if (cached != 0 && slotColours_[cached - 1u] == colour) {
        return cached - 1u;
    }
    auto found = std::find(slotColours_.begin(), slotColours_.end(), colour);
    if (found == slotColours_.end()) {
        if (slotColours_.size() == kColourSlots) {
            DrawQueued();
            slotColours_.clear();
            slotCache_.fill(0);
        }
        slotColours_.push_back(colour);
        found = slotColours_.end() - 1;
    }
    const auto slot = static_cast<std::uint32_t>(found - slotColours_.begin());
    slotCache_[(colour * 2654435761u) >> 26] = static_cast<std::uint16_t>(slot + 1);
    return slot;
}

void RasterCanvas::DrawBand(int band) {
    std::uint32_t& queued = bandCounts_[static_cast<std::size_t>(band)];
    std::uint32_t* pixels = pixels_.data();
    const std::int32_t* table = strokeTable_.data();
    const std::size_t places = static_cast<std::size_t>(strokePlaces_);
    const Colour* colours = slotColours_.data();
    const QueuedStroke* s = queue_.data() + static_cast<std::size_t>(band) * kBandStride;
    const QueuedStroke* end = s + queued;
    for (; s != end; ++s) {
        const std::uint32_t packed = s->packed;
        const std::int32_t* o = table + (packed >> 18) * places + ((packed >> 13) & 31);
        StoreRun(pixels + s->first, o, (packed >> 8) & 31, colours[packed & 255]);
    }
    queued = 0;
}

void RasterCanvas::DrawAllQueued() {
    for (std::size_t band = 0; band < bandCounts_.size(); ++band) {
        if (bandCounts_[band] != 0) {
            DrawBand(static_cast<int>(band));
        }
    }
    queued_ = false;
}

void RasterCanvas::DrawQueuedRowsSlow(int top, int bottom) {
    const int last = std::min(bottom >> kBandShift, static_cast<int>(bandCounts_.size()) - 1);
    for (int band = std::max(top, 0) >> kBandShift; band <= last; ++band) {
        if (bandCounts_[static_cast<std::size_t>(band)] != 0) {
            DrawBand(band);
        }
    }
}

}  // namespace planorex
