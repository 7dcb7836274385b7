// What the program shows a person: message boxes, prompt, status bar, command line. The Qt main
// window implements it; the headless shell prints message boxes to standard output and takes their
// default answer.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/system_values.h"

namespace planorex {

struct Bitmap;

// The picture menu: a picture cut into cells, shown modally.
struct PictureMenuRequest {
    std::string caption;
    std::string hint;
    const Bitmap* picture = nullptr;  // grid already drawn
    int columns = 1;                  // absolute values, at least 1
    int rows = 1;
    int presetColumn = 0;  // 1-based; the pointer goes to the centre of this cell when both are valid
    int presetRow = 0;
    int storedLeft = -1;  // integers 386, 387; negative: centred
    int storedTop = -1;
};
struct PictureMenuAnswer {
    int column = 0;  // 1-based, 0 when none was clicked
    int row = 0;
    int left = 0;  // where the window was when it closed
    int top = 0;
};

// The system dialog: one or two labelled texts; the window edits value1 and value2 in place.
struct SystemDialogRequest {
    std::string label1, value1, hint1;
    std::string label2, value2, hint2;
    std::string caption;
};

enum class MessageKind { Information, Error, Confirmation };

struct MessageBoxRequest {
    std::string text;     // code page 1250; line breaks as CR LF or LF
    std::string caption;  // empty: message 0
    MessageKind kind = MessageKind::Information;
    std::vector<std::string> buttons;  // empty: one OK button (unless noButtons)
    int defaultButton = 0;             // index into buttons, the answer a headless run takes; -1: none

    // Set by the message boxes of core/message_boxes.h, which have already done the beep, IoStatus, the
    // start-up-done flag and the picture: the window only lays the box out (LayoutMessageBox) and
    // shows it.
    bool prepared = false;
    bool noButtons = false;    // a box without any button (closed only by Escape or its close box)
    std::string hint;          // the window's hint
    std::string pictureName;   // stored name of the picture file, empty when there is none
    std::string pictureBytes;  // the picture's BMP file image, empty when it could not be loaded
    int pictureWidth = 0;
    int pictureHeight = 0;
    int storedLeft = -1;  // the remembered position (integers 384, 385); negative: centred
    int storedTop = -1;
};

class Shell : public SystemValueHooks {
  public:
    // Shows a message box and returns the index of the button chosen; -1 when the box was closed
    // without one (Escape, the close box).
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Where the last message box was when it closed; false when the shell has no windows.
    virtual bool LastMessageBoxPosition(int& /*left*/, int& /*top*/) const { return false; }
    // Brings the system pointer and the stale panels back; every dialog runs it before it shows.
    virtual void ShowPointer() {}
    virtual void SetPrompt(const std::string& /*text*/) {}
    virtual void SetStatusText(const std::string& /*text*/) {}
    virtual void SetCommandLine(const std::string& /*text*/) {}
    virtual std::string CommandLine() const { return {}; }
    virtual void EnableMenus(bool /*enabled*/) {}
    // The statement field of the status bar (line:statement while stepping).
    virtual void SetStatementField(const std::string& /*text*/) {}
    // The coordinate field of the status bar (the coordinates panel).
    virtual void SetCoordinateField(const std::string& /*text*/) {}
    // The hint of the drawing area (a mark's kind); empty: no hint.
    virtual void SetDrawingAreaHint(const std::string& /*text*/) {}
    // The undo button of the right panel: its hint and whether it can be pressed.
    virtual void SetUndoButton(const std::string& /*hint*/, bool /*enabled*/) {}

    // The windows that scripts define (script/menus.h keeps their state in the program state; the
    // window shows it). A method that would wait for the user returns false when there is no
    // window, and the caller takes the default answer.
    virtual int ScreenPixelsPerInch() const { return 96; }
    // The pull-down and popup menus changed.
    virtual void MenusChanged() {}
    // Icon n (1..168) changed.
    virtual void IconChanged(int /*n*/) {}
    // The main window's state, place, caption or left panel changed (`form set`, an icon's click).
    virtual void MainFormChanged() {}
    // Brings the main window's state, place and left panel into the model (before `form get`).
    virtual void ReadMainForm() {}
    virtual void HintsChanged() {}
    // Shows items 1..count of the popup menu at the screen point, or at the pointer; returns when
    // it closed, the choice left in the window flags. Alignment 0 left, 1 right, 2 centre.
    virtual bool ShowPopupMenu(int /*count*/, int /*alignment*/, bool /*atPointer*/, int /*x*/, int /*y*/) {
        return false;
    }
    // The script dialog: its controls or its window changed; shown (modal: returns when it closed);
    // closed by the program.
    virtual void ScriptDialogChanged() {}
    virtual bool ShowScriptDialog(bool /*modal*/) { return false; }
    virtual void CloseScriptDialog() {}
    virtual bool ShowPictureMenu(const PictureMenuRequest& /*request*/, PictureMenuAnswer& /*answer*/) {
        return false;
    }
    // The choosers of the picture dialog, mode 0..6; a chooser writes the value it picks into the
    // system values itself (the integer dialog into integer 704).
    virtual bool ShowChooser(int /*mode*/, const std::string& /*caption*/, const std::string& /*hint*/) {
        return false;
    }
    virtual bool ShowSystemDialog(SystemDialogRequest& /*request*/) { return false; }
    // The layer manager (names, colours, line styles, on/off, locks, the current layer); false when
    // the window has none. It redraws the drawing itself when it changed what is shown.
    virtual bool ShowLayerManager() { return false; }
};

}  // namespace planorex
