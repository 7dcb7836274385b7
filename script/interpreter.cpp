// The interpreter: runs, the line fetch and statement loop, conditions, jumps, subroutines, the
// ending statements, the end of a run, the reset, the end-of-command processing and the error path.
#include "script/interpreter.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_names.h"
#include "core/message_boxes.h"
#include "core/texts_file.h"
#include "script/assignment.h"
#include "script/control_commands.h"
#include "script/input_request.h"
#include "script/interpreter_internal.h"
#include "script/program_files.h"
#include "script/script_state.h"

namespace planorex {

namespace {

constexpr int kIdleStatusMessage = 8;
constexpr int kCommandDoneSound = 1;

// How the statement loop goes on after a statement.
enum class Flow { Next, EndLine, SkipToElse, Jump, EndRun, Quit };

enum class RunEnd { Normal, Error, Stopped, Quit };

enum class Control : std::uint8_t {
    None,
    If,
    Else,
    On,
    Jmp,
    Jmpr,
    Call,
    Jsr,
    Ret,
    Run,
    Stop,
    Null,
    End,
    Quit,
    Compile,
};

Control ControlOf(std::string_view word) {
    if (word.size() < 2 || word.size() > 7) {
        return Control::None;
    }
    switch (word[0]) {
        case 'i':
            return word == "if" ? Control::If : Control::None;
        case 'e':
            return word == "else" ? Control::Else : word == "end" ? Control::End : Control::None;
        case 'o':
            return word == "on" ? Control::On : Control::None;
        case 'j':
            return word == "jmp"    ? Control::Jmp
                   : word == "jmpr" ? Control::Jmpr
                   : word == "jsr"  ? Control::Jsr
                                    : Control::None;
        case 'c':
            return word == "call" ? Control::Call : word == "compile" ? Control::Compile : Control::None;
        case 'r':
            return word == "ret" ? Control::Ret : word == "run" ? Control::Run : Control::None;
        case 's':
            return word == "stop" ? Control::Stop : Control::None;
        case 'n':
            return word == "null" ? Control::Null : Control::None;
        case 'q':
            return word == "quit" ? Control::Quit : Control::None;
        default:
            return Control::None;
    }
}

enum class StatementKind : std::uint8_t { EndOfLine, Label, Assignment, Control, Command, Unknown };

struct CachedStatement {
    std::uint16_t start = 0;
    std::uint16_t length = 0;
    StatementKind kind = StatementKind::EndOfLine;
    Control control = Control::None;
    bool isElse = false;
    // The table's own slot (map nodes stay put), so that a word registered again is seen at once.
    const CommandHandler* handler = nullptr;
    std::vector<Argument> words;  // the split word texts, evaluated again at every run
};

struct CachedLine {
    bool valid = false;
    std::uint32_t version = 0;
    bool bang = false;  // the line started with `!`
    std::string text;   // the line without its `!`
    std::vector<CachedStatement> statements;
};

// Word texts as the split sees them: a quoted word runs to its closing quote, any other to a blank.
std::string_view NextWordText(std::string_view s, std::size_t& pos, bool& quoted) {
    quoted = false;
    if (pos >= s.size()) {
        return {};
    }
    std::size_t start = pos;
    if (s[pos] == '"') {
        quoted = true;
        std::size_t close = s.find('"', pos + 1);
        if (close == std::string_view::npos) {
            pos = s.size();
            return s.substr(start);
        }
        pos = close + 2;
        return s.substr(start, close + 1 - start);
    }
    std::size_t blank = s.find(' ', pos);
    if (blank == std::string_view::npos) {
        pos = s.size();
        return s.substr(start);
    }
    pos = blank + 1;
    return s.substr(start, blank - start);
}

}  // namespace

struct Interpreter::LineCache {
    std::vector<CachedLine> lines = std::vector<CachedLine>(kQvpLineCount);
};

namespace {

void Classify(const CommandTable& table, CachedStatement& st, std::string_view text) {
    if (text.empty() || text.front() == '/') {
        st.kind = StatementKind::EndOfLine;
        return;
    }
    if (text.front() == '@') {
        st.kind = StatementKind::Label;
        return;
    }
    std::size_t pos = 0;
    bool quoted0 = false;
    bool quoted1 = false;
    std::string_view word0 = NextWordText(text, pos, quoted0);
    std::string_view word1 = NextWordText(text, pos, quoted1);
    st.isElse = !quoted0 && word0 == "else";
    if (!quoted1 && !word1.empty() && word1.back() == '=') {
        st.kind = StatementKind::Assignment;
    } else if (Control control = quoted0 ? Control::None : ControlOf(word0); control != Control::None) {
        st.kind = StatementKind::Control;
        st.control = control;
    } else if (auto it = table.commands.find(std::string(word0)); it != table.commands.end()) {
        st.kind = StatementKind::Command;
        st.handler = &it->second;
    } else {
        st.kind = StatementKind::Unknown;
    }
    Arguments split;
    SplitWordTexts(text, split);
    st.words.assign(split.word.begin(), split.word.begin() + (split.count + 1));
}

const CachedLine& FetchCachedLine(Interpreter& ip, int n) {
    if (!ip.lineCache) {
        ip.lineCache = std::make_shared<Interpreter::LineCache>();
    }
    CachedLine& line = ip.lineCache->lines[n];
    if (line.valid && line.version == ip.area.versions[n]) {
        return line;
    }
    line.valid = true;
    line.version = ip.area.versions[n];
    std::string_view text = ip.area.Text(n);
    line.bang = !text.empty() && text.front() == '!';
    if (line.bang) {
        text.remove_prefix(1);
    }
    line.text.assign(text);
    line.statements.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.text.find(kStatementSeparator, start);
        bool last = end == std::string::npos;
        if (last) {
            end = line.text.size();
        }
        CachedStatement st;
        st.start = static_cast<std::uint16_t>(start);
        st.length = static_cast<std::uint16_t>(end - start);
        Classify(ip.table, st, std::string_view(line.text).substr(start, end - start));
        line.statements.push_back(std::move(st));
        if (last || line.statements.back().kind == StatementKind::EndOfLine) {
            break;
        }
        start = end + 1;
    }
    return line;
}

bool IsTextWord(const std::string& word) {
    return !word.empty() && (word.back() == '$' || word.front() == '"');
}

// Removes n words from position first on, the later ones moving down.
void RemoveWords(Arguments& args, int first, int n) {
    for (int i = first; i + n <= args.count; ++i) {
        std::swap(args.word[i], args.word[i + n]);
    }
    args.count = args.count - n < first - 1 ? first - 1 : args.count - n;
}

struct Context {
    Flow flow = Flow::Next;
};

bool LineStartsWithLabel(const QvpArea& area, int n, std::string_view label) {
    std::string_view text = area.Text(n);
    if (text.size() < label.size() || text.compare(0, label.size(), label) != 0) {
        return false;
    }
    return text.size() == label.size() || text[label.size()] == kStatementSeparator;
}

// jmp and jmpr (relative adds the current line to a numeric target).
void Jump(ScriptState& state, Context& cx, const Argument& target, bool relative) {
    Interpreter& ip = state.interpreter;
    const std::string& text = target.text;
    int line = 0;
    if (!text.empty() && (text[0] == '@' || (text.size() >= 2 && text[1] == '@'))) {
        bool fromTop = text[0] == '@';
        std::string_view label = fromTop ? std::string_view(text) : std::string_view(text).substr(1);
        int step = !fromTop && text[0] == '-' ? -1 : 1;
        int n = fromTop ? 1 : ip.currentLine;
        const int last = step < 0 ? 1 : kQvpLastLine;
        for (;; n += step) {
            if (LineStartsWithLabel(ip.area, n, label)) {
                line = n;
                break;
            }
            if (n == last) {
                break;
            }
        }
        if (line == 0) {
            ReportError(state, "Jump to undeclared label " + std::string(label));
            return;
        }
    } else {
        std::int64_t target64 = static_cast<std::int64_t>(target.integer) + (relative ? ip.currentLine : 0);
        if (target64 < 1 || target64 > kQvpLastLine) {
            ReportError(state, "Jump out of QVP area");
            return;
        }
        line = static_cast<int>(target64);
    }
    ip.currentLine = line;
    cx.flow = Flow::Jump;
}

bool Equal(Words& words, int a, int b, bool textual) {
    if (textual) {
        return words.Text(a) == words.Text(b);
    }
    return words.Number(a) == words.Number(b);
}

void IfStatement(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    Words words(state, args);
    for (;;) {
        if (args.count < 3) {
            ReportError(state, "Invalid condition");
            return;
        }
        const std::string& op = args.word[2].text;
        bool textual = IsTextWord(args.word[1].text) || IsTextWord(args.word[3].text);
        int order = 0;  // <0, 0, >0
        if (textual) {
            int c = words.Text(1).compare(words.Text(3));
            order = c < 0 ? -1 : c > 0 ? 1 : 0;
        } else {
            double a = args.word[1].value;
            double b = args.word[3].value;
            order = a < b ? -1 : a > b ? 1 : a == b ? 0 : 2;  // 2: unordered
        }
        bool result = false;
        bool in = false;
        if (op == "<") {
            result = order == -1;
        } else if (op == ">") {
            result = order == 1;
        } else if (op == "<=") {
            result = order == -1 || order == 0;
        } else if (op == ">=") {
            result = order == 1 || order == 0;
        } else if (op == "==") {
            result = order == 0;
        } else if (op == "!=") {
            result = order != 0;
        } else if (op == "in") {
            result = order == 0;
            in = true;
        } else {
            ReportError(state, "Invalid condition");
            return;
        }
        if (ip.errorFlag) {
            return;
        }
        if (result) {
            ip.ifState = IfState::True;
            return;
        }
        ip.ifState = IfState::False;
        if (args.count >= 4 && args.word[4].text == "or") {
            RemoveWords(args, 1, 4);
            continue;
        }
        if (in && args.count >= 4) {
            RemoveWords(args, 3, 1);
            continue;
        }
        cx.flow = Flow::SkipToElse;
        return;
    }
}

void OnStatement(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    Words words(state, args);
    for (;;) {
        if (args.count < 3) {
            ReportError(state, "Invalid condition");
            return;
        }
        bool textual = IsTextWord(args.word[1].text) || IsTextWord(args.word[2].text);
        bool equal = Equal(words, 1, 2, textual);
        if (ip.errorFlag) {
            return;
        }
        if (equal) {
            Jump(state, cx, args.word[3], true);
            return;
        }
        if (args.count > 3) {
            RemoveWords(args, 2, 2);
            continue;
        }
        cx.flow = Flow::EndLine;
        return;
    }
}

void CallStatement(ScriptState& state, Context& cx, bool isCall) {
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

void RestoreFrameLines(Interpreter& ip, CallFrame& frame) {
    if (!frame.savedLines) {
        return;
    }
    const char* copy = frame.savedLines->data();
    for (int n = frame.startLine; n <= kQvpLastLine; ++n) {
        std::memcpy(ip.area.lines[n].data(), copy + static_cast<std::size_t>(n - (frame.startLine - 1)) * 128,
                    128);
        ++ip.area.versions[n];
    }
    ip.programName.assign(copy + 1, static_cast<std::uint8_t>(copy[0]) & 0x7F);
    frame.savedLines.reset();
}

void RetStatement(ScriptState& state, Context& cx) {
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
    cx.flow = Flow::Jump;
}

void RunStatement(ScriptState& state, Context& cx) {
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

void StopStatement(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    Words words(state, ip.arguments);
    std::string text;
    if (words.Word(1) == "null") {
        ip.suppressIdleScript = true;
        text = words.TextFrom(2);
    } else {
        text = words.TextFrom(1);
    }
    if (!text.empty()) {
        ip.stopText = text;
        ip.keepCommandLine = true;
        if (state.shell != nullptr) {
            state.shell->SetCommandLine(text);
        }
    }
    cx.flow = Flow::EndRun;
}

void QuitStatement(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    CloseOpenFiles(state);
    if (state.values.Switch(kHideOpenDrawing) != 0 && ip.hooks.restoreDrawingFile) {
        ip.hooks.restoreDrawingFile(state);
    }
    if (ip.hooks.closeScriptDialog) {
        ip.hooks.closeScriptDialog(state);
    }
    ip.quitRequested = true;
    cx.flow = Flow::Quit;
}

void CompileStatement(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    Words words(state, ip.arguments);
    std::string name = words.TextFrom(1);
    int lines = 0;
    if (!CompileProgram(state, name, lines)) {
        ReportError(state, "Can't compiled " + name);
        return;
    }
    ShowInformationBox(state, std::to_string(lines) + " lines compiled in " + name);
    cx.flow = Flow::EndRun;
}

void ExecuteArguments(ScriptState& state, Context& cx);

void ElseStatement(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    switch (ip.ifState) {
        case IfState::None:
            ReportError(state, "else without if");
            return;
        case IfState::True:
            cx.flow = Flow::EndLine;
            return;
        case IfState::False:
            ip.ifState = IfState::None;
            if (ip.arguments.count >= 1) {
                RemoveWords(ip.arguments, 0, 1);
                const std::string& first = ip.arguments.word[0].text;
                if (!first.empty() && first.front() == '/') {
                    cx.flow = Flow::EndLine;  // the rest of the line is a comment
                } else if (first.empty() || first.front() != '@') {
                    ExecuteArguments(state, cx);
                }
            }
            return;
    }
}

void ExecuteControl(ScriptState& state, Context& cx, Control control) {
    Interpreter& ip = state.interpreter;
    switch (control) {
        case Control::If:
            IfStatement(state, cx);
            break;
        case Control::Else:
            ElseStatement(state, cx);
            break;
        case Control::On:
            OnStatement(state, cx);
            break;
        case Control::Jmp:
            Jump(state, cx, ip.arguments.count >= 1 ? ip.arguments.word[1] : Argument{}, false);
            break;
        case Control::Jmpr:
            Jump(state, cx, ip.arguments.count >= 1 ? ip.arguments.word[1] : Argument{}, true);
            break;
        case Control::Call:
            CallStatement(state, cx, true);
            break;
        case Control::Jsr:
            CallStatement(state, cx, false);
            break;
        case Control::Ret:
            RetStatement(state, cx);
            break;
        case Control::Run:
            RunStatement(state, cx);
            break;
        case Control::Stop:
            StopStatement(state, cx);
            break;
        case Control::Null:
            ResetInterpreter(state);
            ip.savedModes.dragPreview = false;
            ip.savedModes.pickModeEntered = false;
            ip.savedModes.pickButtonMode = 0;
            break;
        case Control::End:
            if (ip.hooks.saveDrawing) {
                ip.hooks.saveDrawing(state);
            }
            QuitStatement(state, cx);
            break;
        case Control::Quit:
            QuitStatement(state, cx);
            break;
        case Control::Compile:
            CompileStatement(state, cx);
            break;
        case Control::None:
            break;
    }
}

// Dispatches the split statement in ip.arguments by its words (used where the words changed).
void ExecuteArguments(ScriptState& state, Context& cx) {
    Interpreter& ip = state.interpreter;
    Arguments& args = ip.arguments;
    if (args.count >= 1 && !args.word[1].text.empty() && args.word[1].text.back() == '=' &&
        args.word[1].form != WordForm::Quoted) {
        ExecuteAssignment(state, args);
        return;
    }
    const std::string& word0 = args.word[0].text;
    Control control = args.word[0].form == WordForm::Quoted ? Control::None : ControlOf(word0);
    if (control != Control::None) {
        ExecuteControl(state, cx, control);
        return;
    }
    auto it = ip.table.commands.find(word0);
    if (it == ip.table.commands.end()) {
        if (!ip.typedCommandWord.empty() && word0 == ip.typedCommandWord) {
            // A typed word that names no program, alias or statement: the run ends as at a stop
            // (a user's slip, not a fault of a program), and the command line says so.
            ip.unknownTypedWord = word0;
            cx.flow = Flow::EndRun;
            return;
        }
        ReportError(state, "Unknown command " + word0);
        return;
    }
    Words words(state, args);
    it->second(state, words);
}

void LoadArguments(Interpreter& ip, const CachedStatement& st) {
    Arguments& args = ip.arguments;
    const std::size_t n = st.words.size();
    for (std::size_t i = 0; i < n; ++i) {
        args.word[i] = st.words[i];
    }
    args.count = static_cast<int>(n) - 1;
}

// A fault of the platform inside a command: the window's own error box, then the run ends as after
// an error.
void ReportFault(ScriptState& state, const char* what) {
    ShowErrorBox(state, what);
    state.interpreter.errorFlag = true;
}

bool IsYieldOn(ScriptState& state) {
    return state.values.Switch(kYieldBeforeLine) != 0;
}

// The statement loop over the QVP area until the run ends.
RunEnd ExecuteProgram(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    for (;;) {
        // Line fetch.
        const CachedLine& line = FetchCachedLine(ip, ip.currentLine);
        const bool compiled = ip.area.Compiled(ip.currentLine);
        ip.statementNumber = 0;
        ip.ifState = IfState::None;
        if (ip.firstProgramLine) {
            ip.firstProgramLine = false;
            if (!line.bang && !ip.menusDisabled) {
                ip.menusDisabled = true;
                if (state.shell != nullptr) {
                    state.shell->EnableMenus(false);
                }
            }
        }
        if (IsYieldOn(state)) {
            if (ip.hooks.dialogTimeoutCheck) {
                ip.hooks.dialogTimeoutCheck(state);
            }
            if (state.host != nullptr) {
                state.host->ProcessMessages();
            }
            if (ip.stopRequest) {
                return RunEnd::Stopped;
            }
        }
        Context cx;
        bool skipToElse = false;
        const std::size_t count = line.statements.size();
        for (std::size_t i = 0; i < count; ++i) {
            const CachedStatement& st = line.statements[i];
            ++ip.statementNumber;
            if (skipToElse) {
                if (!st.isElse && st.kind != StatementKind::EndOfLine) {
                    continue;
                }
                skipToElse = false;
            }
            ip.currentStatement.assign(line.text, st.start, st.length);
            if (!compiled && state.values.Switch(kStepMode) != 0) {
                StepWait(state);
                if (ip.stopRequest) {
                    return RunEnd::Stopped;
                }
            }
            if (st.kind == StatementKind::EndOfLine) {
                break;
            }
            if (st.kind == StatementKind::Label) {
                continue;
            }
            LoadArguments(ip, st);
            cx.flow = Flow::Next;
            try {
                EvaluateWords(state, ip.arguments);
                if (!ip.errorFlag) {
                    switch (st.kind) {
                        case StatementKind::Assignment:
                            ExecuteAssignment(state, ip.arguments);
                            break;
                        case StatementKind::Control:
                            ExecuteControl(state, cx, st.control);
                            break;
                        case StatementKind::Command: {
                            Words words(state, ip.arguments);
                            (*st.handler)(state, words);
                            break;
                        }
                        default:
                            // A word registered after the line was cached is found here.
                            ExecuteArguments(state, cx);
                            break;
                    }
                }
            } catch (const std::exception& fault) {
                ReportFault(state, fault.what());
            } catch (...) {
                ReportFault(state, "Fault in a command");
            }
            // End of statement.
            if (ip.errorFlag) {
                ResetInterpreter(state);
                return RunEnd::Error;
            }
            // A statement that waited for typed input ends the run on a stop request.
            if (ip.endRunOnStop) {
                ip.endRunOnStop = false;
                if (ip.stopRequest) {
                    return RunEnd::Stopped;
                }
            }
            if (cx.flow == Flow::Next) {
                continue;
            }
            if (cx.flow == Flow::SkipToElse) {
                skipToElse = true;
                continue;
            }
            if (cx.flow == Flow::EndLine) {
                break;
            }
            if (cx.flow == Flow::EndRun) {
                return RunEnd::Normal;
            }
            if (cx.flow == Flow::Quit) {
                return RunEnd::Quit;
            }
            break;  // Flow::Jump: the current line is the target
        }
        if (cx.flow == Flow::Jump) {
            continue;
        }
        if (ip.currentLine >= kQvpLastLine) {
            ReportError(state, "End of QVP area");
            ResetInterpreter(state);
            return RunEnd::Error;
        }
        ++ip.currentLine;
    }
}

// Steps 2 to 4 of the start of a run (a new run, also the idle script within the same call).
void BeginRun(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    ip.savedModes = ip.modes;
    ip.modes.dragPreview = false;
    ip.stopRequest = false;
    ip.errorFlag = false;
    state.values.Switch(kYieldBeforeLine) = 1;
    ip.currentLine = 1;
    state.store.currentEntity = nullptr;
    ip.random.seed(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    for (ParameterSlot& slot : ip.slots) {
        slot.number = 0;
        slot.text.clear();
    }
    StartProgram(state);
}

void RestoreWindowModes(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    WindowModes& modes = ip.modes;
    const WindowModes& saved = ip.savedModes;
    modes.dragPreview = saved.dragPreview;
    modes.dragPreviewKind = saved.dragPreviewKind;
    modes.pickModeEntered = saved.pickModeEntered;
    bool anyFilter = false;
    for (bool f : modes.classFilters) {
        anyFilter = anyFilter || f;
    }
    if (!anyFilter) {
        modes.classFilters = saved.classFilters;
    }
    if (saved.removeMode) {
        modes.removeMode = true;
    }
    modes.pickButtonMode = saved.pickButtonMode;
    if (ip.hooks.selectionFieldChanged) {
        ip.hooks.selectionFieldChanged(state);
    }
}

}  // namespace

void StartProgram(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    state.values.Switch(kNormUpperCase) = 1;
    state.values.Switch(kKeepNoSingleEntity) = 0;
    state.values.Integer(kNumberFormat) = -1;
    ip.callStack.clear();
    ip.ifState = IfState::None;
    ip.selectPropertySwitch = false;
    ip.modes.classFilters.fill(false);
    ip.modes.removeMode = false;
    if (!ip.immediateRefresh) {
        ip.immediateRefresh = true;
        RefreshStalePanels(state);
    }
    ip.firstProgramLine = true;
    state.input.lastPointInThisRun = false;
}

void ReportError(ScriptState& state, const std::string& text) {
    Interpreter& ip = state.interpreter;
    if (state.shell != nullptr) {
        state.shell->SetStatusText(ip.programName);
    }
    // The error box beeps when switch 24 is on.
    ShowErrorBox(state, text + "\r\non QVP line " + std::to_string(ip.currentLine) + ":" +
                            std::to_string(ip.statementNumber));
    ip.errorFlag = true;
}

void Run(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    ip.running = true;
    state.startupDone = false;
    // What the run draws is never drawn under the inverting cursor: it comes back while the run
    // waits for input and when the run ends.
    if (state.input.hooks.hideFeedback) {
        state.input.hooks.hideFeedback(state);
    }
    if (ip.hooks.runStateChanged) {
        ip.hooks.runStateChanged(state);
    }
    const bool idleAtStart = ip.idleScriptRunning;
    state.input.baseLevel = state.input.level;
    ip.keepCommandLine = false;
    for (;;) {
        BeginRun(state);
        RunEnd end = ExecuteProgram(state);
        if (end == RunEnd::Error) {
            ip.lastRunFailed = true;
        }
        ip.callStack.clear();
        if (end == RunEnd::Quit) {
            // The program ends at once: no idle script, no end-of-command processing.
            ip.running = false;
            ip.idleScriptRunning = false;
            if (ip.hooks.quitProgram) {
                ip.hooks.quitProgram(state);
            }
            return;
        }
        CloseOpenFiles(state);
        if (end == RunEnd::Normal) {
            RestoreWindowModes(state);
        } else if (ip.hooks.closeScriptDialog) {
            ip.hooks.closeScriptDialog(state);
        }
        if (state.values.Switch(kStepMode) != 0) {
            SetSystemValue(state.values, kStepMode, 0);
        }
        state.values.Switch(kAskExistingBlocks) = 1;
        state.values.Switch(kKeysOnlyWhilePending) = 0;
        if (!ip.idleScriptRunning && !ip.suppressIdleScript &&
            LoadProgram(state, std::string(kIdleScript) + ".QVP", 1)) {
            ip.idleScriptRunning = true;
            continue;
        }
        break;
    }
    if (state.values.hooks != nullptr) {
        state.values.hooks->ShowCursor();
    }
    ip.running = false;
    if (ip.hooks.runStateChanged) {
        ip.hooks.runStateChanged(state);
    }
    if (ip.menusDisabled) {
        ip.menusDisabled = false;
        if (state.shell != nullptr) {
            state.shell->EnableMenus(true);
        }
    }
    if (!idleAtStart) {
        EndOfCommand(state);
    }
    ip.idleScriptRunning = false;
    ip.suppressIdleScript = false;
    ip.errorFlag = false;  // lastRunFailed keeps the outcome; errors outside a run report again
    state.startupDone = true;
}

bool IsControlWord(const std::string& word) {
    return ControlOf(word) != Control::None;
}

bool RunByName(ScriptState& state, const std::string& name) {
    if (state.interpreter.running) {
        return false;
    }
    if (!LoadProgram(state, name + ".QVP", 1)) {
        return false;
    }
    Run(state);
    return true;
}

bool RunMenuLine(ScriptState& state, const std::string& file, int n) {
    if (state.interpreter.running) {
        return false;
    }
    if (!LoadLine(state, file, n)) {
        return false;
    }
    Run(state);
    return true;
}

void RequestStop(ScriptState& state) {
    state.interpreter.stopRequest = true;
}

void ResetInterpreter(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    CancelAllInput(state);
    if (ip.hooks.removeTemporaryMarks) {
        ip.hooks.removeTemporaryMarks(state);
    }
    if (state.shell != nullptr) {
        state.shell->SetStatusText("");
    }
    EndOfCommand(state);
    ip.stepRelease = true;
}

void EndOfCommand(ScriptState& state) {
    Interpreter& ip = state.interpreter;
    PopInputLevel(state);
    if (state.shell != nullptr) {
        state.shell->SetPrompt("");
        if (!ip.keepCommandLine) {
            state.shell->SetCommandLine("");
        }
    }
    if (ip.hooks.autosave) {
        ip.hooks.autosave(state);
    }
    if (ip.hooks.dialogTimeoutCheck) {
        ip.hooks.dialogTimeoutCheck(state);
    }
    if (state.input.level > 0) {
        ResumeInput(state);
        return;
    }
    if (ip.running) {
        return;
    }
    if (!ip.idleScriptRunning && !ip.suppressIdleScript) {
        ip.idleScriptRunning = true;
        RunByName(state, kIdleScript);
        ip.idleScriptRunning = false;
    }
    if (ip.hooks.drawingSettled) {
        ip.hooks.drawingSettled(state);
    }
    if (state.shell != nullptr) {
        state.shell->SetStatusText(Message(state, kIdleStatusMessage));
    }
    if (state.values.Switch(kSounds) != 0 && ip.hooks.playSound) {
        ip.hooks.playSound(state, kCommandDoneSound);
    }
}

}  // namespace planorex
