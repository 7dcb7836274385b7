// The desktop program: the Qt application around the main window.
#include "app/desktop.h"

#include <QApplication>
#include <cstdio>

#include "ui/widgets/desktop_program.h"

namespace planorex {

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
    DesktopOptions options;
    std::string error;
    if (!ParseDesktopOptions(static_cast<int>(pointers.size()), pointers.data(), options, error)) {
        std::fprintf(stderr, "planorex: %s\n", error.c_str());
        return 2;
    }
    DesktopProgram program(options);
    program.Form1->show();
    return application.exec();
}

}  // namespace planorex
