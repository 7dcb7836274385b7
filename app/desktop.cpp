// The desktop program: the Qt application around the main window.
#include "app/desktop.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QLibraryInfo>
#include <QSocketNotifier>
#include <QTranslator>
#include <cstdio>

#include "render/sheet_view.h"
#include "ui/widgets/desktop_program.h"
#include "ui/widgets/window_geometry.h"
#include "ui/window_language.h"

namespace planorex {

namespace {

int terminatePipe[2] = {-1, -1};

void OnTerminate(int) {
    char byte = 1;
    ssize_t written = write(terminatePipe[1], &byte, 1);
    (void)written;
}

}  // namespace

int RunDesktop(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt has taken its own options out of the list.
    QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> storage;
    for (const QString& a : arguments) {
        storage.push_back(a.toStdString());
    }
    std::vector<char*> pointers;
    for (std::string& s : storage) {
        pointers.push_back(s.data());
    }
    // Under a Czech locale the toolkit's own dialogs (file dialogs, printing) speak Czech too.
    QTranslator toolkitTexts;
    if (CzechLocale() &&
        toolkitTexts.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&toolkitTexts);
    }
    DesktopOptions options;
    std::string error;
    if (!ParseDesktopOptions(static_cast<int>(pointers.size()), pointers.data(), options, error)) {
        std::fprintf(stderr, "planorex: %s\n", error.c_str());
        return 2;
    }
    // A new drawing opens on its sheet rather than at one unit per pixel.
    DesktopActions actions = DefaultDesktopActions();
    actions.firstView = ShowNewDrawingSheet;
    DesktopProgram program(options, std::move(actions));

    // A termination request (the session ending, kill) closes the window the way the user would,
    // so that unsaved changes are asked about and the shut-down runs.
    std::unique_ptr<QSocketNotifier> terminateNotifier;
    if (pipe2(terminatePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action = {};
        action.sa_handler = OnTerminate;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        terminateNotifier = std::make_unique<QSocketNotifier>(terminatePipe[0], QSocketNotifier::Read);
        QObject::connect(terminateNotifier.get(), &QSocketNotifier::activated, [&program] {
            char bytes[16];
            while (read(terminatePipe[0], bytes, sizeof bytes) > 0) {
            }
            program.Form1->close();
        });
    }

    RestoreWindowGeometry(*program.Form1);
    program.Form1->show();
    int result = application.exec();
    SaveWindowGeometry(*program.Form1);
    signal(SIGTERM, SIG_DFL);
    return result;
}

}  // namespace planorex
