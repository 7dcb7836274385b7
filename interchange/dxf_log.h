// The import log DXFIN.LOG in the program directory: the DXF entities the import skipped, one line
// each with the line number of the entity's name.
#pragma once

#include <string>

#include "platform/file_layer.h"

namespace planorex {

struct DxfLog {
    FileHandle file;
    std::string dxfName;      // written as the first line before the first entry
    long lastLoggedLine = 0;  // 0: nothing logged
};

// Creates (or empties) the log; an I/O code.
int OpenDxfLog(DxfLog& log, const std::string& storedName, const std::string& dxfName);
// "line: name", after the DXF file's name when this is the first entry.
void LogSkippedEntity(DxfLog& log, long line, const std::string& name);
// Ends a log that holds entries with "EOF" (no line end) and closes it; an I/O code.
int CloseDxfLog(DxfLog& log);

}  // namespace planorex
