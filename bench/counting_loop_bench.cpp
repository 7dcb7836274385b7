// The counting loop of 3 000 000 turns run through the real program (`planorex --batch`) beside the
// same loop in a Tcl procedure run by `tclsh`, both as whole processes, in turn, in the same run.
// Prints the median and the fastest of each; tclsh is skipped when it is not installed. An argument
// names another planorex executable to measure (another build, for a before and after).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRounds = 9;

// Runs argv as a child process with its output thrown away; the wall time in seconds, or a
// negative number when it could not be started or failed.
double TimeProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool HaveProgram(const char* name) {
    std::string command = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

void Print(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-48s median %7.1f ms   fastest %7.1f ms\n", what, times[times.size() / 2] * 1000,
                times.front() * 1000);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string planorex = argc > 1 ? argv[1] : PLANOREX_EXE;
    char folder[] = "/tmp/planorex-loop-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string dir = folder;
    const std::string loop = dir + "/COUNT.QVP";
    const std::string empty = dir + "/EMPTY.QVP";
    const std::string tclLoop = dir + "/count.tcl";
    const std::string tclEmpty = dir + "/empty.tcl";
    std::ofstream(loop, std::ios::binary) << "I = 0\r\n@L\r\nI = I + 1\r\nif I < 3000000;jmp -@L\r\nstop\r\n";
    std::ofstream(empty, std::ios::binary) << "stop\r\n";
    std::ofstream(tclLoop) << "proc p {} {set i 0; while {$i < 3000000} {incr i}}\np\n";
    std::ofstream(tclEmpty) << "\n";

    const bool tcl = HaveProgram("tclsh");
    if (!tcl) {
        std::printf("tclsh is not installed: the Tcl procedure is skipped\n");
    }
    std::vector<double> ours, ourStart, theirs, theirStart;
    for (int round = 0; round < kRounds; ++round) {
        double t = TimeProcess({planorex, "--batch", loop});
        double s = TimeProcess({planorex, "--batch", empty});
        if (t < 0 || s < 0) {
            std::fprintf(stderr, "planorex --batch failed\n");
            return 1;
        }
        ours.push_back(t);
        ourStart.push_back(s);
        if (tcl) {
            theirs.push_back(TimeProcess({"tclsh", tclLoop}));
            theirStart.push_back(TimeProcess({"tclsh", tclEmpty}));
        }
    }
    std::printf("3 000 000 turns, whole processes, %d rounds in turn (%s)\n", kRounds, planorex.c_str());
    Print("planorex --batch: @L / I = I + 1 / if ... jmp", ours);
    Print("planorex --batch: stop alone (start-up)", ourStart);
    if (tcl) {
        Print("tclsh: proc p {} {... while ... incr i}", theirs);
        Print("tclsh: empty script (start-up)", theirStart);
        std::vector<double> sortedOurs = ours;
        std::vector<double> sortedTheirs = theirs;
        std::sort(sortedOurs.begin(), sortedOurs.end());
        std::sort(sortedTheirs.begin(), sortedTheirs.end());
        std::printf("planorex / tclsh (medians): %.2f\n",
                    sortedOurs[sortedOurs.size() / 2] / sortedTheirs[sortedTheirs.size() / 2]);
    }
    std::remove(loop.c_str());
    std::remove(empty.c_str());
    std::remove(tclLoop.c_str());
    std::remove(tclEmpty.c_str());
    rmdir(folder);
    return 0;
}
