// The error, information and question boxes on a headless program: captions, buttons, pictures,
// beeps, the default answers, the start-up-done flag and the remembered position; the file dialog
// requests and the key filter.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "core/file_dialogs.h"
#include "core/texts_file.h"
#include "platform/headless_host.h"
#include "ui/headless_shell.h"
#include "ui/key_filter.h"
#include "ui/message_box.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

// The data folder in the program's stored form, ending with a backslash.
std::string StoredDataFolder() {
    std::string folder = PLANOREX_DATA_DIR;
    for (char& c : folder) {
        c = c == '/' ? '\\' : c;
    }
    // The closing backslash allows a picture name to be appended directly, as the expected names
    // in the tests do.
    return folder + "\\";
}

// A headless shell that also notes the start-up-done flag while a box is open and reports where
// the box was left.
class WatchingShell : public HeadlessShell {
  public:
    explicit WatchingShell(const ProgramState& state) : state_(state) { printMessages = false; }
    int ShowMessageBox(const MessageBoxRequest& request) override {
        startupDoneWhileShown.push_back(state_.startupDone);
        return HeadlessShell::ShowMessageBox(request);
    }
    bool LastMessageBoxPosition(int& left, int& top) const override {
        left = 140;
        top = 75;
        return reportsPosition;
    }
    std::vector<bool> startupDoneWhileShown;
    bool reportsPosition = false;

  private:
    const ProgramState& state_;
};

class MessageBoxes : public ::testing::Test {
  protected:
    void SetUp() override {
        state = std::make_unique<ProgramState>();
        // The state has to exist first because the shell binds a reference to it.
        shell = std::make_unique<WatchingShell>(*state);
        state->host = &host;
        // The state only borrows the host and the shell; the fixture owns both.
        state->shell = shell.get();
        state->programDirectory = StoredDataFolder();
        state->values.Integer(kMessageBoxPosition) = -1;
        state->values.Integer(kMessageBoxPosition + 1) = -1;
        state->values.Switch(kAskExistingBlocks) = 1;
        ReadTexts(*state);  // the delivered English texts
    }
    // At least one box must have been shown, since back() needs a non-empty list.
    const MessageBoxRequest& LastBox() { return shell->shownBoxes.back(); }

    HeadlessHost host;
    // Members are destroyed in reverse order, so the shell goes before the state it refers to, and
    // the host goes last.
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<WatchingShell> shell;
};

TEST_F(MessageBoxes, ErrorBoxBeepsWhenBeepsAreOn) {
    state->values.Switch(kBeeps) = 1;
    ShowErrorBox(*state, "Unknown command x");
    // Comparing the whole list also proves that there was exactly one beep.
    EXPECT_EQ(host.beeps, std::vector<int>{48});
    state->values.Switch(kBeeps) = 0;
    ShowErrorBox(*state, "Unknown command x");
    // The count is still 1, so the second box was silent.
    EXPECT_EQ(host.beeps.size(), 1u);

    // The reference points into the shell's list, so it is taken after the last box of the test
    // has been shown.
    const MessageBoxRequest& box = LastBox();
    EXPECT_EQ(box.text, "Unknown command x");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(box.defaultButton, 0);
    EXPECT_EQ(box.pictureName, StoredDataFolder() + "MSG_ERR.BMP");
    EXPECT_EQ(box.pictureWidth, 32);
    EXPECT_EQ(box.pictureHeight, 32);
    EXPECT_FALSE(box.pictureBytes.empty());
    EXPECT_TRUE(box.hint.empty());
    EXPECT_EQ(state->values.Integer(kIoStatus), 0);
    EXPECT_EQ(state->pictureDialog.choice, 1);
    // The row is 12 with a picture and -1 without one, as the test with the missing picture shows.
    EXPECT_EQ(state->pictureDialog.choiceRow, 12);
    EXPECT_EQ(state->pictureDialog.mode, kMessageBoxMode);
}

TEST_F(MessageBoxes, InformationBoxNeverBeeps) {
    state->values.Switch(kBeeps) = 1;
    ShowInformationBox(*state, "Entities on switched-off or locked layers were not selected.");
    EXPECT_TRUE(host.beeps.empty());
    EXPECT_EQ(LastBox().caption, "Information");
    EXPECT_EQ(LastBox().pictureName, StoredDataFolder() + "MSG_INF.BMP");
    EXPECT_EQ(LastBox().buttons, std::vector<std::string>{"OK"});
}

TEST_F(MessageBoxes, MissingPictureSetsIoStatusAndShowsTheBoxWithout) {
    state->programDirectory = "\\no\\such\\folder\\";
    // The flag is raised beforehand so that the 0 at the end shows it was cleared during the call.
    // The failed read is reported through the I/O status alone, and the box still appears.
    state->values.Switch(kFailureFlag) = 1;
    ShowInformationBox(*state, "Ready");
    ASSERT_EQ(shell->shownBoxes.size(), 1u);
    EXPECT_TRUE(LastBox().pictureBytes.empty());
    EXPECT_EQ(state->values.Integer(kIoStatus), 2);
    EXPECT_EQ(state->pictureDialog.choiceRow, -1);
    EXPECT_EQ(state->values.Switch(kFailureFlag), 0);
}

TEST_F(MessageBoxes, StartupDoneIsClearedWhileShownAndRestored) {
    state->startupDone = true;
    ShowInformationBox(*state, "Ready");
    EXPECT_TRUE(state->startupDone);
    state->startupDone = false;
    ShowInformationBox(*state, "Ready");
    EXPECT_FALSE(state->startupDone);
    EXPECT_EQ(shell->startupDoneWhileShown, (std::vector<bool>{false, false}));
}

TEST_F(MessageBoxes, AskInfoChoiceIsTrueOnlyForTheSecondButton) {
    state->pictureDialog.choice = 2;  // a stale preset: the question still defaults to button 1
    // Without a scripted answer the headless shell takes the default button, here the first, so
    // the result is false.
    EXPECT_FALSE(AskInfoChoice(*state, "Block not defined: DOOR"));
    EXPECT_EQ(LastBox().buttons, (std::vector<std::string>{"OK", "Don't ask again"}));
    EXPECT_EQ(LastBox().defaultButton, 0);

    // Scripted answers count buttons from 0, so 1 presses the second button, "Don't ask again".
    shell->scriptedAnswers = {1};
    EXPECT_TRUE(AskInfoChoice(*state, "Block not defined: DOOR"));
    shell->scriptedAnswers = {-1};  // Escape
    EXPECT_FALSE(AskInfoChoice(*state, "Block not defined: DOOR"));
    // Closing without a button leaves 0 as the choice, which no button number uses.
    EXPECT_EQ(state->pictureDialog.choice, 0);
}

TEST_F(MessageBoxes, WarnExistingBlockAsksUntilTold) {
    state->values.Switch(kAskExistingBlocks) = 0;
    WarnExistingBlock(*state, "DOOR");
    EXPECT_TRUE(shell->shownBoxes.empty());

    state->values.Switch(kAskExistingBlocks) = 1;
    WarnExistingBlock(*state, "DOOR");
    EXPECT_EQ(LastBox().text, "Block already exists, the new definition is skipped: DOOR");
    // The default answer keeps the question on; only the second button turns the switch off.
    EXPECT_EQ(state->values.Switch(kAskExistingBlocks), 1);

    shell->scriptedAnswers = {1};
    WarnExistingBlock(*state, "WINDOW");
    EXPECT_EQ(state->values.Switch(kAskExistingBlocks), 0);
    WarnExistingBlock(*state, "TABLE");
    // The two boxes are those for DOOR and WINDOW; TABLE was skipped without asking.
    EXPECT_EQ(shell->shownBoxes.size(), 2u);
}

TEST_F(MessageBoxes, QuestionBoxBeepsAndTakesItsDefault) {
    state->values.Switch(kBeeps) = 1;
    const ProgramState& s = *state;
    int answer = ShowQuestionBox(*state, Message(s, 132), "Planorex", Message(s, kYesMessage),
                                 Message(s, kNoMessage), Message(s, kCancelMessage), 2);
    // The result counts from 1, so 2 is "No", the default passed as the last argument.
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(host.beeps, std::vector<int>{32});
    EXPECT_EQ(LastBox().kind, MessageKind::Confirmation);
    EXPECT_EQ(LastBox().caption, "Planorex");
    EXPECT_EQ(LastBox().buttons, (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(LastBox().pictureName, StoredDataFolder() + "MSG_CNF.BMP");
}

TEST_F(MessageBoxes, GeneralBoxDefaultsAndEscape) {
    struct Case {
        int preset;
        std::string b2, b3;
        int answer;  // what the headless box answers with no scripted answer
    };
    const Case cases[] = {
        {5, "Two", "Three", 1},  // a preset outside 1..3 counts as 1
        {3, "Two", "Three", 3},
        {3, "Two", "", 0},  // the preset button is hidden: no default, the box closes with 0
        {2, "", "Three", 1},
    };
    for (const Case& c : cases) {
        // The choice is both input and output: it holds the preset going in and the answer coming
        // out, so it has to be set again for each row.
        state->pictureDialog.choice = c.preset;
        EXPECT_EQ(ShowMessageBox(*state, "Pick one", "MSG_CNF", "Choice", "a hint", "One", c.b2, c.b3),
                  c.answer)
            << c.preset << " " << c.b2 << " " << c.b3;
        EXPECT_EQ(LastBox().hint, "a hint");
    }
    state->pictureDialog.choice = 1;
    shell->scriptedAnswers = {-1};
    EXPECT_EQ(ShowMessageBox(*state, "Pick one", "", "Choice", "", "One", "Two", ""), 0);
    EXPECT_EQ(state->values.Integer(kIoStatus), 0) << "no picture asked for";
}

TEST_F(MessageBoxes, BoxWithoutButtons) {
    // An empty first caption removes the whole row, so "No" is not offered even though it is
    // given.
    ShowMessageBox(*state, "Busy", "", "Wait", "", "", "No", "");
    EXPECT_TRUE(LastBox().noButtons);
    EXPECT_TRUE(LastBox().buttons.empty());
    EXPECT_EQ(state->pictureDialog.choice, 0);
}

TEST_F(MessageBoxes, PositionIsRememberedWhenTheShellReportsIt) {
    ShowInformationBox(*state, "Ready");
    // The shell did fill in 140 and 75, but it returned false, so the stored pair stays at -1.
    EXPECT_EQ(state->values.Integer(kMessageBoxPosition), -1);
    EXPECT_EQ(LastBox().storedLeft, -1);
    shell->reportsPosition = true;
    ShowInformationBox(*state, "Ready");
    EXPECT_EQ(state->values.Integer(kMessageBoxPosition), 140);
    EXPECT_EQ(state->values.Integer(kMessageBoxPosition + 1), 75);
    // The second box was requested before its position was stored, so it takes a third one to see
    // the remembered values passed back.
    ShowInformationBox(*state, "Ready");
    EXPECT_EQ(LastBox().storedLeft, 140);
    EXPECT_EQ(LastBox().storedTop, 75);
}

TEST_F(MessageBoxes, HeadlessShellPrintsTheText) {
    shell->printMessages = true;
    // Capturing has to start before the box is shown, as the text is printed during the call.
    testing::internal::CaptureStdout();
    ShowErrorBox(*state, "Jump out of QVP area\r\non QVP line 12:2");
    // The carriage return is dropped from the line break, and a final line end is added.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Jump out of QVP area\non QVP line 12:2\n");
}

TEST_F(MessageBoxes, FileDialogRequestsAndAnswers) {
    FileDialogRequest open =
        BuildFileDialogRequest(*state, false, "PLAN.QVD", "Drawings|*.QVD", "Open a plan");
    EXPECT_FALSE(open.save);
    // A bare name gets the program directory in front, a name with a drive stays as it is, and an
    // empty name stays empty instead of turning into the bare folder.
    EXPECT_EQ(open.initialName, StoredDataFolder() + "PLAN.QVD");
    EXPECT_EQ(open.filter, "Drawings|*.QVD");
    EXPECT_EQ(open.title, "Open a plan");
    EXPECT_EQ(BuildFileDialogRequest(*state, true, "C:\\WORK\\A.DXF", "*.dxf|*.dxf", "").initialName,
              "C:\\WORK\\A.DXF");
    EXPECT_EQ(BuildFileDialogRequest(*state, true, "", "*.dxf|*.dxf", "").initialName, "");

    host.fileDialogAnswer = "C:\\WORK\\B.QVD";
    EXPECT_EQ(ShowOpenDialog(*state, "B", kDrawingFilter), "C:\\WORK\\B.QVD");
    // An empty answer from the host is handed on as an empty name.
    host.fileDialogAnswer.clear();
    EXPECT_EQ(ShowSaveDialog(*state, "B", kDrawingFilter, "Save as"), "");
}

TEST_F(MessageBoxes, FileDialogsWithoutANameStartInTheDrawingsFolderOrAtHome) {
    FileDialogRequest unnamed = BuildFileDialogRequest(*state, false, "", "*.qvd|*.qvd", "");
    EXPECT_EQ(unnamed.initialName, "");
    EXPECT_TRUE(unnamed.startInHome);
    state->store.currentFileName = "\\HOME\\ANNA\\PLANS\\ROOM1.QVD";
    FileDialogRequest named = BuildFileDialogRequest(*state, true, "", "*.qvd|*.qvd", "");
    EXPECT_EQ(named.initialName, "\\HOME\\ANNA\\PLANS\\");
    EXPECT_FALSE(named.startInHome);
    // A name given by the script is taken as it is.
    EXPECT_EQ(BuildFileDialogRequest(*state, true, "C:\\WORK\\A.DXF", "", "").initialName, "C:\\WORK\\A.DXF");
}

TEST(FilterKey, SwallowsControlCharactersUnlessSwitch24) {
    struct Case {
        int character;
        unsigned char withoutSwitch;
    };
    const Case cases[] = {
        {22, 22},  // Ctrl+V passes
        {13, 0},   // Enter is swallowed
        {27, 0},  {9, 0},   {1, 0},   {31, 0},    {0, 0},     {3, 3},       {8, 8}, {15, 15},
        {20, 20}, {21, 21}, {26, 26}, {'a', 'a'}, {' ', ' '}, {0x9A, 0x9A},  // code page 1250 letters pass
    };
    for (const Case& c : cases) {
        // The cast keeps 0x9A at 154, so letters in the upper half are not mistaken for negative
        // values.
        TypedKey key{static_cast<unsigned char>(c.character), 0};
        EXPECT_EQ(FilterKey(key, false), c.withoutSwitch) << c.character;
        // With the switch on, every row passes unchanged, Enter and Escape included.
        EXPECT_EQ(FilterKey(key, true), c.character) << c.character;
    }
    SystemValues values;
    // This overload reads the switch from the system values. It is the same switch that makes
    // error boxes beep, so turning beeps on also lets Enter through.
    values.Switch(kBeeps) = 1;
    EXPECT_EQ(FilterKey(values, TypedKey{13, 0}), 13);
}

TEST(FilterKey, KeypadDecimalKeyTypesAFullStop) {
    EXPECT_EQ(FilterKey(TypedKey{',', kKeypadDecimalKey}, false), '.');
    // The key code decides, not the character: a comma typed with code 188 stays a comma.
    EXPECT_EQ(FilterKey(TypedKey{',', 188}, false), ',');
}

}  // namespace
}  // namespace planorex
