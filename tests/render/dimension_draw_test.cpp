// Dimensions: the parts a dimension turns into in collect mode (ends, texts, broken and arc lines),
// the texts of each kind, the "*" of a stale value, the pixels on the raster canvas, the default text
// position, and the number and angle helpers.
#include "render/dimension_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/entity_store.h"
#include "edit/creation.h"
#include "render/dimension_format.h"
#include "render/dimension_text.h"
#include "render/fonts.h"
#include "tests/render/entity_fixture.h"

namespace planorex {
namespace {

using test::RasterProgram;

// Builds dimension records from plain values, draws them in a fresh RasterProgram and compares the
// outcome with coordinates worked out by hand. MakeDim links a record into the store, Collect runs
// DrawDimension in collect mode and turns the records it added into Parts, and ExpectLine and
// ExpectNear compare those. The part indexes rely on the drawing order: first end, second end,
// text, then the dimension line. Tests of the screen pass false for collect mode and read pixels
// or the length of the last text. The final tests call the placing, number and angle functions
// directly.
constexpr double kPi = std::numbers::pi;
// Values of the record's flags byte. Bits 0x0C are one two-bit field for the kind, so kAngular
// equals kRadius and kDiameter together; a check for the kind must mask with 0x0C and compare,
// because flags & kRadius is also nonzero for an angular dimension.
constexpr int kTicks = 0x00;
constexpr int kArrows = 0x20;
constexpr int kStale = 0x01;
constexpr int kPlaced = 0x02;
constexpr int kRadius = 0x04;
constexpr int kDiameter = 0x08;
constexpr int kAngular = 0x0C;
constexpr int kNoValue = 0x10;
constexpr int kAligned = 0x40;
// Contains the bit of kAligned as well, so flags & kAligned is nonzero for both.
constexpr int kThrough = 0xC0;

// The points run from the first measured point along its extension line to the dimension line (p1,
// s), across to its other end and back to the second measured point (e, p2); t is the text
// position.
struct Dim {
    Point2 p1, s, e, p2, t;
    double value = 0;
    int flags = 0;
    std::string text;
};

// The fields go in as the record stores them: five points, the value, three bytes, the flags byte
// and the text. The order must not change, since the record is read back by position.
EntityRecord* MakeDim(RasterProgram& p, const Dim& d) {
    test::Body body(kClassDim, 0, 2);
    for (Point2 q : {d.p1, d.s, d.e, d.p2, d.t}) {
        body.Real(q.x).Real(q.y);
    }
    body.Real(d.value).Bytes(3).Byte(d.flags).Str(d.text);
    return body.Link(p.state);
}

// What collect mode made, in the order it was made.
struct Part {
    std::uint8_t entityClass;
    Point2 a, b;  // a line's ends, an arc's centre and start, a text's position
    std::string text;
    int justify = 0;
};

// Links the dimension, draws it in collect mode and returns the records that drawing added. It
// expects success, so a test of a failing draw has to call DrawDimension itself.
std::vector<Part> Collect(RasterProgram& p, const Dim& d) {
    EntityRecord* dim = MakeDim(p, d);
    // The head is now the dimension itself, which makes it the mark where the walk over the newer
    // records stops.
    EntityRecord* before = p.state.store.head;
    EXPECT_TRUE(DrawDimension(p.state, true, *dim));
    std::vector<Part> parts;
    for (EntityRecord* e = p.state.store.head; e != before; e = e->next) {
        Part part{e->entityClass(), {}, {}, {}, 0};
        if (part.entityClass == kClassFlatPoly) {
            // Just the first and last vertex are kept, so a bend between them would not show in a
            // Part.
            FlatPolyView v{e};
            part.a = v.vertex(0);
            part.b = v.vertex(v.lastVertex());
        } else if (part.entityClass == kClassArc) {
            ArcView v{e};
            part.a = v.centre();
            part.b = v.start();
        } else if (part.entityClass == kClassText) {
            TextView v{e};
            part.a = v.position();
            part.text = std::string(v.text());
            part.justify = v.justify();
        }
        // New records are put at the head of the store, so the walk meets the newest first;
        // inserting at the front restores the order of creation.
        parts.insert(parts.begin(), part);
    }
    return parts;
}

void ExpectNear(Point2 actual, Point2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

void ExpectLine(const Part& part, Point2 a, Point2 b, const std::string& what) {
    EXPECT_EQ(part.entityClass, kClassFlatPoly) << what;
    ExpectNear(part.a, a, what + " start");
    ExpectNear(part.b, b, what + " end");
}

const Dim kHorizontal{{0, 0}, {0, 20}, {100, 20}, {100, 0}, {50, 20.75}, 100, kTicks, ""};

TEST(DimensionDraw, TicksGapsAndTheBrokenLine) {
    RasterProgram p;
    const std::vector<Part> parts = Collect(p, kHorizontal);
    ASSERT_EQ(parts.size(), 7u);
    const double k = 1.25;  // (cos 0 - sin 0) x 1.25, (cos 0 + sin 0) x 1.25
    // With ticks the extension line starts 5 away from the measured point, and it runs 1.5 past
    // the dimension line: from y 5 to 20 + 1.5.
    ExpectLine(parts[0], {0, 5}, {0, 21.5}, "first extension line");
    ExpectLine(parts[1], {-k, 20 - k}, {k, 20 + k}, "first tick");
    ExpectLine(parts[2], {100, 5}, {100, 21.5}, "second extension line");
    ExpectLine(parts[3], {100 - k, 20 - k}, {100 + k, 20 + k}, "second tick");
    EXPECT_EQ(parts[4].entityClass, kClassText);
    EXPECT_EQ(parts[4].text, "100.00");
    // Comes to 9; the middle term is 2 for a text above a broken line and 0 for one on a through
    // line.
    EXPECT_EQ(parts[4].justify, 0 * 16 + 2 * 4 + 1);
    ExpectNear(parts[4].a, {50, 20.75}, "text position");
    // Collected texts leave no length: the line is broken at its middle only.
    ExpectLine(parts[5], {0, 20}, {50, 20}, "first half");
    ExpectLine(parts[6], {50, 20}, {100, 20}, "second half");
}

TEST(DimensionDraw, ArrowsPointOutwardsFromTheEnds) {
    RasterProgram p;
    Dim d = kHorizontal;
    d.flags = kArrows;
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_EQ(parts.size(), 9u);
    // A barb is 2.5 long and 0.174533 radians (10 degrees) off the line, which gives about 2.46
    // along it and 0.43 across.
    const double c = 2.5 * std::cos(0.174533);
    const double s = 2.5 * std::sin(0.174533);
    ExpectLine(parts[0], {0, 0}, {0, 21.5}, "extension line from the point itself");
    ExpectLine(parts[1], {0, 20}, {c, 20 + s}, "first arrow, upper barb");
    ExpectLine(parts[2], {0, 20}, {c, 20 - s}, "first arrow, lower barb");
    // The barb turned counter-clockwise from the arrow's direction comes first. At this end the
    // direction is 180 degrees, so that barb lies below the line, while at the first end it lies
    // above.
    ExpectLine(parts[4], {100, 20}, {100 - c, 20 - s}, "second arrow");
    ExpectLine(parts[5], {100, 20}, {100 - c, 20 + s}, "second arrow");
}

TEST(DimensionDraw, ShortLinesGetTheArrowsOutsideWithStubs) {
    RasterProgram p;
    // The line is 5 long, just the length of two arrows, so both arrows move outside. Each end
    // then makes four parts: extension line, two barbs and a stub, which puts the second end at
    // index 4.
    const Dim d{{0, 0}, {0, 20}, {5, 20}, {5, 0}, {2.5, 20.75}, 5, kArrows, ""};
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_EQ(parts.size(), 11u);
    const double c = 2.5 * std::cos(0.174533);
    ExpectLine(parts[1], {0, 20}, {-c, 20 - 2.5 * std::sin(0.174533)}, "first arrow turned outside");
    // The stub is 1.5 arrow lengths long, 1.5 x 2.5 = 3.75, and so reaches past the barbs.
    ExpectLine(parts[3], {0, 20}, {-3.75, 20}, "first stub");
    ExpectLine(parts[5], {5, 20}, {5 + c, 20 + 2.5 * std::sin(0.174533)}, "second arrow outside");
    ExpectLine(parts[7], {5, 20}, {8.75, 20}, "second stub");
}

TEST(DimensionDraw, VerticalLineWithHorizontalTextIsBrokenByTheTextHeight) {
    RasterProgram p;
    const Dim d{{10, 0}, {0, 0}, {0, 40}, {10, 40}, {-0.75, 20}, 40, kArrows, ""};
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_EQ(parts.size(), 9u);
    // The gap is 2 to either side of the middle at y 20. It comes from the text height, so it
    // opens here although a collected text has no length.
    ExpectLine(parts[7], {0, 0}, {0, 18}, "lower piece");
    ExpectLine(parts[8], {0, 22}, {0, 40}, "upper piece");
}

TEST(DimensionDraw, ThroughLineIsOneLineAndTheTextSitsOnIt) {
    RasterProgram p;
    Dim d = kHorizontal;
    d.flags = kThrough | kArrows;
    // Three parts for each end, the text at index 6 and one unbroken line at index 7.
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_EQ(parts.size(), 8u);
    EXPECT_EQ(parts[6].justify, 0 * 16 + 0 * 4 + 1);
    ExpectLine(parts[7], {0, 20}, {100, 20}, "the whole line");
}

TEST(DimensionDraw, AngularDimensionIsAnArcAboutTheCrossingOfItsLines) {
    RasterProgram p;
    // Measured along 0 and 90 degrees from (0, 0); the dimension line at radius 30.
    const Dim d{{10, 0}, {30, 0}, {0, 30}, {0, 10}, {21, 21}, kPi / 2, kAngular | kArrows, ""};
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_EQ(parts.size(), 8u);
    // At the start the line runs up (counter-clockwise), at the end to the left... back towards S.
    const double c = 2.5 * std::cos(kPi / 2 + 0.174533);
    const double s = 2.5 * std::sin(kPi / 2 + 0.174533);
    // The arrow follows the tangent of the arc, here 90 degrees, so its first barb points to 100
    // degrees.
    ExpectLine(parts[1], {30, 0}, {30 + c, s}, "arrow at the start");
    // The value is stored in radians and converted for the text: pi / 2 becomes 90 with four
    // decimals, followed by the unit text.
    EXPECT_EQ(parts[6].text, "90.0000st");
    EXPECT_EQ(parts[7].entityClass, kClassArc);
    ExpectNear(parts[7].a, {0, 0}, "centre");
    ExpectNear(parts[7].b, {30, 0}, "start");
}

TEST(DimensionDraw, AngularDimensionWithParallelLinesIsStraight) {
    RasterProgram p;
    // Both extension lines are vertical, at x 0 and x 100, so they never cross and there is no
    // centre for an arc.
    const Dim d{{0, 0}, {0, 20}, {100, 20}, {100, 0}, {50, 21}, 1, kAngular | kThrough | kArrows, ""};
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_FALSE(parts.empty());
    ExpectLine(parts.back(), {0, 20}, {100, 20}, "straight line");
}

TEST(DimensionDraw, RadiusDimensionMarksTheCentre) {
    RasterProgram p;
    const Dim d{{50, 50}, {50, 50}, {80, 50}, {80, 50}, {65, 50.75}, 30, kRadius | kArrows, ""};
    const std::vector<Part> parts = Collect(p, d);
    ASSERT_EQ(parts.size(), 7u);
    // The first end becomes a cross with arms of 1.25 instead of an extension line and an arrow.
    ExpectLine(parts[0], {50, 51.25}, {50, 48.75}, "vertical arm");
    ExpectLine(parts[1], {48.75, 50}, {51.25, 50}, "horizontal arm");
    EXPECT_EQ(parts[2].a, (Point2{80, 50}));  // arrows at the circle, no extension line
    EXPECT_EQ(parts[4].text, "R30.00");
}

TEST(DimensionDraw, TextsOfEachKind) {
    struct Case {
        int flags;
        double value;
        int angleUnit;
        double factor;
        std::string freeText;
        std::string expected;
    };
    // The value is multiplied by the factor, rounded to two decimals (four for angles) and
    // followed by the free text: 100 x 2.5 with " mm" gives "250.00 mm". A factor of 0 or kNoValue
    // leaves the free text alone.
    const Case cases[] = {
        {kTicks, 100, 0, 1, "", "100.00"},           {kTicks, 100, 0, 2.5, " mm", "250.00 mm"},
        {kDiameter, 12.3456, 0, 1, "", "o12.35"},    {kRadius, 3, 0, 1, "", "R3.00"},
        {kAngular, kPi / 2, 1, 1, "", "100.0000gr"}, {kAngular, 1, 2, 1, "", "1.0000rad"},
        {kTicks, 100, 0, 0, "free", "free"},         {kNoValue, 100, 0, 1, "only", "only"},
        {kStale, 100, 0, 1, "", "100.00"},  // collect mode never shows the "*"
    };
    for (const Case& c : cases) {
        RasterProgram p;
        p.state.values.Integer(kAngleUnit) = c.angleUnit;
        p.state.values.Real(kDimValueFactor) = c.factor;
        Dim d{{0, 0}, {0, 20}, {100, 20}, {100, 0}, {50, 21}, c.value, c.flags, c.freeText};
        // Angular cases need extension lines that cross, which the horizontal layout does not
        // have.
        if ((c.flags & 0x0C) == kAngular) {
            d = {{10, 0}, {30, 0}, {0, 30}, {0, 10}, {21, 21}, c.value, c.flags, c.freeText};
        }
        // A value no case expects, so a missing text cannot pass for an empty one.
        std::string text = "(none)";
        for (const Part& part : Collect(p, d)) {
            if (part.entityClass == kClassText) {
                text = part.text;
            }
        }
        EXPECT_EQ(text, c.expected) << "flags " << c.flags;
    }
}

// The texts of the angle units and the two prefixes are the program's unit texts, which scripts
// change with `unit set`.
TEST(DimensionDraw, TextsTakeTheUnitTextsAsTheyStand) {
    struct Case {
        int flags;
        double value;
        int angleUnit;
        std::string expected;
    };
    const Case cases[] = {
        {kAngular, kPi / 2, 0, "90.0000deg"}, {kAngular, kPi / 2, 1, "100.0000gon"},
        {kAngular, 1, 2, "1.0000"},  // an emptied text adds nothing
        {kAngular, 1, 3, "1.0000"},  // no angle unit: the length unit is not appended
        {kDiameter, 12.3456, 0, "dia 12.35"}, {kRadius, 3, 0, "r=3.00"},
        {kTicks, 100, 0, "100.00"},  // lengths never show the length unit
    };
    for (const Case& c : cases) {
        RasterProgram p;
        p.state.unitTexts = {"deg", "gon", "", "mm", "", "dia ", "r="};
        p.state.values.Integer(kAngleUnit) = c.angleUnit;
        Dim d{{0, 0}, {0, 20}, {100, 20}, {100, 0}, {50, 21}, c.value, c.flags, ""};
        if ((c.flags & 0x0C) == kAngular) {
            d = {{10, 0}, {30, 0}, {0, 30}, {0, 10}, {21, 21}, c.value, c.flags, ""};
        }
        std::string text = "(none)";
        for (const Part& part : Collect(p, d)) {
            if (part.entityClass == kClassText) {
                text = part.text;
            }
        }
        EXPECT_EQ(text, c.expected) << "flags " << c.flags << " unit " << c.angleUnit;
    }
}

TEST(DimensionDraw, NoValueAndNoFreeTextMakesNoText) {
    RasterProgram p;
    p.state.values.Real(kDimValueFactor) = 0;
    for (const Part& part : Collect(p, kHorizontal)) {
        EXPECT_NE(part.entityClass, kClassText);
    }
}

// The "*" of a stale value shows on the screen: the text drawn is one character longer.
TEST(DimensionDraw, StaleValueGetsAStarOnTheScreenWhenSwitch19IsOn) {
    // A new program for each call, so the length returned cannot be left over from an earlier
    // drawing.
    auto drawnLength = [](int flags, bool star) {
        RasterProgram p(200, 100);
        p.state.values.Switch(kShowStaleDimensions) = star ? 1 : 0;
        Dim d = kHorizontal;
        d.flags = flags;
        DrawDimension(p.state, false, *MakeDim(p, d));
        return p.state.fonts.lastTextLength;
    };
    const double plain = drawnLength(0, true);
    // Without this a font that draws nothing would give length 0 throughout, and the equality
    // below would hold for no reason.
    ASSERT_GT(plain, 0);
    EXPECT_GT(drawnLength(kStale, true), plain);
    EXPECT_EQ(drawnLength(kStale, false), plain);
}

TEST(DimensionDraw, LineIsBrokenAroundTheDrawnText) {
    RasterProgram p(120, 60);
    p.state.values.Switch(kInsertionMarkers) = 0;
    Dim d = kHorizontal;
    d.text = "";
    DrawDimension(p.state, false, *MakeDim(p, d));
    // The gap is 1.5 text lengths wide, centred on x 50. A text 20 long would clear 35 to 65, and
    // the pixels tested would be 34 and 66.
    const double half = 0.75 * p.state.fonts.lastTextLength;
    ASSERT_GT(half, 2);
    // Row 20: lit up to the gap, then the text's pixels only, then lit again.
    EXPECT_NE(p.At(static_cast<int>(std::floor(50 - half)) - 1, 20), test::kGrey);
    EXPECT_NE(p.At(static_cast<int>(std::ceil(50 + half)) + 1, 20), test::kGrey);
}

TEST(DimensionDraw, PixelsOfTheEndsAndDots) {
    RasterProgram p(120, 60);
    Dim d = kHorizontal;
    d.text = "";
    p.state.values.Real(kDimValueFactor) = 0;  // no text
    DrawDimension(p.state, false, *MakeDim(p, d));
    EXPECT_NE(p.At(0, 0), test::kGrey);    // the dot at the measured point
    EXPECT_EQ(p.At(0, 3), test::kGrey);    // the gap
    EXPECT_NE(p.At(0, 5), test::kGrey);    // the extension line
    EXPECT_NE(p.At(0, 21), test::kGrey);   // beyond the dimension line
    EXPECT_EQ(p.At(0, 23), test::kGrey);   // but not further
    EXPECT_NE(p.At(50, 20), test::kGrey);  // no text: the line's two halves meet
    EXPECT_NE(p.At(100, 0), test::kGrey);
    p.state.values.Switch(kInsertionMarkers) = 0;
    // The dots of the first drawing would otherwise still be on the canvas and hide whether the
    // second one draws them.
    p.raster.Clear(p.ColourOf(0));
    DrawDimension(p.state, false, *MakeDim(p, d));
    EXPECT_EQ(p.At(0, 0), test::kGrey);  // no dots with switch 40 off
}

TEST(DimensionDraw, CollectModeStopsWhenARecordCannotBeMade) {
    RasterProgram p;
    EntityRecord* dim = MakeDim(p, kHorizontal);
    // Taken away after MakeDim, so the dimension is already in the store and the head shows
    // whether drawing added anything.
    p.state.output.collectSink = nullptr;  // every line fails
    EXPECT_FALSE(DrawDimension(p.state, true, *dim));
    EXPECT_EQ(p.state.values.Switch(kFailureFlag), 1);
    EXPECT_EQ(p.state.store.head, dim);
}

TEST(DimensionText, DefaultPositionIsAboveTheMiddleForTheReader) {
    struct Case {
        Point2 s, e;
        int flags;
        Point2 expected;
    };
    // The text lies 0.75 to the left of the reading direction: above a horizontal line, and at x
    // -0.75 for a vertical one read upwards. The point (7, 8) is a recognisable start value that
    // survives just in the placed case.
    const Case cases[] = {
        {{0, 20}, {100, 20}, 0, {50, 20.75}},
        {{100, 20}, {0, 20}, 0, {50, 20.75}},  // read the other way round: still above
        {{0, 0}, {0, 40}, 0, {-0.75, 20}},
        {{0, 20}, {100, 20}, kPlaced, {7, 8}},  // placed by the user: kept
    };
    for (const Case& c : cases) {
        RasterProgram p;
        const Dim d{{0, 0}, c.s, c.e, {0, 0}, {7, 8}, 1, c.flags, ""};
        EntityRecord* dim = MakeDim(p, d);
        PlaceDimensionText(p.state, *dim);
        ExpectNear(DimView{dim}.textPosition(), c.expected, "flags " + std::to_string(c.flags));
    }
}

TEST(DimensionText, CreateDimPlacesTheText) {
    RasterProgram p;
    // Same order as in MakeDim: five points, then the value. The text position goes in as (0, 0)
    // and is replaced, because flags 0 lacks the placed bit.
    const double reals[11] = {0, 0, 0, 20, 100, 20, 100, 0, 0, 0, 100};
    EntityRecord* dim = CreateDim(p.state, reals, 0, "");
    ASSERT_NE(dim, nullptr);
    ExpectNear(DimView{dim}.textPosition(), {50, 20.75}, "text position");
}

TEST(DimensionFormat, Numbers) {
    EXPECT_EQ(FormatNumber(2, 100), "100.00");
    EXPECT_EQ(FormatNumber(0, 2.5), "2");  // halves to even, as the host's printf
    EXPECT_EQ(FormatNumber(4, kPi), "3.1416");
    // The low byte holds the decimals and the next one the minimum width: 8 and 2 pad "3.14" with
    // four spaces to eight characters.
    EXPECT_EQ(FormatNumber(8 << 8 | 2, 3.14159), "    3.14");
    // A negative format writes no trailing zeros.
    EXPECT_EQ(FormatNumber(-1, 0.5), "0.5");
    EXPECT_EQ(FormatNumber(-1, 100), "100");
}

TEST(DimensionFormat, AnglesAndUnits) {
    EXPECT_DOUBLE_EQ(AngleToUnit(0, kPi), 180);
    EXPECT_DOUBLE_EQ(AngleToUnit(1, kPi / 2), 100);
    EXPECT_DOUBLE_EQ(AngleToUnit(2, 1.5), 1.5);
    EXPECT_DOUBLE_EQ(AngleFromUnit(0, 90), kPi / 2);
    EXPECT_DOUBLE_EQ(AngleFromUnit(1, 100), kPi / 2);
    const UnitTexts defaults = DefaultUnitTexts();
    EXPECT_EQ(defaults, (UnitTexts{"st", "gr", "rad", "m", "", "o", "R"}));
    RasterProgram p;
    EXPECT_EQ(p.state.unitTexts, defaults);
    EXPECT_EQ(UnitText(p.state, 9), "");
    EXPECT_EQ(UnitText(p.state, -1), "");
    EXPECT_EQ(AngleUnitText(p.state, 2), "rad");
    EXPECT_EQ(AngleUnitText(p.state, 3), "");  // the length unit is no angle unit
}

// The arguments are the x and y of the text's direction. The tests show angles past 90 degrees
// being tolerated up to at least 108.9, while 180 and 270 are turned by half a circle.
TEST(DimensionFormat, ReadableAngleTurnsTextsThatWouldReadUpsideDown) {
    EXPECT_DOUBLE_EQ(ReadableAngle(1, 0), 0);
    EXPECT_DOUBLE_EQ(ReadableAngle(-1, 0), 0);                             // 180 degrees
    EXPECT_DOUBLE_EQ(ReadableAngle(0, 1), kPi / 2);                        // 90 stays
    EXPECT_DOUBLE_EQ(ReadableAngle(0, -1), kPi / 2);                       // 270 turns
    EXPECT_NEAR(ReadableAngle(std::cos(1.9), std::sin(1.9)), 1.9, 1e-12);  // 108.9 degrees stays
    // The result is given as a positive angle: 5.1, not 5.1 - 2 pi = -1.18.
    EXPECT_NEAR(ReadableAngle(std::cos(5.1), std::sin(5.1)), 5.1, 1e-12);  // 292 degrees stays
}

}  // namespace
}  // namespace planorex
