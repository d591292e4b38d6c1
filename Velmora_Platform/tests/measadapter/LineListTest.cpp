/*
 * Checks the adapter's static functions on line lists, which are flat int16_t arrays of triples
 * x0, x1, y, with counts given in values and not in triples. Results come back as arrays the
 * caller must delete, so Shell and Unite pass them through Take, which copies the values and frees
 * the array. Fixed examples cover the edges of each function. The last test compares
 * GetShellFilledLine with DirectShell, a plain second implementation of the same rule, on
 * repeatable random shapes.
 */
#include "UMeasImgInterfaceImpAdapter.h"

#include "ScopedAssertRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
using Values = std::vector<int16_t>;
using A = UMeasImgInterfaceImpAdapter;

// A handed-out list as values; the array is deleted.
Values Take(int16_t* p_list, int n_count)
{
    // n_count is the number of values, so one segment counts as 3. A null list gives an empty
    // result, whatever the count. The caller's pointer dangles after this call and must not be
    // read or handed in again.
    Values values;
    if (p_list != nullptr)
        values.assign(p_list, p_list + n_count);
    delete[] p_list;
    return values;
}

// Whole rows x0..x1 for every y of y0..y1.
Values Square(int16_t x0, int16_t x1, int16_t y0, int16_t y1)
{
    // Both y bounds are included: Square(3, 6, 3, 6) gives four rows, that is 12 values.
    Values values;
    for (int16_t y = y0; y <= y1; ++y)
        values.insert(values.end(), {x0, x1, y});
    return values;
}

Values Shell(const Values& points, const Values& shell_points)
{
    int16_t* p_out = nullptr;
    int n_out = -1;
    A::GetShellFilledLine(points.data(), static_cast<int>(points.size()), shell_points.data(),
                          static_cast<int>(shell_points.size()), p_out, n_out);
    return Take(p_out, n_out);
}

Values Unite(const Values& a, const Values& b)
{
    int16_t* p_out = nullptr;
    int n_out = -1;
    A::UniteToOneList(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), p_out, n_out);
    // A null array and a zero count must come together. As n_out starts at -1, a call that leaves
    // both outputs untouched fails here instead of passing as an empty result.
    EXPECT_EQ(p_out == nullptr, n_out == 0);
    return Take(p_out, n_out);
}

// The midpoint rule written out directly: per row, the sorted x boundaries of
// both rows' segments; a pair of neighbours is kept when its midpoint lies in
// a segment of exactly one of the two rows.
Values DirectShell(const Values& a, const Values& b)
{
    Values out;
    // One empty list makes the whole result empty; the other shape is not returned as its own
    // shell.
    if (a.empty() || b.empty())
        return out;
    // Relies on rows in ascending y and on whole triples: index 2 is then the smallest y of a list
    // and its last value the largest. The range spans both shapes, so rows that only one of them
    // has are visited too.
    const int y_first = std::min(a[2], b[2]);
    const int y_last = std::max(a[a.size() - 1], b[b.size() - 1]);
    for (int y = y_first; y <= y_last; ++y)
    {
        std::vector<std::pair<int, int>> row_a;
        std::vector<std::pair<int, int>> row_b;
        std::vector<int> xs;
        for (size_t i = 0; i < a.size(); i += 3)
        {
            if (a[i + 2] == y)
            {
                row_a.emplace_back(a[i], a[i + 1]);
                xs.push_back(a[i]);
                xs.push_back(a[i + 1]);
            }
        }
        for (size_t i = 0; i < b.size(); i += 3)
        {
            if (b[i + 2] == y)
            {
                row_b.emplace_back(b[i], b[i + 1]);
                xs.push_back(b[i]);
                xs.push_back(b[i + 1]);
            }
        }
        // Duplicates are kept on purpose. A lone segment {4, 4} gives the neighbours 4 and 4 with
        // midpoint 4, so it comes out as {4, 4, y}; removing equal values would lose it.
        std::sort(xs.begin(), xs.end());
        auto covered = [](const std::vector<std::pair<int, int>>& row, int x) {
            return std::any_of(row.begin(), row.end(), [x](const auto& seg) { return seg.first <= x && x <= seg.second; });
        };
        for (size_t i = 0; i + 1 < xs.size(); ++i)
        {
            // With {0, 10} in one row and {3, 6} in the other, the boundaries 0, 3, 6, 10 have the
            // midpoints 1, 4 and 8. Only 4 lies in both, so 0..3 and 6..10 are kept.
            const int mid = (xs[i] + xs[i + 1]) / 2;
            if (covered(row_a, mid) != covered(row_b, mid))
                out.insert(out.end(), {static_cast<int16_t>(xs[i]), static_cast<int16_t>(xs[i + 1]),
                                       static_cast<int16_t>(y)});
        }
    }
    return out;
}

// A random shape: rows in ascending y (some skipped), each with up to three
// ordered, separate segments; coordinates may be negative.
Values RandomLines(std::mt19937& random)
{
    // These ranges keep x within -30..14 and y within -20..31, so the casts to int16_t below lose
    // nothing. Zero rows are possible, which brings empty lists into the comparison as well.
    std::uniform_int_distribution<int> start_y(-20, 20);
    std::uniform_int_distribution<int> rows(0, 12);
    std::uniform_int_distribution<int> segments(1, 3);
    std::uniform_int_distribution<int> step(0, 6);
    std::uniform_int_distribution<int> skip(0, 4);
    Values values;
    int y = start_y(random);
    const int n_rows = rows(random);
    for (int r = 0; r < n_rows; ++r, ++y)
    {
        // About one row in five is left out. The loop still advances y, so this leaves a gap in
        // the rows.
        if (skip(random) == 0)
            continue;
        int x = -30 + step(random);
        const int n_segments = segments(random);
        for (int s = 0; s < n_segments; ++s)
        {
            const int x0 = x + step(random);
            const int x1 = x0 + step(random);
            values.insert(values.end(), {static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y)});
            // The next segment starts at least one past this end, so segments of a row never share
            // an x. A step of 0 can still make a segment one point wide.
            x = x1 + 1;
        }
    }
    return values;
}
} // namespace

TEST(LineList, PointIsInsideWhenSomeSegmentSpansIt)
{
    // The two segments lie in different rows, 0 and 1, yet both are found: the lookup takes no y
    // and goes by x alone. Both ends of a segment count as inside.
    const Values list = {2, 5, 0, 8, 9, 1};
    struct PointCase
    {
        int16_t x;
        bool bInside;
    };
    for (const PointCase& point_case : {PointCase{1, false}, PointCase{2, true}, PointCase{5, true}, PointCase{6, false},
                                        PointCase{8, true}, PointCase{9, true}, PointCase{10, false}})
        EXPECT_EQ(A::IsPointInLineList(point_case.x, list.data(), 6), point_case.bInside) << point_case.x;
}

TEST(LineList, OnlyWholeTriplesCount)
{
    // Two whole triples and a remainder of 20, 30. The x of 25 would be found if the remainder
    // were read as a segment.
    const Values list = {2, 5, 0, 8, 9, 1, 20, 30};
    EXPECT_FALSE(A::IsPointInLineList(25, list.data(), 8));
    EXPECT_TRUE(A::IsPointInLineList(9, list.data(), 8));
    EXPECT_FALSE(A::IsPointInLineList(3, list.data(), 2));
    EXPECT_FALSE(A::IsPointInLineList(3, list.data(), -3));
    EXPECT_FALSE(A::IsPointInLineList(3, nullptr, 3));

    int16_t* p_out = nullptr;
    int n_out = -1;
    A::GetFilledLineByY(list.data(), 8, 1, p_out, n_out);
    EXPECT_EQ(Take(p_out, n_out), (Values{8, 9, 1}));
    // p_out still holds the address that Take freed, so the null check below also shows that the
    // call resets its outputs when it finds nothing.
    A::GetFilledLineByY(list.data(), 2, 0, p_out, n_out);
    EXPECT_EQ(p_out, nullptr);
    EXPECT_EQ(n_out, 0);

    // The trailing 7 is dropped. In the next line the second list has no whole triple, so it
    // counts as empty and so does the shell.
    EXPECT_EQ(Unite({2, 5, 0, 7}, {}), (Values{2, 5}));
    EXPECT_EQ(Shell({0, 10, 0, 4}, {0, 10}), Values{});
}

TEST(LineList, FilledLineByYGivesTheRowsSegmentsInOrder)
{
    // Row 1 is interrupted by a segment of row 2, so a search that stopped at the first other row
    // would miss {7, 8, 1}.
    const Values list = {0, 3, 1, 5, 9, 1, 2, 4, 2, 7, 8, 1};
    int16_t* p_out = nullptr;
    int n_out = -1;
    A::GetFilledLineByY(list.data(), static_cast<int>(list.size()), 1, p_out, n_out);
    EXPECT_EQ(n_out, 9);
    EXPECT_EQ(Take(p_out, n_out), (Values{0, 3, 1, 5, 9, 1, 7, 8, 1}));

    A::GetFilledLineByY(list.data(), static_cast<int>(list.size()), 3, p_out, n_out);
    EXPECT_EQ(p_out, nullptr);
    EXPECT_EQ(n_out, 0);
    A::GetFilledLineByY(list.data(), 0, 1, p_out, n_out);
    EXPECT_EQ(p_out, nullptr);
    EXPECT_EQ(n_out, 0);
}

TEST(LineList, UsefulPointsAreNeighbourPairsWhoseMidpointOneListCovers)
{
    const Values outer = {0, 10, 4};
    const Values inner = {3, 6, 4};
    const Values xs = {0, 3, 6, 10};
    // The 99 shows that results are appended and the vector is not cleared first. In the call, the
    // first 4 after the x values is their count and the second is the row.
    Values out = {99};
    A::AssembleUsefulPoints(outer.data(), 3, inner.data(), 3, xs.data(), 4, 4, out);
    EXPECT_EQ(out, (Values{99, 0, 3, 4, 6, 10, 4}));

    // The midpoint is truncated toward zero: (-3 + 0) / 2 is -1, inside [-1, 0].
    const Values right = {-1, 0, 0};
    // Rounding down would give -2 instead, which lies outside the segment, and nothing would be
    // kept.
    const Values xs_negative = {-3, 0};
    out.clear();
    A::AssembleUsefulPoints(right.data(), 3, nullptr, 0, xs_negative.data(), 2, 0, out);
    EXPECT_EQ(out, (Values{-3, 0, 0}));

    out.clear();
    // With a count of one x there is no neighbour pair, so nothing is added.
    A::AssembleUsefulPoints(outer.data(), 3, inner.data(), 3, xs.data(), 1, 4, out);
    EXPECT_TRUE(out.empty());
}

TEST(LineList, UniteMergesTheBoundariesAscending)
{
    // Only x values come back, the y of each triple is dropped, and a boundary found in both lists
    // stays twice.
    EXPECT_EQ(Unite({2, 5, 0}, {5, 8, 0}), (Values{2, 5, 5, 8}));
    EXPECT_EQ(Unite({0, 10, 3}, {3, 6, 3}), (Values{0, 3, 6, 10}));
    EXPECT_EQ(Unite({1, 2, 0, 7, 9, 0}, {3, 4, 0}), (Values{1, 2, 3, 4, 7, 9}));
    EXPECT_EQ(Unite({}, {3, 6, 3, 8, 9, 3}), (Values{3, 6, 8, 9}));
    EXPECT_EQ(Unite({3, 6, 3}, {}), (Values{3, 6}));
    EXPECT_EQ(Unite({}, {}), Values{});
}

TEST(LineList, ShellOfTwoSquaresIsTheRingBetweenThem)
{
    const Values outer = Square(0, 10, 0, 10);
    const Values inner = Square(3, 6, 3, 6);
    Values expected;
    for (int16_t y = 0; y <= 10; ++y)
    {
        // Rows 3..6 are cut by the inner square, whose edges 3 and 6 also become edges of the
        // ring. In the other rows the inner square adds no boundaries, so the outer segment stays
        // whole.
        if (y >= 3 && y <= 6)
            expected.insert(expected.end(), {0, 3, y, 6, 10, y});
        else
            expected.insert(expected.end(), {0, 10, y});
    }
    EXPECT_EQ(Shell(outer, inner), expected);
    // The order of the two shapes does not matter.
    EXPECT_EQ(Shell(inner, outer), expected);
}

TEST(LineList, ShellOfEqualShapesOrEmptyListsIsEmpty)
{
    // One recorder watches all three calls: an empty list with a count of 0 is a normal input and
    // must not be reported, unlike a null list with a count.
    ScopedAssertRecorder asserts;
    const Values square = Square(0, 10, 0, 3);
    EXPECT_EQ(Shell(square, square), Values{});
    EXPECT_EQ(Shell(square, {}), Values{});
    EXPECT_EQ(Shell({}, square), Values{});
    EXPECT_EQ(asserts.Count(), 0U);
}

TEST(LineList, ShellOfAMissingListWithACountIsReportedAndEmpty)
{
    const Values square = Square(0, 10, 0, 3);
    struct MissingCase
    {
        const char* szName;
        const int16_t* pPoints;
        int nCount;
        const int16_t* pShellPoints;
        int nShellCount;
    };
    const MissingCase cases[] = {{"first missing", nullptr, 12, square.data(), 12},
                                 {"second missing", square.data(), 12, nullptr, 6},
                                 {"both missing", nullptr, 3, nullptr, 3}};
    for (const MissingCase& missing : cases)
    {
        SCOPED_TRACE(missing.szName);
        ScopedAssertRecorder asserts;
        // p_out starts at a real address, so finding null afterwards proves that the call wrote
        // it.
        int16_t sentinel[1] = {};
        int16_t* p_out = sentinel;
        int n_out = -1;
        A::GetShellFilledLine(missing.pPoints, missing.nCount, missing.pShellPoints, missing.nShellCount, p_out,
                              n_out);
        EXPECT_EQ(p_out, nullptr);
        EXPECT_EQ(n_out, 0);
        // A single condition covers both lists, so even the case with both missing gives one
        // report.
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"p_points != NULL && p_shell_points != NULL"});
    }
}

TEST(LineList, ShellOfRandomShapesFollowsTheMidpointRule)
{
    // The fixed seed makes each run draw the same shapes, so a failing round can be reproduced.
    std::mt19937 random(133);
    int n_non_empty = 0;
    for (int round = 0; round < 500; ++round)
    {
        const Values a = RandomLines(random);
        const Values b = RandomLines(random);
        const Values expected = DirectShell(a, b);
        n_non_empty += expected.empty() ? 0 : 1;
        ASSERT_EQ(Shell(a, b), expected) << "round " << round;
    }
    // The shapes must overlap often enough for the comparison to mean something.
    EXPECT_GT(n_non_empty, 250);
}
