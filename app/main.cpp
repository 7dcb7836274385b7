// The planorex executable: a headless run with --batch, or the desktop program, whose window lives
// in a module loaded only then.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/batch.h"
#include "platform/large_pages.h"

#ifdef PLANOREX_WINDOW_MODULE
#include <dlfcn.h>

#include <filesystem>
#endif

namespace {

#ifdef PLANOREX_WINDOW_MODULE
// The window module beside the executable, and its entry.
int RunWindowModule(int argc, char** argv) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string path =
        (error ? std::filesystem::path(PLANOREX_WINDOW_MODULE) : self.parent_path() / PLANOREX_WINDOW_MODULE)
            .string();
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "planorex: cannot load the window: %s\n", dlerror());
        return 2;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "PlanorexDesktopMain"));
    if (entry == nullptr) {
        std::fprintf(stderr, "planorex: %s has no window\n", path.c_str());
        return 2;
    }
    return entry(argc, argv);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--batch") == 0) {
            planorex::UseLargePagesForHeap();
            return planorex::RunBatch(argc, argv);
        }
    }
#ifdef PLANOREX_WINDOW_MODULE
    return RunWindowModule(argc, argv);
#else
    std::fprintf(stderr, "planorex was built without Qt: only --batch runs are possible\n");
    return 2;
#endif
}
