// The main window's title.
#include "ui/window_title.h"

#include <algorithm>
#include <cctype>

#include "platform/file_layer.h"

namespace planorex {

WindowTitleParts SplitWindowTitle(const std::string& caption, const std::string& storedDrawingName) {
    WindowTitleParts parts;
    parts.before = caption;
    if (storedDrawingName.empty()) {
        return parts;
    }
    auto same = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    };
    const auto found =
        std::search(caption.begin(), caption.end(), storedDrawingName.begin(), storedDrawingName.end(), same);
    if (found == caption.end()) {
        return parts;
    }
    const std::size_t at = static_cast<std::size_t>(found - caption.begin());
    const std::string named = caption.substr(at, storedDrawingName.size());
    parts.before = caption.substr(0, at);
    parts.hostPath = HostPath(named);
    parts.after = caption.substr(at + storedDrawingName.size());
    return parts;
}

}  // namespace planorex
