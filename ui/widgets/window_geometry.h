// The main window's size between runs: most of the screen on the first start, then the size and
// place it had when it was closed (kept in the user's settings, ~/.config/Planorex/Planorex.conf).
#pragma once

class QWidget;
class QRect;

namespace planorex {

// The first start's window: 7/8 of the available area of the screen, centred on it.
QRect FirstStartGeometry(const QRect& available);

void RestoreWindowGeometry(QWidget& window);
void SaveWindowGeometry(const QWidget& window);

}  // namespace planorex
