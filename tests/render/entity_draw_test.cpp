// The entity dispatcher on the raster canvas and on the other devices: arcs and their culling, point
// markers, texts, drawing references, the drawing switch and erasing.
#include "render/entity_draw.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/drawing_file.h"
#include "render/insert_draw.h"
#include "render/output_device.h"
#include "render/pens.h"
#include "render/plotter.h"
#include "render/text_draw.h"
#include "render/zoom.h"
#include "tests/render/entity_fixture.h"

namespace planorex {
namespace {

using test::ArcBody;
using test::CircleBody;
using test::PolyBody;

// Segment counts of arcs, counted as canvas lines at scale 1.
TEST(ArcSegments, FollowTheRootOfTheOnScreenRadius) {
    // The expected counts follow 4 x sqrt(radius) for a full circle, shared out by the sweep.
    // Radius 9 gives 4 x 3 = 12; a quarter at radius 100 gives 4 x 10 / 4 = 10. Radius 1 would
    // come to 4 but is expected to draw 6, so small circles have a lower bound, and radius 0.1
    // collapses to one line. A fixed count is also per full circle: 12 leaves 3 for a quarter.
    struct Case {
        const char* what;
        test::Body arc;
        int fixedCount;
        std::size_t lines;
    } cases[] = {
        {"circle of radius 1", CircleBody({100, 100}, 1), 0, 6},
        {"circle of radius 0.1 is a dot", CircleBody({100, 100}, 0.1), 0, 1},
        {"circle of radius 9: 4 x 3", CircleBody({100, 100}, 9), 0, 12},
        {"quarter arc of radius 100", ArcBody({200, 200}, {300, 200}, {200, 300}), 0, 10},
        {"fixed count 12 on a circle", CircleBody({100, 100}, 50), 12, 12},
        {"fixed count 12 on a quarter", ArcBody({200, 200}, {300, 200}, {200, 300}), 12, 3},
    };
    // Each case gets a fresh program because the canvas keeps collecting lines; a shared one would
    // add the counts of earlier cases.
    for (const auto& c : cases) {
        test::RenderProgram program;
        ProgramState& state = *program;
        InstallEntityDrawing(state);
        // Zero leaves the count to the radius; a positive value replaces it, whatever the size on
        // the screen.
        state.values.Integer(kCircleSegments) = c.fixedCount;
        // Made but not linked into the entity list, so the test has to free the record itself at
        // the end of the case.
        EntityRecord* record = c.arc.Make(state);
        DrawEntity(state, *record, false);
        EXPECT_EQ(program.canvas.lines.size(), c.lines) << c.what;
        FreeRecord(state.store, record);
    }
}

TEST(ArcDrawing, RunsCounterClockwiseThroughAngleZero) {
    test::RasterProgram p;
    // From 270 degrees to 90 degrees: the right half only.
    EntityRecord* arc = ArcBody({50, 50}, {50, 30}, {50, 70}).Link(p.state);
    DrawEntity(p.state, *arc, false);
    // The arc starts below the centre and ends above it, so going counter-clockwise it passes (70,
    // 50) at angle zero. Running the other way would light (30, 50) instead.
    EXPECT_NE(p.At(70, 50), test::kGrey);
    EXPECT_EQ(p.At(30, 50), test::kGrey);
    EXPECT_NE(p.At(50, 30), test::kGrey);
    EXPECT_NE(p.At(50, 70), test::kGrey);
}

TEST(ArcDrawing, CulledByItsBoundingSquareBeforeSubdivision) {
    test::RasterProgram p;
    // One polyline record belongs to the store and is reused for building, so a changed first byte
    // shows that a subdivision took place.
    EntityRecord& work = *p.state.store.workPolyline;
    work.body()[0] = 0x77;  // a mark that a subdivision would overwrite
    // Dashed, so that the polyline is built in the work record (solid ones on the screen go from
    // their vertices straight to the canvas).
    const auto dashedCircle = [](Point2 c, double r) { return ArcBody(c, {c.x + r, c.y}, {c.x + r, c.y}, 0, 0, 2); };
    // The right edge of this circle is at -20 + 10 = -10, wholly left of the window that begins at
    // x = 0.
    EntityRecord* outside = dashedCircle({-20, 50}, 10).Link(p.state);
    DrawEntity(p.state, *outside, false);
    EXPECT_EQ(work.body()[0], 0x77);
    EXPECT_EQ(p.Lit(), 0);
    // Touching the left edge (cx + r = originX) is not culled: the start point lands in column 0.
    EntityRecord* touching = dashedCircle({-10, 50}, 10).Link(p.state);
    DrawEntity(p.state, *touching, false);
    EXPECT_NE(work.body()[0], 0x77);
}

TEST(ArcDrawing, ASolidCircleTouchingTheEdgeLightsItsStartPixel) {
    test::RasterProgram p;
    EntityRecord* outside = CircleBody({-20, 50}, 10).Link(p.state);
    DrawEntity(p.state, *outside, false);
    EXPECT_EQ(p.Lit(), 0);
    // Start and end are both (-10 + 10, 50) = (0, 50), so the start point is the one place where
    // the circle reaches the canvas.
    EntityRecord* touching = CircleBody({-10, 50}, 10).Link(p.state);
    DrawEntity(p.state, *touching, false);
    EXPECT_NE(p.At(0, 50), test::kGrey);
}

TEST(ArcDrawing, ExtentsOfACircleAreItsBoundingSquare) {
    test::RasterProgram p;
    EntityRecord* circle = CircleBody({10, 20}, 5).Link(p.state);
    // The box comes from centre and radius, so it is exact: 10 - 5 to 10 + 5 across and 20 - 5 to
    // 20 + 5 upwards, with no loss from chords that cut inside the circle.
    ComputeExtents(p.state, circle);
    EXPECT_EQ(p.state.view.extents.xmin, 5);
    EXPECT_EQ(p.state.view.extents.ymin, 15);
    EXPECT_EQ(p.state.view.extents.xmax, 15);
    EXPECT_EQ(p.state.view.extents.ymax, 25);
    // An arc widens the box by its polyline: the quarter from 0 to 90 degrees.
    EntityRecord* arc = ArcBody({0, 0}, {100, 0}, {0, 100}).Link(p.state);
    ComputeExtents(p.state, arc);
    // The square around the whole circle would run from -100 to 100 both ways. The arc's own
    // points stay in the first quadrant, which gives 0 to 100.
    EXPECT_EQ(p.state.view.extents.xmin, 0);
    EXPECT_EQ(p.state.view.extents.ymin, 0);
    EXPECT_EQ(p.state.view.extents.xmax, 100);
    EXPECT_EQ(p.state.view.extents.ymax, 100);
}

// Appends every piece it is given, so a test compares the whole command stream and also notices
// commands that are extra or out of order.
struct StringSink : PlotSink {
    std::string text;
    void Write(std::string_view t) override { text += t; }
};

TEST(ArcDrawing, PlotterGetsArcCommands) {
    // AA takes the centre and the sweep in degrees, after a pen-up move to the start. Equal start
    // and end points mean a sweep of 360, not 0. Line style 6 sends nothing at all. A fixed count
    // of 4 turns the arc command off and plots chords: a quarter gets 4 / 4 = 1 chord, so one PD
    // to the end point.
    struct Case {
        test::Body arc;
        int fixedCount;
        const char* hpgl;
    } cases[] = {
        {ArcBody({10, 20}, {20, 20}, {10, 30}), 0, "SP1;VS16;PU20,20;PD;AA10,20,90.000000;"},
        {CircleBody({10, 20}, 10), 0, "SP1;VS16;PU20,20;PD;AA10,20,360.000000;"},
        {ArcBody({10, 20}, {20, 20}, {10, 30}, 0, 0, 6), 0, ""},
        {ArcBody({10, 20}, {20, 20}, {10, 30}), 4, "SP1;VS16;PU20,20;PD10,30;"},
    };
    for (const auto& c : cases) {
        test::RenderProgram program;
        ProgramState& state = *program;
        InstallEntityDrawing(state);
        StringSink sink;
        // The sink is a local of this case and the program holds a pointer to it, so it is
        // attached before any drawing and has to outlive the DrawEntity call.
        state.output.plotSink = &sink;
        SetOutputDevice(state, OutputDevice::Plotter);
        // The case with line style 6 expects an empty text, so choosing the device and resetting
        // its state write nothing; the SP and VS commands come with the first thing that is drawn.
        ResetPlotterState(state);
        state.values.Integer(kCircleSegments) = c.fixedCount;
        EntityRecord* arc = c.arc.Link(state);
        DrawEntity(state, *arc, false);
        EXPECT_EQ(sink.text, c.hpgl);
        // After an AA command the pen stands at the end of the arc, and the tracked position has
        // to agree. The case drawn as chords and the one that sends nothing are left out.
        if (c.fixedCount == 0 && !sink.text.empty()) {
            EXPECT_EQ(state.output.plotter.x, ArcView{arc}.end().x);
            EXPECT_EQ(state.output.plotter.y, ArcView{arc}.end().y);
        }
    }
}

TEST(ArcDrawing, PrinterSubdividesByItsPixelSize) {
    test::RenderProgram program;
    ProgramState& state = *program;
    InstallEntityDrawing(state);
    test::RecordingCanvas page;
    // A window of 0..1000 x 0..1000 on 101 x 101 printer pixels of 10 units each.
    SetPrinterViewport(state, 0, 0, 1000, 1000, 10, 10, 100, 100, 0, 0);
    // The page canvas is handed over together with the device, so the printed lines are counted
    // there and not on the program's own canvas.
    SetOutputDevice(state, OutputDevice::Printer, &page);
    // Radius 100 units is 10 printer pixels: g = 3.16, 12 segments (on the screen at scale 1, 40).
    DrawEntity(state, *CircleBody({500, 500}, 100).Link(state), false);
    EXPECT_EQ(page.lines.size(), 12u);
    // Outside the printer's window: culled.
    page.lines.clear();
    DrawEntity(state, *CircleBody({1200, 500}, 100).Link(state), false);
    EXPECT_TRUE(page.lines.empty());
}

TEST(EntityDrawing, OtherProjectionsDrawNoPlanEntities) {
    test::RasterProgram p;
    // The view is read out as a record, changed, and stored back as a whole; RecomputeView then
    // brings the values derived from it up to date.
    ViewRecord view = CurrentView(p.state.values);
    view.rotX = 0.3;
    SetCurrentView(p.state.values, view);
    RecomputeView(p.state);
    // Inserted at (10, 10), the member line would run from (10, 10) to (30, 10), well inside the
    // canvas. The empty picture is therefore due to the rotated view and not to culling.
    BlockDef* block = test::AddBlock(p.state, "B", {0, 0}, {PolyBody({{0, 0}, {20, 0}})});
    test::InsertFields fields;
    fields.position = {10, 10};
    DrawEntity(p.state, *PolyBody({{5, 5}, {50, 5}}).Link(p.state), false);
    DrawInsert(p.state, false, *test::InsertBody(*block, fields).Link(p.state), false);
    EXPECT_EQ(p.Lit(), 0);
}

TEST(PointMarkers, EveryStyleBitDrawsItsMarker) {
    // The bits combine, as in 8 + 16, where the upright cross and the diagonal one lie over each
    // other. Style 0 has no bit set and must leave the canvas untouched.
    struct Case {
        int style;
        const char* picture;  // 9 x 9 around the point (20, 20), size 3
    } cases[] = {
        {8 + 16,
         ".........\n"
         ".#..#..#.\n"
         "..#.#.#..\n"
         "...###...\n"
         ".#######.\n"
         "...###...\n"
         "..#.#.#..\n"
         ".#..#..#.\n"
         ".........\n"},
        {1,
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"
         "....#....\n"
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"},
        {2,  // one device pixel each way
         ".........\n"
         ".........\n"
         ".........\n"
         "...###...\n"
         "...#.#...\n"
         "...###...\n"
         ".........\n"
         ".........\n"
         ".........\n"},
        {4,  // half the size, 1.5: columns 18.5 and 21.5 round to 18 and 22, rows 20.5 and 17.5 to 20, 18
         ".........\n"
         ".........\n"
         ".........\n"
         "..#####..\n"
         "..#...#..\n"
         "..#####..\n"
         ".........\n"
         ".........\n"
         ".........\n"},
        {0,
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"
         ".........\n"},
    };
    // The window from 16 to 24 puts the point in the fifth column and row, so size 3 reaches the
    // second and eighth. In the style 4 picture, canvas rows 18 and 20 are world y 39 - 18 = 21
    // and 39 - 20 = 19. Rounding halves to even thus makes the box five pixels wide but three
    // high.
    for (const auto& c : cases) {
        test::RasterProgram p(40, 40);
        // With a single point the style byte holds the marker bits; with several points the same
        // byte is the line style, as with 2 for dashed in the erasing test.
        EntityRecord* point = PolyBody({{20, 20}}, 0, 0, c.style, 3.0f).Link(p.state);
        DrawEntity(p.state, *point, false);
        EXPECT_EQ(p.Picture(16, 16, 24, 24), c.picture) << "style " << c.style;
    }
}

// Stores the lines it accepts and begins to refuse once its allowance is spent, which lets a test
// make the creation fail at a chosen line.
struct RecordingCollect : CollectSink {
    std::vector<std::array<double, 4>> lines;
    int allowed = 1000;
    bool CreateLine(double x1, double y1, double x2, double y2) override {
        // The allowance is tested before it is lowered: with 1 left the first call succeeds and
        // the second is refused.
        if (allowed-- <= 0) {
            return false;
        }
        lines.push_back({x1, y1, x2, y2});
        return true;
    }
};

TEST(PointMarkers, CollectModeMakesLinesAndStopsWhenOneFails) {
    test::RasterProgram p;
    RecordingCollect collect;
    p.state.output.collectSink = &collect;
    // The marker is drawn by a direct call, so the record need not be in the entity list; it is
    // freed at the end of the test.
    EntityRecord* point = PolyBody({{20, 20}}, 0, 0, 8 + 16, 3.0f).Make(p.state);
    EXPECT_TRUE(DrawPointMarker(p.state, true, *point));
    ASSERT_EQ(collect.lines.size(), 4u);
    // The order matters as well as the ends: vertical, horizontal, then the two diagonals, each
    // reaching 20 - 3 = 17 to 20 + 3 = 23.
    EXPECT_EQ(collect.lines[0], (std::array<double, 4>{20, 23, 20, 17}));
    EXPECT_EQ(collect.lines[1], (std::array<double, 4>{17, 20, 23, 20}));
    EXPECT_EQ(collect.lines[2], (std::array<double, 4>{23, 23, 17, 17}));
    EXPECT_EQ(collect.lines[3], (std::array<double, 4>{17, 23, 23, 17}));
    // In collect mode the lines go to the sink instead of the canvas.
    EXPECT_EQ(p.Lit(), 0);

    collect.lines.clear();
    // One line is let through and the second refused. The failure is reported twice, by the return
    // value and by the failure flag.
    collect.allowed = 1;
    EXPECT_FALSE(DrawPointMarker(p.state, true, *point));
    EXPECT_EQ(collect.lines.size(), 1u);
    EXPECT_EQ(p.state.values.Switch(kFailureFlag), 1);
    FreeRecord(p.state.store, point);
}

TEST(EntityDrawing, ErasingRemovesExactlyWhatDrawingPutThere) {
    test::RasterProgram p;
    const test::Body bodies[] = {
        PolyBody({{5, 5}, {90, 40}, {10, 80}}, 0, 1, 2),  // dashed
        CircleBody({50, 50}, 30, 0, 3),
        ArcBody({50, 50}, {70, 50}, {50, 20}, 0, 4),
        PolyBody({{20, 20}}, 0, 2, 8 + 16 + 4, 4.0f),
        test::TextBody("Ab", {10, 10}, 12),
    };
    for (const auto& body : bodies) {
        // Earlier bodies stay in the entity list, but DrawEntity handles just the record it is
        // given and their pixels are already erased, so the count belongs to the current body.
        EntityRecord* e = body.Link(p.state);
        DrawEntity(p.state, *e, false);
        EXPECT_GT(p.Lit(), 0);
        // Erasing has to retrace the same pixels, dashes and marker strokes included; one that
        // differed would stay lit and make the count non-zero.
        DrawEntity(p.state, *e, true);
        EXPECT_EQ(p.Lit(), 0);
    }
}

TEST(EntityDrawing, DisabledDrawingSkipsTheScreenOnly) {
    test::RasterProgram p;
    p.state.values.Switch(kDrawingEnabled) = 0;
    EntityRecord* line = PolyBody({{5, 5}, {50, 5}}).Link(p.state);
    DrawEntity(p.state, *line, false);
    EXPECT_EQ(p.Lit(), 0);
    // Extents are computed without touching the canvas, so the line still reaches x = 50 while
    // drawing is switched off.
    ComputeExtents(p.state, line);
    EXPECT_EQ(p.state.view.extents.xmax, 50);
}

TEST(EntityDrawing, LayerOffHidesTheEntityUnlessHiddenLayersAreShown) {
    test::RasterProgram p;
    // The flag is added with OR so that the other bits of the layer's value survive. The index 3
    // matches the layer given to the line below.
    p.state.values.Integer(kFirstLayer + 3) |= static_cast<std::int32_t>(kLayerOff);
    EntityRecord* line = PolyBody({{5, 5}, {50, 5}}, 3).Link(p.state);
    DrawEntity(p.state, *line, false);
    EXPECT_EQ(p.Lit(), 0);
    p.state.drawingState.showHiddenLayers = true;
    DrawEntity(p.state, *line, false);
    EXPECT_GT(p.Lit(), 0);
}

TEST(EntityDrawing, SelectedEntityTakesTheHighlightColour) {
    test::RasterProgram p;
    EntityRecord* line = PolyBody({{5, 5}, {50, 5}}, 0, 3).Link(p.state);
    // The line has colour 3 of its own, which the selection must override.
    line->SetFlag(kSelected, true);
    DrawEntity(p.state, *line, false);
    // The highlight value is compared as a pixel colour, not looked up through ColourOf as an
    // index.
    EXPECT_EQ(p.At(20, 5), static_cast<Colour>(p.state.values.Integer(kHighlightColour)));
}

TEST(EntityDrawing, TextDrawsItsStringWithItsJustificationAndFont) {
    // Two equal programs: one draws the entity through the dispatcher, the other sets the pen and
    // calls DrawText by hand with the values that the packed record should yield.
    test::RasterProgram drawn(120, 60);
    test::RasterProgram expected(120, 60);
    // Packed as font from bit 4 up, vertical placement in bits 2 and 3, horizontal in bits 0 and
    // 1: 16 + 8 + 1 = 25. The direct call below passes 1, 2 and 1 separately.
    const int justify = (1 << 4) | (2 << 2) | 1;  // font 1, middle, centre
    EntityRecord* text = test::TextBody("Planorex", {60, 30}, 10, justify, 0, 2).Link(drawn.state);
    DrawEntity(drawn.state, *text, false);
    PenSource pen;
    pen.kind = kClassText;
    pen.colour = 2;
    // The pen must be set before DrawText, whose arguments carry no colour.
    SetEntityPen(expected.state, pen, false);
    DrawText(expected.state, false, true, 1, 60, 30, 10, 10, 0, 2, 1, "Planorex");
    // Guards the comparison that follows, since two empty pictures would be equal too.
    EXPECT_GT(drawn.Lit(), 20);
    EXPECT_EQ(drawn.raster.Pixels(), expected.raster.Pixels());
    EXPECT_EQ(drawn.state.drawingState.attributeValue, "Planorex");
}

// A drawing file: header, empty settings sections, at most one block (base point 0, 0), then the
// given entities; an insert item is followed by the block's name.
std::string DrawingFileBytes(const std::vector<test::Body>& entities, ProgramState& scratch,
                             const std::string& blockName = "", const std::vector<test::Body>& members = {}) {
    std::string bytes(kDrawingHeader);
    // Two bytes, low byte first. Negative numbers come out in two's complement: -18 is written as
    // EE FF.
    auto word = [&bytes](int v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    auto item = [&](const test::Body& body) {
        // The scratch program serves to build the record, so that its body and size are the ones
        // the program itself uses; the record is freed once its bytes are copied.
        EntityRecord* record = body.Make(scratch);
        const int size = BodySize(*record);
        word(size);
        bytes.append(reinterpret_cast<const char*>(record->body()), static_cast<std::size_t>(size));
        // The body refers to the block by an id, so the name is what ties the insert to a block
        // within the file. It has a length byte and no count in front of it.
        if (record->entityClass() == kClassInsert) {
            bytes += static_cast<char>(blockName.size());
            bytes += blockName;
        }
        FreeRecord(scratch.store, record);
    };
    // The first section has 8 zero bytes; the loop then writes a zero length for each of the eight
    // sections from 3 to 10.
    word(8);
    bytes.append(8, '\0');
    for (int section = 3; section <= 10; ++section) {
        word(0);
    }
    if (!blockName.empty()) {
        // A negative size marks a block definition. It covers 16 bytes of base point, the length
        // byte and the name, so block "B" gives -(17 + 1) = -18. The members follow as ordinary
        // items up to the zero word.
        word(-(17 + static_cast<int>(blockName.size())));
        bytes.append(16, '\0');
        bytes += static_cast<char>(blockName.size());
        bytes += blockName;
        for (const test::Body& member : members) {
            item(member);
        }
    }
    word(0);  // end of the block definitions
    // The entities have no closing word; they run to the end of the bytes.
    for (const test::Body& body : entities) {
        item(body);
    }
    return bytes;
}

struct DrawingReferenceTest : ::testing::Test {
    test::RasterProgram p;
    std::filesystem::path folder;

    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("planorex_drawing_reference_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // A horizontal line from the origin, a nested reference that must not be drawn.
        Write("PART.QVD", DrawingFileBytes({PolyBody({{0, 0}, {10, 0}}, 0, 0),
                                            test::DrawingRefBody(Stored("OTHER.QVD"), {0, 30})},
                                           p.state));
        Write("OTHER.QVD", DrawingFileBytes({PolyBody({{0, 0}, {0, 20}}, 0, 0)}, p.state));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test reads it. Binary mode keeps the bytes from being translated.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Stored(const std::string& name) { return StoredName((folder / name).string()); }
};

TEST_F(DrawingReferenceTest, DrawsTheFileThroughScaleAngleAndPosition) {
    // Without this the marker's cross at (50, 20) would add pixels to the count below.
    p.state.values.Switch(kInsertionMarkers) = 0;
    // Scale 2, turned a quarter, at (50, 20): the line runs from (50, 20) up to (50, 40).
    EntityRecord* ref =
        test::DrawingRefBody(Stored("PART.QVD"), {50, 20}, 2, std::numbers::pi / 2, 0, 3).Link(p.state);
    DrawEntity(p.state, *ref, false);
    EXPECT_EQ(p.At(50, 20), p.ColourOf(3));
    EXPECT_EQ(p.At(50, 40), p.ColourOf(3));
    EXPECT_EQ(p.At(60, 20), test::kGrey);
    // The nested reference (whose line would stand at x 50 - 60 = -10 .. ) is not drawn, so the
    // whole picture is the one line of 21 pixels.
    EXPECT_EQ(p.Lit(), 21);
    // The nested reference is skipped but its presence is noted in the store.
    EXPECT_TRUE(p.state.store.drawingRefMet);
    // Nothing of the file stays in the drawing.
    EXPECT_EQ(p.state.store.head, ref);
    EXPECT_EQ(ref->next, nullptr);
}

TEST_F(DrawingReferenceTest, MarkerAloneWhenContentsAreSwitchedOff) {
    p.state.values.Switch(kReferencesDrawn) = 0;
    EntityRecord* ref = test::DrawingRefBody(Stored("PART.QVD"), {50, 50}).Link(p.state);
    DrawEntity(p.state, *ref, false);
    // The window is 13 pixels wide around (50, 50). The arms reach 4 pixels each way, from 46 to
    // 54, and nothing of the file's line shows to the right of them.
    EXPECT_EQ(p.Picture(44, 44, 56, 56),
              ".............\n"
              ".............\n"
              "......#......\n"
              "......#......\n"
              "......#......\n"
              "......#......\n"
              "..#########..\n"
              "......#......\n"
              "......#......\n"
              "......#......\n"
              "......#......\n"
              ".............\n"
              ".............\n");
}

TEST_F(DrawingReferenceTest, ExtentsIncludeTheReferencedDrawing) {
    // At scale 3 the line reaches 50 + 3 x 10 = 80 at y 20. The nested reference would lie at y 20
    // + 3 x 30 = 110 and the marker would reach left of 50, so neither takes part in the box.
    EntityRecord* ref = test::DrawingRefBody(Stored("PART.QVD"), {50, 20}, 3).Link(p.state);
    ComputeExtents(p.state, ref);
    EXPECT_EQ(p.state.view.extents.xmin, 50);
    EXPECT_EQ(p.state.view.extents.xmax, 80);
    EXPECT_EQ(p.state.view.extents.ymin, 20);
    EXPECT_EQ(p.state.view.extents.ymax, 20);
}

TEST_F(DrawingReferenceTest, MissingFileDrawsOnlyTheMarker) {
    EntityRecord* ref = test::DrawingRefBody(Stored("NONE.QVD"), {50, 50}).Link(p.state);
    DrawEntity(p.state, *ref, false);
    // Two strokes of 9 pixels share their centre: 9 + 9 - 1.
    EXPECT_EQ(p.Lit(), 17);  // the cross of arm 4
    EXPECT_NE(p.state.values.Integer(kIoStatus), 0);
}

TEST_F(DrawingReferenceTest, FileReferringToItselfFromABlockIsDrawnOnce) {
    p.state.values.Switch(kInsertionMarkers) = 0;
    BlockDef fileBlock;  // only for the insert's body: in the file the block is named after the item
    test::InsertFields fields;
    fields.position = {0, 0};
    // The block holds a line and a reference back to the same file. Followed again, that reference
    // would add a second line at x = 20 + 5 = 25 and lead on without end.
    Write("SELF.QVD",
          DrawingFileBytes({test::InsertBody(fileBlock, fields)}, p.state, "B",
                           {PolyBody({{0, 0}, {0, 10}}), test::DrawingRefBody(Stored("SELF.QVD"), {5, 0})}));
    EntityRecord* ref = test::DrawingRefBody(Stored("SELF.QVD"), {20, 20}).Link(p.state);
    DrawEntity(p.state, *ref, false);
    EXPECT_EQ(p.Lit(), 11);  // the block's line once, at (20, 20)..(20, 30)
    EXPECT_NE(p.At(20, 30), test::kGrey);
    // The mark of a reference in progress must be gone afterwards, or later references would be
    // taken for nested ones.
    EXPECT_FALSE(p.state.drawingState.drawingReference);
    EXPECT_EQ(p.state.store.blocks, nullptr);  // the file's block went with the drawing of it
}

}  // namespace
}  // namespace planorex
