#include "platform/large_pages.h"

#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace planorex {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
// The heap is the process's own, so what has been asked for is noted for the process too.
bool useLargePages = false;
std::uintptr_t advisedTop = 0;  // the heap's end when large pages were last asked for

}  // namespace

void UseLargePagesForHeap() {
    if (useLargePages) {
        return;
    }
    useLargePages = true;
    // The heap grows by at least 64 MB at a time, so that most of each step is still untouched
    // when it is advised.
    mallopt(M_TOP_PAD, 64 << 20);
    advisedTop = reinterpret_cast<std::uintptr_t>(sbrk(0));
}

void NoteHeapGrowth() {
    if (!useLargePages) {
        return;
    }
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (top < advisedTop + kLargePage) {
        if (top < advisedTop) {
            advisedTop = top;  // the heap was given back
        }
        return;
    }
    const std::uintptr_t first = (advisedTop + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = top & ~(kLargePage - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    advisedTop = top;
}

#else

void UseLargePagesForHeap() {}
void NoteHeapGrowth() {}

#endif

}  // namespace planorex
