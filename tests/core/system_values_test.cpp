// System values: defaults, write checks and side effects.
#include "core/system_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace planorex {
namespace {

// Drives the table of numbered system values through Get and Set, which read and write it as
// doubles. The fixture resets the table before each test and hands ResetSystemValues the address
// of its hooks object. That object turns every callback into a short word in one list, so a test
// can compare which side effects a write has and in what order. Two tests change the table's own
// fields instead, to reach states before the checked call.
struct RecordingHooks : SystemValueHooks {
    std::vector<std::string> calls;
    void RefreshStatusLine() override { calls.push_back("status"); }
    void RefreshTopPanel() override { calls.push_back("top"); }
    void RefreshDrawingAids() override { calls.push_back("aids"); }
    void RemoveMarkerFrame() override { calls.push_back("frame-"); }
    void DrawMarkerFrame() override { calls.push_back("frame+"); }
    void StopSound() override { calls.push_back("stop-sound"); }
    void StepModeChanged(bool on) override { calls.push_back(on ? "step-on" : "step-off"); }
    void TimerIntervalChanged(int ms) override { calls.push_back("timer " + std::to_string(ms)); }
    void BackgroundChanged(std::uint32_t) override { calls.push_back("background"); }
    void ViewValuesChanged() override { calls.push_back("view"); }
    void HideCursor() override { calls.push_back("cursor-"); }
    void ShowCursor() override { calls.push_back("cursor+"); }
};

// GoogleTest builds a new fixture for each test, so the table and the list of calls both start
// afresh and no test depends on what another one wrote.
class SystemValuesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetSystemValues(values, &hooks); }
    double Get(int n) { return GetSystemValue(values, n); }
    void Set(int n, double v) { SetSystemValue(values, n, v); }
    SystemValues values;
    RecordingHooks hooks;
};

// Switches, integers and reals share one run of numbers, so a single table of doubles covers them
// all. Number 1498 is the last one that exists.
TEST_F(SystemValuesTest, Defaults) {
    struct Case {
        int number;
        double value;
    } cases[] = {
        {5, 0},
        {6, 1},
        {9, 1},
        {10, 0},
        {14, 1},
        {15, 0},
        {16, 1},
        {32, 1},
        {33, 0},
        {35, 1},
        {36, 0},
        {42, 1},
        {43, 0},
        {44, 1},
        {45, 0},
        {49, 1},
        {50, 0},
        {51, 1},
        {52, 0},
        {53, 1},
        {54, 0},
        {73, -1},
        {92, 0x808080},
        {93, 0x0000FF},
        {107, 0xC0C0C0},
        {108, 0x0000FF},
        {347, 0xC0C0C0},
        {348, 0x0000FF},
        {360, 9999},
        {374, 36},
        {375, 115},
        {380, 120},
        {389, -1},
        {407, 0x0C0000FC},
        {413, 0},
        {414, 0x1001},
        {429, 0x1001},
        {433, -1},
        {434, 0x06000404},
        {444, 0x00010107},
        {445, 0x00010101},
        {699, 0x000101FF},
        {700, 255},
        {707, 1},
        {708, 5},
        {709, 2},
        {710, -1},
        {711, 0},
        {715, -1},
        {755, -1},
        {761, 1},
        {762, 3},
        {764, 0},
        {765, 2},
        {766, 4},
        {767, 0.1},
        {1321, 2.0},
        {1333, M_PI / 4},
        {1341, 0.75},
        {1352, 1.0},
        {1362, 1.0},
        {1372, -1.0},
        {1373, 0},
        {1462, -1.0},
        {1498, 0},
    };
    // EXPECT rather than ASSERT lets the remaining numbers run after a mismatch, and the message
    // names the number that differed.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Get(c.number), c.value) << "number " << c.number;
    }
}

TEST_F(SystemValuesTest, OutsideTheRangeReadsZeroAndWritesNothing) {
    EXPECT_EQ(Get(-1), 0);
    EXPECT_EQ(Get(1499), 0);
    // The copy has to be taken before the two writes, as it is the only record of the earlier
    // state.
    SystemValues before = values;
    Set(1499, 5);
    Set(-3, 5);
    EXPECT_EQ(before.reals, values.reals);
}

// A rejected write leaves the old value, so the expected number is then the default: 709 starts at
// 2 and still reads 2 after 16 is written. Values that are adjusted instead read back changed, as
// 2e19 does when it becomes 1e19. For 445, 0x80020203 is 2147615235, and taking away 2^32 gives
// the expected -2147352061.
TEST_F(SystemValuesTest, WriteChecks) {
    struct Case {
        int number;
        double written;
        double expected;
    } cases[] = {
        {4, 1, 0},    // switches 0..5 cannot be written
        {40, 7, 1},   // any non-zero switch value is 1
        {70, 5, 0},   // integers 69..91 cannot be written
        {706, 7, 0},  // line style above 6 dropped
        {706, 6, 6},
        {444, 0x00000107, 0x00010107},     // layer word with style 0 dropped
        {445, 0x01010101, 0x00010101},     // bits 24..29 must be zero
        {445, 0x80020203, -2147352061.0},  // switched off layer: bit 31, wraps negative
        {710, -1, -1},                     // first integer of a set may be negative
        {711, -1, 0},
        {714, 7, 0},         // fifth integer of a set at most 6
        {1000, 2e19, 1e19},  // reals are limited to the coordinate limit
        {1000, -3e19, -1e19},
        {1352, 0, 1.0},  // the view scale must be positive
        {1352, 2.5, 2.5},
        {430, 0, 64},  // segments per record 1..255
        {430, 255, 255},
        {371, 32, 85},  // prefixes greater than 32
        {709, 16, 2},
        {760, 3, 0},
        {403, 0x1234, 0x1200},  // only the second byte is taken
        {761, 2.5, 2},          // rounded half to even
        {761, 3.5, 4},
    };
    for (const Case& c : cases) {
        // Without a reset for each case, a value accepted earlier would stand in for the default
        // that a rejected write is meant to leave.
        ResetSystemValues(values, &hooks);
        Set(c.number, c.written);
        EXPECT_DOUBLE_EQ(Get(c.number), c.expected) << "number " << c.number << " written " << c.written;
    }
}

TEST_F(SystemValuesTest, AngleLosesWholeTurns) {
    // Five times pi is two and a half turns; removing the two whole turns leaves pi. The sign is
    // kept, as the second write shows.
    Set(1333, 5 * M_PI);
    EXPECT_NEAR(Get(1333), M_PI, 1e-12);
    Set(1333, -2 * M_PI);  // exactly one turn is kept
    EXPECT_NEAR(Get(1333), -2 * M_PI, 1e-12);
}

// Colour n is stored at number 92 + n, so colour 5 is at 97 and colour 20 at 112. A write to a
// colour is refused when it equals the background, while a write to the background gives way by
// swapping, so the two never end up equal here.
TEST_F(SystemValuesTest, BackgroundAndColoursStayApart) {
    Set(97, 0x808080);  // colour 5 may not take the background colour
    EXPECT_EQ(Get(97), 0xFF0000);
    Set(92, 0xFF0000);  // the new background equals colour 5: colour 5 gets the old background
    EXPECT_EQ(Get(92), 0xFF0000);
    EXPECT_EQ(Get(97), 0x808080);
    EXPECT_EQ(Get(112), 0x808080);  // colour 20 repeats colour 5
    // Only the first recorded call is checked; what may follow it is left open.
    EXPECT_EQ(hooks.calls.front(), "background");
}

// Switching one of the two on clears the other, so the last one written wins, whichever order they
// come in.
TEST_F(SystemValuesTest, GridConstraintsExcludeEachOther) {
    Set(66, 1);
    Set(67, 1);
    EXPECT_EQ(Get(66), 0);
    EXPECT_EQ(Get(67), 1);
    Set(66, 1);
    EXPECT_EQ(Get(67), 0);
}

// The table is not reset between cases, so the two writes to 35 run in sequence: turning it off
// stops the sound, turning it on again calls nothing. The lists are compared in order, so the
// marker frame must be removed before it is drawn.
TEST_F(SystemValuesTest, SideEffects) {
    struct Case {
        int number;
        double value;
        std::vector<std::string> calls;
    } cases[] = {
        {12, 1, {"status"}},
        {35, 0, {"stop-sound"}},
        {35, 1, {}},
        {43, 1, {"step-on"}},
        {63, 1, {"frame-", "frame+"}},
        {65, 1, {"aids"}},
        {394, 250, {"timer 250"}},
        {702, 3, {"top"}},
        {443, 10, {"status"}},
        {360, 20, {"cursor-", "cursor+"}},
        {1330, 4, {"frame-", "frame+"}},
        {770, 4, {"status"}},
        {1349, 4, {"aids"}},
        {1352, 4, {"view"}},
        {1461, 4, {"view"}},
        {1462, 4, {}},
        {706, 9, {}},  // a rejected value has no side effect
    };
    for (const Case& c : cases) {
        // Cleared before each write, so that the comparison sees the calls of this case alone.
        hooks.calls.clear();
        Set(c.number, c.value);
        EXPECT_EQ(hooks.calls, c.calls) << "number " << c.number;
    }
}

TEST_F(SystemValuesTest, CurrentPropertyClearsTakeFromSource) {
    // All entries start as true, so an entry that turns false was cleared by the write to 703.
    // That write clears entry 1 and must leave entry 0 alone.
    values.takePropertyFromSource.fill(true);
    Set(703, 4);
    EXPECT_TRUE(values.takePropertyFromSource[0]);
    EXPECT_FALSE(values.takePropertyFromSource[1]);
}

// The values follow the clock, so they are checked against bounds and against a second read, not
// against fixed numbers.
TEST_F(SystemValuesTest, ClockIsReadFresh) {
    double year1 = Get(81);
    double year2 = Get(81);
    EXPECT_GE(year1, 2024);
    EXPECT_EQ(year1, year2);
    EXPECT_GE(Get(82), 1);
    EXPECT_LE(Get(84), 7);
}

TEST_F(SystemValuesTest, FixLayerStyles) {
    // Stored through Integer() and not through Set, so the write checks do not run on the word.
    // The style sits in the third byte: 7 there becomes 1, and the two lower bytes stay as they
    // are.
    values.Integer(450) = 0x00070101;
    FixLayerStyles(values);
    EXPECT_EQ(values.Integer(450), 0x00010101);
}

}  // namespace
}  // namespace planorex
