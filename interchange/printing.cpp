// prnplt: the print itself through the printer device, and the printer's capabilities, dialogs and
// settings for scripts.
#include "interchange/printing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/entity_store.h"
#include "core/file_names.h"
#include "edit/editor_state.h"
#include "platform/canvas.h"
#include "platform/file_layer.h"
#include "platform/printer.h"
#include "render/entity_draw.h"
#include "render/grid.h"
#include "render/output_device.h"
#include "render/view.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/menus.h"

namespace planorex {

namespace {

constexpr Colour kWhite = 0xFFFFFF;
constexpr int kLastColour = 255;

// The page layout of one print, worked out before the document begins.
struct PrintLayout {
    int width = 0;  // W and H: the last printed column and row, counted from the offsets
    int height = 0;
    double sx = 0;
    double sy = 0;
    double right = 0;  // the window's right and top edge as printed
    double top = 0;
};

// Fits the window to the page: a window narrower (lower) than the page at the scale reduces W (H)
// and makes the scale a little larger so that its edge falls exactly on the last printed column
// (row). False when there is nothing to print.
bool FitWindow(int pageSpan, double scale, double low, double high, int& span, double& fittedScale,
               double& edge) {
    span = pageSpan;
    fittedScale = scale;
    edge = span * scale + low;
    if (high < edge) {
        const double pixels = std::trunc((high - low) / scale);
        if (!(pixels >= 1)) {
            return false;
        }
        span = static_cast<int>(pixels);
        fittedScale = (high - low) / span;
        edge = high;
    }
    return std::isfinite(edge) && fittedScale > 0;
}

bool Layout(const Printer& printer, int offsetX, int offsetY, double sx, double sy, double x1, double y1,
            double x2, double y2, PrintLayout& layout) {
    if (offsetX < 0 || offsetY < 0) {
        return false;
    }
    const int width = printer.PageWidth() - offsetX;
    const int height = printer.PageHeight() - offsetY;
    if (width <= 0 || height <= 0 || !(sx > 0) || !(sy > 0)) {
        return false;
    }
    for (double v : {sx, sy, x1, y1, x2, y2}) {
        if (!std::isfinite(v)) {
            return false;
        }
    }
    return FitWindow(width, sx, x1, x2, layout.width, layout.sx, layout.right) &&
           FitWindow(height, sy, y1, y2, layout.height, layout.sy, layout.top);
}

// White lines print in the background colour: every colour 1..255 that is pure white takes the
// background's value while the entity is drawn on the page.
void WhiteToBackground(SystemValues& values) {
    const std::int32_t background = values.Integer(kBackgroundColour);
    for (int i = 1; i <= kLastColour; ++i) {
        std::int32_t& colour = values.Integer(kBackgroundColour + i);
        if (static_cast<Colour>(colour) == kWhite) {
            colour = background;
        }
    }
}

void BackgroundToWhite(SystemValues& values) {
    const std::int32_t background = values.Integer(kBackgroundColour);
    for (int i = 1; i <= kLastColour; ++i) {
        std::int32_t& colour = values.Integer(kBackgroundColour + i);
        if (colour == background) {
            colour = static_cast<std::int32_t>(kWhite);
        }
    }
}

}  // namespace

Printer* SystemPrinter(EditorState& state) {
    return state.host != nullptr ? state.host->GetPrinter() : nullptr;
}

void PrintSelection(EditorState& state, Printer* printer, int offsetX, int offsetY, bool newSheet, double sx,
                    double sy, double x1, double y1, double x2, double y2) {
    SetIoStatus(state, -1);
    PrintLayout layout;
    if (printer == nullptr || !Layout(*printer, offsetX, offsetY, sx, sy, x1, y1, x2, y2, layout)) {
        return;
    }
    SetPrinterViewport(state, x1, y1, layout.right, layout.top, layout.sx, layout.sy, layout.width,
                       layout.height, offsetX, offsetY);

    if (!printer->BeginDoc()) {
        return;
    }
    if (printer->Aborted() || (newSheet && !printer->NewPage()) || printer->PageCanvas() == nullptr) {
        printer->EndDoc();
        return;
    }
    Canvas* page = printer->PageCanvas();
    page->SetRasterMode(RasterMode::Copy);
    SetIoStatus(state, 0);

    SystemValues& values = state.values;
    for (EntityRecord* e = state.store.head; e != nullptr; e = e->next) {
        if (!e->Has(kSelected) || e->Has(kErased)) {
            continue;
        }
        e->SetFlag(kSelected, false);
        e->SetFlag(kPrevious, true);
        SetOutputDevice(state, OutputDevice::Printer, page);
        WhiteToBackground(values);
        DrawEntity(state, *e, false);
        if (printer->Aborted()) {
            SetIoStatus(state, -1);
        }
        SetOutputDevice(state, OutputDevice::Screen);
        BackgroundToWhite(values);
        DrawEntity(state, *e, false);
    }
    values.Real(kSelectedCount) = 0;
    if (!printer->EndDoc()) {
        SetIoStatus(state, -1);
    }
    DrawGrid(state, static_cast<std::uint32_t>(values.Integer(kGridColour)));
}

namespace {

// prnplt offset-x offset-y sx sy x1 y1 x2 y2 new-sheet
void PrintCommand(EditorState& state, Words& w) {
    Printer* printer = SystemPrinter(state);
    if (printer != nullptr) {
        printer->dialog.copies = 1;
    }
    double x1 = w.Number(5), y1 = w.Number(6), x2 = w.Number(7), y2 = w.Number(8);
    if (x2 < x1) {
        std::swap(x1, x2);
    }
    if (y2 < y1) {
        std::swap(y1, y2);
    }
    ViewHooks& hooks = state.view.Hooks();
    hooks.HideCursor();
    PrintSelection(state, printer, w.Integer(1), w.Integer(2), w.Integer(9) != 0, w.Number(3), w.Number(4),
                   x1, y1, x2, y2);
    hooks.ShowCursor();
}

// prnplt caps: TECHNOLOGY, HORZSIZE, VERTSIZE, HORZRES, VERTRES, LOGPIXELSX, LOGPIXELSY, BITSPIXEL,
// PLANES, PHYSICALWIDTH, PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY into words 2..14.
void CapsCommand(EditorState& state, Words& w) {
    static constexpr std::array<int, 13> kOrder = {
        kCapTechnology,     kCapHorzSize,        kCapVertSize,       kCapHorzRes, kCapVertRes,
        kCapLogPixelsX,     kCapLogPixelsY,      kCapBitsPixel,      kCapPlanes,  kCapPhysicalWidth,
        kCapPhysicalHeight, kCapPhysicalOffsetX, kCapPhysicalOffsetY};
    Printer* printer = SystemPrinter(state);
    std::array<int, 13> caps{};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (printer == nullptr || !printer->DeviceCaps(kOrder[i], caps[i])) {
            ReportError(state, "Printer not available");
            return;
        }
    }
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        w.SetNumber(static_cast<int>(i) + 2, caps[i]);
    }
}

void ShowPointer(EditorState& state) {
    if (state.shell != nullptr) {
        state.shell->ShowPointer();
    }
}

// prnplt dialog [orientation [copies [collate [title...]]]]
void DialogCommand(EditorState& state, Words& w) {
    Printer* printer = SystemPrinter(state);
    if (printer == nullptr) {
        return;
    }
    printer->dialog.printToFile = true;
    printer->dialog.warning = true;
    if (w.Count() >= 2 && (w.Integer(2) == 0 || w.Integer(2) == 1)) {
        printer->SetOrientation(w.Integer(2) == 0 ? PrinterOrientation::Portrait
                                                  : PrinterOrientation::Landscape);
    }
    if (w.Count() >= 3 && w.Integer(3) >= 0) {
        printer->dialog.copies = w.Integer(3);
    }
    if (w.Count() >= 4 && w.Integer(4) >= 0) {
        printer->dialog.collate = w.Integer(4) != 0;
    }
    if (w.Count() >= 5) {
        printer->SetTitle(w.Text(5));
    }
    ShowPointer(state);
    printer->dialog.lastConfirmed = printer->RunPrintDialog();
    CheckStepModeKeys(state);
}

void SetupCommand(EditorState& state, Words&) {
    Printer* printer = SystemPrinter(state);
    if (printer == nullptr) {
        return;
    }
    ShowPointer(state);
    printer->RunSetupDialog();
    CheckStepModeKeys(state);
}

// prnplt status orientation copies collate confirmed
void StatusCommand(EditorState& state, Words& w) {
    Printer* printer = SystemPrinter(state);
    PrintDialogSettings settings;
    int orientation = 0;
    if (printer != nullptr) {
        settings = printer->dialog;
        orientation = printer->Orientation() == PrinterOrientation::Landscape ? 1 : 0;
    }
    w.SetNumber(2, orientation);
    w.SetNumber(3, settings.copies);
    w.SetNumber(4, settings.collate ? 1 : 0);
    w.SetNumber(5, settings.lastConfirmed ? 1 : 0);
}

// prnplt pdf [file...]: the prints that follow go to that PDF file (".PDF" when the name has no
// extension); without a name they go to the printer again. IoStatus 0, or -1 when the printer
// cannot write PDF files.
void PdfCommand(EditorState& state, Words& w) {
    Printer* printer = SystemPrinter(state);
    std::string name = w.TextFrom(2);
    std::string hostPath;
    if (!name.empty()) {
        ResolveFileName(state, "", name);
        if (name.find('.', name.find_last_of('\\') + 1) == std::string::npos) {
            name += ".PDF";
        }
        hostPath = HostPath(name);
    }
    SetIoStatus(state, printer != nullptr && printer->PrintToPdf(hostPath) ? 0 : -1);
}

void PrnpltCommand(EditorState& state, Words& w) {
    const std::string& sub = w.Word(1);
    if (sub == "pdf") {
        PdfCommand(state, w);
    } else if (sub == "caps") {
        CapsCommand(state, w);
    } else if (sub == "dialog" || sub == "dlg") {
        DialogCommand(state, w);
    } else if (sub == "setup") {
        SetupCommand(state, w);
    } else if (sub == "status") {
        StatusCommand(state, w);
    } else {
        PrintCommand(state, w);
    }
}

}  // namespace

void RegisterPrintingCommands(CommandTable& table) {
    RegisterCommand(table, "prnplt", LayerWord<PrnpltCommand>);
}

}  // namespace planorex
