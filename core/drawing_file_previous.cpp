// The entity bodies of drawing files of the previous version: old line styles and attribute flags
// mapped to current ones, and each class's old layout spliced into the current one.
#include "core/drawing_file_previous.h"

#include <array>
#include <cstring>

#include "core/entity_record.h"
#include "core/system_values.h"

namespace planorex {

namespace {

constexpr int kRealPointSize = 1321;
constexpr int kRealHatchScale = 1322;

// Old line styles to current ones.
std::uint8_t MapOldStyle(int style) {
    static constexpr std::array<std::uint8_t, 8> kMap = {0, 3, 2, 2, 4, 4, 5, 1};
    return style >= 0 && style <= 7 ? kMap[static_cast<std::size_t>(style)] : 0;
}

std::uint16_t ConvertOldAttFlags(int v) {
    std::uint16_t flags = 0;
    if (v >= 0x80) {
        flags = 0x80;
        v -= 0x80;
    }
    if (v == 0) {
        return flags;
    }
    if (v <= 0x50) {
        return static_cast<std::uint16_t>(flags + v);
    }
    int w = v - 0x51;
    int n = w & 0x0F;
    flags = static_cast<std::uint16_t>(flags + 0x7F);
    flags = static_cast<std::uint16_t>(flags | (n << 8));
    if (w > 15) {
        flags = static_cast<std::uint16_t>(flags | (n << 12));
    }
    return flags;
}

}  // namespace

// Extra in-memory bytes of an old body by class; 0 for a class an old file may not hold there.
int OldClassGrowth(std::uint8_t entityClass, bool drawingEntity) {
    switch (entityClass) {
        case kClassFlatPoly:
        case kClassSpacePoly:
            return 6;
        case kClassArc:
        case kClassText:
        case kClassDim:
        case kClassInsert:
            return 4;
        case kClassAttDef:
            return 5;
        case kClassDrawingRef:
            return drawingEntity ? 1 : 0;
        case kClassBitmapRef:
            return drawingEntity ? 3 : 0;
        default:
            return 0;
    }
}

// Converts an old body (oldLength bytes) into a current body at `out` (room for kMaxBodySize
// bytes); the new length, or 0 when the old body is too short for its class.
int ConvertOldBody(const std::uint8_t* old, int oldLength, std::uint8_t* out, SystemValues& values) {
    if (oldLength < 3) {
        return 0;
    }
    std::uint8_t entityClass = old[0] & 0xF0;
    out[kKindOffset] = entityClass;
    out[kLayerOffset] = old[1];
    out[kColourOffset] = old[2];
    out[kWidthOffset] = (old[0] & 0x04) != 0 ? 3 : 1;
    // Most classes: the old bytes from 3 on, with `gap` zero bytes inserted before old offset `split`.
    auto spliced = [&](int split, int gap) -> int {
        if (oldLength < split || 4 + (oldLength - 3) + gap > kMaxBodySize) {
            return 0;
        }
        std::memcpy(out + 4, old + 3, static_cast<std::size_t>(split - 3));
        std::memset(out + 4 + (split - 3), 0, static_cast<std::size_t>(gap));
        std::memcpy(out + 4 + (split - 3) + gap, old + split, static_cast<std::size_t>(oldLength - split));
        return oldLength + 1 + gap;
    };
    switch (entityClass) {
        case kClassFlatPoly:
        case kClassSpacePoly: {
            constexpr int kOldVertices = 6;
            if (oldLength < kOldVertices || oldLength + 6 > kMaxBodySize) {
                return 0;
            }
            std::uint8_t style = old[3];
            int lastVertex = old[5];
            float size = 0.0f;
            if (entityClass == kClassSpacePoly) {
                size = static_cast<float>(values.Real(kRealHatchScale));
            } else if (lastVertex == 0) {
                size = static_cast<float>(values.Real(kRealPointSize));
                style = static_cast<std::uint8_t>(values.Integer(kCurrentPointStyle));
            } else {
                if (lastVertex > 1 && style > 7) {
                    size = static_cast<float>(values.Real(kRealHatchScale));
                }
                style = static_cast<std::uint8_t>((style & 0xF8) | MapOldStyle(style & 7));
            }
            StoreFloat(out + poly::kSize, size);
            out[poly::kReserved] = 0;
            out[poly::kLineType] = old[4];
            out[poly::kStyle] = style;
            out[poly::kLastVertex] = old[5];
            std::memcpy(out + poly::kVertices, old + kOldVertices,
                        static_cast<std::size_t>(oldLength - kOldVertices));
            return oldLength + 6;
        }
        case kClassArc: {
            int length = spliced(51, 3);
            if (length != 0) {
                out[arc::kLineStyle] = MapOldStyle(out[arc::kLineStyle]);
            }
            return length;
        }
        case kClassText:
            return spliced(43, 3);
        case kClassDim:
            return spliced(91, 3);
        case kClassInsert:
            return spliced(31, 3);
        case kClassDrawingRef:
            return spliced(3, 0);
        case kClassBitmapRef:
            return spliced(7, 2);
        case kClassAttDef: {
            // The three strings, then one flags byte that becomes the two-byte attFlags.
            int offset = 44;
            for (int i = 0; i < 3; ++i) {
                if (offset >= oldLength) {
                    return 0;
                }
                offset += 1 + old[offset];
            }
            if (offset + 1 != oldLength || oldLength + 5 > kMaxBodySize) {
                return 0;
            }
            int length = spliced(43, 3);  // copies the flags byte too; it is rewritten below
            if (length == 0) {
                return 0;
            }
            StoreU16(out + offset + 4, ConvertOldAttFlags(old[offset]));
            return length + 1;
        }
        default:
            return 0;
    }
}

}  // namespace planorex
