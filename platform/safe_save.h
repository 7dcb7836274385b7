// Replacing a file whole so that a failure or a kill at any moment leaves the last good file under its
// name: the new content goes into a temporary file beside it, is flushed to the disk, and only then
// takes the name (one rename); the old file can become the backup just before.
#pragma once

#include <cstddef>
#include <string>

#include "platform/file_layer.h"

namespace planorex {

class SafeSave {
  public:
    SafeSave() = default;
    ~SafeSave() { Abandon(); }
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Creates the temporary file in the target's folder; the target is a stored name or a host path.
    // The result is an I/O code (kIoPathNotFound when the folder is missing).
    int Begin(const std::string& storedName);
    int BeginHost(const std::string& hostPath);
    bool IsOpen() { return file_.IsOpen(); }
    // The temporary file, for writers that want a handle; their failures go to NoteResult.
    FileHandle& File() { return file_; }
    // Writes through the handle; the first failure is kept for Commit.
    int Write(const void* data, std::size_t size);
    void NoteResult(int code);
    // Flushes the temporary file to the disk and puts it in place of the target, keeping the
    // target's permission bits. With a backup (host path) the old target becomes that backup first
    // (a failure there does not stop the save). On any failure, an earlier write's included, the
    // temporary file is removed and the target stays as it was. The result is an I/O code.
    int Commit(const std::string& backupHostPath = {});
    // Removes the temporary file; the target stays as it was.
    void Abandon();

  private:
    FileHandle file_;
    std::string target_;
    std::string temporary_;
    int error_ = kIoOk;
};

// The whole of `data` as the content of the host file, through SafeSave; an I/O code.
int SaveBytesSafely(const std::string& hostPath, const void* data, std::size_t size);

}  // namespace planorex
