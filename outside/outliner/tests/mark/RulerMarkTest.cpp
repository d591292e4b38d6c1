// The ruler marks: eight distinct shapes of size 3, nothing else.

#include "URulerMarkLib.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Cuts the dots out of a mark: the first value is their number n, and n coordinate pairs start at
// index 8. With 17 dots, indices 8 to 41 are copied. The mark must not be null.
std::vector<short> Dots(const short* p_mark)
{
    return std::vector<short>(p_mark + 8, p_mark + 8 + 2 * p_mark[0]);
}

TEST(RulerMarkTest, ShapesZeroToSevenOfSizeThreeAreDistinctDotPatterns)
{
    std::set<std::vector<short>> seen;
    for (int n_shape = 0; n_shape < 8; ++n_shape)
    {
        const short* p_mark = URulerMarkLib::GetRulerMark(n_shape, 3);
        ASSERT_NE(p_mark, nullptr) << n_shape;
        EXPECT_GT(p_mark[0], 4) << n_shape;
        EXPECT_EQ(p_mark[1], 1);
        EXPECT_EQ(URulerMarkLib::Width(p_mark), 9);
        EXPECT_EQ(URulerMarkLib::Height(p_mark), 9);
        const std::vector<short> dots = Dots(p_mark);
        for (size_t i = 0; i < dots.size(); ++i)
        {
            EXPECT_GE(dots[i], 0);
            EXPECT_LT(dots[i], 9);
        }
        // Insert reports false when the same list of dots is already in the set, so one pass
        // compares each shape with all before it.
        EXPECT_TRUE(seen.insert(dots).second) << "shape " << n_shape << " repeats another";
        // A second request gives the same address, so the mark is not built anew for each call.
        EXPECT_EQ(URulerMarkLib::GetRulerMark(n_shape, 3), p_mark);
    }
}

TEST(RulerMarkTest, OtherShapesAndSizesHaveNoMark)
{
    // The pairs lie just outside the valid range on both sides, -1 and 8 for the shape, 2 and 4
    // for the size, and further out.
    const int cases[][2] = {{-1, 3}, {8, 3}, {100, 3}, {0, 2}, {0, 4}, {3, 0}, {7, -3}};
    for (const auto& c : cases)
        EXPECT_EQ(URulerMarkLib::GetRulerMark(c[0], c[1]), nullptr) << c[0] << "/" << c[1];
    EXPECT_EQ(URulerMarkLib::Width(nullptr), 0);
}

TEST(RulerMarkTest, ThePlusMarkHasItsCentreRowAndColumn)
{
    const std::vector<short> dots = Dots(URulerMarkLib::GetRulerMark(0, 3));
    std::set<std::pair<short, short>> points;
    for (size_t i = 0; i + 1 < dots.size(); i += 2)
        points.insert({dots[i], dots[i + 1]});
    // The row and the column have 9 dots each and share (4, 4): 9 + 9 - 1 = 17.
    EXPECT_EQ(points.size(), 17u);
    for (short k = 0; k < 9; ++k)
    {
        EXPECT_TRUE(points.count({4, k})) << k;
        EXPECT_TRUE(points.count({k, 4})) << k;
    }
}
} // namespace
