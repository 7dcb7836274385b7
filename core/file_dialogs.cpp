// The file dialogs of the main window: the request is built here, the host shows it.
#include "core/file_dialogs.h"

#include <cctype>

#include "core/core_state.h"
#include "core/drawing_file.h"
#include "core/file_names.h"
#include "core/shell.h"
#include "platform/user_language.h"

namespace planorex {

namespace {
bool StillUnnamed(const std::string& name);
}  // namespace

FileDialogRequest BuildFileDialogRequest(const CoreState& state, bool save, const std::string& initialName,
                                         const std::string& filter, const std::string& title) {
    FileDialogRequest request;
    request.save = save;
    request.filter = filter;
    // The title holds for this use only; the next request without one shows the dialog's own.
    request.title = title;
    request.initialName = initialName;
    if (initialName.empty()) {
        // Without a name the dialog starts in the folder of the drawing, or at home for a drawing
        // not yet named.
        request.initialName = DrawingFolder(state);
        request.startInHome = request.initialName.empty();
        return request;
    }
    ResolveFileName(state, "", request.initialName);
    return request;
}

std::string DrawingFolder(const CoreState& state) {
    const std::string& name = state.store.currentFileName;
    const std::size_t cut = name.find_last_of('\\');
    if (StillUnnamed(name) || cut == std::string::npos) {
        return {};
    }
    return name.substr(0, cut + 1);
}

std::string RunFileDialog(CoreState& state, const FileDialogRequest& request) {
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
    }
    std::string chosen;
    if (state.host == nullptr || !state.host->FileDialog(request, chosen)) {
        return {};
    }
    return chosen;
}

std::string ShowOpenDialog(CoreState& state, const std::string& initialName, const std::string& filter,
                           const std::string& title) {
    return RunFileDialog(state, BuildFileDialogRequest(state, false, initialName, filter, title));
}

std::string ShowSaveDialog(CoreState& state, const std::string& initialName, const std::string& filter,
                           const std::string& title) {
    return RunFileDialog(state, BuildFileDialogRequest(state, true, initialName, filter, title));
}

namespace {

constexpr const char* kUnnamedDrawing = "NONAME.QVD";

bool StillUnnamed(const std::string& name) {
    const std::size_t cut = name.find_last_of("\\:");
    const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    const std::string unnamed = kUnnamedDrawing;
    if (last.size() != unnamed.size()) {
        return false;
    }
    for (std::size_t i = 0; i < last.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(last[i])) != unnamed[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

void SaveDrawingAskingName(CoreState& state) {
    std::string name = state.store.currentFileName;
    if (StillUnnamed(name)) {
        // Code page 1250: "V\xfdkresy" is "Výkresy", "V\x9a" "echny" (split from the hex escape) "Všechny".
        name = ShowSaveDialog(state, "",
                              CzechLocale() ? "V\xfdkresy (*.QVD)|*.QVD|V\x9a"
                                              "echny soubory (*.*)|*.*"
                                            : "Drawings (*.QVD)|*.QVD|All files (*.*)|*.*");
        if (name.empty()) {
            return;
        }
    }
    SaveDrawing(state, "", name);
}

bool DrawingIsUnnamed(const CoreState& state) {
    return StillUnnamed(state.store.currentFileName);
}

int SaveQuestionDefault(const CoreState& state) {
    return DrawingIsUnnamed(state) ? 3 : 1;
}

}  // namespace planorex
