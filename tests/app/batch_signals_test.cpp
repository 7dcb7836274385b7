// A batch run stopped from outside: SIGINT and SIGTERM stop the running program as Escape does in
// the window (its files are closed, the exit status tells which signal), and --max-seconds ends a
// runaway run the same way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

class BatchSignals : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/planorex_signals_XXXXXX";
        folder = mkdtemp(pattern);
        // A loop that never waits for input; the file it writes is open while it runs.
        std::ofstream(folder + "/LOOP.QVP") << "wopen 1 \"LOOP.TXT\"\nwrite 1 \"started\"\nwrite 1\n"
                                               "@L\nI = I + 1\njmp -@L\n";
        // One that waits for a point to be typed, which never comes.
        std::ofstream(folder + "/WAIT.QVP") << "wopen 1 \"LOOP.TXT\"\nwrite 1 \"started\"\nwrite 1\n"
                                               "fptp\nwrite 1 \"after\"\nstop\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Read(const std::string& name) const {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Starts the loop with the extra option words; standard input stays open (a pipe nobody
    // writes), so that only the signal or the limit can end the run.
    pid_t Start(const std::vector<std::string>& options, const std::string& program = "LOOP.QVP") {
        int input[2];
        EXPECT_EQ(::pipe(input), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::dup2(input[0], 0);
            ::close(input[1]);
            std::vector<std::string> words = {PLANOREX_EXE, "--batch", "--dir", folder};
            words.insert(words.end(), options.begin(), options.end());
            words.push_back(program);
            std::vector<char*> argv;
            for (std::string& w : words) {
                argv.push_back(w.data());
            }
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            _exit(127);
        }
        ::close(input[0]);
        keepOpen = input[1];
        return child;
    }
    bool WaitForStart() const {
        for (int i = 0; i < 500; ++i) {
            if (Read("LOOP.TXT") == "started\r\n") {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string folder;
    int keepOpen = -1;
};

TEST_F(BatchSignals, ASignalStopsTheRunningProgram) {
    struct Case {
        const char* program;
        int signal;
        int exitStatus;
    };
    const Case cases[] = {
        {"LOOP.QVP", SIGINT, 130},
        {"LOOP.QVP", SIGTERM, 143},
        {"WAIT.QVP", SIGINT, 130},
        {"WAIT.QVP", SIGTERM, 143},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + std::to_string(c.signal));
        std::filesystem::remove(folder + "/LOOP.TXT");
        pid_t child = Start({}, c.program);
        ASSERT_TRUE(WaitForStart());
        ::kill(child, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(keepOpen);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), c.exitStatus);
        EXPECT_EQ(Read("LOOP.TXT"), "started\r\n");
    }
}

TEST_F(BatchSignals, TheTimeLimitEndsARunawayRun) {
    pid_t child = Start({"--max-seconds", "1"});
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(keepOpen);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 124);
    EXPECT_EQ(Read("LOOP.TXT"), "started\r\n");
}

}  // namespace
