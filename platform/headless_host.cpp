// The headless host: no display, input from scripted lines and standard input.
#include "platform/headless_host.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

// Turns each wait for a message into one line of typed text or an Escape, and answers the other
// requests from fields a caller can set, the process environment or the system. Input flows
// through WaitMessage to the two callbacks, scripted lines first, then standard input if enabled.
// Programs asked for are recorded and also really started.
extern char** environ;

namespace planorex {

void HeadlessHost::WaitMessage() {
    if (onPoll && onPoll()) {
        return;
    }
    std::string line;
    bool have = false;
    if (!scriptedLines.empty()) {
        line = scriptedLines.front();
        scriptedLines.pop_front();
        have = true;
    } else if (readStdin && !inputEnded && std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        have = true;
    } else {
        inputEnded = true;
    }
    if (have) {
        if (onTypedLine) {
            onTypedLine(line);
        }
    } else if (onEscape) {
        onEscape();
    }
}

std::uint64_t HeadlessHost::TickCount() {
    if (clockStopped) {
        return fakeTicks;
    }
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
           fakeTicks;
}

std::int16_t HeadlessHost::KeyState(int vk) {
    auto it = keyStates.find(vk);
    return it == keyStates.end() ? 0 : it->second;
}

bool HeadlessHost::FileDialog(const FileDialogRequest& request, std::string& chosen) {
    fileDialogsShown.push_back(request);
    if (fileDialogAnswer.empty()) {
        return false;
    }
    chosen = fileDialogAnswer;
    return true;
}

int HeadlessHost::StartProgram(const std::vector<std::string>& argv) {
    // Recorded before any check, so empty and failed requests show up too.
    programsStarted.push_back(argv);
    if (argv.empty()) {
        return 2;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    // posix_spawnp finds the end of the arguments by this null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return 2;  // file not found
    }
    return 33;
}

std::string HeadlessHost::UserName() {
    const char* user = std::getenv("USER");
    return user ? user : "";
}

std::string HeadlessHost::ComputerName() {
    char name[256] = {};
    // One byte less than the zeroed buffer, so the name stays terminated even when cut.
    if (gethostname(name, sizeof name - 1) != 0) {
        return "";
    }
    return name;
}

}  // namespace planorex

namespace planorex {

Printer* HeadlessHost::GetPrinter() {
    // A path already set wins over the environment variable.
    if (printer.outputPath.empty()) {
        if (const char* path = std::getenv("PLANOREX_PRINT_BMP"); path != nullptr) {
            printer.outputPath = path;
        }
    }
    return &printer;
}

}  // namespace planorex
