// The script dialog's widgets and events.
#include "ui/widgets/script_dialog_form.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/qt/qt_text.h"
#include "script/script_dialog.h"
#include "ui/message_box.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

// A fixed set of widgets mirrors the script dialog held in the program state. Apply copies the
// state to the widgets. In the other direction, typed text is stored at each change, and check
// marks are stored by ReadBackChecks before a click is reported. Clicks and leaving an edit field
// pass through Label1Click with a control number, while showing, deactivating, closing and
// background clicks have their own calls into the script code. SetProgram must come first, since
// without a state these paths do nothing. Colours are indexes into the dialog's own table, cut to
// their low eight bits.
QColor TableColour(const ScriptDialogState& dialog, int index) {
    const std::uint32_t value = dialog.colours[static_cast<std::size_t>(index & 255)];
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Starts from the parent's font, so styles set by an earlier call do not linger. The style is a
// set of bits: 5 means 1 + 4, bold and underlined. A height of 0 keeps the inherited size, and the
// sign of other heights is dropped, so -13 and 13 both give 13 pixels.
void ApplyFont(QWidget* widget, const ScriptDialogState& dialog, const DialogFont& font, bool colour) {
    QFont f = widget->parentWidget() != nullptr ? widget->parentWidget()->font() : widget->font();
    f.setBold((font.style & 1) != 0);
    f.setItalic((font.style & 2) != 0);
    f.setUnderline((font.style & 4) != 0);
    f.setStrikeOut((font.style & 8) != 0);
    if (font.height != 0) {
        f.setPixelSize(std::abs(font.height));
    }
    widget->setFont(f);
    if (colour) {
        QPalette palette = widget->palette();
        // A negative index means no colour of its own and gives black.
        QColor text = font.colour >= 0 ? TableColour(dialog, font.colour) : QColor(Qt::black);
        // Labels, edit fields and buttons read their text colour from different palette roles, so
        // all three are set and one function serves them all.
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        widget->setPalette(palette);
    }
}

// A negative colour turns the fill off, so the parent shows through. The role depends on the
// widget: edit fields paint their background with Base, the others with Window.
void ApplyBackground(QWidget* widget, const ScriptDialogState& dialog, int colour, QPalette::ColorRole role) {
    if (colour < 0) {
        widget->setAutoFillBackground(false);
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(role, TableColour(dialog, colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// All widgets are created once and live as children of the dialog; Apply later only places, shows,
// hides and fills them.
TForm3::TForm3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);
    setWindowTitle(QStringLiteral("QVP dialog"));
    setFixedSize(kScriptDialogClientWidth, kScriptDialogClientHeight);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
    for (int i = 0; i < 16; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const QString n = QString::number(i + 1);
        Bevel[index] = new QFrame(this);
        Bevel[index]->setObjectName(QStringLiteral("Bevel") + n);
        Label[index] = new QLabel(this);
        Label[index]->setObjectName(QStringLiteral("Label") + n);
        Label[index]->installEventFilter(this);
        Edit[index] = new QLineEdit(this);
        Edit[index]->setObjectName(QStringLiteral("Edit") + n);
        Edit[index]->installEventFilter(this);
        // Also fires when Apply sets the text, not just on typing. The index is captured by value
        // because the loop variable is gone by the time the signal arrives.
        connect(Edit[index], &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (state_ != nullptr) {
                state_->menus.dialog.controls[static_cast<std::size_t>(kFirstEdit + i)].caption =
                    FromQString(text);
            }
        });
        Button[index] = new QPushButton(this);
        Button[index]->setObjectName(QStringLiteral("Button") + n);
        // In a dialog, push buttons are auto-default, and Enter would press the one with the
        // focus. With this off, Enter goes to the button that Apply marks as default.
        Button[index]->setAutoDefault(false);
        connect(Button[index], &QPushButton::clicked, this, [this, i] { Label1Click(kFirstButton + i); });
        CheckBox[index] = new QCheckBox(this);
        CheckBox[index]->setObjectName(QStringLiteral("CheckBox") + n);
        // The clicked signal is not sent by setChecked, so Apply can set marks without running the
        // click handler. The marks are read back first, so the handler finds the new state.
        connect(CheckBox[index], &QCheckBox::clicked, this, [this, i] {
            ReadBackChecks();
            Label1Click(kFirstCheckBox + i);
        });
        RadioButton[index] = new QRadioButton(this);
        RadioButton[index]->setObjectName(QStringLiteral("RadioButton") + n);
        // The sixteen radio buttons share one parent and exclude each other, so one click can
        // change two marks; reading them all back catches both.
        connect(RadioButton[index], &QRadioButton::clicked, this, [this, i] {
            ReadBackChecks();
            Label1Click(kFirstRadioButton + i);
        });
    }
    for (int g = 0; g < 9; ++g) {
        const auto index = static_cast<std::size_t>(g);
        auto* group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("RadioGroup%1").arg(g + 1));
        group->installEventFilter(this);
        auto* column = new QVBoxLayout(group);
        column->setContentsMargins(6, 4, 6, 4);
        for (int k = 0; k < 3; ++k) {
            auto* item = new QRadioButton(group);
            column->addWidget(item);
            // An item reports the number of its group, not its own. Which item was chosen shows
            // only in the marks just read back.
            connect(item, &QRadioButton::clicked, this, [this, g] {
                ReadBackChecks();
                Label1Click(kFirstRadioGroup + g);
            });
            GroupItem[index][static_cast<std::size_t>(k)] = item;
        }
        // The stretch takes the spare height, so the items stay together at the top.
        column->addStretch(1);
        RadioGroup[index] = group;
    }
    // This reaches the items inside the groups too. Installing the same filter a second time does
    // not double it, so each event is still filtered once.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

// The number divided by 16 gives the kind and the remainder the place within it: 37 is kind 2,
// place 5, which is the edit field named Edit6. The groups come last, and the range check at the
// top keeps their index below nine. A number out of range gives null.
QWidget* TForm3::Control(int number) const {
    if (number < 0 || number >= kDialogControlCount) {
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(number % 16);
    switch (number / 16) {
        case 0:
            return Bevel[i];
        case 1:
            return Label[i];
        case 2:
            return Edit[i];
        case 3:
            return Button[i];
        case 4:
            return CheckBox[i];
        case 5:
            return RadioButton[i];
        default:
            return RadioGroup[static_cast<std::size_t>(number - kFirstRadioGroup)];
    }
}

// Can be called again at any time to bring every widget in line with the state; hidden controls
// are filled as well, so they are ready when shown.
void TForm3::Apply() {
    if (state_ == nullptr) {
        return;
    }
    const ScriptDialogState& dialog = state_->menus.dialog;
    setWindowTitle(ToQString(dialog.caption));
    setFixedSize(std::max(1, dialog.clientWidth), std::max(1, dialog.clientHeight));
    ApplyBackground(this, dialog, dialog.colour, QPalette::Window);
    for (int number = 0; number < kDialogControlCount; ++number) {
        const DialogControlState& c = dialog.controls[static_cast<std::size_t>(number)];
        QWidget* widget = Control(number);
        // Widths and heights are raised to at least one pixel, so a control stored with size 0
        // still gets a valid rectangle.
        widget->setGeometry(c.left, c.top, std::max(1, c.width), std::max(1, c.height));
        widget->setVisible(c.visible);
        widget->setEnabled(c.enabled);
        widget->setToolTip(ToQString(c.hint));
        const QString caption = ToQString(c.caption);
        const auto i = static_cast<std::size_t>(number % 16);
        switch (c.type) {
            case DialogControlType::Bevel:
                // Style 1 is raised; any other value counts as sunken.
                Bevel[i]->setFrameStyle(QFrame::Panel |
                                        (c.bevelStyle == 1 ? QFrame::Raised : QFrame::Sunken));
                break;
            case DialogControlType::Label:
                Label[i]->setText(caption);
                ApplyFont(widget, dialog, c.font, true);
                ApplyBackground(widget, dialog, c.colour, QPalette::Window);
                break;
            case DialogControlType::Edit:
                // Setting a text moves the cursor to the end and drops the selection, so an
                // unchanged field is left alone.
                if (Edit[i]->text() != caption) {
                    Edit[i]->setText(caption);
                }
                ApplyFont(widget, dialog, c.font, true);
                ApplyBackground(widget, dialog, c.colour, QPalette::Base);
                break;
            case DialogControlType::Button:
                Button[i]->setText(caption);
                Button[i]->setDefault(c.isDefault);
                // Buttons take the font but keep their usual text colour, and no background is set
                // for them.
                ApplyFont(widget, dialog, c.font, false);
                break;
            case DialogControlType::CheckBox:
                CheckBox[i]->setText(caption);
                CheckBox[i]->setChecked(c.checked);
                ApplyFont(widget, dialog, c.font, true);
                ApplyBackground(widget, dialog, c.colour, QPalette::Window);
                break;
            case DialogControlType::RadioButton:
                RadioButton[i]->setText(caption);
                // Checking one button clears its checked sibling, so the mark moves over when the
                // loop reaches the newly checked one.
                RadioButton[i]->setChecked(c.checked);
                ApplyFont(widget, dialog, c.font, true);
                ApplyBackground(widget, dialog, c.colour, QPalette::Window);
                break;
            case DialogControlType::RadioGroup: {
                const auto g = static_cast<std::size_t>(number - kFirstRadioGroup);
                RadioGroup[g]->setTitle(caption);
                ApplyFont(widget, dialog, c.font, true);
                ApplyBackground(widget, dialog, c.colour, QPalette::Window);
                for (int k = 0; k < 3; ++k) {
                    QRadioButton* item = GroupItem[g][static_cast<std::size_t>(k)];
                    // Each group has three item widgets, and those from itemCount on are hidden:
                    // with a count of 2, only items 0 and 1 show.
                    item->setVisible(k < c.itemCount);
                    const RadioItemState& s = c.items[static_cast<std::size_t>(k)];
                    item->setText(ToQString(s.caption));
                    item->setEnabled(s.enabled);
                    item->setChecked(s.checked);
                    ApplyBackground(item, dialog, s.colour, QPalette::Window);
                }
                break;
            }
        }
    }
}

// Copies the marks from the widgets to the state and has to run before the click is reported. Of
// each group only the first itemCount items are read, so the stored marks of hidden items stay as
// they are.
void TForm3::ReadBackChecks() {
    if (state_ == nullptr) {
        return;
    }
    ScriptDialogState& dialog = state_->menus.dialog;
    for (int i = 0; i < 16; ++i) {
        const auto index = static_cast<std::size_t>(i);
        dialog.controls[static_cast<std::size_t>(kFirstCheckBox + i)].checked = CheckBox[index]->isChecked();
        dialog.controls[static_cast<std::size_t>(kFirstRadioButton + i)].checked =
            RadioButton[index]->isChecked();
    }
    for (int g = 0; g < 9; ++g) {
        DialogControlState& group = dialog.controls[static_cast<std::size_t>(kFirstRadioGroup + g)];
        for (int k = 0; k < group.itemCount; ++k) {
            group.items[static_cast<std::size_t>(k)].checked =
                GroupItem[static_cast<std::size_t>(g)][static_cast<std::size_t>(k)]->isChecked();
        }
    }
}

void TForm3::ShowDialog(bool modal) {
    // Comes first because it sets the window's size, which the placement below needs.
    Apply();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QRect frame = frameGeometry();
    // The frame may not be known before the first showing, so it is never taken as smaller than
    // the client.
    const int frameWidth = std::max(width(), frame.width());
    const int frameHeight = std::max(height(), frame.height());
    if (state_ != nullptr) {
        WindowPosition place = PlaceAtStoredPosition(state_->values, kScriptDialogPosition, frameWidth,
                                                     frameHeight, area.width(), area.height());
        move(area.x() + place.left, area.y() + place.top);
    }
    // Arms the closing report for this showing; done sets the flag again.
    closing_ = false;
    // The modal call returns after the dialog has closed, the other one at once. A window that is
    // already open is also brought to the front.
    if (modal) {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

// Goes through done, so closing by the program is reported just like closing by the user.
void TForm3::CloseDialog() {
    if (isVisible()) {
        done(QDialog::Rejected);
    }
}

// Accepting, rejecting, Escape and the title bar's close button all end up here. Visibility is
// noted first because the base call hides the window. The flag is set before FormClose runs, so a
// further done reached from there is not reported again.
void TForm3::done(int result) {
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible && !closing_) {
        closing_ = true;
        FormClose();
    }
}

void TForm3::FormClose() {
    if (state_ != nullptr) {
        ScriptDialogClosed(*state_);
    }
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm3::OrderTabByPlace() {
    // Tab goes through the controls as they are laid out (row by row, left to right), not in the
    // order the widgets were made, where a field's Tab would land on a button of the same number.
    std::vector<QWidget*> controls;
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->isVisibleTo(this) && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) != 0) {
            controls.push_back(child);
        }
    }
    const auto place = [this](const QWidget* w) { return w->mapTo(this, QPoint(0, 0)); };
    std::stable_sort(controls.begin(), controls.end(), [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = place(a);
        const QPoint pb = place(b);
        // Controls whose tops lie within a few pixels share a row.
        if (std::abs(pa.y() - pb.y()) > 6) {
            return pa.y() < pb.y();
        }
        return pa.x() < pb.x();
    });
    for (std::size_t k = 1; k < controls.size(); ++k) {
        QWidget::setTabOrder(controls[k - 1], controls[k]);
    }
}

void TForm3::FormShow() {
    if (state_ == nullptr) {
        return;
    }
    ScriptDialogShownAt(*state_, x(), y());
    OrderTabByPlace();
    // The first visible, enabled edit field takes the focus with its whole text selected.
    for (QLineEdit* edit : Edit) {
        if (edit->isVisibleTo(this) && edit->isEnabled()) {
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            break;
        }
    }
}

void TForm3::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event comes on gaining as well as losing activation; only a loss while the window is
    // visible counts.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        FormDeactivate();
    }
}

void TForm3::FormDeactivate() {
    if (state_ != nullptr) {
        ScriptDialogDeactivated(*state_, x(), y());
    }
}

// Receives left presses on the bare dialog. The event filter keeps those on labels and group boxes
// from getting this far.
void TForm3::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        FormClick();
    }
}

void TForm3::FormClick() {
    if (state_ != nullptr) {
        ScriptDialogBackgroundClick(*state_);
    }
}

// Despite its name this serves every kind of control; number counts as in Control.
void TForm3::Label1Click(int number) {
    if (state_ != nullptr) {
        ScriptDialogControlClick(*state_, number);
    }
}

// Sees the events of the child widgets before they do. Returning true ends an event here, and
// anything else goes on to its widget.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A move over any child makes the shell show the pointer; the event itself is not consumed.
    if (type == QEvent::MouseMove && state_ != nullptr && state_->shell != nullptr) {
        state_->shell->ShowPointer();
    }
    for (int i = 0; i < 16; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (watched == Label[index]) {
            // A label takes its own clicks; they do not reach the dialog's background.
            if (type == QEvent::MouseButtonPress) {
                return true;
            }
            if (type == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // The click counts on releasing the left button, while presses of any button are
                // swallowed.
                Label1Click(kFirstLabel + i);
                return true;
            }
        } else if (watched == Edit[index] && type == QEvent::KeyPress) {
            // The keypad's decimal key always types a point.
            auto* key = static_cast<QKeyEvent*>(event);
            // Depending on the keyboard layout the keypad key yields a comma or a point. The
            // keypad modifier tells it from the ordinary comma key, which still types a comma.
            if ((key->modifiers() & Qt::KeypadModifier) &&
                (key->key() == Qt::Key_Comma || key->key() == Qt::Key_Period)) {
                // Inserting replaces a selection as typing would and sends textChanged, so the
                // stored caption follows.
                Edit[index]->insert(QStringLiteral("."));
                return true;
            }
        } else if (watched == Edit[index] && type == QEvent::FocusOut && isVisible()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching to another window or opening a popup such as the context menu is not
            // leaving the field. Otherwise the field is reported like a click, and the event still
            // goes on so that the field can finish its own focus handling.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                Label1Click(kFirstEdit + i);
            }
        }
    }
    for (QGroupBox* group : RadioGroup) {
        // Stops presses on a group's empty area from passing up to the dialog as background
        // clicks. The items are widgets of their own and still get theirs.
        if (watched == group && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace planorex
