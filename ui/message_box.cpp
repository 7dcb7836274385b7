// The message box in the window: its geometry in dialog units and its place on the screen.
#include "ui/message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace planorex {

namespace {

std::int32_t IntegerValue(const SystemValues& values, int number) {
    return values.integers[number - kIntegerBase];
}

}  // namespace

WindowPosition PlaceAtStoredPosition(int storedLeft, int storedTop, int windowWidth, int windowHeight,
                                     int screenWidth, int screenHeight) {
    WindowPosition p{storedLeft, storedTop};
    // Each direction is decided by itself: stored values of -1 and 40 for a window 300 wide on a
    // screen 1000 wide give left 350 and top 40.
    if (p.left < 0) {
        p.left = (screenWidth - windowWidth) / 2;
    }
    if (p.top < 0) {
        p.top = (screenHeight - windowHeight) / 2;
    }
    return p;
}

WindowPosition PlaceAtStoredPosition(const SystemValues& values, int n, int windowWidth, int windowHeight,
                                     int screenWidth, int screenHeight) {
    return PlaceAtStoredPosition(IntegerValue(values, n), IntegerValue(values, n + 1), windowWidth,
                                 windowHeight, screenWidth, screenHeight);
}

std::vector<std::string> SplitTextLines(const std::string& text) {
    // Starting with one line means that an empty text gives one empty line, and a break at the end
    // gives an empty last line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skip the LF of a CR LF pair, or it would count as a second break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

MessageBoxLayout LayoutMessageBox(const MessageBoxInput& content, const TextMeasurer& measurer,
                                  int pixelsPerInch) {
    auto u = [pixelsPerInch](int v) { return ScaleToScreen(v, pixelsPerInch); };
    MessageBoxLayout layout;
    // W, H: the client being built; N buttons; L the label's left edge; B the left edge of the
    // area in which the buttons are centred.
    int w = 0;
    int h = 0;
    int l = 0;
    int b = 0;
    const int n = VisibleButtonCount(content.buttons);
    // At 96 pixels per inch two buttons start the client at 172 by 94; text and picture can only
    // enlarge it from there.
    if (n >= 1) {
        w = u(80 * n) + 12;
        h = u(25) + 69;
    }

    int labelWidth = 0;
    if (!content.text.empty()) {
        std::vector<std::string> lines = SplitTextLines(content.text);
        for (const std::string& line : lines) {
            labelWidth = std::max(labelWidth, measurer.TextWidth(line));
            layout.lines.push_back({line, 0, 0});
        }
        layout.labelVisible = true;
        layout.label.width = labelWidth;
        layout.label.height = measurer.LineHeight() * static_cast<int>(lines.size());
        w = std::max(w, labelWidth + 16);
        // The height is still 0 only when there are no buttons; the box then starts at 44 pixels
        // at 96 pixels per inch.
        if (h == 0) {
            h = u(13) + 31;
        }
    }

    if (content.hasPicture) {
        const int pw = content.pictureWidth;
        const int ph = content.pictureHeight;
        layout.pictureOffset = 0;
        w = std::max(w, pw);
        h = std::max(h, ph);
        // A picture wider or higher than 255 pixels gets neither treatment: the label and the
        // buttons lie over its lower part.
        if (pw <= 255 && ph <= 255) {
            layout.pictureOffset = PictureOffset(pw, ph);
            // A text more than 16 pixels wider than the picture goes to its right, and a non-zero
            // l marks that arrangement from here on. Beside a 32 x 32 picture the label starts at
            // 32 + 12 + 8 = 52.
            if (layout.labelVisible && pw + 16 < labelWidth) {
                l = pw + layout.pictureOffset + 8;
                w = std::max(w, labelWidth + l + 8);
                // Offset 0 means a picture larger than 32 x 32 in the corner; the buttons are then
                // centred in the area to its right, not across the whole box, and the width must
                // hold both.
                if (layout.pictureOffset == 0) {
                    b = pw + 2;
                    w = std::max(w, pw + u(80 * n) + 12);
                }
            }
            // The label is not beside the picture, so height is added for the text and the button
            // strip. At 96 pixels per inch, a 100 x 80 picture with a short text and one button
            // gives 94 + 50 + 44 = 188.
            if (l == 0) {
                if (!content.text.empty()) {
                    h += u(13) + 37;
                }
                if (n >= 1) {
                    h += u(25) + 19;
                }
            }
        }
        layout.picture = {layout.pictureOffset, layout.pictureOffset, pw, ph};
    }

    // An l of 0 means that the label has no fixed place beside a picture and is centred in the
    // final width, so this must follow all changes to w.
    layout.label.left = l != 0 ? l : (w - labelWidth) / 2;
    // The label sits above the button strip. A box without buttons has no strip, and the same
    // formula would put its text above the client area; there the label ends u(13) + 15 above the
    // bottom, which gives a one-line text the same top as in a box with buttons.
    layout.label.top = n >= 1 ? h - u(25) - 53 : h - u(13) - 15;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        layout.lines[i].left = layout.label.left;
        layout.lines[i].top = layout.label.top + static_cast<int>(i) * measurer.LineHeight();
    }

    // Buttons are 75 units wide and 80 apart, so the last gap of 5 is left out when centring. With
    // w 172, b 0 and two buttons at 96 pixels per inch the strip is 155 wide, and the buttons
    // start at 8 and 88.
    const int x = b + (w - b - u(80 * n - 5)) / 2;
    for (int k = 0; k < n; ++k) {
        layout.buttons.push_back({k + 1, content.buttons[k], {x + u(80 * k), h - u(25) - 9, u(75), u(25)}});
    }
    layout.defaultButton =
        content.defaultButton >= 1 && content.defaultButton <= n ? content.defaultButton : 0;
    layout.clientWidth = w;
    layout.clientHeight = h;
    return layout;
}

MessageBoxLayout LayoutMessageBox(const MessageBoxRequest& request, const TextMeasurer& measurer,
                                  int pixelsPerInch) {
    MessageBoxInput content;
    content.text = request.text;
    content.hasPicture = !request.pictureBytes.empty();
    content.pictureWidth = request.pictureWidth;
    content.pictureHeight = request.pictureHeight;
    if (!request.noButtons) {
        if (request.buttons.empty()) {
            content.buttons[0] = "OK";
        }
        for (std::size_t k = 0; k < request.buttons.size() && k < 3; ++k) {
            content.buttons[k] = request.buttons[k];
        }
    }
    // The request counts buttons from 0 with -1 for none, the layout from 1 with 0 for none;
    // adding one converts both.
    content.defaultButton = request.defaultButton + 1;
    return LayoutMessageBox(content, measurer, pixelsPerInch);
}

}  // namespace planorex
