// The file layer: stored names (backslashes, "X:" drive prefixes, any case) mapped to host paths,
// and byte-level file operations that report errors as I/O result codes instead of throwing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace planorex {

// I/O result codes, as the program's scripts see them in IoStatus.
constexpr int kIoOk = 0;
constexpr int kIoFileNotFound = 2;
constexpr int kIoPathNotFound = 3;
constexpr int kIoTooManyOpenFiles = 4;
constexpr int kIoAccessDenied = 5;
constexpr int kIoNotSameDevice = 17;
constexpr int kIoDiskFull = 101;
constexpr int kIoReadFault = 100;
constexpr int kIoNotOpen = 103;
constexpr int kIoNotOpenForInput = 104;
constexpr int kIoNotOpenForOutput = 105;

// "\home\u\A.QVD" or "C:\home\u\A.QVD" to "/home/u/A.QVD"; a name not found as written is matched
// case-insensitively, part by part, within its folder. Stored names are code page 1250, host paths
// UTF-8.
std::string HostPath(const std::string& storedName);
// "/home/u/A.QVD" to "\home\u\A.QVD".
std::string StoredName(const std::string& hostPath);
// A parameter given to the program on the host's command line (UTF-8), as scripts read it: a host
// path becomes the stored name of its absolute path, so that scripts can use it as a file name. A
// host path is a name of an existing file or folder, or a name with a slash whose folder exists (a
// file still to be written). Anything else (a word, a number, a name in stored form) only changes
// code page.
std::string StoredParameter(const std::string& argument);

bool FileExists(const std::string& storedName);
// Whole-file read and write; the result is an I/O code.
int ReadWholeFile(const std::string& storedName, std::string& bytes);
int WriteWholeFile(const std::string& storedName, const std::string& bytes);

// The I/O code of an errno value.
int IoCodeOfErrno(int error);

enum class FileMode {
    Read,       // existing file, reading
    Rewrite,    // created or truncated, reading and writing
    Append,     // existing file, writing at its end
    ReadWrite,  // existing file, reading and writing
};

// An open file; closed by Close or when it goes away.
class FileHandle {
  public:
    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    bool IsOpen() const { return file_ != nullptr; }
    std::FILE* Raw() { return file_; }
    // Takes over a file opened elsewhere (closing the one held).
    void Adopt(std::FILE* file);

    // Every operation returns an I/O code.
    int Open(const std::string& storedName, FileMode mode);
    int Close();
    // Reads up to size bytes; `got` tells how many came (fewer at the end of the file).
    int Read(void* data, std::size_t size, std::size_t& got);
    int Write(const void* data, std::size_t size);
    int Seek(std::int64_t position);
    int SeekEnd();
    int Position(std::int64_t& position);
    int Size(std::int64_t& size);
    int Truncate();  // at the current position
    int Flush();
    // Reads one text line (CR LF, LF or CR ends it) of at most maxLength characters; the rest of a
    // longer line is skipped. atEnd is set when the end of the file came before any character.
    int ReadLine(std::string& line, std::size_t maxLength, bool& atEnd);
    bool AtEnd();

  private:
    std::FILE* file_ = nullptr;
};

// Files of a directory that match a mask ("*.QVD", "A?.*"; DOS rules: "*.*" takes every name).
struct FoundFile {
    std::string name;    // stored form, without the folder
    int attributes = 0;  // kAttr... bits
    std::int64_t size = 0;
    double date = 0;  // day number: days since 30 December 1899, local time
};

constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrHidden = 0x02;
constexpr int kAttrSystem = 0x04;
constexpr int kAttrVolume = 0x08;
constexpr int kAttrDirectory = 0x10;
constexpr int kAttrArchive = 0x20;

struct DirectorySearch {
    bool open = false;
    std::vector<FoundFile> found;
    std::size_t next = 0;
};

// Starts a search for the mask (a stored name whose last part may hold * and ?); directories and
// hidden files come only when the attribute set asks for them. The result is an I/O code
// (kIoFileNotFound when nothing matches).
int StartDirectorySearch(DirectorySearch& search, const std::string& storedMask, int attributes);
// The next match; false when there is none (or no search is open).
bool NextFoundFile(DirectorySearch& search, FoundFile& file);
void EndDirectorySearch(DirectorySearch& search);

// True when the name matches the mask with DOS rules (case-insensitive, code page 1250).
bool MatchesMask(const std::string& name, const std::string& mask);

// File system operations on stored names; each returns an I/O code. A name holding a NUL byte
// names no file (kIoPathNotFound), so that it can never reach a shorter host path.
// Copies the bytes of a file, replacing an existing destination, which gets the source's
// permission bits; a file is never copied onto itself (kIoAccessDenied).
int CopyFile(const std::string& source, const std::string& destination);
// Renames or moves a file or folder (across file systems a file is copied and the source removed).
// An existing destination is not replaced (kIoAccessDenied); a name that differs only in case from
// the source renames the source to that case.
int RenameFile(const std::string& oldName, const std::string& newName);
// Puts replacement in place of target (created when absent) and removes replacement; an existing
// target's permission bits stay.
int ReplaceFile(const std::string& replacement, const std::string& target);
int DeleteFile(const std::string& name);  // files only
int MakeDirectory(const std::string& name);
int RemoveDirectory(const std::string& name);  // an empty folder only
// The kAttr... bits of a file or folder; read-only means the owner may not write.
int GetFileAttributes(const std::string& name, int& attributes);
// Of the bits only read-only can be changed on this host: set, it takes every write permission
// away; cleared, it gives the owner write permission.
int SetFileAttributes(const std::string& name, int attributes);
// True when both names lead to one existing file.
bool SameFile(const std::string& a, const std::string& b);

// Test seam: once `bytes` more bytes have been written through FileHandle::Write, writing fails
// as on a full disk (the part that still fits is written). A negative count writes without limit.
void FailWritesAfter(std::int64_t bytes);
// Test seam: called with the name of each step of replacing a file ("write" after each write, then
// "flushed", "backup", "renamed"), so that a test can stop the process at that point. None: nullptr.
using FileStepHook = void (*)(const char* step);
void SetFileStepHook(FileStepHook hook);
// Runs the step hook, if any.
void FileStep(const char* step);

// The current directory in stored form (no trailing backslash).
std::string CurrentDirectory();
// Day number (days since 30 December 1899, local time) of a moment in seconds since 1970.
double DayNumberOfTime(std::int64_t secondsSince1970);

}  // namespace planorex
