// The Qt-free side of the desktop window: which keys do what and which menu items show them, the
// window's language, its title, and the layer manager's changes to the layer words and names.
#include <gtest/gtest.h>

#include "../program_fixture.h"
#include "interchange/dxf_import.h"
#include "ui/key_input.h"
#include "ui/layer_manager.h"
#include "ui/window_keys.h"
#include "ui/window_language.h"
#include "ui/window_title.h"

namespace planorex::testing {
namespace {

class WindowShell : public ProgramTest {
  protected:
    WindowShell() : ProgramTest("windowshell") {}
};

KeyModifiers Ctrl(bool shift = false) {
    KeyModifiers m;
    m.ctrl = true;
    m.shift = shift;
    return m;
}

TEST_F(WindowShell, KeysAndTheirActions) {
    struct Case {
        int vk;
        KeyModifiers modifiers;
        WindowKeyAction action;
    };
    const Case cases[] = {
        {'N', Ctrl(), WindowKeyAction::New},          {'O', Ctrl(), WindowKeyAction::Open},
        {'S', Ctrl(), WindowKeyAction::Save},         {'S', Ctrl(true), WindowKeyAction::SaveAs},
        {'P', Ctrl(), WindowKeyAction::Print},        {'Z', Ctrl(), WindowKeyAction::Undo},
        {'Y', Ctrl(), WindowKeyAction::Redo},         {'Z', Ctrl(true), WindowKeyAction::Redo},
        {'A', Ctrl(), WindowKeyAction::SelectAll},    {'Q', Ctrl(), WindowKeyAction::None},
        {'Z', KeyModifiers{}, WindowKeyAction::None}, {kVkDelete, KeyModifiers{}, WindowKeyAction::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowKeyOf(state, c.vk, c.modifiers, ""), c.action) << c.vk;
    }
    // Delete erases only a selection, and only while nothing is typed.
    state.values.Real(kSelectedCount) = 2;
    EXPECT_EQ(WindowKeyOf(state, kVkDelete, KeyModifiers{}, ""), WindowKeyAction::EraseSelection);
    EXPECT_EQ(WindowKeyOf(state, kVkDelete, KeyModifiers{}, "12,5"), WindowKeyAction::None);
}

TEST_F(WindowShell, MenuItemsShowTheKeyThatDoesTheSame) {
    const struct {
        const char* line;
        const char* label;
    } cases[] = {
        {"run 1 1 \"NEW.QVP\"", "Ctrl+N"},
        {"run 1 1 \"SAVEAS.QVP\"", "Ctrl+Shift+S"},
        {"run 1 1 \"SAVE.QVP\"", "Ctrl+S"},
        {"  undo ", "Ctrl+Z"},
        {"redo", "Ctrl+Y"},
        {"sel 0 0 1", "Ctrl+A"},
        {"erase", "Del"},
        {"I = sv 65;I = 1 - I;sv 65 I", "F7"},
        {"sv 66 1", "F8"},
        {"sv 68 0", "F9"},
        {"run 1 1 \"LINE.QVP\"", ""},
        {"sv 650 1", ""},
        {"run 1 1 \"NEWLAYER.QVP\"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuKeyLabel(state, c.line), c.label) << c.line;
    }
    // Help shows F1 only where the program directory has the key macro F1.QVP.
    EXPECT_EQ(MenuKeyLabel(state, "run 1 1 \"HELP.QVP\""), "");
    WriteText("F1.QVP", "run 1 1 \"HELP.QVP\"\r\n");
    EXPECT_EQ(MenuKeyLabel(state, "run 1 1 \"HELP.QVP\""), "F1");
    // The drawing-aid keys are those of integers 378..380: the grid moved to F2.
    state.values.Integer(378) = 0x71;
    EXPECT_EQ(MenuKeyLabel(state, "sv 65 1"), "F2");
}

TEST_F(WindowShell, CtrlZAndCtrlYStepThroughTheHistoryCtrlAAndDeleteEraseEverything) {
    InstallUndoHistory(state);
    auto visible = [this] {
        int n = 0;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            n += r->Has(kErased) ? 0 : 1;
        }
        return n;
    };
    Run("line 0 0 1 0");
    NoteDrawingState(state);
    Run("line 0 0 2 0");
    NoteDrawingState(state);
    EXPECT_TRUE(RunWindowKey(state, 'Z', Ctrl(), "").consumed);
    EXPECT_EQ(visible(), 1);
    RunWindowKey(state, 'Z', Ctrl(), "");
    EXPECT_EQ(visible(), 0);
    RunWindowKey(state, 'Y', Ctrl(), "");
    RunWindowKey(state, 'Y', Ctrl(), "");
    EXPECT_EQ(visible(), 2);
    RunWindowKey(state, 'A', Ctrl(), "");
    EXPECT_EQ(state.values.Real(kSelectedCount), 2);
    RunWindowKey(state, kVkDelete, KeyModifiers{}, "");
    EXPECT_EQ(visible(), 0);
    // The erase is one step of its own.
    RunWindowKey(state, 'Z', Ctrl(), "");
    EXPECT_EQ(visible(), 2);
}

TEST(WindowLanguage, CzechWhenTheFirstSetLocaleVariableIsCzech) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        bool czech;
    } cases[] = {
        {nullptr, nullptr, "cs_CZ.UTF-8", true},
        {nullptr, nullptr, "en_GB.UTF-8", false},
        {"", "cs", "en_US", true},
        {"C", nullptr, "cs_CZ.UTF-8", false},
        {nullptr, nullptr, "csb_PL", false},
        {nullptr, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CzechLocale(c.all, c.messages, c.lang), c.czech) << (c.lang ? c.lang : "-");
    }
    EXPECT_NE(WindowTextOf(WindowText::GridTooDense, true), WindowTextOf(WindowText::GridTooDense, false));
}

TEST_F(WindowShell, LangGivesTheLanguageOfTheLocale) {
    const char* saved = std::getenv("LC_ALL");
    const std::string kept = saved != nullptr ? saved : "";
    setenv("LC_ALL", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(Text("lang"), "cs");
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(Text("lang"), "en");
    if (saved != nullptr) {
        setenv("LC_ALL", kept.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST(WindowTitle, TheDrawingsStoredNameBecomesItsHostPath) {
    const WindowTitleParts parts =
        SplitWindowTitle("Planorex - \\tmp\\drawings\\room1.QVD", "\\TMP\\DRAWINGS\\ROOM1.QVD");
    EXPECT_EQ(parts.before, "Planorex - ");
    EXPECT_EQ(parts.hostPath, "/tmp/drawings/room1.QVD");
    EXPECT_EQ(parts.after, "");
    const WindowTitleParts other = SplitWindowTitle("Planorex", "\\TMP\\A.QVD");
    EXPECT_EQ(other.before, "Planorex");
    EXPECT_EQ(other.hostPath, "");
}

TEST_F(WindowShell, LayerManagerChangesLayerWordsAndNames) {
    Run("line 0 0 1 0");  // on the current layer
    const int layer = state.values.Integer(kCurrentLayer);
    std::vector<LayerRow> rows = LayerRows(state);
    EXPECT_EQ(rows[static_cast<std::size_t>(layer)].entities, 1);
    EXPECT_TRUE(rows[static_cast<std::size_t>(layer)].current);

    // Switching a layer with entities off asks for a redraw; one without entities does not.
    EXPECT_TRUE(SetLayerOn(state, layer, false));
    EXPECT_NE(state.values.LayerWord(layer) & kLayerOff, 0u);
    EXPECT_FALSE(SetLayerOn(state, 7, false));
    EXPECT_FALSE(SetLayerOn(state, 7, false));  // no change
    EXPECT_FALSE(SetLayerLocked(state, 7, true));
    EXPECT_NE(state.values.LayerWord(7) & kLayerLocked, 0u);

    // Colour and line style keep the other bits.
    const std::uint32_t before = state.values.LayerWord(7);
    SetLayerColour(state, 7, 200);
    SetLayerLineStyle(state, 7, 3);
    EXPECT_EQ(state.values.LayerWord(7) & 0xFFu, 200u);
    EXPECT_EQ((state.values.LayerWord(7) >> 16) & 7u, 3u);
    const std::uint32_t others = ~(0xFFu | 0x70000u);
    EXPECT_EQ(state.values.LayerWord(7) & others, before & others);
    EXPECT_FALSE(SetLayerColour(state, 7, 0));  // colour 0 is "by layer", never a layer's colour
    EXPECT_EQ(state.values.LayerWord(7) & 0xFFu, 200u);

    // Names are the layer-name variables DXF import and export use.
    SetLayerName(state, 7, "WALLS");
    EXPECT_EQ(state.interpreter.area.Variable(kLayerNames + 7), "WALLS");
    EXPECT_EQ(LayerRowOf(state, 7).name, "WALLS");

    // Making a layer current sets the properties to "by layer".
    state.values.Integer(kCurrentLayer + 1) = 5;
    MakeLayerCurrent(state, 7);
    EXPECT_EQ(state.values.Integer(kCurrentLayer), 7);
    EXPECT_EQ(state.values.Integer(kCurrentLayer + 1), 0);

    LayerRow fresh = LayerRowOf(state, 9);
    EXPECT_FALSE(LayerInShortList(fresh, fresh));
    EXPECT_TRUE(LayerInShortList(LayerRowOf(state, 7), fresh));
}

}  // namespace
}  // namespace planorex::testing
