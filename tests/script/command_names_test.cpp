// Typed command names: the command list and its aliases, Tab completion, and a typed word that is
// no program, alias or statement.
#include "script/command_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../locale_for_test.h"
#include "interpreter_fixture.h"
#include "script/command_line.h"

namespace planorex {
namespace {


TEST(CommandList, NamesAliasesAndDescriptions) {
    const std::vector<CommandEntry> list = ParseCommandList(
        "/ Draw\r\nline  L,Ln  Lines from point to point\r\n\r\nNEW - New drawing\nZALL ZA\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "LINE");
    EXPECT_EQ(list[0].aliases, (std::vector<std::string>{"L", "LN"}));
    EXPECT_EQ(list[0].description, "Lines from point to point");
    EXPECT_TRUE(list[1].aliases.empty());
    EXPECT_EQ(list[1].description, "New drawing");
    EXPECT_EQ(list[2].aliases, (std::vector<std::string>{"ZA"}));
    EXPECT_EQ(list[2].description, "");
    EXPECT_EQ(AliasTarget(list, "l"), "LINE");
    EXPECT_EQ(AliasTarget(list, "ln"), "LINE");
    EXPECT_EQ(AliasTarget(list, "Za"), "ZALL");
    EXPECT_EQ(AliasTarget(list, "LINE"), "");  // a name is no alias of itself
    EXPECT_EQ(AliasTarget(list, "-"), "");
}

TEST(CommandList, TabCompletesToWhatTheMatchesShare) {
    const std::vector<std::string> names = {"LAYER", "LAYEROFF", "LINE", "PLINE", "ZALL"};
    struct Case {
        std::string typed;
        std::string completed;
        std::size_t matches;
    };
    const Case cases[] = {
        {"li", "LINE", 1},            // one match: the whole name
        {"la", "LAYER", 2},           // two: the part they share
        {"LAYER", "LAYER", 2},        // nothing more to add
        {"z", "ZALL", 1},             //
        {"q", "q", 0},                // no match: unchanged
        {"", "", 0},                  // nothing typed
        {"line 0 0", "line 0 0", 0},  // a statement with words is not completed
    };
    for (const Case& c : cases) {
        std::vector<std::string> matches;
        EXPECT_EQ(CompleteCommandName(names, c.typed, matches), c.completed) << c.typed;
        EXPECT_EQ(matches.size(), c.matches) << c.typed;
    }
}

struct TypedProgram : InterpreterProgram {
    TypedProgram() {
        WriteFile("COMMANDS.TXT", {"LINE L Lines", "ZALL ZA Zoom all"});
        WriteFile("LINE.QVP", {"B = B + 1", "stop"});
        WriteFile("LAYER.QVP", {"stop"});
        // The delivered COMMAND: it runs the typed line as statements.
        std::filesystem::copy_file(std::filesystem::path(PLANOREX_DATA_DIR) / "COMMAND.QVP",
                                   folder / "COMMAND.QVP");
    }
    double Letter(char c) { return ip.letters[static_cast<std::size_t>(c)]; }
};

TEST(TypedCommands, AnAliasRunsItsProgram) {
    TypedProgram p;
    TypedLineEntered(p.state, "l");
    TypedLineEntered(p.state, "L");
    EXPECT_EQ(p.Letter('B'), 2);
    // Enter on the empty line repeats the alias.
    TypedLineEntered(p.state, "");
    EXPECT_EQ(p.Letter('B'), 3);
}

TEST(TypedCommands, AnUnknownWordIsOneLineOnThePromptAndNoBox) {
    LocaleForTest english("C.UTF-8");
    TypedProgram p;
    TypedLineEntered(p.state, "xyz 1 2");
    EXPECT_EQ(p.shell.prompt, "Unknown command: xyz \x97 type HELP");
    EXPECT_EQ(p.shell.commandLine, "");
    EXPECT_EQ(p.Messages(), "");
    EXPECT_FALSE(p.ip.lastRunFailed);
    // A typed statement still runs, and a fault inside it is still an error box.
    TypedLineEntered(p.state, "A = 5");
    EXPECT_EQ(p.Letter('A'), 5);
    TypedLineEntered(p.state, "A = 6;foo");
    EXPECT_EQ(p.Letter('A'), 6);
    EXPECT_NE(p.Messages().find("Unknown command foo"), std::string::npos) << p.Messages();
}

TEST(TypedCommands, AnUnknownWordIsAnsweredInCzechUnderACzechLocale) {
    LocaleForTest czech("cs_CZ.UTF-8");
    TypedProgram p;
    TypedLineEntered(p.state, "xyz");
    // Code page 1250: "Neznámý příkaz: xyz — napište HELP".
    EXPECT_EQ(p.shell.prompt, "Nezn\xe1m\xfd p\xf8\xedkaz: xyz \x97 napi\x9ate HELP");
}

TEST(TypedCommands, TabCompletesTheCommandLine) {
    TypedProgram p;
    p.shell.commandLine = "la";
    CompleteCommandLine(p.state);
    EXPECT_EQ(p.shell.commandLine, "LAYER");
    p.shell.commandLine = "l";
    CompleteCommandLine(p.state);
    EXPECT_EQ(p.shell.commandLine, "l");  // L, LAYER and LINE share no more than the l
    EXPECT_EQ(p.shell.prompt, "L LAYER LINE");
}

}  // namespace
}  // namespace planorex
