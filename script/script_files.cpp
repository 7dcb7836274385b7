// The script's text files 1..3 and its binary file: opening, closing, writing and reading them.
// A statement performs its file operations and stores the first failure (or 0) into IoStatus; no
// failure stops the run.
#include "script/script_files.h"

#include <algorithm>
#include <string>

#include "core/file_names.h"
#include "script/file_system.h"
#include "script/script_state.h"

namespace planorex {

namespace {

// Positions the binary file for read bin and write bin: at position, or at its end for the word
// eof or a position at or beyond the end; a negative position leaves it where it is. Then the
// variable of word `variable` receives the position.
void PositionBinaryFile(FileHandle& file, Words& w, int positionWord, int variableWord, PendingIo& io) {
    std::int32_t position = w.Integer(positionWord);
    if (position >= 0) {
        std::int64_t size = 0;
        io.Take(file.Size(size));
        if (w.Word(positionWord) == "eof" || position >= size) {
            io.Take(file.SeekEnd());
        } else {
            io.Take(file.Seek(position));
        }
    }
    std::int64_t now = 0;
    io.Take(file.Position(now));
    w.SetNumber(variableWord, static_cast<double>(now));
}

// Reading and writing on one stream need a positioning in between: seek to where the file is.
void SettlePosition(FileHandle& file, PendingIo& io) {
    std::int64_t now = 0;
    if (io.Take(file.Position(now)) == kIoOk) {
        io.Take(file.Seek(now));
    }
}

// ropen, wopen, aopen f name...: text file f is closed when open, then opened again.
void OpenTextFile(ScriptState& state, Words& w, FileMode mode) {
    int f = ScriptTextFileNumber(w.Integer(1));
    OpenScriptFiles& files = state.scriptFiles;
    FileHandle& file = files.text[f];
    PendingIo io;
    if (file.IsOpen()) {
        io.Take(file.Close());
    }
    std::string name = ScriptFileName(w, 2);
    int code = file.Open(name, mode);
    if (mode == FileMode::Append && code == kIoFileNotFound) {
        code = file.Open(name, FileMode::Rewrite);
    }
    io.Take(code);
    files.textMode[f] = mode;
    SetIoStatus(state, io.code);
}

void Ropen(ScriptState& state, Words& w) {
    OpenTextFile(state, w, FileMode::Read);
}
void Wopen(ScriptState& state, Words& w) {
    OpenTextFile(state, w, FileMode::Rewrite);
}
void Aopen(ScriptState& state, Words& w) {
    OpenTextFile(state, w, FileMode::Append);
}

// bopen name...: the binary file, for reading and writing; a file that does not exist is created.
// An existing file that cannot be opened is never emptied.
void Bopen(ScriptState& state, Words& w) {
    FileHandle& file = state.scriptFiles.binary;
    PendingIo io;
    if (file.IsOpen()) {
        io.Take(file.Close());
    }
    std::string name = ScriptFileName(w, 1);
    int code = file.Open(name, FileMode::ReadWrite);
    if (code == kIoFileNotFound) {
        code = file.Open(name, FileMode::Rewrite);
    }
    io.Take(code);
    SetIoStatus(state, io.code);
}

// close f / close bin: only a file that is open is closed.
void Close(ScriptState& state, Words& w) {
    OpenScriptFiles& files = state.scriptFiles;
    FileHandle& file = w.Word(1) == "bin" ? files.binary : files.text[ScriptTextFileNumber(w.Integer(1))];
    int code = kIoOk;
    if (file.IsOpen()) {
        code = file.Close();
    }
    SetIoStatus(state, code);
}

// write bin data [p [w]]: positions (and reports the position) when word 3 is present, then writes
// the text of word 2 as raw bytes, or truncates the file when word 2 is eof.
void WriteBinary(ScriptState& state, Words& w) {
    FileHandle& file = state.scriptFiles.binary;
    if (!file.IsOpen()) {
        SetIoStatus(state, kIoNotOpen);
        return;
    }
    PendingIo io;
    if (!w.Absent(3)) {
        PositionBinaryFile(file, w, 3, 4, io);
    }
    SettlePosition(file, io);
    if (w.Word(2) == "eof") {
        io.Take(file.Truncate());
        SettlePosition(file, io);
    } else {
        std::string data = w.Text(2);
        if (data.size() > kMaxBinaryData) {
            data.resize(kMaxBinaryData);
        }
        io.Take(file.Write(data.data(), data.size()));
    }
    SetIoStatus(state, io.code);
}

// write f [text...]: the text from word 2 without a line end, or a line end alone; then flushed.
void Write(ScriptState& state, Words& w) {
    if (w.Word(1) == "bin") {
        WriteBinary(state, w);
        return;
    }
    int f = ScriptTextFileNumber(w.Integer(1));
    OpenScriptFiles& files = state.scriptFiles;
    FileHandle& file = files.text[f];
    PendingIo io;
    if (!file.IsOpen()) {
        io.Take(kIoNotOpen);
    } else if (files.textMode[f] == FileMode::Read) {
        io.Take(kIoNotOpenForOutput);
    } else {
        std::string text = w.Count() < 2 ? std::string(kLineEnd) : w.TextFrom(2);
        io.Take(file.Write(text.data(), text.size()));
        io.Take(file.Flush());
    }
    SetIoStatus(state, io.code);
}

// read bin n [p [w]]: at most min(|n|, 127) bytes from the binary file.
std::string ReadBinary(ScriptState& state, Words& w) {
    FileHandle& file = state.scriptFiles.binary;
    if (!file.IsOpen()) {
        SetIoStatus(state, kIoNotOpen);
        return std::string();
    }
    PendingIo io;
    if (!w.Absent(5)) {
        PositionBinaryFile(file, w, 5, 6, io);
    }
    SettlePosition(file, io);
    std::int64_t wanted = w.Integer(4);
    wanted = std::min<std::int64_t>(wanted < 0 ? -wanted : wanted, kMaxBinaryData);
    char buffer[kMaxBinaryData];
    std::size_t got = 0;
    io.Take(file.Read(buffer, static_cast<std::size_t>(wanted), got));
    SetIoStatus(state, io.code);
    return std::string(buffer, got);
}

// read f n: reads n+1 lines of text file f and gives the last; IoStatus -1 when the end came first.
std::string Read(ScriptState& state, Words& w) {
    if (w.Word(3) == "bin") {
        return ReadBinary(state, w);
    }
    int f = ScriptTextFileNumber(w.Integer(3));
    OpenScriptFiles& files = state.scriptFiles;
    FileHandle& file = files.text[f];
    if (!file.IsOpen()) {
        SetIoStatus(state, kIoNotOpen);
        return std::string();
    }
    if (files.textMode[f] != FileMode::Read) {
        SetIoStatus(state, kIoNotOpenForInput);
        return std::string();
    }
    std::string line;
    int status = kIoOk;
    for (std::int64_t k = 0; k <= w.Integer(4); ++k) {
        if (file.AtEnd()) {
            status = -1;
            break;
        }
        bool atEnd = false;
        status = file.ReadLine(line, kMaxReadLine, atEnd);
        if (status != kIoOk) {
            break;
        }
    }
    SetIoStatus(state, status);
    return line;
}

}  // namespace

int ScriptTextFileNumber(std::int32_t number) {
    return number == 1 || number == 2 ? number : 3;
}

std::string ScriptFileName(Words& words, int i) {
    std::string name = words.TextFrom(i);
    ResolveFileName(words.state(), "", name);
    return name;
}

void RegisterScriptFileCommands(CommandTable& table) {
    RegisterCommand(table, "ropen", Ropen);
    RegisterCommand(table, "wopen", Wopen);
    RegisterCommand(table, "aopen", Aopen);
    RegisterCommand(table, "bopen", Bopen);
    RegisterCommand(table, "close", Close);
    RegisterCommand(table, "write", Write);
    // read also dispatches read bin.
    RegisterStringFunction(table, "read", Read);
    RegisterFileSystemCommands(table);
}

void CloseOpenFiles(ScriptState& state) {
    OpenScriptFiles& files = state.scriptFiles;
    for (FileHandle& file : files.text) {
        if (file.IsOpen()) {
            SetIoStatus(state, file.Close());
        }
    }
    if (files.binary.IsOpen()) {
        SetIoStatus(state, files.binary.Close());
    }
    EndDirectorySearch(files.search);
    files.bitmap.reset();
    // Every result has been taken: nothing is pending any more.
    SetIoStatus(state, kIoOk);
}

}  // namespace planorex
