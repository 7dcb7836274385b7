// DXFIN.LOG: the skipped entities of the last DXF import.
#include "interchange/dxf_log.h"

namespace planorex {

int OpenDxfLog(DxfLog& log, const std::string& storedName, const std::string& dxfName) {
    log.dxfName = dxfName;
    log.lastLoggedLine = 0;
    return log.file.Open(storedName, FileMode::Rewrite);
}

void LogSkippedEntity(DxfLog& log, long line, const std::string& name) {
    if (!log.file.IsOpen()) {
        return;
    }
    std::string text;
    if (log.lastLoggedLine == 0) {
        text = log.dxfName + "\r\n";
    }
    text += std::to_string(line) + ": " + name + "\r\n";
    log.file.Write(text.data(), text.size());
    log.lastLoggedLine = line > 0 ? line : 1;
}

int CloseDxfLog(DxfLog& log) {
    if (!log.file.IsOpen()) {
        return kIoNotOpen;
    }
    int status = kIoOk;
    if (log.lastLoggedLine != 0) {
        status = log.file.Write("EOF", 3);
    }
    const int closed = log.file.Close();
    return status != kIoOk ? status : closed;
}

}  // namespace planorex
