// The file layer: stored names to host paths, files with I/O codes, directory searches.
#include "platform/file_layer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace planorex {
namespace {

std::string Folder(const std::string& name) {
    std::string folder = testing::TempDir() + "file_layer_" + name;
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

TEST(FileLayer, NameMapping) {
    EXPECT_EQ(HostPath("\\home\\u\\A.QVD"), "/home/u/A.QVD");
    EXPECT_EQ(HostPath("C:\\home\\u\\A.QVD"), "/home/u/A.QVD");
    EXPECT_EQ(HostPath("rel\\x"), "rel/x");
    EXPECT_EQ(StoredName("/home/u/A.QVD"), "\\home\\u\\A.QVD");
    EXPECT_EQ(HostPath("\\tmp\\\xE8.txt"), "/tmp/\xC4\x8D.txt");  // code page 1250 to UTF-8
    EXPECT_EQ(StoredName("/tmp/\xC4\x8D.txt"), "\\tmp\\\xE8.txt");
}

// Parameters typed on the host: paths become stored names of absolute paths, other words stay.
TEST(FileLayer, ParametersThatAreHostPathsBecomeStoredNames) {
    const std::string folder = Folder("parameters");
    ASSERT_EQ(WriteWholeFile(StoredName(folder + "/Plan.QVD"), "x"), kIoOk);
    ::mkdir((folder + "/sub").c_str(), 0755);
    const std::string cwd = CurrentDirectory();
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    const std::string here = CurrentDirectory();
    struct Case {
        std::string argument;
        std::string expected;
    };
    const Case cases[] = {
        {"Plan.QVD", here + "\\Plan.QVD"},           // an existing file of the current folder
        {"./sub/../Plan.QVD", here + "\\Plan.QVD"},  // made absolute and plain
        {"sub/New.QVD", here + "\\sub\\New.QVD"},    // still to be written, in a folder that exists
        {"sub", here + "\\sub"},                     // a folder
        {folder + "/New.QVD", StoredName(folder + "/New.QVD")},  // absolute already
        {"New.QVD", "New.QVD"},            // a bare name of no file: for the script to place
        {"none/New.QVD", "none/New.QVD"},  // no such folder: not a path
        {"1/2", "1/2"},                    // a fraction stays one
        {"42", "42"},
        {"C:\\X\\A.QVD", "C:\\X\\A.QVD"},  // a stored name stays as given
        {"\xC4\x8D", "\xE8"},              // code page 1250 in any case
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredParameter(c.argument), c.expected) << c.argument;
    }
    ASSERT_EQ(::chdir(HostPath(cwd).c_str()), 0);
}

TEST(FileLayer, CaseInsensitiveLookup) {
    std::string folder = Folder("case");
    ::mkdir((folder + "/Sub").c_str(), 0755);
    ASSERT_EQ(WriteWholeFile(StoredName(folder + "/Sub/Plan.Qvd"), "abc"), kIoOk);
    std::string stored = StoredName(folder) + "\\SUB\\PLAN.QVD";
    EXPECT_EQ(HostPath(stored), folder + "/Sub/Plan.Qvd");
    EXPECT_TRUE(FileExists(stored));
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(stored, bytes), kIoOk);
    EXPECT_EQ(bytes, "abc");
    // A new file in a folder written in another case lands in that folder.
    EXPECT_EQ(HostPath(StoredName(folder) + "\\sub\\NEW.TXT"), folder + "/Sub/NEW.TXT");
    EXPECT_FALSE(FileExists(StoredName(folder) + "\\sub"));  // a folder is no file
}

TEST(FileLayer, ErrorCodes) {
    std::string folder = Folder("codes");
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(StoredName(folder) + "\\none.txt", bytes), kIoFileNotFound);
    FileHandle file;
    EXPECT_EQ(file.Open(StoredName(folder), FileMode::Read), kIoAccessDenied);
    std::size_t got = 0;
    char c;
    EXPECT_EQ(file.Read(&c, 1, got), kIoNotOpen);
}

TEST(FileLayer, FileOperations) {
    std::string stored = StoredName(Folder("ops") + "/data.bin");
    FileHandle file;
    ASSERT_EQ(file.Open(stored, FileMode::Rewrite), kIoOk);
    EXPECT_EQ(file.Write("hello world", 11), kIoOk);
    std::int64_t size = 0;
    EXPECT_EQ(file.Size(size), kIoOk);
    EXPECT_EQ(size, 11);
    EXPECT_EQ(file.Seek(6), kIoOk);
    char buffer[16] = {};
    std::size_t got = 0;
    EXPECT_EQ(file.Read(buffer, sizeof buffer, got), kIoOk);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(std::string(buffer, got), "world");
    EXPECT_EQ(file.Seek(5), kIoOk);
    EXPECT_EQ(file.Truncate(), kIoOk);
    EXPECT_EQ(file.Size(size), kIoOk);
    EXPECT_EQ(size, 5);
    EXPECT_EQ(file.Close(), kIoOk);
    ASSERT_EQ(file.Open(stored, FileMode::Append), kIoOk);
    EXPECT_EQ(file.Write("!\r\nx", 4), kIoOk);
    file.Close();
    ASSERT_EQ(file.Open(stored, FileMode::Read), kIoOk);
    std::string line;
    bool atEnd = false;
    EXPECT_EQ(file.ReadLine(line, 3, atEnd), kIoOk);
    EXPECT_EQ(line, "hel");  // the rest of a long line is skipped
    EXPECT_EQ(file.ReadLine(line, 255, atEnd), kIoOk);
    EXPECT_EQ(line, "x");
    EXPECT_FALSE(atEnd);
    EXPECT_EQ(file.ReadLine(line, 255, atEnd), kIoOk);
    EXPECT_TRUE(atEnd);
}

TEST(FileLayer, Masks) {
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"PLAN.QVD", "*.QVD", true},  {"plan.qvd", "*.QVD", true},
        {"PLAN.DXF", "*.QVD", false}, {"PLAN", "*.*", true},
        {"PLAN", "PLAN.*", true},     {"A1.QVD", "A?.QVD", true},
        {"A12.QVD", "A?.QVD", false}, {"X", "*", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
    }
}

TEST(FileLayer, DirectorySearch) {
    std::string folder = Folder("search");
    ::mkdir((folder + "/dir.QVD").c_str(), 0755);
    WriteWholeFile(StoredName(folder + "/a.QVD"), "12345");
    WriteWholeFile(StoredName(folder + "/b.txt"), "1");
    WriteWholeFile(StoredName(folder + "/.h.QVD"), "1");
    DirectorySearch search;
    EXPECT_EQ(StartDirectorySearch(search, StoredName(folder) + "\\*.QVD", 0), kIoOk);
    FoundFile file;
    ASSERT_TRUE(NextFoundFile(search, file));
    EXPECT_EQ(file.name, "a.QVD");
    EXPECT_EQ(file.size, 5);
    EXPECT_EQ(file.attributes & kAttrDirectory, 0);
    EXPECT_GT(file.date, 40000);
    EXPECT_FALSE(NextFoundFile(search, file));
    EXPECT_EQ(StartDirectorySearch(search, StoredName(folder) + "\\*.QVD", kAttrDirectory | kAttrHidden),
              kIoOk);
    EXPECT_EQ(search.found.size(), 3u);
    EXPECT_EQ(StartDirectorySearch(search, StoredName(folder) + "\\*.none", 0), kIoFileNotFound);
    EndDirectorySearch(search);
    EXPECT_FALSE(NextFoundFile(search, file));
}

TEST(FileLayer, DayNumber) {
    // 1 January 1970 at noon local time is day 25569.5.
    std::tm noon{};
    noon.tm_year = 70;
    noon.tm_mday = 1;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_DOUBLE_EQ(DayNumberOfTime(static_cast<std::int64_t>(std::mktime(&noon))), 25569.5);
}

}  // namespace
}  // namespace planorex
