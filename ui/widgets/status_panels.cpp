// The status bar's panels.
#include "ui/widgets/status_panels.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

namespace planorex {

// Paints a row of text panels and maps a horizontal position back to a panel for hints and clicks.
// The setters store into panels_, whose size is fixed at construction, and request a repaint where
// the look changes. paintEvent walks the panels from left to right, while event and
// mouseReleaseEvent both ask PanelAt which one is meant. Panel indexes are not range-checked, so
// callers must keep them below the panel count.
StatusPanels::StatusPanels(int panelCount, QWidget* parent)
    : QWidget(parent), panels_(static_cast<std::size_t>(panelCount)) {
    setObjectName(QStringLiteral("StatusBar1"));
}

void StatusPanels::SetPanelWidth(int i, int width) {
    panels_[static_cast<std::size_t>(i)].width = width;
    update();
}

void StatusPanels::SetPanelText(int i, const QString& text) {
    panels_[static_cast<std::size_t>(i)].text = text;
    update();
}

void StatusPanels::SetPanelAlignment(int i, Qt::Alignment alignment) {
    panels_[static_cast<std::size_t>(i)].alignment = alignment;
    update();
}

void StatusPanels::SetPanelBevel(int i, bool bevel) {
    panels_[static_cast<std::size_t>(i)].bevel = bevel;
    update();
}

// No update() here, since the hint is never painted; it is looked up when a tooltip is requested.
void StatusPanels::SetPanelHint(int i, const QString& hint) {
    panels_[static_cast<std::size_t>(i)].hint = hint;
}

// With widths 100 and 50, x = 100 gives 0, 101 to 150 give 1, and 151 gives 2. With fewer than
// three panels the answer is 0.
int StatusPanels::PanelAt(int x) const {
    if (panels_.size() < 3 || x <= panels_[0].width) {
        return 0;
    }
    return x > panels_[0].width + panels_[1].width ? 2 : 1;
}

void StatusPanels::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int left = 0;
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const Panel& panel = panels_[i];
        bool last = i + 1 == panels_.size();
        int width = last ? std::max(0, this->width() - left) : panel.width;
        QRect box(left, 0, width, height());
        // The frame is drawn 2 pixels narrower than its panel, which leaves a gap before the next
        // one; a panel of 2 pixels or less would have no frame left.
        if (panel.bevel && width > 2) {
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.rect = box.adjusted(0, 1, -2, 0);
            frame.lineWidth = 1;
            frame.state |= QStyle::State_Sunken;
            style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        }
        // A text may run on over a following panel that has none of its own (the status line).
        int clipRight = left + width;
        // With widths 60, 40 and a last panel, and text only in the first, clipRight goes from 60
        // to 100 and then to the widget's full width. The first panel with text stops the run.
        for (std::size_t j = i + 1; j < panels_.size() && panels_[j].text.isEmpty(); ++j) {
            clipRight = j + 1 == panels_.size() ? this->width() : clipRight + panels_[j].width;
        }
        QRect textBox(left + 3, 1, std::max(0, clipRight - left - 6), height() - 2);
        painter.setClipRect(textBox);
        painter.drawText(textBox, static_cast<int>(panel.alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                         panel.text);
        // Without this the next panel's frame would be cut to the current text box.
        painter.setClipping(false);
        left += width;
    }
}

bool StatusPanels::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString hint =
            panels_.empty() ? QString() : panels_[static_cast<std::size_t>(PanelAt(help->pos().x()))].hint;
        if (hint.isEmpty()) {
            QToolTip::hideText();
            // An ignored tooltip event lets Qt offer it to the parent widget.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), hint, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void StatusPanels::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT panelClicked(PanelAt(event->position().toPoint().x()), event->button(), event->modifiers());
    QWidget::mouseReleaseEvent(event);
}

}  // namespace planorex
