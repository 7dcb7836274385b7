// The interpreter's end of a command reaches the drawing file: the automatic save and `end`.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/program_fixture.h"
#include "ui/program_setup.h"

namespace planorex {
namespace {

class DrawingFileHooks : public testing::ProgramTest {
  protected:
    DrawingFileHooks() : ProgramTest("filehooks") {}
    bool Exists(const std::string& name) const { return std::filesystem::exists(directory + "/" + name); }
};

TEST_F(DrawingFileHooks, TheEndOfCommandHookIsTheAutomaticSave) {
    Run("line 0 0 10 10");
    InstallDrawingFileHooks(state);
    state.store.currentFileName = state.programDirectory + "CUR.QVD";
    state.startupDone = true;
    state.values.Integer(kAutosaveInterval) = 5;
    state.values.Switch(kDrawingModified) = 1;
    state.store.lastSaveTick = host.TickCount();
    host.fakeTicks += 6 * 1000;
    state.interpreter.hooks.autosave(state);
    EXPECT_TRUE(Exists("CUR.QVD"));
    EXPECT_EQ(state.values.Switch(kDrawingModified), 0);
}

TEST_F(DrawingFileHooks, EndSavesUnderTheDrawingsOwnName) {
    Run("line 0 0 10 10");
    InstallDrawingFileHooks(state);
    state.store.currentFileName = state.programDirectory + "OWN.QVD";
    state.interpreter.hooks.saveDrawing(state);
    EXPECT_TRUE(Exists("OWN.QVD"));
}

}  // namespace
}  // namespace planorex
