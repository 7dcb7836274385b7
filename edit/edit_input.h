// The interactive forms of move, rotate, scale, stretch and copy: the continuation that carries the
// command out with the points of its input request (InteractiveEditForm begins the request).
#pragma once

#include <string>

namespace planorex {

struct EditorState;

// The right panel's buttons of the edit commands rotate, stretch, scale, move, copy and erase, the
// request kinds 7..12, are buttons 58..63.
constexpr int kFirstEditButton = 58;
constexpr int kEraseButton = 63;

// Connects the continuations of the edit kinds to the input requests.
void InstallEditContinuations(EditorState& state);

// A value as the status line's fields and the command defaults show it (at most 22 characters).
std::string StatusFieldText(double value);

}  // namespace planorex
