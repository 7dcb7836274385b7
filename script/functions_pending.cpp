// Placeholders for the functions whose work belongs to other subsystems (the entity store, blocks,
// input, transformations, script files, file dialogs). They are registered
// so that a script using them meets no "Unknown function"; each gives the result of an empty
// drawing with nothing pending. The subsystem that builds one registers it again, replacing it.
#include "script/functions.h"
#include "script/program_state.h"

namespace planorex {

namespace {

double PendingZero(ProgramState&, Words&) {
    return 0;
}
// nrab, nreb, nreeb: no block of that name exists.
double PendingNoBlock(ProgramState&, Words&) {
    return -1;
}

// batrdef, eatrdef, ebatr: no such attribute definition; 1$, 2$, 3$ are cleared.
double PendingNoAttribute(ProgramState& state, Words&) {
    for (int n = 1; n <= 3; ++n) {
        state.interpreter.area.Set(n, "");
    }
    return 0;
}

std::string PendingEmpty(ProgramState&, Words&) {
    return std::string();
}

}  // namespace

void RegisterPendingFunctions(CommandTable& table) {
    for (const char* name : {"off", "offlock", "fptp", "getd", "getl", "trfr"}) {
        RegisterNumericFunction(table, name, PendingZero);
    }
    for (const char* name : {"nrab", "nreb", "nreeb"}) {
        RegisterNumericFunction(table, name, PendingNoBlock);
    }
    for (const char* name : {"batrdef", "eatrdef", "ebatr"}) {
        RegisterNumericFunction(table, name, PendingNoAttribute);
    }
    // read also dispatches read bin.
    for (const char* name :
         {"etext", "edim", "ebname", "eqvdref", "ebmref", "bname", "read", "foname", "fsname"}) {
        RegisterStringFunction(table, name, PendingEmpty);
    }
}

}  // namespace planorex
