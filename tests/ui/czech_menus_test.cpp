// The delivered menus in both languages: the start-up script builds the Czech menus and icon hints
// under a Czech locale and the English ones otherwise; the Czech menus, command list and key list
// match the English ones item for item, keep their Alt letters unique and are code page 1250.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../locale_for_test.h"
#include "platform/codepage1250.h"
#include "script/command_names.h"
#include "script/interpreter.h"
#include "script/menus.h"
#include "script/program_files.h"
#include "tests/program_fixture.h"
#include "ui/window_language.h"

namespace planorex {
namespace {

const std::string kData = PLANOREX_DATA_DIR;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DeliveredMenus : public testing::ProgramTest {
  protected:
    DeliveredMenus() : ProgramTest("menus") {}

    // The menus and icons once the delivered start-up script has run under LANG = lang.
    MenuState StartUp(const char* lang) {
        LocaleForTest locale(lang);
        state.menus = MenuState();
        state.programDirectory = Stored(kData + "/");
        EXPECT_TRUE(LoadProgram(state, "QV.QVP", 1));
        planorex::Run(state);
        EXPECT_TRUE(shell.messages.empty()) << shell.messages.front();
        return state.menus;
    }
};

std::vector<std::string> TopCaptions(const MenuState& menus) {
    std::vector<std::string> captions;
    for (const PullDownMenuState& menu : menus.pullDown) {
        if (menu.visible) {
            captions.push_back(Cp1250ToUtf8(menu.caption));
        }
    }
    return captions;
}

TEST_F(DeliveredMenus, FollowTheLocale) {
    const std::vector<std::string> czech = {"&Soubor", "Ú&pravy",    "&Kreslit", "Kó&ty",
                                            "&Změnit", "&Bloky",     "&Hladiny", "Z&obrazit",
                                            "Ú&chyty", "Nast&avení", "&Nápověda"};
    const std::vector<std::string> english = {"&File",   "&Edit", "&Draw", "Dime&nsion", "&Modify", "&Blocks",
                                              "&Layers", "&View", "&Snap", "Se&ttings",  "&Help"};
    const struct {
        const char* lang;
        const std::vector<std::string>& captions;
        const char* lineCaption;
        const char* lineHint;
        const char* polylineIconHint;
    } cases[] = {
        {"cs_CZ.UTF-8", czech, "Ú&sečka", "Úsečky od bodu k bodu; Escape začne novou řadu",
         "Lomená čára (C uzavře, U vrátí bod)"},
        {"cs", czech, "Ú&sečka", "Úsečky od bodu k bodu; Escape začne novou řadu",
         "Lomená čára (C uzavře, U vrátí bod)"},
        {"en_GB.UTF-8", english, "&Line", "Lines from point to point; Escape starts a new chain",
         "Polyline (C closes, U undoes a point)"},
        {"de_DE.UTF-8", english, "&Line", "Lines from point to point; Escape starts a new chain",
         "Polyline (C closes, U undoes a point)"},
        {nullptr, english, "&Line", "Lines from point to point; Escape starts a new chain",
         "Polyline (C closes, U undoes a point)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang == nullptr ? "no LANG" : c.lang);
        const MenuState menus = StartUp(c.lang);
        EXPECT_EQ(TopCaptions(menus), c.captions);
        const MenuItemState& line = menus.pullDown[2].items[1];
        EXPECT_EQ(Cp1250ToUtf8(line.caption), c.lineCaption);
        EXPECT_EQ(Cp1250ToUtf8(line.hint), c.lineHint);
        EXPECT_EQ(Cp1250ToUtf8(menus.icons[69].hint), c.polylineIconHint);
        // The icons keep their places and pictures in both languages.
        EXPECT_EQ(menus.icons[69].left, 26);
        EXPECT_EQ(menus.icons[69].top, 50);
        EXPECT_FALSE(menus.icons[69].picture.Empty());
    }
}

TEST_F(DeliveredMenus, CzechMatchesEnglishItemForItem) {
    const MenuState english = StartUp("en_US.UTF-8");
    const MenuState czech = StartUp("cs_CZ.UTF-8");
    for (std::size_t m = 0; m < english.pullDown.size(); ++m) {
        for (std::size_t i = 0; i < english.pullDown[m].items.size(); ++i) {
            SCOPED_TRACE("menu " + std::to_string(m + 1) + " item " + std::to_string(i + 1));
            const MenuItemState& en = english.pullDown[m].items[i];
            const MenuItemState& cs = czech.pullDown[m].items[i];
            ASSERT_EQ(cs.visible, en.visible);
            if (!en.visible) {
                continue;
            }
            ASSERT_EQ(cs.caption == "-", en.caption == "-") << Cp1250ToUtf8(cs.caption);
            if (en.caption == "-") {
                continue;
            }
            EXPECT_FALSE(en.hint.empty());
            // Every hint is a sentence of its own language.
            EXPECT_FALSE(cs.hint.empty());
            EXPECT_NE(cs.hint, en.hint);
        }
    }
    for (std::size_t n = 0; n < english.icons.size(); ++n) {
        SCOPED_TRACE("icon " + std::to_string(n + 1));
        EXPECT_EQ(czech.icons[n].visible, english.icons[n].visible);
        EXPECT_EQ(czech.icons[n].hint.empty(), english.icons[n].hint.empty());
    }
}

// The letter after "&" of each caption; 0 when there is none.
char AltLetter(const std::string& caption) {
    const std::size_t at = caption.find('&');
    return at == std::string::npos || at + 1 >= caption.size()
               ? '\0'
               : static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1])));
}

void ExpectUniqueAltLetters(const std::vector<std::string>& captions, const std::string& where) {
    std::map<char, std::string> taken;
    for (const std::string& caption : captions) {
        const char letter = AltLetter(caption);
        // A plain letter, so that Alt and it can be typed on any keyboard.
        EXPECT_TRUE(letter >= 'a' && letter <= 'z') << where << ": " << Cp1250ToUtf8(caption);
        const auto [it, added] = taken.emplace(letter, caption);
        EXPECT_TRUE(added) << where << ": " << Cp1250ToUtf8(caption) << " and " << Cp1250ToUtf8(it->second);
    }
}

TEST_F(DeliveredMenus, AltLettersAreUniqueOnTheBarAndInEachMenu) {
    for (const char* lang : {"cs_CZ.UTF-8", "en_US.UTF-8"}) {
        const MenuState menus = StartUp(lang);
        std::vector<std::string> bar;
        for (std::size_t m = 0; m < menus.pullDown.size(); ++m) {
            const PullDownMenuState& menu = menus.pullDown[m];
            if (!menu.visible) {
                continue;
            }
            bar.push_back(menu.caption);
            std::vector<std::string> items;
            for (const MenuItemState& item : menu.items) {
                if (item.visible && item.caption != "-") {
                    items.push_back(item.caption);
                }
            }
            ExpectUniqueAltLetters(items, std::string(lang) + " " + Cp1250ToUtf8(menu.caption));
        }
        ExpectUniqueAltLetters(bar, std::string(lang) + " menu bar");
    }
}

TEST(CzechLists, CommandListNamesTheSameCommandsAndAliases) {
    const std::vector<CommandEntry> english = ParseCommandList(ReadFile(kData + "/COMMANDS.TXT"));
    const std::vector<CommandEntry> czech = ParseCommandList(ReadFile(kData + "/cs/COMMANDS.TXT"));
    ASSERT_GT(english.size(), 80u);
    ASSERT_EQ(czech.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_EQ(czech[i].name, english[i].name);
        EXPECT_EQ(czech[i].aliases, english[i].aliases) << english[i].name;
        EXPECT_FALSE(czech[i].description.empty()) << english[i].name;
    }
    EXPECT_EQ(AliasTarget(czech, "pl"), "PLINE");
    EXPECT_EQ(Cp1250ToUtf8(czech[0].description), "Nový výkres; nejprve se zeptá na uložení změn");
}

// The lines of a file that must end each in CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        if (end == std::string::npos) {
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(CzechLists, AreCodePage1250WithCrLf) {
    const struct {
        const char* file;
        const char* bytes;  // a text as it must stand in the file
    } cases[] = {
        {"/cs/MENUS.QVP", "pdmenu 2 0 set 1 \"\xDA&pravy\""},
        {"/cs/COMMANDS.TXT", "LINE      L      \xDAse\xE8ky od bodu k bodu"},
        {"/cs/KEYS.TXT", "\x8Aipky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFile(kData + c.file);
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(bytes.find(c.bytes), std::string::npos);
        // No UTF-8 left in them: every byte means a letter of the code page.
        EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(bytes)), bytes);
        EXPECT_EQ(bytes.find("\xC5\x99"), std::string::npos);  // "ř" in UTF-8
        for (const std::string& line : CrLfLines(bytes)) {
            EXPECT_LE(line.size(), 127u) << Cp1250ToUtf8(line);
        }
    }
}

TEST(CzechLists, KeyListFitsOnePageAsTheEnglishOne) {
    for (const char* file : {"/KEYS.TXT", "/cs/KEYS.TXT"}) {
        const std::vector<std::string> lines = CrLfLines(ReadFile(kData + file));
        EXPECT_GE(lines.size(), 10u) << file;
        EXPECT_LE(lines.size(), 16u) << file;  // the help dialog shows sixteen lines a page
    }
}

TEST(ButtonCaptions, EveryCaptionedButtonHasAShortCzechCaption) {
    auto codePoints = [](const std::string& utf8) {
        int n = 0;
        for (unsigned char c : utf8) {
            n += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        return n;
    };
    int captioned = 0;
    for (int button = 1; button <= 80; ++button) {
        const std::string english = FunctionButtonCaption(button, false);
        const std::string czech = FunctionButtonCaption(button, true);
        EXPECT_EQ(english.empty(), czech.empty()) << button;
        EXPECT_LE(codePoints(czech), 4) << button;
        captioned += english.empty() ? 0 : 1;
    }
    EXPECT_EQ(captioned, 48);
    EXPECT_EQ(FunctionButtonCaption(57, true), "Kr");
    EXPECT_EQ(FunctionButtonCaption(57, false), "CI");
    EXPECT_EQ(FunctionButtonCaption(42, true), "");  // a snap button
}

TEST(ButtonCaptions, SnapAndPickButtonsTellTheirModesApart) {
    for (bool czech : {false, true}) {
        std::set<std::string> snaps;
        for (int mode = 1; mode <= 12; ++mode) {
            const std::string caption = SnapButtonCaption(mode, czech);
            EXPECT_FALSE(caption.empty()) << mode;
            EXPECT_TRUE(snaps.insert(caption).second) << caption;
        }
        EXPECT_EQ(SnapButtonCaption(13, czech), "");
        std::set<std::string> picks;
        for (int button = 66; button <= 77; ++button) {
            EXPECT_TRUE(picks.insert(FunctionButtonCaption(button, czech)).second) << button;
        }
    }
    EXPECT_EQ(SnapButtonCaption(3, true), "Kon");
    EXPECT_EQ(SnapButtonCaption(3, false), "End");
}

}  // namespace
}  // namespace planorex
