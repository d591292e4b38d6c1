// The result index indicator: free, available and next indices of an item's
// ring of results, recording and removing indices, resizing and the preset
// size.

#include "SavedTimesAccessor.h"
#include "ScopedAssertRecorder.h"
#include "UIndexIndicator.h"
#include "UMeasPresetInfoAccessor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{

// The accessor manager is shared through Instance(), so an accessor left registered by one test
// would change the size that the next test's indicators start with. Clearing it before and after
// keeps the tests independent.
class IndexIndicatorTest : public ::testing::Test
{
protected:
    void SetUp() override { UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr); }
    void TearDown() override { UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr); }

    // An indicator of the size with the indices recorded in the order given.
    static UIndexIndicator Made(int16_t n_size, std::initializer_list<int> indices)
    {
        // The constructor takes its size from the preset; ChangeSize then replaces it, so the
        // tests built on this helper don't depend on the preset.
        UIndexIndicator indicator;
        indicator.ChangeSize(n_size);
        // EXPECT and not ASSERT: gtest's fatal macros return without a value, which a function
        // returning an indicator can't do.
        for (int n : indices)
            EXPECT_TRUE(indicator.AddElement(n)) << n;
        return indicator;
    }

    static std::vector<int> Recorded(const UIndexIndicator& indicator)
    {
        // Reads only the first m_nCount slots, oldest first and latest last; what the slots behind
        // them hold is ignored.
        return std::vector<int>(indicator.m_aIndex, indicator.m_aIndex + indicator.m_nCount);
    }
};
} // namespace

TEST_F(IndexIndicatorTest, NewIndicatorTakesThePresetSizeAndRecordsNothing)
{
    {
        const UIndexIndicator indicator; // no host accessor: the preset's default
        EXPECT_EQ(indicator.m_nSize, 6);
        EXPECT_EQ(indicator.m_nCount, 0);
        // Walks the whole array, not just the recorded part, so the unused slots must be zero as
        // well.
        for (int16_t n : indicator.m_aIndex)
            ASSERT_EQ(n, 0);
        EXPECT_EQ(indicator.GetLatestIndex(), -1);
        EXPECT_EQ(indicator.GetFreeIndex(), 0);
    }
    // A preset up to 200 is taken as it is. 201 is the first one cut to 200, and it leaves one
    // assertion report.
    const struct
    {
        int16_t preset;
        int16_t size;
        size_t reports;
    } cases[] = {{1, 1, 0}, {12, 12, 0}, {200, 200, 0}, {201, 200, 1}, {250, 200, 1}};
    for (const auto& c : cases)
    {
        // The preset is read during construction, so the accessor has to be registered before the
        // indicator is made.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new SavedTimesAccessor(c.preset));
        ScopedAssertRecorder asserts;
        const UIndexIndicator indicator;
        EXPECT_EQ(indicator.m_nSize, c.size) << c.preset;
        // Fatal on purpose: Reported()[0] below may only be read when a report exists.
        ASSERT_EQ(asserts.Count(), c.reports) << c.preset;
        if (c.reports != 0)
        {
            EXPECT_EQ(asserts.Reported()[0], "m_nSize <= MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES");
        }
    }
}

TEST_F(IndexIndicatorTest, IndicesForTheNextResult)
{
    // The free index is the lowest unrecorded one, or -1 when full; the available one falls back
    // to the oldest entry. The next from the maximum is the largest plus one while that fits: {0,
    // 3} of size 6 gives free 1 but next 4. With {4, 5, 0} the largest has no successor, so the
    // answer is the free index 1.
    const struct
    {
        int16_t size;
        std::initializer_list<int> recorded;
        int16_t free;
        int16_t available;
        int16_t next_from_max;
        int16_t latest;
    } cases[] = {
        {6, {}, 0, 0, 0, -1},
        {6, {2, 0, 1, 3, 4, 5}, -1, 2, 2, 5}, // full: the oldest is reused
        {6, {0, 3}, 1, 1, 4, 3},
        {6, {5}, 0, 0, 0, 5}, // the largest is the last index: the first free one
        {6, {4, 5, 0}, 1, 1, 1, 0},
        {6, {1, 2, 3, 4, 5}, 0, 0, 0, 5},
        {3, {2, 0, 1}, -1, 2, 2, 1},
        {1, {0}, -1, 0, 0, 0},
        {1, {}, 0, 0, 0, -1},
    };
    for (const auto& c : cases)
    {
        const UIndexIndicator indicator = Made(c.size, c.recorded);
        const std::string label = "size " + std::to_string(c.size) + ", " + std::to_string(c.recorded.size()) +
                                  " recorded";
        EXPECT_EQ(indicator.GetFreeIndex(), c.free) << label;
        EXPECT_EQ(indicator.GetAvailableIndex(), c.available) << label;
        EXPECT_EQ(indicator.GetNextIndexFromCurMax(), c.next_from_max) << label;
        EXPECT_EQ(indicator.GetLatestIndex(), c.latest) << label;
    }
    // With no room at all nothing can be chosen.
    const UIndexIndicator none = Made(0, {});
    // Size 0 counts as full but has no oldest entry to reuse, so the fallback gives -1 too.
    EXPECT_EQ(none.GetFreeIndex(), -1);
    EXPECT_EQ(none.GetAvailableIndex(), -1);
    EXPECT_EQ(none.GetNextIndexFromCurMax(), -1);
}

TEST_F(IndexIndicatorTest, AddingRecordsInRangeIndicesAsTheLatest)
{
    UIndexIndicator indicator = Made(6, {0, 1, 2});
    // Index 1 moves from the middle to the end and the count stays 3, so 3 is still the lowest
    // free index.
    EXPECT_TRUE(indicator.AddElement(1)); // already there: becomes the latest
    EXPECT_EQ(Recorded(indicator), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(indicator.GetLatestIndex(), 1);
    EXPECT_EQ(indicator.GetAvailableIndex(), 3);

    // Valid indices run from 0 to size - 1, which makes 6 the first one too large. The last two
    // values lie just outside the range of int16_t.
    for (int n_bad : {-1, 6, 7, 200, 32768, -32769})
    {
        EXPECT_FALSE(indicator.AddElement(n_bad)) << n_bad;
    }
    EXPECT_EQ(Recorded(indicator), (std::vector<int>{0, 2, 1}));

    // A ring of results: once every index is used the oldest comes round.
    UIndexIndicator ring = Made(3, {});
    std::vector<int> chosen;
    // Rounds one to three take the free indices 0, 1 and 2. In round four the ring is full, so the
    // oldest, 0, is chosen; adding it again leaves {1, 2, 0}, which makes 1 the next choice.
    for (int i = 0; i < 7; ++i)
    {
        const int16_t n = ring.GetAvailableIndex();
        chosen.push_back(n);
        ASSERT_TRUE(ring.AddElement(n));
    }
    EXPECT_EQ(chosen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(ring.m_nCount, 3);
}

TEST_F(IndexIndicatorTest, DeletingTheOldestOrAGivenIndexKeepsTheOthersInOrder)
{
    UIndexIndicator indicator = Made(6, {4, 1, 3, 0});
    // The argument is an index value, not a position: 3 sits at position 2 here.
    EXPECT_EQ(indicator.DeleteElement(3), 3);
    EXPECT_EQ(Recorded(indicator), (std::vector<int>{4, 1, 0}));
    EXPECT_EQ(indicator.DeleteElement(3), -1); // no longer recorded
    EXPECT_EQ(indicator.DeleteElement(5), -1);
    // An explicit -1 removes nothing, unlike the call without an argument, which removes the
    // oldest.
    EXPECT_EQ(indicator.DeleteElement(-1), -1);
    EXPECT_EQ(Recorded(indicator), (std::vector<int>{4, 1, 0}));
    EXPECT_EQ(indicator.DeleteElement(), 4);
    EXPECT_EQ(Recorded(indicator), (std::vector<int>{1, 0}));
    // 0 is a successful answer here, so a caller has to compare the result with -1 and not test it
    // for zero.
    EXPECT_EQ(indicator.DeleteElement(0), 0);
    EXPECT_EQ(indicator.DeleteElement(), 1);
    EXPECT_EQ(indicator.m_nCount, 0);
    EXPECT_EQ(indicator.DeleteElement(), -1);
    EXPECT_EQ(indicator.GetLatestIndex(), -1);
}

TEST_F(IndexIndicatorTest, ResizingDropsTheOldestAndIsLimited)
{
    // Entries are dropped by age, not by value: size 3 keeps 4 although its valid indices end at
    // 2, and size 2 keeps the newest two, {1, 3}.
    const struct
    {
        int16_t new_size;
        std::vector<int> kept;
        size_t reports;
        int16_t size;
    } cases[] = {
        {2, {1, 3}, 0, 2},       {3, {4, 1, 3}, 0, 3}, {10, {4, 1, 3}, 0, 10}, {0, {}, 0, 0},
        {250, {4, 1, 3}, 1, 200}, {200, {4, 1, 3}, 0, 200},
    };
    for (const auto& c : cases)
    {
        UIndexIndicator indicator = Made(6, {4, 1, 3});
        ScopedAssertRecorder asserts;
        indicator.ChangeSize(c.new_size);
        EXPECT_EQ(indicator.m_nSize, c.size) << c.new_size;
        EXPECT_EQ(Recorded(indicator), c.kept) << c.new_size;
        ASSERT_EQ(asserts.Count(), c.reports) << c.new_size;
        if (c.reports != 0)
        {
            EXPECT_EQ(asserts.Reported()[0], "nNewSize <= MAX_NUM_OF_MEAS_VALUE_SAVED_TIMES");
        }
    }
    // Kept entries beyond the new size stay recorded, and recording another
    // index still holds at most the size.
    UIndexIndicator indicator = Made(6, {4, 1, 3});
    indicator.ChangeSize(2);
    // {1, 3} already fills size 2 and 3 has no successor within it, so the oldest entry, 1, comes
    // back even though 0 is not recorded.
    EXPECT_EQ(indicator.GetNextIndexFromCurMax(), 1);
    EXPECT_TRUE(indicator.AddElement(0));
    EXPECT_EQ(Recorded(indicator), (std::vector<int>{3, 0}));

    // The full capacity holds every index.
    UIndexIndicator full = Made(200, {});
    // Recording downwards makes the oldest entry the highest index, so reusing the oldest (199)
    // can't be confused with reusing the lowest (0).
    for (int i = 199; i >= 0; --i)
        ASSERT_TRUE(full.AddElement(i));
    EXPECT_EQ(full.m_nCount, 200);
    EXPECT_EQ(full.GetFreeIndex(), -1);
    EXPECT_EQ(full.GetAvailableIndex(), 199);
    EXPECT_EQ(full.GetLatestIndex(), 0);
}

TEST_F(IndexIndicatorTest, CopiesCarryTheWholeRecord)
{
    UIndexIndicator original = Made(5, {3, 0, 4});
    // Starts with the preset's size 6, so the 5 found after the assignment must have come from the
    // original.
    UIndexIndicator copy;
    copy = original;
    EXPECT_EQ(copy.m_nSize, 5);
    EXPECT_EQ(Recorded(copy), (std::vector<int>{3, 0, 4}));
    // Removing 3 from the original must not reach the copy: the two share no index storage.
    original.DeleteElement();
    EXPECT_EQ(Recorded(copy), (std::vector<int>{3, 0, 4}));
    UIndexIndicator moved = std::move(copy);
    EXPECT_EQ(Recorded(moved), (std::vector<int>{3, 0, 4}));
}
