// An export onto a full disk: the earlier file of that name stays whole, IoStatus holds the cause and
// the user is told which file failed and why.
#include <filesystem>
#include <functional>

#include "interchange/dxf_export.h"
#include "interchange/hpgl_export.h"
#include "platform/file_layer.h"
#include "tests/program_fixture.h"

namespace planorex::testing {
namespace {

class ExportFailure : public ProgramTest {
  protected:
    ExportFailure() : ProgramTest("export") {}
    void TearDown() override {
        FailWritesAfter(-1);
        ProgramTest::TearDown();
    }
    int Io() { return state.values.Integer(kIoStatus); }
};

TEST_F(ExportFailure, AFullDiskKeepsTheEarlierFile) {
    struct Case {
        const char* file;
        std::function<void()> exportTo;
    };
    const Case cases[] = {
        {"OUT.DXF", [this] { DxfExport(state, "OUT"); }},
        {"OUT.PLT",
         [this] {
             state.interpreter.area.Set(10, "IN;");
             state.interpreter.area.Set(11, "SP0;");
             state.interpreter.area.Set(12, "OUT.PLT");
             Run("sel all");
             HpglExport(state, 0, 0, 1, 10, 11, 12);
         }},
    };
    for (int i = 0; i < 40; ++i) {
        Run("line 0 0 " + std::to_string(i) + " 50");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteText(c.file, "the earlier export");
        for (std::int64_t limit : {std::int64_t{0}, std::int64_t{5}}) {
            shell.messages.clear();
            FailWritesAfter(limit);
            c.exportTo();
            FailWritesAfter(-1);
            EXPECT_EQ(Io(), kIoDiskFull);
            EXPECT_EQ(ReadText(c.file), "the earlier export");
            ASSERT_EQ(shell.messages.size(), 1u);
            EXPECT_EQ(shell.messages[0],
                      "Cannot save " + state.programDirectory + c.file + ": the disk is full.");
            for (const auto& entry : std::filesystem::directory_iterator(directory)) {
                EXPECT_NE(entry.path().filename().string()[0], '.');  // no temporary file is left
            }
        }
        c.exportTo();  // with room on the disk the export replaces the file
        EXPECT_EQ(Io(), 0);
        EXPECT_NE(ReadText(c.file), "the earlier export");
    }
}

}  // namespace
}  // namespace planorex::testing
