// The entity record: a `next` link, a 4-byte `tag` and the packed little-endian body image, which is
// also the record's image in a drawing file. Typed views read and write the fields of each class
// straight from the bytes, so the memory image and the file image cannot drift apart.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace planorex {

static_assert(std::endian::native == std::endian::little, "record images are little-endian");

// Entity classes: the high nibble of `kind`.
constexpr std::uint8_t kClassFlatPoly = 0x10;
constexpr std::uint8_t kClassArc = 0x20;
constexpr std::uint8_t kClassText = 0x30;
constexpr std::uint8_t kClassDim = 0x40;
constexpr std::uint8_t kClassAttDef = 0x50;
constexpr std::uint8_t kClassSpacePoly = 0x70;
constexpr std::uint8_t kClassInsert = 0xA0;
constexpr std::uint8_t kClassDrawingRef = 0xE0;
constexpr std::uint8_t kClassBitmapRef = 0xF0;

// Flags: the low nibble of `kind`.
constexpr std::uint8_t kSelected = 0x01;
constexpr std::uint8_t kPrevious = 0x02;
constexpr std::uint8_t kUnusedFlag = 0x04;  // always 0 in memory
constexpr std::uint8_t kErased = 0x08;

// Record sizes count the link and the tag as 4 bytes each: a record's size is its body size + 8.
// The largest record is a 256-vertex flat polyline: body 4108, record 4116.
constexpr int kRecordOverhead = 8;
constexpr int kMaxRecordSize = 4116;
constexpr int kMaxBodySize = kMaxRecordSize - kRecordOverhead;
constexpr int kMaxVertices = 256;

// Common header (body offsets).
constexpr int kKindOffset = 0;
constexpr int kLayerOffset = 1;
constexpr int kColourOffset = 2;
constexpr int kWidthOffset = 3;

// Body offsets by class.
namespace poly {  // FlatPoly and SpacePoly
constexpr int kSize = 4;
constexpr int kReserved = 8;
constexpr int kLineType = 9;
constexpr int kStyle = 10;
constexpr int kLastVertex = 11;
constexpr int kVertices = 12;
constexpr int kFlatVertexSize = 16;
constexpr int kSpaceVertexSize = 24;
}  // namespace poly
namespace arc {
constexpr int kCentre = 4;
constexpr int kStart = 20;
constexpr int kEnd = 36;
constexpr int kLineStyle = 55;
constexpr int kBodySize = 56;
}  // namespace arc
namespace text {  // TextRecord; AttDefRecord shares everything up to `justify`
constexpr int kPosition = 4;
constexpr int kHeight = 20;
constexpr int kCharWidth = 28;
constexpr int kAngle = 36;
constexpr int kJustify = 47;
constexpr int kText = 48;
constexpr int kStrings = 48;  // AttDefRecord: attTag, attDefault, attPrompt, attFlags
}  // namespace text
namespace dim {
constexpr int kFirstPoint = 4;
constexpr int kLineStart = 20;
constexpr int kLineEnd = 36;
constexpr int kSecondPoint = 52;
constexpr int kTextPosition = 68;
constexpr int kValue = 84;
constexpr int kDimFlags = 95;
constexpr int kText = 96;
}  // namespace dim
namespace insert {
constexpr int kScaleX = 4;
constexpr int kScaleY = 12;
constexpr int kAngle = 20;
constexpr int kBlock = 28;
constexpr int kAttCount = 35;
constexpr int kPosition = 36;
constexpr int kAttPositions = 52;
constexpr int kMaxAttributes = 16;
}  // namespace insert
namespace drawing_ref {
constexpr int kScaleX = 4;
constexpr int kScaleY = 12;
constexpr int kAngle = 20;
constexpr int kPosition = 28;
constexpr int kFileName = 44;
}  // namespace drawing_ref
namespace bitmap_ref {
constexpr int kFlagByte = 15;  // bit 2: protected
constexpr std::uint8_t kProtected = 0x04;
constexpr int kFileName = 48;
}  // namespace bitmap_ref

struct Point2 {
    double x = 0;
    double y = 0;
    bool operator==(const Point2&) const = default;
};

// Little-endian loads and stores on a byte image.
inline double LoadReal(const std::uint8_t* p) {
    double v;
    std::memcpy(&v, p, 8);
    return v;
}
inline void StoreReal(std::uint8_t* p, double v) {
    std::memcpy(p, &v, 8);
}
inline float LoadFloat(const std::uint8_t* p) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void StoreFloat(std::uint8_t* p, float v) {
    std::memcpy(p, &v, 4);
}
inline std::uint16_t LoadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline void StoreU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline std::uint32_t LoadU32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void StoreU32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// A record lives in one allocation of exactly kBodyOffset + body size bytes: the link, the tag,
// then the body. Records are made by AllocateRecord (entity_store.h) and never grow.
struct EntityRecord {
    EntityRecord* next;
    std::uint8_t tagBytes[4];
    std::uint8_t bodyStart[4];  // the body continues past the end of the struct

    std::uint8_t* body() { return reinterpret_cast<std::uint8_t*>(this) + kBodyOffsetInRecord; }
    const std::uint8_t* body() const {
        return reinterpret_cast<const std::uint8_t*>(this) + kBodyOffsetInRecord;
    }

    float tag() const { return LoadFloat(tagBytes); }
    void setTag(float v) { StoreFloat(tagBytes, v); }

    std::uint8_t kind() const { return body()[kKindOffset]; }
    void setKind(std::uint8_t v) { body()[kKindOffset] = v; }
    std::uint8_t entityClass() const { return kind() & 0xF0; }
    std::uint8_t flags() const { return kind() & 0x0F; }
    bool Has(std::uint8_t flag) const { return (kind() & flag) != 0; }
    void SetFlag(std::uint8_t flag, bool on) {
        setKind(static_cast<std::uint8_t>(on ? (kind() | flag) : (kind() & ~flag)));
    }
    std::uint8_t layer() const { return body()[kLayerOffset]; }
    void setLayer(std::uint8_t v) { body()[kLayerOffset] = v; }
    std::uint8_t colour() const { return body()[kColourOffset]; }
    void setColour(std::uint8_t v) { body()[kColourOffset] = v; }
    std::uint8_t width() const { return body()[kWidthOffset]; }
    void setWidth(std::uint8_t v) { body()[kWidthOffset] = v; }

    // Raw field access by body offset.
    std::uint8_t Byte(int offset) const { return body()[offset]; }
    void SetByte(int offset, std::uint8_t v) { body()[offset] = v; }
    double Real(int offset) const { return LoadReal(body() + offset); }
    void SetReal(int offset, double v) { StoreReal(body() + offset, v); }
    float Float(int offset) const { return LoadFloat(body() + offset); }
    void SetFloat(int offset, float v) { StoreFloat(body() + offset, v); }
    Point2 PointAt(int offset) const { return {Real(offset), Real(offset + 8)}; }
    void SetPointAt(int offset, Point2 p) {
        SetReal(offset, p.x);
        SetReal(offset + 8, p.y);
    }
    // The short string whose length byte is at `offset`.
    std::string_view ShortString(int offset) const {
        return {reinterpret_cast<const char*>(body() + offset + 1), body()[offset]};
    }

    static constexpr int kBodyOffsetInRecord = 12;
};
static_assert(offsetof(EntityRecord, bodyStart) == EntityRecord::kBodyOffsetInRecord);
constexpr int kBodyOffset = EntityRecord::kBodyOffsetInRecord;

// Body size of the body image at `body`, which holds at least `available` bytes: every length the
// walk meets must stay inside `available`, else the result is 0. An invalid class gives 0.
int BodySizeWithin(const std::uint8_t* body, int available);
// Body size of a record in memory (its image is trusted).
int BodySize(const EntityRecord& record);
// The record's size: body size + link + tag (kRecordOverhead); 0 for an invalid class.
int RecordSize(const EntityRecord& record);

// True for the classes a record may have.
bool ValidClass(std::uint8_t entityClass);

// Poly records: hatch pattern bits set and at least 3 vertices.
bool IsHatch(const EntityRecord& record);
// Arc records: `start` equals `end` byte for byte.
bool IsCircle(const EntityRecord& record);

// The program's own word for the entity type ("point", "line", "pline", "hatch", "circle", "arc",
// "text", "dim", "atrdef", "3Dpoint", ..., "insert", "qvdref", "bmref"); empty for an invalid class.
std::string_view EntityTypeName(const EntityRecord& record);

// Typed views: field names as the records name them, over one record's body image.
struct FlatPolyView {
    EntityRecord* r;
    float size() const { return r->Float(poly::kSize); }
    void setSize(float v) { r->SetFloat(poly::kSize, v); }
    std::uint8_t lineType() const { return r->Byte(poly::kLineType); }
    void setLineType(std::uint8_t v) { r->SetByte(poly::kLineType, v); }
    std::uint8_t style() const { return r->Byte(poly::kStyle); }
    void setStyle(std::uint8_t v) { r->SetByte(poly::kStyle, v); }
    int lineStyle() const { return style() & 7; }
    int hatchPattern() const { return style() >> 3; }
    int lastVertex() const { return r->Byte(poly::kLastVertex); }
    int vertexCount() const { return lastVertex() + 1; }
    Point2 vertex(int i) const { return r->PointAt(poly::kVertices + poly::kFlatVertexSize * i); }
    void setVertex(int i, Point2 p) { r->SetPointAt(poly::kVertices + poly::kFlatVertexSize * i, p); }
};

struct ArcView {
    EntityRecord* r;
    Point2 centre() const { return r->PointAt(arc::kCentre); }
    void setCentre(Point2 p) { r->SetPointAt(arc::kCentre, p); }
    Point2 start() const { return r->PointAt(arc::kStart); }
    void setStart(Point2 p) { r->SetPointAt(arc::kStart, p); }
    Point2 end() const { return r->PointAt(arc::kEnd); }
    void setEnd(Point2 p) { r->SetPointAt(arc::kEnd, p); }
    std::uint8_t lineStyle() const { return r->Byte(arc::kLineStyle); }
    void setLineStyle(std::uint8_t v) { r->SetByte(arc::kLineStyle, v); }
};

// TextRecord, and the common part of AttDefRecord.
struct TextView {
    EntityRecord* r;
    Point2 position() const { return r->PointAt(text::kPosition); }
    void setPosition(Point2 p) { r->SetPointAt(text::kPosition, p); }
    double height() const { return r->Real(text::kHeight); }
    void setHeight(double v) { r->SetReal(text::kHeight, v); }
    double charWidth() const { return r->Real(text::kCharWidth); }
    void setCharWidth(double v) { r->SetReal(text::kCharWidth, v); }
    double angle() const { return r->Real(text::kAngle); }
    void setAngle(double v) { r->SetReal(text::kAngle, v); }
    std::uint8_t justify() const { return r->Byte(text::kJustify); }
    void setJustify(std::uint8_t v) { r->SetByte(text::kJustify, v); }
    std::string_view text() const { return r->ShortString(text::kText); }
};

struct DimView {
    EntityRecord* r;
    Point2 firstPoint() const { return r->PointAt(dim::kFirstPoint); }
    Point2 lineStart() const { return r->PointAt(dim::kLineStart); }
    Point2 lineEnd() const { return r->PointAt(dim::kLineEnd); }
    Point2 secondPoint() const { return r->PointAt(dim::kSecondPoint); }
    Point2 textPosition() const { return r->PointAt(dim::kTextPosition); }
    void setTextPosition(Point2 p) { r->SetPointAt(dim::kTextPosition, p); }
    // The eleven reals in record order: 0..9 the five points, 10 the further value.
    double real(int i) const { return r->Real(dim::kFirstPoint + 8 * i); }
    void setReal(int i, double v) { r->SetReal(dim::kFirstPoint + 8 * i, v); }
    std::uint8_t dimFlags() const { return r->Byte(dim::kDimFlags); }
    void setDimFlags(std::uint8_t v) { r->SetByte(dim::kDimFlags, v); }
    std::string_view text() const { return r->ShortString(dim::kText); }
};

struct InsertView {
    EntityRecord* r;
    double scaleX() const { return r->Real(insert::kScaleX); }
    void setScaleX(double v) { r->SetReal(insert::kScaleX, v); }
    double scaleY() const { return r->Real(insert::kScaleY); }
    void setScaleY(double v) { r->SetReal(insert::kScaleY, v); }
    double angle() const { return r->Real(insert::kAngle); }
    void setAngle(double v) { r->SetReal(insert::kAngle, v); }
    // The block link is held as the block's id (BlockDef::id); BlockOf (blocks.h) resolves it.
    std::uint32_t blockId() const { return LoadU32(r->body() + insert::kBlock); }
    void setBlockId(std::uint32_t id) { StoreU32(r->body() + insert::kBlock, id); }
    int attCount() const { return r->Byte(insert::kAttCount); }
    Point2 position() const { return r->PointAt(insert::kPosition); }
    void setPosition(Point2 p) { r->SetPointAt(insert::kPosition, p); }
    Point2 attPosition(int i) const { return r->PointAt(insert::kAttPositions + 16 * i); }
    void setAttPosition(int i, Point2 p) { r->SetPointAt(insert::kAttPositions + 16 * i, p); }
};

struct DrawingRefView {
    EntityRecord* r;
    double scaleX() const { return r->Real(drawing_ref::kScaleX); }
    void setScaleX(double v) { r->SetReal(drawing_ref::kScaleX, v); }
    double scaleY() const { return r->Real(drawing_ref::kScaleY); }
    void setScaleY(double v) { r->SetReal(drawing_ref::kScaleY, v); }
    double angle() const { return r->Real(drawing_ref::kAngle); }
    void setAngle(double v) { r->SetReal(drawing_ref::kAngle, v); }
    Point2 position() const { return r->PointAt(drawing_ref::kPosition); }
    void setPosition(Point2 p) { r->SetPointAt(drawing_ref::kPosition, p); }
    std::string_view fileName() const { return r->ShortString(drawing_ref::kFileName); }
};

}  // namespace planorex
