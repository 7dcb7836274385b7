// The desktop program: the Qt application around the main window.
#include "app/desktop.h"

#include <QApplication>
#include <QLabel>

namespace planorex {

int RunDesktop(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel placeholder("Planorex");
    placeholder.resize(640, 480);
    placeholder.show();
    return application.exec();
}

}  // namespace planorex
