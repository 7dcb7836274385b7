// A running checksum of pictures (FNV-1a over the bytes of each pixel), for tests that compare what
// is drawn now with the pictures of an earlier version.
#pragma once

#include <cstdint>

#include "platform/raster_canvas.h"

namespace planorex::testing {

class PictureSum {
  public:
    void Add(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            sum_ = (sum_ ^ ((value >> (8 * i)) & 0xFF)) * 1099511628211ull;
        }
    }
    void Add(const RasterCanvas& canvas) {
        for (std::uint32_t pixel : canvas.Pixels()) {
            Add(pixel);
        }
    }
    std::uint64_t Value() const { return sum_; }

  private:
    std::uint64_t sum_ = 14695981039346656037ull;
};

}  // namespace planorex::testing
