// Undo and redo over many steps: images of the drawing (entities and blocks) taken whenever a
// command settles, kept while they fit the memory budget. The one-level undo of `u` is untouched;
// this history lies above it and restores whole images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/entity_record.h"

namespace planorex {

struct EditorState;
struct EntityStore;

// The drawing as records: every entity that is not erased, newest first, with its selection flags
// cleared, then every block with its members. Each record is its body size (4 bytes), its tag (4
// bytes) and its body image.
struct DrawingImage {
    struct Block {
        std::uint32_t id = 0;
        Point2 base;
        std::string name;
        std::vector<std::uint8_t> members;
    };
    std::vector<std::uint8_t> entities;
    std::vector<Block> blocks;

    std::size_t Bytes() const;
};

DrawingImage TakeDrawingImage(const EntityStore& store);
// True when the store holds exactly the drawing of the image (selection flags aside).
bool DrawingMatches(const EntityStore& store, const DrawingImage& image);
// Replaces every entity and block by those of the image; blocks keep their ids, so that inserts
// find them. False, with the drawing unchanged and the failure flag set, when memory ran out.
bool RestoreDrawingImage(EditorState& state, const DrawingImage& image);

struct UndoHistory {
    std::deque<DrawingImage> earlier;  // oldest first
    std::deque<DrawingImage> later;    // the states undone, the most recently undone last
    DrawingImage current;              // the drawing as last noted
    bool known = false;
    std::string fileName;   // the drawing the history belongs to
    std::size_t bytes = 0;  // of `earlier` and `later`
    // The steps are kept while their images take no more than this; the oldest go first.
    std::size_t budget = 0;
};

// The budget of a new history: a quarter of the machine's physical memory.
std::size_t DefaultUndoBudget();

// A command has settled: when the drawing differs from the state noted last, that state becomes an
// undo step and the redo steps are gone. A drawing loaded under another name (a new file opened) starts a new
// history.
void NoteDrawingState(EditorState& state);
// One step back or forward; false (nothing changed) when there is no such step or memory ran
// out for it.
bool UndoStep(EditorState& state);
bool RedoStep(EditorState& state);
int UndoStepCount(const EditorState& state);
int RedoStepCount(const EditorState& state);
void ClearUndoHistory(UndoHistory& history);

// Notes the drawing at the interpreter's settling moments (a request begins, a command ends).
void InstallUndoHistory(EditorState& state);

}  // namespace planorex
