// The file dialogs of the main window: the request is built here, the host shows it.
#include "ui/file_dialogs.h"

#include "script/program_state.h"
#include "ui/file_names.h"

namespace planorex {

// Builds a dialog request, has the host show it and returns the chosen name as a plain string. The
// open and save functions differ only in the save flag they give the builder, and both end in
// RunFileDialog, which alone talks to the shell and the host. An empty string stands for no
// choice, and SaveDrawingAskingName relies on that to stop before it writes.
FileDialogRequest BuildFileDialogRequest(const ProgramState& state, bool save, const std::string& initialName,
                                         const std::string& filter, const std::string& title) {
    FileDialogRequest request;
    request.save = save;
    request.filter = filter;
    // The title holds for this use only; the next request without one shows the dialog's own.
    request.title = title;
    request.initialName = initialName;
    // The empty extension keeps the suffix the caller gave. A blank name stays blank, because
    // resolving returns before it adds the program directory.
    ResolveFileName(state, "", request.initialName);
    return request;
}

std::string RunFileDialog(ProgramState& state, const FileDialogRequest& request) {
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
    }
    std::string chosen;
    // Without a host the request counts as cancelled; the null test must come first.
    if (state.host == nullptr || !state.host->FileDialog(request, chosen)) {
        return {};
    }
    return chosen;
}

std::string ShowOpenDialog(ProgramState& state, const std::string& initialName, const std::string& filter,
                           const std::string& title) {
    return RunFileDialog(state, BuildFileDialogRequest(state, false, initialName, filter, title));
}

std::string ShowSaveDialog(ProgramState& state, const std::string& initialName, const std::string& filter,
                           const std::string& title) {
    return RunFileDialog(state, BuildFileDialogRequest(state, true, initialName, filter, title));
}

}  // namespace planorex
