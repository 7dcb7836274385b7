// The user's data folder.
#include "platform/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_layer.h"

namespace planorex {

std::string UserDataFolder() {
    std::filesystem::path folder;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        folder = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    folder /= "planorex";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        return {};
    }
    return StoredName(folder.string()) + "\\";
}

}  // namespace planorex
