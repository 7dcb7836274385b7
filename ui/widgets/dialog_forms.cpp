// The dialog windows. The message box lays itself out simply: the picture at the top left, the text
// beside or below it, the buttons centred under both.
#include "ui/widgets/dialog_forms.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace planorex {

namespace {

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
constexpr int kButtonPitch = 80;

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
        connect(button, &QPushButton::clicked, this, [this, i] { Button1Click(i); });
        Buttons[static_cast<std::size_t>(i)] = button;
    }
}

void TForm2::Button1Click(int index) {
    choice = index;
    accept();
}

int TForm2::ShowMessageBox(const MessageBoxContent& content, int left, int top) {
    int buttonCount = static_cast<int>(std::min<qsizetype>(content.buttons.size(), 3));
    picture_ = content.picture;
    int width = buttonCount > 0 ? kButtonPitch * buttonCount + 12 : 0;
    int height = buttonCount > 0 ? kButtonHeight + 69 : 0;
    Label1->setText(content.text);
    Label1->adjustSize();
    Label1->setVisible(!content.text.isEmpty());
    int labelLeft = 0;
    int pictureOffset = 0;
    if (!picture_.isNull()) {
        pictureOffset = picture_.width() <= 32 && picture_.height() <= 32 ? 12 : 0;
        labelLeft = picture_.width() + pictureOffset + 8;
        width = std::max(width, picture_.width() + 2 * pictureOffset);
        height = std::max(height, picture_.height() + 2 * pictureOffset);
    }
    picturePosition_ = QPoint(pictureOffset, pictureOffset);
    if (Label1->isVisible()) {
        width = std::max(width, Label1->width() + labelLeft + 16);
        int labelBottom = 16 + Label1->height() + 8;
        height = std::max(height, labelBottom + (buttonCount > 0 ? kButtonHeight + 16 : 0));
        Label1->move(labelLeft > 0 ? labelLeft : (width - Label1->width()) / 2, 16);
    } else if (height == 0) {
        height = 44;
    }
    int buttonsLeft = labelLeft > 0 ? labelLeft : 0;
    int x = buttonsLeft + (width - buttonsLeft - (kButtonPitch * buttonCount - 5)) / 2;
    if (x < 8) {
        x = (width - (kButtonPitch * buttonCount - 5)) / 2;
    }
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = Buttons[static_cast<std::size_t>(i)];
        button->setVisible(i < buttonCount);
        button->setDefault(false);
        button->setAutoDefault(false);
        if (i < buttonCount) {
            button->setText(content.buttons[i]);
            button->setGeometry(x + i * kButtonPitch, height - kButtonHeight - 9, kButtonWidth,
                                kButtonHeight);
        }
    }
    setFixedSize(width, height);
    setWindowTitle(content.caption);
    setToolTip(content.hint);
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(left >= 0 ? left : area.x() + (area.width() - width) / 2,
         top >= 0 ? top : area.y() + (area.height() - height) / 2);
    int preset =
        content.defaultButton >= 0 && content.defaultButton < buttonCount ? content.defaultButton : 0;
    if (buttonCount > 0) {
        QPushButton* button = Buttons[static_cast<std::size_t>(preset)];
        button->setDefault(true);
        button->setFocus();
    }
    choice = -1;
    int result = exec();
    int chosen = result == QDialog::Accepted ? choice : -1;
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
    if (!picture_.isNull()) {
        QPainter painter(this);
        painter.drawImage(picturePosition_, picture_);
    }
}

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    MakeDialogWindow(this);
}

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    MakeDialogWindow(this);
}

}  // namespace planorex
