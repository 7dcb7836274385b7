// The per-entity pen: colour, width and line style from the entity and its layer.
#pragma once

#include <cstdint>

namespace planorex {

struct RenderState;
struct EntityRecord;
struct EntityPen;
struct SystemValues;

constexpr int kPwFactor = 408;
constexpr int kPlotterPatternLengths = 409;  // styles 2..5: integers 409..412, in tenths
constexpr int kPenTable = 413;               // colour indices 0..16: integers 413..429

// What the pen is taken from: the header bytes of an entity record and its style byte.
struct PenSource {
    std::uint8_t kind = 0x10;  // class in the high nibble, flags in the low one
    std::uint8_t layer = 0;
    std::uint8_t colour = 0;
    std::uint8_t width = 0;
    std::uint8_t styleByte = 0;  // line class: `style`; arcs: `lineStyle`
    int lastVertex = 1;          // line class only
};

// Reads a pen source from a record body image (kind byte first).
PenSource PenSourceFromBody(const std::uint8_t* body);

// The pen of an entity on the screen (and the plotter): colour index, colour (left as it is with
// keepColour, as a ghost drawing wants), pen value (the entity's or its layer's width while widths
// are shown, else 1), line style and the simple-pen flag. Reads nothing but the system values.
void ChooseEntityPen(const SystemValues& values, const PenSource& entity, bool erase, bool keepColour,
                     bool renderingPreview, EntityPen& pen);

// Chooses colour, pen value and style for the entity; does nothing on the Extents device.
void SetEntityPen(RenderState& state, const PenSource& entity, bool erase);
void SetEntityPen(RenderState& state, const EntityRecord& entity, bool erase);

// The 16-bit pen-table entry for the current colour index.
int PenForColour(const RenderState& state);

// The canvas pen colour for previews drawn with a ghost drawing switch on.
void SetPenColour(RenderState& state, std::uint32_t colour);

}  // namespace planorex
