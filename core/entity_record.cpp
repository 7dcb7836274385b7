// Sizes and type names of entity records.
#include "core/entity_record.h"

namespace planorex {

namespace {

// Walks `count` short strings starting at `offset`; 0 when one would run past `available`.
int WalkStrings(const std::uint8_t* body, int offset, int count, int available) {
    // Each length byte is checked before it is read, but the last string may still end beyond
    // `available`; callers pass the result through Fits to catch that.
    for (int i = 0; i < count; ++i) {
        if (offset >= available) {
            return 0;
        }
        offset += 1 + body[offset];
    }
    return offset;
}

// `size` when the fixed part up to `needed` bytes is there and the whole fits, else 0.
int Fits(int size, int available) {
    return size <= available ? size : 0;
}

// Size of a body that ends in one short string whose length byte is at `offset`.
int WithTrailingString(const std::uint8_t* body, int offset, int available) {
    if (offset >= available) {
        return 0;
    }
    return Fits(offset + 1 + body[offset], available);
}

}  // namespace

// Compares whole class values, so the flag bits must be masked off first: 0x10 passes, 0x11 does
// not.
bool ValidClass(std::uint8_t entityClass) {
    switch (entityClass) {
        case kClassFlatPoly:
        case kClassArc:
        case kClassText:
        case kClassDim:
        case kClassAttDef:
        case kClassSpacePoly:
        case kClassInsert:
        case kClassDrawingRef:
        case kClassBitmapRef:
            return true;
        default:
            return false;
    }
}

int BodySizeWithin(const std::uint8_t* body, int available) {
    if (available < 4) {
        return 0;
    }
    switch (body[kKindOffset] & 0xF0) {
        case kClassFlatPoly:
        case kClassSpacePoly: {
            if (available <= poly::kLastVertex) {
                return 0;
            }
            int vertexSize =
                (body[0] & 0xF0) == kClassFlatPoly ? poly::kFlatVertexSize : poly::kSpaceVertexSize;
            // The byte holds the last index, not the count, so 1 means two vertices: 12 + 16 * 2 =
            // 44 bytes flat, 12 + 24 * 2 = 60 bytes in space.
            return Fits(poly::kVertices + vertexSize * (body[poly::kLastVertex] + 1), available);
        }
        case kClassArc:
            return Fits(arc::kBodySize, available);
        case kClassText:
            return WithTrailingString(body, text::kText, available);
        case kClassDim:
            return WithTrailingString(body, dim::kText, available);
        case kClassDrawingRef:
            return WithTrailingString(body, drawing_ref::kFileName, available);
        case kClassBitmapRef:
            return WithTrailingString(body, bitmap_ref::kFileName, available);
        case kClassAttDef: {
            int end = WalkStrings(body, text::kStrings, 3, available);
            // Two more bytes follow the strings, so three empty ones give 48 + 3 + 2 = 53. The
            // zero test keeps a failed walk from becoming a size of 2.
            return end == 0 ? 0 : Fits(end + 2, available);
        }
        case kClassInsert: {
            if (available <= insert::kAttCount) {
                return 0;
            }
            int count = body[insert::kAttCount];
            // The strings start behind the position table, which grows with the count: two
            // attributes put them at 52 + 16 * 2 = 84. An image that ends inside the table fails
            // at the first length byte.
            int end = WalkStrings(body, insert::kAttPositions + 16 * count, count, available);
            return end == 0 ? 0 : Fits(end, available);
        }
        default:
            return 0;
    }
}

int BodySize(const EntityRecord& record) {
    // The limit only satisfies the shared walk. The longest image the length bytes can describe,
    // an insert with 255 attributes, takes 52 + 255 * 16 + 255 * 256 = 69412 bytes, well below 1
    // << 20.
    return BodySizeWithin(record.body(), 1 << 20);
}

int RecordSize(const EntityRecord& record) {
    int body = BodySize(record);
    return body == 0 ? 0 : body + kRecordOverhead;
}

bool IsHatch(const EntityRecord& record) {
    std::uint8_t c = record.entityClass();
    // The class is tested first because bytes 10 and 11 belong to other fields in the other
    // classes.
    return (c == kClassFlatPoly || c == kClassSpacePoly) && (record.Byte(poly::kStyle) >> 3) != 0 &&
           record.Byte(poly::kLastVertex) >= 2;
}

bool IsCircle(const EntityRecord& record) {
    // The caller must know that this is an arc. Comparing bytes instead of reals means that 0.0
    // and -0.0 count as different, which makes the record an arc and not a circle.
    return std::memcmp(record.body() + arc::kStart, record.body() + arc::kEnd, 16) == 0;
}

std::string_view EntityTypeName(const EntityRecord& record) {
    switch (record.entityClass()) {
        case kClassFlatPoly:
        case kClassSpacePoly: {
            bool space = record.entityClass() == kClassSpacePoly;
            int last = record.Byte(poly::kLastVertex);
            if (last == 0) {
                return space ? "3Dpoint" : "point";
            }
            if (last == 1) {
                return space ? "3Dline" : "line";
            }
            if (IsHatch(record)) {
                return space ? "3Dhatch" : "hatch";
            }
            return space ? "3Dpline" : "pline";
        }
        case kClassArc:
            return IsCircle(record) ? "circle" : "arc";
        case kClassText:
            return "text";
        case kClassDim:
            return "dim";
        case kClassAttDef:
            return "atrdef";
        case kClassInsert:
            return "insert";
        case kClassDrawingRef:
            return "qvdref";
        case kClassBitmapRef:
            return "bmref";
        default:
            return {};
    }
}

}  // namespace planorex
