// The layer manager's model: one row per layer with its name (the layer-name string variables that
// DXF import and export use), colour, line style, width, on/off, lock and entity count, and the
// changes the dialog makes to them.
#pragma once

#include <string>
#include <vector>

namespace planorex {

struct ProgramState;

constexpr int kLayerManagerLayers = 256;

struct LayerRow {
    int layer = 0;
    std::string name;   // code page 1250
    int colour = 0;     // bits 0..7 of the layer word
    int width = 0;      // bits 8..15
    int lineStyle = 0;  // bits 16..18
    bool on = true;
    bool locked = false;
    bool current = false;
    long entities = 0;  // not erased
};

// Counts the entities per layer first.
std::vector<LayerRow> LayerRows(ProgramState& state);
LayerRow LayerRowOf(const ProgramState& state, int layer);

// Which rows a shortened list shows: the current layer, and every layer that is named, holds
// entities or has settings other than a new layer's.
bool LayerInShortList(const LayerRow& row, const LayerRow& fresh);

// The changes. Each returns true when the drawing must be redrawn (a layer holding entities was
// switched on or off, or changed its colour or line style).
bool SetLayerName(ProgramState& state, int layer, const std::string& name);
bool SetLayerColour(ProgramState& state, int layer, int colour);
bool SetLayerLineStyle(ProgramState& state, int layer, int lineStyle);
bool SetLayerOn(ProgramState& state, int layer, bool on);
bool SetLayerLocked(ProgramState& state, int layer, bool locked);
// As a click in the layer chooser: the layer becomes current and the current colour, width, line
// type and line style follow it (0, by layer).
void MakeLayerCurrent(ProgramState& state, int layer);

// The `layers` statement: opens the layer manager and redraws when it changed what is shown; a
// window that has none (a headless run) opens the layer chooser instead.
void OpenLayerManager(ProgramState& state);

}  // namespace planorex
