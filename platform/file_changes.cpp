// The file change count and folder stamps.
#include "platform/file_changes.h"

#include <sys/stat.h>

#include <atomic>

#include "platform/file_layer.h"

namespace planorex {

namespace {

std::atomic<std::uint64_t> gFileChanges{0};

}  // namespace

std::uint64_t FileChangeCount() {
    return gFileChanges.load(std::memory_order_relaxed);
}

void NoteFileChange() {
    gFileChanges.fetch_add(1, std::memory_order_relaxed);
}

std::int64_t FolderStamp(const std::string& storedFolder) {
    struct stat st {};
    if (storedFolder.find('\0') != std::string::npos || ::stat(HostPath(storedFolder).c_str(), &st) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace planorex
