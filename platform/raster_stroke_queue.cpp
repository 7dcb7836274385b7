// The queue of short strokes of the raster canvas: strokes kept per band of rows and drawn band by
// band from their table of offsets, with the colours they use in slots.
#include <algorithm>

#include "platform/raster_canvas.h"
#include "platform/raster_store_run.h"

namespace planorex {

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
