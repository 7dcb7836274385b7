// The picture dialog as the viewpoint dialog: the axes in their sunken box and the grid of cells
// that turn the view.
#include <QPainter>

#include "ui/program_state.h"
#include "ui/viewpoint_dialog.h"
#include "ui/widgets/dialog_forms.h"

namespace planorex {

namespace {

// Draws the viewpoint picture straight onto the dialog: a sunken box, the axis lines, then a grid
// of bevelled, labelled cells. Positions, colours and cell states come from ViewpointAxesBox,
// ViewpointAxes and ViewpointCell on each paint, so nothing is cached here. Colour values carry
// red in the lowest byte, then green and blue, so 0x0000FF is pure red.
QColor ColourOfValue(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

const QColor kGrey(0x80, 0x80, 0x80);

// A one-pixel frame: top and left edges in `topLeft`, right and bottom edges in `bottomRight`.
void DrawBevel(QPainter& painter, int x, int y, int w, int h, const QColor& topLeft,
               const QColor& bottomRight) {
    // drawLine includes both end points, hence the - 1: x = 10 and w = 5 cover 10 to 14. The
    // second colour is drawn later and so takes the top right and bottom left corners.
    painter.setPen(topLeft);
    painter.drawLine(x, y, x + w - 1, y);
    painter.drawLine(x, y, x, y + h - 1);
    painter.setPen(bottomRight);
    painter.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
    painter.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
}

}  // namespace

// Call only while the widget handles a paint event, as QPainter requires, and with chooserState_
// set, since it is dereferenced unchecked.
void TForm2::PaintViewpoint() {
    ProgramState& state = *chooserState_;
    QPainter painter(this);
    const AxesBox box = ViewpointAxesBox(state);
    if (box.side > 0) {
        DrawBevel(painter, box.left, box.top, box.side, box.side, kGrey, Qt::white);
    }
    for (const AxisLine& line : ViewpointAxes(state)) {
        painter.setPen(ColourOfValue(line.colour));
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    const int c = chooser_.cellWidth;
    const QFontMetrics metrics(font());
    for (int cell = 0; cell < kViewpointCells; ++cell) {
        const ViewpointCellLook look = ViewpointCell(state, c, cell);
        if (look.sunken) {
            DrawBevel(painter, look.x, look.y, c, c, Qt::black, Qt::white);
        } else {
            DrawBevel(painter, look.x, look.y, c, c, Qt::white, Qt::black);
        }
        const QString label = QString::fromLatin1(look.label);
        const int tx = look.x + (c - metrics.horizontalAdvance(label)) / 2;
        // drawText takes a baseline, so the ascent is added to the centred top: cell 20, height 13
        // and ascent 10 give 3 + 10 = 13.
        const int ty = look.y + (c - metrics.height()) / 2 + metrics.ascent();
        if (look.disabled) {
            // A white copy one pixel down and right, then grey on top, gives the etched look of a
            // disabled label; the order matters.
            painter.setPen(Qt::white);
            painter.drawText(tx + 1, ty + 1, label);
            painter.setPen(kGrey);
        } else {
            painter.setPen(ColourOfValue(look.colour));
        }
        painter.drawText(tx, ty, label);
    }
}

}  // namespace planorex
