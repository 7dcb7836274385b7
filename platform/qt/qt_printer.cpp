// The desktop printer and the painter canvas it draws its pages on.
#include "platform/qt/qt_printer.h"

#include <QAbstractPrintDialog>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPen>
#include <QPolygon>
#include <QPrintDialog>
#include <QRect>
#include <QString>
#include <vector>

#include "platform/qt/qt_text.h"

namespace planorex {

namespace {

// Turns canvas calls into QPainter calls and runs a print job on a QPrinter. BeginDoc starts the
// painter and builds the canvas over it, NewPage moves on between pages, and EndDoc drops the
// canvas before it ends the painter, so a pointer from PageCanvas is good only between the two.
// The canvas keeps its own copy of the brush, because filling rectangles and text backgrounds goes
// by the stored colour and not by the painter's brush. Rectangles are given with right and bottom
// exclusive.
constexpr int kPrinterDpi = 300;

Qt::PenStyle ToQtPenStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Dash:
            return Qt::DashLine;
        case PenStyle::Dot:
            return Qt::DotLine;
        case PenStyle::DashDot:
            return Qt::DashDotLine;
        case PenStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case PenStyle::Clear:
            return Qt::NoPen;
        // Solid shares the final return with values outside the enumeration, so an unknown style
        // still draws a line.
        case PenStyle::Solid:
            break;
    }
    return Qt::SolidLine;
}

QPolygon ToQPolygon(const PixelPoint* points, int count) {
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i) {
        polygon.setPoint(i, points[i].x, points[i].y);
    }
    return polygon;
}

}  // namespace

// Red sits in the lowest byte: 0xFF8040 becomes red 0x40, green 0x80 and blue 0xFF. Bits above the
// lowest 24 are ignored.
QColor PainterCanvas::ToQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void PainterCanvas::SetPen(Colour colour, int width, PenStyle style) {
    QPen pen(ToQColor(colour));
    // Qt gives a pen of width 0 a special meaning, so zero and negative widths become one device
    // pixel.
    pen.setWidth(width < 1 ? 1 : width);
    pen.setStyle(ToQtPenStyle(style));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
}

void PainterCanvas::SetRasterMode(RasterMode mode) {
    // Paint engines of printers and PDF files may not invert; they paint the pen instead.
    painter_.setCompositionMode(mode == RasterMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                           : QPainter::CompositionMode_SourceOver);
}

void PainterCanvas::SetBrush(Colour colour, BrushStyle style) {
    // Kept beside the painter's brush for FillRect and TextOut; both copies must change together.
    brushColour_ = colour;
    brushStyle_ = style;
    painter_.setBrush(style == BrushStyle::Solid ? QBrush(ToQColor(colour)) : QBrush(Qt::NoBrush));
}

void PainterCanvas::Line(PixelPoint a, PixelPoint b) {
    painter_.drawLine(a.x, a.y, b.x, b.y);
}

void PainterCanvas::Polyline(const PixelPoint* points, int count) {
    if (count >= 2) {
        painter_.drawPolyline(ToQPolygon(points, count));
    }
}

void PainterCanvas::Polygon(const PixelPoint* points, int count) {
    // Two points still give an outline, and smaller counts return before the points are read.
    if (count >= 2) {
        painter_.drawPolygon(ToQPolygon(points, count), Qt::OddEvenFill);
    }
}

void PainterCanvas::FrameRect(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    // The painter's pen and brush are changed for the frame alone; restore brings back what SetPen
    // and SetBrush left.
    painter_.save();
    QPen pen = painter_.pen();
    pen.setWidth(1);
    pen.setStyle(Qt::SolidLine);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one column and one row more than the size passed to drawRect.
    // From left 10 to right 20 the width passed is 9, which lights columns 10 to 19.
    painter_.drawRect(left, top, right - left - 1, bottom - top - 1);
    painter_.restore();
}

void PainterCanvas::FillRect(int left, int top, int right, int bottom) {
    if (brushStyle_ == BrushStyle::Solid && right > left && bottom > top) {
        painter_.fillRect(QRect(left, top, right - left, bottom - top), ToQColor(brushColour_));
    }
}

void PainterCanvas::SetPixel(int x, int y, Colour colour) {
    // Filling a one-pixel square keeps the pen's colour and width out of it.
    painter_.fillRect(QRect(x, y, 1, 1), ToQColor(colour));
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
    const QFontMetrics metrics = painter_.fontMetrics();
    if (brushStyle_ == BrushStyle::Solid) {
        painter_.fillRect(QRect(x, y, TextWidth(text), metrics.height()), ToQColor(brushColour_));
    }
    // The caller gives the top of the text, while drawText wants the baseline, so the font's
    // ascent is added.
    painter_.drawText(x, y + metrics.ascent(), ToQString(text));
}

int PainterCanvas::TextWidth(const std::string& text) const {
    return painter_.fontMetrics().horizontalAdvance(ToQString(text));
}

int PainterCanvas::TextHeight() const {
    return painter_.fontMetrics().height();
}

void PainterCanvas::Clear(Colour colour) {
    painter_.fillRect(QRect(0, 0, width_, height_), ToQColor(colour));
}

QtPrinter::QtPrinter(const std::string& pdfPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setResolution(kPrinterDpi);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    // With full-page mode off the origin is the corner of the printable area, and width() and
    // height() measure that area.
    printer_->setFullPage(false);
    if (!pdfPath.empty()) {
        // Setting the format outright gives a PDF even when the path has no .pdf suffix.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // The path is decoded as UTF-8, unlike titles and page texts, which go through ToQString.
        printer_->setOutputFileName(QString::fromStdString(pdfPath));
    }
}

bool QtPrinter::PrintToPdf(const std::string& hostPath) {
    if (painter_.isActive()) {
        return false;
    }
    if (hostPath.empty()) {
        printer_->setOutputFileName(QString());
        printer_->setOutputFormat(QPrinter::NativeFormat);
    } else {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromStdString(hostPath));
    }
    return true;
}

QtPrinter::~QtPrinter() {
    // A document left open is finished here while the printer still exists, since a painter must
    // not outlive its device.
    if (painter_.isActive()) {
        painter_.end();
    }
}

int QtPrinter::PageWidth() const {
    return printer_->width();
}

int QtPrinter::PageHeight() const {
    return printer_->height();
}

bool QtPrinter::BeginDoc() {
    // A second call during a document fails and leaves the running one as it is.
    if (painter_.isActive()) {
        return false;
    }
    // The copies and collate chosen in the print dialog are the printer's own by now.
    if (!painter_.begin(printer_.get())) {
        return false;
    }
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // The page size is copied into the canvas here, so the orientation has to be set before the
    // document begins.
    canvas_ = std::make_unique<PainterCanvas>(painter_, printer_->width(), printer_->height());
    return true;
}

bool QtPrinter::NewPage() {
    // Without an open document the printer is not asked for a page.
    return painter_.isActive() && printer_->newPage();
}

bool QtPrinter::EndDoc() {
    // The canvas refers to the painter, so it goes first; PageCanvas gives null from here on,
    // whatever the result.
    canvas_.reset();
    if (!painter_.isActive()) {
        return false;
    }
    // The job is closed before the printer's state is read, so that a failure while finishing
    // counts as well.
    const bool ended = painter_.end();
    return ended && printer_->printerState() != QPrinter::Error &&
           printer_->printerState() != QPrinter::Aborted;
}

bool QtPrinter::Aborted() const {
    return printer_->printerState() == QPrinter::Aborted || printer_->printerState() == QPrinter::Error;
}

PrinterOrientation QtPrinter::Orientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? PrinterOrientation::Landscape
                                                                          : PrinterOrientation::Portrait;
}

void QtPrinter::SetOrientation(PrinterOrientation orientation) {
    printer_->setPageOrientation(orientation == PrinterOrientation::Landscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
}

void QtPrinter::SetTitle(const std::string& title) {
    printer_->setDocName(ToQString(title));
}

bool QtPrinter::DeviceCaps(int index, int& value) const {
    const QPageLayout layout = printer_->pageLayout();
    const int dpi = printer_->resolution();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    switch (index) {
        case kCapTechnology:
            value = kRasterPrinterTechnology;
            return true;
        case kCapHorzSize:
            value = printer_->widthMM();
            return true;
        case kCapVertSize:
            value = printer_->heightMM();
            return true;
        case kCapHorzRes:
            value = printer_->width();
            return true;
        case kCapVertRes:
            value = printer_->height();
            return true;
        case kCapBitsPixel:
            value = printer_->depth();
            return true;
        case kCapPlanes:
            value = 1;
            return true;
        case kCapLogPixelsX:
            value = printer_->logicalDpiX();
            return true;
        case kCapLogPixelsY:
            value = printer_->logicalDpiY();
            return true;
        case kCapPhysicalWidth:
            value = full.width();
            return true;
        case kCapPhysicalHeight:
            value = full.height();
            return true;
        case kCapPhysicalOffsetX:
            // The unprintable margin in device pixels: a printable area starting at 60 on a sheet
            // starting at 0 gives 60.
            value = paint.left() - full.left();
            return true;
        case kCapPhysicalOffsetY:
            value = paint.top() - full.top();
            return true;
        default:
            // An unknown index still sets the value, to 0, and reports failure.
            value = 0;
            return false;
    }
}

bool QtPrinter::RunPrintDialog() {
    // The shared dialog settings are loaded into the printer first, so the box opens with them;
    // fewer than one copy counts as one.
    printer_->setCopyCount(dialog.copies < 1 ? 1 : dialog.copies);
    printer_->setCollateCopies(dialog.collate);
    QPrintDialog box(printer_.get(), dialogParent_);
    box.setOption(QAbstractPrintDialog::PrintToFile, dialog.printToFile);
    const bool confirmed = box.exec() == QDialog::Accepted;
    // After a cancel the settings in dialog stay as the caller left them.
    if (confirmed) {
        dialog.copies = printer_->copyCount();
        dialog.collate = printer_->collateCopies();
    }
    return confirmed;
}

bool QtPrinter::RunSetupDialog() {
    // The box writes the chosen page layout into the printer itself, so nothing has to be copied
    // back.
    QPageSetupDialog box(printer_.get(), dialogParent_);
    return box.exec() == QDialog::Accepted;
}

}  // namespace planorex
