// The creation operations: every new entity of the drawing is built here from the caller's values
// and the current properties (layer, colour, width, line type and style, point style, hatch pattern,
// point size and hatch scale), linked at the head of the entity list, drawn, and named as the last
// undoable operation. Also the attribute definition buffer, the bracket around every creation
// statement (switch 55 draws without keeping), the lines of a sketch and the collect-mode hooks of
// the drawing code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/entity_record.h"
#include "render/output_device.h"

namespace planorex {

struct EditorState;
struct BlockDef;

// Current properties that only creation reads.
constexpr int kPointSize = 1321;
constexpr int kHatchScale = 1322;

// The text shown when a byte field gets a value outside 0..255.
constexpr std::string_view kRangeErrorText = "Range check error";

// Kept between statements; filled from 1$, 2$, 3$ by the attribute-definition statement and by the
// creation from values, or by unpacking an attribute definition.
struct AttDefBuffer {
    std::string attTag;
    std::string attDefault;
    std::string attPrompt;
    std::uint16_t attFlags = 0;
};

// Collect mode of the drawing code: each segment becomes a line through CreatePoly; dimensions
// and line types make their arcs, texts and bands through it too.
class CreationCollectSink : public CollectSink {
  public:
    explicit CreationCollectSink(EditorState& state);
    bool CreateLine(double x1, double y1, double x2, double y2) override;
    EntityRecord* CreatePoly(const Point2* vertices, int lastVertex, bool hatch, bool draw) override;
    EntityRecord* CreateArc(double cx, double cy, double sx, double sy, double ex, double ey) override;
    EntityRecord* CreateText(std::string_view text, int justify, double x, double y, double height,
                             double charWidth, double angle) override;

  private:
    EditorState& state_;
};

// The creation part of the program state. Constructing it connects the collect mode of the output
// devices and the contours of texts in contour fonts to the creation operations.
struct CreationState {
    explicit CreationState(EditorState& state) : collectSink(state) {}
    CreationState(const CreationState&) = delete;
    CreationState& operator=(const CreationState&) = delete;

    AttDefBuffer attDef;
    // BeginCreation with switch 55: the head it found, and the recording switch it suspended.
    bool drawOnly = false;
    EntityRecord* headAtBegin = nullptr;
    CreationCollectSink collectSink;
};

// Angles whose magnitude exceeds 2 pi lose their whole turns toward zero; 2 pi itself stays.
double ReduceAngle(double angle);

// Each operation returns the new record (already linked and drawn), or null when nothing was made:
// too many vertices, zero scale, strings too long, memory exhausted, or a byte field out of range
// (reported as a range error, which ends the running statement).
EntityRecord* CreatePoly(EditorState& state, const Point2* vertices, int lastVertex, bool hatch, bool draw);
EntityRecord* CreateArc(EditorState& state, double cx, double cy, double sx, double sy, double ex, double ey);
EntityRecord* CreateText(EditorState& state, std::string_view text, int justify, double x, double y,
                         double height, double charWidth, double angle);
// Strings and flags from the attribute definition buffer.
EntityRecord* CreateAttDef(EditorState& state, int justify, double x, double y, double height,
                           double charWidth, double angle);
// reals: the two measured points, the dimension line's ends, the text position and the value.
EntityRecord* CreateDim(EditorState& state, const double* reals, int dimFlags, std::string_view text);
// The attribute values of variable attributes come from 1$, 2$, ...; switch 3 tells whether they fit.
EntityRecord* CreateInsert(EditorState& state, const BlockDef& block, double scaleX, double scaleY,
                           double angle, double x, double y);
EntityRecord* CreateDrawingRef(EditorState& state, std::string fileName, double scaleX, double scaleY,
                               double angle, double x, double y);

// A byte field from a value: false (after reporting the range error) when it lies outside 0..255.
bool TakeByte(EditorState& state, std::int64_t value, std::uint8_t& out);

// The attribute definition buffer's strings from 1$, 2$, 3$ (a compiled line reads as empty).
void FillAttDefBufferFromVariables(EditorState& state);

// Around every creation statement of a script.
void BeginCreation(EditorState& state);
void EndCreation(EditorState& state);

// One line of a sketch, from the previous cursor point to the new one, drawn at once.
EntityRecord* CreateSketchLine(EditorState& state, Point2 from, Point2 to);

// A contour of a text in contour fonts: a polyline, or a hatch when fillPattern is not 0. In collect
// mode it stays in the drawing; otherwise it is drawn and removed again. False when it could not be
// created (the text stops).
bool EmitContour(EditorState& state, bool collect, const double* xy, int count, int fillPattern);

}  // namespace planorex
