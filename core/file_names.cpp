// File names as the program stores them: trimming, resolving against the program directory,
// IoStatus, and closing what scripts leave open.
#include "core/file_names.h"

#include "core/core_state.h"
#include "platform/codepage1250.h"

namespace planorex {

namespace {

constexpr std::size_t kMaxNameLength = 255;

}  // namespace

void TrimName(std::string& name, bool upperCase) {
    std::size_t end = name.size();
    while (end > 0 && static_cast<unsigned char>(name[end - 1]) <= 32) {
        --end;
    }
    std::size_t start = 0;
    while (start < end && static_cast<unsigned char>(name[start]) <= 32) {
        ++start;
    }
    if (start != 0 || end != name.size()) {
        name = name.substr(start, end - start);
    }
    if (upperCase) {
        for (char& c : name) {
            c = static_cast<char>(Cp1250Upper(static_cast<unsigned char>(c)));
        }
    }
}

void ResolveFileName(const CoreState& state, const std::string& extension, std::string& name) {
    TrimName(name, false);
    if (name.empty()) {
        return;
    }
    if (name.size() < 2 || (name[0] != '\\' && name[1] != ':')) {
        name.insert(0, state.programDirectory);
    }
    if (name.size() > kMaxNameLength) {
        name.resize(kMaxNameLength);
    }
    std::string ext = extension;
    TrimName(ext, false);
    if (ext.empty() || ext[0] != '.') {
        return;
    }
    std::size_t mark = name.find_last_of("\\:.");
    if (mark != std::string::npos && name[mark] == '.') {
        name.resize(mark);
    }
    if (ext.size() > 1) {
        name += ext;
    }
    if (name.size() > kMaxNameLength) {
        name.resize(kMaxNameLength);
    }
}

void SetIoStatus(CoreState& state, int code) {
    state.values.integers[kIoStatus - kIntegerBase] = code;
}

int IoStatus(const CoreState& state) {
    return state.values.integers[kIoStatus - kIntegerBase];
}

}  // namespace planorex
