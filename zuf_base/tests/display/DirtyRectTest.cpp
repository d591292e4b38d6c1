/*
 * Checks the helpers that gather changed areas into one rectangle and test it for points, cover
 * and emptiness. Clearing makes an inverted rectangle, which the first merge replaces and later
 * merges widen.
 */
#include "DXDirtyRect.h"

#include <gtest/gtest.h>

namespace
{
TEST(DirtyRect, ClearedRectangleIsEmptyAndTakesWhatIsMergedIn)
{
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(DXClearDirtyRect(&r), 0);
    // Low edges start high and high edges at 0, so merging by minimum and maximum yields the added
    // rectangle: min(32767, 5) = 5, max(0, 9) = 9.
    EXPECT_EQ(r.left, 32767);
    EXPECT_EQ(r.top, 32767);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
    EXPECT_FALSE(DXIsRectDirty(&r));

    const RECT add{5, 6, 9, 8};
    DXMergeDirtyRect(&r, &add);
    EXPECT_TRUE(DXIsRectDirty(&r));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 9);
    EXPECT_EQ(r.bottom, 8);

    const RECT more{2, 7, 6, 12};
    DXMergeDirtyRect(&r, &more);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 9);
    EXPECT_EQ(r.bottom, 12);
}

TEST(DirtyRect, PointTestIncludesEveryEdge)
{
    // Right and bottom belong to the rectangle here: 30,40 is inside, 31,40 is not.
    const RECT r{10, 20, 30, 40};
    struct Case
    {
        int x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {30, 40, true}, {30, 20, true}, {9, 20, false},
                 {10, 41, false}, {31, 40, false}, {20, 19, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DXIsPointInRect(c.x, c.y, &r), c.inside) << c.x << "," << c.y;
}

TEST(DirtyRect, CoverAndDirtyTests)
{
    const RECT outer{0, 0, 10, 10};
    // A rectangle without width, such as 3 to 3, is covered but not dirty.
    struct Case
    {
        RECT inner;
        bool covered;
        bool dirty;
    } cases[] = {
        {{0, 0, 10, 10}, true, true}, {{2, 3, 4, 5}, true, true},  {{-1, 0, 5, 5}, false, true},
        {{0, 0, 11, 5}, false, true}, {{3, 3, 3, 5}, true, false}, {{4, 5, 6, 5}, true, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DXIsRectCover(&outer, &c.inner), c.covered);
        EXPECT_EQ(DXIsRectDirty(&c.inner), c.dirty);
    }
}
} // namespace
