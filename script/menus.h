// The menus, icon buttons and script dialog that scripts define, as plain data: the window shows
// this state and a batch run keeps it, so `pdmenu`, `icon` and `dialog` set and read the same values
// with or without a display. Also the numbering that ties items to lines of the menu files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/bitmap.h"

namespace planorex {

struct ScriptState;
struct CommandTable;

inline constexpr char kPullDownMenuFile[] = "PDMENU.QVM";
inline constexpr char kIconMenuFile[] = "ICONMENU.QVM";
inline constexpr char kDialogMenuFile[] = "DLG.QVM";

constexpr int kMenuCount = 12;
constexpr int kItemsPerMenu = 32;
constexpr int kPopupItemCount = 32;
constexpr int kRightPanelIcons = 60;
constexpr int kIconCount = 168;
constexpr int kFirstIconButton = 81;  // SpeedButton81 is icon 1; SpeedButton248 is icon 168
constexpr int kRightIconsMinimumTop = 362;
constexpr int kDialogControlCount = 105;

// Switch 45: a left-panel icon hides the left panel before its line runs.
constexpr int kHideLeftPanelOnIcon = 45;
// Integer 355: the colour of the picture menu's grid.
constexpr int kPictureMenuGridColour = 355;

// The line of PDMENU.QVM that item (1..32) of menu (1..12) runs.
constexpr int PullDownItemLine(int menu, int item) {
    return kItemsPerMenu * (menu - 1) + item;
}
// The icon-menu item (line of ICONMENU.QVM) of SpeedButton81..248, 0 for any other button.
constexpr int IconItemOfButton(int button) {
    return button >= kFirstIconButton && button < kFirstIconButton + kIconCount ? button - 80 : 0;
}

struct MenuItemState {
    bool visible = false;
    bool enabled = true;
    bool checked = false;
    int breakKind = 0;  // 0 none, 1 new column, 2 new column with a bar
    std::string caption;
    std::string hint;  // shown while the pointer rests on the item (pdmenu m i hint text...)
};

struct PullDownMenuState {
    bool visible = false;
    std::string caption;
    std::array<MenuItemState, kItemsPerMenu> items;
};

struct IconButtonState {
    bool visible = false;
    int left = 0;  // pixels in its panel
    int top = 0;
    int width = 24;
    int height = 24;
    std::string hint;
    std::string caption;  // shown when the picture could not be loaded
    Bitmap picture;
};

// Where a control of the script dialog sits and what it shows. Positions and sizes are screen
// pixels; the statements convert dialog units.
struct DialogFont {
    int style = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
    int height = -11;
    int colour = -1;  // an entry of the dialog colour table; -1: the window text colour
};

enum class DialogControlType { Bevel = 1, Label, Edit, Button, CheckBox, RadioButton, RadioGroup };

struct RadioItemState {
    bool enabled = true;
    bool checked = false;
    int colour = -1;
    std::string caption;
};

struct DialogControlState {
    DialogControlType type = DialogControlType::Label;
    std::string name;  // Bevel1, Label1, ..., RadioGroup9
    bool visible = false;
    bool enabled = true;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int colour = -1;         // table entry; -1: the dialog's own colour
    int bevelStyle = 0;      // 0 lowered, 1 raised
    bool isDefault = false;  // the default button
    bool checked = false;
    std::string caption;  // caption, or the text of an edit field
    std::string hint;
    DialogFont font;
    int itemCount = 0;  // radio groups: 2 or 3 items
    std::array<RadioItemState, 3> items;
};

constexpr int kScriptDialogClientWidth = 442;
constexpr int kScriptDialogClientHeight = 518;

struct ScriptDialogState {
    ScriptDialogState();

    std::array<DialogControlState, kDialogControlCount> controls;
    int result = 0;
    bool open = false;        // shown without waiting
    bool modalShown = false;  // shown by mshow, the run waits
    std::uint64_t shownAtTick = 0;
    int clientWidth = kScriptDialogClientWidth;  // pixels
    int clientHeight = kScriptDialogClientHeight;
    int colour = -1;
    std::string caption = "QVP dialog";
    DialogFont font;
    DialogFont defaultFont;
    std::array<std::uint32_t, 256> colours{};
};

struct PopupMenuState {
    std::array<MenuItemState, kPopupItemCount> items;
};

// The hint balloons of the application: colour and delays in milliseconds.
struct HintSettings {
    std::int32_t colour = 0xE1FFFF;
    int pause = 500;
    int shortPause = 50;
    int hidePause = 2500;
};

// The main window as `form` reads and sets it.
struct MainFormState {
    int windowState = 0;  // 0 normal, 1 minimised, 2 maximised
    int left = 0;
    int top = 0;
    int width = 640;
    int height = 480;
    bool leftPanelVisible = true;
    int leftPanelWidth = 100;
    std::string caption = "Planorex";
};

// The two texts the system dialog's edit fields hold after it closed.
struct SystemDialogTexts {
    std::string edit1;
    std::string edit2;
};

struct MenuState {
    std::array<PullDownMenuState, kMenuCount> pullDown;
    PopupMenuState popup;
    std::array<IconButtonState, kIconCount> icons;  // icon n is icons[n - 1]
    ScriptDialogState dialog;
    HintSettings hints;
    MainFormState form;
    SystemDialogTexts systemDialog;

    MenuState();
};

// The window definition's place of icon n (1..168) in its panel.
void DefaultIconPlace(int n, IconButtonState& icon);

// A click on item (1..32) of menu (1..12): loads its line of PDMENU.QVM and runs it; nothing while a
// run is active.
bool PullDownItemClick(ScriptState& state, int menu, int item);
// A click on SpeedButton81..248: hides the left panel first for a left-panel icon when switch 45 is
// on, then runs the icon's line of ICONMENU.QVM; nothing while a run is active.
bool IconButtonClick(ScriptState& state, int button);

// Holding Shift, Ctrl and Alt as a window opened by a script closes switches step mode on.
void CheckStepModeKeys(ScriptState& state);

// The statements pdmenu, pumenu, icon, dialog/dlg, msg, gmenu, edit, hint and form, and the pumenu
// function.
void RegisterMenuCommands(CommandTable& table);

// The hooks through which the interpreter closes the script dialog and checks its time-out.
void InstallMenuHooks(ScriptState& state);

}  // namespace planorex
