// The raster printer: pages in memory, saved as .BMP files when a file is named.
#include "platform/raster_printer.h"

#include <cmath>

#include "platform/bitmap.h"

namespace planorex {

namespace {

constexpr Colour kPaper = 0xFFFFFF;

// Rounds to the nearest pixel, working in double: 210 mm at 300 dpi is 2480.3 and gives 2480,
// while 297 mm is 3507.9 and gives 3508.
int MmToPixels(int mm, int dpi) {
    return static_cast<int>(std::lround(mm * static_cast<double>(dpi) / 25.4));
}

}  // namespace

RasterPrinter::RasterPrinter(int widthMm, int heightMm, int dpi, int marginX, int marginY)
    : widthMm_(widthMm), heightMm_(heightMm), dpi_(dpi), marginX_(marginX), marginY_(marginY) {}

int RasterPrinter::SheetWidth() const {
    return MmToPixels(orientation_ == PrinterOrientation::Portrait ? widthMm_ : heightMm_, dpi_);
}
int RasterPrinter::SheetHeight() const {
    return MmToPixels(orientation_ == PrinterOrientation::Portrait ? heightMm_ : widthMm_, dpi_);
}
// The margins are stored for the upright sheet, so landscape swaps them together with the sides.
int RasterPrinter::MarginX() const {
    return orientation_ == PrinterOrientation::Portrait ? marginX_ : marginY_;
}
int RasterPrinter::MarginY() const {
    return orientation_ == PrinterOrientation::Portrait ? marginY_ : marginX_;
}
// The margin comes off both sides, so large margins can bring this to zero or below; BeginDoc
// refuses such a page.
int RasterPrinter::PageWidth() const {
    return SheetWidth() - 2 * MarginX();
}
int RasterPrinter::PageHeight() const {
    return SheetHeight() - 2 * MarginY();
}

// The refusals ahead of pages.clear() leave the previous document's pages in memory. After that
// call they are gone, even if Resize fails.
bool RasterPrinter::BeginDoc() {
    if (aborted || inDocument_) {
        return false;
    }
    const int width = PageWidth();
    const int height = PageHeight();
    if (width <= 0 || height <= 0 || width > RasterCanvas::kMaxSide || height > RasterCanvas::kMaxSide) {
        return false;
    }
    pages.clear();
    pages.emplace_back();
    if (!pages.back().Resize(width, height, kPaper)) {
        pages.clear();
        return false;
    }
    saveFailed_ = false;
    inDocument_ = true;
    return true;
}

bool RasterPrinter::NewPage() {
    if (!inDocument_) {
        return false;
    }
    // This must happen before the new page is added, since SaveCurrentPage writes pages.back() and
    // numbers it by pages.size(). A failed save does not stop the document; EndDoc reports it
    // through its result.
    if (!SaveCurrentPage()) {
        saveFailed_ = true;
    }
    pages.emplace_back();
    return pages.back().Resize(PageWidth(), PageHeight(), kPaper);
}

bool RasterPrinter::EndDoc() {
    if (!inDocument_) {
        return false;
    }
    // Cleared before the save, so the document is closed even when the save fails, and PageCanvas
    // returns null from here on.
    inDocument_ = false;
    ++documentsEnded;
    const bool saved = SaveCurrentPage();
    return saved && !saveFailed_;
}

bool RasterPrinter::SaveCurrentPage() {
    // With no path there is nothing to write, and that counts as success.
    if (outputPath.empty() || pages.empty()) {
        return true;
    }
    const RasterCanvas& page = pages.back();
    Bitmap bitmap;
    if (!CreateBitmap(bitmap, page.Width(), page.Height())) {
        return false;
    }
    bitmap.pixels = page.Pixels();
    std::string path = outputPath;
    if (pages.size() > 1) {
        const std::size_t dot = path.find_last_of('.');
        const std::size_t slash = path.find_last_of('/');
        const std::string suffix = "-" + std::to_string(pages.size());
        // A dot starts the extension only if it comes after the last slash: page 2 of out/plan.bmp
        // becomes out/plan-2.bmp, while out.d/plan becomes out.d/plan-2.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
            path.insert(dot, suffix);
        } else {
            path += suffix;
        }
    }
    return SaveBmp(bitmap, path);
}

bool RasterPrinter::DeviceCaps(int index, int& value) const {
    const bool portrait = orientation_ == PrinterOrientation::Portrait;
    switch (index) {
        case kCapTechnology:
            value = kRasterPrinterTechnology;
            return true;
        case kCapHorzSize:
            value = portrait ? widthMm_ : heightMm_;
            return true;
        case kCapVertSize:
            value = portrait ? heightMm_ : widthMm_;
            return true;
        case kCapHorzRes:
            value = PageWidth();
            return true;
        case kCapVertRes:
            value = PageHeight();
            return true;
        case kCapBitsPixel:
            value = 24;
            return true;
        case kCapPlanes:
            value = 1;
            return true;
        case kCapLogPixelsX:
        case kCapLogPixelsY:
            value = dpi_;
            return true;
        case kCapPhysicalWidth:
            value = SheetWidth();
            return true;
        case kCapPhysicalHeight:
            value = SheetHeight();
            return true;
        case kCapPhysicalOffsetX:
            value = MarginX();
            return true;
        case kCapPhysicalOffsetY:
            value = MarginY();
            return true;
        default:
            // An unknown index still sets value, so a caller that ignores the result reads 0 and
            // not a leftover.
            value = 0;
            return false;
    }
}

}  // namespace planorex
