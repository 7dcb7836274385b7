// The catalogue of shown texts: its file form, its loading under a locale, and the statements that
// show a quoted word in the user's language while what is stored and compared stays as written.
#include "script/screen_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../locale_for_test.h"
#include "interpreter_fixture.h"
#include "script/command_line.h"
#include "script/menus.h"
#include "script/script_dialog.h"

namespace planorex {
namespace {


TEST(ScreenTextsFile, PairsCommentsAndLineEnds) {
    std::vector<std::string> problems;
    const std::vector<ScreenTextEntry> entries = ParseScreenTexts(
        "# comment \"with quotes\"\r\n"
        "\r\n"
        "msgid \"Cannot import \"\r\n"
        "msgstr \"Nelze importovat \"\r\n"
        "msgid \"Scale  1 :\"\n"  // a line end of LF alone
        "msgstr \"M\xec\xf8\xedtko  1 :\"\n"
        "msgid \"\"\r\n"
        "msgstr \"\"",  // no line end at the end of the file
        &problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].english, "Cannot import ");  // spaces inside the quotes are the text's own
    EXPECT_EQ(entries[0].translated, "Nelze importovat ");
    EXPECT_EQ(entries[0].line, 3);
    EXPECT_EQ(entries[1].english, "Scale  1 :");
    EXPECT_EQ(entries[1].translated, "M\xec\xf8\xedtko  1 :");
    EXPECT_EQ(entries[2].line, 7);
}

TEST(ScreenTextsFile, MalformedLinesAreReportedWithTheirNumbers) {
    struct Case {
        std::string bytes;
        std::string problem;
        std::size_t entries;
    };
    const Case cases[] = {
        {"msgid \"A\"\r\nmsgid \"B\"\r\nmsgstr \"b\"\r\n", "line 1: msgid without msgstr", 1},
        {"msgstr \"a\"\r\n", "line 1: msgstr without msgid", 0},
        {"msgid \"A\"\r\n", "line 1: msgid without msgstr", 0},
        {"msgid A\r\nmsgstr \"a\"\r\n", "line 1: msgid without a quoted text", 0},
        {"msgid \"A\"\r\nmsgstr a\r\n", "line 2: msgstr without a quoted text", 0},
        {"msgid \"A\" x\r\nmsgstr \"a\"\r\n", "line 1: msgid without a quoted text", 0},
        {"msgid \"A\"\r\n  msgstr \"a\"\r\n", "line 2: neither msgid, msgstr nor a comment", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        const std::vector<ScreenTextEntry> entries = ParseScreenTexts(c.bytes, &problems);
        ASSERT_FALSE(problems.empty()) << c.bytes;
        EXPECT_EQ(problems.front(), c.problem) << c.bytes;
        EXPECT_EQ(entries.size(), c.entries) << c.bytes;
    }
}

// A shell that keeps every prompt and the integer dialog's caption and label.
class ShownTextsShell : public RecordingShell {
  public:
    void SetPrompt(const std::string& text) override {
        RecordingShell::SetPrompt(text);
        prompts.push_back(text);
    }
    bool ShowChooser(int, const std::string& caption, const std::string& hint) override {
        choosers.push_back(caption + " / " + hint);
        return false;
    }
    std::vector<std::string> prompts;
    std::vector<std::string> choosers;
};

struct ShownTextsProgram : InterpreterProgram {
    ShownTextsShell textsShell;
    ShownTextsProgram() {
        textsShell.printMessages = false;
        state.shell = &textsShell;
        host.onTypedLine = [this](const std::string& line) { TypedLineEntered(state, line); };
        host.onEscape = [this]() { CommandLineEscape(state); };
        std::filesystem::create_directories(folder / "cs");
        WriteBytes("cs/PROMPTS.TXT",
                   "msgid \"Cannot import \"\r\nmsgstr \"Nelze importovat \"\r\n"
                   "msgid \"Saved view \"\r\nmsgstr \"Ulo\x9e"
                   "en\xfd pohled \"\r\n"
                   "msgid \" is empty\"\r\nmsgstr \" je pr\xe1zdn\xfd\"\r\n"
                   "msgid \"Line - start point:\"\r\nmsgstr \"\xda"
                   "se\xe8ka \x96 po\xe8\xe1te\xe8n\xed bod:\"\r\n"
                   "msgid \"Text height\"\r\nmsgstr \"V\xfd\x9aka textu\"\r\n"
                   "msgid \"Cancel\"\r\nmsgstr \"Zru\x9ait\"\r\n"
                   "msgid \"Dimensions\"\r\nmsgstr \"K\xf3ty\"\r\n"
                   "msgid \"Layer number:\"\r\nmsgstr \"\xc8\xedslo hladiny:\"\r\n"
                   "msgid \"Layer colour\"\r\nmsgstr \"Barva hladiny\"\r\n"
                   "msgid \"Import DXF\"\r\nmsgstr \"Import souboru DXF\"\r\n"
                   "msgid \"DXF files (*.dxf)|*.dxf|All files (*.*)|*.*\"\r\n"
                   "msgstr \"Soubory DXF (*.dxf)|*.dxf|V\x9a"
                   "echny soubory (*.*)|*.*\"\r\n");
    }
    // The statements of one test, run once under each language.
    void RunAll(bool czech) {
        LocaleForTest locale(czech ? "cs_CZ.UTF-8" : "C.UTF-8");
        LoadScreenTexts(state);
        host.fileDialogAnswer.clear();
        host.scriptedLines = {"1,2"};
        RunLines({
            "301$ = \"\\DRAW\\A.DXF\";msg err \"Cannot import \" 301$",
            "N = 3;msg err \"Saved view \" N \" is empty\"",
            "msg err \"Unknown text\"",
            "fptp 1 0 \"\" \"Line - start point:\"",
            "dialog null;dialog 2 1 set 1 1 12 16 70 13 -1 \"Text height\"",
            "dialog 3 1 set 1 1 90 12 70 21 -1 \"Text height\"",
            "dialog 4 1 set 1 1 90 40 70 24 \"Cancel\";dialog mshow 172 112 -1 \"Dimensions\"",
            "L = 4;dialog int 0 255 L \"Layer colour\" \"Layer number:\"",
            "302$ = foname \"\" \"DXF files (*.dxf)|*.dxf|All files (*.*)|*.*\" \"Import DXF\"",
            "303$ = \"Cannot import \"",
            "stop",
        });
    }
};

TEST(ShownTexts, UnderACzechLocaleTheShownQuotedWordsAreCzech) {
    ShownTextsProgram p;
    p.RunAll(true);
    ASSERT_TRUE(p.state.screenTexts.active);
    // Pieces: the literal words are translated, the name and the number stay.
    ASSERT_EQ(p.textsShell.shownMessages.size(), 3u) << p.Messages();
    EXPECT_EQ(p.textsShell.shownMessages[0], "Nelze importovat \\DRAW\\A.DXF");
    EXPECT_EQ(p.textsShell.shownMessages[1],
              "Ulo\x9e"
              "en\xfd pohled 3 je pr\xe1zdn\xfd");
    EXPECT_EQ(p.textsShell.shownMessages[2], "Unknown text");  // no entry: as written
    ASSERT_FALSE(p.textsShell.prompts.empty());
    EXPECT_EQ(p.textsShell.prompts.front(),
              "\xda"
              "se\xe8ka \x96 po\xe8\xe1te\xe8n\xed bod:");
    // The script dialog: a label, a button and the caption; an edit field's text is a value.
    const ScriptDialogState& dialog = p.state.menus.dialog;
    EXPECT_EQ(dialog.controls[static_cast<std::size_t>(AddressOfControl(2, 1).control)].caption,
              "V\xfd\x9aka textu");
    EXPECT_EQ(dialog.controls[static_cast<std::size_t>(AddressOfControl(3, 1).control)].caption,
              "Text height");
    EXPECT_EQ(dialog.controls[static_cast<std::size_t>(AddressOfControl(4, 1).control)].caption, "Zru\x9ait");
    EXPECT_EQ(dialog.caption, "K\xf3ty");
    ASSERT_EQ(p.textsShell.choosers.size(), 1u);
    EXPECT_EQ(p.textsShell.choosers[0], "Barva hladiny / \xc8\xedslo hladiny:");
    ASSERT_EQ(p.host.fileDialogsShown.size(), 1u);
    EXPECT_EQ(p.host.fileDialogsShown[0].title, "Import souboru DXF");
    EXPECT_EQ(p.host.fileDialogsShown[0].filter,
              "Soubory DXF (*.dxf)|*.dxf|V\x9a"
              "echny soubory (*.*)|*.*");
    // What a program assigns stays as written: it may be compared or stored.
    EXPECT_EQ(p.Line(303), "Cannot import ");
}

TEST(ShownTexts, WithoutACzechLocaleEverythingStaysAsWritten) {
    ShownTextsProgram p;
    p.RunAll(false);
    EXPECT_FALSE(p.state.screenTexts.active);
    EXPECT_TRUE(p.state.screenTexts.translations.empty());  // not even read
    ASSERT_EQ(p.textsShell.shownMessages.size(), 3u) << p.Messages();
    EXPECT_EQ(p.textsShell.shownMessages[0], "Cannot import \\DRAW\\A.DXF");
    EXPECT_EQ(p.textsShell.shownMessages[1], "Saved view 3 is empty");
    ASSERT_FALSE(p.textsShell.prompts.empty());
    EXPECT_EQ(p.textsShell.prompts.front(), "Line - start point:");
    const ScriptDialogState& dialog = p.state.menus.dialog;
    EXPECT_EQ(dialog.controls[static_cast<std::size_t>(AddressOfControl(2, 1).control)].caption,
              "Text height");
    EXPECT_EQ(dialog.caption, "Dimensions");
    ASSERT_EQ(p.textsShell.choosers.size(), 1u);
    EXPECT_EQ(p.textsShell.choosers[0], "Layer colour / Layer number:");
    ASSERT_EQ(p.host.fileDialogsShown.size(), 1u);
    EXPECT_EQ(p.host.fileDialogsShown[0].title, "Import DXF");
}

TEST(ShownTexts, ACzechLocaleWithoutTheCatalogueShowsTheTextsAsWritten) {
    ShownTextsProgram p;
    std::filesystem::remove(p.folder / "cs" / "PROMPTS.TXT");
    LocaleForTest czech("cs_CZ.UTF-8");
    LoadScreenTexts(p.state);
    EXPECT_FALSE(p.state.screenTexts.active);
    p.RunLines({"msg err \"Cannot import \" \"X\"", "stop"});
    ASSERT_EQ(p.textsShell.shownMessages.size(), 1u);
    EXPECT_EQ(p.textsShell.shownMessages[0], "Cannot import X");
}

}  // namespace
}  // namespace planorex
