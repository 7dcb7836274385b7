// The desktop program on the user's display.
#pragma once

namespace planorex {

int RunDesktop(int argc, char** argv);

}  // namespace planorex
