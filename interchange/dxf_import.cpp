// DXF import: a forward reader of groups with a small state machine per entity kind. Every entity
// is made by a creation operation from the import's current properties; members of a block
// definition are then moved from the head of the entity list into the block.
#include "interchange/dxf_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "core/arc_polyline.h"
#include "core/blocks.h"
#include "core/entity_store.h"
#include "core/file_names.h"
#include "core/message_boxes.h"
#include "edit/creation.h"
#include "edit/editor_state.h"
#include "interchange/dxf_log.h"
#include "interchange/dxf_reader.h"
#include "platform/codepage1250.h"
#include "render/entity_draw.h"
#include "render/fonts.h"
#include "render/grid.h"
#include "render/record_transform.h"
#include "render/text_layout.h"
#include "render/view.h"

namespace planorex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180;
constexpr int kSolidPattern = 30;  // hatch pattern of solid fills: style bits 0xF0
constexpr int kDefaultEllipseSegments = 64;

// The settings the import changes while it creates entities, restored at its end.
struct SavedSettings {
    std::array<std::int32_t, 8> integers{};  // 702..709
    double pointSize = 0;
    double hatchScale = 0;
    std::uint8_t drawingEnabled = 1;
    AttDefBuffer attDef;
    bool recordingUndo = true;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// UTF-8 to code page 1250; a character the code page lacks becomes its escape "\\U+XXXX" (so that
// names made of such characters stay apart), an invalid byte "?".
std::string Utf8ToCp1250Escaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t code = n == 4 ? (c & 0x07u) : n == 3 ? (c & 0x0Fu) : n == 2 ? (c & 0x1Fu) : c;
        bool valid = n != 0 && i + n <= text.size();
        for (std::size_t k = 1; valid && k < n; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        i += n;
        const int byte = UnicodeToCp1250(code);
        if (byte >= 0) {
            out.push_back(static_cast<char>(byte));
        } else if (code <= 0xFFFF) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
            out += escape;
        } else {
            out.push_back('?');
        }
    }
    return out;
}

// A value in the drawing's own encoding to code page 1250: UTF-8 from version AC1021 on, and in
// every version the escapes "\U+XXXX" of characters outside the file's code page. An escaped
// character that code page 1250 lacks keeps its escape.
void DecodeText(std::string& value, bool utf8) {
    if (utf8) {
        for (char c : value) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                value = Utf8ToCp1250Escaped(value);
                break;
            }
        }
    }
    std::size_t at = value.find("\\U+");
    if (at == std::string::npos) {
        return;
    }
    std::string out;
    std::size_t from = 0;
    for (; at != std::string::npos; at = value.find("\\U+", at + 1)) {
        if (at + 7 > value.size()) {
            break;
        }
        char32_t code = 0;
        bool hex = true;
        for (std::size_t k = at + 3; k < at + 7; ++k) {
            const int d = HexDigit(value[k]);
            hex = hex && d >= 0;
            code = code * 16 + static_cast<char32_t>(d < 0 ? 0 : d);
        }
        const int byte = hex ? UnicodeToCp1250(code) : -1;
        if (byte < 0) {
            continue;
        }
        out.append(value, from, at - from);
        out.push_back(static_cast<char>(byte));
        from = at + 7;
        at = from - 1;
    }
    if (from > 0) {
        out.append(value, from, std::string::npos);
        value = out;
    }
}

enum class Flow {
    Next,     // the current group is the code 0 of the next entity
    Stop,     // the import ends: EOF, a read error (reported) or memory exhausted
    Restart,  // another pass from the start of the file
    Section,  // back to the section level
};

struct TextValues {
    std::string text, tag, prompt;
    Point2 position, align;
    double height = 0;
    double widthFactor = 1;
    double angle = 0;
    int justify = 0;
    int generation = 0;
    int fitting = 0;  // 3 aligned or 5 fitted between the two points (group 72), else 0
    bool alignRead = false;
    std::uint16_t attFlags = 0x007F;
};

// An insert whose block has attribute definitions, waiting for its ATTRIB entities.
struct PendingInsert {
    bool active = false;
    BlockDef* block = nullptr;
    int count = 0;
    double scaleX = 1, scaleY = 1, angle = 0;
    Point2 position;
    int layer = 0, colour = 0;
    // A multiple insert: a grid of columns x rows copies, spaced in the insert's own directions.
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    std::array<Point2, insert::kMaxAttributes> positions{};
    std::array<bool, insert::kMaxAttributes> matched{};
};

// A multiple insert makes at most this many copies.
constexpr long kMaxInsertCopies = 65536;

class Importer {
  public:
    explicit Importer(EditorState& state)
        : state_(state), values_(state.values), drawingEnabled_(state.values.Switch(kDrawingEnabled)) {}

    DxfReader reader;
    DxfLog log;

    void Run();
    void Finish();

  private:
    bool ReadGroup();
    void LayerName(const std::string& raw);
    int FindInLists(int first, int count, const std::string& name) const;

    Flow SectionEntities();
    bool ReadLayerTable();
    bool SkipToCode0();
    bool SkipToEndOfBlock();

    Flow Entity();
    Flow Line(bool face, bool solid);
    Flow PointEntity();
    Flow Polyline();
    Flow ArcEntity(int kind);
    Flow TextEntity(int kind);
    void FitBetweenPoints(TextValues& t, double& charWidth, double& height);
    Flow InsertEntity(int kind);
    Flow BlockEntity();
    Flow EndBlock();
    Flow EndSection();
    Flow Skip();

    // Creation.
    void Prepare(int lineType, int lineStyle);
    bool Keep(EntityRecord* record);
    bool StorePoly(const Point2* vertices, int lastVertex, bool hatch, int lineType);
    bool StoreArc(Point2 centre, Point2 start, Point2 end);
    bool StorePolylineArc(Point2 s, Point2 e, double bulge);
    bool FlushInsert();
    bool MemoryExhausted() const { return values_.Switch(kFailureFlag) != 0; }

    EditorState& state_;
    SystemValues& values_;
    std::uint8_t drawingEnabled_;
    DxfGroup g_;
    int layer_ = 0, colour_ = 0, lineType_ = 0, lineStyle_ = 0, font_ = 0;
    bool inLayerTable_ = false;
    int nextFreeSlot_ = 0;
    bool insideBlock_ = false;
    BlockDef* block_ = nullptr;
    EntityRecord* lastAttDef_ = nullptr;
    PendingInsert pending_;
    int blocksDefined_ = 0, blocksDropped_ = 0;
    bool firstPass_ = true;
    bool askMissingBlocks_ = true;
    bool utf8_ = false;  // the file's texts are UTF-8 (version AC1021 and later)
    long nameLine_ = 0;
};

bool Importer::ReadGroup() {
    if (!ReadDxfGroup(reader, g_)) {
        ShowErrorBox(state_, Message(state_, kDxfErrorMessage) + std::to_string(reader.lineCounter));
        return false;
    }
    DecodeText(g_.value, utf8_);
    switch (g_.code) {
        case 6: {
            const std::string name = "/" + g_.value + "/";
            const int style = FindInLists(kLineStyleNames + 1, 6, name);
            if (style != 0) {
                lineStyle_ = style;
                if (inLayerTable_) {
                    std::int32_t& word = values_.Integer(kFirstLayer + layer_);
                    word = static_cast<std::int32_t>((static_cast<std::uint32_t>(word) & ~0x00070000u) |
                                                     (static_cast<std::uint32_t>(style) << 16));
                }
            } else {
                const int type = FindInLists(kLineTypeNames + 1, 255, name);
                if (type != 0) {
                    lineType_ = type;
                }
            }
            break;
        }
        case 7: {
            const int font = FindInLists(kFontNames, 16, "/" + g_.value + "/");
            if (font != 0) {
                font_ = font - 1;
            }
            break;
        }
        case 62: {
            colour_ = static_cast<int>(std::abs(static_cast<long long>(g_.integer)) & 0xFF);
            if (inLayerTable_ && colour_ != 0) {
                std::uint32_t word = static_cast<std::uint32_t>(values_.Integer(kFirstLayer + layer_));
                word = (word & 0x3FFFFF00u) | static_cast<std::uint32_t>(colour_);
                if (g_.integer < 0) {
                    word |= kLayerOff;
                }
                values_.Integer(kFirstLayer + layer_) = static_cast<std::int32_t>(word);
            }
            break;
        }
        case 8:
            if (!inLayerTable_) {
                LayerName(g_.value);
            }
            break;
        case 2:
            if (inLayerTable_) {
                LayerName(g_.value);
            }
            break;
        default:
            break;
    }
    return true;
}

// The number (1-based within the list) of the first variable that contains `name`; 0 for none.
int Importer::FindInLists(int first, int count, const std::string& name) const {
    const QvpArea& area = state_.interpreter.area;
    for (int i = 0; i < count; ++i) {
        if (area.Variable(first + i).find(name) != std::string::npos) {
            return i + 1;
        }
    }
    return 0;
}

void Importer::LayerName(const std::string& raw) {
    const std::string name = TrimDxfText(raw);
    long long number = 0;
    if (name.size() <= 3 && ParseDxfInteger(name, number) && number >= 0 && number <= 255) {
        layer_ = static_cast<int>(number);
        return;
    }
    QvpArea& area = state_.interpreter.area;
    for (int n = 1; n <= 255; ++n) {
        if (area.Variable(kLayerNames + n) == name) {
            layer_ = n;
            return;
        }
    }
    while (nextFreeSlot_ < 255) {
        ++nextFreeSlot_;
        if (area.Length(kLayerNames + nextFreeSlot_) == 0) {
            area.Set(kLayerNames + nextFreeSlot_, name);
            layer_ = nextFreeSlot_;
            return;
        }
    }
}

bool Importer::SkipToCode0() {
    do {
        if (!ReadGroup()) {
            return false;
        }
    } while (g_.code != 0);
    return true;
}

// Skips the rest of a block definition: the current group is then the code 0 of ENDBLK.
bool Importer::SkipToEndOfBlock() {
    while (!(g_.code == 0 && g_.value == "ENDBLK")) {
        if (!ReadGroup()) {
            return false;
        }
    }
    return true;
}

void Importer::Run() {
    const int options = values_.Integer(kDxfOptions);
    for (;;) {
        inLayerTable_ = false;
        if (!ReadGroup()) {
            return;
        }
        if (g_.value == "EOF") {
            return;
        }
        if (g_.code == 9 && g_.value == "$ACADVER") {
            if (!ReadGroup()) {
                return;
            }
            utf8_ = g_.code == 1 && g_.value.size() == 6 && g_.value.compare(0, 2, "AC") == 0 &&
                    g_.value >= "AC1021";
            continue;
        }
        if (g_.code != 2) {
            continue;
        }
        if (g_.value == "LAYER" && (options & kDxfReadLayerTable) != 0) {
            if (firstPass_ && !ReadLayerTable()) {
                return;
            }
        } else if ((g_.value == "BLOCKS" && (options & kDxfReadBlocks) != 0) || g_.value == "ENTITIES") {
            if (!SkipToCode0()) {
                return;
            }
            const Flow flow = SectionEntities();
            if (flow == Flow::Stop) {
                return;
            }
            if (flow == Flow::Restart) {
                if (RestartDxfReader(reader) != kIoOk) {
                    return;
                }
                firstPass_ = false;
                blocksDefined_ = 0;
                blocksDropped_ = 0;
            }
        }
    }
}

bool Importer::ReadLayerTable() {
    inLayerTable_ = true;
    if (!SkipToCode0()) {
        return false;
    }
    while (g_.value != "ENDTAB") {
        if (!ReadGroup()) {
            return false;
        }
    }
    inLayerTable_ = false;
    values_.hooks->RefreshTopPanel();
    return true;
}

// The entity level of a BLOCKS or ENTITIES section; the current group is the first code 0.
Flow Importer::SectionEntities() {
    for (;;) {
        layer_ = colour_ = lineType_ = lineStyle_ = 0;
        font_ = values_.Integer(kCurrentFont) & 0x0F;
        nameLine_ = reader.lineCounter;
        const Flow flow = Entity();
        if (flow != Flow::Next) {
            return flow;
        }
    }
}

Flow Importer::Entity() {
    const std::string name = g_.value;
    // An insert waits for its ATTRIB entities up to its SEQEND; anything else stores it as it is.
    if (pending_.active && name != "ATTRIB" && name != "SEQEND") {
        if (!FlushInsert()) {
            return Flow::Stop;
        }
    }
    if (name == "LINE" || name == "3DLINE") {
        return Line(false, false);
    }
    if (name == "POINT") {
        return PointEntity();
    }
    if (name == "SOLID" || name == "TRACE") {
        return Line(false, true);
    }
    if (name == "3DFACE") {
        return Line(true, false);
    }
    if (name == "POLYLINE") {
        return Polyline();
    }
    if (name == "CIRCLE") {
        return ArcEntity(0);
    }
    if (name == "ARC") {
        return ArcEntity(1);
    }
    if (name == "ELLIPSE") {
        return ArcEntity(2);
    }
    if (name == "TEXT") {
        return TextEntity(0);
    }
    if (name == "MTEXT") {
        return TextEntity(1);
    }
    if (name == "ATTDEF") {
        return TextEntity(2);
    }
    if (name == "ATTRIB") {
        return TextEntity(3);
    }
    if (name == "INSERT") {
        return InsertEntity(0);
    }
    if (name == "DIMENSION") {
        return InsertEntity(1);
    }
    if (name == "SHAPE") {
        return InsertEntity(2);
    }
    if (name == "BLOCK" && !insideBlock_) {
        return BlockEntity();
    }
    if (name == "ENDBLK") {
        return EndBlock();
    }
    if (name == "SEQEND") {
        if (pending_.active && !FlushInsert()) {
            return Flow::Stop;
        }
        return Skip();
    }
    if (name == "ENDSEC") {
        return EndSection();
    }
    if (name == "EOF") {
        return Flow::Stop;
    }
    LogSkippedEntity(log, nameLine_, name);
    return Skip();
}

Flow Importer::Skip() {
    return SkipToCode0() ? Flow::Next : Flow::Stop;
}

Flow Importer::EndSection() {
    if (insideBlock_) {  // a definition without its ENDBLK is dropped
        FreeBlock(state_.store, block_);
        block_ = nullptr;
        insideBlock_ = false;
        lastAttDef_ = nullptr;
    }
    if (blocksDefined_ > 0 && blocksDropped_ > 0) {
        return Flow::Restart;
    }
    return Flow::Section;
}

// ---- creation ----

void Importer::Prepare(int lineType, int lineStyle) {
    values_.Integer(kCurrentLayer) = layer_;
    values_.Integer(kCurrentColour) = colour_;
    values_.Integer(kCurrentWidth) = 1;
    values_.Integer(kCurrentLineType) = lineType;
    values_.Integer(kCurrentLineStyle) = lineStyle;
    // Members of a block definition are not drawn where they stand.
    values_.Switch(kDrawingEnabled) = insideBlock_ ? 0 : drawingEnabled_;
}

// The record a creation operation made (the head of the entity list): moved into the block being
// defined, or left in the drawing. False when the import must stop (memory exhausted).
bool Importer::Keep(EntityRecord* record) {
    if (record == nullptr) {
        return !MemoryExhausted();
    }
    if (!insideBlock_) {
        return true;
    }
    EntityStore& store = state_.store;
    if (store.head == record) {
        store.head = record->next;
    }
    if (lastAttDef_ == nullptr) {
        record->next = block_->entities;
        block_->entities = record;
    } else {
        record->next = lastAttDef_->next;
        lastAttDef_->next = record;
    }
    if (record->entityClass() == kClassAttDef) {
        lastAttDef_ = record;
    }
    return true;
}

bool Importer::StorePoly(const Point2* vertices, int lastVertex, bool hatch, int lineType) {
    Prepare(lineType, lineStyle_);
    return Keep(CreatePoly(state_, vertices, lastVertex, hatch, !insideBlock_));
}

bool Importer::StoreArc(Point2 centre, Point2 start, Point2 end) {
    Prepare(lineType_, lineStyle_);
    return Keep(CreateArc(state_, centre.x, centre.y, start.x, start.y, end.x, end.y));
}

// The arc of a bulged polyline segment from s to e.
bool Importer::StorePolylineArc(Point2 s, Point2 e, double bulge) {
    const double t = std::tan(std::numbers::pi / 2 - 2 * std::atan(bulge));
    const double dx = (e.x - s.x) * t;
    const double dy = (e.y - s.y) * t;
    if (bulge < 0) {
        std::swap(s, e);
    }
    const Point2 centre{(s.x + e.x - dy) / 2, (s.y + e.y + dx) / 2};
    return StoreArc(centre, s, e);
}

// ---- entities ----

// LINE and 3DLINE; SOLID and TRACE (a solid hatch, corners 1, 2, 4, 3); 3DFACE (an outline).
Flow Importer::Line(bool face, bool solid) {
    std::array<Point2, 4> c{};
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code >= 10 && g_.code <= 13) {
            c[g_.code - 10].x = g_.real;
        } else if (g_.code >= 20 && g_.code <= 23) {
            c[g_.code - 20].y = g_.real;
        }
    }
    if (!face && !solid) {
        return StorePoly(c.data(), 1, false, lineType_) ? Flow::Next : Flow::Stop;
    }
    const bool triangle = std::memcmp(&c[3], &c[2], sizeof(Point2)) == 0;
    std::array<Point2, 4> v = c;
    if (solid) {
        v = {c[0], c[1], c[3], c[2]};
        if (triangle) {
            v[2] = c[2];
        }
    }
    const int lastVertex = triangle ? 2 : 3;
    if (!solid) {
        return StorePoly(v.data(), lastVertex, false, lineType_) ? Flow::Next : Flow::Stop;
    }
    const std::int32_t savedPattern = values_.Integer(kCurrentHatchPattern);
    values_.Integer(kCurrentHatchPattern) = kSolidPattern;
    const bool kept = StorePoly(v.data(), lastVertex, true, lineType_);
    values_.Integer(kCurrentHatchPattern) = savedPattern;
    return kept ? Flow::Next : Flow::Stop;
}

Flow Importer::PointEntity() {
    Point2 p;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code == 10) {
            p.x = g_.real;
        } else if (g_.code == 20) {
            p.y = g_.real;
        }
    }
    return StorePoly(&p, 0, false, lineType_) ? Flow::Next : Flow::Stop;
}

// POLYLINE with its VERTEX entities up to SEQEND: polyline records of at most 256 vertices and an
// arc for every bulged segment.
Flow Importer::Polyline() {
    std::array<Point2, kMaxVertices> v{};
    int i = -1;
    Point2 first;
    double bulge = 0;
    double previousBulge = 0;
    bool closed = false;
    bool mesh = false;
    bool countVertex = true;

    // Stores vertices 0..last as a polyline record (a mesh outline when the mesh flag is set).
    auto storeVertices = [&](int last) -> bool {
        if (!mesh) {
            return StorePoly(v.data(), last, false, lineType_);
        }
        std::vector<Point2> outline;
        for (int k = 0; k <= last; k += 2) {
            outline.push_back(v[k]);
        }
        for (int k = (last % 2 == 1) ? last : last - 1; k >= 1; k -= 2) {
            outline.push_back(v[k]);
        }
        const std::int32_t savedPattern = values_.Integer(kCurrentHatchPattern);
        const double savedScale = values_.Real(kHatchScale);
        values_.Integer(kCurrentHatchPattern) = kSolidPattern;
        values_.Real(kHatchScale) = 0;
        const bool kept = StorePoly(outline.data(), last, true, lineType_);
        values_.Integer(kCurrentHatchPattern) = savedPattern;
        values_.Real(kHatchScale) = savedScale;
        return kept;
    };
    // Step 1: the arc from vertex i-1 to vertex i, after the straight part before it.
    auto arcStep = [&]() -> bool {
        if (previousBulge == 0 || i <= 0) {
            return true;
        }
        if (i > 1 && !storeVertices(i - 1)) {
            return false;
        }
        if (!StorePolylineArc(v[i - 1], v[i], previousBulge)) {
            return false;
        }
        v[0] = v[i];
        i = 0;
        previousBulge = 0;
        return true;
    };
    // A further vertex: a full record is stored and continued from its last vertex.
    auto nextVertex = [&]() -> bool {
        if (i == kMaxVertices - 1) {
            if (!storeVertices(i)) {
                return false;
            }
            v[0] = v[i];
            i = 0;
        }
        ++i;
        return true;
    };

    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code != 0) {
            switch (g_.code) {
                case 10:
                case 20:
                    if (i >= 0) {
                        double& coordinate = g_.code == 10 ? v[i].x : v[i].y;
                        coordinate = g_.real;
                        if (i == 0) {
                            (g_.code == 10 ? first.x : first.y) = g_.real;
                        }
                    }
                    break;
                case 42:
                    bulge = g_.real;
                    break;
                case 70:
                    if ((g_.integer & 1) != 0) {
                        closed = true;
                    }
                    break;
                case 71:
                case 72:
                case 73:
                case 74:
                    if (g_.integer != 0) {
                        countVertex = false;
                        mesh = true;
                    }
                    break;
                default:
                    break;
            }
            continue;
        }
        if (countVertex) {
            if (!arcStep()) {
                return Flow::Stop;
            }
            if (bulge != 0) {
                previousBulge = bulge;
                bulge = 0;
            }
            if (g_.value == "VERTEX") {
                if (!nextVertex()) {
                    return Flow::Stop;
                }
                continue;
            }
        }
        if (g_.value != "SEQEND") {
            if (i < 0) {
                i = 0;
            }
            countVertex = true;
            continue;
        }
        // SEQEND.
        if (!countVertex) {
            --i;
        }
        if (i >= 0 && (i > 0 || closed)) {
            if (closed) {
                if (!nextVertex()) {
                    return Flow::Stop;
                }
                v[i] = first;
                closed = false;
                if (previousBulge != 0 && !arcStep()) {  // the closing arc
                    return Flow::Stop;
                }
            }
            if (i > 0 && !storeVertices(i)) {
                return Flow::Stop;
            }
        }
        return Skip();
    }
}

// CIRCLE (0), ARC (1) and ELLIPSE (2).
Flow Importer::ArcEntity(int kind) {
    Point2 centre, axis;
    double radius = 0, ratio = 1, a1 = 0, a2 = 0;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        switch (g_.code) {
            case 10:
                centre.x = g_.real;
                break;
            case 20:
                centre.y = g_.real;
                break;
            case 11:
                axis.x = g_.real;
                break;
            case 21:
                axis.y = g_.real;
                break;
            case 40:
                (kind == 2 ? ratio : radius) = g_.real;
                break;
            case 41:
                a1 = g_.real;
                break;
            case 42:
                a2 = g_.real;
                break;
            case 50:
                a1 = g_.real * kDegree;
                break;
            case 51:
                a2 = g_.real * kDegree;
                break;
            default:
                break;
        }
    }
    if (kind == 0) {
        a1 = a2 = 0;
    } else if (std::fabs(a2 - kTwoPi) < 1e-6) {
        a2 = 0;
    }
    if (kind == 2) {
        radius = std::hypot(axis.x, axis.y);
    }
    const Point2 start{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
    const Point2 end{centre.x + radius * std::cos(a2), centre.y + radius * std::sin(a2)};
    if (kind != 2) {
        return StoreArc(centre, start, end) ? Flow::Next : Flow::Stop;
    }
    // The ellipse: the arc as a polyline, scaled by the axis ratio in y and turned to the major axis.
    alignas(8) std::uint8_t image[kBodyOffset + arc::kBodySize] = {};
    EntityRecord* arcRecord = reinterpret_cast<EntityRecord*>(image);
    arcRecord->setKind(kClassArc);
    ArcView view{arcRecord};
    view.setCentre(centre);
    view.setStart(start);
    view.setEnd(end);
    view.setLineStyle(static_cast<std::uint8_t>(lineStyle_));
    int segments = values_.Integer(kCircleSegments);
    if (segments == 0) {
        segments = kDefaultEllipseSegments;
    }
    EntityRecord& work = ArcToPolyline(state_.store, *arcRecord, 1.0, segments);
    ScaleRecord(state_, work, 0, 0, centre.x, centre.y, 1, ratio);
    RotateRecord(state_, work, centre.x, centre.y, AngleOf(axis.x, axis.y));
    FlatPolyView poly{&work};
    const int last = poly.lastVertex();
    std::vector<Point2> vertices(static_cast<std::size_t>(last + 1));
    for (int k = 0; k <= last; ++k) {
        vertices[k] = poly.vertex(k);
    }
    return StorePoly(vertices.data(), last, false, 0) ? Flow::Next : Flow::Stop;
}

// TEXT (0), MTEXT (1), ATTDEF (2) and ATTRIB (3).
Flow Importer::TextEntity(int kind) {
    const bool mtext = kind == 1;
    TextValues t;
    // Newer MTEXT entities end with an embedded object (group 101) whose groups 10..46 repeat the
    // insertion point and describe the columns; they are not the text's own groups.
    bool embeddedObject = false;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code == 101) {
            embeddedObject = true;
        }
        if (embeddedObject) {
            continue;
        }
        switch (g_.code) {
            case 1:
                t.text = g_.value;
                break;
            case 2:
                t.tag = g_.value;
                break;
            case 3:
                t.prompt = g_.value;
                break;
            case 10:
                t.position.x = g_.real;
                break;
            case 20:
                t.position.y = g_.real;
                break;
            case 11:
                t.align.x = g_.real;
                t.alignRead = true;
                break;
            case 21:
                t.align.y = g_.real;
                t.alignRead = true;
                break;
            case 40:
                t.height = g_.real;
                break;
            case 41:
                if (!mtext) {
                    t.widthFactor = g_.real;
                }
                break;
            case 50:
                t.angle = g_.real * kDegree;
                break;
            case 70:
                if ((g_.integer & 2) != 0) {
                    t.attFlags = 0;
                }
                if ((g_.integer & 1) != 0) {
                    t.attFlags = static_cast<std::uint16_t>(t.attFlags + 0x80);
                }
                break;
            case 71:
                if (mtext) {
                    static constexpr int kAttachment[10] = {0,    0x0C, 0x0D, 0x0E, 0x08,
                                                            0x09, 0x0A, 0x00, 0x01, 0x02};
                    t.justify = (g_.integer >= 1 && g_.integer <= 9) ? kAttachment[g_.integer] : 0;
                } else {
                    t.generation = g_.integer;
                }
                break;
            case 72:
                if (!mtext) {
                    if (g_.integer == 1) {
                        t.justify |= 1;
                    } else if (g_.integer == 2) {
                        t.justify |= 2;
                    } else if (g_.integer == 4) {  // middle: centred both ways on the alignment point
                        t.justify |= 0x01 | 0x08;
                    } else if (g_.integer == 3 || g_.integer == 5) {
                        t.fitting = static_cast<int>(g_.integer);
                    }
                }
                break;
            case 73:
            case 74:
                if ((g_.code == 73 && kind == 0) || (g_.code == 74 && kind >= 2)) {
                    if (g_.integer == 2) {
                        t.justify |= 0x08;
                    } else if (g_.integer == 3) {
                        t.justify |= 0x0C;
                    }
                }
                break;
            case 230:
                if (mtext && g_.integer == -1) {
                    t.generation = 4;
                }
                break;
            default:
                break;
        }
    }
    if (mtext) {
        // The direction vector, when there is one, wins over the rotation of group 50.
        if (t.alignRead) {
            t.angle = AngleOf(t.align.x, t.align.y);
        }
    } else if (t.justify != 0) {
        t.position = t.align;
    }
    if ((t.generation & 2) != 0) {
        t.widthFactor = -t.widthFactor;
    }
    double charWidth = t.widthFactor * t.height;
    double textHeight = t.height;
    if (t.fitting != 0 && !mtext) {
        FitBetweenPoints(t, charWidth, textHeight);
    }
    const double height = (t.generation & 4) != 0 ? -textHeight : textHeight;

    if (kind == 3 && pending_.active) {
        int k = 0;
        for (const EntityRecord* member = pending_.block->entities;
             member != nullptr && member->entityClass() == kClassAttDef && k < pending_.count;
             member = member->next, ++k) {
            const AttDefValues att = UnpackAttDef(*member);
            if (att.attTag == t.tag) {
                if ((att.attFlags & 0x7F) != 0) {
                    state_.interpreter.area.Set(k + 1, t.text);
                }
                pending_.positions[k] = t.position;
                pending_.matched[k] = true;
                return Flow::Next;
            }
        }
    }
    const int justify = (t.justify & 0x0F) | (font_ << 4);
    Prepare(lineType_, lineStyle_);
    EntityRecord* record = nullptr;
    if (kind == 2) {
        AttDefBuffer& buffer = state_.creation.attDef;
        buffer.attTag = t.tag;
        buffer.attDefault = t.text;
        buffer.attPrompt = t.prompt;
        buffer.attFlags = t.attFlags;
        record = CreateAttDef(state_, justify, t.position.x, t.position.y, height, charWidth, t.angle);
    } else {
        record = CreateText(state_, t.text, justify, t.position.x, t.position.y, height, charWidth, t.angle);
    }
    return Keep(record) ? Flow::Next : Flow::Stop;
}

// An aligned or fitted text runs from its first point to its alignment point: it takes the direction
// between them and is stretched to their distance in its font, the aligned one in both directions, the
// fitted one in its width only. Without a second point, or without the font, it keeps its size.
void Importer::FitBetweenPoints(TextValues& t, double& charWidth, double& height) {
    const double dx = t.align.x - t.position.x;
    const double dy = t.align.y - t.position.y;
    const double distance = std::hypot(dx, dy);
    if (!t.alignRead || distance == 0) {
        return;
    }
    t.angle = AngleOf(dx, dy);
    if (!EnsureFont(state_.fonts, state_.programDirectory, font_)) {
        return;
    }
    const FontSlot& font = state_.fonts.slots[static_cast<std::size_t>(font_)];
    const int span = static_cast<int>(font.xMax) - static_cast<int>(font.xMin);
    const int units = TextWidthUnits(font, t.text);
    if (span <= 0 || units <= 0 || charWidth == 0) {
        return;
    }
    const double length = units * std::fabs(charWidth) / span;
    const double factor = distance / length;
    charWidth *= factor;
    if (t.fitting == 3) {
        height *= factor;
    }
}

// INSERT (0), DIMENSION (1: its own block, at groups 12/22) and SHAPE (2).
Flow Importer::InsertEntity(int kind) {
    std::string name;
    double scaleX = 1, scaleY = 1, angle = 0;
    Point2 position;
    long columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        const bool placed = kind != 1;
        switch (g_.code) {
            case 2:
                name = g_.value;
                break;
            case 10:
            case 12:
                if ((g_.code == 10) == placed) {
                    position.x = g_.real;
                }
                break;
            case 20:
            case 22:
                if ((g_.code == 20) == placed) {
                    position.y = g_.real;
                }
                break;
            case 41:
                if (placed) {
                    scaleX = g_.real;
                }
                break;
            case 42:
                if (placed) {
                    scaleY = g_.real;
                }
                break;
            case 50:
                if (placed) {
                    angle = g_.real * kDegree;
                }
                break;
            case 70:
            case 71:
                if (kind == 0) {
                    (g_.code == 70 ? columns : rows) = g_.integer;
                }
                break;
            case 44:
            case 45:
                if (kind == 0) {
                    (g_.code == 44 ? columnSpacing : rowSpacing) = g_.real;
                }
                break;
            default:
                break;
        }
    }
    BlockDef* block = FindBlock(state_.store, name);
    if (block == nullptr) {
        if (insideBlock_) {
            FreeBlock(state_.store, block_);
            block_ = nullptr;
            insideBlock_ = false;
            lastAttDef_ = nullptr;
            ++blocksDropped_;
            return SkipToEndOfBlock() ? Flow::Next : Flow::Stop;
        }
        if (askMissingBlocks_ && AskInfoChoice(state_, Message(state_, kBlockNotDefinedMessage) + name)) {
            askMissingBlocks_ = false;
        }
        return Flow::Next;
    }
    int count = 0;
    for (const EntityRecord* member = block->entities;
         member != nullptr && member->entityClass() == kClassAttDef && count < insert::kMaxAttributes;
         member = member->next) {
        ++count;
    }
    pending_ = PendingInsert{};
    pending_.block = block;
    pending_.count = count;
    pending_.scaleX = scaleX;
    pending_.scaleY = scaleY;
    pending_.angle = ReduceAngle(angle);
    pending_.position = position;
    pending_.layer = layer_;
    pending_.colour = colour_;
    columns = std::clamp(columns, 1L, kMaxInsertCopies);
    rows = std::clamp(rows, 1L, kMaxInsertCopies / columns);
    pending_.columns = static_cast<int>(columns);
    pending_.rows = static_cast<int>(rows);
    pending_.columnSpacing = columnSpacing;
    pending_.rowSpacing = rowSpacing;
    if (count == 0) {
        return FlushInsert() ? Flow::Next : Flow::Stop;
    }
    for (int k = 1; k <= count; ++k) {
        state_.interpreter.area.Set(k, "");
    }
    pending_.active = true;
    return Flow::Next;
}

// Stores the insert waiting for its attributes, with the values gathered in 1$..count$.
bool Importer::FlushInsert() {
    PendingInsert p = pending_;
    pending_.active = false;
    const int savedLayer = layer_;
    const int savedColour = colour_;
    layer_ = p.layer;
    colour_ = p.colour;
    Prepare(lineType_, lineStyle_);
    const std::uint8_t drawing = values_.Switch(kDrawingEnabled);
    values_.Switch(kDrawingEnabled) = 0;  // drawn once its attribute positions are in place
    EntityRecord* record =
        CreateInsert(state_, *p.block, p.scaleX, p.scaleY, p.angle, p.position.x, p.position.y);
    bool overflow = false;
    // Values that do not fit are left out from the last one on.
    for (int k = p.count;
         record == nullptr && k >= 1 && values_.Switch(kAttributeOverflow) != 0 && !MemoryExhausted(); --k) {
        overflow = true;
        state_.interpreter.area.Set(k, "");
        record = CreateInsert(state_, *p.block, p.scaleX, p.scaleY, p.angle, p.position.x, p.position.y);
    }
    values_.Switch(kDrawingEnabled) = drawing;
    layer_ = savedLayer;
    colour_ = savedColour;
    if (record == nullptr) {
        return !MemoryExhausted();
    }
    if (overflow) {
        values_.Switch(kAttributeOverflow) = 1;
    }
    // Copy (column c, row r) of a multiple insert stands at the offset (c x column spacing, r x row
    // spacing) turned by the insert's angle; its matched attributes move with it.
    const double cosA = std::cos(p.angle);
    const double sinA = std::sin(p.angle);
    for (int copy = 0; copy < p.columns * p.rows; ++copy) {
        const double u = (copy % p.columns) * p.columnSpacing;
        const double v = (copy / p.columns) * p.rowSpacing;
        const Point2 offset{u * cosA - v * sinA, u * sinA + v * cosA};
        if (copy > 0) {
            layer_ = p.layer;
            colour_ = p.colour;
            Prepare(lineType_, lineStyle_);
            values_.Switch(kDrawingEnabled) = 0;
            record = CreateInsert(state_, *p.block, p.scaleX, p.scaleY, p.angle, p.position.x + offset.x,
                                  p.position.y + offset.y);
            values_.Switch(kDrawingEnabled) = drawing;
            layer_ = savedLayer;
            colour_ = savedColour;
            if (record == nullptr) {
                return !MemoryExhausted();
            }
        }
        InsertView view{record};
        for (int k = 0; k < p.count && k < view.attCount(); ++k) {
            if (p.matched[k]) {
                view.setAttPosition(k, {p.positions[k].x + offset.x, p.positions[k].y + offset.y});
            }
        }
        if (!insideBlock_) {
            DrawEntity(state_, *record, false);
        }
        if (!Keep(record)) {
            return false;
        }
    }
    return true;
}

Flow Importer::BlockEntity() {
    std::string name;
    Point2 base;
    for (;;) {
        if (!ReadGroup()) {
            return Flow::Stop;
        }
        if (g_.code == 0) {
            break;
        }
        if (g_.code == 2) {
            name = g_.value;
        } else if (g_.code == 10) {
            base.x = g_.real;
        } else if (g_.code == 20) {
            base.y = g_.real;
        }
    }
    if (FindBlock(state_.store, name) != nullptr) {
        if (firstPass_) {
            WarnExistingBlock(state_, name);
        }
        return SkipToEndOfBlock() ? Flow::Next : Flow::Stop;
    }
    BlockDef* block = NewBlock(state_.store, values_, name, base);
    if (block == nullptr) {
        return Flow::Stop;
    }
    block_ = block;
    insideBlock_ = true;
    lastAttDef_ = nullptr;
    return Flow::Next;
}

Flow Importer::EndBlock() {
    if (insideBlock_) {
        block_->next = state_.store.blocks;
        state_.store.blocks = block_;
        block_ = nullptr;
        insideBlock_ = false;
        lastAttDef_ = nullptr;
        ++blocksDefined_;
    }
    return Skip();
}

void Importer::Finish() {
    if (pending_.active && !MemoryExhausted()) {
        FlushInsert();
    }
    pending_.active = false;
    if (insideBlock_) {
        FreeBlock(state_.store, block_);
        block_ = nullptr;
        insideBlock_ = false;
    }
}

}  // namespace

void DxfImport(EditorState& state, std::string fileName) {
    SetIoStatus(state, kIoFileNotFound);
    ResolveFileName(state, ".DXF", fileName);
    if (fileName.empty()) {
        return;
    }
    Importer importer(state);
    const int opened = importer.reader.file.Open(fileName, FileMode::Read);
    SetIoStatus(state, opened);
    if (opened != kIoOk) {
        return;
    }
    SetIoStatus(state, OpenDxfLog(importer.log, state.programDirectory + "DXFIN.LOG", fileName));

    SystemValues& values = state.values;
    SavedSettings saved;
    for (int k = 0; k < 8; ++k) {
        saved.integers[k] = values.Integer(kCurrentLayer + k);
    }
    saved.pointSize = values.Real(kPointSize);
    saved.hatchScale = values.Real(kHatchScale);
    saved.drawingEnabled = values.Switch(kDrawingEnabled);
    saved.attDef = state.creation.attDef;

    CommitAndMark(state);
    saved.recordingUndo = state.store.recordingUndo;
    state.store.recordingUndo = false;  // the whole import is one undoable step
    values.Switch(kAttributeOverflow) = 0;

    importer.Run();
    importer.Finish();

    for (int k = 0; k < 8; ++k) {
        values.Integer(kCurrentLayer + k) = saved.integers[k];
    }
    values.Real(kPointSize) = saved.pointSize;
    values.Real(kHatchScale) = saved.hatchScale;
    values.Switch(kDrawingEnabled) = saved.drawingEnabled;
    state.creation.attDef = saved.attDef;

    values.Switch(kAskExistingBlocks) = 1;
    state.store.recordingUndo = saved.recordingUndo;
    SetUndoLabel(state, kUndoDxfin);
    DrawGrid(state, static_cast<std::uint32_t>(values.Integer(kGridColour)));
    if (importer.log.file.IsOpen()) {
        SetIoStatus(state, CloseDxfLog(importer.log));
    }
    SetIoStatus(state, importer.reader.file.Close());
}

}  // namespace planorex
