// Replacing a file whole: what the target keeps (permissions, a link to it) and what a failure leaves.
#include "platform/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace planorex {
namespace {

class SafeSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/planorex_safe_XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override {
        FailWritesAfter(-1);
        std::filesystem::remove_all(folder);
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }
    std::string folder;
};

TEST_F(SafeSaveTest, TheTargetKeepsItsPermissionsAndTheLinksToIt) {
    Write(Path("A.DXF"), "old");
    ::chmod(Path("A.DXF").c_str(), 0640);
    std::filesystem::create_symlink(Path("A.DXF"), Path("LINK.DXF"));
    ASSERT_EQ(SaveBytesSafely(Path("LINK.DXF"), "new", 3), kIoOk);
    EXPECT_TRUE(std::filesystem::is_symlink(Path("LINK.DXF")));
    EXPECT_EQ(Read(Path("A.DXF")), "new");
    struct stat st;
    ASSERT_EQ(::stat(Path("A.DXF").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(SafeSaveTest, AFailureAnywhereLeavesTheTargetAndNoTemporaryFile) {
    Write(Path("A.BMP"), "the old picture");
    const std::string bytes(100000, 'x');
    for (std::int64_t limit : {std::int64_t{0}, std::int64_t{1}, std::int64_t{99999}}) {
        SCOPED_TRACE(limit);
        FailWritesAfter(limit);
        EXPECT_EQ(SaveBytesSafely(Path("A.BMP"), bytes.data(), bytes.size()), kIoDiskFull);
        FailWritesAfter(-1);
        EXPECT_EQ(Read(Path("A.BMP")), "the old picture");
        EXPECT_EQ(FilesInFolder(), 1u);
    }
    // Abandoning (a writer that gives up) is the same.
    {
        SafeSave save;
        ASSERT_EQ(save.BeginHost(Path("A.BMP")), kIoOk);
        save.Write("half", 4);
    }
    EXPECT_EQ(Read(Path("A.BMP")), "the old picture");
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_EQ(SaveBytesSafely(Path("none/A.BMP"), "x", 1), kIoPathNotFound);
    EXPECT_EQ(SaveBytesSafely(folder, "x", 1), kIoAccessDenied);  // a folder is no file
}

TEST_F(SafeSaveTest, TheBackupIsTheOldFile) {
    Write(Path("P.QVD"), "first");
    Write(Path("P.QV~"), "older");
    SafeSave save;
    ASSERT_EQ(save.BeginHost(Path("P.QVD")), kIoOk);
    save.Write("second", 6);
    ASSERT_EQ(save.Commit(Path("P.QV~")), kIoOk);
    EXPECT_EQ(Read(Path("P.QVD")), "second");
    EXPECT_EQ(Read(Path("P.QV~")), "first");
    EXPECT_EQ(FilesInFolder(), 2u);
}

}  // namespace
}  // namespace planorex
