// The message box's geometry, the dialog unit, placement at remembered positions and the picture
// header check.
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace planorex {

namespace {

// Checks message box arithmetic without opening a window. Text, captions, picture size and screen
// resolution go into LayoutMessageBox, and rectangles come out that can be compared with sums done
// by hand. A measurer with a fixed character size replaces real fonts, so text widths are simple
// products. Separate tests cover the pieces around it: scaling, stored window positions, the
// choice of default button and the reading of a picture's size from its bytes.
TEST(DialogUnit, ScalesWithTheScreenAndRoundsHalvesToEven) {
    struct Case {
        int v, ppi, toScreen, fromScreen;
    };
    // 96 pixels per inch and fewer leave values alone.
    const Case cases[] = {
        {80, 96, 80, 80},  {80, 72, 80, 80}, {80, 120, 100, 64},
        {25, 120, 31, 20}, {2, 120, 2, 2},  // 2.5 rounds down to 2
        {6, 120, 8, 5},                     // 7.5 rounds up to 8; 4.8 to 5
        {13, 144, 20, 9},                   // 19.5 to 20; 8.67 to 9
        {5, 192, 10, 2},                    // 2.5 to 2
        {7, 192, 14, 4},                    // 3.5 to 4
    };
    for (const Case& c : cases) {
        // Going to the screen multiplies by ppi / 96 and coming back by 96 / ppi, each rounded to
        // a whole pixel: 80 at 120 gives 100 one way and 64 the other.
        EXPECT_EQ(ScaleToScreen(c.v, c.ppi), c.toScreen) << c.v << " at " << c.ppi;
        EXPECT_EQ(ScaleFromScreen(c.v, c.ppi), c.fromScreen) << c.v << " at " << c.ppi;
    }
}

TEST(PlaceAtStoredPosition, CentresWhereNoPositionIsStored) {
    SystemValues values;
    values.Integer(kMessageBoxPosition) = -1;
    values.Integer(kMessageBoxPosition + 1) = -1;
    WindowPosition p = PlaceAtStoredPosition(values, kMessageBoxPosition, 301, 120, 1920, 1080);
    // (1920 - 301) / 2 is 809.5, cut to 809. The left edge is stored at the given index and the
    // top edge at the next one.
    EXPECT_EQ(p.left, 809);
    EXPECT_EQ(p.top, 480);

    // Each coordinate is judged on its own: 0 is a real position at the screen edge, while a
    // negative value means centre, here (1080 - 120) / 2 = 480.
    values.Integer(kMessageBoxPosition) = 0;
    values.Integer(kMessageBoxPosition + 1) = -5;
    p = PlaceAtStoredPosition(values, kMessageBoxPosition, 301, 120, 1920, 1080);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, 480);

    values.Integer(kScriptDialogPosition) = 40;
    values.Integer(kScriptDialogPosition + 1) = 70;
    // A stored position is used as it stands, even for a window larger than the screen; nothing is
    // moved to make it fit.
    p = PlaceAtStoredPosition(values, kScriptDialogPosition, 5000, 5000, 1920, 1080);
    EXPECT_EQ(p.left, 40);
    EXPECT_EQ(p.top, 70);
}

// 6 pixels per character, 13 per line: the fixed measurer of these tests.
const FixedWidthMeasurer kMeasurer(6, 13);

MessageBoxInput Content(const std::string& text, std::array<std::string, 3> buttons, int pw = 0, int ph = 0) {
    MessageBoxInput c;
    c.text = text;
    c.buttons = buttons;
    // A width of 0 means no picture, so tests without one can leave out both sizes.
    c.hasPicture = pw > 0;
    c.pictureWidth = pw;
    c.pictureHeight = ph;
    // The preset is always button 1, which becomes 0 when no caption is visible.
    c.defaultButton = EffectiveDefaultButton(1, VisibleButtonCount(buttons));
    return c;
}

TEST(MessageBoxLayout, ShortTextAndOneButtonWithoutPicture) {
    struct Case {
        std::string text;
        int width;
    };
    // W = max(92, label width + 16); H = 94; the label centred at top 16, the button centred at top 60.
    for (const Case& c : {Case{"Ready", 92}, Case{"Twenty characters ok", 136}}) {
        MessageBoxLayout b = LayoutMessageBox(Content(c.text, {"OK", "", ""}), kMeasurer, 96);
        EXPECT_EQ(b.clientWidth, c.width) << c.text;
        EXPECT_EQ(b.clientHeight, 94);
        const int labelWidth = 6 * static_cast<int>(c.text.size());
        // "Ready" measures 5 * 6 = 30 pixels, so it starts at (92 - 30) / 2 = 31.
        EXPECT_EQ(b.label.left, (c.width - labelWidth) / 2);
        EXPECT_EQ(b.label.top, 16);
        ASSERT_EQ(b.buttons.size(), 1u);
        EXPECT_EQ(b.buttons[0].rect.left, (c.width - 75) / 2);
        EXPECT_EQ(b.buttons[0].rect.top, 60);
        EXPECT_EQ(b.buttons[0].rect.width, 75);
        EXPECT_EQ(b.buttons[0].rect.height, 25);
        // -1 stands for no picture; 0 is a real offset, used for pictures placed in the corner.
        EXPECT_EQ(b.pictureOffset, -1);
        EXPECT_EQ(b.defaultButton, 1);
    }
}

TEST(MessageBoxLayout, SmallPictureBesideTheTextWithTwoButtons) {
    // A 200-pixel text: 25 characters of 8 pixels.
    const FixedWidthMeasurer measurer(8, 13);
    MessageBoxLayout b =
        LayoutMessageBox(Content(std::string(25, 'x'), {"OK", "Don't ask again", ""}, 32, 32), measurer, 96);
    // The width adds up from the left: offset 12, picture 32, gap 8, text 200 and a right margin
    // of 8.
    EXPECT_EQ(b.clientWidth, 260);
    EXPECT_EQ(b.clientHeight, 94);
    EXPECT_EQ(b.pictureOffset, 12);
    EXPECT_EQ(b.picture.left, 12);
    EXPECT_EQ(b.picture.top, 12);
    EXPECT_EQ(b.label.left, 52);
    EXPECT_EQ(b.label.top, 16);
    ASSERT_EQ(b.buttons.size(), 2u);
    // Beside a small picture the button row starts at the label's left edge and is not centred.
    // The second button follows after 75 pixels of button and a gap of 5.
    EXPECT_EQ(b.buttons[0].rect.left, 52);
    EXPECT_EQ(b.buttons[1].rect.left, 132);
    EXPECT_EQ(b.buttons[0].rect.top, 60);
    EXPECT_EQ(b.buttons[1].rect.top, 60);
    EXPECT_EQ(b.buttons[1].caption, "Don't ask again");
}

TEST(MessageBoxLayout, MiddleSizedPictureAtTheCornerCentresButtonsBesideIt) {
    const FixedWidthMeasurer measurer(8, 13);
    MessageBoxLayout b =
        LayoutMessageBox(Content(std::string(25, 'x'), {"Yes", "No", ""}, 64, 48), measurer, 96);
    EXPECT_EQ(b.pictureOffset, 0);
    EXPECT_EQ(b.label.left, 72);  // picture width + 8
    EXPECT_EQ(b.clientWidth, 280);
    EXPECT_EQ(b.clientHeight, 94);
    // Integer division matters here: 280 - 66 - 155 leaves 59, half of it is cut to 29, and 66 +
    // 29 = 95. The 155 is two buttons of 75 and the gap of 5.
    EXPECT_EQ(b.buttons[0].rect.left, 95);  // 66 + (280 - 66 - 155) / 2
}

TEST(MessageBoxLayout, TextWiderThanNoPictureGoesBelowIt) {
    // The label is not wider than the picture + 16: label and button go below the picture.
    MessageBoxLayout b = LayoutMessageBox(Content("Hi", {"OK", "", ""}, 32, 32), kMeasurer, 96);
    // The text is 12 pixels wide, well under 32 + 16 = 48, which selects the stacked arrangement.
    // Picture, label and button then sit one above the other in a height of 188.
    EXPECT_EQ(b.pictureOffset, 12);
    EXPECT_EQ(b.clientWidth, 92);
    EXPECT_EQ(b.clientHeight, 94 + 13 + 37 + 25 + 19);
    EXPECT_EQ(b.label.left, (92 - 12) / 2);
    EXPECT_EQ(b.label.top, 188 - 78);
    EXPECT_EQ(b.buttons[0].rect.top, 188 - 34);
}

TEST(MessageBoxLayout, LargePictureCarriesLabelAndButtonsOnItsLowerPart) {
    MessageBoxLayout b =
        LayoutMessageBox(Content("A long text on a picture", {"OK", "", ""}, 300, 200), kMeasurer, 96);
    // Only bounds are checked: the client covers the whole picture, and the label's top and the
    // button's bottom edge both lie above the picture's lower edge at 200.
    EXPECT_GE(b.clientWidth, 300);
    EXPECT_GE(b.clientHeight, 200);
    EXPECT_EQ(b.pictureOffset, 0);
    EXPECT_GT(b.label.top, 0);
    EXPECT_LT(b.label.top, 200);
    EXPECT_LT(b.buttons[0].rect.top + b.buttons[0].rect.height, 200);
}

TEST(MessageBoxLayout, ScalesWithTheScreen) {
    MessageBoxLayout b = LayoutMessageBox(Content("Ready", {"OK", "", ""}), kMeasurer, 120);
    EXPECT_EQ(b.clientWidth, 112);   // u(80) + 12
    EXPECT_EQ(b.clientHeight, 100);  // u(25) + 69, u(25) = 31
    // Vertical margins stay at 16 and 60 pixels at any of the tested resolutions; the button width
    // does scale, 75 * 1.25 = 93.75, rounded to 94.
    EXPECT_EQ(b.label.top, 16);
    EXPECT_EQ(b.buttons[0].rect.top, 60);
    EXPECT_EQ(b.buttons[0].rect.width, 94);
    EXPECT_EQ(b.buttons[0].rect.left, 9);  // (112 - u(75)) / 2
}

TEST(MessageBoxLayout, LinesStackInTheLabel) {
    MessageBoxLayout b =
        LayoutMessageBox(Content("Jump out of QVP area\r\non QVP line 12:2", {"OK", "", ""}), kMeasurer, 96);
    ASSERT_EQ(b.lines.size(), 2u);
    // The longer line sets the label width: 20 characters against 16. The line break itself is not
    // measured.
    EXPECT_EQ(b.label.width, 6 * 20);
    EXPECT_EQ(b.label.height, 26);
    EXPECT_EQ(b.lines[1].text, "on QVP line 12:2");
    EXPECT_EQ(b.lines[0].left, b.label.left);
    EXPECT_EQ(b.lines[0].top, 16);
    // The second line starts one line height lower, 16 + 13 = 29.
    EXPECT_EQ(b.lines[1].top, 29);
}

TEST(MessageBoxLayout, ButtonsOnlyWhileTheFirstIsGiven) {
    EXPECT_EQ(VisibleButtonCount({"", "No", "Cancel"}), 0);
    // Counting stops at the first empty caption, so "Cancel" behind a gap stays hidden.
    EXPECT_EQ(VisibleButtonCount({"OK", "", "Cancel"}), 1);
    EXPECT_EQ(VisibleButtonCount({"Yes", "No", "Cancel"}), 3);
    MessageBoxLayout b = LayoutMessageBox(Content("Busy", {"", "No", ""}), kMeasurer, 96);
    EXPECT_TRUE(b.buttons.empty());
    EXPECT_EQ(b.clientHeight, 44);  // u(13) + 31
    // 0 means that no button is the default; the visible buttons are numbered from 1.
    EXPECT_EQ(b.defaultButton, 0);
}

TEST(MessageBoxLayout, TextOfABoxWithoutButtonsStaysInside) {
    // With no button strip the label keeps its top margin instead of moving above the client.
    MessageBoxLayout plain = LayoutMessageBox(Content("Busy", {"", "", ""}), kMeasurer, 96);
    EXPECT_EQ(plain.label.top, 16);
    MessageBoxLayout beside =
        LayoutMessageBox(Content(std::string(30, 'x'), {"", "", ""}, 32, 32), kMeasurer, 96);
    EXPECT_EQ(beside.label.top, 16);
    MessageBoxLayout below = LayoutMessageBox(Content("Hi", {"", "", ""}, 32, 32), kMeasurer, 96);
    EXPECT_EQ(below.clientHeight, 44 + 50);
    EXPECT_GE(below.label.top, 44);  // under the picture
}

TEST(MessageBoxLayout, DefaultButtonFromThePreset) {
    struct Case {
        int preset, buttons, expected;
    };
    const Case cases[] = {
        {5, 3, 1}, {0, 3, 1}, {-1, 2, 1},
        {2, 3, 2}, {3, 3, 3}, {3, 2, 0},  // the preset button is hidden: no default
        {3, 1, 1},                        // one button is always the default
        {1, 0, 0},
    };
    for (const Case& c : cases) {
        // The rules have an order. A preset outside 1 to 3 first becomes 1, and a single button is
        // the default whatever the preset, which is why 3 of 1 gives 1 while 3 of 2 gives 0.
        EXPECT_EQ(EffectiveDefaultButton(c.preset, c.buttons), c.expected) << c.preset << " of " << c.buttons;
    }
}

TEST(MessageBoxLayout, FromARequest) {
    MessageBoxRequest request;
    request.text = "Ready";
    // A request that lists no captions still gets one "OK" button, so an empty list alone does not
    // mean a box without buttons; noButtons says that.
    MessageBoxLayout oneOk = LayoutMessageBox(request, kMeasurer, 96);
    ASSERT_EQ(oneOk.buttons.size(), 1u);
    EXPECT_EQ(oneOk.buttons[0].caption, "OK");
    EXPECT_EQ(oneOk.defaultButton, 1);

    request.noButtons = true;
    EXPECT_TRUE(LayoutMessageBox(request, kMeasurer, 96).buttons.empty());

    request.noButtons = false;
    request.buttons = {"Yes", "No"};
    // The request numbers its buttons from 0 and uses -1 for none, while the layout numbers from 1
    // and uses 0 for none.
    request.defaultButton = -1;
    request.pictureBytes = "BM";  // any image; the size below counts
    request.pictureWidth = 32;
    request.pictureHeight = 32;
    MessageBoxLayout noDefault = LayoutMessageBox(request, kMeasurer, 96);
    EXPECT_EQ(noDefault.defaultButton, 0);
    EXPECT_EQ(noDefault.pictureOffset, 12);
}

std::string ReadData(const std::string& name) {
    // Binary mode keeps line-end bytes from being translated, which would shift the picture data.
    // A file that cannot be opened yields an empty string, and the size check in the test then
    // fails.
    std::ifstream in(std::string(PLANOREX_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(ReadBitmapSize, TheDeliveredPicturesAre32By32) {
    for (const char* name : {"MSG_INF.BMP", "MSG_ERR.BMP", "MSG_CNF.BMP"}) {
        const std::string bytes = ReadData(name);
        // The header takes 54 bytes and the pixels 32 * 32 * 3 = 3072. Rows of 96 bytes are
        // already a multiple of 4, so no padding is added. Checking the size first also keeps the
        // index 28 below within the string.
        ASSERT_EQ(bytes.size(), 54u + 32 * 32 * 3) << name;
        EXPECT_EQ(bytes[28], 24) << name << " has 24 bits per pixel";
        int w = 0;
        int h = 0;
        ASSERT_TRUE(ReadBitmapSize(bytes, w, h)) << name;
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 32);
    }
}

TEST(ReadBitmapSize, RefusesWhatIsNotAWholePicture) {
    const std::string good = ReadData("MSG_INF.BMP");
    int w = 0;
    int h = 0;
    // The height occupies bytes 22 to 25, so 25 bytes end just before its last byte.
    EXPECT_FALSE(ReadBitmapSize(good.substr(0, 25), w, h));
    // The header is complete here, but only 1946 of the 3072 pixel bytes follow it.
    EXPECT_FALSE(ReadBitmapSize(good.substr(0, 2000), w, h)) << "pixel rows missing";
    std::string notBmp = good;
    notBmp[0] = 'X';
    EXPECT_FALSE(ReadBitmapSize(notBmp, w, h));
    std::string zeroWide = good;
    // Bytes 18 to 21 hold the width, lowest byte first.
    zeroWide[18] = zeroWide[19] = zeroWide[20] = zeroWide[21] = 0;
    EXPECT_FALSE(ReadBitmapSize(zeroWide, w, h));
    std::string huge = good;
    huge[21] = 0x7F;  // width near 2^31: the rows cannot be there
    EXPECT_FALSE(ReadBitmapSize(huge, w, h));

    std::string topDown = good;
    // A negative height marks rows stored from the top down. The bytes E0 FF FF FF are -32, and
    // the size is reported without the sign.
    topDown[22] = static_cast<char>(0xE0);  // height -32
    topDown[23] = topDown[24] = topDown[25] = static_cast<char>(0xFF);
    ASSERT_TRUE(ReadBitmapSize(topDown, w, h));
    EXPECT_EQ(h, 32);
}

}  // namespace
}  // namespace planorex
