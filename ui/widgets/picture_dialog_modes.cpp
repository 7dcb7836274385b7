// The picture dialog as picture menu and as the choosers of layers, colours, widths, line types, line
// styles and whole numbers (the viewpoint dialog paints in viewpoint_dialog_form.cpp).
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "core/texts_file.h"
#include "platform/qt/qt_text.h"
#include "ui/message_box.h"
#include "ui/program_state.h"
#include "ui/viewpoint_dialog.h"
#include "ui/widgets/dialog_forms.h"

namespace planorex {

namespace {

// One dialog window serves here as a picture menu and as several choosers, with mode_ deciding how
// it paints and reacts. ShowPictureMenu and ShowChooser set up the mode and its data, block in
// exec(), and afterwards put the window back into message box mode. While exec() runs, the mouse
// and key handlers branch on mode_. A picture menu click is held in menuColumn_ and menuRow_ and
// copied to the answer after closing, whereas chooser clicks act at once on the program state
// behind chooserState_, which is set only while a chooser is open.
constexpr int kLineStyleLabelMessage = 26;  // message 26 + n labels line style n
// What the window adds around its client, when it has not been shown yet to measure it.
constexpr int kAssumedFrameHeight = 24;

// The bitmap keeps red in the lowest byte and blue in the third, the reverse of Qt's order, so
// each pixel is taken apart and rebuilt: 0x0000FF comes out as pure red.
QImage ImageOf(const Bitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            const Colour c = bitmap.At(x, y);
            row[x] = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                          static_cast<int>((c >> 16) & 0xFF));
        }
    }
    return image;
}

// Takes the same byte order as ImageOf: red lowest, then green, then blue.
QColor ColourOf(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

QRect ScreenArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Qt knows the real frame only once the window has been shown. Before that the caption height is
// assumed and side borders count as nothing, so a 300 by 200 client gives 300 by 224.
QSize FrameSize(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    if (window->isVisible() && frame.height() > window->height()) {
        return frame.size();
    }
    return QSize(window->width(), window->height() + kAssumedFrameHeight);
}

}  // namespace

// Blocks until the menu closes. The answer's column and row count from 1, and 0, 0 means that no
// cell was picked; left and top report where the window stood at the end.
void TForm2::ShowPictureMenu(const PictureMenuRequest& request, PictureMenuAnswer& answer) {
    picture_ = request.picture != nullptr ? ImageOf(*request.picture) : QImage();
    Label1->hide();
    for (QPushButton* button : Buttons) {
        button->hide();
    }
    // At least one column and one row, because the pointer placement below divides by both.
    columns_ = std::max(1, request.columns);
    rows_ = std::max(1, request.rows);
    // A missing picture has size 0, and the window still needs at least one pixel each way.
    const int pw = std::max(1, picture_.width());
    const int ph = std::max(1, picture_.height());
    setFixedSize(pw, ph);
    const QRect area = ScreenArea();
    const QSize frame = FrameSize(this);
    // The stored place is worked out within the screen's size alone, so the screen's own origin is
    // added when moving.
    WindowPosition place = PlaceAtStoredPosition(request.storedLeft, request.storedTop, frame.width(),
                                                 frame.height(), area.width(), area.height());
    move(area.x() + place.left, area.y() + place.top);
    setWindowTitle(ToQString(request.caption));
    setToolTip(ToQString(request.hint));
    const int c = request.presetColumn;
    const int r = request.presetRow;
    // The pointer is moved onto the preset cell only if that cell exists; a preset of 0 leaves it
    // where it is.
    if (c >= 1 && c <= columns_ && r >= 1 && r <= rows_) {
        // k is the width of one side border, and the bottom border is taken to be equally wide.
        // With a frame of 316 by 239 around a 300 by 200 picture, k is 8 and the client starts 239
        // - 200 - 8 = 31 pixels down. Subtracting 0.5 aims at the cell's middle: column 2 of 3
        // gives 300 * 1.5 / 3 = 150.
        const int k = (frame.width() - pw) / 2;
        const int sx = area.x() + place.left + k + static_cast<int>(std::lround(pw * (c - 0.5) / columns_));
        const int sy = area.y() + place.top + frame.height() - ph - k +
                       static_cast<int>(std::lround(ph * (r - 0.5) / rows_));
        QCursor::setPos(sx, sy);
    }
    mode_ = kPictureMenuMode;
    // Cleared before exec(), so closing the window without a click answers 0, 0 and not the cell
    // of an earlier menu.
    menuColumn_ = 0;
    menuRow_ = 0;
    exec();
    answer.column = menuColumn_;
    answer.row = menuRow_;
    answer.left = x();
    answer.top = y();
    picture_ = QImage();
    mode_ = kMessageBoxMode;
}

void TForm2::PaintPictureMenu() {
    if (!picture_.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture_);
    }
}

// Gives the number of the system value that the chooser edits, not its content; callers pass it on
// to Integer or SetSystemValue. The width chooser and the whole number dialog share one value.
int TForm2::ChooserValue() const {
    switch (mode_) {
        case kColourChooser:
            return kCurrentColour;
        case kWidthChooser:
        case kIntegerDialog:
            return kCurrentWidth;
        case kLineTypeChooser:
            return kCurrentLineType;
        case kLineStyleChooser:
            return kCurrentLineStyle;
        default:
            return kCurrentLayer;
    }
}

// Returns false for a mode outside the chooser range, before anything is changed. Otherwise it
// returns true once the dialog has closed, however it was closed, so the result does not tell
// whether a value was chosen.
bool TForm2::ShowChooser(ProgramState& state, int mode, const std::string& caption, const std::string& hint,
                         int pixelsPerInch) {
    if (mode < kViewpointMode || mode > kIntegerDialog) {
        return false;
    }
    Label1->hide();
    for (QPushButton* button : Buttons) {
        button->hide();
    }
    // The handlers and the painter do nothing for a chooser while this is null, so it has to be
    // set before exec().
    chooserState_ = &state;
    mode_ = mode;
    chooser_ = ChooserLayout(mode, state.pictureDialog.hi, pixelsPerInch);
    if (mode == kViewpointMode) {
        OpenViewpointDialog(state, chooser_);
    }
    setFixedSize(chooser_.clientWidth, chooser_.clientHeight);
    setWindowTitle(ToQString(caption));
    setToolTip(ToQString(hint));
    // The colour chooser alters the window's palette, which the other modes share, so the old one
    // is kept and put back after closing.
    const QPalette kept = palette();
    if (mode == kColourChooser) {
        // The colours are shown on the drawing's background.
        QPalette background = kept;
        background.setColor(QPalette::Window, ColourOf(state.values.ColourValue(0)));
        setPalette(background);
        setAutoFillBackground(true);
    }
    // Placing the dialog also moves the pointer; its old position is remembered here and restored
    // after exec().
    const QPoint pointer = QCursor::pos();
    const QSize frame = FrameSize(this);
    PointerPlacement place = PlaceAtPointer(pointer.x(), pointer.y(), frame.width(), frame.height(),
                                            chooser_.clientHeight, ScreenArea().height(), true);
    move(place.left, place.top);
    QCursor::setPos(place.pointerX, place.pointerY);
    exec();
    // Closing with the right button still down, for instance by Escape, can skip the release
    // event, so the drag is ended here as well.
    if (mode == kLayerChooser) {
        LayerChooserDragEnd(state);
    }
    QCursor::setPos(pointer);
    setPalette(kept);
    mode_ = kMessageBoxMode;
    chooserState_ = nullptr;
    return true;
}

// Draws the whole grid anew from the system values, so a handler that changed one only has to call
// update().
void TForm2::PaintChooser() {
    if (chooserState_ == nullptr) {
        return;
    }
    if (mode_ == kViewpointMode) {
        PaintViewpoint();
        return;
    }
    SystemValues& values = chooserState_->values;
    // Numbers run from 0 to 255 for layers, colours, widths and line types, from 0 to 6 for line
    // styles, and from lo to hi in the whole number dialog.
    int first = 0;
    int last = 255;
    if (mode_ == kLineStyleChooser) {
        last = 6;
    } else if (mode_ == kIntegerDialog) {
        first = chooserState_->pictureDialog.lo;
        last = chooserState_->pictureDialog.hi;
    }
    const int current = values.Integer(ChooserValue());
    QPainter painter(this);
    const int w = chooser_.cellWidth;
    const int h = chooser_.cellHeight;
    for (int n = first; n <= last; ++n) {
        int x = 0;
        int y = 0;
        ChooserCellPlace(mode_, chooser_, n, x, y);
        // Dark upper and left edges with light lower and right ones make the current value look
        // pressed in; the other cells have them the other way round.
        const bool sunken = n == current;
        painter.setPen(sunken ? Qt::black : Qt::white);
        painter.drawLine(x, y, x + w - 1, y);
        painter.drawLine(x, y, x, y + h - 1);
        painter.setPen(sunken ? Qt::white : Qt::black);
        painter.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
        painter.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
        QString label = QString::number(n);
        if (mode_ == kLineStyleChooser) {
            label = ToQString(Message(*chooserState_, kLineStyleLabelMessage + n));
        }
        QColor colour = Qt::black;
        const std::uint32_t layerWord = mode_ == kLayerChooser ? values.LayerWord(n) : 0;
        const QPoint diagonalFrom(x + 2, y + h - 2);
        const QPoint diagonalTo(x + w - 2, y + 2);
        if (mode_ == kLayerChooser) {
            // The window's colour erases an earlier diagonal.
            painter.setPen(palette().color(QPalette::Window));
            painter.drawLine(diagonalFrom, diagonalTo);
            // Locked goes before off for the number's colour. A layer that is both gets a white
            // number and still the red diagonal further down.
            if ((layerWord & kLayerLocked) != 0) {
                colour = Qt::white;
            } else if ((layerWord & kLayerOff) != 0) {
                colour = QColor(0x80, 0x80, 0x80);
            }
        }
        if (mode_ == kColourChooser) {
            int index = n;
            // Colour 0 is shown in the colour of the current layer, held in the low byte of its
            // layer word: if that byte is 5, the 0 is drawn in colour 5. A layer number out of
            // range falls back to entry 0.
            if (index == 0) {
                const int layer = values.Integer(kCurrentLayer);
                index = layer >= 0 && layer <= 255 ? static_cast<int>(values.LayerWord(layer) & 0xFF) : 0;
            }
            colour = ColourOf(values.ColourValue(index));
        }
        painter.setPen(colour);
        const QFontMetrics metrics(font());
        // drawText expects the baseline, hence the added ascent. In a cell 20 high with a font
        // height of 16 and an ascent of 13, the baseline lies 2 + 13 = 15 below the cell's top.
        painter.drawText(x + (w - metrics.horizontalAdvance(label)) / 2 - 1,
                         y + (h - metrics.height()) / 2 + metrics.ascent(), label);
        if (mode_ == kLayerChooser) {
            if ((layerWord & kLayerOff) != 0) {
                painter.setPen(QColor(0xFF, 0, 0));
                painter.drawLine(diagonalFrom, diagonalTo);
            }
            // A layer with a count other than zero gets a black square in its lower right corner,
            // a quarter of the cell height wide: 5 pixels for a height of 20, since both corner
            // points belong to the rectangle.
            if (values.Real(kLayerCounts + n) != 0) {
                const int q = h / 4;
                painter.fillRect(QRect(QPoint(x + w - q, y + h - q), QPoint(x + w - 1, y + h - 1)),
                                 Qt::black);
            }
        }
    }
}

void TForm2::ChooserClick(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (chooserState_ == nullptr) {
        return;
    }
    if (mode_ == kViewpointMode) {
        if (button == Qt::LeftButton) {
            // Acting and closing are reported separately, so a click may repaint, close, do both
            // or do neither.
            const ViewpointClickResult click = ViewpointDialogClick(*chooserState_, chooser_.cellWidth, x, y);
            if (click.acted) {
                update();
            }
            if (click.closes) {
                accept();
            }
        }
        return;
    }
    const int cell = ChooserCellAt(mode_, chooser_, x, y);
    if (mode_ == kLayerChooser) {
        if (button != Qt::LeftButton && button != Qt::RightButton) {
            return;
        }
        LayerClick click;
        click.rightButton = button == Qt::RightButton;
        click.alt = (modifiers & Qt::AltModifier) != 0;
        click.ctrl = (modifiers & Qt::ControlModifier) != 0;
        std::vector<int> changed;
        // Both buttons and the Alt and Ctrl keys matter for layers. The result only says whether
        // to close; the repaint follows in either case.
        if (LayerChooserClick(*chooserState_, cell, click, changed)) {
            accept();
        }
        update();
        return;
    }
    if (button != Qt::LeftButton) {
        return;
    }
    if (mode_ == kIntegerDialog) {
        if (IntegerDialogClick(*chooserState_, cell)) {
            accept();
        }
        update();
        return;
    }
    const int last = mode_ == kLineStyleChooser ? 6 : 255;
    // Keeps a click outside the numbered cells from being stored as a value.
    if (cell < 0 || cell > last) {
        return;
    }
    SystemValues& values = chooserState_->values;
    // Clicking the current value confirms it and closes the dialog, while another value is only
    // selected. With colour 3 current, a first click on 5 selects it and a second one closes.
    if (cell == values.Integer(ChooserValue())) {
        accept();
        return;
    }
    SetSystemValue(values, ChooserValue(), cell);
    // Picking a value clears the take-from-source flag of this property; the flags are indexed by
    // the mode number less one.
    values.takePropertyFromSource[static_cast<std::size_t>(mode_ - 1)] = false;
    update();
}

void TForm2::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (mode_ == kPictureMenuMode) {
        if (event->button() == Qt::LeftButton) {
            // Turns the click into a cell by the client size, which equals the picture's size, and
            // then closes the menu.
            PictureMenuCellAt(at.x(), at.y(), width(), height(), columns_, rows_, menuColumn_, menuRow_);
            accept();
        }
    } else if (mode_ != kMessageBoxMode) {
        ChooserClick(at.x(), at.y(), event->button(), event->modifiers());
    }
}

void TForm2::mouseMoveEvent(QMouseEvent* event) {
    QDialog::mouseMoveEvent(event);
    // Dragging with the right button held carries the layer action from cell to cell; it repaints
    // only when some layer changed.
    if (mode_ == kLayerChooser && chooserState_ != nullptr && (event->buttons() & Qt::RightButton) != 0) {
        const QPoint at = event->position().toPoint();
        std::vector<int> changed;
        LayerChooserDragTo(*chooserState_, ChooserCellAt(mode_, chooser_, at.x(), at.y()), changed);
        if (!changed.empty()) {
            update();
        }
    }
}

void TForm2::mouseReleaseEvent(QMouseEvent* event) {
    QDialog::mouseReleaseEvent(event);
    // In the viewpoint dialog the release of any button counts, while a layer drag ends only with
    // the right one.
    if (mode_ == kViewpointMode && chooserState_ != nullptr) {
        ViewpointDialogMouseUp(*chooserState_);
        update();
        return;
    }
    if (mode_ == kLayerChooser && chooserState_ != nullptr && event->button() == Qt::RightButton) {
        LayerChooserDragEnd(*chooserState_);
    }
}

// Escape answers a picture menu with 0, 0. In a chooser it only closes, and values already set by
// clicks stay set. Other keys stop here, so Enter does not reach QDialog's default handling.
void TForm2::keyPressEvent(QKeyEvent* event) {
    if (mode_ != kMessageBoxMode && event->key() == Qt::Key_Escape) {
        menuColumn_ = 0;
        menuRow_ = 0;
        reject();
        return;
    }
    if (mode_ != kMessageBoxMode) {
        return;  // no other key acts
    }
    QDialog::keyPressEvent(event);
}

}  // namespace planorex
