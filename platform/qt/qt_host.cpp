// The desktop host on Qt.
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSysInfo>
#include <QWidget>
#include <cmath>

#include "platform/file_layer.h"
#include "platform/qt/file_filter.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/virtual_keys.h"

namespace planorex {

namespace {

// Connects the program to the Qt desktop: it runs the event loop, tracks keys and buttons, and
// converts positions, names and texts between the program's forms and Qt's. An event filter on the
// application feeds NoteKey, which keeps one word per virtual key code; KeyState and AsyncKeyState
// read those words. They change only while events are processed, so a loop that polls KeyState
// must also call ProcessMessages or WaitMessage. The top bit means held, which makes the signed
// 16-bit result negative, and the lowest bit flips with each new press.
constexpr std::uint16_t kHeld = 0x8000;
constexpr std::uint16_t kToggled = 0x0001;

// Device pixels per Qt unit on the primary screen. The fallback of 1.0 keeps the division in
// SetCursorPos valid when there is no screen.
double ScreenRatio() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString FromUtf8Text(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QtHost::QtHost() {
    clock_.start();
    // The application object must exist before the host is made; otherwise no filter is installed
    // and the key words stay at zero.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
}

QtHost::~QtHost() {
    // Takes back the blank override cursor, which belongs to the application and would outlast the
    // host.
    if (pointerHidden_) {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtHost::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtHost::WaitMessage() {
    // Blocks until an event comes when none is pending; handlers run inside this call and may wait
    // again.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::uint64_t QtHost::TickCount() {
    return static_cast<std::uint64_t>(clock_.elapsed());
}

// Records a press or release. From 0, a first press gives 0x8001, its release 0x0001, a second
// press 0x8000 and its release 0. Codes outside 1 to 255 are dropped before they can index the
// table.
void QtHost::NoteKey(int vk, bool down, bool autoRepeat) {
    if (vk <= 0 || vk > 255) {
        return;
    }
    if (down) {
        // A repeat from a key kept down is no new press, so the toggle bit must not flip again.
        if (!autoRepeat) {
            keys_[vk] ^= kToggled;
        }
        keys_[vk] |= kHeld;
    } else {
        keys_[vk] &= static_cast<std::uint16_t>(~kHeld);
    }
}

void QtHost::ReleaseAllKeys() {
    for (std::uint16_t& k : keys_) {
        // Clears only the held bit; toggle states survive the loss of focus.
        k &= static_cast<std::uint16_t>(~kHeld);
    }
}

bool QtHost::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // An event travels from the focus widget up its parents; it is counted once.
            auto* key = static_cast<QKeyEvent*>(event);
            SeenEvent seen{event->type(), key->timestamp(), key->key()};
            // Type, timestamp and key together identify an event. Without this check, a press
            // delivered to two widgets in turn would flip the toggle bit twice and leave it
            // unchanged.
            if (!(seen == lastSeen_)) {
                lastSeen_ = seen;
                int vk = VirtualKeyOf(key->key(), (key->modifiers() & Qt::KeypadModifier) != 0);
                NoteKey(vk, event->type() == QEvent::KeyPress, key->isAutoRepeat());
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            SeenEvent seen{event->type(), mouse->timestamp(), static_cast<int>(mouse->button())};
            if (!(seen == lastSeen_)) {
                lastSeen_ = seen;
                // Qt sends a double click in place of the second press, so it must mark the button
                // held; passed as a repeat, it leaves the toggle bit alone.
                NoteKey(VirtualKeyOfButton(mouse->button()), event->type() != QEvent::MouseButtonRelease,
                        event->type() == QEvent::MouseButtonDblClick);
            }
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Keys let go in another program never reach us.
            ReleaseAllKeys();
            break;
        default:
            break;
    }
    // The filter only watches: false lets the event go on to its receiver.
    return false;
}

std::int16_t QtHost::KeyState(int vk) {
    if (vk <= 0 || vk > 255) {
        return 0;
    }
    return static_cast<std::int16_t>(keys_[vk]);
}

std::int16_t QtHost::AsyncKeyState(int vk) {
    // The modifiers and buttons are asked of the system at this moment; other keys as last seen.
    bool held = false;
    switch (vk) {
        case kVkShift:
            held = (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
            break;
        case kVkControl:
            held = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) != 0;
            break;
        case kVkMenu:
            held = (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
            break;
        case kVkLButton:
            held = (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0;
            break;
        case kVkRButton:
            held = (QGuiApplication::mouseButtons() & Qt::RightButton) != 0;
            break;
        case kVkMButton:
            held = (QGuiApplication::mouseButtons() & Qt::MiddleButton) != 0;
            break;
        default:
            // Drops the toggle bit, so a nonzero result means held, as in the cases above.
            return static_cast<std::int16_t>(KeyState(vk) & kHeld);
    }
    return static_cast<std::int16_t>(held ? kHeld : 0);
}

ScreenPoint QtHost::CursorPos() {
    QPoint p = QCursor::pos();
    double ratio = ScreenRatio();
    // Qt's position is scaled to device pixels: at a ratio of 1.5, x = 101 becomes 152, and
    // SetCursorPos turns 152 back into 101.
    return {static_cast<int>(std::lround(p.x() * ratio)), static_cast<int>(std::lround(p.y() * ratio))};
}

void QtHost::SetCursorPos(ScreenPoint p) {
    double ratio = ScreenRatio();
    QCursor::setPos(static_cast<int>(std::lround(p.x / ratio)), static_cast<int>(std::lround(p.y / ratio)));
}

void QtHost::ShowSystemPointer(bool shown) {
    // Override cursors form a stack in Qt. Skipping a repeated request keeps at most one of ours
    // on it, so a single restore is enough.
    if (shown == !pointerHidden_) {
        return;
    }
    if (shown) {
        QGuiApplication::restoreOverrideCursor();
    } else {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    }
    pointerHidden_ = !shown;
}

int QtHost::ScreenWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Geometry is in Qt units, so a width of 1280 at a ratio of 1.5 is reported as 1920, matching
    // the scale of CursorPos.
    return screen ? static_cast<int>(std::lround(screen->geometry().width() * screen->devicePixelRatio()))
                  : 0;
}

int QtHost::ScreenHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->geometry().height() * screen->devicePixelRatio()))
                  : 0;
}

void QtHost::MessageBeep(BeepType) {
    QApplication::beep();
}

void QtHost::PlaySound(const std::string& hostPath, bool synchronous) {
    sound_.Play(FromUtf8Text(hostPath), synchronous);
}

void QtHost::StopSound() {
    sound_.Stop();
}

bool QtHost::FileDialog(const FileDialogRequest& request, std::string& chosen) {
    QString title = ToQString(request.title);
    QString filter = QtFileFilter(request.filter);
    QString initial;
    if (!request.initialName.empty()) {
        initial = FromUtf8Text(HostPath(request.initialName));
    } else if (request.startInHome) {
        initial = QDir::homePath();
    }
    QString name = request.save ? QFileDialog::getSaveFileName(dialogParent_, title, initial, filter)
                                : QFileDialog::getOpenFileName(dialogParent_, title, initial, filter);
    if (name.isEmpty()) {
        return false;
    }
    chosen = StoredName(name.toStdString());
    return true;
}

int QtHost::StartProgram(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        return 2;
    }
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        // The program itself is argv[0] and is passed separately, so the list starts at index 1.
        arguments << ToQString(argv[i]);
    }
    // Started directly, never through a shell, so no argument can become a command.
    return QProcess::startDetached(ToQString(argv[0]), arguments) ? 33 : 2;
}

std::string QtHost::UserName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        user = qEnvironmentVariable("LOGNAME");
    }
    return FromQString(user);
}

std::string QtHost::ComputerName() {
    return FromQString(QSysInfo::machineHostName());
}

Printer* QtHost::GetPrinter() {
    // Made on the first request and kept, so the environment variable is read once. The host owns
    // the printer, and the returned pointer is valid only as long as the host.
    if (printer_ == nullptr) {
        const QByteArray pdf = qgetenv("PLANOREX_PRINT_PDF");
        printer_ = std::make_unique<QtPrinter>(pdf.toStdString());
    }
    // Set again on every call, so the dialogs follow a parent that changed after the printer was
    // made.
    printer_->SetDialogParent(dialogParent_);
    return printer_.get();
}

}  // namespace planorex
