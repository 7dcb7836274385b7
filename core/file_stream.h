// Buffered binary reading and writing of one file by host path, with errors as I/O result codes.
// The drawing file streams through these so that a large drawing is never held twice in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

class FileWriter {
  public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    int Create(const std::string& hostPath);  // I/O code
    void Write(const void* data, std::size_t n);
    void WriteWord(std::int16_t word);
    void WriteByte(std::uint8_t byte) { Write(&byte, 1); }
    // Flushes and closes; the I/O code of the first failure since Create, else 0.
    int Close();

  private:
    void Flush();
    std::FILE* file_ = nullptr;
    std::vector<std::uint8_t> buffer_;
    int error_ = 0;
};

}  // namespace planorex
