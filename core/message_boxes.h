// The message boxes over the program's state: the error, information and question boxes, their
// picture, preset button and remembered position. The window lays a box out with ui/message_box.h.
#pragma once

#include <array>
#include <string>

namespace planorex {

struct CoreState;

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

// 0..3: button 1 alone, then button 2, then button 3, each only while the ones before are given.
int VisibleButtonCount(const std::array<std::string, 3>& buttons);
// The default button of a box with n buttons for the preset `choice`: a value outside 1..3 counts
// as 1, a box with one button always defaults to it, and a preset beyond the last visible button
// leaves the box without a default (0).
int EffectiveDefaultButton(int presetChoice, int buttonCount);
// Where the box draws its picture: 12 pixels in for a picture of at most 32 x 32, else at the corner.
int PictureOffset(int pictureWidth, int pictureHeight);

// Width and height of a BMP file image; false when the bytes are not a picture that can be shown.
bool ReadBitmapSize(const std::string& bytes, int& width, int& height);

// The message box: picture names a BMP file beside the program (".BMP" replaces its extension).
// Before the call state.pictureDialog.choice holds the default button (1..3); afterwards the
// button chosen, or 0 when the box was closed otherwise, which is also returned. A picture that
// cannot be loaded sets IoStatus to 2 and the box shows without it.
int ShowMessageBox(CoreState& state, const std::string& text, const std::string& picture,
                   const std::string& caption, const std::string& hint, const std::string& button1,
                   const std::string& button2, const std::string& button3);

// Picture MSG_ERR, caption message 0, button message 3; the exclamation beep first when switch 24 is on.
void ShowErrorBox(CoreState& state, const std::string& text);
// Picture MSG_INF, caption message 1, button message 3.
void ShowInformationBox(CoreState& state, const std::string& text);
// The information box with buttons message 3 and message 7, button 1 the default: true exactly
// when button 2 was chosen.
bool AskInfoChoice(CoreState& state, const std::string& text);
// While switch 44 is on: asks message 125 followed by the name; button 2 turns switch 44 off.
void WarnExistingBlock(CoreState& state, const std::string& name);
// Picture MSG_CNF with the caller's caption and buttons; the question beep first when switch 24
// is on. Returns the button chosen (1..3), 0 when closed otherwise.
int ShowQuestionBox(CoreState& state, const std::string& text, const std::string& caption,
                    const std::string& button1, const std::string& button2, const std::string& button3,
                    int defaultButton);

}  // namespace planorex
