// The edits of the selection set that are not transformations: erase, erase the last entity,
// change properties, explode, and duplicate removal.
#pragma once

namespace planorex {

struct EditorState;

constexpr int kExplodeMode = 382;              // integer 382: which kind of record explode takes apart
constexpr int kCompareWidthOfDuplicates = 46;  // switch 46: duplicates must also have the same width

// Flags of ChangeSelection.
constexpr int kChangeLayer = 0x01;
constexpr int kChangeColour = 0x02;
constexpr int kChangeWidth = 0x04;
constexpr int kChangeLineType = 0x08;
constexpr int kChangeLineStyle = 0x10;
constexpr int kChangePointStyle = 0x20;
constexpr int kChangeHatchPattern = 0x40;
constexpr int kChangeFont = 0x80;

// The Selected records get Erased (undo brings them back). Label "erase".
void EraseSelection(EditorState& state);
// Erases the newest entity on a layer that is on and not locked; with messages it tells when that
// was not the newest record (message 102) or when there was none (message 103). Label "ud".
void EraseLast(EditorState& state, bool messages);
// Rewrites the properties of the Selected records that `flags` names from the current properties.
void ChangeSelection(EditorState& state, int flags);
// Replaces the Selected records of the kind integer 382 names by the records their drawing consists
// of. Label "explode" when anything was exploded.
void ExplodeSelection(EditorState& state);
// Removes later copies of each Selected record among the Selected records.
void RemoveDuplicates(EditorState& state, bool ignoreTag, bool ignoreLayer, bool ignoreColour,
                      int progressInterval);

}  // namespace planorex
