// A batch run of LINETYPES.QVP with the symbol font beside it: the saved picture shows the gaps with
// circles, the double line, the gapped band, the arrowheads at the ends and the alternating ticks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bitmap.h"
#include "tests/render/batch_run.h"

namespace planorex {
namespace {

namespace fs = std::filesystem;

using testing::ProgramPath;

constexpr Colour kGrey = 0x808080, kGreen = 0x00FF00, kYellow = 0x00FFFF, kCyan = 0xFFFF00,
                 kMagenta = 0xFF00FF, kWhite = 0xFFFFFF;

TEST(LineTypesPicture, EveryKindShowsInTheSavedPicture) {
    if (!fs::exists(ProgramPath())) {
        GTEST_SKIP() << "no program at " << ProgramPath();
    }
    Bitmap picture;
    ASSERT_TRUE(testing::RunBatchPicture("LINETYPES", "240x140", "16.QVF", picture));
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 140);
    auto at = [&picture](int x, int y) { return picture.At(x, 139 - y); };  // world y up
    auto count = [&at](int x0, int x1, int y0, int y1, Colour colour) {
        int n = 0;
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                n += at(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    };

    // Line type 1 on y 125: a circle in the first gap (at 17.3), the line between the gaps.
    EXPECT_EQ(at(11, 125), kGreen);
    EXPECT_EQ(at(17, 125), kGrey);
    EXPECT_GT(count(15, 20, 127, 128, kGreen), 1);
    EXPECT_GT(count(15, 20, 122, 123, kGreen), 1);
    EXPECT_EQ(at(28, 125), kGreen);

    // Line type 2: the parallels 3 either side of y 90, the caps at the start, the mitre at 100.
    for (int y : {87, 90, 93}) {
        EXPECT_EQ(at(50, y), kCyan) << y;
    }
    EXPECT_EQ(at(50, 88), kGrey);
    EXPECT_EQ(at(50, 92), kGrey);
    EXPECT_EQ(at(10, 88), kCyan);
    EXPECT_EQ(at(10, 92), kCyan);

    // Line type 3: the band 3 either side of the square's bottom, cut round 42.5.
    EXPECT_EQ(at(35, 12), kYellow);
    EXPECT_EQ(at(35, 15), kYellow);
    EXPECT_EQ(at(35, 18), kYellow);
    EXPECT_EQ(at(35, 21), kGrey);
    EXPECT_EQ(at(42, 15), kGrey);
    EXPECT_EQ(at(50, 40), kGrey);  // inside the square

    // Line type 4: filled arrowheads at both ends, none half way.
    EXPECT_GT(count(214, 222, 13, 21, kMagenta), count(186, 194, 31, 39, kMagenta) + 4);
    EXPECT_GT(count(98, 106, 13, 21, kMagenta), count(126, 134, 28, 36, kMagenta) + 4);

    // Line type 5 on y 75: ticks above and below the line in turn.
    EXPECT_EQ(at(104, 77), kWhite);
    EXPECT_EQ(at(104, 73), kGrey);
    EXPECT_EQ(at(112, 73), kWhite);
    EXPECT_EQ(at(112, 77), kGrey);
}

}  // namespace
}  // namespace planorex
