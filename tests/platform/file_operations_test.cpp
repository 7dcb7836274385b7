// Copy, rename, replace, delete, folders and attributes of the file layer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_layer.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

// Checks the copy, rename, replace, delete, folder and attribute calls of the file layer against a
// real folder on disk. A test builds a Folder, fills it through plain streams, calls the layer
// with names from Stored, and then looks at the result through Read, Exists and Mode, which go to
// the host directly and so do not depend on the code under test. The constructor starts from an
// empty folder and the destructor removes it, so a test must keep its Folder alive until its last
// check.
struct Folder {
    fs::path path;
    explicit Folder(const std::string& name, const fs::path& base = fs::temp_directory_path()) {
        path = base / ("planorex_file_operations_" + name);
        // The folder name is fixed for each test, so files left by an aborted run would still be
        // here and could change results such as "the destination is absent".
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code error;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(path, error);
    }
    std::string Stored(const std::string& name) const { return StoredName((path / name).string()); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return fs::exists(path / name); }
    unsigned Mode(const std::string& name) const {
        struct stat st;
        // The mask drops the file type bits and keeps the permissions. A failed stat gives 0, so a
        // missing file fails a comparison with a mode such as 0600.
        return ::stat((path / name).c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

TEST(FileOperations, CopyReplacesTheDestinationButNeverTheSourceItself) {
    Folder f("copy");
    f.Write("a.txt", "alpha");
    f.Write("b.txt", "a longer old text");
    ::chmod((f.path / "a.txt").c_str(), 0600);
    EXPECT_EQ(CopyFile(f.Stored("a.txt"), f.Stored("b.txt")), kIoOk);
    EXPECT_EQ(f.Read("b.txt"), "alpha");
    EXPECT_EQ(f.Mode("b.txt"), 0600u);  // a private file stays private in its copy

    // Onto itself (also through another case of the name): refused, the source keeps its bytes.
    EXPECT_EQ(CopyFile(f.Stored("a.txt"), f.Stored("A.TXT")), kIoAccessDenied);
    EXPECT_EQ(f.Read("a.txt"), "alpha");
    fs::create_directory(f.path / "sub");
    EXPECT_EQ(CopyFile(f.Stored("a.txt"), f.Stored("sub")), kIoAccessDenied);
    EXPECT_EQ(CopyFile(f.Stored("sub"), f.Stored("c.txt")), kIoAccessDenied);
    EXPECT_EQ(CopyFile(f.Stored("none.txt"), f.Stored("c.txt")), kIoFileNotFound);
    // Both refused copies named c.txt as destination, so this also shows that a failure leaves no
    // empty file behind.
    EXPECT_FALSE(f.Exists("c.txt"));
}

TEST(FileOperations, RenameMovesButNeverReplaces) {
    Folder f("rename");
    f.Write("a.txt", "alpha");
    f.Write("b.txt", "beta");
    fs::create_directory(f.path / "sub");
    EXPECT_EQ(RenameFile(f.Stored("a.txt"), f.Stored("b.txt")), kIoAccessDenied);
    EXPECT_EQ(f.Read("a.txt"), "alpha");
    EXPECT_EQ(f.Read("b.txt"), "beta");
    // The name differs from the host's in case and in its separator, yet has to reach the existing
    // folder sub; a second folder called SUB would make the next read fail.
    EXPECT_EQ(RenameFile(f.Stored("a.txt"), f.Stored("SUB\\moved.txt")), kIoOk);
    EXPECT_EQ(f.Read("sub/moved.txt"), "alpha");
    EXPECT_FALSE(f.Exists("a.txt"));
    // Only the case changes: the source itself is renamed.
    EXPECT_EQ(RenameFile(f.Stored("b.txt"), f.Stored("B.TXT")), kIoOk);
    EXPECT_EQ(f.Read("B.TXT"), "beta");
    EXPECT_FALSE(f.Exists("b.txt"));
    // An unchanged name counts as success here, while CopyFile refuses the same file as source and
    // destination.
    EXPECT_EQ(RenameFile(f.Stored("B.TXT"), f.Stored("B.TXT")), kIoOk);
    EXPECT_EQ(RenameFile(f.Stored("none"), f.Stored("x")), kIoFileNotFound);
    // A folder is renamed too.
    EXPECT_EQ(RenameFile(f.Stored("sub"), f.Stored("folder")), kIoOk);
    EXPECT_EQ(f.Read("folder/moved.txt"), "alpha");
}

TEST(FileOperations, ReplaceKeepsTheTargetsPermissions) {
    Folder f("replace");
    f.Write("new.tmp", "new");
    f.Write("target.txt", "old");
    ::chmod((f.path / "target.txt").c_str(), 0600);
    EXPECT_EQ(ReplaceFile(f.Stored("new.tmp"), f.Stored("target.txt")), kIoOk);
    EXPECT_EQ(f.Read("target.txt"), "new");
    // The mode was set on the old target only, so 0600 here shows that the permissions were
    // carried over to the new contents.
    EXPECT_EQ(f.Mode("target.txt"), 0600u);
    EXPECT_FALSE(f.Exists("new.tmp"));
    // An absent target is created.
    f.Write("new.tmp", "fresh");
    EXPECT_EQ(ReplaceFile(f.Stored("new.tmp"), f.Stored("created.txt")), kIoOk);
    EXPECT_EQ(f.Read("created.txt"), "fresh");
}

// Moving between file systems copies the bytes; the source goes only when the copy is complete.
TEST(FileOperations, AcrossFileSystems) {
    struct stat shm;
    struct stat tmp;
    // Equal device numbers mean one file system, where a plain rename would do and the copying
    // path would not be exercised.
    if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev) {
        GTEST_SKIP() << "no second file system";
    }
    Folder here("cross_here");
    Folder there("cross_there", "/dev/shm");
    here.Write("a.txt", "alpha");
    EXPECT_EQ(RenameFile(here.Stored("a.txt"), there.Stored("a.txt")), kIoOk);
    EXPECT_EQ(there.Read("a.txt"), "alpha");
    EXPECT_FALSE(here.Exists("a.txt"));
    here.Write("target.txt", "old");
    ::chmod((here.path / "target.txt").c_str(), 0640);
    EXPECT_EQ(ReplaceFile(there.Stored("a.txt"), here.Stored("target.txt")), kIoOk);
    EXPECT_EQ(here.Read("target.txt"), "alpha");
    EXPECT_EQ(here.Mode("target.txt"), 0640u);
    EXPECT_FALSE(there.Exists("a.txt"));
}

TEST(FileOperations, DeleteAndFolders) {
    Folder f("delete");
    f.Write("a.txt", "alpha");
    EXPECT_EQ(MakeDirectory(f.Stored("sub")), kIoOk);
    EXPECT_EQ(MakeDirectory(f.Stored("sub")), kIoAccessDenied);
    // A missing parent folder is reported as file not found, not as path not found.
    EXPECT_EQ(MakeDirectory(f.Stored("none\\sub")), kIoFileNotFound);
    EXPECT_EQ(DeleteFile(f.Stored("sub")), kIoAccessDenied);  // files only
    f.Write("sub/x", "x");
    EXPECT_EQ(RemoveDirectory(f.Stored("sub")), kIoAccessDenied);  // not empty
    EXPECT_EQ(DeleteFile(f.Stored("sub\\x")), kIoOk);
    EXPECT_EQ(RemoveDirectory(f.Stored("sub")), kIoOk);
    EXPECT_EQ(RemoveDirectory(f.Stored("sub")), kIoFileNotFound);
    // The file was written as a.txt, so this succeeds only if the lookup ignores case; the next
    // call proves that the same file went.
    EXPECT_EQ(DeleteFile(f.Stored("A.TXT")), kIoOk);
    EXPECT_EQ(DeleteFile(f.Stored("a.txt")), kIoFileNotFound);
}

// A NUL byte would cut the host path short and reach another file: such a name names none.
TEST(FileOperations, NameWithNulNamesNoFile) {
    Folder f("nul");
    f.Write("a.txt", "alpha");
    // The NUL is added as a counted string because a literal passed as a C string would end there.
    // Cut at the NUL, the name would be that of the existing a.txt, which the calls below would
    // then delete, rename or overwrite.
    std::string name = f.Stored("a.txt") + std::string(1, '\0') + ".bak";
    EXPECT_EQ(DeleteFile(name), kIoPathNotFound);
    EXPECT_EQ(CopyFile(f.Stored("a.txt"), name), kIoPathNotFound);
    EXPECT_EQ(RenameFile(name, f.Stored("b.txt")), kIoPathNotFound);
    FileHandle file;
    EXPECT_EQ(file.Open(name, FileMode::Rewrite), kIoPathNotFound);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(f.Read("a.txt"), "alpha");
    EXPECT_FALSE(f.Exists("b.txt"));
}

TEST(FileOperations, ReadOnlyAttribute) {
    Folder f("attributes");
    f.Write("a.txt", "alpha");
    ::chmod((f.path / "a.txt").c_str(), 0444);
    int attributes = 0;
    EXPECT_EQ(GetFileAttributes(f.Stored("a.txt"), attributes), kIoOk);
    // Mode 0444 has no write bit, which reads back as read-only; the ordinary file also reports
    // the archive attribute.
    EXPECT_EQ(attributes, kAttrReadOnly | kAttrArchive);
    EXPECT_EQ(SetFileAttributes(f.Stored("a.txt"), 0), kIoOk);
    // Clearing read-only gives the write bit back to the owner alone: 0444 becomes 0644, not 0666.
    EXPECT_EQ(f.Mode("a.txt"), 0644u);
    // The variable still holds the value read at the start, so a value from GetFileAttributes can
    // be passed back unchanged to restore the mode.
    EXPECT_EQ(SetFileAttributes(f.Stored("a.txt"), attributes), kIoOk);
    EXPECT_EQ(f.Mode("a.txt"), 0444u);
    EXPECT_EQ(GetFileAttributes(f.Stored("none"), attributes), kIoFileNotFound);
    fs::create_directory(f.path / ".hidden");
    EXPECT_EQ(GetFileAttributes(f.Stored(".hidden"), attributes), kIoOk);
    // The leading dot of the name is what makes the entry hidden, and a folder does not carry the
    // archive attribute.
    EXPECT_EQ(attributes, kAttrDirectory | kAttrHidden);
}

}  // namespace
}  // namespace planorex
