// The Qt printer: a print of the selection into a PDF file, the painter canvas's pixels, and the
// printer's A4 page at 300 dpi.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "core/entity_store.h"
#include "core/file_names.h"
#include "core/shell.h"
#include "interchange/printing.h"
#include "platform/headless_host.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_printer.h"
#include "qt_test_support.h"
#include "script/command_table.h"
#include "script/words.h"
#include "ui/headless_shell.h"
#include "ui/program_setup.h"
#include "ui/program_state.h"

namespace planorex {
namespace {

class QtPrintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::Application();
        ASSERT_TRUE(dir.isValid());
        ResetSystemValues(state.values, &shell);
        state.host = &host;
        state.shell = &shell;
        shell.printMessages = false;
        RegisterAllCommands(state.interpreter.table);
        ConnectLayers(state);
        state.values.Integer(kCurrentColour) = 8;  // black
    }
    void Run(const std::string& statement) {
        Arguments args;
        SplitStatement(state, statement, args);
        Words words(state, args);
        state.interpreter.table.commands.at(args.word[0].text)(state, words);
    }
    void SelectAll() {
        int n = 0;
        for (EntityRecord* r = state.store.head; r != nullptr; r = r->next) {
            r->SetFlag(kSelected, true);
            ++n;
        }
        state.values.Real(kSelectedCount) = n;
    }
    std::string Pdf(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir dir;
    HeadlessHost host;
    HeadlessShell shell;
    // Declared last, so it is destroyed before the host and shell it points to.
    ProgramState state;
};

TEST_F(QtPrintingTest, PrintsTheSelectionIntoAPdfFile) {
    // A print with nothing selected has to succeed too; its file is the size that the real plan
    // must exceed below.
    QtPrinter empty(Pdf("empty.pdf"));
    PrintSelection(state, &empty, 0, 0, false, 0.1, 0.1, 0, 0, 200, 280);
    EXPECT_EQ(IoStatus(state), 0);

    Run("line 10 10 190 10");
    Run("line 10 10 100 270");
    Run("circle 100 140 50");
    SelectAll();
    QtPrinter printer(Pdf("plan.pdf"));
    PrintSelection(state, &printer, 0, 0, false, 0.1, 0.1, 0, 0, 200, 280);
    EXPECT_EQ(IoStatus(state), 0);
    // Printing uses up the selection: the flag is gone afterwards.
    EXPECT_FALSE(state.store.head->Has(kSelected));

    const QFileInfo plan(QString::fromStdString(Pdf("plan.pdf")));
    ASSERT_TRUE(plan.exists());
    EXPECT_GT(plan.size(), 0);
    EXPECT_GT(plan.size(), QFileInfo(QString::fromStdString(Pdf("empty.pdf"))).size());

    // With poppler's pdftoppm at hand, the first page has dark pixels.
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
        // With -singlefile pdftoppm adds no page number, so the picture is named exactly page.png.
        const std::string command =
            "pdftoppm -r 30 -png -f 1 -l 1 -singlefile '" + Pdf("plan.pdf") + "' '" + Pdf("page") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        QImage page(QString::fromStdString(Pdf("page.png")));
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 0);
    }
}

TEST_F(QtPrintingTest, TheDesktopHostPrintsWherePlanorexPrintPdfNames) {
    ASSERT_EQ(setenv("PLANOREX_PRINT_PDF", Pdf("host.pdf").c_str(), 1), 0);
    QtHost desktop;
    state.host = &desktop;
    ASSERT_NE(desktop.GetPrinter(), nullptr);  // made when first asked for, reading the variable
    // The printer has its path by now; left set, the variable would reach later tests in this
    // process.
    unsetenv("PLANOREX_PRINT_PDF");
    Run("line 0 0 100 100");
    SelectAll();
    Run("prnplt 100 100 0.1 0.1 0 0 100 100 0");
    EXPECT_EQ(IoStatus(state), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(Pdf("host.pdf"))).size(), 0);
    Run("prnplt caps A B C D E F G H I J K L M");
    // The caps form fills the named letters in order, and the sixth, F, receives the 300 dpi.
    EXPECT_EQ(state.interpreter.letters['F'], 300);
    // The desktop host is a local and dies before state does, so state must not keep pointing to
    // it.
    state.host = &host;
}

TEST_F(QtPrintingTest, PrnpltPdfSendsThePrintsThatFollowToThatFile) {
    QtHost desktop;
    state.host = &desktop;
    Run("line 0 0 100 100");
    state.programDirectory = StoredName(dir.path().toStdString()) + "\\";
    Run("prnplt pdf \"SHEET\"");  // no extension: .PDF
    EXPECT_EQ(IoStatus(state), 0);
    SelectAll();
    Run("prnplt 100 100 0.1 0.1 0 0 100 100 0");
    EXPECT_EQ(IoStatus(state), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(Pdf("SHEET.PDF"))).size(), 0);
    // Without a name the prints go to the printer again: no further PDF file is written.
    Run("prnplt pdf");
    EXPECT_EQ(IoStatus(state), 0);
    state.host = &host;
    // A printer that cannot write PDF files says so.
    Run("prnplt pdf \"OTHER.PDF\"");
    EXPECT_EQ(IoStatus(state), -1);
}

TEST_F(QtPrintingTest, TheDefaultPageIsA4At300Dpi) {
    QtPrinter printer(Pdf("a4.pdf"));
    int value = 0;
    ASSERT_TRUE(printer.DeviceCaps(kCapLogPixelsX, value));
    EXPECT_EQ(value, 300);
    ASSERT_TRUE(printer.DeviceCaps(kCapPhysicalWidth, value));
    // 595 / 72 * 300 is about 2479, and 210 mm at 300 dpi about 2480, hence the tolerance of 1.
    EXPECT_NEAR(value, 2480, 1);  // Qt's A4 is 595 x 842 points
    ASSERT_TRUE(printer.DeviceCaps(kCapPhysicalHeight, value));
    EXPECT_NEAR(value, 3508, 1);
    EXPECT_GT(printer.PageWidth(), 2000);
    // PageWidth may be smaller than the paper, but never wider.
    EXPECT_LE(printer.PageWidth(), 2480);
    printer.SetOrientation(PrinterOrientation::Landscape);
    EXPECT_EQ(printer.Orientation(), PrinterOrientation::Landscape);
    // The page measures follow the orientation, so the longer side is now the width.
    EXPECT_GT(printer.PageWidth(), printer.PageHeight());
}

TEST(PainterCanvasTest, DrawsLinesAndFillsInTheirColours) {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        PainterCanvas canvas(painter, 20, 10);
        // Canvas colours hold red in the lowest byte, the reverse of qRgb's order.
        canvas.SetPen(0x0000FF, 1, PenStyle::Solid);  // red
        canvas.Line({2, 3}, {12, 3});
        canvas.SetBrush(0xFF0000, BrushStyle::Solid);  // blue
        // The right edge is exclusive: column 17 turns blue and column 18 stays white.
        canvas.FillRect(15, 6, 18, 9);
    }
    EXPECT_EQ(image.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(11, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 4), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(15, 6), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(17, 8), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(18, 8), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace planorex
