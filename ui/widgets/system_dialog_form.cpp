// The system dialog's widgets, layout and keys.
#include "ui/widgets/system_dialog_form.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "platform/qt/qt_text.h"
#include "ui/choosers.h"
#include "ui/program_state.h"

namespace planorex {

namespace {

// Runs a small modal dialog that edits one or two text values from a request. ShowSystemDialog
// fills the widgets, gets the geometry from LayoutSystemDialog and PlaceAtPointer, and blocks in
// exec until the dialog closes. Showing it leads through showEvent to FormShow, which sets focus
// and selection, and eventFilter then handles the keys of both edits. The same widgets serve each
// call, so texts, sizes and visibility are set anew every time.
constexpr int kClientWidth = 192;
constexpr int kClientHeight = 70;
constexpr int kLabelLeft = 12;
constexpr int kDesignFrameHeight = 24;  // outer height less client height at design
constexpr int kSelectTextOnEntry = 41;

}  // namespace

TForm4::TForm4(QWidget* parent)
    : QDialog(parent),
      Label1(new QLabel(this)),
      Label2(new QLabel(this)),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    setFont(font);
    setWindowTitle(QStringLiteral("System dialog"));
    setFixedSize(kClientWidth, kClientHeight);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Label1->move(kLabelLeft, 12);
    Label2->move(kLabelLeft, 44);
    Edit1->setGeometry(64, 9, 80, 21);
    Edit2->setGeometry(64, 41, 80, 21);
    // The filter sees keys before the edits do, which lets the dialog decide what Enter and Escape
    // mean.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

void TForm4::ShowSystemDialog(ProgramState& state, SystemDialogRequest& request, int pixelsPerInch) {
    Label1->setText(ToQString(request.label1));
    // The label must be resized to its new text before its width goes into the layout below.
    Label1->adjustSize();
    Edit1->setText(ToQString(request.value1));
    Edit1->setToolTip(ToQString(request.hint1));
    Label2->setText(ToQString(request.label2));
    Label2->adjustSize();
    Edit2->setText(ToQString(request.value2));
    Edit2->setToolTip(ToQString(request.hint2));
    // An empty label counts as width 0, whatever width its widget has.
    SystemDialogLayout layout =
        LayoutSystemDialog(request, Label1->text().isEmpty() ? 0 : Label1->width(),
                           Label2->text().isEmpty() ? 0 : Label2->width(), pixelsPerInch);
    Edit1->setGeometry(layout.editLeft, 9, std::max(1, layout.editWidth), 21);
    Edit2->setGeometry(layout.editLeft, 41, std::max(1, layout.editWidth), 21);
    Label2->setVisible(layout.twoRows);
    Edit2->setVisible(layout.twoRows);
    // windowHeight includes the design frame, so 94 gives a client height of 70.
    const int clientHeight = layout.windowHeight - kDesignFrameHeight;
    setFixedSize(kClientWidth, clientHeight);
    // At the pointer, without the corrections at the screen's edges.
    const QPoint pointer = QCursor::pos();
    PointerPlacement place =
        PlaceAtPointer(pointer.x(), pointer.y(), kClientWidth, layout.windowHeight, clientHeight, 0, false);
    move(place.left, place.top);
    setWindowTitle(ToQString(request.caption));
    // Must be set before exec, because FormShow reads it while the dialog is being shown.
    selectOnEntry_ = state.values.Switch(kSelectTextOnEntry) != 0;
    exec();
    // exec's result is not consulted: the texts are copied back after Escape as well as after
    // Enter. With one row, value2 comes back from the hidden Edit2.
    request.value1 = FromQString(Edit1->text());
    request.value2 = FromQString(Edit2->text());
}

void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TForm4::FormShow() {
    Edit1->setFocus(Qt::OtherFocusReason);
    if (selectOnEntry_) {
        Edit1->selectAll();
    } else {
        Edit1->deselect();
        // Without selection on entry the cursor goes behind the last character, so typing appends
        // to the value.
        Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
    }
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Edit1 || watched == Edit2)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // ShowSystemDialog hides Edit2 for a single row, so its visibility tells whether Enter
            // moves on or accepts. With two rows, Enter in Edit1 goes to Edit2 and a second Enter
            // closes the dialog.
            if (watched == Edit1 && Edit2->isVisible()) {
                Edit2->setFocus(Qt::TabFocusReason);
                if (selectOnEntry_) {
                    Edit2->selectAll();
                }
            } else {
                accept();
            }
            // Returning true ends the event here; neither the edit nor the dialog's own key
            // handling sees it.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The keypad's decimal key always types a point.
        if ((key->modifiers() & Qt::KeypadModifier) &&
            (key->key() == Qt::Key_Comma || key->key() == Qt::Key_Period)) {
            // A keypad under a decimal-comma layout reports Key_Comma, hence the test for both
            // keys. insert replaces any selected text, as ordinary typing would.
            static_cast<QLineEdit*>(watched)->insert(QStringLiteral("."));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace planorex
