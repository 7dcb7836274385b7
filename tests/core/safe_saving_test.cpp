// Saving under faults: a write that fails after N bytes (the first save, a later one, the same
// failing save repeated), a save process killed at every step and at random moments. After each the
// last good drawing is whole under its own name, the backup is what it was, and it loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "core/drawing_file.h"
#include "platform/file_layer.h"
#include "store_fixture.h"

namespace planorex::testing {
namespace {

// Reached by the step hook inside a child process: the step at which the child stops itself.
int stopAtStep = -1;
int stepsSeen = 0;

void StopAtChosenStep(const char*) {
    if (stepsSeen++ == stopAtStep) {
        ::raise(SIGSTOP);
    }
}

class SafeSaving : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        state.texts.messages[kMessageBadDrawing] = "Bad drawing file";
    }
    void TearDown() override {
        FailWritesAfter(-1);
        SetFileStepHook(nullptr);
        StoreTest::TearDown();
    }

    // A drawing of `lines` lines whose coordinates tell the version.
    void BuildVersion(int version, int lines) {
        ClearDrawing(state.store);
        for (int i = 0; i < lines; ++i) {
            Add(PolyBody({{double(i), double(version)}, {double(i) + 0.5, double(version) * 2}}));
        }
        state.values.Switch(kDrawingModified) = 1;
    }
    bool Save(const std::string& name) { return SaveDrawing(state, "", StoredFile(name)); }
    // Bytes of the file that a save of the drawing as it is writes.
    std::vector<std::uint8_t> ImageOfDrawing() {
        const std::string name = state.store.currentFileName;
        const std::uint8_t modified = state.values.Switch(kDrawingModified);
        EXPECT_TRUE(Save("image.tmp.QVD"));
        state.store.currentFileName = name;
        state.values.Switch(kDrawingModified) = modified;
        std::vector<std::uint8_t> bytes = ReadFile("image.tmp.QVD");
        std::filesystem::remove(HostFile("image.tmp.QVD"));
        std::filesystem::remove(HostFile("image.tmp.QV~"));
        return bytes;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(HostFile(name)); }
    // Files of the folder other than those named.
    std::vector<std::string> Leftovers(const std::vector<std::string>& known) const {
        std::vector<std::string> others;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            std::string name = entry.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                others.push_back(name);
            }
        }
        return others;
    }
    // Loads the file into an empty drawing: the number of entities, -1 for bad content.
    long LoadedEntities(const std::string& name) {
        ClearDrawing(state.store);
        LoadResult result = LoadDrawing(state, nullptr, 0, "", StoredFile(name));
        return result.opened && !result.badContent ? result.entitiesAdded : -1;
    }
    int Io() { return state.values.Integer(kIoStatus); }
};

TEST_F(SafeSaving, AFailedFirstSaveLeavesNoFile) {
    BuildVersion(1, 20000);  // about 880 kB: several buffers
    const std::int64_t size = static_cast<std::int64_t>(ImageOfDrawing().size());
    for (std::int64_t limit : {std::int64_t{0}, std::int64_t{21}, size / 2, size - 1}) {
        SCOPED_TRACE(limit);
        shell.shownMessages.clear();
        FailWritesAfter(limit);
        EXPECT_FALSE(Save("A.QVD"));
        FailWritesAfter(-1);
        EXPECT_EQ(Io(), kIoDiskFull);
        EXPECT_FALSE(Exists("A.QVD"));
        EXPECT_FALSE(Exists("A.QV~"));
        EXPECT_TRUE(Leftovers({}).empty());
        ASSERT_EQ(shell.shownMessages.size(), 1u);
        EXPECT_EQ(shell.shownMessages[0], "Cannot save " + StoredFile("A.QVD") + ": the disk is full.");
        EXPECT_EQ(state.store.currentFileName, "NONAME.QVD");  // a failed save names nothing
        EXPECT_EQ(state.values.Switch(kDrawingModified), 1);
    }
}

// A second failed save used to turn the truncated first attempt into the backup.
TEST_F(SafeSaving, FailedLaterSavesKeepTheDrawingAndItsBackup) {
    BuildVersion(1, 3000);
    ASSERT_TRUE(Save("A.QVD"));
    BuildVersion(2, 3000);
    ASSERT_TRUE(Save("A.QVD"));
    const auto first = ReadFile("A.QV~");
    const auto second = ReadFile("A.QVD");
    ASSERT_NE(first, second);
    BuildVersion(3, 9000);
    const std::int64_t size = static_cast<std::int64_t>(ImageOfDrawing().size());
    for (std::int64_t limit : {std::int64_t{0}, size / 3, size - 2}) {
        SCOPED_TRACE(limit);
        for (int attempt = 0; attempt < 2; ++attempt) {  // saving again after "Cannot save"
            FailWritesAfter(limit);
            EXPECT_FALSE(Save("A.QVD"));
            FailWritesAfter(-1);
            EXPECT_EQ(Io(), kIoDiskFull);
            EXPECT_EQ(ReadFile("A.QVD"), second);
            EXPECT_EQ(ReadFile("A.QV~"), first);
            EXPECT_EQ(Leftovers({"A.QVD", "A.QV~"}), std::vector<std::string>{});
        }
    }
    EXPECT_EQ(LoadedEntities("A.QVD"), 3000);
    EXPECT_EQ(LoadReal(state.store.head->body() + poly::kVertices + 8), 2.0);  // version 2
}

TEST_F(SafeSaving, AFailedAutomaticSaveKeepsTheDrawingAndWaitsForTheNextInterval) {
    BuildVersion(1, 500);
    ASSERT_TRUE(Save("A.QVD"));
    const auto saved = ReadFile("A.QVD");
    BuildVersion(2, 800);
    state.startupDone = true;
    state.values.Integer(kAutosaveInterval) = 10;
    state.store.lastSaveTick = host.TickCount();
    host.fakeTicks += 11 * 1000;
    shell.shownMessages.clear();
    FailWritesAfter(1000);
    AutoSaveIfDue(state);
    EXPECT_EQ(ReadFile("A.QVD"), saved);
    EXPECT_EQ(shell.shownMessages.size(), 1u);
    AutoSaveIfDue(state);  // the next command: no second box
    EXPECT_EQ(shell.shownMessages.size(), 1u);
    FailWritesAfter(-1);
    host.fakeTicks += 11 * 1000;
    AutoSaveIfDue(state);
    EXPECT_NE(ReadFile("A.QVD"), saved);
    EXPECT_EQ(state.values.Switch(kDrawingModified), 0);
    EXPECT_EQ(LoadedEntities("A.QVD"), 800);
}

TEST_F(SafeSaving, AFolderThatDoesNotExistIsNamedAsTheCause) {
    BuildVersion(1, 3);
    EXPECT_FALSE(SaveDrawing(state, "", StoredFile("none\\A.QVD")));
    EXPECT_EQ(Io(), kIoPathNotFound);
    ASSERT_EQ(shell.shownMessages.size(), 1u);
    EXPECT_EQ(shell.shownMessages[0],
              "Cannot save " + StoredFile("none\\A.QVD") + ": the folder does not exist.");
}

// A child process saves version 2 over version 1 and stops itself at one step of the save (each
// write of a buffer, the flush, the backup, the rename); the test kills it by its id there.
TEST_F(SafeSaving, ASaveKilledAtAnyStepLeavesAWholeDrawing) {
    BuildVersion(1, 2000);
    ASSERT_TRUE(Save("A.QVD"));
    const auto oldImage = ReadFile("A.QVD");
    BuildVersion(2, 20000);
    const auto newImage = ImageOfDrawing();
    const std::vector<std::string> known = {"A.QVD", "A.QV~"};
    bool finished = false;
    for (int step = 0; !finished && step < 40; ++step) {
        SCOPED_TRACE(step);
        std::filesystem::remove(HostFile("A.QV~"));
        std::filesystem::copy_file(HostFile("A.QVD"), HostFile("A.QV~"));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            stopAtStep = step;
            stepsSeen = 0;
            SetFileStepHook(StopAtChosenStep);
            _exit(Save("A.QVD") ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        if (WIFSTOPPED(status)) {
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            finished = true;  // the save ran past its last step
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const auto image = ReadFile("A.QVD");
        EXPECT_TRUE(image == oldImage || image == newImage) << image.size() << " bytes";
        EXPECT_EQ(LoadedEntities("A.QVD"), image == oldImage ? 2000 : 20000);
        // A killed save leaves its temporary file behind; it never has the drawing's name.
        for (const std::string& name : Leftovers(known)) {
            EXPECT_EQ(name.rfind(".A.QVD.", 0), 0u) << name;
            std::filesystem::remove(HostFile(name));
        }
        std::filesystem::remove(HostFile("A.QVD"));
        std::filesystem::copy_file(HostFile("A.QV~"), HostFile("A.QVD"));
    }
    EXPECT_TRUE(finished);
}

// The same with kills at random moments while the child saves the two versions in turn.
TEST_F(SafeSaving, ASaveKilledAtRandomMomentsLeavesAWholeDrawing) {
    BuildVersion(1, 4000);
    const auto firstImage = ImageOfDrawing();
    BuildVersion(2, 30000);
    const auto secondImage = ImageOfDrawing();
    ASSERT_TRUE(Save("A.QVD"));
    std::mt19937 random(15);
    std::uniform_int_distribution<int> pause(0, 40000);  // microseconds
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                BuildVersion(i % 2 == 0 ? 1 : 2, i % 2 == 0 ? 4000 : 30000);
                Save("A.QVD");
            }
        }
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const auto image = ReadFile("A.QVD");
        EXPECT_TRUE(image == firstImage || image == secondImage) << image.size() << " bytes";
        EXPECT_EQ(LoadedEntities("A.QVD"), image == firstImage ? 4000 : 30000);
        for (const std::string& name : Leftovers({"A.QVD", "A.QV~"})) {
            std::filesystem::remove(HostFile(name));
        }
    }
}

}  // namespace
}  // namespace planorex::testing
