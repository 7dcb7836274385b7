// The program's message boxes in the window, without the toolkit: the dialog unit, placement at
// remembered positions and the geometry of a message box. The boxes over the program's state are
// in core/message_boxes.h, the file dialogs in core/file_dialogs.h, the key filter in ui/key_filter.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/message_boxes.h"
#include "core/shell.h"
#include "core/system_values.h"

namespace planorex {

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

MessageBoxLayout LayoutMessageBox(const MessageBoxInput& content, const TextMeasurer& measurer,
                                  int pixelsPerInch);
// The layout of a request built by ShowMessageBox below (an empty button list without noButtons
// gives one "OK" button, for requests built elsewhere).
MessageBoxLayout LayoutMessageBox(const MessageBoxRequest& request, const TextMeasurer& measurer,
                                  int pixelsPerInch);

}  // namespace planorex
