// The file layer on a POSIX host: name mapping with a case-insensitive fallback, files with I/O
// codes, directory searches.
#include "platform/file_layer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/codepage1250.h"
#include "platform/file_changes.h"

namespace planorex {

namespace {

std::int64_t writeAllowance = -1;  // bytes that may still be written; negative: no limit
FileStepHook stepHook = nullptr;

// The host path of a stored name; false for a name that no host path can carry (empty, or holding
// a NUL byte that would cut the path short).
bool HostPathOf(const std::string& storedName, std::string& path) {
    // A NUL is refused here because c_str() would end at it, and the calls below would then act on
    // a different, shorter name.
    if (storedName.find('\0') != std::string::npos) {
        return false;
    }
    // HostPath gives an empty result for an empty name and also for a bare drive such as "C:", so
    // both end as false here.
    path = HostPath(storedName);
    return !path.empty();
}

// Turns errno into an I/O code for a call that has just failed. The result is never kIoOk, so a
// failure branch can return it directly. Call it before anything else that may change errno.
int LastErrorCode() {
    int code = IoCodeOfErrno(errno == 0 ? EIO : errno);
    return code == kIoOk ? kIoReadFault : code;
}

// Writes all of size bytes to a descriptor.
bool WriteAll(int fd, const char* data, std::size_t size) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. EINTR
    // means a signal arrived before any byte was taken, and the same piece is tried again. On
    // false, errno still tells the cause.
    while (size > 0) {
        ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// Copies the bytes of one host file onto another (created or emptied). With a mode the destination
// gets those permission bits.
int CopyHostFile(const std::string& from, const std::string& to, const mode_t* mode) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return LastErrorCode();
    }
    // The umask trims the mode given here and a file that already exists keeps its old one, hence
    // the fchmod after the copy.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode != nullptr ? *mode : 0666);
    if (out < 0) {
        // The code is taken before close, which could overwrite errno.
        int code = LastErrorCode();
        ::close(in);
        return code;
    }
    int code = kIoOk;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            code = kIoReadFault;
            break;
        }
        if (got == 0) {
            break;
        }
        if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) {
            // A failed write must not be reported as a read fault, so causes that IoCodeOfErrno
            // has no code of its own for, such as EIO, become kIoDiskFull.
            code = IoCodeOfErrno(errno == 0 ? ENOSPC : errno);
            if (code == kIoReadFault) {
                code = kIoDiskFull;
            }
            break;
        }
    }
    // The exact permission bits are set only once all bytes are across. Since the descriptor is
    // already open, a read-only mode cannot get in the way of the writing.
    if (code == kIoOk && mode != nullptr) {
        ::fchmod(out, *mode);
    }
    ::close(in);
    // Some file systems report a failed write only at close, so its result counts, but it does not
    // replace an earlier error.
    if (::close(out) != 0 && code == kIoOk) {
        code = kIoDiskFull;
    }
    return code;
}

// Device and inode number together identify a file, whatever path, link or letter case led to it.
// Inode numbers alone repeat between file systems.
bool SameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// stat follows symbolic links, so a link whose target is gone counts as not existing, as does a
// path that cannot be reached.
bool PathExists(const std::string& hostPath) {
    struct stat st;
    return ::stat(hostPath.c_str(), &st) == 0;
}

// The entry of folder whose name equals part when both are upper-cased in code page 1250.
bool FindCaseInsensitive(const std::string& folder, const std::string& part, std::string& entry) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return false;
    }
    // Both names are compared in the code page, where characters outside it become '?', so two
    // names that differ only in such characters count as equal. With several matches the first one
    // readdir returns wins, and that order is not defined.
    std::string wanted = Cp1250UpperCase(Utf8ToCp1250(part));
    bool found = false;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (Cp1250UpperCase(Utf8ToCp1250(name)) == wanted) {
            entry = name;
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// Days from 1 January 1970 to a date of the Gregorian calendar, negative before it. Years are
// counted from March, so a leap day falls at the end of its year and January and February belong
// to the year before. For 30 December 1899: era 4, yoe 299, doy 304, doe 109511, and 584388 +
// 109511 - 719468 = -25569.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // m is unsigned, so adding -3 wraps round to the right small number: March gives 0, December
    // 9, while January gives 10 and February 11.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Takes the host name for the leading dot and the full path for the access check. Read-only here
// means that this process may not write the entry, which depends on the user as well as on the
// permission bits.
int AttributesOf(const std::string& name, const struct stat& st, const std::string& hostPath) {
    int attributes = 0;
    if (S_ISDIR(st.st_mode)) {
        attributes |= kAttrDirectory;
    } else {
        attributes |= kAttrArchive;
    }
    if (!name.empty() && name[0] == '.') {
        attributes |= kAttrHidden;
    }
    if (::access(hostPath.c_str(), W_OK) != 0) {
        attributes |= kAttrReadOnly;
    }
    return attributes;
}

// Matches name from n against mask from m, byte by byte and without regard to case; one byte is
// one character in the code page. A '?' needs exactly one character, and the name must be used up
// when the mask ends.
bool MatchFrom(const std::string& name, std::size_t n, const std::string& mask, std::size_t m) {
    while (m < mask.size()) {
        char c = mask[m];
        if (c == '*') {
            // A star tries every length, from nothing up to the whole rest of the name (k ==
            // name.size()). For "AB.TXT" and "*.txt" the tries at 0 and 1 fail on the dot, and the
            // one at 2 matches ".TXT".
            for (std::size_t k = n; k <= name.size(); ++k) {
                if (MatchFrom(name, k, mask, m + 1)) {
                    return true;
                }
            }
            return false;
        }
        if (n >= name.size()) {
            return false;
        }
        if (c != '?' &&
            Cp1250Upper(static_cast<unsigned char>(c)) != Cp1250Upper(static_cast<unsigned char>(name[n]))) {
            return false;
        }
        ++m;
        ++n;
    }
    return n == name.size();
}

}  // namespace

// Drops the drive letter, turns backslashes into slashes and converts to UTF-8, so "C:\DATA\A.TXT"
// becomes "/DATA/A.TXT". A path that exists as written is returned unchanged, so an exact match
// wins over one in another case.
std::string HostPath(const std::string& storedName) {
    std::string name = storedName;
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        name.erase(0, 2);
    }
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::string path = Cp1250ToUtf8(name);
    if (path.empty() || PathExists(path)) {
        return path;
    }
    // Part by part: a part not found as written is looked up case-insensitively in its folder;
    // from the first part found in neither way on, the rest stays as written.
    std::string result;
    // Example: for "/data/New.txt" where only the folder "/DATA" exists, "data" is found as "DATA"
    // and "New.txt" not at all, which gives "/DATA/New.txt". A new file thus lands in the existing
    // folder under the name as typed.
    std::size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    bool matching = true;
    // pos may equal the size after a trailing slash; the last part is then empty and the slash
    // stays in the result.
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        std::size_t end = slash == std::string::npos ? path.size() : slash;
        std::string part = path.substr(pos, end - pos);
        if (!part.empty()) {
            std::string candidate = result + part;
            // "." and ".." are taken as they are. Once a part has failed, nothing below it can
            // exist, so no more folders are searched.
            if (matching && part != "." && part != ".." && !PathExists(candidate)) {
                std::string entry;
                std::string folder = result.empty() ? std::string(".") : result;
                if (FindCaseInsensitive(folder, part, entry)) {
                    candidate = result + entry;
                } else {
                    matching = false;
                }
            }
            result = candidate;
        }
        if (slash == std::string::npos) {
            break;
        }
        result += '/';
        pos = slash + 1;
    }
    return result;
}

// The way back from HostPath: slashes become backslashes and no drive letter is added. A character
// outside the code page turns into '?', so a name holding one does not map back to its file.
std::string StoredName(const std::string& hostPath) {
    std::string name = Utf8ToCp1250(hostPath);
    for (char& c : name) {
        if (c == '/') {
            c = '\\';
        }
    }
    return name;
}

// Decides whether an argument is a host path. If so, it becomes an absolute stored name; otherwise
// only its characters are converted and the text stays as given.
std::string StoredParameter(const std::string& argument) {
    namespace fs = std::filesystem;
    if (argument.empty() || argument.find('\0') != std::string::npos) {
        return Utf8ToCp1250(argument);
    }
    std::error_code error;
    const fs::path path(argument);
    bool hostPath = fs::exists(path, error);
    // A file that does not exist yet still counts as a path when it has a slash and its folder
    // exists, as "out/new.txt" does when "out" is there. A bare word that names nothing is left as
    // plain text.
    if (!hostPath && argument.find('/') != std::string::npos) {
        const fs::path folder = fs::absolute(path, error).parent_path();
        hostPath = !error && fs::is_directory(folder, error);
    }
    if (!hostPath) {
        return Utf8ToCp1250(argument);
    }
    const fs::path absolute = fs::absolute(path, error);
    if (error) {
        return Utf8ToCp1250(argument);
    }
    // lexically_normal removes "." and ".." by text alone, without resolving symbolic links. Being
    // absolute, the name stays valid if the current directory changes later.
    return StoredName(absolute.lexically_normal().string());
}

// A directory does not count as a file here, though other things that are not directories, such as
// devices, do.
bool FileExists(const std::string& storedName) {
    std::string path = HostPath(storedName);
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int IoCodeOfErrno(int error) {
    switch (error) {
        case 0:
            return kIoOk;
        case ENOENT:
            return kIoFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kIoPathNotFound;
        case EMFILE:
        case ENFILE:
            return kIoTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case EEXIST:
        case ENOTEMPTY:
            return kIoAccessDenied;
        case EXDEV:
            return kIoNotSameDevice;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kIoDiskFull;
        default:
            return kIoReadFault;
    }
}

// On a read fault, bytes keeps what was read up to then. The first error is returned, and the
// result of Close counts only when the reading went well.
int ReadWholeFile(const std::string& storedName, std::string& bytes) {
    bytes.clear();
    FileHandle file;
    int code = file.Open(storedName, FileMode::Read);
    if (code != kIoOk) {
        return code;
    }
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        code = file.Read(buffer, sizeof buffer, got);
        bytes.append(buffer, got);
        // A short read means the end of the file. A file of exactly 65536 bytes takes a second
        // round that gets 0.
        if (code != kIoOk || got < sizeof buffer) {
            break;
        }
    }
    int closed = file.Close();
    return code != kIoOk ? code : closed;
}

int WriteWholeFile(const std::string& storedName, const std::string& bytes) {
    NoteFileChange();
    FileHandle file;
    int code = file.Open(storedName, FileMode::Rewrite);
    if (code != kIoOk) {
        return code;
    }
    code = file.Write(bytes.data(), bytes.size());
    int closed = file.Close();
    return code != kIoOk ? code : closed;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    // The file held so far is closed before the other one is taken over, and other is left without
    // a file so that only one handle closes it. Without the self check, assigning a handle to
    // itself would close its file.
    if (this != &other) {
        Close();
        file_ = other.file_;
        other.file_ = nullptr;
    }
    return *this;
}

FileHandle::~FileHandle() {
    Close();
}

int FileHandle::Open(const std::string& storedName, FileMode mode) {
    if (mode != FileMode::Read) {
        NoteFileChange();
    }
    Close();
    if (storedName.find('\0') != std::string::npos) {
        return kIoPathNotFound;
    }
    std::string path = HostPath(storedName);
    if (path.empty()) {
        return kIoFileNotFound;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return kIoAccessDenied;
    }
    const char* how = "rb";
    switch (mode) {
        case FileMode::Read:
            how = "rb";
            break;
        case FileMode::Rewrite:
            how = "w+b";
            break;
        case FileMode::Append:
            how = "ab";
            break;
        case FileMode::ReadWrite:
            how = "r+b";
            break;
    }
    errno = 0;
    file_ = std::fopen(path.c_str(), how);
    if (file_ == nullptr) {
        int code = IoCodeOfErrno(errno);
        return code == kIoOk ? kIoFileNotFound : code;
    }
    return kIoOk;
}

// Closing a handle without a file is no error, so it may be called twice. After fclose the stream
// may not be used again even if it failed, so file_ is cleared in either case.
int FileHandle::Close() {
    if (file_ == nullptr) {
        return kIoOk;
    }
    errno = 0;
    int rc = std::fclose(file_);
    file_ = nullptr;
    return rc == 0 ? kIoOk : IoCodeOfErrno(errno == 0 ? EIO : errno);
}

// Reaching the end is not an error: the result is kIoOk and got is less than size. The error flag
// is cleared after a fault so that it does not spoil the check of a later call.
int FileHandle::Read(void* data, std::size_t size, std::size_t& got) {
    got = 0;
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    got = std::fread(data, 1, size, file_);
    if (got < size && std::ferror(file_)) {
        std::clearerr(file_);
        return kIoReadFault;
    }
    return kIoOk;
}

void FileHandle::Adopt(std::FILE* file) {
    Close();
    file_ = file;
}

int FileHandle::Write(const void* data, std::size_t size) {
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    bool limited = false;
    if (writeAllowance >= 0 && static_cast<std::uint64_t>(writeAllowance) < size) {
        size = static_cast<std::size_t>(writeAllowance);
        limited = true;
    }
    errno = 0;
    if (size != 0 && std::fwrite(data, 1, size, file_) != size) {
        int code = IoCodeOfErrno(errno == 0 ? ENOSPC : errno);
        std::clearerr(file_);
        return code == kIoReadFault ? kIoDiskFull : code;
    }
    if (writeAllowance >= 0) {
        writeAllowance -= static_cast<std::int64_t>(size);
    }
    FileStep("write");
    return limited ? kIoDiskFull : kIoOk;
}

void FailWritesAfter(std::int64_t bytes) {
    writeAllowance = bytes;
}

void SetFileStepHook(FileStepHook hook) {
    stepHook = hook;
}

void FileStep(const char* step) {
    if (stepHook != nullptr) {
        stepHook(step);
    }
}

// Also the step needed between reading and writing on a Rewrite or ReadWrite file, because C
// streams require a positioning call when the direction changes. A position past the end is
// accepted.
int FileHandle::Seek(std::int64_t position) {
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    if (position < 0 || ::fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) {
        return kIoReadFault;
    }
    return kIoOk;
}

int FileHandle::SeekEnd() {
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    return ::fseeko(file_, 0, SEEK_END) == 0 ? kIoOk : kIoReadFault;
}

int FileHandle::Position(std::int64_t& position) {
    position = 0;
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    off_t p = ::ftello(file_);
    if (p < 0) {
        return kIoReadFault;
    }
    position = p;
    return kIoOk;
}

int FileHandle::Size(std::int64_t& size) {
    size = 0;
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    // Bytes still in the buffer are not yet in the file, and fstat would leave them out of the
    // size.
    std::fflush(file_);
    struct stat st;
    if (::fstat(::fileno(file_), &st) != 0) {
        return kIoReadFault;
    }
    size = st.st_size;
    return kIoOk;
}

// Cuts the file at the current position, which becomes its new end.
int FileHandle::Truncate() {
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    // Buffered bytes must go out before the cut; written afterwards they could make the file
    // longer again.
    std::fflush(file_);
    off_t p = ::ftello(file_);
    if (p < 0 || ::ftruncate(::fileno(file_), p) != 0) {
        return kIoDiskFull;
    }
    return kIoOk;
}

int FileHandle::Flush() {
    if (file_ == nullptr) {
        return kIoNotOpen;
    }
    errno = 0;
    if (std::fflush(file_) != 0) {
        int code = IoCodeOfErrno(errno == 0 ? ENOSPC : errno);
        std::clearerr(file_);
        return code == kIoReadFault ? kIoDiskFull : code;
    }
    return kIoOk;
}

// feof turns true only after a read has run past the end, so this reads one byte ahead and puts it
// back. A missing file and a read error also count as the end.
bool FileHandle::AtEnd() {
    if (file_ == nullptr) {
        return true;
    }
    int c = std::fgetc(file_);
    if (c == EOF) {
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

// A line ends at LF, CR LF or a lone CR, and the ending is not stored. atEnd is set only when
// nothing at all was left, so a last line without an ending still comes back with atEnd false.
// With "ab\r\ncd" and maxLength 1 the calls give "a", then "c", then atEnd.
int FileHandle::ReadLine(std::string& line, std::size_t maxLength, bool& atEnd) {
    line.clear();
    atEnd = false;
    if (file_ == nullptr) {
        atEnd = true;
        return kIoNotOpen;
    }
    int c = std::fgetc(file_);
    if (c == EOF) {
        atEnd = true;
        if (std::ferror(file_)) {
            std::clearerr(file_);
            return kIoReadFault;
        }
        return kIoOk;
    }
    while (c != EOF) {
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            int next = std::fgetc(file_);
            // The byte after a lone CR belongs to the next line and is put back. EOF is not a byte
            // and cannot be.
            if (next != '\n' && next != EOF) {
                std::ungetc(next, file_);
            }
            break;
        }
        // Characters beyond maxLength are read and dropped, so the next call starts at the next
        // line and not in the middle of this one.
        if (line.size() < maxLength) {
            line += static_cast<char>(c);
        }
        c = std::fgetc(file_);
    }
    if (std::ferror(file_)) {
        std::clearerr(file_);
        return kIoReadFault;
    }
    return kIoOk;
}

bool MatchesMask(const std::string& name, const std::string& mask) {
    // "*.*" has to be handled first, since MatchFrom would demand a dot in the name.
    if (mask == "*.*" || mask == "*") {
        return true;
    }
    if (MatchFrom(name, 0, mask, 0)) {
        return true;
    }
    // "NAME.*" also takes NAME without an extension, as DOS masks do.
    if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos) {
        // "REPORT.*" is tried as "REPORT" here, which takes a file named "report".
        return MatchFrom(name, 0, mask.substr(0, mask.size() - 2), 0);
    }
    return false;
}

// Reads the whole folder at once into search.found, and NextFoundFile only walks through that
// list. Files may therefore be deleted or renamed between the calls without upsetting the search.
int StartDirectorySearch(DirectorySearch& search, const std::string& storedMask, int attributes) {
    EndDirectorySearch(search);
    search.open = true;
    // The separator stays with the folder: "C:\DOCS\*.TXT" splits into "C:\DOCS\" and "*.TXT", and
    // the folder maps to "/DOCS/".
    std::size_t cut = storedMask.find_last_of("\\:");
    std::string folder = cut == std::string::npos ? std::string() : storedMask.substr(0, cut + 1);
    std::string mask = cut == std::string::npos ? storedMask : storedMask.substr(cut + 1);
    if (mask.empty()) {
        mask = "*.*";
    }
    std::string hostFolder = folder.empty() ? std::string(".") : HostPath(folder);
    // A folder of only a drive, "C:", maps to nothing and is searched as the root.
    if (hostFolder.empty()) {
        hostFolder = "/";
    }
    DIR* dir = ::opendir(hostFolder.c_str());
    if (dir == nullptr) {
        // A missing folder gives kIoPathNotFound, which keeps it apart from a folder where nothing
        // matches (kIoFileNotFound).
        return IoCodeOfErrno(errno == ENOENT ? ENOTDIR : errno);
    }
    std::string prefix = hostFolder;
    if (prefix.back() != '/') {
        prefix += '/';
    }
    while (dirent* e = ::readdir(dir)) {
        std::string hostName = e->d_name;
        if (hostName == "." || hostName == "..") {
            continue;
        }
        std::string name = Utf8ToCp1250(hostName);
        if (!MatchesMask(name, mask)) {
            continue;
        }
        struct stat st;
        std::string full = prefix + hostName;
        // An entry deleted since it was listed, or a link that leads nowhere, is passed over.
        if (::stat(full.c_str(), &st) != 0) {
            continue;
        }
        FoundFile file;
        file.name = name;
        file.attributes = AttributesOf(hostName, st, full);
        // The directory and hidden flags widen the search: with them such entries come in addition
        // to the ordinary files, not instead of them.
        if ((file.attributes & kAttrDirectory) && !(attributes & kAttrDirectory)) {
            continue;
        }
        if ((file.attributes & kAttrHidden) && !(attributes & kAttrHidden)) {
            continue;
        }
        file.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
        file.date = DayNumberOfTime(static_cast<std::int64_t>(st.st_mtime));
        search.found.push_back(std::move(file));
    }
    ::closedir(dir);
    return search.found.empty() ? kIoFileNotFound : kIoOk;
}

// Leaves file untouched once the list is used up or the search has ended.
bool NextFoundFile(DirectorySearch& search, FoundFile& file) {
    if (!search.open || search.next >= search.found.size()) {
        return false;
    }
    file = search.found[search.next++];
    return true;
}

void EndDirectorySearch(DirectorySearch& search) {
    search.open = false;
    search.found.clear();
    search.next = 0;
}

int CopyFile(const std::string& source, const std::string& destination) {
    NoteFileChange();
    std::string from;
    std::string to;
    if (!HostPathOf(source, from) || !HostPathOf(destination, to)) {
        return kIoPathNotFound;
    }
    struct stat sourceStat;
    if (::stat(from.c_str(), &sourceStat) != 0) {
        return LastErrorCode();
    }
    if (S_ISDIR(sourceStat.st_mode)) {
        return kIoAccessDenied;
    }
    struct stat destinationStat;
    if (::stat(to.c_str(), &destinationStat) == 0 &&
        (S_ISDIR(destinationStat.st_mode) || SameInode(sourceStat, destinationStat))) {
        // Opening the destination would empty the source.
        return kIoAccessDenied;
    }
    mode_t mode = sourceStat.st_mode & 0777;
    return CopyHostFile(from, to, &mode);
}

int RenameFile(const std::string& oldName, const std::string& newName) {
    NoteFileChange();
    std::string from;
    std::string to;
    if (!HostPathOf(oldName, from) || !HostPathOf(newName, to)) {
        return kIoPathNotFound;
    }
    struct stat fromStat;
    if (::lstat(from.c_str(), &fromStat) != 0) {
        return LastErrorCode();
    }
    struct stat toStat;
    if (::lstat(to.c_str(), &toStat) == 0) {
        // The new name was found in another case: when that is the source itself, the rename
        // changes the case of its last part.
        std::size_t cut = newName.find_last_of("\\:");
        std::string lastPart = Cp1250ToUtf8(cut == std::string::npos ? newName : newName.substr(cut + 1));
        std::size_t slash = to.find_last_of('/');
        std::string literal = slash == std::string::npos ? lastPart : to.substr(0, slash + 1) + lastPart;
        if (to == from && literal == from) {
            return kIoOk;
        }
        if (!SameInode(fromStat, toStat) || literal == to || lastPart.empty()) {
            return kIoAccessDenied;
        }
        to = literal;
        if (::lstat(to.c_str(), &toStat) == 0) {
            return kIoAccessDenied;
        }
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return kIoOk;
    }
    if (errno != EXDEV || !S_ISREG(fromStat.st_mode)) {
        return LastErrorCode();
    }
    mode_t mode = fromStat.st_mode & 0777;
    int code = CopyHostFile(from, to, &mode);
    if (code != kIoOk) {
        ::unlink(to.c_str());
        return code;
    }
    return ::unlink(from.c_str()) == 0 ? kIoOk : LastErrorCode();
}

int ReplaceFile(const std::string& replacement, const std::string& target) {
    NoteFileChange();
    std::string from;
    std::string to;
    if (!HostPathOf(replacement, from) || !HostPathOf(target, to)) {
        return kIoPathNotFound;
    }
    struct stat targetStat;
    bool exists = ::stat(to.c_str(), &targetStat) == 0;
    if (exists && S_ISDIR(targetStat.st_mode)) {
        return kIoAccessDenied;
    }
    if (exists) {
        ::chmod(from.c_str(), targetStat.st_mode & 07777);
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return kIoOk;
    }
    if (errno != EXDEV) {
        return LastErrorCode();
    }
    // Another file system: the bytes go into the target, which keeps its own permission bits.
    int code = CopyHostFile(from, to, nullptr);
    if (code != kIoOk) {
        return code;
    }
    return ::unlink(from.c_str()) == 0 ? kIoOk : LastErrorCode();
}

int DeleteFile(const std::string& name) {
    NoteFileChange();
    std::string path;
    if (!HostPathOf(name, path)) {
        return kIoPathNotFound;
    }
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        return LastErrorCode();
    }
    if (S_ISDIR(st.st_mode)) {
        return kIoAccessDenied;
    }
    return ::unlink(path.c_str()) == 0 ? kIoOk : LastErrorCode();
}

int MakeDirectory(const std::string& name) {
    NoteFileChange();
    std::string path;
    if (!HostPathOf(name, path)) {
        return kIoPathNotFound;
    }
    return ::mkdir(path.c_str(), 0777) == 0 ? kIoOk : LastErrorCode();
}

int RemoveDirectory(const std::string& name) {
    NoteFileChange();
    std::string path;
    if (!HostPathOf(name, path)) {
        return kIoPathNotFound;
    }
    return ::rmdir(path.c_str()) == 0 ? kIoOk : LastErrorCode();
}

int GetFileAttributes(const std::string& name, int& attributes) {
    attributes = 0;
    std::string path;
    if (!HostPathOf(name, path)) {
        return kIoPathNotFound;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return LastErrorCode();
    }
    attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    std::size_t slash = path.find_last_of('/');
    // Looks at the first character of the last path part, as found on the host.
    if (path.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") == 0) {
        attributes |= kAttrHidden;
    }
    // This is the owner's write bit, the one SetFileAttributes changes, and not the access check
    // of the directory search; the two can differ for another user's file.
    if ((st.st_mode & S_IWUSR) == 0) {
        attributes |= kAttrReadOnly;
    }
    return kIoOk;
}

int SetFileAttributes(const std::string& name, int attributes) {
    NoteFileChange();
    std::string path;
    if (!HostPathOf(name, path)) {
        return kIoPathNotFound;
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        return LastErrorCode();
    }
    mode_t mode = st.st_mode & 07777;
    mode_t wanted = (attributes & kAttrReadOnly) != 0
                        ? (mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                        : (mode | S_IWUSR);
    if (wanted == mode) {
        return kIoOk;
    }
    return ::chmod(path.c_str(), wanted) == 0 ? kIoOk : LastErrorCode();
}

// Both files must exist: a name that cannot be found is not the same file even as itself.
bool SameFile(const std::string& a, const std::string& b) {
    std::string first;
    std::string second;
    if (!HostPathOf(a, first) || !HostPathOf(b, second)) {
        return false;
    }
    struct stat sa;
    struct stat sb;
    return ::stat(first.c_str(), &sa) == 0 && ::stat(second.c_str(), &sb) == 0 && SameInode(sa, sb);
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr) {
        return std::string();
    }
    return StoredName(buffer);
}

// Whole days since 30 December 1899 with the local time of day as the fraction. Noon local time on
// 1 January 1970 gives 0 - (-25569) + 43200 / 86400 = 25569.5. A time that cannot be converted
// gives 0.
double DayNumberOfTime(std::int64_t secondsSince1970) {
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    std::int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                      static_cast<unsigned>(local.tm_mday)) -
                        DaysFromCivil(1899, 12, 30);
    double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return static_cast<double>(days) + seconds / 86400.0;
}

}  // namespace planorex
