// Reading the texts file.
#include "core/texts_file.h"

#include "core/core_state.h"
#include "core/file_names.h"
#include "platform/file_layer.h"

namespace planorex {

namespace {

// One line, or an empty one once the file has ended (or never opened).
std::string NextLine(FileHandle& file, bool& ended) {
    std::string line;
    if (ended || !file.IsOpen()) {
        ended = true;
        return line;
    }
    bool atEnd = false;
    if (file.ReadLine(line, kMaxTextsLine, atEnd) != kIoOk || atEnd) {
        ended = true;
        line.clear();
        return line;
    }
    UnquoteTextsLine(line);
    return line;
}

}  // namespace

void UnquoteTextsLine(std::string& line) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        line = line.substr(1, line.size() - 2);
    }
}

void ReadTexts(CoreState& state) {
    std::string name = "QV.QVT";
    ResolveFileName(state, "", name);
    ReadTextsFrom(state, name);
}

void ReadTextsFrom(CoreState& state, const std::string& name) {
    Texts& texts = state.texts;
    FileHandle file;
    int openCode = file.Open(name, FileMode::Read);
    bool ended = openCode != kIoOk;
    for (std::string& message : texts.messages) {
        message = NextLine(file, ended);
    }
    for (std::string& hint : texts.controlHints) {
        hint = NextLine(file, ended);
    }
    for (std::string& hint : texts.buttonHints) {
        hint = NextLine(file, ended);
    }
    texts.undoHint = texts.buttonHints[kUndoButton - 1];
    // Past the last line used: read on up to the first non-empty line.
    while (!ended && file.IsOpen()) {
        if (!NextLine(file, ended).empty()) {
            break;
        }
    }
    int closeCode = file.Close();
    SetIoStatus(state, openCode != kIoOk ? openCode : closeCode);
}

const std::string& Message(const CoreState& state, int n) {
    static const std::string empty;
    if (n < 0 || n >= kMessageCount) {
        return empty;
    }
    return state.texts.messages[n];
}

}  // namespace planorex
