// The layer manager's model.
#include "ui/layer_manager.h"

#include "core/entity_store.h"
#include "interchange/dxf_import.h"
#include "render/redraw.h"
#include "ui/program_state.h"
#include "ui/choosers.h"
#include "ui/top_panel.h"

namespace planorex {

namespace {

constexpr std::uint32_t kColourBits = 0xFFu;
constexpr std::uint32_t kLineStyleBits = 0x70000u;
constexpr int kLineStyleShift = 16;
constexpr int kTakeLayerFromSource = 0;

bool Valid(int layer) {
    return layer >= 0 && layer < kLayerManagerLayers;
}

std::uint32_t Word(const ProgramState& state, int layer) {
    return state.values.LayerWord(layer);
}

long Entities(const ProgramState& state, int layer) {
    return static_cast<long>(state.values.reals[kLayerCounts + layer - kRealBase]);
}

// Writes the layer word as the settings store it; true when the layer holds entities.
bool WriteWord(ProgramState& state, int layer, std::uint32_t word) {
    state.values.Integer(kFirstLayer + layer) = static_cast<std::int32_t>(word);
    state.values.Switch(kDrawingModified) = 1;
    RefreshTopPanelNow(state);
    return Entities(state, layer) != 0;
}

bool ChangeBits(ProgramState& state, int layer, std::uint32_t mask, std::uint32_t bits) {
    if (!Valid(layer)) {
        return false;
    }
    const std::uint32_t old = Word(state, layer);
    const std::uint32_t word = (old & ~mask) | (bits & mask);
    if (word == old) {
        return false;
    }
    return WriteWord(state, layer, word);
}

}  // namespace

LayerRow LayerRowOf(const ProgramState& state, int layer) {
    LayerRow row;
    if (!Valid(layer)) {
        return row;
    }
    const std::uint32_t word = Word(state, layer);
    row.layer = layer;
    row.name = state.interpreter.area.Variable(kLayerNames + layer);
    row.colour = static_cast<int>(word & kColourBits);
    row.width = static_cast<int>((word >> 8) & 0xFF);
    row.lineStyle = static_cast<int>((word & kLineStyleBits) >> kLineStyleShift);
    row.on = (word & kLayerOff) == 0;
    row.locked = (word & kLayerLocked) != 0;
    row.current = state.values.integers[kCurrentLayer - kIntegerBase] == layer;
    row.entities = Entities(state, layer);
    return row;
}

std::vector<LayerRow> LayerRows(ProgramState& state) {
    CountByLayer(state.store, state.values);
    std::vector<LayerRow> rows;
    rows.reserve(kLayerManagerLayers);
    for (int layer = 0; layer < kLayerManagerLayers; ++layer) {
        rows.push_back(LayerRowOf(state, layer));
    }
    return rows;
}

bool LayerInShortList(const LayerRow& row, const LayerRow& fresh) {
    return row.current || !row.name.empty() || row.entities != 0 || row.on != fresh.on ||
           row.locked != fresh.locked || row.lineStyle != fresh.lineStyle || row.width != fresh.width;
}

bool SetLayerName(ProgramState& state, int layer, const std::string& name) {
    if (!Valid(layer) || state.interpreter.area.Variable(kLayerNames + layer) == name) {
        return false;
    }
    state.interpreter.area.Set(kLayerNames + layer, name.substr(0, kMaxStoredText));
    state.values.Switch(kDrawingModified) = 1;
    return false;
}

bool SetLayerColour(ProgramState& state, int layer, int colour) {
    if (colour < 1 || colour > 255) {
        return false;
    }
    return ChangeBits(state, layer, kColourBits, static_cast<std::uint32_t>(colour));
}

bool SetLayerLineStyle(ProgramState& state, int layer, int lineStyle) {
    if (lineStyle < 0 || lineStyle > 7) {
        return false;
    }
    return ChangeBits(state, layer, kLineStyleBits, static_cast<std::uint32_t>(lineStyle) << kLineStyleShift);
}

bool SetLayerOn(ProgramState& state, int layer, bool on) {
    return ChangeBits(state, layer, kLayerOff, on ? 0 : kLayerOff);
}

bool SetLayerLocked(ProgramState& state, int layer, bool locked) {
    ChangeBits(state, layer, kLayerLocked, locked ? kLayerLocked : 0);
    return false;  // a lock shows nowhere in the drawing
}

void MakeLayerCurrent(ProgramState& state, int layer) {
    if (!Valid(layer)) {
        return;
    }
    SystemValues& values = state.values;
    values.Integer(kCurrentLayer) = layer;
    for (int n = kCurrentLayer + 1; n <= kCurrentLayer + 4; ++n) {
        values.Integer(n) = 0;
    }
    values.takePropertyFromSource[kTakeLayerFromSource] = false;
    RefreshTopPanelNow(state);
}

void OpenLayerManager(ProgramState& state) {
    if (state.shell != nullptr && state.shell->ShowLayerManager()) {
        return;
    }
    OpenTopPanelChooser(state, 1);
}

}  // namespace planorex
