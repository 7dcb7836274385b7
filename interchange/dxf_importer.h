// The DXF importer's reader state and its entity readers, shared by the files that hold them: the
// section and block machinery (dxf_import.cpp), the classic entities, texts, inserts, and the newer
// kinds (LWPOLYLINE, HATCH, SPLINE, MTEXT paragraphs, LEADER).
#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/entity_store.h"
#include "interchange/dxf_import.h"
#include "interchange/dxf_log.h"
#include "interchange/dxf_reader.h"

namespace planorex::dxf {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180;
constexpr int kSolidPattern = 30;  // hatch pattern of solid fills: style bits 0xF0
constexpr int kDefaultEllipseSegments = 64;
// A multiple insert makes at most this many copies.
constexpr long kMaxInsertCopies = 65536;

enum class Flow {
    Next,     // the current group is the code 0 of the next entity
    Stop,     // the import ends: EOF, a read error (reported), memory exhausted or Escape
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
    double lineSpacing = 1;  // MTEXT: the line spacing factor (group 44)
};

// An insert whose block has attribute definitions, waiting for its ATTRIB entities.
struct PendingInsert {
    bool active = false;
    BlockDef* block = nullptr;
    int count = 0;
    double scaleX = 1, scaleY = 1, angle = 0;
    Point2 position;
    int layer = 0, colour = 0;
    bool paperSpace = false;
    // A multiple insert: a grid of columns x rows copies, spaced in the insert's own directions.
    int columns = 1, rows = 1;
    double columnSpacing = 0, rowSpacing = 0;
    std::array<Point2, insert::kMaxAttributes> positions{};
    std::array<bool, insert::kMaxAttributes> matched{};
};

// A block definition dropped because it inserts a block not defined yet: where its BLOCK entity
// begins, so that it can be read again once that block exists.
struct WaitingBlock {
    std::int64_t offset = 0;  // file position just after the BLOCK name group
    long line = 0;            // line counter there
};

// One group of an entity kept for the readers that take their groups in sequence.
struct KeptGroup {
    int code = 0;
    double real = 0;
    std::int32_t integer = 0;
    std::string value;
};

class Importer {
  public:
    explicit Importer(EditorState& state);

    DxfReader reader;
    DxfLog log;
    DxfImportReport report;
    std::int64_t fileSize = 0;

    void Run();
    void Finish();
    bool readError = false;  // a read error was reported
    bool cancelled = false;  // Escape stopped the import
    bool progressShown = false;

  private:
    bool ReadGroup();
    void Poll();
    void LayerName(const std::string& raw);
    int FindInLists(int first, int count, const std::string& name) const;
    BlockDef* FindBlockByName(const std::string& name) const;

    Flow SectionEntities();
    bool ReadLayerTable();
    bool SkipToCode0();
    bool SkipToEndOfBlock();
    bool ResolveWaitingBlocks();

    Flow Entity();
    long& ImportedCount(const std::string& name);
    Flow Line(bool face, bool solid);
    Flow PointEntity();
    Flow Polyline();
    Flow ArcEntity(int kind);
    Flow TextEntity(int kind);
    void FitBetweenPoints(TextValues& t, double& charWidth, double& height);
    Flow InsertEntity(int kind);
    Flow BlockEntity();
    Flow SkipPaperSpaceBlock();
    Flow EndBlock();
    Flow EndSection();
    Flow Skip();

    // The newer kinds (files of their own).
    bool ReadEntityGroups(std::vector<KeptGroup>& groups);
    Flow LwPolyline();
    Flow Hatch();
    Flow Spline();
    Flow Leader();
    bool StoreMtext(const TextValues& t, double charWidth, double height);
    bool StoreDimensionLines(const std::vector<KeptGroup>& groups, int type);

    // Creation.
    bool LeftOut() const { return paperSpace_ && !insideBlock_; }
    void Prepare(int lineType, int lineStyle);
    bool Keep(EntityRecord* record);
    bool StorePoly(const Point2* vertices, int lastVertex, bool hatch, int lineType);
    bool StoreOpenPath(const std::vector<Point2>& points, bool closed);
    bool StoreArc(Point2 centre, Point2 start, Point2 end);
    bool StorePolylineArc(Point2 s, Point2 e, double bulge);
    bool FlushInsert();
    bool MemoryExhausted() const { return values_.Switch(kFailureFlag) != 0; }

    EditorState& state_;
    SystemValues& values_;
    std::uint8_t drawingEnabled_;
    DxfGroup g_;
    int layer_ = 0, colour_ = 0, lineType_ = 0, lineStyle_ = 0, font_ = 0;
    bool paperSpace_ = false;  // group 67 = 1: the entity belongs to paper space
    bool inLayerTable_ = false;
    int nextFreeSlot_ = 0;
    bool insideBlock_ = false;
    BlockDef* block_ = nullptr;
    EntityRecord* lastAttDef_ = nullptr;
    PendingInsert pending_;
    bool firstPass_ = true;
    bool askMissingBlocks_ = true;
    bool utf8_ = false;  // the file's texts are UTF-8 (version AC1021 and later)
    long nameLine_ = 0;
    long groupsSincePoll_ = 0;
    std::unordered_map<std::string, BlockDef*> blockIndex_;
    std::unordered_map<std::string, std::vector<WaitingBlock>> waiting_;
    WaitingBlock blockStart_;
    bool retrying_ = false;
    long blocksRetried_ = 0;
    bool counted_ = false;                              // the entity just read counts in the report
    std::string definedName_;                           // the name of the block the last ENDBLK defined
    std::unordered_map<std::string, int> layerByName_;  // -1: no layer was left for the name
    // The kinds last counted in report.imported, with their counts there.
    std::array<std::pair<const std::string*, long*>, 4> recentKinds_{};
    std::size_t nextRecentKind_ = 0;
    // The vertices of an LWPOLYLINE, and the run of one record, kept from one entity to the next.
    std::vector<std::pair<Point2, double>> lwVertices_;
    std::vector<Point2> run_;
};

}  // namespace planorex::dxf
