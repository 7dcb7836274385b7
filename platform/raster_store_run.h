// One run of pixel stores in the copy mode, shared by the canvas's stroke queue and the band queues
// of the shared redraw: the same unrolled stores, so that both draw a stroke alike and as fast.
#pragma once

#include <cstdint>

namespace planorex {

// The first count (0..31) offsets of o from first, in the copy mode: one store each, entered by the
// count.
inline void StoreRun(std::uint32_t* first, const std::int32_t* o, unsigned count, std::uint32_t colour) {
    switch (count) {
#define PLANOREX_STORE(k)     \
    case k + 1:               \
        first[o[k]] = colour; \
        [[fallthrough]];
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

}  // namespace planorex
