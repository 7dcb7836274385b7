// The program's message boxes without the toolkit: the dialog unit, placement at remembered
// positions, the geometry of a message box, and the error, information and question boxes over the
// program state. The file dialogs are in ui/file_dialogs.h, the key filter in ui/key_filter.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/system_values.h"
#include "ui/shell.h"

namespace planorex {

struct ProgramState;

// Messages the boxes show.
constexpr int kErrorCaptionMessage = 0;
constexpr int kInformationCaptionMessage = 1;
constexpr int kQuestionCaptionMessage = 2;
constexpr int kOkMessage = 3;
constexpr int kYesMessage = 4;
constexpr int kNoMessage = 5;
constexpr int kCancelMessage = 6;
constexpr int kDontAskAgainMessage = 7;
constexpr int kExistingBlockMessage = 125;

// Remembered window positions: integers n (left) and n + 1 (top).
constexpr int kMessageBoxPosition = 384;
constexpr int kPictureMenuPosition = 386;
constexpr int kScriptDialogPosition = 388;

// The dialog unit: one pixel at 96 pixels per inch, scaled to the screen; halves round to even.
int ScaleToScreen(int v, int pixelsPerInch);
int ScaleFromScreen(int v, int pixelsPerInch);

struct WindowPosition {
    int left = 0;
    int top = 0;
};

// The window's left and top from integers n and n + 1; a negative value centres the window on the
// screen in that direction. Sizes are of the whole window, frame included.
WindowPosition PlaceAtStoredPosition(const SystemValues& values, int n, int windowWidth, int windowHeight,
                                     int screenWidth, int screenHeight);
// The same from the two stored values themselves (a message box request carries them).
WindowPosition PlaceAtStoredPosition(int storedLeft, int storedTop, int windowWidth, int windowHeight,
                                     int screenWidth, int screenHeight);

// Measures text in the message box's font: the Qt window measures with the real font, tests with
// a fixed width per character.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of one line of code page 1250 text.
    virtual int TextWidth(const std::string& line) const = 0;
    virtual int LineHeight() const = 0;
};

class FixedWidthMeasurer : public TextMeasurer {
  public:
    FixedWidthMeasurer(int characterWidth, int lineHeight)
        : characterWidth_(characterWidth), lineHeight_(lineHeight) {}
    int TextWidth(const std::string& line) const override {
        return characterWidth_ * static_cast<int>(line.size());
    }
    int LineHeight() const override { return lineHeight_; }

  private:
    int characterWidth_;
    int lineHeight_;
};

struct LayoutRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct MessageBoxLine {
    std::string text;
    int left = 0;
    int top = 0;
};

struct MessageBoxButton {
    int number = 0;  // 1..3: Button1..Button3
    std::string caption;
    LayoutRect rect;
};

// Everything a window needs to show a message box, in client pixels. The Qt window shows a
// MessageBoxRequest so: LayoutMessageBox(request, a measurer of its font, the screen's pixels per
// inch); client size, label and buttons as laid out; the picture (request.pictureBytes) drawn at
// (pictureOffset, pictureOffset); the window placed with PlaceAtStoredPosition(request.storedLeft,
// request.storedTop, ...); caption and hint from the request; the default button focused; Enter
// presses it, Escape and the close box answer -1; LastMessageBoxPosition then tells where it was.
struct MessageBoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    bool labelVisible = false;
    LayoutRect label;                   // Label1, sized to its text
    std::vector<MessageBoxLine> lines;  // the text's lines, left-aligned in the label
    int pictureOffset = -1;             // the picture is drawn at (offset, offset); -1: no picture
    LayoutRect picture;
    std::vector<MessageBoxButton> buttons;  // the visible buttons, Button1 first
    int defaultButton = 0;                  // 1..3: the default button, which takes the focus; 0: none
};

// What a message box shows.
struct MessageBoxInput {
    std::string text;
    bool hasPicture = false;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::array<std::string, 3> buttons;  // Button1..Button3; an empty first caption gives no buttons
    int defaultButton = 0;               // 1..3, or 0 for none (see EffectiveDefaultButton)
};

// The text's lines, split at CR LF, LF or CR.
std::vector<std::string> SplitTextLines(const std::string& text);
// 0..3: button 1 alone, then button 2, then button 3, each only while the ones before are given.
int VisibleButtonCount(const std::array<std::string, 3>& buttons);
// The default button of a box with n buttons for the preset `choice`: a value outside 1..3 counts
// as 1, a box with one button always defaults to it, and a preset beyond the last visible button
// leaves the box without a default (0).
int EffectiveDefaultButton(int presetChoice, int buttonCount);
// Where the box draws its picture: 12 pixels in for a picture of at most 32 x 32, else at the corner.
int PictureOffset(int pictureWidth, int pictureHeight);

MessageBoxLayout LayoutMessageBox(const MessageBoxInput& content, const TextMeasurer& measurer,
                                  int pixelsPerInch);
// The layout of a request built by ShowMessageBox below (an empty button list without noButtons
// gives one "OK" button, for requests built elsewhere).
MessageBoxLayout LayoutMessageBox(const MessageBoxRequest& request, const TextMeasurer& measurer,
                                  int pixelsPerInch);

// Width and height of a BMP file image; false when the bytes are not a picture that can be shown.
bool ReadBitmapSize(const std::string& bytes, int& width, int& height);

// The message box: picture names a BMP file beside the program (".BMP" replaces its extension).
// Before the call state.pictureDialog.choice holds the default button (1..3); afterwards the
// button chosen, or 0 when the box was closed otherwise, which is also returned. A picture that
// cannot be loaded sets IoStatus to 2 and the box shows without it.
int ShowMessageBox(ProgramState& state, const std::string& text, const std::string& picture,
                   const std::string& caption, const std::string& hint, const std::string& button1,
                   const std::string& button2, const std::string& button3);

// Picture MSG_ERR, caption message 0, button message 3; the exclamation beep first when switch 24 is on.
void ShowErrorBox(ProgramState& state, const std::string& text);
// Picture MSG_INF, caption message 1, button message 3.
void ShowInformationBox(ProgramState& state, const std::string& text);
// The information box with buttons message 3 and message 7, button 1 the default: true exactly
// when button 2 was chosen.
bool AskInfoChoice(ProgramState& state, const std::string& text);
// While switch 44 is on: asks message 125 followed by the name; button 2 turns switch 44 off.
void WarnExistingBlock(ProgramState& state, const std::string& name);
// Picture MSG_CNF with the caller's caption and buttons; the question beep first when switch 24
// is on. Returns the button chosen (1..3), 0 when closed otherwise.
int ShowQuestionBox(ProgramState& state, const std::string& text, const std::string& caption,
                    const std::string& button1, const std::string& button2, const std::string& button3,
                    int defaultButton);

}  // namespace planorex
