// The desktop program's start-up.
#include "ui/widgets/desktop_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "platform/file_layer.h"
#include "render/view.h"
#include "script/command_table.h"
#include "ui/program_setup.h"
#include "ui/widgets/dialog_forms.h"
#include "ui/window_language.h"

namespace planorex {

// Reads the command line into options, then builds the program from them: host, state, main window
// and dialogs. Paths arrive in host form; the program directory and the drawing names are
// converted to stored names, while the texts file stays a host path. The window works on the state
// and the host by reference, so both are set up before it and outlive it.
bool ParseDesktopOptions(int argc, char** argv, DesktopOptions& options, std::string& error) {
    options.parameters.clear();
    options.parameters.push_back(argc > 0 ? argv[0] : "planorex");
    // For example, `--dir data plan.QVD` sets the program directory to `data` and appends
    // `plan.QVD` as parameter 1. A repeated option overwrites the earlier value.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--texts" || arg == "--dir") {
            if (i + 1 >= argc) {
                error = arg + " needs a file name";
                return false;
            }
            (arg == "--texts" ? options.textsFile : options.programDirectory) = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            // Options of the toolkit (-platform, -style) have one dash and are taken by Qt itself.
            error = "unknown option " + arg;
            return false;
        } else {
            options.parameters.push_back(arg);
        }
    }
    return true;
}

std::string StoredProgramDirectory(const std::string& hostDirectory) {
    QString absolute = QDir(QString::fromStdString(hostDirectory)).absolutePath();
    std::string stored = StoredName(absolute.toStdString());
    // The test for empty comes first because `back()` on an empty string is undefined. A root that
    // already ends in a backslash does not get a second one.
    if (stored.empty() || stored.back() != '\\') {
        stored += '\\';
    }
    return stored;
}

DesktopProgram::DesktopProgram(const DesktopOptions& options, DesktopActions actions) {
    QCoreApplication::setApplicationName(QStringLiteral("Planorex"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Planorex"));
    host = std::make_unique<QtHost>();
    state.host = host.get();
    state.parameters = options.parameters;
    for (std::size_t i = 1; i < state.parameters.size(); ++i) {
        // Drawing names given to the program are host paths; the program keeps stored names.
        state.parameters[i] = StoredName(
            QDir::current().absoluteFilePath(QString::fromStdString(state.parameters[i])).toStdString());
    }
    MainWindowOptions windowOptions;
    windowOptions.programDirectory = StoredProgramDirectory(
        options.programDirectory.empty() ? std::string(PLANOREX_DATA_DIR) : options.programDirectory);
    if (!options.textsFile.empty()) {
        windowOptions.textsFile =
            QDir::current().absoluteFilePath(QString::fromStdString(options.textsFile)).toStdString();
    } else if (CzechLocale()) {
        // The Czech texts lie in cs beside the English ones.
        const QString czech = QDir(QString::fromStdString(HostPath(windowOptions.programDirectory)))
                                  .absoluteFilePath(QStringLiteral("cs/QV.QVT"));
        if (QFileInfo::exists(czech)) {
            windowOptions.textsFile = czech.toStdString();
        }
    }
    // The settings first, so that the window reads their defaults when it builds its panels.
    ResetSystemValues(state.values);
    ResetView(state);
    InstallProgramParts(state);
    Form1 = std::make_unique<TForm1>(state, *host, windowOptions, std::move(actions));
    creationOrder.push_back(Form1->objectName().toStdString());
    Form2 = new TForm2(Form1.get());
    creationOrder.push_back(Form2->objectName().toStdString());
    Form3 = new TForm3(Form1.get());
    creationOrder.push_back(Form3->objectName().toStdString());
    Form4 = new TForm4(Form1.get());
    creationOrder.push_back(Form4->objectName().toStdString());
    Form1->AttachDialogs(Form2, Form3, Form4);
}

DesktopProgram::~DesktopProgram() {
    // The window goes first, while the state and the host still exist; an `InputFilter` it owns
    // clears its hooks in the state as it is destroyed.
    Form1.reset();
    // The host is destroyed before the state, being declared after it, so the state must not keep
    // the pointer.
    state.host = nullptr;
}

}  // namespace planorex
