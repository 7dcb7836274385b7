// The exit status of a batch run: 1 when an error box was shown, even where the program went on
// after it (a DXF import that failed, a script's own error message); 0 for a run without one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A drawing with one line, as every tool writes it.
const std::string kGoodDxf =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n1.5\r\n 20\r\n2.5\r\n"
    " 11\r\n10\r\n 21\r\n20\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
// A code line that is no number in the middle of the line entity.
const std::string kDamagedDxf =
    "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 1O\r\n1.5\r\n  0\r\nENDSEC\r\n"
    "  0\r\nEOF\r\n";
// The file ends inside the entities, without ENDSEC and EOF.
const std::string kCutDxf = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n";
// The sentinel of a binary DXF, then group bytes.
const std::string kBinaryDxf =
    std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string("\0SECTION\0\x02\0", 12);

class BatchExitStatus : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/planorex_exit_XXXXXX";
        folder = mkdtemp(pattern);
        // Imports the file named by the first argument and goes on: the IoStatus is what it leaves
        // on the command line.
        Write("IMPORT.QVP", "300$ = param 1\r\ndxfin 300$\r\nI = sv 77\r\nline 0 0 1 1\r\nstop I\r\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }
    // Runs the program with its arguments; the exit status, and what it printed in `out`.
    int Run(const std::string& program, const std::string& argument, std::string& out) const {
        const std::string command = std::string(PLANOREX_EXE) + " --batch --dir '" + folder + "' --texts '" +
                                    PLANOREX_DATA_DIR + "/QV.QVT' " + program + " '" + argument +
                                    "' </dev/null 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return -1;
        }
        out.clear();
        char chunk[512];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) {
            out.append(chunk, got);
        }
        const int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string folder;
};

TEST_F(BatchExitStatus, AFailedImportEndsTheRunWithStatusOne) {
    struct Case {
        const char* what;
        const std::string* bytes;
        int exitStatus;
        const char* said;  // the start of the error box's text; empty for none
        const char* ioStatus;
    };
    const Case cases[] = {
        {"good", &kGoodDxf, 0, "", "0"},
        {"damaged", &kDamagedDxf, 1, "Error in the DXF file at line 9", "97"},
        {"cut off", &kCutDxf, 1, "Error in the DXF file at line", "97"},
        {"binary", &kBinaryDxf, 1, "The file is a binary DXF file", "96"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("IN.DXF", *c.bytes);
        std::string out;
        EXPECT_EQ(Run("IMPORT.QVP", folder + "/IN.DXF", out), c.exitStatus) << out;
        // The program went on to its end after the failure: its last line is the IoStatus.
        const std::string tail = std::string(c.ioStatus) + "\n";
        EXPECT_TRUE(out.size() >= tail.size() &&
                    out.compare(out.size() - tail.size(), tail.size(), tail) == 0)
            << out;
        if (*c.said == 0) {
            EXPECT_EQ(out, tail);
        } else {
            EXPECT_EQ(out.rfind(c.said, 0), 0u) << out;
        }
    }
}

TEST_F(BatchExitStatus, OnlyAnErrorBoxMarksTheRunFailed) {
    struct Case {
        const char* program;
        int exitStatus;
    };
    const Case cases[] = {
        {"msg info \"all went well\"\r\nstop\r\n", 0},
        {"msg err \"Cannot import X\"\r\nstop\r\n", 1},
        // An import whose file is missing sets IoStatus without a box: the program tells or not.
        {"dxfin \"NOSUCH\"\r\nI = sv 77\r\nstop I\r\n", 0},
        {"dxfin \"NOSUCH\"\r\nI = sv 77\r\nif I != 0;msg err \"Cannot import NOSUCH\"\r\nstop\r\n", 1},
        // The error path fails the run as before.
        {"jmp 900\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Write("TELL.QVP", c.program);
        std::string out;
        EXPECT_EQ(Run("TELL.QVP", "", out), c.exitStatus) << out;
    }
}

}  // namespace
