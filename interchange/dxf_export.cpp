// DXF export: groups of two CR LF lines, the code right-aligned in three characters; reals in the
// program's number form. Hatches, dimensions and line-typed lines are written as the simple
// entities that the collect mode of their drawing creates.
#include "interchange/dxf_export.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string_view>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/file_failure.h"
#include "core/file_names.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "interchange/dxf_import.h"
#include "platform/safe_save.h"
#include "render/dimension_draw.h"
#include "render/hatch_draw.h"
#include "render/line_type_draw.h"
#include "render/view.h"
#include "render/zoom.h"
#include "script/number_text.h"

namespace planorex {

// Builds the drawing as DXF text in memory and writes it to the file in one call. DxfExport opens
// the file, then calls the Writer's section methods in file order, and each appends its groups to
// Writer::out. Entities go through WriteEntityList to WriteEntity, which writes a record directly
// or lets WriteGenerated replace it by simple pieces. WriteGenerated borrows the live entity list
// and the current settings of the program state, so it has to put both back before it returns. The
// version number taken from the options selects the header text and decides whether vertical text
// alignment is written.
const char* DxfVersionText(int version) {
    switch (version) {
        case 9:
            return "AC1004";
        case 10:
            return "AC1006";
        case 13:
            return "AC1012";
        case 14:
            return "AC1014";
        default:
            return "AC1009";
    }
}

std::string DxfSafeName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A character the code page lacks keeps its escape "\\U+XXXX" in the drawing; written as "U+XXXX".
        if (c == '\\' && name.compare(i, 3, "\\U+") == 0) {
            continue;
        }
        const bool refused = std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos ||
                             static_cast<unsigned char>(c) < 32;
        out.push_back(refused && !(c == '*' && i == 0) ? '_' : c);
    }
    return out;
}

std::string DxfListedName(const std::string& list) {
    const std::size_t open = list.find('/');
    if (open == std::string::npos) {
        return list;
    }
    const std::size_t close = list.find('/', open + 1);
    if (close == std::string::npos || close == open + 1) {
        return list.substr(0, open);
    }
    return list.substr(open + 1, close - open - 1);
}

namespace {

constexpr double kToDegrees = 180 / std::numbers::pi;
// The names of line styles 1..5 when their name variables are empty.
constexpr const char* kDefaultStyleNames[6] = {"CONTINUOUS", "CONTINUOUS", "DASHED",
                                               "DOT",        "DASHDOT",    "DIVIDE"};

class Writer {
  public:
    explicit Writer(EditorState& state)
        : state_(state),
          numberFormat_(state.values.Integer(kNumberFormat)),
          version_((state.values.Integer(kDxfOptions) >> 8) & 0xFF) {}

    std::string out;

    void WriteGroupText(int code, std::string_view text) {
        // The code is padded to three places: 0 becomes two blanks and "0", 62 one blank and "62".
        // Even the longest int with CR LF and the terminator fits the 16 bytes.
        char field[16];
        std::snprintf(field, sizeof field, "%3d\r\n", code);
        out += field;
        out += text;
        out += "\r\n";
    }
    void WriteGroupInt(int code, long value) { WriteGroupText(code, std::to_string(value)); }
    void WriteGroupReal(int code, double value) { WriteGroupText(code, NumberToText(value, numberFormat_)); }
    void WriteGroupAngle(int code, double radians) { WriteGroupReal(code, radians * kToDegrees); }
    void WritePoint(double x, double y) {
        WriteGroupReal(10, x);
        WriteGroupReal(20, y);
    }
    // Point k of an entity uses the codes 10 + k and 20 + k, so the second end of a line goes to
    // 11 and 21.
    void WriteVertex(int k, Point2 p) {
        WriteGroupReal(10 + k, p.x);
        WriteGroupReal(20 + k, p.y);
    }

    void Header();
    void Tables();
    void Blocks();
    void WriteEntityList(const EntityRecord* first, bool blockMembers = false);

  private:
    std::string Variable(int n) const { return state_.interpreter.area.Variable(n); }
    std::string LayerName(int layer) const;
    void Layer(int layer) { WriteGroupText(8, LayerName(layer)); }
    void Colour(int colour) {
        if (colour != 0) {
            WriteGroupInt(62, colour);
        }
    }
    // Line style s (1..5) by the first DXF name its name variable lists; style 0 and style 6 (which
    // has no entry of its own) are CONTINUOUS.
    std::string StyleName(int style) const {
        if (style < 1 || style > 5) {
            return "CONTINUOUS";
        }
        std::string name = DxfSafeName(DxfListedName(Variable(kLineStyleNames + style)));
        return name.empty() ? kDefaultStyleNames[style] : name;
    }
    void LineStyle(int style) {
        if (style != 0) {
            WriteGroupText(6, StyleName(style));
        }
    }
    void Font(int font) {
        const std::string name = Variable(kFontNames + font);
        if (!name.empty()) {
            WriteGroupText(7, DxfSafeName(DxfListedName(name)));
        }
    }
    void Properties(const EntityRecord& r, int style) {
        Layer(r.layer());
        Colour(r.colour());
        LineStyle(style);
    }

    void WriteEntity(const EntityRecord& r, bool generate);
    void WritePoly(const EntityRecord& r);
    void WriteArc(const EntityRecord& r);
    void WriteText(const EntityRecord& r, bool attDef);
    void WriteInsert(const EntityRecord& r);
    void WriteTextGeometry(Point2 position, double height, double charWidth, double angle, int justify,
                           std::size_t length, bool attDef, Point2& start);
    void WriteTextTail(Point2 position, double height, double charWidth, double angle, int justify,
                       bool attDef);
    void WriteGenerated(const EntityRecord& r, int depth);
    void WriteDimensionOutline(const EntityRecord& r);

    EditorState& state_;
    int numberFormat_;
    int version_;
};

std::string Writer::LayerName(int layer) const {
    if (layer == 0) {
        return "0";
    }
    std::string name = DxfSafeName(Variable(kLayerNames + layer));
    return name.empty() ? std::to_string(layer) : name;
}

void Writer::Header() {
    WriteGroupText(0, "SECTION");
    WriteGroupText(2, "HEADER");
    WriteGroupText(9, "$ACADVER");
    WriteGroupText(1, DxfVersionText(version_));
    // Stored texts are code page 1250 whatever the variable holds; other tools need to be told.
    std::string codePage = Variable(kCodePageName);
    if (codePage.empty()) {
        codePage = "ANSI_1250";
    }
    WriteGroupText(9, "$DWGCODEPAGE");
    WriteGroupText(3, codePage);
    // The extents, so that other tools open the drawing zoomed to it.
    const ExtentsBox saved = state_.view.extents;
    ComputeExtents(state_);
    const ExtentsBox box = state_.view.extents;
    state_.view.extents = saved;
    if (box.xmin <= box.xmax && box.ymin <= box.ymax) {
        WriteGroupText(9, "$EXTMIN");
        WritePoint(box.xmin, box.ymin);
        WriteGroupReal(30, 0);
        WriteGroupText(9, "$EXTMAX");
        WritePoint(box.xmax, box.ymax);
        WriteGroupReal(30, 0);
    }
    WriteGroupText(0, "ENDSEC");
}

void Writer::Tables() {
    const int options = state_.values.Integer(kDxfOptions);
    WriteGroupText(0, "SECTION");
    WriteGroupText(2, "TABLES");
    if ((options & kDxfWriteLineTypes) != 0) {
        struct LineTypeEntry {
            const char* description;
            int elements;
            const char* length;
            std::array<const char*, 6> dashes;
        };
        static const LineTypeEntry kEntries[5] = {
            {"_____", 0, "0.0", {}},
            {"__ __", 2, "0.75", {"0.5", "-0.25"}},
            {". .", 2, "0.25", {"0.0", "-0.25"}},
            {"_ . _", 4, "1.0", {"0.5", "-0.25", "0.0", "-0.25"}},
            {"__ _ _ __", 6, "2.5", {"1.25", "-0.25", "0.25", "-0.25", "0.25", "-0.25"}},
        };
        // Every entry has its name, each name once, and CONTINUOUS is always among them (layers of
        // style 0 or 6 refer to it).
        std::vector<int> styles;
        std::vector<std::string> names;
        for (int s = 1; s <= 5; ++s) {
            const std::string name = StyleName(s);
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                styles.push_back(s);
                names.push_back(name);
            }
        }
        const bool continuousMissing = std::find(names.begin(), names.end(), "CONTINUOUS") == names.end();
        WriteGroupText(0, "TABLE");
        WriteGroupText(2, "LTYPE");
        WriteGroupInt(70, static_cast<long>(styles.size()) + (continuousMissing ? 1 : 0));
        if (continuousMissing) {
            WriteGroupText(0, "LTYPE");
            WriteGroupText(2, "CONTINUOUS");
            WriteGroupText(70, "64");
            WriteGroupText(3, "Solid line");
            WriteGroupText(72, "65");
            WriteGroupInt(73, 0);
            WriteGroupText(40, "0.0");
        }
        for (std::size_t k = 0; k < styles.size(); ++k) {
            const int s = styles[k];
            const LineTypeEntry& e = kEntries[s - 1];
            WriteGroupText(0, "LTYPE");
            WriteGroupText(2, names[k]);
            WriteGroupText(70, "64");
            WriteGroupText(3, e.description);
            WriteGroupText(72, "65");
            WriteGroupInt(73, e.elements);
            WriteGroupText(40, e.length);
            for (int k = 0; k < e.elements; ++k) {
                WriteGroupText(49, e.dashes[k]);
            }
        }
        WriteGroupText(0, "ENDTAB");
    }
    if ((options & kDxfWriteLayers) != 0) {
        SystemValues& values = state_.values;
        CountByLayer(state_.store, values);
        std::array<bool, 256> used{};
        for (int n = 0; n < 256; ++n) {
            used[n] = values.Real(kLayerCounts + n) != 0;
        }
        for (const BlockDef* b = state_.store.blocks; b != nullptr; b = b->next) {
            for (const EntityRecord* r = b->entities; r != nullptr; r = r->next) {
                used[r->layer()] = true;
            }
        }
        int count = 0;
        for (bool u : used) {
            count += u ? 1 : 0;
        }
        WriteGroupText(0, "TABLE");
        WriteGroupText(2, "LAYER");
        WriteGroupInt(70, count);
        for (int n = 0; n < 256; ++n) {
            if (!used[n]) {
                continue;
            }
            const std::uint32_t word = values.LayerWord(n);
            const int colour = static_cast<int>(word & 0xFF);
            WriteGroupText(0, "LAYER");
            WriteGroupText(2, LayerName(n));
            WriteGroupText(70, "64");
            WriteGroupInt(62, (word & kLayerOff) != 0 ? -colour : colour);
            WriteGroupText(6, StyleName(static_cast<int>((word >> 16) & 7)));
        }
        WriteGroupText(0, "ENDTAB");
    }
    WriteGroupText(0, "ENDSEC");
}

void Writer::Blocks() {
    OrderBlocks(state_.store);
    WriteGroupText(0, "SECTION");
    WriteGroupText(2, "BLOCKS");
    for (const BlockDef* b = state_.store.blocks; b != nullptr; b = b->next) {
        int flags = 64;
        if (!b->name.empty() && b->name[0] == '*') {
            flags += 1;
        }
        if (b->entities != nullptr && b->entities->entityClass() == kClassAttDef) {
            flags += 2;
        }
        WriteGroupText(0, "BLOCK");
        WriteGroupText(8, "0");
        WriteGroupText(2, DxfSafeName(b->name));
        WriteGroupInt(70, flags);
        WritePoint(b->base.x, b->base.y);
        WriteEntityList(b->entities, true);
        WriteGroupText(0, "ENDBLK");
        WriteGroupText(8, "0");
    }
    WriteGroupText(0, "ENDSEC");
}

// In drawing order: the list holds the newest first, so it is written from its end. A block keeps
// its attribute definitions in front, in their own order; its other members follow newest first.
void Writer::WriteEntityList(const EntityRecord* first, bool blockMembers) {
    std::vector<const EntityRecord*> records;
    const EntityRecord* r = first;
    for (; blockMembers && r != nullptr && r->entityClass() == kClassAttDef; r = r->next) {
        if (!r->Has(kErased)) {
            WriteEntity(*r, true);
        }
    }
    for (; r != nullptr; r = r->next) {
        records.push_back(r);
    }
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (!(*it)->Has(kErased)) {
            WriteEntity(**it, true);
        }
    }
}

// With generate on, a hatch, a dimension or a line-typed polyline is replaced by its pieces.
// WriteGenerated calls back with generate off, so a piece is written as it stands and cannot start
// another expansion through here.
void Writer::WriteEntity(const EntityRecord& r, bool generate) {
    switch (r.entityClass()) {
        case kClassFlatPoly: {
            FlatPolyView p{const_cast<EntityRecord*>(&r)};
            // The style byte holds the line style in its low three bits and the hatch pattern
            // above them: 0x1A is pattern 3 with line style 2, and 0xF0 is pattern 30, the solid
            // fill. lastVertex is an index, so a hatch needs at least 2, that is three vertices.
            const bool solidFill = p.style() >= 0xF0;
            const bool hatch = p.style() >= 8 && p.lastVertex() >= 2;
            const bool lineTyped = p.lineType() != 0 && p.lastVertex() != 0;
            if (generate && !solidFill && (hatch || lineTyped)) {
                WriteGenerated(r, 0);
            } else {
                WritePoly(r);
            }
            break;
        }
        case kClassArc:
            WriteArc(r);
            break;
        case kClassText:
            WriteText(r, false);
            break;
        case kClassAttDef:
            WriteText(r, true);
            break;
        case kClassDim:
            if (generate) {
                WriteGenerated(r, 0);
            }
            break;
        case kClassInsert:
            WriteInsert(r);
            break;
        default:  // space polylines and references to other files have no DXF form
            break;
    }
}

void Writer::WritePoly(const EntityRecord& r) {
    FlatPolyView p{const_cast<EntityRecord*>(&r)};
    // This is the index of the last vertex, not the number of vertices: 0 means a point, 1 a
    // single line.
    const int last = p.lastVertex();
    const int style = p.style() & 7;
    if (last == 0) {
        WriteGroupText(0, "POINT");
        Layer(r.layer());
        Colour(r.colour());
        WriteVertex(0, p.vertex(0));
        return;
    }
    if (last == 1) {
        WriteGroupText(0, "LINE");
        Properties(r, style);
        WriteVertex(0, p.vertex(0));
        WriteVertex(1, p.vertex(1));
        return;
    }
    const std::uint8_t* vertices = r.body() + poly::kVertices;
    // A polyline counts as closed when its last vertex repeats the first byte for byte;
    // coordinates that differ in the last digit leave it open.
    const bool closedByRepeat =
        std::memcmp(vertices, vertices + poly::kFlatVertexSize * last, poly::kFlatVertexSize) == 0;
    // SOLID has room for four corners. A solid fill with more vertices goes on to the POLYLINE
    // below and is written as its outline.
    if (p.style() >= 0xF0 && (last == 2 || last == 3 || (last == 4 && closedByRepeat))) {
        WriteGroupText(0, "SOLID");
        Layer(r.layer());
        Colour(r.colour());
        WriteVertex(0, p.vertex(0));
        WriteVertex(1, p.vertex(1));
        // SOLID takes its last two corners crosswise: the ring A, B, C, D is written A, B, D, C. A
        // triangle repeats its third corner: A, B, C, C. The import's Line swaps the corners back.
        WriteVertex(2, p.vertex(last < 3 ? last : 3));
        WriteVertex(3, p.vertex(2));
        return;
    }
    WriteGroupText(0, "POLYLINE");
    Properties(r, style);
    WriteGroupInt(66, 1);
    if (closedByRepeat) {
        WriteGroupInt(70, 1);
    }
    // This point only fills the place DXF reserves in the POLYLINE header; the real coordinates
    // follow in the VERTEX entities, and the import ignores it because no vertex is open yet.
    WritePoint(0, 0);
    for (int i = 0; i <= last; ++i) {
        WriteGroupText(0, "VERTEX");
        Properties(r, style);
        WriteVertex(0, p.vertex(i));
    }
    WriteGroupText(0, "SEQEND");
    Properties(r, style);
}

void Writer::WriteArc(const EntityRecord& r) {
    ArcView a{const_cast<EntityRecord*>(&r)};
    const Point2 c = a.centre();
    const Point2 s = a.start();
    const Point2 e = a.end();
    // An arc style above 6 becomes style 1 before it serves as an index into the line style names,
    // of which the import searches six.
    const int style = a.lineStyle() > 6 ? 1 : a.lineStyle();
    const bool circle = IsCircle(r);
    WriteGroupText(0, circle ? "CIRCLE" : "ARC");
    Properties(r, style);
    WritePoint(c.x, c.y);
    WriteGroupReal(40, std::hypot(s.x - c.x, s.y - c.y));
    // A circle has no start or end angle. For an arc, both are the directions from the centre to
    // the stored end points.
    if (!circle) {
        WriteGroupAngle(50, AngleOf(s.x - c.x, s.y - c.y));
        WriteGroupAngle(51, AngleOf(e.x - c.x, e.y - c.y));
    }
}

// Text steps 2 and 3: the start point from the alignment, then the height.
void Writer::WriteTextGeometry(Point2 position, double height, double charWidth, double angle, int justify,
                               std::size_t length, bool attDef, Point2& start) {
    (void)attDef;
    // The record stores the alignment point, while group 10 takes the left end of the baseline, so
    // the point is moved back along the text and down across it. The text length is taken as
    // characters times character width: ten characters of width 2, centred at angle 0, move x by
    // -10.
    double x = position.x;
    double y = position.y;
    const int horizontal = justify & 0x03;
    const int vertical = (justify >> 2) & 0x03;
    if (horizontal != 0) {
        double w = static_cast<double>(length) * charWidth;
        if (horizontal == 1) {
            w /= 2;
        }
        x -= std::cos(angle) * w;
        y -= std::sin(angle) * w;
    }
    if (vertical != 0) {
        // Vertical value 3 (top) moves down by the full height and 2 (middle) by half of it. Sine
        // and cosine keep the move at right angles to turned text.
        double h = height;
        if (vertical == 2) {
            h /= 2;
        }
        x += std::sin(angle) * h;
        y -= std::cos(angle) * h;
    }
    start = {x, y};
    WritePoint(x, y);
    // The height is written without its sign; WriteTextTail carries the sign in group 71.
    WriteGroupReal(40, std::fabs(height));
}

// Text steps 5 to 8: angle, width factor, generation flags and the alignment groups.
void Writer::WriteTextTail(Point2 position, double height, double charWidth, double angle, int justify,
                           bool attDef) {
    if (angle != 0) {
        WriteGroupAngle(50, angle);
    }
    // The width factor is width over height: width 3 and height 4 give 0.75. It is left out when
    // it would be 1 or when a zero height would be the divisor.
    if (std::fabs(charWidth) != std::fabs(height) && height != 0) {
        WriteGroupReal(41, std::fabs(charWidth / height));
    }
    // A negative width sets bit 2 (mirrored) and a negative height bit 4 (upside down), so both
    // together give 6. The import reads the same bits back into signs.
    const int generation = (charWidth < 0 ? 2 : 0) + (height < 0 ? 4 : 0);
    if (generation != 0) {
        WriteGroupInt(71, generation);
    }
    const int horizontal = justify & 0x03;
    const int vertical = (justify >> 2) & 0x03;
    // The alignment groups carry the true position in 11/21, which a reader uses in place of the
    // start point. Vertical alignment is written from version 12 on; for older versions a text
    // aligned only vertically gets none of these groups and relies on the computed start point.
    if (horizontal != 0 || (vertical != 0 && version_ >= 12)) {
        if (horizontal != 0) {
            WriteGroupInt(72, horizontal);
        }
        if (vertical != 0 && version_ >= 12) {
            // Attributes use group 74 for the vertical alignment, plain text 73; TextEntity in the
            // import makes the same distinction.
            WriteGroupInt(attDef ? 74 : 73, vertical);
        }
        WriteVertex(1, position);
    }
}

int AttributeFlags(std::uint16_t attFlags) {
    // Bit 0x80 becomes flag 1, and empty low seven bits become flag 2 for a constant attribute.
    // 0x7F gives 0, and 0x80 gives 3.
    return ((attFlags & 0x80) != 0 ? 1 : 0) + ((attFlags & 0x7F) == 0 ? 2 : 0);
}

void Writer::WriteText(const EntityRecord& r, bool attDef) {
    TextView t{const_cast<EntityRecord*>(&r)};
    AttDefValues att;
    std::string text;
    if (attDef) {
        att = UnpackAttDef(r);
        text = att.attDefault;
    } else {
        text = std::string(t.text());
    }
    WriteGroupText(0, attDef ? "ATTDEF" : "TEXT");
    // The justify byte holds the font number in its high four bits and the alignment in its low
    // four: 0x21 is font 2, centred.
    Font(t.justify() >> 4);
    Layer(r.layer());
    Colour(r.colour());
    Point2 start;
    WriteTextGeometry(t.position(), t.height(), t.charWidth(), t.angle(), t.justify(), text.size(), attDef,
                      start);
    WriteGroupText(1, text);
    if (attDef) {
        WriteGroupText(3, att.attPrompt);
        WriteGroupText(2, att.attTag);
        WriteGroupInt(70, AttributeFlags(att.attFlags));
    }
    WriteTextTail(t.position(), t.height(), t.charWidth(), t.angle(), t.justify(), attDef);
}

void Writer::WriteInsert(const EntityRecord& r) {
    InsertView in{const_cast<EntityRecord*>(&r)};
    const BlockDef* block = BlockOf(state_.store, r);
    if (block == nullptr) {
        return;
    }
    const int count = in.attCount();
    WriteGroupText(0, "INSERT");
    Layer(r.layer());
    Colour(r.colour());
    if (count > 0) {
        WriteGroupInt(66, 1);
    }
    WriteGroupText(2, DxfSafeName(block->name));
    WritePoint(in.position().x, in.position().y);
    if (in.scaleX() != 1.0) {
        WriteGroupReal(41, in.scaleX());
    }
    if (in.scaleY() != 1.0) {
        WriteGroupReal(42, in.scaleY());
    }
    if (in.angle() != 0) {
        WriteGroupAngle(50, in.angle());
    }
    if (count == 0) {
        return;
    }
    const std::vector<int> valueOffsets = UnpackInsertValues(r);
    int i = 0;
    for (const EntityRecord* def = block->entities;
         def != nullptr && def->entityClass() == kClassAttDef && i < count; def = def->next, ++i) {
        const AttDefValues att = UnpackAttDef(*def);
        TextView d{const_cast<EntityRecord*>(def)};
        std::string text;
        if ((att.attFlags & 0x7F) == 0) {
            text = att.attDefault;
        } else if (i < static_cast<int>(valueOffsets.size())) {
            text = std::string(r.ShortString(valueOffsets[i]));
        }
        const double h = d.height() * in.scaleY();
        const double w = d.charWidth() * in.scaleX();
        const double angle = ReduceAngle(d.angle() + in.angle());
        const Point2 at = in.attPosition(i);
        WriteGroupText(0, "ATTRIB");
        Font(d.justify() >> 4);
        Layer(def->layer());
        Colour(def->colour());
        Point2 start;
        WriteTextGeometry(at, h, w, angle, d.justify(), text.size(), true, start);
        WriteGroupText(1, text);
        WriteGroupText(2, att.attTag);
        WriteGroupInt(70, AttributeFlags(att.attFlags));
        WriteTextTail(at, h, w, angle, d.justify(), true);
    }
    WriteGroupText(0, "SEQEND");
    Layer(r.layer());
}

// The simple entities of a hatch, a dimension or a line-typed line: made by the collect mode of the
// drawing code in front of the entity list, written newest first and freed at once.
void Writer::WriteGenerated(const EntityRecord& r, int depth) {
    EntityStore& store = state_.store;
    SystemValues& values = state_.values;
    // The five settings from kCurrentLayer on are consecutive slots, which the loops here and at
    // the end rely on. They are saved because the pieces take the record's layer and colour
    // through them.
    std::array<std::int32_t, 5> saved{};
    for (int k = 0; k < 5; ++k) {
        saved[k] = values.Integer(kCurrentLayer + k);
    }
    const std::uint8_t savedDrawing = values.Switch(kDrawingEnabled);
    const bool savedRecording = store.recordingUndo;
    values.Integer(kCurrentLayer) = r.layer();
    values.Integer(kCurrentColour) = r.colour();
    values.Integer(kCurrentWidth) = 1;
    values.Integer(kCurrentLineType) = 0;
    if (r.entityClass() == kClassFlatPoly) {
        values.Integer(kCurrentLineStyle) = r.Byte(poly::kStyle) & 7;
    }
    // Drawing and undo recording are off while pieces are made, since these live for a moment in
    // the entity list and should neither show on the screen nor count as an edit.
    values.Switch(kDrawingEnabled) = 0;
    store.recordingUndo = false;

    // Collected pieces are the records that appear in front of this head, so it marks where the
    // cleanup has to stop.
    EntityRecord* const oldHead = store.head;
    // A line type decides only when the record is not a hatch, in line with the test in
    // WriteEntity: a hatched polyline with a line type goes to DrawHatch.
    if (r.entityClass() == kClassDim) {
        DrawDimension(state_, true, r);
    } else if (FlatPolyView{const_cast<EntityRecord*>(&r)}.lineType() != 0 &&
               r.Byte(poly::kLastVertex) != 0 &&
               !(r.Byte(poly::kStyle) >= 8 && r.Byte(poly::kLastVertex) >= 2)) {
        DrawLineType(state_, true, r);
    } else {
        DrawHatch(state_, true, r);
    }
    const bool collected = store.head != oldHead;
    while (store.head != nullptr && store.head != oldHead) {
        EntityRecord* piece = store.head;
        // The piece leaves the list before it is written, because a nested WriteGenerated puts its
        // own pieces at store.head and removes them down to the head it found.
        store.head = piece->next;
        piece->next = nullptr;
        const bool lineTyped = piece->entityClass() == kClassFlatPoly && piece->Byte(poly::kLineType) != 0 &&
                               piece->Byte(poly::kLastVertex) != 0;
        // Pieces that carry a line type themselves, such as those of a hatch, are expanded once
        // more. The depth limits this to one extra level; below that they are written as plain
        // lines.
        if (lineTyped && depth == 0) {
            WriteGenerated(*piece, depth + 1);
        } else {
            WriteEntity(*piece, false);
        }
        FreeRecord(store, piece);
    }

    for (int k = 0; k < 5; ++k) {
        values.Integer(kCurrentLayer + k) = saved[k];
    }
    values.Switch(kDrawingEnabled) = savedDrawing;
    store.recordingUndo = savedRecording;

    if (!collected) {
        // Nothing was generated (a line type without pieces, or a kind whose drawing cannot collect
        // yet): the record's own outline, so that it does not vanish from the file.
        if (r.entityClass() == kClassDim) {
            WriteDimensionOutline(r);
        } else {
            WritePoly(r);
        }
    }
}

// A dimension without its collected drawing: the two extension lines and the dimension line.
void Writer::WriteDimensionOutline(const EntityRecord& r) {
    DimView d{const_cast<EntityRecord*>(&r)};
    // The points form one path: first point, start of the dimension line, its end, second point.
    const std::array<std::pair<Point2, Point2>, 3> lines = {
        std::pair{d.firstPoint(), d.lineStart()},
        std::pair{d.lineStart(), d.lineEnd()},
        std::pair{d.lineEnd(), d.secondPoint()},
    };
    for (const auto& [a, b] : lines) {
        WriteGroupText(0, "LINE");
        Layer(r.layer());
        Colour(r.colour());
        WriteVertex(0, a);
        WriteVertex(1, b);
    }
}

}  // namespace

void DxfExport(EditorState& state, std::string fileName) {
    SetIoStatus(state, -1);
    ResolveFileName(state, ".DXF", fileName);
    if (fileName.empty()) {
        return;
    }
    // Written beside the target and renamed onto it when whole, so a failed export leaves the
    // earlier file of that name as it was.
    SafeSave file;
    const int created = file.Begin(fileName);
    SetIoStatus(state, created);
    if (created != kIoOk) {
        ShowSaveFailure(state, fileName, created);
        return;
    }
    const int options = state.values.Integer(kDxfOptions);
    Writer writer(state);
    if ((options & kDxfWriteHeader) != 0) {
        writer.Header();
    }
    if ((options & (kDxfWriteLineTypes | kDxfWriteLayers)) != 0) {
        writer.Tables();
    }
    if (state.store.blocks != nullptr && (options & kDxfWriteBlocks) != 0) {
        writer.Blocks();
    }
    writer.WriteGroupText(0, "SECTION");
    writer.WriteGroupText(2, "ENTITIES");
    writer.WriteEntityList(state.store.head);
    writer.WriteGroupText(0, "ENDSEC");
    writer.WriteGroupText(0, "EOF");
    file.Write(writer.out.data(), writer.out.size());
    const int saved = file.Commit();
    SetIoStatus(state, saved);
    if (saved != kIoOk) {
        ShowSaveFailure(state, fileName, saved);
    }
}

}  // namespace planorex
