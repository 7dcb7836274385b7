// The file-open and file-save dialogs of the main window: the request a caller builds and its answer.
#pragma once

#include <string>

#include "platform/host.h"

namespace planorex {

struct CoreState;

// The filter of the dialog that offers a replacement for a missing drawing reference.
constexpr const char* kDrawingFilter = "*.qvd|*.qvd";

// The filter is pairs of a description and a pattern separated by "|"; an empty
// title leaves the dialog's own. The initial name is resolved against the program directory; an
// empty one starts the dialog in the drawing's folder, or in the home folder while the drawing has
// no name of its own yet.
FileDialogRequest BuildFileDialogRequest(const CoreState& state, bool save, const std::string& initialName,
                                         const std::string& filter, const std::string& title);
// The folder of the current drawing (stored form, ending with a backslash); empty while the
// drawing is still NONAME.QVD.
std::string DrawingFolder(const CoreState& state);
// Shows the dialog; the chosen name in stored form, or empty when it was cancelled.
std::string RunFileDialog(CoreState& state, const FileDialogRequest& request);
std::string ShowOpenDialog(CoreState& state, const std::string& initialName, const std::string& filter,
                           const std::string& title = {});
std::string ShowSaveDialog(CoreState& state, const std::string& initialName, const std::string& filter,
                           const std::string& title = {});

// Saves the drawing under its own name; a drawing that still has the name it got when it was
// begun (NONAME.QVD) first asks for one in the file-save dialog, so that it is not written beside
// the program. A cancelled dialog saves nothing (the drawing stays unsaved).
void SaveDrawingAskingName(CoreState& state);
// True while the drawing still has the name it got when it was begun (NONAME.QVD).
bool DrawingIsUnnamed(const CoreState& state);
// The default button of the question whether to save the changes: Yes (1) for a drawing with a
// name of its own, Cancel (3) for an unnamed one, so that Enter never writes a file unasked for.
int SaveQuestionDefault(const CoreState& state);

}  // namespace planorex
