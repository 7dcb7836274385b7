// Directions and the intersections of lines and circles.
#include "render/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace planorex {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Geometry, AngleCoversTheFullTurn) {
    struct Case {
        double dx, dy, angle;
    } cases[] = {
        {0, 0, 0},          {1, 0, 0},       {0, 1, kPi / 2},      {-1, 0, kPi},
        {0, -1, 1.5 * kPi}, {1, 1, kPi / 4}, {-1, -1, 1.25 * kPi}, {1, -1, 1.75 * kPi},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Angle(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
    }
}

TEST(Geometry, IntersectLines) {
    struct Case {
        Point2 p1, p2, p3, p4;
        int flags;
        bool found;
        Point2 point;  // expected when written
        bool written;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 3, true, {5, 5}, true},
        {{2, -5}, {2, 5}, {0, 1}, {4, 3}, 0, true, {2, 2}, true},      // first vertical
        {{0, 1}, {4, 3}, {2, -5}, {2, 5}, 0, true, {2, 2}, true},      // second vertical
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}, 0, false, {}, false},         // parallel
        {{1, 0}, {1, 1}, {2, 0}, {2, 1}, 0, false, {}, false},         // both vertical
        {{0, 0}, {1, 1}, {0, 10}, {10, 0}, 1, false, {5, 5}, true},    // outside the first range
        {{0, 0}, {1, 1}, {0, 10}, {10, 0}, 2, true, {5, 5}, true},     // inside the second
        {{0, 0}, {10, 0}, {10, -1}, {10, 1}, 3, true, {10, 0}, true},  // on an end: inside
    };
    for (const Case& c : cases) {
        Point2 point{-99, -99};
        EXPECT_EQ(IntersectLines(c.p1, c.p2, c.p3, c.p4, c.flags, point), c.found);
        if (c.written) {
            EXPECT_NEAR(point.x, c.point.x, 1e-12);
            EXPECT_NEAR(point.y, c.point.y, 1e-12);
        } else {
            EXPECT_EQ(point, (Point2{-99, -99}));
        }
    }
}

TEST(Geometry, IntersectLineCircle) {
    Point2 a, b;
    // A secant through the centre: the first point has the larger x.
    ASSERT_EQ(IntersectLineCircle({-10, 0}, {10, 0}, {0, 0}, 5, false, a, b), 2);
    EXPECT_NEAR(a.x, 5, 1e-12);
    EXPECT_NEAR(b.x, -5, 1e-12);
    // A tangent gives one point.
    ASSERT_EQ(IntersectLineCircle({-10, 5}, {10, 5}, {0, 0}, 5, false, a, b), 1);
    EXPECT_NEAR(a.x, 0, 1e-12);
    EXPECT_NEAR(a.y, 5, 1e-12);
    EXPECT_EQ(IntersectLineCircle({-10, 6}, {10, 6}, {0, 0}, 5, false, a, b), 0);
    // A vertical line: lower point first.
    ASSERT_EQ(IntersectLineCircle({3, -10}, {3, 10}, {0, 0}, 5, false, a, b), 2);
    EXPECT_EQ(a, (Point2{3, -4}));
    EXPECT_EQ(b, (Point2{3, 4}));
    EXPECT_EQ(IntersectLineCircle({6, -10}, {6, 10}, {0, 0}, 5, false, a, b), 0);
    // Bounded: the segment reaches only the second point, which moves into the first.
    ASSERT_EQ(IntersectLineCircle({0, 0}, {-10, 0}, {0, 0}, 5, true, a, b), 1);
    EXPECT_NEAR(a.x, -5, 1e-12);
    ASSERT_EQ(IntersectLineCircle({3, 0}, {3, 10}, {0, 0}, 5, true, a, b), 1);
    EXPECT_EQ(a, (Point2{3, 4}));
    EXPECT_EQ(IntersectLineCircle({-1, 0}, {1, 0}, {0, 0}, 5, true, a, b), 0);
}

TEST(Geometry, IntersectCircles) {
    Point2 a, b;
    ASSERT_EQ(IntersectCircles({0, 0}, 5, {8, 0}, 5, a, b), 2);
    EXPECT_NEAR(a.x, 4, 1e-12);
    EXPECT_NEAR(a.y, 3, 1e-12);
    EXPECT_NEAR(b.x, 4, 1e-12);
    EXPECT_NEAR(b.y, -3, 1e-12);
    ASSERT_EQ(IntersectCircles({0, 0}, 5, {10, 0}, 5, a, b), 1);  // touching
    EXPECT_NEAR(a.x, 5, 1e-12);
    EXPECT_NEAR(a.y, 0, 1e-12);
    EXPECT_EQ(IntersectCircles({0, 0}, 5, {0, 0}, 3, a, b), 0);   // concentric
    EXPECT_EQ(IntersectCircles({0, 0}, 5, {20, 0}, 5, a, b), 0);  // apart
    EXPECT_EQ(IntersectCircles({0, 0}, 10, {1, 0}, 2, a, b), 0);  // one inside the other
}

}  // namespace
}  // namespace planorex
