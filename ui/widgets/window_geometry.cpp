// The main window's size between runs.
#include "ui/widgets/window_geometry.h"

#include <QGuiApplication>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace planorex {

// The settings live in ~/.config/Planorex/Planorex.conf (XDG_CONFIG_HOME/Planorex/Planorex.conf).

QRect FirstStartGeometry(const QRect& available) {
    const int width = available.width() * 7 / 8;
    const int height = available.height() * 7 / 8;
    return {available.x() + (available.width() - width) / 2,
            available.y() + (available.height() - height) / 2, width, height};
}

void RestoreWindowGeometry(QWidget& window) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Planorex"),
                       QStringLiteral("Planorex"));
    settings.beginGroup(QStringLiteral("window"));
    const int width = settings.value(QStringLiteral("width"), 0).toInt();
    const int height = settings.value(QStringLiteral("height"), 0).toInt();
    if (width > 0 && height > 0) {
        // The size of the window without its frame, and the place of its frame.
        QPoint place(settings.value(QStringLiteral("left"), 0).toInt(),
                     settings.value(QStringLiteral("top"), 0).toInt());
        QSize size(width, height);
        // A window that would now lie off the screen (another screen, another scale) is brought
        // back onto it, and made to fit when it is larger.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect available = screen->availableGeometry();
            size = size.boundedTo(available.size());
            place.setX(
                std::clamp(place.x(), available.left(), available.left() + available.width() - size.width()));
            place.setY(
                std::clamp(place.y(), available.top(), available.top() + available.height() - size.height()));
        }
        window.resize(size);
        window.move(place);
        if (settings.value(QStringLiteral("maximised"), false).toBool()) {
            window.setWindowState(window.windowState() | Qt::WindowMaximized);
        }
        return;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect first = FirstStartGeometry(screen->availableGeometry());
    window.resize(first.size());
    window.move(first.topLeft());
}

void SaveWindowGeometry(const QWidget& window) {
    // QSettings writes a new file beside the old one and renames it over the old.
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Planorex"),
                       QStringLiteral("Planorex"));
    settings.beginGroup(QStringLiteral("window"));
    const bool maximised = window.isMaximized();
    const QRect normal = maximised ? window.normalGeometry() : QRect(window.pos(), window.size());
    settings.setValue(QStringLiteral("left"), normal.x());
    settings.setValue(QStringLiteral("top"), normal.y());
    settings.setValue(QStringLiteral("width"), normal.width());
    settings.setValue(QStringLiteral("height"), normal.height());
    settings.setValue(QStringLiteral("maximised"), maximised);
    settings.endGroup();
    settings.sync();
}

}  // namespace planorex
