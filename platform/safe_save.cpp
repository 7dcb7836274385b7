// Safe replacement of a file: temporary file beside it, flush to the disk, rename.
#include "platform/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace planorex {

namespace {

int ErrnoCode(int fallback) {
    int code = IoCodeOfErrno(errno == 0 ? fallback : errno);
    return code == kIoOk ? kIoReadFault : code;
}

// Makes the folder's entry for a renamed file durable; hosts that cannot are left alone.
void SyncFolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

mode_t DefaultMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

int SafeSave::Begin(const std::string& storedName) {
    if (storedName.empty() || storedName.find('\0') != std::string::npos) {
        return kIoPathNotFound;
    }
    return BeginHost(HostPath(storedName));
}

int SafeSave::BeginHost(const std::string& hostPath) {
    Abandon();
    error_ = kIoOk;
    if (hostPath.empty() || hostPath.back() == '/') {
        return kIoPathNotFound;
    }
    target_ = hostPath;
    struct stat st;
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A link keeps leading to the drawing: the file it names is the one replaced.
        std::vector<char> resolved(PATH_MAX + 1);
        if (::realpath(target_.c_str(), resolved.data()) != nullptr) {
            target_ = resolved.data();
        }
    }
    if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return kIoAccessDenied;
    }
    std::size_t slash = target_.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    // A leading dot keeps the half-written file out of the program's directory listings.
    std::string pattern = folder + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    errno = 0;
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        int code = errno == ENOENT || errno == ENOTDIR ? kIoPathNotFound : ErrnoCode(EACCES);
        target_.clear();
        return code;
    }
    ::fchmod(fd, DefaultMode());
    std::FILE* file = ::fdopen(fd, "w+b");
    if (file == nullptr) {
        int code = ErrnoCode(EMFILE);
        ::close(fd);
        ::unlink(name.data());
        target_.clear();
        return code;
    }
    temporary_ = name.data();
    file_.Adopt(file);
    return kIoOk;
}

int SafeSave::Write(const void* data, std::size_t size) {
    if (error_ != kIoOk) {
        return error_;
    }
    int code = file_.Write(data, size);
    NoteResult(code);
    return code;
}

void SafeSave::NoteResult(int code) {
    if (error_ == kIoOk && code != kIoOk) {
        error_ = code;
    }
}

int SafeSave::Commit(const std::string& backupHostPath) {
    if (!file_.IsOpen()) {
        return error_ != kIoOk ? error_ : kIoNotOpen;
    }
    int code = error_;
    if (code == kIoOk) {
        code = file_.Flush();
    }
    if (code == kIoOk) {
        errno = 0;
        if (::fsync(::fileno(file_.Raw())) != 0 && errno != EINVAL && errno != EROFS) {
            code = ErrnoCode(EIO);
            if (code == kIoReadFault) {
                code = kIoDiskFull;
            }
        }
    }
    int closed = file_.Close();
    if (code == kIoOk) {
        code = closed;
    }
    if (code != kIoOk) {
        Abandon();
        return code;
    }
    FileStep("flushed");
    struct stat st;
    bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists) {
        // The old file's permissions, with the owner's write bit: saving cleared its read-only mark.
        ::chmod(temporary_.c_str(), (st.st_mode & 07777) | S_IWUSR);
    }
    if (exists && !backupHostPath.empty() && backupHostPath != target_) {
        // The backup is a second name of the old file, so the drawing's name never goes missing.
        ::unlink(backupHostPath.c_str());
        if (::link(target_.c_str(), backupHostPath.c_str()) != 0) {
            CopyFile(StoredName(target_), StoredName(backupHostPath));
        }
        FileStep("backup");
    }
    errno = 0;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        code = ErrnoCode(EACCES);
        Abandon();
        return code;
    }
    temporary_.clear();
    FileStep("renamed");
    SyncFolderOf(target_);
    target_.clear();
    return kIoOk;
}

void SafeSave::Abandon() {
    file_.Close();
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    target_.clear();
}

int SaveBytesSafely(const std::string& hostPath, const void* data, std::size_t size) {
    SafeSave save;
    int code = save.BeginHost(hostPath);
    if (code != kIoOk) {
        return code;
    }
    save.Write(data, size);
    return save.Commit();
}

}  // namespace planorex
