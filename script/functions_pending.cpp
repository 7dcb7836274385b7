// Placeholders for the functions whose work belongs to other subsystems (input,
// transformations). They are registered
// so that a script using them meets no "Unknown function"; each gives the result of an empty
// drawing with nothing pending. The subsystem that builds one registers it again, replacing it.
#include "script/functions.h"
#include "script/script_state.h"

namespace planorex {

namespace {

double PendingZero(ScriptState&, Words&) {
    return 0;
}

}  // namespace

void RegisterPendingFunctions(CommandTable& table) {
    for (const char* name : {"fptp", "getd", "getl", "trfr"}) {
        RegisterNumericFunction(table, name, PendingZero);
    }
}

}  // namespace planorex
