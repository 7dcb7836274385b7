// What a run of the interpreter may leave open: the script's three text files and its binary file,
// a directory search of `name file`, and the bitmap of the bmp statement. CloseOpenFiles
// closes all of them at the end of every run.
#pragma once

#include <array>
#include <memory>

#include "platform/file_layer.h"

namespace planorex {

struct ScriptState;

constexpr int kScriptTextFiles = 3;  // text files 1..3

struct OpenScriptFiles {
    std::array<FileHandle, kScriptTextFiles + 1> text;  // 1..3 (0 unused)
    // How each text file was opened: Read (ropen), Rewrite (wopen) or Append (aopen).
    std::array<FileMode, kScriptTextFiles + 1> textMode{};
    FileHandle binary;
    DirectorySearch search;
    // The picture loaded by the bmp statement; its owner gives it a deleter of its own type.
    std::shared_ptr<void> bitmap;
};

// Closes the script files, ends a directory search and frees the script bitmap.
void CloseOpenFiles(ScriptState& state);

}  // namespace planorex
