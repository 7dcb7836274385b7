// The state of the selection machinery that is not kept in the entity records: the selection mode,
// the tag range and class filter, the single-pick switch, the entities the last walks found, the
// automatic window, the saved pick prompt and the window hooks of the pick buttons.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/entity_record.h"

namespace planorex {

struct EditorState;

// Selection modes: which test the next walk applies.
constexpr int kSelectAll = 35;
constexpr int kSelectWindow = 36;
constexpr int kSelectPick = 37;
constexpr int kSelectCrossing = 38;
constexpr int kSelectFence = 39;
constexpr int kSelectTagRange = 40;
constexpr int kSelectClass = 41;
constexpr int kSelectLayer = 42;
constexpr int kSelectColour = 43;
constexpr int kSelectLayerColour = 44;
constexpr int kSelectPrevious = 45;
constexpr int kSelectNewest = 46;

// Pick-button modes: which choices the user has during a pick.
constexpr int kPickButtonsNone = 0;
constexpr int kPickButtonsAll = 1;
constexpr int kPickButtonsOneEntity = 3;
constexpr int kPickButtonsStretch = 4;

// The selection buttons of the right panel: select all (option 35), the sub-modes 36..39, the six
// filters, the newest entity (option 46), add and remove.
constexpr int kSelectAllButton = 66;
constexpr int kFirstSubModeButton = 67;  // sub-mode m (36..39) is button m + 31
constexpr int kFirstFilterButton = 71;   // filter f (0..5) is button 71 + f
constexpr int kNewestButton = 77;
constexpr int kAddButton = 78;
constexpr int kRemoveButton = 79;

// The button of a selection mode (35..46); 0 for a mode without one.
constexpr int SelectionModeButton(int mode) {
    return mode == kSelectAll                                   ? kSelectAllButton
           : mode >= kSelectWindow && mode <= kSelectFence      ? mode + 31
           : mode >= kSelectTagRange && mode <= kSelectPrevious ? kFirstFilterButton + mode - kSelectTagRange
           : mode == kSelectNewest                              ? kNewestButton
                                                                : 0;
}

constexpr int kPickKeys = 14;  // the pick keys themselves are kept by the keyboard input
constexpr int kFilterCount = 6;

// What the selection asks of the window. Empty hooks do nothing, which is what a headless run wants.
struct SelectionHooks {
    // Presses or releases a selection button of the right panel (numbers above).
    std::function<void(EditorState&, int button, bool down)> setButton;
    // The pick buttons offered for a pick-button mode (0, 1, 3 or 4).
    std::function<void(EditorState&, int pickButtonMode)> enablePickButtons;
    // The cursor marks of the interactive feedback: hidden before a walk, refreshed after the
    // automatic window began.
    std::function<void(EditorState&)> hideCursorMarks;
    std::function<void(EditorState&)> refreshCursorMarks;
    // The interactive feedback is erased before a walk by option.
    std::function<void(EditorState&)> eraseFeedback;
    // The grid and the cursor drawn again after a walk. Empty: the grid is drawn on the screen canvas
    // and the view's cursor shown.
    std::function<void(EditorState&)> drawGridAndCursor;
    // The selection field of the status line ("+3=7", "=7").
    std::function<void(EditorState&, const std::string&)> showSelectionField;
};

// A kind-6 request as a pick begins it.
struct PickRequestSpec {
    int pointsRequired = 1;
    std::string promptA;
    std::string promptB;
    int soundA = 0;
    int soundB = 0;
    int flag = 0;  // 1: the rubber band follows the pointer
};

// What the pick asks of the input-request stack and the edit commands. Empty hooks do nothing.
struct PickInputHooks {
    // Begins a kind-6 request, shown (while pick mode is on no new level is pushed).
    std::function<void(EditorState&, const PickRequestSpec&)> beginPickRequest;
    // Waits until the script's pick is done; false on a stop request.
    std::function<bool(EditorState&)> waitForPick;
    std::function<void(EditorState&)> showPromptA;
    std::function<void(EditorState&)> showPromptB;
    std::function<void(EditorState&, int sound)> playSound;
    std::function<void(EditorState&)> focusCommandLine;
    // The kind of the request directly under the pick, and of the request on top (0: none).
    std::function<int(EditorState&)> kindBelowPick;
    std::function<int(EditorState&)> topKind;
    // The edit command under the pick is dropped: its buttons released, the level one down.
    std::function<void(EditorState&)> dropCommandBelow;
    // The end-of-command processing; it releases a script waiting for the pick.
    std::function<void(EditorState&)> endOfCommand;
    // The erase command after its pick: erasing the selection, beginning the command again (its
    // button action after the level went one down), releasing its button.
    std::function<void(EditorState&)> eraseSelection;
    std::function<void(EditorState&)> restartErase;
    std::function<void(EditorState&)> releaseEraseButton;
    // EndPick: the drawing-aid switches and the object-snap mode saved when the pick began are put
    // back.
    std::function<void(EditorState&)> restoreInputModes;
};

struct SelectionState {
    int mode = kSelectPick;
    float tagLower = 0;
    float tagUpper = 0;
    int filterClass = 0;
    int filterSubtype = 0;
    bool singlePick = false;
    // The last picked entity is the store's `lastPicked`.
    EntityRecord* lastFound = nullptr;      // set by modes 37 and 46 outside find mode
    EntityRecord* firstSelected = nullptr;  // refreshed after a walk when the caller asks
    EntityRecord* dragStart = nullptr;      // `sel *`: the starting entity of the drag preview
    bool automaticWindow = false;
    // The prompt A and sound B of the last pick request begun, so that the pick can begin again.
    std::string savedPrompt;
    int savedSound = 0;
    // The normal prefix of the status line, in front of an entity description.
    std::string statusPrefix;
    std::string selectionField;  // the selection field as last shown

    // What the last hit found, for object snapping and the script pick: the number of the hit
    // segment of a poly test with its two ends (in drawing coordinates), and the kind of the insert
    // member hit.
    int hitSegment = -1;
    Point2 hitSegmentStart;
    Point2 hitSegmentEnd;
    int hitMemberKind = 0;
    bool hitSegmentValid = false;

    SelectionHooks hooks;
    PickInputHooks pickInput;
};

}  // namespace planorex
