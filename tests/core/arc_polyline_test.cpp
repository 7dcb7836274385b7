// Arcs turned into polylines: segment counts, the exact end point and the header copy.
#include "core/arc_polyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "store_fixture.h"

namespace planorex::testing {
namespace {

using ArcPolyline = StoreTest;

TEST_F(ArcPolyline, SegmentCounts) {
    struct Case {
        const char* what;
        Point2 centre, start, end;
        double unitsPerPixel;
        int fixed;
        int lastVertex;
    };
    const double third = 100 * std::cos(2 * std::numbers::pi / 3);
    const double thirdY = 100 * std::sin(2 * std::numbers::pi / 3);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Case> cases = {
        {"quarter of r 100, g 10: 40 a turn, 10 here", {0, 0}, {100, 0}, {0, 100}, 1, 0, 10},
        {"circle of r 100", {0, 0}, {100, 0}, {100, 0}, 1, 0, 40},
        {"g above 62.5: 252 a turn", {0, 0}, {5000, 0}, {5000, 0}, 1, 0, 252},
        {"round(g) = 1 gives 4, taken as 6", {0, 0}, {1, 0}, {1, 0}, 1, 0, 6},
        {"round(g) = 0: one segment", {0, 0}, {0.2, 0}, {0.2, 0}, 1, 0, 1},
        {"g = 2.5 rounds to even 2: 8 a turn", {0, 0}, {6.25, 0}, {6.25, 0}, 1, 0, 8},
        {"g = 3.5 rounds to even 4: 16 a turn", {0, 0}, {12.25, 0}, {12.25, 0}, 1, 0, 16},
        {"fixed count", {0, 0}, {100, 0}, {100, 0}, 1, 30, 30},
        {"fixed count, third of a turn", {0, 0}, {100, 0}, {third, thirdY}, 1, 30, 10},
        {"a tiny sweep rounds to 0: one segment", {0, 0}, {100, 0}, {100, 0.1}, 1, 0, 1},
        {"scale 4: g 5, 20 a turn, half of it", {0, 0}, {100, 0}, {-100, 0}, 4, 0, 10},
        // An arc in an insert of a huge scale: its end overflowed to infinities, so that the sweep
        // is NaN.
        {"a sweep that is no number: one segment", {0, 0}, {100, 0}, {inf, inf}, 1, 0, 1},
    };
    for (const Case& c : cases) {
        EntityRecord* arcRecord = Make(ArcBody(c.centre, c.start, c.end, 5));
        arcRecord->SetFlag(kSelected, true);
        EntityRecord& work = ArcToPolyline(state.store, *arcRecord, c.unitsPerPixel, c.fixed);
        FlatPolyView poly{&work};
        EXPECT_EQ(poly.lastVertex(), c.lastVertex) << c.what;
        EXPECT_EQ(work.entityClass(), kClassFlatPoly);
        EXPECT_EQ(work.kind(), kClassFlatPoly | kSelected);
        EXPECT_EQ(work.layer(), arcRecord->layer());
        EXPECT_EQ(poly.style(), 5);
        EXPECT_EQ(poly.lineType(), 0);
        EXPECT_EQ(poly.size(), 0.0f);
        EXPECT_EQ(RecordSize(work), 20 + 16 * (c.lastVertex + 1));
        EXPECT_EQ(poly.vertex(0), c.start) << c.what;
        EXPECT_EQ(poly.vertex(poly.lastVertex()), c.end) << c.what;
        FreeRecord(state.store, arcRecord);
    }
}

TEST_F(ArcPolyline, VerticesLieOnTheArc) {
    EntityRecord* arcRecord = Make(ArcBody({10, 10}, {110, 10}, {10, 110}));
    EntityRecord& work = ArcToPolyline(state.store, *arcRecord, 1, 0);
    FlatPolyView poly{&work};
    ASSERT_EQ(poly.lastVertex(), 10);
    for (int i = 0; i <= 10; ++i) {
        Point2 p = poly.vertex(i);
        // Ten segments split the quarter turn into steps of 9 degrees, so vertex 5 lies at 45
        // degrees, near (80.71, 80.71).
        double a = std::numbers::pi / 2 * i / 10;
        EXPECT_NEAR(p.x, 10 + 100 * std::cos(a), 1e-9);
        EXPECT_NEAR(p.y, 10 + 100 * std::sin(a), 1e-9);
    }
    // The settings form takes the view scale and integer 763.
    state.values.Real(kViewScale) = 1;
    // Eight segments a turn leave 2 for the quarter, in place of the 10 derived from the radius.
    state.values.Integer(kCircleSegments) = 8;
    EXPECT_EQ(FlatPolyView{&ArcToPolyline(state.store, state.values, *arcRecord)}.lastVertex(), 2);
    FreeRecord(state.store, arcRecord);
}

// A member of an insert is drawn from a copy in the work polyline: its polyline is built in place.
TEST_F(ArcPolyline, AnArcInTheWorkPolylineBecomesTheSamePolyline) {
    EntityRecord* arcRecord = Make(ArcBody({10, 10}, {110, 10}, {10, 110}, 3));
    arcRecord->setTag(42);
    // The tag and the body of a record.
    const auto image = [](const EntityRecord& r) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(r.tagBytes);
        return std::vector<std::uint8_t>(from, r.body() + BodySize(r));
    };
    // The bytes are copied into a vector now, because the memcpy below overwrites the work
    // polyline.
    const std::vector<std::uint8_t> expected = image(ArcToPolyline(state.store, *arcRecord, 1, 0));
    EntityRecord& work = *state.store.workPolyline;
    std::memcpy(&work, arcRecord, static_cast<std::size_t>(kBodyOffset + BodySize(*arcRecord)));
    // Source and result are the same record here, so the arc's points must be read before vertices
    // are written over them.
    const EntityRecord& inPlace = ArcToPolyline(state.store, work, 1, 0);
    EXPECT_EQ(image(inPlace), expected);
    EXPECT_EQ(inPlace.body()[poly::kStyle], 3);
    FreeRecord(state.store, arcRecord);
}

// The arguments are x then y, the reverse of std::atan2, and angles run from 0 up to a full turn:
// (0, -2) gives 3/4 of a turn, not minus a quarter. The zero vector gives 0.
TEST(AngleOf, Quadrants) {
    EXPECT_EQ(AngleOf(0, 0), 0);
    EXPECT_EQ(AngleOf(0, 2), std::numbers::pi / 2);
    EXPECT_EQ(AngleOf(0, -2), 3 * std::numbers::pi / 2);
    EXPECT_NEAR(AngleOf(-1, -1), 5 * std::numbers::pi / 4, 1e-15);
    EXPECT_NEAR(AngleOf(1, -1), 7 * std::numbers::pi / 4, 1e-15);
    EXPECT_EQ(AngleOf(-1, 0), std::numbers::pi);
}

}  // namespace
}  // namespace planorex::testing
