// The prompt and the command line.
#include "ui/widgets/command_panel.h"

namespace planorex {

// Lays a prompt and an edit field side by side: both a new prompt and a resize end in `PlaceEdit`,
// which gives the field the width the label leaves.
CommandPanel::CommandPanel(QWidget* parent)
    : QWidget(parent), Label1(new QLabel(this)), Edit1(new QLineEdit(this)) {
    setObjectName(QStringLiteral("DolniPanel"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->move(2, 0);
    Label1->hide();
}

void CommandPanel::SetPrompt(const QString& text) {
    Label1->setText(text + QLatin1Char(' '));
    // Must precede `PlaceEdit`, which takes the field's left edge from the label's width.
    Label1->adjustSize();
    Label1->setVisible(!text.isEmpty());
    PlaceEdit();
}

void CommandPanel::PlaceEdit() {
    int left = Label1->isVisible() ? Label1->x() + Label1->width() : 0;
    int editHeight = std::min(height(), Edit1->sizeHint().height());
    // A prompt wider than the panel leaves the field with width 0, not a negative one.
    Edit1->setGeometry(left, (height() - editHeight) / 2, std::max(0, width() - left), editHeight);
    Label1->setGeometry(Label1->x(), 0, Label1->width(), height());
}

void CommandPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceEdit();
}

}  // namespace planorex
