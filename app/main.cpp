// The planorex executable: the desktop program, or a headless run with --batch.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/batch.h"
#include "platform/large_pages.h"

#ifdef PLANOREX_HAVE_QT
#include "app/desktop.h"
#endif

int main(int argc, char** argv) {
    planorex::UseLargePagesForHeap();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--batch") == 0) {
            return planorex::RunBatch(argc, argv);
        }
    }
#ifdef PLANOREX_HAVE_QT
    return planorex::RunDesktop(argc, argv);
#else
    std::fprintf(stderr, "planorex was built without Qt: only --batch runs are possible\n");
    return 2;
#endif
}
