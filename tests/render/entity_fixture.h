// Entity records built in the test, and a fresh program drawing them on a raster canvas.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/entity_record.h"
#include "core/entity_store.h"
#include "platform/file_layer.h"
#include "platform/raster_canvas.h"
#include "render/entity_draw.h"
#include "tests/render/render_fixture.h"

namespace planorex::test {

// A record body: the header, then the bytes the class needs.
class Body {
  public:
    explicit Body(std::uint8_t entityClass, int layer = 0, int colour = 0, int width = 0) {
        // Four header bytes in the order class, layer, colour, width. Each value is cut to 8 bits,
        // so 256 would become 0.
        bytes_ = {entityClass, static_cast<std::uint8_t>(layer), static_cast<std::uint8_t>(colour),
                  static_cast<std::uint8_t>(width)};
    }
    // The writers append and return the body itself, so a chain of calls spells out the record's
    // layout in order; swapping two calls moves the fields.
    Body& Byte(int v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Body& Bytes(int n, int v = 0) {
        bytes_.insert(bytes_.end(), static_cast<std::size_t>(n), static_cast<std::uint8_t>(v));
        return *this;
    }
    Body& Real(double v) {
        std::uint8_t b[8];
        StoreReal(b, v);
        bytes_.insert(bytes_.end(), b, b + 8);
        return *this;
    }
    Body& Float(float v) {
        std::uint8_t b[4];
        StoreFloat(b, v);
        bytes_.insert(bytes_.end(), b, b + 4);
        return *this;
    }
    Body& Str(const std::string& s) {
        // The length takes one byte, so a string may have up to 255 characters. A longer one would
        // store its length modulo 256 and still append all its characters.
        bytes_.push_back(static_cast<std::uint8_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    Body& Append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    // The body stays unchanged, so one can make several records. A record made this way is in no
    // list: the caller links it, hangs it into a block or frees it.
    EntityRecord* Make(ProgramState& state) const {
        return MakeRecord(state.store, state.values, bytes_.data(), static_cast<int>(bytes_.size()));
    }
    // Made and linked at the head of the entity list.
    EntityRecord* Link(ProgramState& state) const {
        EntityRecord* record = Make(state);
        LinkNew(state.store, record);
        return record;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

inline Body PolyBody(std::vector<Point2> points, int layer = 0, int colour = 0, int style = 1, float size = 0,
                     int lineType = 0) {
    Body body(kClassFlatPoly, layer, colour);
    // Stores the number of points less one, so a single point gives 0. At least one point is
    // needed: an empty list would store 255 with no coordinates behind it.
    body.Float(size).Byte(0).Byte(lineType).Byte(style).Byte(static_cast<int>(points.size()) - 1);
    for (const Point2& p : points) {
        body.Real(p.x).Real(p.y);
    }
    return body;
}

inline Body ArcBody(Point2 c, Point2 s, Point2 e, int layer = 0, int colour = 0, int lineStyle = 1) {
    Body body(kClassArc, layer, colour);
    // Centre, start and end, the arc running counter-clockwise from start to end. The radius is
    // not stored but follows from the points.
    body.Real(c.x).Real(c.y).Real(s.x).Real(s.y).Real(e.x).Real(e.y).Bytes(3).Byte(lineStyle);
    return body;
}

inline Body CircleBody(Point2 c, double r, int layer = 0, int colour = 0) {
    // Equal start and end points at angle zero stand for the full circle.
    return ArcBody(c, {c.x + r, c.y}, {c.x + r, c.y}, layer, colour);
}

inline Body TextBody(const std::string& text, Point2 p, double height, int justify = 0, int layer = 0,
                     int colour = 0) {
    Body body(kClassText, layer, colour);
    // The height goes in twice, for the two size values of a text, followed by the angle 0. The
    // justification byte also carries the font from bit 4 up.
    body.Real(p.x).Real(p.y).Real(height).Real(height).Real(0).Bytes(3).Byte(justify).Str(text);
    return body;
}

// An attribute definition; attFlags 1 = variable, 0 = constant, 0x80 = invisible.
inline Body AttDefBody(const std::string& tag, const std::string& value, int attFlags, Point2 p,
                       double height, int layer = 0) {
    Body body(kClassAttDef, layer);
    // Begins like a text body with justification 0, but the string is replaced by the area that
    // PackAttDef fills with tag, value, prompt and flags.
    body.Real(p.x).Real(p.y).Real(height).Real(height).Real(0).Bytes(3).Byte(0);
    std::vector<std::uint8_t> area;
    PackAttDef(tag, value, "prompt", static_cast<std::uint16_t>(attFlags), area);
    body.Append(area);
    return body;
}

struct InsertFields {
    Point2 position;
    double scaleX = 1, scaleY = 1, angle = 0;
    int layer = 0, colour = 0, width = 0;
    // Positions and values belong together by index, so both lists need the same length; the count
    // in the body is taken from the positions.
    std::vector<Point2> attPositions;
    std::vector<std::string> attValues;
};

inline Body InsertBody(const BlockDef& block, const InsertFields& fields) {
    Body body(kClassInsert, fields.layer, fields.colour, fields.width);
    body.Real(fields.scaleX).Real(fields.scaleY).Real(fields.angle);
    std::uint8_t id[4];
    StoreU32(id, block.id);
    for (std::uint8_t b : id) {
        body.Byte(b);
    }
    // All attribute positions come before the first value, not in pairs.
    body.Bytes(3).Byte(static_cast<int>(fields.attPositions.size()));
    body.Real(fields.position.x).Real(fields.position.y);
    for (const Point2& p : fields.attPositions) {
        body.Real(p.x).Real(p.y);
    }
    for (const std::string& v : fields.attValues) {
        body.Str(v);
    }
    return body;
}

inline Body DrawingRefBody(const std::string& fileName, Point2 position, double scale = 1, double angle = 0,
                           int layer = 0, int colour = 0) {
    Body body(kClassDrawingRef, layer, colour);
    // The one scale is written for both axes, so these references are not stretched.
    body.Real(scale).Real(scale).Real(angle).Real(position.x).Real(position.y).Str(fileName);
    return body;
}

// A block with the given members (in member order) at the front of the block list.
inline BlockDef* AddBlock(ProgramState& state, const std::string& name, Point2 base,
                          const std::vector<Body>& members) {
    BlockDef* block = NewBlock(state.store, state.values, name, base);
    // The tail keeps the members in the given order: the first is hung on the block, each later
    // one on its predecessor. They belong to the block and do not enter the entity list.
    EntityRecord* tail = nullptr;
    for (const Body& member : members) {
        EntityRecord* record = member.Make(state);
        (tail == nullptr ? block->entities : tail->next) = record;
        tail = record;
    }
    // The old front must be saved in the new block before the list head is moved, or the rest of
    // the list would be lost.
    block->next = state.store.blocks;
    state.store.blocks = block;
    return block;
}

constexpr Colour kGrey = 0x808080;  // the background, colour 0

// A program drawing with the real entity drawing on a width x height raster canvas at scale 1 with
// the origin in the bottom-left corner: world (x, y) is pixel (x, height - 1 - y).
struct RasterProgram {
    RenderProgram program;
    // Refers into the program above it. Members are initialised in the order they are declared, so
    // the program has to come first.
    ProgramState& state = *program;
    RasterCanvas raster;

    explicit RasterProgram(int width = 100, int height = 100)
        : program(width, height), raster(width, height) {
        // The background must be painted before any drawing, because Lit and Picture tell drawn
        // pixels by their difference from colour 0.
        raster.Clear(state.values.ColourValue(0));
        // The state keeps pointers to this object's raster for both the screen and the current
        // output, so they are valid as long as the object stays in place.
        state.screenCanvas = &raster;
        state.output.canvas = &raster;
        InstallEntityDrawing(state);
        state.programDirectory = StoredName(PLANOREX_DATA_DIR) + "\\";
        RecomputeView(state);
    }
    // Pixel rows count from the top and world y from the bottom: at height 100, world y 5 is row
    // 99 - 5 = 94.
    Colour At(int x, int worldY) const { return raster.GetPixel(x, raster.Height() - 1 - worldY); }
    planorex::Colour ColourOf(int index) const { return state.values.ColourValue(index); }
    // Pixels that are not the background.
    int Lit() const {
        int n = 0;
        for (std::uint32_t p : raster.Pixels()) {
            n += p != state.values.ColourValue(0) ? 1 : 0;
        }
        return n;
    }
    // Rows of world y from top to bottom between x0..x1: '#' lit, '.' background.
    std::string Picture(int x0, int y0, int x1, int y1) const {
        std::string text;
        // Both ends are included, so 16 to 24 gives nine rows of nine characters, each row closed
        // by a newline, the last one too.
        for (int y = y1; y >= y0; --y) {
            for (int x = x0; x <= x1; ++x) {
                text += At(x, y) == state.values.ColourValue(0) ? '.' : '#';
            }
            text += '\n';
        }
        return text;
    }
};

}  // namespace planorex::test
