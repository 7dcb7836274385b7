// The message boxes over the program's state: the picture, the preset and chosen button, the
// remembered position, and the fixed error, information and question boxes built on them. The
// window lays a box out with ui/message_box.h.
#include "core/message_boxes.h"

#include <cmath>
#include <cstdint>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/shell.h"
#include "core/texts_file.h"
#include "platform/file_layer.h"

namespace planorex {

namespace {

int ScreenFactorDpi(int pixelsPerInch) {
    return std::max(96, pixelsPerInch);
}

// Round to nearest, halves to even (the default rounding mode).
int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

std::uint32_t U32(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint32_t U16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::int32_t IntegerValue(const SystemValues& values, int number) {
    return values.integers[number - kIntegerBase];
}

MessageKind KindOfPicture(const std::string& picture) {
    std::string upper = picture;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    if (upper.find("MSG_ERR") != std::string::npos) {
        return MessageKind::Error;
    }
    if (upper.find("MSG_CNF") != std::string::npos) {
        return MessageKind::Confirmation;
    }
    return MessageKind::Information;
}

}  // namespace

int ScaleToScreen(int v, int pixelsPerInch) {
    return RoundEven(v * static_cast<double>(ScreenFactorDpi(pixelsPerInch)) / 96.0);
}

int ScaleFromScreen(int v, int pixelsPerInch) {
    return RoundEven(v / (static_cast<double>(ScreenFactorDpi(pixelsPerInch)) / 96.0));
}

int VisibleButtonCount(const std::array<std::string, 3>& buttons) {
    if (buttons[0].empty()) {
        return 0;
    }
    if (buttons[1].empty()) {
        return 1;
    }
    return buttons[2].empty() ? 2 : 3;
}

int EffectiveDefaultButton(int presetChoice, int buttonCount) {
    if (buttonCount == 0) {
        return 0;
    }
    // With button 1 alone the box sets choice to 0 before it shows, which counts as button 1.
    int k = buttonCount == 1 || presetChoice < 1 || presetChoice > 3 ? 1 : presetChoice;
    return k <= buttonCount ? k : 0;
}

int PictureOffset(int pictureWidth, int pictureHeight) {
    return pictureWidth <= 32 && pictureHeight <= 32 ? 12 : 0;
}

bool ReadBitmapSize(const std::string& bytes, int& width, int& height) {
    // File header (14 bytes), then an info header of 12 bytes (16-bit sizes) or of 40 bytes or more.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    const std::uint32_t pixelOffset = U32(bytes, 10);
    const std::uint32_t headerSize = U32(bytes, 14);
    std::int64_t w = 0;
    std::int64_t h = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        w = U16(bytes, 18);
        h = U16(bytes, 20);
        bitCount = U16(bytes, 24);
    } else if (headerSize >= 40 && bytes.size() >= 14 + std::size_t{40}) {
        w = static_cast<std::int32_t>(U32(bytes, 18));
        h = static_cast<std::int32_t>(U32(bytes, 22));
        bitCount = U16(bytes, 28);
        compression = U32(bytes, 30);
    } else {
        return false;
    }
    if (h < 0) {
        h = -h;  // rows stored top-down
    }
    if (w <= 0 || h <= 0 || w > 32767 || h > 32767) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32) {
        return false;
    }
    if (pixelOffset >= bytes.size()) {
        return false;
    }
    // Uncompressed rows (plain or with bit fields) must all be there.
    if (compression == 0 || compression == 3) {
        const std::int64_t rowBytes = (w * bitCount + 31) / 32 * 4;
        if (rowBytes * h > static_cast<std::int64_t>(bytes.size() - pixelOffset)) {
            return false;
        }
    } else if (compression != 1 && compression != 2) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

int ShowMessageBox(CoreState& state, const std::string& text, const std::string& picture,
                   const std::string& caption, const std::string& hint, const std::string& button1,
                   const std::string& button2, const std::string& button3) {
    SystemValues& values = state.values;
    PictureDialog& dialog = state.pictureDialog;
    // The TIMER script must not run while the box is open.
    const bool startupDone = state.startupDone;
    state.startupDone = false;
    dialog.choiceRow = -1;

    const std::array<std::string, 3> buttons{button1, button2, button3};
    const int n = VisibleButtonCount(buttons);
    if (!button1.empty() && button2.empty()) {
        dialog.choice = 0;
    }

    MessageBoxRequest request;
    request.prepared = true;
    request.text = text;
    request.caption = caption;
    request.hint = hint;
    request.kind = KindOfPicture(picture);
    request.noButtons = n == 0;
    for (int k = 0; k < n; ++k) {
        request.buttons.push_back(buttons[k]);
    }
    request.defaultButton = EffectiveDefaultButton(dialog.choice, n) - 1;

    values.Integer(kIoStatus) = kIoOk;
    std::string name = picture;
    ResolveFileName(state, ".BMP", name);
    if (!name.empty()) {
        // The picture object exists from here on, so the failure flag set while creating it clears.
        values.Switch(kFailureFlag) = 0;
        request.pictureName = name;
        std::string bytes;
        int width = 0;
        int height = 0;
        if (ReadWholeFile(name, bytes) == kIoOk && ReadBitmapSize(bytes, width, height)) {
            request.pictureBytes = std::move(bytes);
            request.pictureWidth = width;
            request.pictureHeight = height;
            dialog.choiceRow = width <= 255 && height <= 255 ? PictureOffset(width, height) : 0;
        } else {
            values.Integer(kIoStatus) = kIoFileNotFound;
        }
    }

    request.storedLeft = IntegerValue(values, kMessageBoxPosition);
    request.storedTop = IntegerValue(values, kMessageBoxPosition + 1);
    dialog.mode = kMessageBoxMode;

    int index = request.defaultButton;
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
        index = state.shell->ShowMessageBox(request);
        int left = 0;
        int top = 0;
        if (state.shell->LastMessageBoxPosition(left, top)) {
            values.Integer(kMessageBoxPosition) = left;
            values.Integer(kMessageBoxPosition + 1) = top;
        }
    }
    dialog.choice = index >= 0 && index < n ? index + 1 : 0;
    state.startupDone = startupDone;
    return dialog.choice;
}

void ShowErrorBox(CoreState& state, const std::string& text) {
    if (state.values.Switch(kBeeps) != 0 && state.host != nullptr) {
        state.host->MessageBeep(BeepType::Exclamation);
    }
    ShowMessageBox(state, text, "MSG_ERR", Message(state, kErrorCaptionMessage), "",
                   Message(state, kOkMessage), "", "");
}

void ShowInformationBox(CoreState& state, const std::string& text) {
    ShowMessageBox(state, text, "MSG_INF", Message(state, kInformationCaptionMessage), "",
                   Message(state, kOkMessage), "", "");
}

bool AskInfoChoice(CoreState& state, const std::string& text) {
    state.pictureDialog.choice = 0;
    return ShowMessageBox(state, text, "MSG_INF", Message(state, kInformationCaptionMessage), "",
                          Message(state, kOkMessage), Message(state, kDontAskAgainMessage), "") == 2;
}

void WarnExistingBlock(CoreState& state, const std::string& name) {
    if (state.values.Switch(kAskExistingBlocks) == 0) {
        return;
    }
    if (AskInfoChoice(state, Message(state, kExistingBlockMessage) + name)) {
        state.values.Switch(kAskExistingBlocks) = 0;
    }
}

int ShowQuestionBox(CoreState& state, const std::string& text, const std::string& caption,
                    const std::string& button1, const std::string& button2, const std::string& button3,
                    int defaultButton) {
    if (state.values.Switch(kBeeps) != 0 && state.host != nullptr) {
        state.host->MessageBeep(BeepType::Question);
    }
    state.pictureDialog.choice = defaultButton;
    return ShowMessageBox(state, text, "MSG_CNF", caption, "", button1, button2, button3);
}

}  // namespace planorex
