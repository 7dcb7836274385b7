// The dialog windows. The message box takes its geometry from the program's message-box layout.
#include "ui/widgets/dialog_forms.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/qt/qt_text.h"
#include "ui/message_box.h"

namespace planorex {

namespace {

// Gives the dialogs their common look and runs the message box on a window that also serves as
// picture menu and chooser. `ShowMessageBox` has the layout computed from the label's font,
// applies it to a label and three reusable buttons, and blocks until the box closes. A button
// click leaves its index in `chosen_`, and `paintEvent` uses `mode_` to pick what to draw.
void MakeDialogWindow(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    dialog->setFont(font);
}

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonPitch = 80;  // design places of the three buttons

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), Label1(new QLabel(this)) {
    setObjectName(QStringLiteral("Form2"));
    MakeDialogWindow(this);
    setWindowTitle(QStringLiteral("BMP dialog"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(88, 16);
    Label1->hide();
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        button->setGeometry(8 + i * kButtonPitch, 60, kButtonWidth, kButtonHeight);
        button->hide();
        // The index is captured by value, so each button keeps its own number, 0 to 2, after the
        // loop has ended.
        connect(button, &QPushButton::clicked, this, [this, i] { Button1Click(i); });
        Buttons[static_cast<std::size_t>(i)] = button;
    }
}

void TForm2::Button1Click(int index) {
    // Stored before `accept()` ends the modal loop, since `ShowMessageBox` reads it once `exec()`
    // returns.
    chosen_ = index;
    accept();
}

namespace {

// Text measured in the box's own font; a line is as high as the label sets its lines.
class FontMeasurer : public TextMeasurer {
  public:
    explicit FontMeasurer(const QFont& font) : metrics_(font) {}
    int TextWidth(const std::string& line) const override {
        return metrics_.horizontalAdvance(ToQString(line));
    }
    int LineHeight() const override { return metrics_.lineSpacing(); }

  private:
    QFontMetrics metrics_;
};

}  // namespace

int TForm2::ShowMessageBox(const MessageBoxRequest& request, int pixelsPerInch) {
    mode_ = kMessageBoxMode;
    // Measured with the label's own font, so that the computed line widths match the text the
    // label will draw.
    MessageBoxLayout layout = LayoutMessageBox(request, FontMeasurer(Label1->font()), pixelsPerInch);
    picture_ = QImage();
    if (!request.pictureBytes.empty()) {
        picture_.loadFromData(reinterpret_cast<const uchar*>(request.pictureBytes.data()),
                              static_cast<int>(request.pictureBytes.size()), "BMP");
    }
    // Bytes that do not load as a BMP leave the image null; the offset then becomes -1 and
    // `paintEvent` draws no picture.
    pictureOffset_ = picture_.isNull() ? -1 : layout.pictureOffset;

    QStringList lines;
    for (const MessageBoxLine& line : layout.lines) {
        lines << ToQString(line.text);
    }
    Label1->setText(lines.join(QLatin1Char('\n')));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(layout.label.left, layout.label.top, layout.label.width, layout.label.height);
    Label1->setVisible(layout.labelVisible);
    // The buttons still carry the state of the previous box. Auto-default is turned off because Qt
    // turns it on for buttons in a dialog, and a focused button would then take over Enter from
    // the chosen default.
    for (QPushButton* button : Buttons) {
        button->hide();
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    for (const MessageBoxButton& b : layout.buttons) {
        // Button numbers count from 1 and the array from 0: number 3 is `Buttons[2]`, and numbers
        // outside 1 to 3 are skipped.
        if (b.number < 1 || b.number > 3) {
            continue;
        }
        QPushButton* button = Buttons[static_cast<std::size_t>(b.number - 1)];
        button->setText(ToQString(b.caption));
        button->setGeometry(b.rect.left, b.rect.top, b.rect.width, b.rect.height);
        button->show();
    }
    setFixedSize(std::max(1, layout.clientWidth), std::max(1, layout.clientHeight));
    setWindowTitle(ToQString(request.caption));
    setToolTip(ToQString(request.hint));
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    WindowPosition place = PlaceAtStoredPosition(request.storedLeft, request.storedTop, width(), height(),
                                                 area.width(), area.height());
    // The position is worked out within the screen's size, so the screen's origin is added: left
    // 100 on a screen starting at 1920 becomes 2020.
    move(area.x() + place.left, area.y() + place.top);
    if (layout.defaultButton >= 1 && layout.defaultButton <= 3) {
        QPushButton* button = Buttons[static_cast<std::size_t>(layout.defaultButton - 1)];
        button->setDefault(true);
        button->setFocus();
    }
    // Cleared before the loop, so an index from an earlier box cannot be returned.
    chosen_ = -1;
    int result = exec();
    // Closing by the title bar or Escape rejects the dialog and gives -1.
    int chosen = result == QDialog::Accepted ? chosen_ : -1;
    // Label and buttons are hidden again because the picture menu and the choosers paint on this
    // same window.
    Label1->hide();
    for (QPushButton* button : Buttons) {
        button->setDefault(false);
        button->hide();
    }
    picture_ = QImage();
    return chosen;
}

void TForm2::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (mode_ == kPictureMenuMode) {
        PaintPictureMenu();
        return;
    }
    // Modes other than the picture menu and the message box are choosers.
    if (mode_ != kMessageBoxMode) {
        PaintChooser();
        return;
    }
    if (!picture_.isNull() && pictureOffset_ >= 0) {
        QPainter painter(this);
        painter.drawImage(QPoint(pictureOffset_, pictureOffset_), picture_);
    }
}

}  // namespace planorex
