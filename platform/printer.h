// What the program asks of a printer: the printable page in pixels, documents and pages, a canvas
// to draw the page on, orientation, title, device capabilities, and the print and printer-setup
// dialogs with their settings. The Qt printer (platform/qt/) prints on real printers and PDF files;
// the raster printer (platform/raster_printer.h) prints onto an in-memory page for headless runs.
#pragma once

#include <string>

namespace planorex {

class Canvas;

enum class PrinterOrientation { Portrait = 0, Landscape = 1 };

// The device-capability indexes the program asks for.
enum DeviceCapability {
    kCapTechnology = 2,
    kCapHorzSize = 4,  // millimetres
    kCapVertSize = 6,
    kCapHorzRes = 8,  // printable pixels
    kCapVertRes = 10,
    kCapBitsPixel = 12,
    kCapPlanes = 14,
    kCapLogPixelsX = 88,  // pixels per inch
    kCapLogPixelsY = 90,
    kCapPhysicalWidth = 110,  // the whole sheet in pixels
    kCapPhysicalHeight = 111,
    kCapPhysicalOffsetX = 112,  // the unprintable margin at the left and at the top
    kCapPhysicalOffsetY = 113,
};

// A raster printer's TECHNOLOGY.
constexpr int kRasterPrinterTechnology = 2;

// The settings of the print dialog that outlive one dialog.
struct PrintDialogSettings {
    int copies = 1;
    bool collate = false;
    bool printToFile = false;    // the dialog offers printing to a file
    bool warning = false;        // the dialog warns when no printer is installed
    bool lastConfirmed = false;  // the last print dialog was closed with OK
};

class Printer {
  public:
    virtual ~Printer() = default;

    // The printable area of one page in device pixels (the horizontal and vertical resolution).
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;

    // A document of one or more pages; false when the printer cannot start or finish it.
    virtual bool BeginDoc() = 0;
    virtual bool NewPage() = 0;
    virtual bool EndDoc() = 0;
    // True once the running job was aborted (by the user or by the printer).
    virtual bool Aborted() const = 0;
    // The current page between BeginDoc and EndDoc; pixel (0, 0) is the printable area's top left.
    virtual Canvas* PageCanvas() = 0;

    virtual PrinterOrientation Orientation() const = 0;
    virtual void SetOrientation(PrinterOrientation orientation) = 0;
    virtual void SetTitle(const std::string& title) = 0;  // code page 1250

    // Device capability by index; false when the query fails.
    virtual bool DeviceCaps(int index, int& value) const = 0;

    // The documents that follow go to the PDF file at the host path instead of the printer; an empty
    // path sends them to the printer again. False when this printer cannot write PDF files.
    virtual bool PrintToPdf(const std::string& /*hostPath*/) { return false; }

    // The print dialog (with `dialog` settings) and the printer-setup dialog; true when confirmed.
    virtual bool RunPrintDialog() = 0;
    virtual bool RunSetupDialog() = 0;

    PrintDialogSettings dialog;
};

}  // namespace planorex
