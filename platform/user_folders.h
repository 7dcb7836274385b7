// Folders of the user on the host.
#pragma once

#include <string>

namespace planorex {

// The user's data folder for this program ($XDG_DATA_HOME/planorex, or ~/.local/share/planorex),
// created when missing, as a stored name ending in a backslash; empty when there is none.
std::string UserDataFolder();

}  // namespace planorex
