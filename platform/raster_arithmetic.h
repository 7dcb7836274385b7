// The integer arithmetic and the inverting rule shared by the files of the raster canvas: exact
// division rounded either way, the colour bits of a pixel and the range of plain 64-bit work.
#pragma once

#include <cstdint>

#include "platform/canvas.h"

namespace planorex::raster {

using i64 = std::int64_t;
using i128 = __int128;

constexpr Colour kColourMask = 0xFFFFFF;

inline std::uint32_t Inverted(std::uint32_t pixel, Colour colour) {
    return ~(pixel ^ colour) & kColourMask;
}

// Division rounding towards minus and plus infinity; the divisor is positive.
template <typename T>
T FloorDiv(T a, T b) {
    T q = a / b;
    if (a % b != 0 && a < 0) {
        --q;
    }
    return q;
}

template <typename T>
T CeilDiv(T a, T b) {
    T q = a / b;
    if (a % b != 0 && a > 0) {
        ++q;
    }
    return q;
}

// Wide pens work in doubled coordinates so that the half-pixel centre of even widths is exact; their
// ends and polygon vertices within this range need no clipping or 128-bit products.
constexpr i64 kWideSafeRange = i64{1} << 28;

}  // namespace planorex::raster
