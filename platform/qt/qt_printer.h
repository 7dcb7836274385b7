// The desktop printer: pages drawn through QPainter on a QPrinter, a real printer or a PDF file,
// with Qt's print and page-setup dialogs. A4 at 300 dpi unless the user chooses otherwise.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/printer.h"

class QWidget;

namespace planorex {

// A canvas drawing through a painter that is active on some paint device.
class PainterCanvas : public Canvas {
  public:
    PainterCanvas(QPainter& painter, int width, int height)
        : painter_(painter), width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetPen(Colour colour, int width, PenStyle style) override;
    void SetRasterMode(RasterMode mode) override;
    void SetBrush(Colour colour, BrushStyle style) override;
    void Line(PixelPoint a, PixelPoint b) override;
    void Polyline(const PixelPoint* points, int count) override;
    void Polygon(const PixelPoint* points, int count) override;
    void FrameRect(int left, int top, int right, int bottom) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, Colour colour) override;
    // A printed page cannot be read back: paper white.
    Colour GetPixel(int, int) const override { return 0xFFFFFF; }
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) const override;
    int TextHeight() const override;
    void Clear(Colour colour) override;

    static QColor ToQColor(Colour colour);

  private:
    QPainter& painter_;
    int width_;
    int height_;
    Colour brushColour_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

class QtPrinter : public Printer {
  public:
    // pdfPath not empty: every document goes to that PDF file; else to the system's default printer,
    // or to the PDF file the print dialog names. Without either a document cannot begin.
    explicit QtPrinter(const std::string& pdfPath = {});
    bool PrintToPdf(const std::string& hostPath) override;
    ~QtPrinter() override;

    int PageWidth() const override;
    int PageHeight() const override;
    bool BeginDoc() override;
    bool NewPage() override;
    bool EndDoc() override;
    bool Aborted() const override;
    Canvas* PageCanvas() override { return canvas_.get(); }
    PrinterOrientation Orientation() const override;
    void SetOrientation(PrinterOrientation orientation) override;
    void SetTitle(const std::string& title) override;
    bool DeviceCaps(int index, int& value) const override;
    bool RunPrintDialog() override;
    bool RunSetupDialog() override;

    // The window the dialogs belong to.
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }
    QPrinter& Device() { return *printer_; }

  private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    std::unique_ptr<PainterCanvas> canvas_;
    QWidget* dialogParent_ = nullptr;
};

}  // namespace planorex
