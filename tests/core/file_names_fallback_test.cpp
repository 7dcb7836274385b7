// Stand-ins for the file-name rule and the file layer while their own implementations are not in
// the library yet. They are weak, so the real ones take their place as soon as they are linked.
#include <string>

#include "platform/file_layer.h"
#include "script/program_state.h"
#include "ui/file_names.h"

namespace planorex {

__attribute__((weak)) void ResolveFileName(const ProgramState& state, const std::string& extension,
                                           std::string& name) {
    auto trim = [](std::string& s) {
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) {
            s.pop_back();
        }
        std::size_t start = 0;
        while (start < s.size() && static_cast<unsigned char>(s[start]) <= 32) {
            ++start;
        }
        s.erase(0, start);
    };
    trim(name);
    if (name.empty()) {
        return;
    }
    if (name.size() < 2 || (name[0] != '\\' && name[1] != ':')) {
        name = state.programDirectory + name;
    }
    std::string ext = extension;
    trim(ext);
    if (!ext.empty() && ext[0] == '.') {
        std::size_t i = name.find_last_of("\\:.");
        if (i != std::string::npos && name[i] == '.') {
            name.erase(i);
        }
        if (ext.size() > 1) {
            name += ext;
        }
    }
    if (name.size() > 255) {
        name.resize(255);
    }
}

__attribute__((weak)) std::string HostPath(const std::string& storedName) {
    std::string path = storedName;
    if (path.size() >= 2 && path[1] == ':') {
        path.erase(0, 2);
    }
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    return path;
}

__attribute__((weak)) bool FileExists(const std::string& storedName) {
    std::FILE* f = std::fopen(HostPath(storedName).c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    std::fclose(f);
    return true;
}

}  // namespace planorex
