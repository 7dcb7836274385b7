// The selection set: the entity records whose `Selected` flag is set and their count (real 787).
// One selection walk toggles every entity that is eligible, passes the selection mode (a window, a
// crossing window, a fence, the pick square or a property) and passes the filters that are on.
#pragma once

#include <functional>
#include <string>

#include "core/entity_record.h"
#include "edit/selection_state.h"

namespace planorex {

struct EditorState;
struct EntityStore;

// System values of the selection.
constexpr int kSelectionWindowX1 = 775;  // reals 775..778: x1, y1, x2, y2
constexpr int kSelectionWindowY1 = 776;
constexpr int kSelectionWindowX2 = 777;
constexpr int kSelectionWindowY2 = 778;
constexpr int kPickAperture = 361;  // half side of the pick square in pixels
constexpr int kAutomaticWindow = 48;

// One selection walk with the current mode, window, add/remove switch and filters; returns the
// number of entities toggled. With refreshFirst the first selected entity is found again afterwards.
int SelectEntities(EditorState& state, bool refreshFirst = false);

// The find-mode walk of object snapping: nothing is toggled and no filter applies; entities on
// switched-off layers are skipped (locked ones are not). `found` is asked for every entity that
// passes the mode test; in modes 37 and 46 the walk stops at the first for which it answers true.
// The walk starts at `start` (null: the head). Returns the entity it stopped at, or null.
EntityRecord* FindEntity(EditorState& state, const std::function<bool(EntityRecord&)>& found,
                         EntityRecord* start = nullptr);

// The geometric test of one entity against the selection window for the current mode.
bool HitEntity(EditorState& state, const EntityRecord& entity, bool findMode = false);

// One walk with `mode` in place of the current mode, which is restored afterwards; the feedback is
// erased first, the grid and the cursor drawn again after it.
int SelectByOption(EditorState& state, int mode);
// The select-all button and its pick key: option 35, then message 104 when an entity that is not
// erased lies on a switched-off or locked layer.
void SelectAllByButton(EditorState& state);
// A property button or key (choice 0..5): with Ctrl it toggles filter `choice`; without, when that
// filter is off, it selects by option 40 + choice.
void PropertyChoice(EditorState& state, int choice, bool ctrl);

// Clears `Selected` on every entity and redraws those that had it; with keepAsPrevious each formerly
// selected entity gets `Previous` and every other loses it. The count becomes 0.
void ClearSelection(EditorState& state, bool keepAsPrevious);

// Flips `Selected`, corrects the count by one, redraws the entity and shows the count.
void ToggleSelected(EditorState& state, EntityRecord& entity);

// The window becomes the current point (reals 771, 772) +- n pixels.
void PickSquare(EditorState& state, int n);

// After a pick: true when the entity found is a line, polyline or dimension, or an insert whose
// member hit is one, with the two ends of the segment hit (drawing coordinates).
bool FoundSegment(const EditorState& state, Point2& first, Point2& second);

// The first `Selected` entity of the entity list (erased ones included), or null.
EntityRecord* FirstSelected(EntityStore& store);

// The one-line description of the status line, and showing it.
std::string DescribeEntity(EditorState& state, const EntityRecord& entity);
void ShowEntityDescription(EditorState& state, const EntityRecord& entity);

// Filter f (0..5) on or off; filter 4 always equals filters 2 and 3 together.
void SetFilter(EditorState& state, int filter, bool on);
bool FilterOn(const EditorState& state, int filter);
// The add/remove switch (the add and remove buttons); the last picked entity is forgotten.
void SetAddMode(EditorState& state, bool add);
bool AddMode(const EditorState& state);
// The selection mode with its button pressed (and the button of the old mode released).
void SetSelectionMode(EditorState& state, int mode);
// The pick defaults of a command that begins its pick: mode 37, filters off, add mode, pick-button
// mode 1.
void ApplyPickDefaults(EditorState& state);
void SetPickButtonMode(EditorState& state, int pickButtonMode);

// The selection field: "=" and the rounded count.
void ShowSelectionCount(EditorState& state);
// The grid and the cursor drawn again (after a walk).
void DrawGridAndCursor(EditorState& state);

// Connects the selection to the interpreter's end of a run (the selection field).
void InstallSelection(EditorState& state);

}  // namespace planorex
