// The window's messages and control hints from the texts file.
#include "ui/widgets/window_texts.h"

#include <cstdio>

namespace planorex {

const std::string& WindowTexts::Message(int n) const {
    static const std::string empty;
    return n >= 0 && n < kMessageCount ? messages[n] : empty;
}

namespace {

// One line of at most 255 characters (the rest is skipped); CR LF or LF ends it. A line that is
// quoted at both ends loses the quotes, so that a text can keep its outer blanks.
bool ReadTextLine(std::FILE* file, std::string& line) {
    line.clear();
    if (file == nullptr) {
        return false;
    }
    int c = std::fgetc(file);
    if (c == EOF) {
        return false;
    }
    while (c != EOF && c != '\n') {
        if (line.size() < 255) {
            line += static_cast<char>(c);
        }
        c = std::fgetc(file);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
        line = line.substr(1, line.size() - 2);
    }
    return true;
}

}  // namespace

bool ReadWindowTexts(const std::string& hostPath, WindowTexts& texts) {
    texts = WindowTexts{};
    std::FILE* file = std::fopen(hostPath.c_str(), "rb");
    std::string line;
    for (std::string& m : texts.messages) {
        ReadTextLine(file, m);
    }
    for (std::string& h : texts.controlHints) {
        ReadTextLine(file, h);
    }
    for (std::string& h : texts.buttonHints) {
        ReadTextLine(file, h);
    }
    texts.undoHint = texts.buttonHints[64];
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

}  // namespace planorex
