#include "USet.h"

#include "CaptureLogOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<int> Elems(const USet& s)
{
    std::vector<int> out;
    for (int i = 0; i < s.GetSetSize(); ++i)
        out.push_back(s.GetElem(i));
    return out;
}

void Fill(USet& s, const std::vector<int>& ids)
{
    for (int v : ids)
        ASSERT_TRUE(s.AddElem(v)) << v;
}
} // namespace

TEST(USetTest, AddElemRefusesDuplicatesSilentlyAndAFullSetWithAReport)
{
    ScopedCaptureLog log;
    USet s(3);
    Fill(s, {1, 2, 3});
    EXPECT_FALSE(s.AddElem(2));
    EXPECT_EQ(log.AssertCount(), 0);
    EXPECT_FALSE(s.AddElem(4));
    EXPECT_EQ(log.AssertCount("false"), 1);
    EXPECT_EQ(Elems(s), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(s.HasElem(4));
}

TEST(USetTest, DefaultCapacityIsTwenty)
{
    ScopedCaptureLog log;
    USet s;
    for (int v = 0; v < 20; ++v)
        EXPECT_TRUE(s.AddElem(v * 7));
    EXPECT_FALSE(s.AddElem(1000));
    EXPECT_EQ(s.GetSetSize(), 20);
    EXPECT_EQ(log.AssertCount("false"), 1);
}

TEST(USetTest, RemoveElemClosesTheGapInOrder)
{
    USet s(8);
    Fill(s, {4, 1, 9, 2});
    EXPECT_TRUE(s.RemoveElem(1));
    EXPECT_FALSE(s.RemoveElem(1));
    EXPECT_EQ(Elems(s), (std::vector<int>{4, 9, 2}));
    EXPECT_TRUE(s.RemoveElem(2));
    EXPECT_TRUE(s.RemoveElem(4));
    EXPECT_EQ(Elems(s), (std::vector<int>{9}));
    // The freed room is usable again.
    Fill(s, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(s.GetSetSize(), 8);
    s.Clear();
    EXPECT_EQ(s.GetSetSize(), 0);
    EXPECT_FALSE(s.HasElem(9));
}

TEST(USetTest, AddArrayStopsAtTheFirstIdAlreadyPresent)
{
    const struct
    {
        const char* name;
        std::vector<int> before;
        std::vector<int> added;
        int capacity;
        bool result;
        std::vector<int> after;
        int reports;
    } cases[] = {
        {"all new", {5}, {1, 2, 3}, 8, true, {5, 1, 2, 3}, 0},
        {"stops at duplicate", {5}, {1, 2, 5, 6}, 8, false, {5, 1, 2}, 0},
        {"duplicate inside the array", {}, {1, 2, 1, 3}, 8, false, {1, 2}, 0},
        {"full set", {5}, {1, 2, 3}, 3, false, {5, 1, 2}, 1},
        {"empty array", {5}, {}, 3, true, {5}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedCaptureLog log;
        USet plain(c.capacity);
        Fill(plain, c.before);
        EXPECT_EQ(plain.AddArray(c.added.data(), static_cast<int>(c.added.size())), c.result);
        EXPECT_EQ(Elems(plain), c.after);

        // The count-prefixed form reads its count from element 0.
        USet prefixed(c.capacity);
        Fill(prefixed, c.before);
        std::vector<int> withCount{static_cast<int>(c.added.size())};
        withCount.insert(withCount.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(prefixed.AddArray(withCount.data()), c.result);
        EXPECT_EQ(Elems(prefixed), c.after);
        EXPECT_EQ(log.AssertCount("false"), 2 * c.reports);
    }
}

TEST(USetTest, GetDataFromSetWritesTheSizeAndCutsToTheRoomGiven)
{
    const struct
    {
        int maxCount;
        std::vector<int> written; // the whole array the caller gave, sentinel -1 where untouched
        int reports;
    } cases[] = {
        {5, {3, 10, 20, 30, -1, -1}, 0},
        {4, {3, 10, 20, 30, -1}, 0},
        {3, {3, 10, 20, 30}, 1}, // a full array may have been too small
        {2, {3, 10, 20}, 1},
        {0, {3}, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.maxCount);
        ScopedCaptureLog log;
        USet s(4);
        Fill(s, {10, 20, 30});
        std::vector<int> out(c.maxCount + 1, -1);
        s.GetDataFromSet(out.data(), c.maxCount);
        EXPECT_EQ(out, c.written);
        EXPECT_EQ(log.AssertCount("m_nSize<n_max_arr_size"), c.reports);
    }
}

TEST(USetTest, JoinSetMovesSharedElementsToTheEndWhenAllFit)
{
    const struct
    {
        int capacity;
        std::vector<int> mine;
        std::vector<int> other;
        std::vector<int> after;
    } cases[] = {
        {5, {1, 2, 3}, {2, 9}, {1, 3, 2, 9}},
        {3, {1, 2, 3}, {2, 9}, {1, 3}}, // no room: the shared element is only removed
        {4, {1, 2, 3}, {}, {1, 2, 3}},
        {4, {}, {7, 8}, {7, 8}},
        {4, {1, 2}, {2, 1}, {2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.mine) + " join " + ::testing::PrintToString(c.other));
        USet mine(c.capacity);
        Fill(mine, c.mine);
        USet other(8);
        Fill(other, c.other);
        EXPECT_FALSE(mine.JoinSet(other));
        EXPECT_EQ(Elems(mine), c.after);
        EXPECT_EQ(Elems(other), c.other);
    }
}

TEST(USetTest, JoiningASetIntoItselfLeavesItAsItWas)
{
    USet s(4);
    Fill(s, {3, 1, 2});
    EXPECT_FALSE(s.JoinSet(s));
    EXPECT_EQ(Elems(s), (std::vector<int>{3, 1, 2}));
}

TEST(USetTest, BadArgumentsAreReportedAndChangeNothing)
{
    ScopedCaptureLog log;
    USet negative(-4);
    EXPECT_EQ(negative.GetCapacity(), 0);
    EXPECT_FALSE(negative.AddElem(1));

    USet s(4);
    Fill(s, {1});
    EXPECT_FALSE(s.AddArray(nullptr, 2));
    EXPECT_FALSE(s.AddArray(nullptr));
    const int ids[] = {5, 6};
    EXPECT_FALSE(s.AddArray(ids, -1));
    EXPECT_EQ(s.GetElem(1), 0);
    EXPECT_EQ(s.GetElem(-1), 0);
    s.GetDataFromSet(nullptr, 3);
    EXPECT_EQ(Elems(s), (std::vector<int>{1}));
    EXPECT_EQ(log.AssertCount(), 8);
}
