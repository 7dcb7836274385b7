// The script's own files: text files 1..3 and the binary file. The statements ropen, wopen, aopen,
// bopen, close and write and the functions read and read bin; every result goes to IoStatus.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file_layer.h"
#include "script/command_table.h"

namespace planorex {

// The statements and functions of the script's files and of the file system (script/file_system.h).
void RegisterScriptFileCommands(CommandTable& table);

// The text file a statement's file number selects: 1 and 2 are themselves, every other number is 3.
int ScriptTextFileNumber(std::int32_t number);

// File name from i: the text from word i resolved against the program directory, its own extension
// kept.
std::string ScriptFileName(Words& words, int i);

// The first failure of a sequence of file operations, which the statement stores into IoStatus at
// its end.
struct PendingIo {
    int code = kIoOk;
    // Keeps code when nothing failed before; gives code back.
    int Take(int result) {
        if (code == kIoOk) {
            code = result;
        }
        return result;
    }
};

// Line end of every text line the script files write.
inline constexpr const char* kLineEnd = "\r\n";
// Text lines are read with at most this many characters; the rest of a longer line is skipped.
constexpr std::size_t kMaxReadLine = 255;
// read bin and write bin move at most this many bytes.
constexpr std::size_t kMaxBinaryData = 127;

}  // namespace planorex
