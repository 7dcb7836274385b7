// Subroutines: call and jsr push a frame (call also keeps the letters a..z) and may load a program
// over the lines from a start line, kept in the frame; ret gives them back; run loads and goes on
// without a frame.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "script/interpreter.h"
#include "script/interpreter_internal.h"
#include "script/program_files.h"
#include "script/script_state.h"

namespace planorex {

void CallStatement(ScriptState& state, StatementContext& cx, bool isCall) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    Words words(state, args);
    if (static_cast<int>(ip.callStack.size()) >= kMaxCallDepth) {
        ReportError(state, "Too many nested call/jsr");
        return;
    }
    CallFrame frame;
    frame.returnLine = isCall ? -(ip.currentLine + 1) : ip.currentLine + 1;
    if (isCall) {
        for (int i = 0; i < 26; ++i) {
            frame.savedLetters[i] = ip.letters['a' + i];
        }
    }
    bool loads = args.count >= 3 && args.word[2].integer < kQvpLineCount;
    int start = 0;
    if (loads) {
        start = args.word[2].integer < 1 ? 1 : args.word[2].integer;
        std::size_t records = static_cast<std::size_t>(kQvpLineCount - (start - 1));
        try {
            frame.savedLines = std::make_unique<std::vector<char>>(records * 128);
        } catch (const std::bad_alloc&) {
            ReportError(state, "Out of memory for call/jsr");
            return;
        }
        char* copy = frame.savedLines->data();
        std::memcpy(copy, ip.area.lines[start - 1].data(), records * 128);
        std::size_t nameLength =
            ip.programName.size() < kMaxStoredText ? ip.programName.size() : kMaxStoredText;
        copy[0] = static_cast<char>(nameLength);
        std::memcpy(copy + 1, ip.programName.data(), nameLength);
        frame.startLine = start;
    }
    ip.callStack.push_back(std::move(frame));
    if (loads) {
        std::string name = words.TextFrom(3);
        if (!LoadProgram(state, name, start)) {
            ReportError(state, "Can't load " + name);
            return;
        }
    }
    Jump(state, cx, args.word[1], false);
}

namespace {

// The lines a loading call saved, and the caller's program name, back in the area.
void RestoreFrameLines(Interpreter& ip, CallFrame& frame) {
    if (!frame.savedLines) {
        return;
    }
    const char* copy = frame.savedLines->data();
    for (int n = frame.startLine; n <= kQvpLastLine; ++n) {
        std::memcpy(ip.area.lines[n].data(), copy + static_cast<std::size_t>(n - (frame.startLine - 1)) * 128,
                    128);
        ip.area.Touched(n);
    }
    ip.programName.assign(copy + 1, static_cast<std::uint8_t>(copy[0]) & 0x7F);
    frame.savedLines.reset();
}

}  // namespace

void RetStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    if (ip.callStack.empty()) {
        ReportError(state, "ret without call/jsr");
        return;
    }
    CallFrame frame = std::move(ip.callStack.back());
    ip.callStack.pop_back();
    RestoreFrameLines(ip, frame);
    if (frame.returnLine < 0) {
        for (int i = 0; i < 26; ++i) {
            ip.letters['a' + i] = frame.savedLetters[i];
        }
    }
    int line = std::abs(frame.returnLine);
    if (line > kQvpLastLine) {
        ReportError(state, "End of QVP area");
        return;
    }
    ip.currentLine = line;
    cx.flow = StatementFlow::Jump;
}

void RunStatement(ScriptState& state, StatementContext& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    Words words(state, args);
    if (args.count >= 3 && args.word[2].integer < kQvpLineCount) {
        int start = args.word[2].integer < 1 ? 1 : args.word[2].integer;
        std::string name = words.TextFrom(3);
        if (!LoadProgram(state, name, start)) {
            ReportError(state, "Can't load " + name);
            return;
        }
    }
    Argument target = args.word[1];
    Jump(state, cx, target, false);
    if (ip.errorFlag) {
        return;
    }
    ip.callStack.clear();
    StartProgram(state);
}

}  // namespace planorex
