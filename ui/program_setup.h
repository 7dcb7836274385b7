// Puts the program's parts together on a fresh program object: the command table and the hooks
// through which the store, the view and the interpreter reach each other. Batch runs, the desktop
// program and tests call it once, after the host and shell are set.
#pragma once

namespace planorex {

struct CommandTable;
struct ProgramState;

void InstallProgramParts(ProgramState& state);

// The hooks through which a lower layer calls a higher one where it once called it directly: the
// navigation requests and the projection of typed 3-D points (the view), the inverting feedback,
// and the choosers and dialogs of the window. InstallProgramParts begins with it; a test that
// registers the words alone calls it too.
void ConnectLayers(ProgramState& state);

// The interpreter's end of a command saves the drawing when it is due (AutoSaveIfDue), and `end`
// saves it under its own name.
void InstallDrawingFileHooks(ProgramState& state);

// Fills the table with every subsystem's words (ui/command_registry.cpp).
void RegisterAllCommands(CommandTable& table);

}  // namespace planorex
