// The slide import: header and pixel shape, byte order, every record kind, fills, files that are
// not slides, truncated files and third-party slides.
#include "interchange/slide_import.h"

#include "core/texts_file.h"
#include "hpgl_fixture.h"

namespace planorex::hpgl_testing {
namespace {

// A slide built byte by byte, little-endian unless asked otherwise.
struct SlideBuilder {
    // Word reads this flag at each call, so a test must set it before Header; single bytes are the
    // same in both orders.
    bool bigEndian = false;
    std::string bytes;

    // The mask keeps the low eight bits, so negative deltas come out in two's complement: -5
    // becomes 0xFB.
    void Byte(int v) { bytes.push_back(static_cast<char>(v & 0xFF)); }
    // Byte does the masking, so negative values need no care here: -2 is written as FE FF
    // little-endian and FF FE big-endian.
    void Word(int v) {
        if (bigEndian) {
            Byte(v >> 8);
            Byte(v);
        } else {
            Byte(v);
            Byte(v >> 8);
        }
    }
    // The new header (level 2) with the test number in the slide's byte order.
    SlideBuilder& Header(int highX = 639, int highY = 479, std::uint32_t aspect = 13333333) {
        // assign discards whatever was built before, so Header must come first in a chain. With
        // the zero byte that follows, the signature fills indices 0 to 16, and the whole header
        // takes 31 bytes.
        bytes.assign("AutoCAD Slide\r\n\x1a", 16);
        Byte(0);
        Byte(0x56);
        Byte(2);
        Word(highX);
        Word(highY);
        // The aspect goes out low byte first even when bigEndian is set; only the Word fields
        // follow the flag. It is the ratio times ten million, so 13333333 means 1.3333333.
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<int>(aspect >> (8 * i)));
        }
        Word(2);
        // The two bytes differ, so a reader can tell the orders apart: 34 12 is little-endian, 12
        // 34 big-endian.
        Word(0x1234);
        return *this;
    }
    SlideBuilder& Vector(int x1, int y1, int x2, int y2) {
        Word(x1);
        Word(y1);
        Word(x2);
        Word(y2);
        return *this;
    }
    // A three-byte record: the tag sits in the high byte of the word and dx in the low one. The
    // line starts at the running point left by the record before, and each delta must fit a signed
    // byte.
    SlideBuilder& Offset(int dx, int dy) {
        Word(0xFE00 | (dx & 0xFF));
        Byte(dy);
        return *this;
    }
    // Both ends are deltas from the same running point, not the second from the first: from
    // (20,15), the arguments 1, 2, -3, -4 give (21,17)(17,11).
    SlideBuilder& MovedOffset(int dx0, int dy0, int dx1, int dy1) {
        Word(0xFB00 | (dx0 & 0xFF));
        Byte(dy0);
        Byte(dx1);
        Byte(dy1);
        return *this;
    }
    // Carries one polygon vertex. A negative y is no vertex but opens or closes the polygon, so
    // the tests put Fill(0, -1) on both sides of the corner points.
    SlideBuilder& Fill(int x, int y) {
        Word(0xFD00);
        Word(x);
        Word(y);
        return *this;
    }
    SlideBuilder& Colour(int c) {
        Word(0xFF00 | c);
        return *this;
    }
    // Stops the import even when more bytes follow; ReadsEveryRecordKind puts a vector behind it
    // to show that.
    SlideBuilder& End() {
        Word(0xFC00);
        return *this;
    }
};

class SlideImportTest : public InterchangeTest {
  protected:
    // The names differ on purpose: the import replaces the extension with .SLD, so asking for
    // PIC.TXT opens PIC.SLD.
    void ImportBytes(const std::string& bytes) {
        WriteBytes("PIC.SLD", bytes);
        SlideImport(state, "PIC.TXT");
    }
    // A slide with square pixels, so that coordinates stay as they are.
    static SlideBuilder Square() {
        // 100 / (100 * 1.0) is exactly 1, so neither axis is stretched and expected values can be
        // whole numbers.
        SlideBuilder b;
        b.Header(100, 100, 10000000);
        return b;
    }
};

TEST_F(SlideImportTest, CorrectsForThePixelShape) {
    SlideBuilder b;
    ImportBytes(b.Header(639, 479, 13333333).Vector(0, 0, 639, 479).End().bytes);
    EXPECT_EQ(Io(), 0);
    // Width over height times aspect is about 1.0005 here. Being above 1 it stretches y; the tall
    // slide below gives 100 / (100 * 2) = 0.5, so x is doubled instead.
    const double r = 639 / (479 * 1.3333333);
    ASSERT_EQ(Count(), 1);
    EXPECT_DOUBLE_EQ(FlatPolyView{state.store.head}.vertex(1).x, 639);
    EXPECT_DOUBLE_EQ(FlatPolyView{state.store.head}.vertex(1).y, 479 * r);
    // Taller pixels: x grows instead, nothing shrinks.
    ClearDrawing(state.store);
    SlideBuilder tall;
    ImportBytes(tall.Header(100, 100, 20000000).Vector(0, 0, 10, 10).End().bytes);
    EXPECT_EQ(Drawing(), std::vector<std::string>{"line L0 C0 W0 T0 S0 (0,0)(20,10)"});
}

TEST_F(SlideImportTest, ReadsEveryRecordKind) {
    // No slide record sets a layer, so a value other than 0 shows that new entities take the
    // current one.
    state.values.Integer(kCurrentLayer) = 4;
    SlideBuilder b = Square();
    // The running point is the first end after a vector (10,20), the far end after an offset
    // (20,15), and the first end after a moved offset (21,17). The last Offset therefore runs from
    // (21,17) to (20,18).
    b.Vector(10, 20, 30, 40).Offset(10, -5).Colour(1).MovedOffset(1, 2, -3, -4).Offset(-1, 1);
    b.Fill(0, -1).Fill(0, 0).Fill(10, 0).Fill(10, 10).Fill(0, -1);
    // This second polygon has a single vertex and is never closed, so it leaves no entity.
    b.Fill(0, -1).Fill(5, 5).End().Vector(1, 1, 2, 2);
    ImportBytes(b.bytes);
    EXPECT_EQ(Drawing(), (std::vector<std::string>{
                             "line L4 C0 W0 T0 S0 (10,20)(30,40)",
                             "line L4 C0 W0 T0 S0 (10,20)(20,15)",
                             "line L4 C1 W0 T0 S0 (21,17)(17,11)",
                             "line L4 C1 W0 T0 S0 (21,17)(20,18)",
                             "hatch L4 C1 W0 T0 S240 z10 (0,0)(10,0)(10,10)",
                         }));
}

TEST_F(SlideImportTest, ReadsBothByteOrders) {
    for (bool big : {false, true}) {
        ClearDrawing(state.store);
        SlideBuilder b;
        b.bigEndian = big;
        // Values above 255 fill both bytes, so a wrong order shows: 258 is 0x0102 and would read
        // as 513. The -2 checks that words are signed.
        b.Header(100, 100, 10000000).Vector(300, -2, 1000, 258).Offset(-3, 4).Fill(0, -1);
        // The closing record has x = 1 where the opening one has 0; the sign of y alone marks it.
        b.Fill(300, 1).Fill(1, 300).Fill(0, 0).Fill(1, -1).End();
        ImportBytes(b.bytes);
        EXPECT_EQ(Drawing(), (std::vector<std::string>{
                                 "line L0 C0 W0 T0 S0 (300,-2)(1000,258)",
                                 "line L0 C0 W0 T0 S0 (300,-2)(297,2)",
                                 "hatch L0 C0 W0 T0 S240 z10 (300,1)(1,300)(0,0)",
                             }))
            << big;
    }
}

TEST_F(SlideImportTest, FillsOfFewAndOfManyVertices) {
    SlideBuilder b = Square();
    b.Fill(0, -1).Fill(0, -1);                        // nothing gathered: nothing made
    b.Fill(0, -1).Fill(1, 2).Fill(3, 4).Fill(0, -1);  // two vertices: a line
    b.Fill(0, -1);
    // More vertices than one polygon holds: the first 256 are kept and the rest dropped, so the
    // last index is 255 and that vertex is (255,255), not (299,299).
    for (int i = 0; i < 300; ++i) {
        b.Fill(i, i);
    }
    b.Fill(0, -1);
    b.Fill(0, -1).Fill(7, 7).Fill(8, 8).Fill(9, 9);  // never closed
    ImportBytes(b.bytes);
    const auto list = Entities();
    // Entities lists the newest first: the big polygon is at 0 and the earlier line at 1. The
    // empty fill and the unclosed one add nothing.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Describe(list[1]), "line L0 C0 W0 T0 S0 (1,2)(3,4)");
    FlatPolyView big{list[0]};
    EXPECT_EQ(big.lastVertex(), 255);
    EXPECT_EQ(big.vertex(255), (Point2{255, 255}));
}

TEST_F(SlideImportTest, RejectsFilesThatAreNotSlides) {
    state.texts.messages[122] = "Not a slide";
    // An entity already in the drawing shows that a rejected file leaves it untouched: the count
    // stays 1.
    Run("line 0 0 1 1");
    SlideBuilder good;
    good.Header().Vector(0, 0, 1, 1).End();
    std::string badByte = good.bytes;
    // Index 16 is the zero byte right after the signature text.
    badByte[16] = 1;
    // A height or aspect of zero would put a zero under the division of the pixel correction, so
    // the header itself has to be refused.
    SlideBuilder noHeight;
    noHeight.Header(100, 0, 10000000).End();
    SlideBuilder noAspect;
    noAspect.Header(100, 100, 0).End();
    SlideBuilder noWidth;
    noWidth.Header(0, 100, 10000000).End();
    SlideBuilder negative;
    negative.Header(-100, 100, 10000000).End();
    // 30 bytes is one short of the full header, and the bare signature text lacks its closing
    // 0x1A.
    const std::string cases[] = {badByte,        "AutoCAD Slide\r\n",   good.bytes.substr(0, 30),
                                 noHeight.bytes, noAspect.bytes,        noWidth.bytes,
                                 negative.bytes, "plain text, no slide"};
    for (const std::string& bytes : cases) {
        shell.messages.clear();
        ImportBytes(bytes);
        EXPECT_EQ(Io(), kIoNotSlide);
        EXPECT_EQ(shell.messages, std::vector<std::string>{"Not a slide"});
        EXPECT_EQ(Count(), 1);
    }
}

TEST_F(SlideImportTest, IsOneUndoableOperationAndKeepsTheCurrentProperties) {
    Run("line 0 0 1 1");
    EntityRecord* before = state.store.head;
    // Each property gets its own value, 1, 2, 3 and so on, so one that is lost or swapped with
    // another after the import is noticed.
    for (int i = kCurrentLayer; i <= kCurrentHatchPattern; ++i) {
        state.values.Integer(i) = i - kCurrentLayer + 1;
    }
    SlideBuilder b = Square();
    ImportBytes(
        b.Colour(5).Vector(0, 0, 1, 1).Fill(0, -1).Fill(0, 0).Fill(1, 0).Fill(1, 1).Fill(0, -1).bytes);
    // The mark is the head from before the import, so the line and the hatch fall under one undo
    // step.
    EXPECT_EQ(state.store.undoMark, before);
    EXPECT_EQ(state.store.lastOperation, kUndoLslide);
    EXPECT_EQ(Drawing().back(), "hatch L1 C5 W0 T0 S240 z10 (0,0)(1,0)(1,1)");
    for (int i = kCurrentLayer; i <= kCurrentHatchPattern; ++i) {
        EXPECT_EQ(state.values.Integer(i), i - kCurrentLayer + 1) << i;
    }
}

TEST_F(SlideImportTest, MissingFile) {
    SlideImport(state, "NOSUCH");
    EXPECT_EQ(Io(), kIoFileNotFound);
    EXPECT_EQ(Count(), 0);
}

TEST_F(SlideImportTest, StopsWhenMemoryRunsOut) {
    state.values.Integer(kCurrentLineStyle) = 3;
    // Two allocations succeed and the third fails, so two of the four lines remain. The line style
    // must be put back on this early exit too.
    state.store.allocationsBeforeFailure = 2;
    SlideBuilder b = Square();
    ImportBytes(b.Vector(0, 0, 1, 1).Vector(0, 0, 2, 2).Vector(0, 0, 3, 3).Vector(0, 0, 4, 4).bytes);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(state.values.Integer(kCurrentLineStyle), 3);
}

// Every truncation of a small slide: a cut header is not a slide, a cut record ends the import,
// and a longer piece never yields fewer entities.
TEST_F(SlideImportTest, TruncatedFiles) {
    SlideBuilder b = Square();
    b.Vector(10, 20, 30, 40).Offset(10, -5).Colour(1).MovedOffset(1, 2, -3, -4);
    b.Fill(0, -1).Fill(0, 0).Fill(10, 0).Fill(10, 10).Fill(0, -1).End();
    int last = 0;
    for (std::size_t n = 0; n <= b.bytes.size(); ++n) {
        ClearDrawing(state.store);
        ImportBytes(b.bytes.substr(0, n));
        // 31 is the header length, so a slide cut right behind its header is valid and empty.
        EXPECT_EQ(Io(), n < 31 ? kIoNotSlide : 0) << n;
        EXPECT_GE(Count(), last) << n;
        last = Count();
    }
    EXPECT_EQ(last, 4);
}

// Third-party slides: entity counts and the box of their coordinates. Vectors and polygons were
// counted in sldtoppm's listing of each slide, and the boxes are the box of its coordinates with
// the pixel correction (ZOOMS has tall pixels: y grows by 1.3817; the others are nearly square).
TEST_F(SlideImportTest, ThirdPartySlides) {
    if (!HaveTestData()) {
        GTEST_SKIP() << "no shared test data";
    }
    struct Case {
        const char* file;
        const char* census;
        double xmin, ymin, xmax, ymax;
    } cases[] = {
        {"sld/pillow-netpbm/FIELD.SLD", "hatch:21 line:82", 36, 30, 1115, 928},
        {"sld/pillow-netpbm/ZOOMS.SLD", "line:661", 16, 9.6741, 625, 377.29},
        {"sld/civil3d/SIGN_CONE.sld", "line:102", 527, 6, 1341, 819},
        {"sld/civil3d/NGAS_VALT_P.sld", "hatch:322 line:6", 114, 3, 1759, 825},
        {"sld/velisp/slide_kz.sld", "hatch:34 line:15", 147, 159, 898, 736},
    };
    for (const Case& c : cases) {
        ClearDrawing(state.store);
        SlideImport(state, TestData(c.file));
        EXPECT_EQ(Io(), 0) << c.file;
        EXPECT_EQ(Census(), c.census) << c.file;
        const ExtentsBox box = Extents();
        EXPECT_NEAR(box.xmin, c.xmin, 0.01) << c.file;
        EXPECT_NEAR(box.ymin, c.ymin, 0.01) << c.file;
        EXPECT_NEAR(box.xmax, c.xmax, 0.01) << c.file;
        EXPECT_NEAR(box.ymax, c.ymax, 0.01) << c.file;
    }
    // The empty slide adds nothing; a slide library is no slide (and ".SLD" replaces its extension).
    ClearDrawing(state.store);
    SlideImport(state, TestData("sld/civil3d/LOGO_COA_DYN.sld"));
    EXPECT_EQ(Io(), 0);
    EXPECT_EQ(Count(), 0);
    SlideImport(state, TestData("sld/velisp/mylib.slb"));
    EXPECT_EQ(Io(), kIoFileNotFound);
}

}  // namespace
}  // namespace planorex::hpgl_testing
