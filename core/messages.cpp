// Stand-in for the message accessor while no texts file reader is linked: every message is empty.
// It is a weak definition, so the texts file reader's own Message replaces it at link time.
#include "core/messages.h"

namespace planorex {

__attribute__((weak)) const std::string& Message(const ProgramState& /*state*/, int /*n*/) {
    static const std::string empty;
    return empty;
}

}  // namespace planorex
