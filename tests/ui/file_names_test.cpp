// TrimName, ResolveFileName and CloseOpenFiles.
#include "core/file_names.h"

#include <gtest/gtest.h>

#include "ui/program_state.h"

namespace planorex {
namespace {

// Follows a file name from raw text to a full path, and checks that closing the script files
// resets what they hold. TrimName and ResolveFileName both change the string they are given.
// ResolveFileName takes the program directory from the state, and the I/O status is shared through
// one integer in the state's values, so CloseOpenFiles can be judged by looking at the state
// afterwards.
TEST(TrimName, BlanksAndControlCharacters) {
    const struct {
        const char* name;
        bool upper;
        const char* expected;
    } cases[] = {
        {"  a.qvd \t\r\n", false, "a.qvd"},
        {"\x01x\x1F", false, "x"},
        {"   ", false, ""},
        {"a b", true, "A B"},
        {" \xE8\x9A\xFD ", true, "\xC8\x8A\xDD"},  // c, s with caron and y acute in code page 1250
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        TrimName(name, c.upper);
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST(ResolveFileName, Cases) {
    ProgramState state;
    // The folder ends with a backslash because it is put directly in front of a name. Names with a
    // drive or a leading backslash do not get it.
    state.programDirectory = "C:\\QV\\";
    const struct {
        const char* extension;
        const char* name;
        const char* expected;
    } cases[] = {
        {".DXF", "plan", "C:\\QV\\plan.DXF"},
        {".DXF", "D:\\work\\plan.qvd", "D:\\work\\plan.DXF"},
        {".DXF", "\\work.old\\plan", "\\work.old\\plan.DXF"},  // the point in the folder stays
        {"", "D:\\a\\plan.qvd", "D:\\a\\plan.qvd"},
        {".", "D:\\a\\plan.qvd", "D:\\a\\plan"},
        {".", "D:\\a.b\\plan", "D:\\a.b\\plan"},
        {"QVD", "plan.x", "C:\\QV\\plan.x"},  // no leading point: the extension is ignored
        {" .QVD ", " plan ", "C:\\QV\\plan.QVD"},
        {".QVD", "   ", ""},
        {".QVD", "a", "C:\\QV\\a.QVD"},
        {"", "\\x", "\\x"},
        {"", "ab", "C:\\QV\\ab"},
        {".QVD", "A:plan.q", "A:plan.QVD"},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        // An empty extension leaves the name's own in place, a lone point removes it, and one
        // starting with a point replaces or adds it.
        ResolveFileName(state, c.extension, name);
        EXPECT_EQ(name, c.expected) << c.extension << " " << c.name;
    }
}

TEST(ResolveFileName, CutsAt255) {
    ProgramState state;
    state.programDirectory = "\\dir\\";
    std::string name(300, 'x');
    ResolveFileName(state, ".QVD", name);
    EXPECT_EQ(name.size(), 255u);
    std::string shorter(251, 'y');
    ResolveFileName(state, ".QVD", shorter);
    EXPECT_EQ(shorter.size(), 255u);
    // Folder, name and extension come to 5 + 251 + 4 = 260 characters. The folder survives whole,
    // so the cut falls at the end.
    EXPECT_EQ(shorter.substr(0, 5), "\\dir\\");
}

TEST(IoStatus, LivesInInteger77) {
    ProgramState state;
    SetIoStatus(state, 5);
    EXPECT_EQ(IoStatus(state), 5);
    EXPECT_EQ(state.values.Integer(kIoStatus), 5);
}

TEST(CloseOpenFiles, ClosesEverything) {
    ProgramState state;
    std::string path = testing::TempDir() + "close_open_files.txt";
    std::string stored = StoredName(path);
    // The file has to exist before it can be opened for reading.
    ASSERT_EQ(WriteWholeFile(stored, "x"), kIoOk);
    ASSERT_EQ(state.scriptFiles.text[1].Open(stored, FileMode::Read), kIoOk);
    ASSERT_EQ(state.scriptFiles.binary.Open(stored, FileMode::ReadWrite), kIoOk);
    state.scriptFiles.search.open = true;
    state.scriptFiles.bitmap = std::make_shared<int>(1);
    // A non-zero status beforehand makes the final 0 evidence that closing resets it.
    SetIoStatus(state, 7);
    CloseOpenFiles(state);
    EXPECT_FALSE(state.scriptFiles.text[1].IsOpen());
    EXPECT_FALSE(state.scriptFiles.binary.IsOpen());
    EXPECT_FALSE(state.scriptFiles.search.open);
    EXPECT_EQ(state.scriptFiles.bitmap, nullptr);
    EXPECT_EQ(IoStatus(state), 0);
}

}  // namespace
}  // namespace planorex
