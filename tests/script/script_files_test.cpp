// The script files and file system statements where a batch program cannot look: the file
// dialogs' requests, permissions kept by ftxt, names that must not reach another file.
#include <sys/stat.h>
#include <unistd.h>

#include "interpreter_fixture.h"
#include "script/file_system.h"

namespace planorex {
namespace {

// The host that remembers the file dialog it was asked for.
class DialogHost : public HeadlessHost {
  public:
    bool FileDialog(const FileDialogRequest& request, std::string& chosen) override {
        requests.push_back(request);
        return HeadlessHost::FileDialog(request, chosen);
    }
    std::vector<FileDialogRequest> requests;
};

// ftxt's temporary file lies in the current directory: the test's folder while it runs.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(old_); }

  private:
    std::filesystem::path old_;
};

unsigned ModeOf(const std::filesystem::path& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ScriptFiles, FileDialogs) {
    InterpreterProgram p;
    DialogHost host;
    p.state.host = &host;
    host.fileDialogAnswer = "C:\\PLANS\\A.QVD";
    p.RunLines({"900$ = foname \"a.qvd\" \"Drawings|*.qvd\" \"Pick\" \" one\"",
                "901$ = fsname \"\\OUT\\b.dxf\" \"*.dxf|*.dxf\"", "stop"});
    EXPECT_EQ(p.Messages(), "");
    EXPECT_EQ(p.Line(900), "C:\\PLANS\\A.QVD");
    EXPECT_EQ(p.Line(901), "C:\\PLANS\\A.QVD");
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_FALSE(host.requests[0].save);
    EXPECT_EQ(host.requests[0].initialName, p.state.programDirectory + "a.qvd");
    EXPECT_EQ(host.requests[0].filter, "Drawings|*.qvd");
    EXPECT_EQ(host.requests[0].title, "Pick one");
    EXPECT_TRUE(host.requests[1].save);
    EXPECT_EQ(host.requests[1].initialName, "\\OUT\\b.dxf");
    EXPECT_EQ(host.requests[1].title, "");  // without a title word the dialog keeps its own

    host.fileDialogAnswer.clear();  // cancelled
    p.RunLines({"900$ = foname \"a.qvd\" \"*.qvd|*.qvd\"", "stop"});
    EXPECT_EQ(p.Line(900), "");
}

// A read-only file is edited and stays read-only; a private file stays private after its rewrite.
TEST(ScriptFiles, FtxtKeepsPermissions) {
    InterpreterProgram p;
    InFolder here(p.folder);
    p.WriteFile("RO.TXT", {"one", "two", "three"});
    p.WriteFile("PRIVATE.TXT", {"one", "two"});
    ::chmod((p.folder / "RO.TXT").c_str(), 0444);
    ::chmod((p.folder / "PRIVATE.TXT").c_str(), 0600);
    p.RunLines({"ftxt 0 \"RO.TXT\" 2 2 0", "A = sv 77", "900$ = \"new\"", "ftxt 1 \"PRIVATE.TXT\" 1 1 900",
                "B = sv 77", "ftxt 3 \"RO.TXT\" 900 900 0", "C = sv 77", "stop"});
    EXPECT_EQ(p.Messages(), "");
    EXPECT_EQ(p.Letter('A'), 0);
    EXPECT_EQ(p.Letter('B'), 0);
    EXPECT_EQ(p.Letter('C'), 0);
    EXPECT_EQ(p.ReadBytes("RO.TXT"), "one\r\nthree\r\nnew\r\n");
    EXPECT_EQ(ModeOf(p.folder / "RO.TXT"), 0444u);
    EXPECT_EQ(p.ReadBytes("PRIVATE.TXT"), "new\r\ntwo\r\n");
    EXPECT_EQ(ModeOf(p.folder / "PRIVATE.TXT"), 0600u);
    EXPECT_FALSE(std::filesystem::exists(p.folder / kLineEditTempFile));
}

// Lines are copied whole however long they are, and in any line-end form they come.
TEST(ScriptFiles, FtxtCopiesLongLinesWhole) {
    InterpreterProgram p;
    InFolder here(p.folder);
    std::string longLine(600, 'x');
    p.WriteBytes("LONG.TXT", "first\n" + longLine + "\nlast");
    p.RunLines({"ftxt 0 \"LONG.TXT\" 1 1 0", "A = sv 77", "stop"});
    EXPECT_EQ(p.Letter('A'), 0);
    EXPECT_EQ(p.ReadBytes("LONG.TXT"), longLine + "\r\nlast\r\n");
}

// Files ftxt must not replace: the temporary file itself (creating that would empty it first) and a
// folder. Either is left as it was, and no temporary file stays behind.
TEST(ScriptFiles, FtxtRefusesWhatItCannotReplace) {
    InterpreterProgram p;
    InFolder here(p.folder);
    p.WriteFile(kLineEditTempFile, {"one", "two"});
    p.RunLines({"ftxt 0 \"$$$.TMP\" 1 1 0", "A = sv 77", "stop"});
    EXPECT_EQ(p.Letter('A'), kIoAccessDenied);
    EXPECT_EQ(p.ReadBytes(kLineEditTempFile), "one\r\ntwo\r\n");
    std::filesystem::remove(p.folder / kLineEditTempFile);

    std::filesystem::create_directory(p.folder / "DIR");
    p.RunLines({"ftxt 1 \"DIR\" 1 1 900", "B = sv 77", "ftxt 3 \"DIR\" 900 900 0", "C = sv 77", "stop"});
    EXPECT_EQ(p.Letter('B'), kIoAccessDenied);
    EXPECT_EQ(p.Letter('C'), kIoAccessDenied);
    EXPECT_TRUE(std::filesystem::is_directory(p.folder / "DIR"));
    EXPECT_FALSE(std::filesystem::exists(p.folder / kLineEditTempFile));
}

// ftxt opens its own files: the script's open files stay where they were.
TEST(ScriptFiles, FtxtLeavesTheScriptFilesAlone) {
    InterpreterProgram p;
    InFolder here(p.folder);
    p.WriteFile("A.TXT", {"a1", "a2", "a3"});
    p.RunLines({"ropen 1 \"A.TXT\"", "900$ = read 1 0", "ftxt 0 \"A.TXT\" 1 1 0", "901$ = read 1 0",
                "902$ = scopy 1 3 900$ 901$", "stop"});
    EXPECT_EQ(p.Messages(), "");
    EXPECT_EQ(p.Line(902), "a1a");
    EXPECT_EQ(p.Line(901), "a2");
    EXPECT_EQ(p.ReadBytes("A.TXT"), "a2\r\na3\r\n");
}

// A name holding a NUL byte names no file: nothing is created under the part before it.
TEST(ScriptFiles, NameWithNulByte) {
    InterpreterProgram p;
    p.WriteFile("A", {"keep"});
    p.RunLines({"950$ = chr 65 0 66", "wopen 1 950$", "A = sv 77", "write 1 \"x\"", "B = sv 77",
                "os del 950$", "C = sv 77", "bopen 950$", "D = sv 77", "stop"});
    EXPECT_EQ(p.Letter('A'), kIoPathNotFound);
    EXPECT_EQ(p.Letter('B'), kIoNotOpen);
    EXPECT_EQ(p.Letter('C'), kIoPathNotFound);
    EXPECT_EQ(p.Letter('D'), kIoPathNotFound);
    EXPECT_EQ(p.ReadBytes("A"), "keep\r\n");
}

}  // namespace
}  // namespace planorex
