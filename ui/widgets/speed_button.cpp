// Speed buttons with group indexes.
#include "ui/widgets/speed_button.h"

#include <QMouseEvent>

namespace planorex {

// Gives flat tool buttons radio-group behaviour. A click reaches nextCheckState and a program call
// reaches SetDown; both have ReleaseOthers lift the pressed siblings before this button goes down.
// A group is a shared nonzero index among direct children of one parent, so equal indexes under
// different parents don't affect each other.
SpeedButton::SpeedButton(int number, QWidget* parent) : QToolButton(parent), number_(number) {
    setObjectName(QStringLiteral("SpeedButton%1").arg(number));
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SpeedButton::SetGroup(int groupIndex, bool allowAllUp) {
    groupIndex_ = groupIndex;
    allowAllUp_ = allowAllUp;
    setCheckable(groupIndex != 0);
    if (groupIndex == 0) {
        setChecked(false);
    }
}

// Works even where a click would not: passing false releases the button although allowAllUp_ is
// false, leaving the group with none down.
void SpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0) {
        return;
    }
    if (down) {
        ReleaseOthers();
    }
    setChecked(down);
}

void SpeedButton::nextCheckState() {
    if (groupIndex_ == 0) {
        return;
    }
    if (isChecked()) {
        if (allowAllUp_) {
            setChecked(false);
        }
    } else {
        ReleaseOthers();
        setChecked(true);
    }
}

// Qt sends the release to the widget that got the press, so the rect test drops right clicks
// dragged off the button.
void SpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint())) {
        Q_EMIT rightClicked(number_, event->modifiers());
    }
    QToolButton::mouseReleaseEvent(event);
}

void SpeedButton::ReleaseOthers() {
    if (parentWidget() == nullptr) {
        return;
    }
    for (SpeedButton* other : parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly)) {
        if (other != this && other->groupIndex_ == groupIndex_ && other->isChecked()) {
            other->setChecked(false);
        }
    }
}

}  // namespace planorex
