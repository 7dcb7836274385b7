// Records made after start-up lie in heap memory that has asked for large pages.
#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/entity_record.h"
#include "core/entity_store.h"
#include "core/system_values.h"

namespace planorex {
namespace {

// Whether the mapping of the heap that holds address p has asked for large pages ("hg").
[[maybe_unused]] bool AdvisedForLargePages(const void* p) {
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(" rw") != std::string::npos) {
            inside = address >= from && address < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.find(" hg") != std::string::npos;
        }
    }
    return false;
}

TEST(LargePages, RecordsMadeAfterStartUpLieInAdvisedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap";
#elif defined(__linux__) && defined(__GLIBC__)
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
        GTEST_SKIP() << "no large pages on this host";
    }
    UseLargePagesForHeap();
    SystemValues values;
    ResetSystemValues(values);
    EntityStore store;
    std::vector<std::uint8_t> body(1000, 0);
    body[kKindOffset] = kClassText;
    // Enough records for the heap to grow by more than one step.
    std::vector<EntityRecord*> made;
    for (int i = 0; i < 20000; ++i) {
        EntityRecord* record = MakeRecord(store, values, body.data(), static_cast<int>(body.size()));
        ASSERT_NE(record, nullptr);
        LinkNew(store, record);
        made.push_back(record);
    }
    int advised = 0;
    for (std::size_t i = made.size() / 2; i < made.size(); i += 97) {
        advised += AdvisedForLargePages(made[i]) ? 1 : 0;
    }
    EXPECT_GT(advised, 0);
#else
    GTEST_SKIP() << "large pages are asked for on Linux only";
#endif
}

}  // namespace
}  // namespace planorex
