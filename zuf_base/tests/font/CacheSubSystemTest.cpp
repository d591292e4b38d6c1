// The glyph cache's tables and the dimensions they keep for measuring.

#include "UCacheSubSystem.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
UFontGlyphGrids CacheTestGrids(int32_t width, int32_t height)
{
    UFontGlyphGrids grids;
    grids.width = width;
    grids.height = height;
    grids.pitch = 1;
    grids.rows = 1;
    return grids;
}
} // namespace

TEST(CacheSubSystem, KeptGlyphsGiveTheirDimensionsAndOthersNone)
{
    UCacheSubSystem cache;
    UCacheSubSystem::GlyphTable* table = cache.Table("face.ttf", 12);
    const UCacheSubSystem::DimArray* dims = table->ReserveDims(300);
    ASSERT_NE(dims, nullptr);
    // Only the first reservation counts: one table is one face.
    EXPECT_EQ(table->ReserveDims(5), dims);
    EXPECT_EQ(cache.Table("face.ttf", 12), table);

    struct Case
    {
        uint32_t glyph;
        int32_t width, height;
        bool kept;
    };
    const Case cases[] = {
        {0, 7, 15, true},       {7, 9, 15, true},      {299, 32767, 32767, true}, {12, -3, 14, true},
        {300, 9, 15, false},    {13, 40000, 15, false}, {14, -40000, 15, false},   {15, 9, 40000, false},
        {16, 9, -1, false},     {17, 0, 0, true},
    };
    const unsigned char pixel = 0xFF;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.glyph);
        UFontGlyphDim dim;
        EXPECT_FALSE(dims->Find(c.glyph, dim));
        const UFontGlyphGrids stored =
            UCacheSubSystem::Store(*table, c.glyph, CacheTestGrids(c.width, c.height), &pixel);
        // The grid record is kept whatever the dimension table can hold.
        UFontGlyphGrids found;
        ASSERT_TRUE(UCacheSubSystem::Find(*table, c.glyph, found));
        EXPECT_EQ(found.width, stored.width);
        EXPECT_EQ(dims->Find(c.glyph, dim), c.kept);
        if (c.kept)
        {
            EXPECT_EQ(dim.width, c.width);
            EXPECT_EQ(dim.height, c.height);
        }
    }
    // A glyph stored again gives its new dimension.
    UCacheSubSystem::Store(*table, 7, CacheTestGrids(11, 16), &pixel);
    UFontGlyphDim dim;
    ASSERT_TRUE(dims->Find(7, dim));
    EXPECT_EQ(dim.width, 11);
    EXPECT_EQ(dim.height, 16);
    // A width that no longer fits leaves no stale dimension behind.
    UCacheSubSystem::Store(*table, 7, CacheTestGrids(50000, 16), &pixel);
    EXPECT_FALSE(dims->Find(7, dim));
}

TEST(CacheSubSystem, TablesOfOtherSizesOrWithoutGlyphsKeepNoDimensions)
{
    UCacheSubSystem cache;
    UCacheSubSystem::GlyphTable* small = cache.Table("face.ttf", 12);
    UCacheSubSystem::GlyphTable* large = cache.Table("face.ttf", 24);
    ASSERT_NE(small, large);
    EXPECT_EQ(small->ReserveDims(0), nullptr);
    const UCacheSubSystem::DimArray* dims = large->ReserveDims(10);
    ASSERT_NE(dims, nullptr);
    const unsigned char pixel = 0xFF;
    // A table without a dimension array still keeps its grids.
    UCacheSubSystem::Store(*small, 3, CacheTestGrids(5, 6), &pixel);
    UFontGlyphGrids found;
    EXPECT_TRUE(UCacheSubSystem::Find(*small, 3, found));
    UFontGlyphDim dim;
    EXPECT_FALSE(dims->Find(3, dim));
}
