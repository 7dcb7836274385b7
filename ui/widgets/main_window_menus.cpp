// The main window showing what scripts define: the pull-down and popup menus, the icon buttons, the
// window's own place and caption, and the windows opened by script statements.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QToolTip>
#include <cmath>

#include "platform/qt/qt_text.h"
#include "script/menus.h"
#include "script/script_dialog.h"
#include "ui/widgets/dialog_forms.h"
#include "ui/widgets/main_window.h"
#include "ui/widgets/speed_button.h"
#include "ui/window_keys.h"
#include "ui/window_title.h"

namespace planorex {

namespace {

// Carries the menu, icon, window and hint settings that scripts leave in state_.menus over to the
// Qt widgets, and for the main window also reads them back. The methods that report a change write
// the model's values over what the widgets show, so the model has to be filled in before they are
// called. A click on an icon button goes the other way and becomes the number of a menu line that
// is run through actions_. The remaining methods pass requests on to the popup menu and the dialog
// windows.
QImage ImageOf(const Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const Colour c = bitmap.At(x, y);
            // The stored colour has red in its lowest byte and blue in its third, the reverse of
            // QRgb: 0x00FF8000 gives red 0, green 128 and blue 255.
            row[x] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>((c >> 16) & 0xFF));
        }
    }
    return image;
}

// A caption of "-" makes the item a separator line, which shows no text.
void ApplyItem(QAction* action, const MenuItemState& item) {
    const bool separator = item.caption == "-";
    action->setSeparator(separator);
    action->setText(separator ? QString() : ToQString(item.caption));
    action->setVisible(item.visible);
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setToolTip(ToQString(item.hint));  // empty: the caption
    action->setStatusTip(ToQString(item.hint));
}

// The application's hint delays: the pause before a hint shows and the short pause between hints.
class HintStyle : public QProxyStyle {
  public:
    void Set(const HintSettings& hints) { hints_ = hints; }
    // Qt asks the application's style for the tooltip delays, in milliseconds, so a proxy style
    // answers these two questions and leaves the others to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return hints_.pause;
        }
        if (hint == SH_ToolTip_FallAsleepDelay) {
            return hints_.shortPause;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

  private:
    HintSettings hints_;
};

}  // namespace

void TForm1::ConnectIconButtons() {
    for (int n = kFirstIconButton; n <= kLastButton; ++n) {
        connect(Button(n), &SpeedButton::clicked, this, [this, n] { IconButtonClick(n); });
    }
}

// The button is released before the tests, so it comes up even when a script is running or the
// button has no menu line and nothing is started.
void TForm1::IconButtonClick(int number) {
    // A speed button of the icon menus would stay down.
    Button(number)->SetDown(false);
    const int item = IconItemOfButton(number);
    if (state_.interpreter.running || item == 0 || !actions_.runMenuLine) {
        return;
    }
    // Items above kRightPanelIcons sit on the left panel. The model is changed together with the
    // widget, otherwise the next MainFormChanged would show the panel again.
    if (item > kRightPanelIcons && state_.values.Switch(kHideLeftPanelOnIcon) != 0 &&
        LevyPanel->isVisible()) {
        state_.menus.form.leftPanelVisible = false;
        LevyPanel->hide();
    }
    actions_.runMenuLine(state_, kIconMenuFile, item);
}

// Does nothing until the script dialog is attached. It overwrites the font in use as well as the
// default, so a font that a script has already set would be lost.
void TForm1::RememberDialogFont() {
    if (Form3 == nullptr) {
        return;
    }
    const QFont font = Form3->Label[0]->font();
    DialogFont remembered;
    // The style is a sum of bits: bold 1, italic 2, underline 4, strikeout 8. A bold underlined
    // font gives 5.
    remembered.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) | (font.underline() ? 4 : 0) |
                       (font.strikeOut() ? 8 : 0);
    // A negative height is the character height without the internal leading, in pixels.
    const int pixels = font.pixelSize() > 0
                           ? font.pixelSize()
                           : static_cast<int>(std::lround(font.pointSizeF() * logicalDpiY() / 72.0));
    // A font set in points has no pixel size and is converted first: 9 points at 96 dots per inch
    // are 9 * 96 / 72 = 12 pixels, stored as -12.
    remembered.height = -pixels;
    remembered.colour = -1;
    ScriptDialogState& dialog = state_.menus.dialog;
    dialog.defaultFont = remembered;
    dialog.font = remembered;
}

int TForm1::ScreenPixelsPerInch() const {
    return logicalDpiX();
}

void TForm1::MenusChanged() {
    const MenuState& model = state_.menus;
    const std::vector<std::string> menuLines = MenuFileLines(state_, kPullDownMenuFile);
    for (int m = 0; m < kPullDownMenus; ++m) {
        const PullDownMenuState& menu = model.pullDown[static_cast<std::size_t>(m)];
        QMenu* widget = Menus[static_cast<std::size_t>(m)];
        widget->menuAction()->setText(ToQString(menu.caption));
        widget->menuAction()->setVisible(menu.visible);
        widget->setToolTipsVisible(true);
        const QList<QAction*> actions = widget->actions();
        for (int i = 0; i < kMenuItems && i < actions.size(); ++i) {
            ApplyItem(actions[i], menu.items[static_cast<std::size_t>(i)]);
            // The key that does what the item does stands beside its caption.
            const std::size_t line = static_cast<std::size_t>(PullDownItemLine(m + 1, i + 1));
            const std::string key = line >= 1 && line <= menuLines.size()
                                        ? MenuKeyLabel(state_, menuLines[line - 1])
                                        : std::string();
            if (!key.empty() && !actions[i]->isSeparator()) {
                actions[i]->setText(actions[i]->text() + QLatin1Char('\t') + QString::fromLatin1(key));
            }
        }
    }
    const QList<QAction*> popup = PopupMenu1->actions();
    for (int i = 0; i < kPopupItems && i < popup.size(); ++i) {
        ApplyItem(popup[i], model.popup.items[static_cast<std::size_t>(i)]);
    }
    UpdateMenuBar();
}

// Icon numbers start at 1, so icon 1 is button kFirstIconButton; numbers out of range are ignored.
void TForm1::IconChanged(int n) {
    if (n < 1 || n > kIconCount) {
        return;
    }
    const IconButtonState& icon = state_.menus.icons[static_cast<std::size_t>(n - 1)];
    SpeedButton* button = Button(kFirstIconButton + n - 1);
    button->setGeometry(icon.left, icon.top, std::max(1, icon.width), std::max(1, icon.height));
    button->setToolTip(ToQString(icon.hint));
    // A picture takes precedence over the caption. Each branch clears what the other one sets, so
    // nothing of the former look remains when an icon changes from one kind to the other.
    if (!icon.picture.Empty()) {
        button->setIcon(QIcon(QPixmap::fromImage(ImageOf(icon.picture))));
        button->setIconSize(QSize(icon.picture.width, icon.picture.height));
        button->setText(QString());
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        button->setIcon(QIcon());
        button->setText(ToQString(icon.caption));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setVisible(icon.visible);
}

void TForm1::MainFormChanged() {
    const MainFormState& form = state_.menus.form;
    // The application title first: the window system shows a window title that differs from it
    // with the application title appended, so the caption stays as the script gave it.
    // The drawing's name in it as the host writes it.
    const WindowTitleParts title = SplitWindowTitle(form.caption, state_.store.currentFileName);
    shownTitle_ =
        ToQString(title.before) + QString::fromUtf8(title.hostPath.c_str()) + ToQString(title.after);
    titleCaption_ = form.caption;
    QGuiApplication::setApplicationDisplayName(shownTitle_);
    setWindowTitle(shownTitle_);
    LevyPanel->setFixedWidth(std::max(0, form.leftPanelWidth));
    LevyPanel->setVisible(form.leftPanelVisible);
    switch (form.windowState) {
        case 1:
            showMinimized();
            break;
        case 2:
            showMaximized();
            break;
        default:
            if (isMinimized() || isMaximized()) {
                showNormal();
            }
            // Position and size are those of the whole window, frame included.
            const QSize frame = frameGeometry().size() - size();
            resize(std::max(1, form.width - frame.width()), std::max(1, form.height - frame.height()));
            move(form.left, form.top);
            break;
    }
}

void TForm1::ReadMainForm() {
    MainFormState& form = state_.menus.form;
    form.windowState = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    const QRect frame = frameGeometry();
    form.left = frame.x();
    form.top = frame.y();
    form.width = frame.width();
    form.height = frame.height();
    form.leftPanelVisible = LevyPanel->isVisibleTo(this);
    form.leftPanelWidth = LevyPanel->width();
    // The caption as the script gave it, while the title is the one made from it.
    form.caption = windowTitle() == shownTitle_ ? titleCaption_ : FromQString(windowTitle());
}

void TForm1::HintsChanged() {
    const HintSettings& hints = state_.menus.hints;
    QPalette palette = QToolTip::palette();
    const auto colour = static_cast<std::uint32_t>(hints.colour);
    palette.setColor(QPalette::ToolTipBase,
                     QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                            static_cast<int>((colour >> 16) & 0xFF)));
    QToolTip::setPalette(palette);
    // The style is installed at the first call and found again later, when only its settings are
    // replaced. QApplication owns it.
    auto* style = dynamic_cast<HintStyle*>(QApplication::style());
    if (style == nullptr) {
        style = new HintStyle;
        QApplication::setStyle(style);
    }
    style->Set(hints);
    // How long a hint stays.
    for (QWidget* widget : findChildren<QWidget*>()) {
        // With -1 Qt works out the duration from the length of the text. Only widgets that exist
        // now are reached; later ones keep Qt's duration until the next call.
        widget->setToolTipDuration(hints.hidePause > 0 ? hints.hidePause : -1);
    }
}

// The position is in screen coordinates. Alignment 1 puts the menu's right edge there and 2 its
// middle: at x 500 a menu 120 wide starts at 380 or at 440.
bool TForm1::ShowPopupMenu(int /*count*/, int alignment, bool atPointer, int x, int y) {
    QPoint at = atPointer ? QCursor::pos() : QPoint(x, y);
    const int width = PopupMenu1->sizeHint().width();
    if (alignment == 1) {
        at.rx() -= width;
    } else if (alignment == 2) {
        at.rx() -= width / 2;
    }
    // exec returns only when the menu has closed, and the result is true even if nothing was
    // chosen.
    PopupMenu1->exec(at);
    return true;
}

void TForm1::ScriptDialogChanged() {
    if (Form3 != nullptr) {
        Form3->Apply();
    }
}

bool TForm1::ShowScriptDialog(bool modal) {
    if (Form3 == nullptr) {
        return false;
    }
    Form3->ShowDialog(modal);
    return true;
}

void TForm1::CloseScriptDialog() {
    if (Form3 != nullptr) {
        Form3->CloseDialog();
    }
}

bool TForm1::ShowPictureMenu(const PictureMenuRequest& request, PictureMenuAnswer& answer) {
    // The window is created at first use if none was attached, and as a child of this window it is
    // deleted with it.
    if (Form2 == nullptr) {
        Form2 = new TForm2(this);
    }
    Form2->ShowPictureMenu(request, answer);
    return true;
}

bool TForm1::ShowChooser(int mode, const std::string& caption, const std::string& hint) {
    if (Form2 == nullptr) {
        Form2 = new TForm2(this);
    }
    // Here the chooser's own result is returned, whereas ShowPictureMenu returns true whatever the
    // answer holds.
    return Form2->ShowChooser(state_, mode, caption, hint, logicalDpiX());
}

// Unlike Form2, this dialog is not created on demand: without it the result is false and the
// request stays as it was.
bool TForm1::ShowSystemDialog(SystemDialogRequest& request) {
    if (Form4 == nullptr) {
        return false;
    }
    Form4->ShowSystemDialog(state_, request, logicalDpiX());
    return true;
}

}  // namespace planorex
