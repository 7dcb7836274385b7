// planorex --batch [OPTIONS] PROGRAM [ARGS...]: runs a program headless.
#pragma once

namespace planorex {

int RunBatch(int argc, char** argv);

}  // namespace planorex
