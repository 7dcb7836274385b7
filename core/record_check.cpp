// The finite-reals check of a record image, by class.
#include "core/record_check.h"

#include <cstring>

#include "core/entity_record.h"

namespace planorex {

namespace {

// `count` reals from body offset `offset`, all finite (exponent not all ones).
bool FiniteRun(const std::uint8_t* body, int offset, int count) {
    for (int i = 0; i < count; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, body + offset + 8 * i, 8);
        if ((bits & 0x7FF0000000000000ULL) == 0x7FF0000000000000ULL) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsFiniteReal(const std::uint8_t* real) {
    return FiniteRun(real, 0, 1);
}

bool HasOnlyFiniteReals(const std::uint8_t* body, int bodySize) {
    switch (body[kKindOffset] & 0xF0) {
        case kClassFlatPoly: {
            std::uint32_t sizeBits;
            std::memcpy(&sizeBits, body + poly::kSize, 4);
            if ((sizeBits & 0x7F800000U) == 0x7F800000U) {
                return false;
            }
            return FiniteRun(body, poly::kVertices, 2 * (body[poly::kLastVertex] + 1));
        }
        case kClassArc:
            return FiniteRun(body, 4, 6);
        case kClassText:
        case kClassAttDef:
            return FiniteRun(body, 4, 5);
        case kClassDim:
            return FiniteRun(body, 4, 11);
        case kClassInsert: {
            const int attCount = body[insert::kAttCount];
            if (insert::kAttPositions + 16 * attCount > bodySize) {
                return false;
            }
            return FiniteRun(body, insert::kScaleX, 3) && FiniteRun(body, insert::kPosition, 2) &&
                   FiniteRun(body, insert::kAttPositions, 2 * attCount);
        }
        case kClassDrawingRef:
            return FiniteRun(body, drawing_ref::kScaleX, 5);
        default:
            return true;  // kept by no one (3-D polylines, bitmap references)
    }
}

}  // namespace planorex
