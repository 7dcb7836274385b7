// Saving a drawing that was never named asks for a name instead of writing NONAME.QVD beside the
// program.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/drawing_file.h"
#include "core/file_dialogs.h"
#include "tests/program_fixture.h"

namespace planorex {
namespace {

class SaveAskingName : public testing::ProgramTest {
  protected:
    SaveAskingName() : ProgramTest("saveasking") {}
    void SetUp() override {
        ProgramTest::SetUp();
        Run("line 0 0 10 10");
        state.store.currentFileName = state.programDirectory + "NONAME.QVD";
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(directory + "/" + name); }
};

TEST_F(SaveAskingName, AnUnnamedDrawingGoesWhereTheDialogSays) {
    host.fileDialogAnswer = state.programDirectory + "PLAN.QVD";
    SaveDrawingAskingName(state);
    EXPECT_TRUE(Exists("PLAN.QVD"));
    EXPECT_FALSE(Exists("NONAME.QVD"));
    EXPECT_EQ(state.values.Switch(kDrawingModified), 0);
}

TEST_F(SaveAskingName, ACancelledDialogSavesNothing) {
    host.fileDialogAnswer.clear();
    state.values.Switch(kDrawingModified) = 1;
    SaveDrawingAskingName(state);
    EXPECT_FALSE(Exists("NONAME.QVD"));
    EXPECT_EQ(state.values.Switch(kDrawingModified), 1);
}

TEST_F(SaveAskingName, ANamedDrawingIsSavedUnderItsName) {
    state.store.currentFileName = state.programDirectory + "OWN.QVD";
    host.fileDialogAnswer = state.programDirectory + "OTHER.QVD";
    SaveDrawingAskingName(state);
    EXPECT_TRUE(Exists("OWN.QVD"));
    EXPECT_FALSE(Exists("OTHER.QVD"));
}

}  // namespace
}  // namespace planorex
