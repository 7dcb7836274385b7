// The desktop program: the program state on the Qt host, the main window and its three dialog
// windows, created in that order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_host.h"
#include "ui/program_state.h"
#include "ui/widgets/desktop_actions.h"
#include "ui/widgets/main_window.h"

namespace planorex {

struct DesktopOptions {
    // Host path of the program directory; empty: the delivered data directory.
    std::string programDirectory;
    // Host path of another texts file (--texts FILE).
    std::string textsFile;
    // What the program was started with; parameter 1, when given, is a drawing to open.
    std::vector<std::string> parameters;
};

// planorex [--dir DIR] [--texts FILE] [DRAWING.QVD or FILE.DXF]; false with a message for a wrong option.
bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& options, std::string& error);

// The program directory in stored form, ending with a backslash.
std::string StoredProgramDirectory(const std::string& hostDirectory);

class DesktopProgram {
  public:
    // A QApplication must exist. The application's title becomes the program name first.
    explicit DesktopProgram(const DesktopOptions& options, DesktopActions actions = DefaultDesktopActions());
    ~DesktopProgram();

    ProgramState state;
    std::unique_ptr<QtHost> host;
    std::unique_ptr<TForm1> Form1;
    TForm2* Form2 = nullptr;  // owned by Form1
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    // The windows' object names in the order they were created.
    std::vector<std::string> creationOrder;
};

}  // namespace planorex
