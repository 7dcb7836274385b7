// The planorex-desktop executable: the desktop program on the user's display, started by planorex.
#include "app/desktop.h"
#include "platform/large_pages.h"

int main(int argc, char** argv) {
    planorex::UseLargePagesForHeap();
    return planorex::RunDesktop(argc, argv);
}
