// Buffered binary file streams with I/O result codes.
#include "core/file_stream.h"

#include <cerrno>
#include <cstring>

#include "platform/file_layer.h"

namespace planorex {

namespace {

// Large blocks: a drawing is read in a few dozen system calls per hundred megabytes.
constexpr std::size_t kReadBufferSize = 1 << 21;
// Buffer size of both streams, 262144 bytes. A larger single item still works, because both
// buffers are vectors that grow to hold it.
constexpr std::size_t kBufferSize = 1 << 18;

// A file that cannot be created for want of its folder is a missing path, not a missing file.
int StreamIoCode(int error, bool forWriting) {
    if (forWriting && error == ENOENT) {
        return kIoPathNotFound;
    }
    return IoCodeOfErrno(error);
}

}  // namespace

FileReader::~FileReader() {
    Close();
}

int FileReader::Open(const std::string& hostPath) {
    Close();
    errno = 0;
    file_ = std::fopen(hostPath.c_str(), "rb");
    if (file_ == nullptr) {
        return StreamIoCode(errno == 0 ? ENOENT : errno, false);
    }
    buffer_.resize(kReadBufferSize);
    position_ = length_ = 0;
    ended_ = failed_ = false;
    return kIoOk;
}

void FileReader::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

// Makes at least `wanted` bytes available when the file has them.
bool FileReader::Fill(std::size_t wanted) {
    if (length_ - position_ >= wanted) {
        return true;
    }
    if (file_ == nullptr || ended_) {
        return false;
    }
    // Moves the unread bytes to the front so that the request lies in one piece. With 3 bytes left
    // and 8 wanted, those 3 land at index 0 and the next fread may add up to 262141 more.
    std::memmove(buffer_.data(), buffer_.data() + position_, length_ - position_);
    length_ -= position_;
    position_ = 0;
    if (buffer_.size() < wanted) {
        buffer_.resize(wanted);
    }
    while (length_ < wanted && !ended_) {
        std::size_t got = std::fread(buffer_.data() + length_, 1, buffer_.size() - length_, file_);
        length_ += got;
        // A short fread does not end the stream; a return of 0 does, and ferror then tells a read
        // error from the plain end of the file.
        if (got == 0) {
            ended_ = true;
            failed_ = std::ferror(file_) != 0;
        }
    }
    return length_ >= wanted;
}

bool FileReader::Read(void* destination, std::size_t n) {
    if (!Fill(n)) {
        return false;
    }
    std::memcpy(destination, buffer_.data() + position_, n);
    position_ += n;
    return true;
}

bool FileReader::ReadWord(std::int16_t& word) {
    std::uint8_t bytes[2];
    if (!Read(bytes, 2)) {
        return false;
    }
    // Low byte first whatever the host's byte order: bytes FE FF give 0xFFFE, which is -2.
    word = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
    return true;
}

// Works through the buffer in steps, so a long skip needs no larger buffer. Unlike Read, it has
// already consumed the rest of the file when it returns false.
bool FileReader::Skip(std::size_t n) {
    while (n > 0) {
        if (!Fill(1)) {
            return false;
        }
        std::size_t step = std::min(n, length_ - position_);
        position_ += step;
        n -= step;
    }
    return true;
}

bool FileReader::AtEnd() {
    return !Fill(1);
}

int FileWriter::Create(const std::string& hostPath) {
    buffer_.clear();
    error_ = 0;
    int code = file_.BeginHost(hostPath);
    if (code != kIoOk) {
        return code;
    }
    buffer_.reserve(kBufferSize);
    return kIoOk;
}

void FileWriter::Flush() {
    if (file_.IsOpen() && !buffer_.empty() && error_ == 0) {
        error_ = file_.Write(buffer_.data(), buffer_.size());
    }
    buffer_.clear();
}

void FileWriter::Write(const void* data, std::size_t n) {
    if (buffer_.size() + n > kBufferSize) {
        Flush();
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + n);
}

void FileWriter::WriteWord(std::int16_t word) {
    std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
    Write(bytes, 2);
}

int FileWriter::Close(const std::string& backupHostPath) {
    if (!file_.IsOpen()) {
        return error_ != 0 ? error_ : kIoNotOpen;
    }
    Flush();
    int code = file_.Commit(backupHostPath);
    if (error_ == 0) {
        error_ = code;
    }
    return error_;
}

void FileWriter::Abandon() {
    buffer_.clear();
    file_.Abandon();
}

}  // namespace planorex
