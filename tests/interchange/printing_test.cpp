// Printing: the selection on the raster printer at exact scales, the window fitted to the page, the
// printer's minimum dash width, white lines, an empty selection, and the prnplt words for the
// printer's capabilities, dialog and status.
#include "interchange/printing.h"

#include "hpgl_fixture.h"
#include "platform/bitmap.h"
#include "platform/raster_printer.h"

namespace planorex::hpgl_testing {
namespace {

constexpr Colour kPaper = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;
constexpr int kBlackIndex = 8;

class PrintingTest : public InterchangeTest {
  protected:
    void SetUp() override {
        InterchangeTest::SetUp();
        // 20 x 10 mm at 254 pixels per inch: a page of 200 x 100 pixels.
        host.printer = RasterPrinter(20, 10, 254);
        state.values.Integer(kCurrentColour) = kBlackIndex;
    }
    const RasterCanvas& Page() const { return host.printer.pages.at(0); }
    // The lit pixels of a page row or column as "first-last" runs.
    std::string Runs(bool row, int index) const {
        const RasterCanvas& page = Page();
        std::string runs;
        const int n = row ? page.Width() : page.Height();
        for (int i = 0; i < n; ++i) {
            const Colour c = row ? page.GetPixel(i, index) : page.GetPixel(index, i);
            if (c == kPaper) {
                continue;
            }
            int j = i;
            while (j + 1 < n && (row ? page.GetPixel(j + 1, index) : page.GetPixel(index, j + 1)) != kPaper) {
                ++j;
            }
            runs += (runs.empty() ? "" : " ") + std::to_string(i) + "-" + std::to_string(j);
            i = j;
        }
        return runs;
    }
    int LitPixels() const {
        int n = 0;
        for (Colour c : Page().Pixels()) {
            n += c != kPaper ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PrintingTest, PrintsLinesAtTheirPagePixels) {
    struct Case {
        const char* print;
        int row;                 // where the horizontal line y = 10 from x = 10 to 100 lands
        const char* runs;        // its columns (the printer does not add the canvas line's last pixel)
        int column;              // where the vertical line x = 40 from y = 0 to 60 lands
        const char* columnRuns;  // drawn from y = 0 upwards, so the row of y = 60 is left out
    } cases[] = {
        // 1:1, window as big as the page minus one pixel: W = 199, H = 99.
        {"prnplt 0 0 1 1 0 0 199 99 0", 89, "10-99", 40, "40-99"},
        // 1:2: two drawing units per printer pixel.
        {"prnplt 0 0 2 2 0 0 398 198 0", 94, "5-49", 20, "70-99"},
        // 1:1 with 20 pixels left free at the left and 30 at the top: W = 180, H = 70; the window's
        // bottom row, H + 30, is the row below the page.
        {"prnplt 20 30 1 1 0 0 500 500 0", 90, "30-119", 60, "41-99"},
        // Corners in any order.
        {"prnplt 0 0 1 1 199 99 0 0 0", 89, "10-99", 40, "40-99"},
    };
    Run("line 10 10 100 10");
    Run("line 40 0 40 60");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print);
        SelectAll();
        Run(c.print);
        EXPECT_EQ(Io(), 0);
        EXPECT_EQ(Runs(true, c.row), c.runs);
        EXPECT_EQ(Runs(false, c.column), c.columnRuns);
        EXPECT_EQ(Page().GetPixel(std::stoi(c.runs), c.row), kBlack);
        for (EntityRecord* r : Entities()) {
            EXPECT_FALSE(r->Has(kSelected));
            EXPECT_TRUE(r->Has(kPrevious));
        }
        EXPECT_EQ(state.values.Real(kSelectedCount), 0);
    }
}

TEST_F(PrintingTest, FitsANarrowWindowToTheLastColumn) {
    // 100.5 units at 1 per pixel: W = 100 and sx = 1.005, so x = 100.5 lands on column 100.
    Run("line 100.5 10 100.5 20");
    Run("line 150 10 150 20");  // outside the window: not printed
    Run("line 0 50 1000 50");   // clipped at the window's right edge
    SelectAll();
    Run("prnplt 0 0 1 1 0 0 100.5 99 0");
    EXPECT_EQ(Io(), 0);
    EXPECT_EQ(Runs(false, 100), "80-89");
    EXPECT_EQ(Runs(false, 149), "");
    EXPECT_EQ(Runs(true, 49), "0-99");
    EXPECT_EQ(LitPixels(), 10 + 100);
}

TEST_F(PrintingTest, AWindowWiderThanThePageClipsAtThePageEdge) {
    // A slanted line leaving the page through its right edge keeps its slope.
    Run("line 0 0 400 100");
    SelectAll();
    Run("prnplt 0 0 1 1 0 0 1000 1000 0");
    EXPECT_EQ(Io(), 0);
    // W = 200, H = 100: x = 200 is column 200 (off the page), y = 50 there; the last column on the
    // page, 199, is about y = 49.75, row 50.
    EXPECT_NE(Page().GetPixel(199, 50), kPaper);
    EXPECT_EQ(Page().GetPixel(199, 0), kPaper);
    EXPECT_NE(Page().GetPixel(4, 99), kPaper);
}

TEST_F(PrintingTest, InvalidArgumentsPrintNothing) {
    Run("line 0 0 10 10");
    const char* statements[] = {
        "prnplt -1 0 1 1 0 0 100 100 0", "prnplt 0 -1 1 1 0 0 100 100 0",  "prnplt 0 0 0 1 0 0 100 100 0",
        "prnplt 0 0 1 -1 0 0 100 100 0", "prnplt 200 0 1 1 0 0 100 100 0", "prnplt 0 100 1 1 0 0 100 100 0",
        "prnplt 0 0 1 1 5 0 5 100 0",  // zero width
        "prnplt 0 0 1 1 0 5 100 5 0",  // zero height
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        SelectAll();
        Run(statement);
        EXPECT_EQ(Io(), -1);
        EXPECT_EQ(host.printer.documentsEnded, 0);
        EXPECT_TRUE(state.store.head->Has(kSelected));
    }
    // A printer that refuses to start.
    host.printer.aborted = true;
    Run("prnplt 0 0 1 1 0 0 100 100 0");
    EXPECT_EQ(Io(), -1);
    EXPECT_TRUE(state.store.head->Has(kSelected));
}

TEST_F(PrintingTest, NothingSelectedPrintsAnEmptyDocument) {
    Run("line 0 0 100 100");
    Run("prnplt 0 0 1 1 0 0 100 100 0");
    EXPECT_EQ(Io(), 0);
    EXPECT_EQ(host.printer.documentsEnded, 1);
    ASSERT_EQ(host.printer.pages.size(), 1u);
    EXPECT_EQ(LitPixels(), 0);
    // The new-sheet word starts the document with a new page.
    Run("prnplt 0 0 1 1 0 0 100 100 1");
    EXPECT_EQ(host.printer.pages.size(), 2u);
}

TEST_F(PrintingTest, DashesOnThePrinterUseTheMinimumPenWidth) {
    state.values.Integer(kCurrentLineStyle) = 2;  // dashed, 10 on and 8 off
    state.values.Integer(kPatternMode) = -3;
    Run("line 0 10 199 10");
    SelectAll();
    Run("prnplt 0 0 1 1 0 0 199 99 0");
    // At width 3: dash Round(3^0.7071 x 10) = 22, gap Round(3^0.7071 x 8) = 17.
    EXPECT_EQ(Runs(true, 89).substr(0, 16), "0-21 39-60 78-99");
}

TEST_F(PrintingTest, WhiteLinesPrintInTheBackgroundColour) {
    SystemValues& values = state.values;
    const std::int32_t background = values.Integer(kBackgroundColour);
    values.Integer(kBackgroundColour + 3) = background;  // colour 3 already equals the background
    values.Integer(kCurrentColour) = 7;                  // white
    Run("line 0 10 50 10");
    SelectAll();
    Run("prnplt 0 0 1 1 0 0 199 99 0");
    EXPECT_EQ(Page().GetPixel(0, 89), static_cast<Colour>(background));
    EXPECT_EQ(values.Integer(kBackgroundColour + 7), 0xFFFFFF);
    EXPECT_EQ(values.Integer(kBackgroundColour + 3), 0xFFFFFF);
    EXPECT_EQ(values.Integer(kBackgroundColour + 1), 0x0000FF);
    EXPECT_EQ(values.Integer(kBackgroundColour), background);
}

TEST_F(PrintingTest, SavesThePageAsABitmap) {
    host.printer.outputPath = directory + "/PAGE.BMP";
    Run("line 10 10 100 10");
    SelectAll();
    Run("prnplt 0 0 1 1 0 0 199 99 0");
    Bitmap bitmap;
    ASSERT_TRUE(LoadBmp(directory + "/PAGE.BMP", bitmap));
    EXPECT_EQ(bitmap.width, 200);
    EXPECT_EQ(bitmap.height, 100);
    EXPECT_EQ(bitmap.At(10, 89), kBlack);
    EXPECT_EQ(bitmap.At(10, 88), kPaper);
}

TEST_F(PrintingTest, CapsOfAnA4PageAt300Dpi) {
    host.printer = RasterPrinter();
    Run("prnplt caps 0# 1# 2# 3# 4# 5# 6# 7# 8# 9# 10# 11# 12#");
    const std::vector<double> portrait = {2, 210, 297, 2480, 3508, 300, 300, 24, 1, 2480, 3508, 0, 0};
    const auto& cells = state.interpreter.cells;
    EXPECT_EQ(std::vector<double>(cells.begin(), cells.begin() + 13), portrait);
    // Landscape with 50-pixel margins.
    host.printer = RasterPrinter(kA4WidthMm, kA4HeightMm, 300, 50, 40);
    host.printer.SetOrientation(PrinterOrientation::Landscape);
    Run("prnplt caps 0# 1# 2# 3# 4# 5# 6# 7# 8# 9# 10# 11# 12#");
    const std::vector<double> landscape = {2, 297, 210, 3428, 2380, 300, 300, 24, 1, 3508, 2480, 40, 50};
    EXPECT_EQ(std::vector<double>(cells.begin(), cells.begin() + 13), landscape);
}

TEST_F(PrintingTest, DialogSettingsAndStatus) {
    host.printer.dialogAnswer = true;
    Run("prnplt dialog 1 3 1 \"Site plan\"");
    EXPECT_EQ(host.printer.Title(), "Site plan");
    EXPECT_TRUE(host.printer.dialog.printToFile);
    Run("prnplt status a b c d");
    const auto& v = state.interpreter.letters;
    EXPECT_EQ(v['a'], 1);
    EXPECT_EQ(v['b'], 3);
    EXPECT_EQ(v['c'], 1);
    EXPECT_EQ(v['d'], 1);
    // Orientation 2 and negative copies and collate leave the settings as they are.
    host.printer.dialogAnswer = false;
    Run("prnplt dlg 2 -1 -1");
    Run("prnplt status a b c d");
    EXPECT_EQ(v['a'], 1);
    EXPECT_EQ(v['b'], 3);
    EXPECT_EQ(v['c'], 1);
    EXPECT_EQ(v['d'], 0);
    Run("prnplt dialog 0 2 0");
    Run("prnplt status a b c d");
    EXPECT_EQ(v['a'], 0);
    EXPECT_EQ(v['b'], 2);
    EXPECT_EQ(v['c'], 0);
    // A print sets the dialog's copy count back to 1.
    Run("prnplt 0 0 1 1 0 0 10 10 0");
    Run("prnplt status a b c d");
    EXPECT_EQ(v['b'], 1);
}

}  // namespace
}  // namespace planorex::hpgl_testing
