// The planorex executable: a headless run with --batch, or else the desktop program. It carries no
// Qt, so a batch run starts without loading the toolkit's libraries; the desktop program is its
// own executable beside it (planorex-desktop), which this one becomes with the same arguments.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/batch.h"
#include "platform/large_pages.h"

namespace {

// The desktop executable in the folder of this one.
std::string DesktopExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "planorex-desktop";
    }
    return (self.parent_path() / "planorex-desktop").string();
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--batch") == 0) {
            planorex::UseLargePagesForHeap();
            return planorex::RunBatch(argc, argv);
        }
    }
    // argv[0] stays what the user typed: the toolkit names the application by it.
    const std::string desktop = DesktopExecutable();
    execv(desktop.c_str(), argv);
    std::fprintf(stderr, "planorex: cannot start the desktop program %s: %s\n", desktop.c_str(),
                 std::strerror(errno));
    std::fprintf(stderr, "planorex: a build without Qt runs only --batch\n");
    return 2;
}
