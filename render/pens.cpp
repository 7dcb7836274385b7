// SetEntityPen and the plotter's pen table.
#include "render/pens.h"

#include "core/entity_record.h"
#include "render/output_device.h"
#include "render/view.h"
#include "render/render_state.h"

namespace planorex {

// Turns the header bytes of an entity record into a pen of colour, pen value and line style, where
// a zero colour, width or style in the entity means the layer's own. PenSourceFromBody picks out
// the bytes, and SetEntityPen resolves them against the layer word and leaves the result in
// state.output.pen. PenForColour takes the colour index from there, so the index has to be set
// before it is called. Except on the plotter, the pen also goes to the canvas when there is one.
PenSource PenSourceFromBody(const std::uint8_t* body) {
    PenSource source;
    source.kind = body[0];
    source.layer = body[1];
    source.colour = body[2];
    source.width = body[3];
    const int kind = body[0] & 0xF0;
    if (kind == 0x10 || kind == 0x70) {
        source.styleByte = body[10];
        source.lastVertex = body[11];
    } else if (kind == 0x20) {
        source.styleByte = body[55];
    }
    return source;
}

void ChooseEntityPen(const SystemValues& values, const PenSource& entity, bool erase, bool keepColour,
                     bool renderingPreview, EntityPen& pen) {
    const std::uint32_t layerWord = values.LayerWord(entity.layer);
    pen.colourIndex = entity.colour != 0 ? entity.colour : static_cast<int>(layerWord & 0xFF);
    if (!keepColour) {
        if (erase) {
            pen.colour = values.ColourValue(0);
        } else if ((entity.kind & 0x01) != 0 && !renderingPreview) {
            pen.colour = static_cast<Colour>(values.integers[kHighlightColour - kIntegerBase]);
        } else {
            pen.colour = values.ColourValue(pen.colourIndex);
        }
    }
    if (values.switches[kWidthsShown] != 0) {
        pen.penValue = entity.width != 0 ? entity.width : static_cast<int>((layerWord >> 8) & 0xFF);
    } else {
        pen.penValue = 1;
    }
    int style = 1;
    const int kind = entity.kind & 0xF0;
    if (kind == 0x10 || kind == 0x70) {
        style = entity.lastVertex > 0 ? (entity.styleByte & 7) : 1;
    } else if (kind == 0x20) {
        style = entity.styleByte & 7;
    }
    if (style == 0) {
        style = static_cast<int>((layerWord >> 16) & 0xFF);
    }
    // Style 7 fits in the style bits but has no pattern: it draws solid.
    if (style < 1 || style > 6) {
        style = 1;
    }
    pen.lineStyle = style;
    pen.simplePen = pen.penValue == 1 && style == 1;
}

void SetEntityPen(RenderState& state, const PenSource& entity, bool erase) {
    OutputState& output = state.output;
    if (output.device == OutputDevice::Extents) {
        return;
    }
    const SystemValues& values = state.values;
    EntityPen& pen = output.pen;
    ChooseEntityPen(values, entity, erase, output.AnyGhost(), state.view.renderingPreview, pen);
    if (values.switches[kWidthsShown] == 0 && output.device == OutputDevice::Printer) {
        // The printer takes the width from the pen table of the colour index.
        pen.penValue = PenForColour(state) & 0xFF;
        pen.simplePen = pen.penValue == 1 && pen.lineStyle == 1;
    }
    if (output.canvas != nullptr && output.device != OutputDevice::Plotter) {
        output.canvas->SetPen(pen.colour, pen.penValue, PenStyle::Solid);
    }
}

void SetEntityPen(RenderState& state, const EntityRecord& entity, bool erase) {
    SetEntityPen(state, PenSourceFromBody(entity.body()), erase);
}

int PenForColour(const RenderState& state) {
    const SystemValues& values = state.values;
    const int c = state.output.pen.colourIndex;
    auto entry = [&](int i) { return values.integers[kPenTable - kIntegerBase + i] & 0xFFFF; };
    if (c <= 15) {
        return entry(c < 0 ? 0 : c);
    }
    const std::uint32_t rgb = values.ColourValue(c & 0xFF);
    for (int i = 1; i <= 15; ++i) {
        if (values.ColourValue(i) == rgb) {
            return entry(i);
        }
    }
    return entry(16);
}

void SetPenColour(RenderState& state, std::uint32_t colour) {
    OutputState& output = state.output;
    output.pen.colour = colour;
    if (output.canvas != nullptr) {
        output.canvas->SetPen(colour, output.pen.penValue, PenStyle::Solid);
    }
}

}  // namespace planorex
