// os copy/ren/del/md/rd, the line editing of a text file (ftxt), and foname/fsname. Every result
// goes to IoStatus; nothing here stops the run.
#include "script/file_system.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "core/file_dialogs.h"
#include "core/file_names.h"
#include "platform/file_layer.h"
#include "script/script_files.h"
#include "script/script_state.h"

namespace planorex {

namespace {

constexpr std::int64_t kFirstVariable = 0;
constexpr std::int64_t kLastVariable = kQvpLineCount - 1;

bool IsVariable(std::int64_t n) {
    return n >= kFirstVariable && n <= kLastVariable;
}

// os copy|ren src dst / os del|md|rd name.
void Os(ScriptState& state, Words& w) {
    SetIoStatus(state, kIoOk);
    const std::string& what = w.Word(1);
    if (what == "copy" || what == "ren") {
        auto [source, destination] = w.TextPairFrom(2);
        ResolveFileName(state, "", source);
        ResolveFileName(state, "", destination);
        if (what == "copy") {
            SetIoStatus(state, CopyFile(source, destination) == kIoOk ? 0 : 1);
        } else {
            SetIoStatus(state, RenameFile(source, destination));
        }
        return;
    }
    if (what == "del") {
        SetIoStatus(state, DeleteFile(ScriptFileName(w, 2)));
    } else if (what == "md") {
        SetIoStatus(state, MakeDirectory(ScriptFileName(w, 2)));
    } else if (what == "rd") {
        SetIoStatus(state, RemoveDirectory(ScriptFileName(w, 2)));
    }
}

// What one ftxt statement works with.
struct LineEdit {
    ScriptState& state;
    std::string name;  // resolved
    int mode = 0;
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t variable = 0;
    PendingIo io;
};

void WriteLine(FileHandle& file, std::string_view text, PendingIo& io) {
    io.Take(file.Write(text.data(), text.size()));
    io.Take(file.Write(kLineEnd, 2));
}

// Mode 3: string variables first..last appended as lines.
void AppendVariables(LineEdit& edit) {
    FileHandle file;
    // Only a file that is not there is created: one that cannot be opened is never emptied.
    int code = file.Open(edit.name, FileMode::Append);
    if (code == kIoFileNotFound) {
        code = file.Open(edit.name, FileMode::Rewrite);
    }
    if (edit.io.Take(code) != kIoOk) {
        return;
    }
    const QvpArea& area = edit.state.interpreter.area;
    std::int64_t from = std::max(edit.first, kFirstVariable);
    std::int64_t to = std::min(edit.last, kLastVariable);
    for (std::int64_t n = from; n <= to; ++n) {
        WriteLine(file, area.Variable(static_cast<int>(n)), edit.io);
    }
    edit.io.Take(file.Close());
}

// Mode 4: lines first..last into string variables v, v+1, ...
void ReadIntoVariables(LineEdit& edit) {
    FileHandle file;
    if (edit.io.Take(file.Open(edit.name, FileMode::Read)) != kIoOk) {
        return;
    }
    QvpArea& area = edit.state.interpreter.area;
    std::string line;
    for (std::int64_t number = 1; number <= edit.last && !file.AtEnd(); ++number) {
        bool atEnd = false;
        if (edit.io.Take(file.ReadLine(line, kMaxReadLine, atEnd)) != kIoOk) {
            break;
        }
        if (number >= edit.first) {
            std::int64_t n = edit.variable + (number - edit.first);
            if (n > kLastVariable) {
                break;  // no later line can be stored
            }
            if (IsVariable(n)) {
                area.Set(static_cast<int>(n), line);
            }
        }
    }
    edit.io.Take(file.Close());
}

// Modes 0, 1 and 2: the file is copied line by line into the temporary file, with lines first..last
// deleted (0), replaced by string variables (1), or string variables inserted before line first
// (2); then the temporary file takes the file's place. Lines are copied whole, however long.
void RewriteThroughTemporary(LineEdit& edit) {
    FileHandle in;
    int openCode = in.Open(edit.name, FileMode::Read);
    bool opened = openCode == kIoOk;
    if (opened && SameFile(edit.name, kLineEditTempFile)) {
        // The file is the temporary file itself: creating that would empty it.
        in.Close();
        edit.io.Take(kIoAccessDenied);
        return;
    }
    FileHandle temp;
    if (edit.io.Take(temp.Open(kLineEditTempFile, FileMode::Rewrite)) != kIoOk) {
        in.Close();
        return;
    }
    PendingIo readIo;
    PendingIo writeIo;
    std::string line;
    auto next = [&]() {
        if (!opened || in.AtEnd()) {
            return false;
        }
        bool atEnd = false;
        return readIo.Take(in.ReadLine(line, std::numeric_limits<std::size_t>::max(), atEnd)) == kIoOk;
    };
    // 1. Lines before first; modes 1 and 2 pad a shorter file with empty lines.
    for (std::int64_t number = 1; number < edit.first; ++number) {
        if (next()) {
            WriteLine(temp, line, writeIo);
        } else if (edit.mode != 0) {
            WriteLine(temp, "", writeIo);
        } else {
            break;
        }
    }
    // 2. Lines first..last.
    const QvpArea& area = edit.state.interpreter.area;
    for (std::int64_t number = edit.first; number <= edit.last; ++number) {
        if (edit.mode <= 1) {
            next();
        }
        std::int64_t n = edit.variable + (number - edit.first);
        if (edit.mode >= 1 && IsVariable(n)) {
            WriteLine(temp, area.Variable(static_cast<int>(n)), writeIo);
        }
        // Stop once the rest of the range can change nothing more.
        bool fileDone = edit.mode == 2 || !opened || in.AtEnd();
        bool variablesDone = edit.mode == 0 || n >= kLastVariable;
        if (fileDone && variablesDone) {
            break;
        }
        if (fileDone && n < kFirstVariable - 1) {
            number += kFirstVariable - 1 - n;  // on to the first number that names a variable
        }
    }
    // 3. The rest of the file.
    while (next()) {
        WriteLine(temp, line, writeIo);
    }
    if (opened) {
        readIo.Take(in.Close());
    }
    writeIo.Take(temp.Close());
    // 4. The temporary file takes the file's place only when it holds all of it. A file that is
    // there but could not be read is left alone.
    int code = writeIo.code != kIoOk ? writeIo.code : readIo.code;
    int attributes = 0;
    if (code == kIoOk && !opened && GetFileAttributes(edit.name, attributes) == kIoOk) {
        code = openCode;
    }
    if (code != kIoOk) {
        DeleteFile(kLineEditTempFile);
        edit.io.Take(code);
        return;
    }
    edit.io.Take(ReplaceFile(kLineEditTempFile, edit.name));
}

// ftxt mode name first last v: the name is word 2 alone.
void Ftxt(ScriptState& state, Words& w) {
    std::int32_t mode = w.Integer(1);
    if (mode < 0 || mode > 4) {
        return;
    }
    LineEdit edit{state, w.Text(2), mode, w.Integer(3), w.Integer(4), w.Integer(5), {}};
    ResolveFileName(state, "", edit.name);
    // A read-only file is made writable for the edit and given its attributes back afterwards.
    int attributes = 0;
    bool hadAttributes = GetFileAttributes(edit.name, attributes) == kIoOk;
    if (hadAttributes) {
        SetFileAttributes(edit.name, 0);
    }
    switch (mode) {
        case 3:
            AppendVariables(edit);
            break;
        case 4:
            ReadIntoVariables(edit);
            break;
        default:
            RewriteThroughTemporary(edit);
            break;
    }
    if (hadAttributes) {
        edit.io.Take(SetFileAttributes(edit.name, attributes));
    }
    SetIoStatus(state, edit.io.code);
}

// foname / fsname name filter [title...]: the chosen name, or empty when the dialog was cancelled.
std::string FileNameDialog(ScriptState& state, Words& w, bool save) {
    std::string title = w.Absent(5) ? std::string() : w.ShownTextFrom(5);
    std::string initialName = w.Text(3);
    std::string filter = w.ShownText(4);
    std::string chosen = save ? ShowSaveDialog(state, initialName, filter, title)
                              : ShowOpenDialog(state, initialName, filter, title);
    if (chosen.size() > kMaxIntermediateText) {
        chosen.resize(kMaxIntermediateText);
    }
    return chosen;
}

std::string Foname(ScriptState& state, Words& w) {
    return FileNameDialog(state, w, false);
}
std::string Fsname(ScriptState& state, Words& w) {
    return FileNameDialog(state, w, true);
}

}  // namespace

void RegisterFileSystemCommands(CommandTable& table) {
    RegisterCommand(table, "os", Os);
    RegisterCommand(table, "ftxt", Ftxt);
    RegisterStringFunction(table, "foname", Foname);
    RegisterStringFunction(table, "fsname", Fsname);
}

}  // namespace planorex
