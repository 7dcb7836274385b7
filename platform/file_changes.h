// What lets a cache of file lookups know when to look again: a count of the program's own file
// operations that may create, change or remove a file or folder, and the modification stamp of a
// folder (which changes when another program creates, renames or removes a file in it).
#pragma once

#include <cstdint>
#include <string>

namespace planorex {

// The number of file operations so far that may have created, written, renamed or removed a file or
// folder (opening for writing, writing a whole file, copying, renaming, replacing, deleting, making
// or removing a folder, changing attributes).
std::uint64_t FileChangeCount();
// Called by the file layer before each such operation.
void NoteFileChange();

// The modification time of a folder (stored name) in nanoseconds, or -1 when it cannot be read.
std::int64_t FolderStamp(const std::string& storedFolder);

}  // namespace planorex
