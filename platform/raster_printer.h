// The printer of headless runs: each page is a raster canvas of the chosen size, white when it
// starts. A finished page stays in memory until the next document begins, and when a file is named
// it is saved as a .BMP there (the second and later pages of a document as NAME-2.BMP, NAME-3.BMP...).
#pragma once

#include <deque>
#include <string>

#include "platform/printer.h"
#include "platform/raster_canvas.h"

namespace planorex {

// A4 at 300 pixels per inch, portrait: 210 x 297 mm.
constexpr int kDefaultPrinterDpi = 300;
constexpr int kA4WidthMm = 210;
constexpr int kA4HeightMm = 297;

class RasterPrinter : public Printer {
  public:
    // A sheet of widthMm x heightMm at dpi pixels per inch (portrait); the margins are unprintable
    // pixels at the left and top (the same at the right and bottom).
    explicit RasterPrinter(int widthMm = kA4WidthMm, int heightMm = kA4HeightMm, int dpi = kDefaultPrinterDpi,
                           int marginX = 0, int marginY = 0);

    int PageWidth() const override;
    int PageHeight() const override;
    bool BeginDoc() override;
    bool NewPage() override;
    bool EndDoc() override;
    bool Aborted() const override { return aborted; }
    Canvas* PageCanvas() override { return inDocument_ ? &pages.back() : nullptr; }
    PrinterOrientation Orientation() const override { return orientation_; }
    void SetOrientation(PrinterOrientation orientation) override { orientation_ = orientation; }
    void SetTitle(const std::string& title) override { title_ = title; }
    const std::string& Title() const { return title_; }
    bool DeviceCaps(int index, int& value) const override;
    // Headless: the dialogs take the answer a test gives.
    bool RunPrintDialog() override { return dialogAnswer; }
    bool RunSetupDialog() override { return dialogAnswer; }

    // The whole sheet in pixels in the current orientation.
    int SheetWidth() const;
    int SheetHeight() const;
    int MarginX() const;
    int MarginY() const;

    // Where the pages go (host path of the first page's .BMP); empty: kept in memory only.
    std::string outputPath;
    // The pages of the last document, first page first (a deque: a new page leaves the earlier ones
    // where they are).
    std::deque<RasterCanvas> pages;
    int documentsEnded = 0;
    bool aborted = false;  // a test may set it to refuse the next BeginDoc
    bool dialogAnswer = false;

  private:
    bool SaveCurrentPage();

    int widthMm_, heightMm_, dpi_, marginX_, marginY_;
    PrinterOrientation orientation_ = PrinterOrientation::Portrait;
    std::string title_;
    bool inDocument_ = false;
    bool saveFailed_ = false;
};

}  // namespace planorex
