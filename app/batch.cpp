// The headless run: builds a program object on the headless host and runs one program.
#include "app/batch.h"

#include <cstdio>

namespace planorex {

int RunBatch(int, char**) {
    std::fprintf(stderr, "batch mode is not built yet\n");
    return 2;
}

}  // namespace planorex
