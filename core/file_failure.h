// Telling the user that a file could not be written: the file's name and the cause, in an error box.
#pragma once

#include <string>

namespace planorex {

struct CoreState;

// The cause behind an I/O code, as the user reads it ("the disk is full", "no permission").
std::string IoFailureCause(int code);

// Shows "Cannot save NAME: CAUSE." in the error box and leaves `code` in IoStatus (the box's picture
// would otherwise leave its own).
void ShowSaveFailure(CoreState& state, const std::string& storedName, int code);

}  // namespace planorex
