// Buffered binary reading and writing of one file by host path, with errors as I/O result codes.
// The drawing file streams through these so that a large drawing is never held twice in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/safe_save.h"

namespace planorex {

class FileReader {
  public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    int Open(const std::string& hostPath);  // I/O code
    void Close();
    // False when fewer than n bytes remain (nothing is consumed then).
    bool Read(void* destination, std::size_t n);
    bool ReadWord(std::int16_t& word);
    bool Skip(std::size_t n);
    // The next n bytes in the buffer without consuming them, or null when fewer remain; valid until
    // the next call that reads.
    const std::uint8_t* Peek(std::size_t n) {
        return length_ - position_ >= n || Fill(n) ? buffer_.data() + position_ : nullptr;
    }
    void Consume(std::size_t n) { position_ += n; }
    bool AtEnd();
    bool Failed() const { return failed_; }  // a read error other than the end of the file

  private:
    bool Fill(std::size_t wanted);
    std::FILE* file_ = nullptr;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    std::size_t length_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// Writes a file whole through a temporary file beside it (SafeSave): the file under the name is
// the old one until Close has flushed the new one to the disk.
class FileWriter {
  public:
    FileWriter() = default;
    ~FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    int Create(const std::string& hostPath);  // I/O code
    void Write(const void* data, std::size_t n);
    void WriteWord(std::int16_t word);
    void WriteByte(std::uint8_t byte) { Write(&byte, 1); }
    // Flushes the file to the disk and gives it the name, the old file becoming the backup when
    // one is named (host path). The I/O code of the first failure since Create, else 0; on a
    // failure the file under the name and the backup are as they were.
    int Close(const std::string& backupHostPath = {});
    // Drops what was written; the file under the name stays as it was.
    void Abandon();

  private:
    void Flush();
    SafeSave file_;
    std::vector<std::uint8_t> buffer_;
    int error_ = 0;
};

}  // namespace planorex
