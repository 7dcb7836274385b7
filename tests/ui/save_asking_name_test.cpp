// Saving a drawing that was never named asks for a name instead of writing NONAME.QVD beside the
// program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "../locale_for_test.h"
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
        // This file name is what makes the drawing count as unnamed; the last test replaces it.
        state.store.currentFileName = state.programDirectory + "NONAME.QVD";
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(directory + "/" + name); }
};

TEST_F(SaveAskingName, AnUnnamedDrawingGoesWhereTheDialogSays) {
    // The host gives this path as the dialog's answer, so no window is needed.
    host.fileDialogAnswer = state.programDirectory + "PLAN.QVD";
    SaveDrawingAskingName(state);
    EXPECT_TRUE(Exists("PLAN.QVD"));
    EXPECT_FALSE(Exists("NONAME.QVD"));
    EXPECT_EQ(state.values.Switch(kDrawingModified), 0);
}

TEST_F(SaveAskingName, TheDialogsFilterIsInTheUsersLanguage) {
    for (const auto& [locale, filter] :
         {std::pair<const char*, const char*>{"C.UTF-8", "Drawings (*.QVD)|*.QVD|All files (*.*)|*.*"},
          {"cs_CZ.UTF-8",
           "V\xfdkresy (*.QVD)|*.QVD|V\x9a"
           "echny soubory (*.*)|*.*"}}) {
        LocaleForTest set(locale);
        host.fileDialogsShown.clear();
        SaveDrawingAskingName(state);
        ASSERT_EQ(host.fileDialogsShown.size(), 1u) << locale;
        EXPECT_EQ(host.fileDialogsShown[0].filter, filter) << locale;
    }
}

TEST_F(SaveAskingName, ACancelledDialogSavesNothing) {
    // An empty answer stands for a cancelled dialog.
    host.fileDialogAnswer.clear();
    // The switch is set by hand so that finding it still 1 shows the cancelled save left the
    // drawing marked as modified.
    state.values.Switch(kDrawingModified) = 1;
    SaveDrawingAskingName(state);
    EXPECT_FALSE(Exists("NONAME.QVD"));
    EXPECT_EQ(state.values.Switch(kDrawingModified), 1);
}

TEST_F(SaveAskingName, ANamedDrawingIsSavedUnderItsName) {
    state.store.currentFileName = state.programDirectory + "OWN.QVD";
    // This answer is a trap: if a named drawing were saved through the dialog, OTHER.QVD would
    // appear.
    host.fileDialogAnswer = state.programDirectory + "OTHER.QVD";
    SaveDrawingAskingName(state);
    EXPECT_TRUE(Exists("OWN.QVD"));
    EXPECT_FALSE(Exists("OTHER.QVD"));
}

}  // namespace
}  // namespace planorex
