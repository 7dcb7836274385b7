// The fresh program of one fuzz input and the scratch directory it reads from.
#include "fuzz/fuzz_program.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/texts_file.h"
#include "platform/file_layer.h"
#include "render/fonts.h"
#include "render/headless_area.h"
#include "render/raster_strokes.h"
#include "script/command_line.h"
#include "script/command_table.h"
#include "script/words.h"
#include "ui/program_setup.h"

namespace planorex::fuzz {

namespace {

// A small drawing area keeps the redraw of each input short; it still clips and culls as a
// large one does.
constexpr int kAreaWidth = 40;
constexpr int kAreaHeight = 30;

void RemoveScratchDirectory() {
    std::error_code error;
    std::filesystem::remove_all(ScratchDirectory(), error);
}

// The delivered texts and fonts, read once a process.
struct DeliveredFiles {
    Texts texts;
    FontSet fonts;
};

const DeliveredFiles& Delivered() {
    static const DeliveredFiles files = [] {
        DeliveredFiles loaded;
        const std::string dataDirectory = StoredName(PLANOREX_DATA_DIR) + "\\";
        ProgramState reader;
        ReadTextsFrom(reader, dataDirectory + "QV.QVT");
        loaded.texts = reader.texts;
        for (int n = 0; n < kFontSlotCount; ++n) {
            LoadFont(loaded.fonts, dataDirectory, n);
        }
        return loaded;
    }();
    return files;
}

// What the drawing builds for a canvas width and keeps (the line tables of the canvas and of the
// screen strokes) costs more than most inputs: one canvas and one set of stroke tables go from input
// to input. The canvas is emptied and sized anew, so no pixel of an input stays for the next.
struct ReusedParts {
    RasterCanvas canvas;
    ExtendedLineTables lineTables;
};

ReusedParts& Reused() {
    static ReusedParts parts;
    return parts;
}

}  // namespace

const std::string& ScratchDirectory() {
    static const std::string directory = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/planorex_fuzz_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("planorex fuzz: scratch directory");
            std::abort();
        }
        return pattern + "/";
    }();
    static const bool removedAtExit = std::atexit(RemoveScratchDirectory) == 0;
    (void)removedAtExit;
    return directory;
}

FuzzProgram::FuzzProgram(bool withFonts)
    : program(std::make_unique<ProgramState>()), state(*program), canvas(Reused().canvas) {
    const DeliveredFiles& delivered = Delivered();
    state.host = &host;
    state.shell = &shell;
    shell.printMessages = false;
    ResetSystemValues(state.values, &shell);
    shell.state = &state;
    InstallProgramParts(state);
    ConnectHeadlessInput(state);
    state.programDirectory = StoredName(ScratchDirectory());
    state.texts = delivered.texts;
    if (withFonts) {
        state.fonts.slots = delivered.fonts.slots;
        state.fonts.loadedMask = delivered.fonts.loadedMask;
    }
    std::swap(state.output.lineTables, Reused().lineTables);
    canvas.Resize(0, 0);
    if (!ShowHeadlessDrawingArea(state, canvas, kAreaWidth, kAreaHeight)) {
        std::abort();
    }
}

FuzzProgram::~FuzzProgram() {
    std::swap(state.output.lineTables, Reused().lineTables);
}

void FuzzProgram::WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    std::FILE* file = std::fopen((ScratchDirectory() + name).c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
        std::perror("planorex fuzz: writing the input");
        std::abort();
    }
}

void FuzzProgram::Run(const std::string& statement) {
    Arguments args;
    SplitStatement(state, statement, args);
    Words words(state, args);
    auto it = state.interpreter.table.commands.find(args.word[0].text);
    if (it == state.interpreter.table.commands.end()) {
        std::fprintf(stderr, "planorex fuzz: no word %s\n", args.word[0].text.c_str());
        std::abort();
    }
    it->second(state, words);
}

}  // namespace planorex::fuzz
