// The HPGL export: arguments, header, window, the selected entities on the plotter, trailer; and a
// round trip through the import.
#include "interchange/hpgl_export.h"

#include "hpgl_fixture.h"
#include "interchange/hpgl_import.h"

namespace planorex::hpgl_testing {
namespace {

class HpglExportTest : public InterchangeTest {
  protected:
    void SetUp() override {
        InterchangeTest::SetUp();
        QvpArea& area = state.interpreter.area;
        area.Set(10, "IN;");
        area.Set(11, "SC;");
        area.Set(12, "PU;SP0;");
        area.Set(13, "OUT.PLT");
        state.values.Real(775) = 0;
        state.values.Real(776) = 0;
        state.values.Real(777) = 1000;
        state.values.Real(778) = 500;
    }
};

TEST_F(HpglExportTest, PlotsTheSelectionBetweenHeaderAndTrailer) {
    Run("line 0 0 100 50");
    Run("line 10 10 20 10");
    Run("circle 0 0 5");
    SelectAll();
    state.store.head->next->SetFlag(kSelected, false);  // the second line stays out
    HpglExport(state, -10, 0, 2, 10, 12, 13);
    EXPECT_EQ(Io(), 0);
    EXPECT_EQ(ReadText("OUT.PLT"),
              "IN;SC;IW20,0,2020,1000;SP1;VS16;PU30,0;PD;AA20,0,360.000000;PU20,0;PD220,100;PU;SP0;");
    for (EntityRecord* r : Entities()) {
        EXPECT_FALSE(r->Has(kSelected));
    }
    EXPECT_TRUE(state.store.head->Has(kPrevious));
    EXPECT_FALSE(state.store.head->next->Has(kPrevious));
    EXPECT_EQ(state.values.Real(kSelectedCount), 0);
}

TEST_F(HpglExportTest, RefusesInvalidArguments) {
    Run("line 0 0 1 1");
    struct Case {
        double factor;
        int header, trailer, name;
    } cases[] = {{0, 10, 12, 13}, {-1, 10, 12, 13}, {1, -1, 12, 13},
                 {1, 12, 11, 13}, {1, 10, 12, 11},  {1, 10, 12, 1000}};
    for (const Case& c : cases) {
        SelectAll();
        HpglExport(state, 0, 0, c.factor, c.header, c.trailer, c.name);
        EXPECT_EQ(Io(), -1);
        EXPECT_TRUE(state.store.head->Has(kSelected));
    }
    EXPECT_FALSE(std::filesystem::exists(directory + "/OUT.PLT"));
    // An empty name creates nothing either.
    state.interpreter.area.Set(13, "");
    HpglExport(state, 0, 0, 1, 10, 12, 13);
    EXPECT_EQ(Io(), -1);
    // A folder that does not exist cannot take the file.
    state.interpreter.area.Set(13, "NODIR\\OUT.PLT");
    HpglExport(state, 0, 0, 1, 10, 12, 13);
    EXPECT_GT(Io(), 0);
}

TEST_F(HpglExportTest, RoundTrip) {
    Run("sv 702 3");
    Run("sv 707 1");
    Run("sv 1321 2");
    Run("line 0 0 100 50");
    Run("pline 100 50 200 50 200 150");
    Run("circle 50 50 25");
    Run("arc 0 0 10 0 0 10");
    Run("point 7 8");
    SelectAll();
    HpglExport(state, 0, 0, 1, 10, 10, 13);
    ClearDrawing(state.store);
    HpglImport(state, "OUT.PLT");
    EXPECT_EQ(Io(), 0);
    // The layer comes back as the pen of colour 7; the plotter lowers its pen before an arc, which
    // reads back as a point, and a point's dot comes back as a line of length 0.
    EXPECT_EQ(Drawing(), (std::vector<std::string>{
                             "line L1 C0 W0 T0 S1 (7,8)(7,8)",
                             "point L1 C0 W0 T0 S1 z2 (10,0)",
                             "arc L1 C0 W0 S1 c(0,0) s(10,0) e(6.12323e-16,10)",
                             "point L1 C0 W0 T0 S1 z2 (75,50)",
                             "circle L1 C0 W0 S1 c(50,50) s(75,50) e(75,50)",
                             "line L1 C0 W0 T0 S1 (100,50)(200,50)",
                             "line L1 C0 W0 T0 S1 (200,50)(200,150)",
                             "line L1 C0 W0 T0 S1 (0,0)(100,50)",
                         }));
}

}  // namespace
}  // namespace planorex::hpgl_testing
