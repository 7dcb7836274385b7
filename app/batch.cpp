// The headless run: planorex --batch [OPTIONS] PROGRAM [ARGS...] builds a program object on the
// headless host, loads PROGRAM at line 1 and runs it instead of the start-up script. Message boxes
// go to standard output; lines of standard input are what the user types on the command line.
#include "app/batch.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/drawing_file.h"
#include "core/file_names.h"
#include "core/shell.h"
#include "core/texts_file.h"
#include "platform/codepage1250.h"
#include "platform/file_layer.h"
#include "platform/headless_host.h"
#include "platform/raster_canvas.h"
#include "render/headless_area.h"
#include "script/command_line.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/menus.h"
#include "script/program_files.h"
#include "script/screen_texts.h"
#include "ui/headless_shell.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"
#include "ui/window_language.h"

namespace planorex {

namespace {

struct BatchOptions {
    std::string directory = PLANOREX_DATA_DIR;
    std::string textsFile;
    int canvasWidth = kHeadlessAreaWidth;
    int canvasHeight = kHeadlessAreaHeight;
    std::string program;
    std::vector<std::string> arguments;
    unsigned maxSeconds = 0;  // 0: no limit
    bool typed = false;       // after the program, the rest of standard input is typed commands
};

// Exit statuses of a run that was stopped from outside, as shells report a process ended by the
// signal (128 + its number), and as timeout(1) reports a time limit.
constexpr int kExitTimeLimit = 124;

// The termination signal that arrived (SIGALRM for the time limit); the run is stopped at its next
// look at the messages, as Escape stops it in the window, so that its files are closed.
volatile std::sig_atomic_t stopSignal = 0;

// A run that does not look at its messages (switch 1 off, or one statement that never ends) is ended
// without closing its files this long after the stop was asked for.
constexpr unsigned kStopGraceSeconds = 5;

int StoppedExitStatus() {
    return stopSignal == SIGALRM ? kExitTimeLimit : 128 + stopSignal;
}

void NoteStopSignal(int signal) {
    if (stopSignal != 0) {
        if (signal == SIGALRM || signal == stopSignal) {
            _exit(StoppedExitStatus());
        }
        return;
    }
    stopSignal = signal;
    alarm(kStopGraceSeconds);
}

// Without SA_RESTART, so that a signal also ends a wait for a line of standard input.
void CatchStopSignals(unsigned maxSeconds) {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGALRM, &action, nullptr);
    if (maxSeconds > 0) {
        alarm(maxSeconds);
    }
}

// The records of a large drawing are a million small blocks: the run ends without handing them back
// one by one, and the system takes the memory whole. The state stays reachable from here, so that
// leak checkers see no leak.
ProgramState* volatile stateLeftAtExit = nullptr;

void LeaveStateToTheSystem(std::unique_ptr<ProgramState>& state) {
    stateLeftAtExit = state.release();
}

// The shell of a batch run: a message box prints its text (UTF-8) and takes its default answer.
class BatchShell : public HeadlessShell {
  public:
    int ShowMessageBox(const MessageBoxRequest& request) override {
        shownMessages.push_back(request.text);
        if (request.kind == MessageKind::Error) {
            errorShown = true;
        }
        std::string text;
        for (char c : request.text) {
            if (c != '\r') {
                text += c;
            }
        }
        text = Cp1250ToUtf8(text);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        return request.defaultButton;
    }
    // With --typed the run is a transcript: every prompt the command line shows prints as a line
    // "> prompt", and a script dialog prints its caption, labels and buttons.
    void SetPrompt(const std::string& text) override {
        HeadlessShell::SetPrompt(text);
        if (transcript && !text.empty()) {
            PrintLine("> " + text);
        }
    }
    bool ShowScriptDialog(bool modal) override {
        if (transcript && state != nullptr) {
            const ScriptDialogState& dialog = state->menus.dialog;
            PrintLine("[" + dialog.caption + "]");
            std::string buttons;
            for (const DialogControlState& control : dialog.controls) {
                if (!control.visible) {
                    continue;
                }
                if (control.type == DialogControlType::Label && !control.caption.empty()) {
                    PrintLine("  " + control.caption);
                } else if (control.type == DialogControlType::Button) {
                    buttons += (buttons.empty() ? "  [" : " [") + control.caption + "]";
                }
            }
            if (!buttons.empty()) {
                PrintLine(buttons);
            }
        }
        return HeadlessShell::ShowScriptDialog(modal);
    }
    bool transcript = false;
    // An error box was shown: something the user had to be told went wrong, so the run failed
    // even where the program went on (a failed import, a save that could not be made).
    bool errorShown = false;

  private:
    static void PrintLine(const std::string& text) {
        const std::string line = Cp1250ToUtf8(text);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

void Usage() {
    std::fprintf(
        stderr,
        "usage: planorex --batch [--dir DIR] [--texts FILE] [--canvas WxH] [--max-seconds N] [--typed] "
        "PROGRAM [ARGS...]\n");
}

bool ParseCanvas(const char* text, int& width, int& height) {
    char tail = 0;
    return std::sscanf(text, "%dx%d%c", &width, &height, &tail) == 2 && width > 0 && height > 0;
}

bool ParseOptions(int argc, char** argv, BatchOptions& options) {
    int i = 1;
    for (; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--batch") == 0) {
            continue;
        }
        if (std::strncmp(arg, "--", 2) != 0) {
            break;
        }
        bool hasValue = i + 1 < argc;
        if (std::strcmp(arg, "--dir") == 0 && hasValue) {
            options.directory = argv[++i];
        } else if (std::strcmp(arg, "--typed") == 0) {
            options.typed = true;
        } else if (std::strcmp(arg, "--texts") == 0 && hasValue) {
            options.textsFile = argv[++i];
        } else if (std::strcmp(arg, "--max-seconds") == 0 && hasValue) {
            char* end = nullptr;
            const long seconds = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != 0 || seconds <= 0 || seconds > 86400 * 365) {
                std::fprintf(stderr, "planorex: --max-seconds wants a number of seconds above 0\n");
                return false;
            }
            options.maxSeconds = static_cast<unsigned>(seconds);
        } else if (std::strcmp(arg, "--canvas") == 0 && hasValue) {
            if (!ParseCanvas(argv[++i], options.canvasWidth, options.canvasHeight)) {
                std::fprintf(stderr, "planorex: --canvas wants WIDTHxHEIGHT\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "planorex: unknown option %s\n", arg);
            return false;
        }
    }
    if (i >= argc) {
        return false;
    }
    options.program = argv[i++];
    for (; i < argc; ++i) {
        options.arguments.emplace_back(argv[i]);
    }
    return true;
}

std::string AbsoluteHostPath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

std::string ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? AbsoluteHostPath(argv0) : self.string();
}

// PROGRAM as the loader wants it: a host path in stored form, a bare name against the program
// directory; a name without an extension gets .QVP.
std::string ProgramName(const std::string& program) {
    std::string name =
        program.find('/') != std::string::npos ? StoredName(AbsoluteHostPath(program)) : program;
    std::size_t mark = name.find_last_of("\\:.");
    if (mark == std::string::npos || name[mark] != '.') {
        name += ".QVP";
    }
    return name;
}

}  // namespace

int RunBatch(int argc, char** argv) {
    BatchOptions options;
    if (!ParseOptions(argc, argv, options)) {
        Usage();
        return 2;
    }
    HeadlessHost host;
    BatchShell shell;
    auto state = std::make_unique<ProgramState>();
    state->host = &host;
    state->shell = &shell;
    ResetSystemValues(state->values, &shell);
    shell.state = state.get();
    shell.transcript = options.typed;
    InstallProgramParts(*state);
    ConnectHeadlessInput(*state);
    if (!options.typed) {
        // Once the program has ended nothing can step through the undo history any more, so the
        // drawing is not noted then: the image of a large drawing takes as much fresh memory as the
        // drawing itself, which is most of the cost of a run that imports or opens one.
        std::function<void(ScriptState&)> note = std::move(state->interpreter.hooks.drawingSettled);
        state->interpreter.hooks.drawingSettled = [note](ScriptState& s) {
            if (note && s.interpreter.running) {
                note(s);
            }
        };
    }

    std::string directory = StoredName(AbsoluteHostPath(options.directory));
    if (directory.empty() || directory.back() != '\\') {
        directory += '\\';
    }
    state->programDirectory = directory;
    // Under a Czech locale the Czech texts in cs beside the English ones, as the window reads them.
    const std::string czechTexts = directory + "cs\\QV.QVT";
    if (options.textsFile.empty() && CzechLocale() && FileExists(czechTexts)) {
        ReadTextsFrom(*state, czechTexts);
    } else if (options.textsFile.empty()) {
        ReadTexts(*state);
    } else {
        ReadTextsFrom(*state, StoredName(AbsoluteHostPath(options.textsFile)));
    }
    // ... and the texts the delivered programs show (cs\PROMPTS.TXT).
    LoadScreenTexts(*state);

    // The drawing area: a raster canvas, shown from the start.
    RasterCanvas drawingArea;
    if (!ShowHeadlessDrawingArea(*state, drawingArea, options.canvasWidth, options.canvasHeight)) {
        std::fprintf(stderr, "planorex: cannot make a %dx%d drawing area\n", options.canvasWidth,
                     options.canvasHeight);
        return 2;
    }

    std::string name = ProgramName(options.program);
    // Parameter 0 is the program's own path, as on the desktop; a script finds itself by `name qvp`.
    state->parameters.clear();
    state->parameters.push_back(StoredName(ExecutablePath(argv[0])));
    // The arguments after it are typed on the host: a host path among them becomes a stored name,
    // so that a script can open, load or save what it names.
    for (const std::string& arg : options.arguments) {
        state->parameters.push_back(StoredParameter(arg));
    }

    Interpreter& ip = state->interpreter;
    InstallDrawingFileHooks(*state);
    host.readStdin = true;
    ProgramState* program = state.get();
    host.onTypedLine = [program, &shell](const std::string& typed) {
        std::string line = Utf8ToCp1250(typed);
        Interpreter& interp = program->interpreter;
        if (interp.stepWaiting) {
            // An empty line goes on to the next statement; any other text is watched.
            if (line.empty()) {
                ReleaseStep(*program);
            } else {
                shell.SetCommandLine(line);
                if (interp.hooks.stepWatchEnter) {
                    interp.hooks.stepWatchEnter(*program);
                }
            }
        } else if (interp.hooks.typedLine) {
            interp.hooks.typedLine(*program, line);
        } else {
            shell.SetCommandLine(line);
        }
    };
    host.onEscape = [program]() {
        Interpreter& interp = program->interpreter;
        if (interp.hooks.escape) {
            interp.hooks.escape(*program);
        } else if (interp.running) {
            RequestStop(*program);
        }
    };

    host.onPoll = [program]() {
        if (stopSignal == 0) {
            return false;
        }
        if (program->interpreter.running) {
            RequestStop(*program);
        }
        return true;
    };

    if (!LoadProgram(*state, name, 1)) {
        std::fprintf(stderr, "planorex: cannot load %s\n", options.program.c_str());
        return 2;
    }
    if (!options.typed) {
        // Nothing is typed after the program: the drawing it leaves behind is noted for an undo
        // history that no command will use (a drawing of a million entities is copied whole), so
        // only the moments within the run are noted, when an input request begins.
        auto settled = std::move(ip.hooks.drawingSettled);
        ip.hooks.drawingSettled = [settled](ScriptState& s) {
            if (s.interpreter.running && settled) {
                settled(s);
            }
        };
    }
    CatchStopSignals(options.maxSeconds);
    ip.lastRunFailed = false;
    Run(*state);
    // With --typed the lines left on standard input are typed on the command line one after
    // another, with nothing pending: program names, aliases and statements, as a user types them.
    std::string typedLine;
    while (stopSignal == 0 && options.typed && !ip.quitRequested && !host.inputEnded &&
           std::getline(std::cin, typedLine)) {
        if (!typedLine.empty() && typedLine.back() == '\r') {
            typedLine.pop_back();
        }
        host.onTypedLine(typedLine);
    }
    if (stopSignal != 0) {
        std::fflush(stdout);
        if (stopSignal == SIGALRM) {
            std::fprintf(stderr, "planorex: stopped after %u seconds\n", options.maxSeconds);
        } else {
            std::fprintf(stderr, "planorex: stopped by signal %d\n", static_cast<int>(stopSignal));
        }
        LeaveStateToTheSystem(state);
        return StoppedExitStatus();
    }
    if (ip.quitRequested) {
        const bool failed = ip.lastRunFailed || shell.errorShown;
        LeaveStateToTheSystem(state);
        return failed ? 1 : 0;
    }
    std::string commandLine = shell.CommandLine();
    if (!commandLine.empty()) {
        commandLine = Cp1250ToUtf8(commandLine);
        std::fwrite(commandLine.data(), 1, commandLine.size(), stdout);
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    const bool failed = ip.lastRunFailed || shell.errorShown;
    LeaveStateToTheSystem(state);
    return failed ? 1 : 0;
}

}  // namespace planorex
