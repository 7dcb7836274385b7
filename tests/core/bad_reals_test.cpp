// Reals that are not numbers in a drawing file: NaN or an infinity anywhere a record or a block's
// base point holds a real is bad content (message 121, IoStatus 100); what was read before stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/drawing_file.h"
#include "core/system_values.h"
#include "store_fixture.h"

namespace planorex::testing {
namespace {

class BadReals : public StoreTest {
  protected:
    static Bytes Prefix() {
        Bytes b;
        b.raw(std::string(kDrawingHeader));
        b.u16(8).zeros(8).u16(0).u16(0).u16(0);
        b.u16(0).u16(0).u16(0).u16(0).u16(0);
        return b;
    }
    static Bytes Item(const Bytes& body) {
        Bytes b;
        b.u16(body.size()).append(body);
        return b;
    }
};

TEST_F(BadReals, AreBadContent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Bytes blocks;  // after the block-section start, before its word 0
        Bytes entity;  // the third drawing entity
    };
    Bytes goodLine = PolyBody({{0, 0}, {1, 1}});
    std::vector<Case> cases = {
        {"line vertex", {}, Item(PolyBody({{0, 0}, {nan, 1}}))},
        {"polyline vertex", {}, Item(PolyBody({{0, 0}, {1, 1}, {2, -inf}}))},
        {"point size", {}, Item(PolyBody({{0, 0}}, 0, 0, std::numeric_limits<float>::infinity()))},
        {"arc centre", {}, Item(ArcBody({inf, 0}, {1, 0}, {0, 1}))},
        {"text height", {}, Item(TextBody("x", {nan, 0}))},
        {"dimension", {}, Item(DimBody("12"))},
    };
    // The dimension case: its eleven reals are 0, 1.5, ...; make the fifth one infinite.
    {
        Bytes& dim = cases.back().entity;
        StoreReal(dim.data.data() + 2 + 4 + 8 * 4, inf);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDrawing(state.store);
        Bytes file = Prefix();
        file.append(c.blocks).u16(0);
        file.append(Item(goodLine)).append(Item(goodLine)).append(c.entity).append(Item(goodLine));
        WriteFile("BAD.QVD", file.data);
        const LoadResult result = LoadDrawing(state, nullptr, 0, "", StoredFile("BAD.QVD"));
        EXPECT_TRUE(result.badContent);
        EXPECT_EQ(state.values.Integer(kIoStatus), kIoBadContent);
        EXPECT_EQ(result.entitiesAdded, 2);
    }
}

TEST_F(BadReals, InABlockBaseOrAnInsertAreBadContent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        ClearDrawing(state.store);
        while (state.store.blocks != nullptr) {
            BlockDef* b = state.store.blocks;
            UnlinkBlock(state.store, b);
            FreeBlock(state.store, b);
        }
        Bytes file = Prefix();
        file.u16(-(17 + 1)).f64(0).f64(which == 0 ? nan : 0).str("B");
        file.append(Item(PolyBody({{0, 0}, {1, 1}}))).u16(0);
        if (which == 1) {
            BlockDef* b = AddBlock("B");
            Bytes insert = InsertBody(*b, {}, {});
            StoreReal(insert.data.data() + insert::kScaleX, nan);
            file.append(Item(insert)).str("B");
            UnlinkBlock(state.store, b);
            FreeBlock(state.store, b);
        }
        WriteFile("BAD.QVD", file.data);
        const LoadResult result = LoadDrawing(state, nullptr, 0, "", StoredFile("BAD.QVD"));
        EXPECT_TRUE(result.badContent);
        EXPECT_EQ(result.entitiesAdded, 0);
        EXPECT_EQ(result.blocksAdded, which == 0 ? 0 : 1);
    }
}

// The settings a drawing keeps (the view's scale and origin among them) are reals too: a NaN or an
// infinite one makes the drawing bad content and leaves the program's own. A NaN view origin kept
// the view from culling anything, so that one hatch in a 40 by 30 pixel view drew for minutes.
TEST_F(BadReals, InTheStoredSettingsAreBadContent) {
    const double marker = 12345.678125;
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(bad);
        ClearDrawing(state.store);
        state.values.Real(kViewOriginX) = marker;
        ASSERT_TRUE(SaveDrawing(state, "", StoredFile("VIEW.QVD")));
        std::vector<std::uint8_t> file = ReadFile("VIEW.QVD");
        std::uint8_t pattern[8];
        std::memcpy(pattern, &marker, 8);
        const auto at = std::search(file.begin(), file.end(), pattern, pattern + 8);
        ASSERT_NE(at, file.end());
        std::memcpy(&*at, &bad, 8);
        WriteFile("VIEW.QVD", file);

        state.values.Real(kViewOriginX) = 7;
        state.values.Switch(kLoadReplacesSettings) = 1;
        const LoadResult result = LoadDrawing(state, nullptr, 0, "", StoredFile("VIEW.QVD"));
        EXPECT_TRUE(result.badContent);
        EXPECT_EQ(state.values.Integer(kIoStatus), kIoBadContent);
        EXPECT_EQ(state.values.Real(kViewOriginX), 7);
    }
    // The same file with the marker left in place loads, settings and all.
    state.values.Real(kViewOriginX) = marker;
    ASSERT_TRUE(SaveDrawing(state, "", StoredFile("VIEW.QVD")));
    state.values.Real(kViewOriginX) = 7;
    state.values.Switch(kLoadReplacesSettings) = 1;
    EXPECT_FALSE(LoadDrawing(state, nullptr, 0, "", StoredFile("VIEW.QVD")).badContent);
    EXPECT_EQ(state.values.Real(kViewOriginX), marker);
}

}  // namespace
}  // namespace planorex::testing
