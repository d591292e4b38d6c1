/*
 * Checks the result classes and the set that owns them. The first tests build each kind of result
 * and ask it through the getters of the base class, where a getter of another kind answers false.
 * The set tests follow pointers from AddResult to their deletion by EraseResult, Clear, a move
 * assignment or the destructor. CountedResult makes those deletions visible by raising a counter
 * that belongs to the test.
 */
#include "CaptureLogOutput.h"
#include "UMeasResult.h"
#include "UMeasResultSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace
{
// Counts its deletions, so that tests see who deleted what.
class CountedResult : public UMeasResultFloat
{
public:
    // Value and unit are fixed because only the meaning matters to the set tests, where FindResult
    // searches by it.
    CountedResult(int meaning, int* deletions) : UMeasResultFloat(1.0f, meaning, 3002), m_pDeletions(deletions) {}
    // Also runs when the set deletes the object through a UMeasResult pointer, since the
    // destructor is virtual.
    ~CountedResult() override { ++*m_pDeletions; }

private:
    // Borrowed, so the counter must outlive the results that point to it, including those still
    // held by a set.
    int* m_pDeletions;
};
} // namespace

TEST(MeasResult, EveryKindAnswersItsDataTypeAndOnlyItsOwnGetter)
{
    const float f[] = {1.0f, 2.0f};
    const int32_t n[] = {3, 4, 5};
    // The order must match the types and meanings tables below, which are read with the same
    // index.
    std::unique_ptr<UMeasResult> results[] = {
        std::make_unique<UMeasResultFloat>(2.5f, 15, 3002),
        std::make_unique<UMeasResultInt>(-4, 16, 13000),
        std::make_unique<UMeasResultFloatArray>(f, 2, 17, 3001),
        std::make_unique<UMeasResultIntArray>(n, 3, 12, 13000),
        std::make_unique<UMeasResultDate>(UDate(2025, 1, 2), 18, 21000),
        std::make_unique<UMeasResultPoint>(int16_t(-3), int16_t(9), 19, 13000),
        std::make_unique<UMeasResultHR>(75, int16_t(2), 21, 11000),
        std::make_unique<UMeasResultUnSignedInt>(7u, 22, 13000),
    };
    const int types[] = {0, 1, 3, 4, 5, 6, 7, 14};
    const int meanings[] = {15, 16, 17, 12, 18, 19, 21, 22};
    for (size_t i = 0; i < std::size(results); ++i)
    {
        const UMeasResult& r = *results[i];
        EXPECT_EQ(r.GetDataType(), types[i]);
        EXPECT_EQ(r.GetValueMeaning(), meanings[i]);
        // These stay unset on purpose: the loop looks at the return values, not at what the
        // getters store.
        float fv;
        int iv;
        uint32_t uv;
        std::vector<float> fa;
        std::vector<int32_t> ia;
        UDate d;
        int16_t x, y, cycle;
        int32_t rate;
        // For one result exactly one of these eight conditions is true, so a getter that answers
        // for a second kind fails here.
        EXPECT_EQ(r.GetFloat(fv), types[i] == 0);
        EXPECT_EQ(r.GetInt(iv), types[i] == 1);
        EXPECT_EQ(r.GetFloatArray(fa), types[i] == 3);
        EXPECT_EQ(r.GetArray(ia), types[i] == 4);
        EXPECT_EQ(r.GetDate(d), types[i] == 5);
        EXPECT_EQ(r.GetPoint(x, y), types[i] == 6);
        EXPECT_EQ(r.GetHRValue(rate, cycle), types[i] == 7);
        EXPECT_EQ(r.GetUnSignedInt(uv), types[i] == 14);
    }
    std::vector<int32_t> ia;
    // Index 3 is the int array and index 6 the heart rate in the list above.
    ASSERT_TRUE(results[3]->GetArray(ia));
    EXPECT_EQ(ia, (std::vector<int32_t>{3, 4, 5}));
    int32_t rate = 0;
    int16_t cycle = 0;
    ASSERT_TRUE(results[6]->GetHRValue(rate, cycle));
    EXPECT_EQ(rate, 75);
    EXPECT_EQ(cycle, 2);
    EXPECT_EQ(results[6]->GetUnitType(), 11000);
}

TEST(MeasResult, ArraysCopyTheirValuesAndRefuseANullArray)
{
    float values[] = {1.0f, 2.0f};
    UMeasResultFloatArray copy(values, 2, 12, 13000);
    // Changing the source after construction would show through if the result had kept the
    // pointer.
    values[0] = 99.0f;
    std::vector<float> out;
    ASSERT_TRUE(copy.GetFloatArray(out));
    EXPECT_EQ(out, (std::vector<float>{1.0f, 2.0f}));

    ScopedCaptureLog capture;
    // The length of 5 is dropped along with the null pointer. The getter still succeeds and
    // returns an empty list, replacing the old 1, and the constructor makes the single report.
    UMeasResultIntArray none(nullptr, 5, 12, 13000);
    std::vector<int32_t> ints{1};
    ASSERT_TRUE(none.GetArray(ints));
    EXPECT_TRUE(ints.empty());
    EXPECT_EQ(capture.AssertCount(), 1);
}

TEST(MeasResultSet, NullResultIsReportedAndNotAppended)
{
    ScopedCaptureLog capture;
    UMeasResultSet set;
    // The set takes over the pointer, so the test deletes nothing.
    set.AddResult(new UMeasResultFloat(1.0f, 15, 3002));
    set.AddResult(nullptr);
    set.AddResult(new UMeasResultFloat(2.0f, 10, 2003));
    EXPECT_EQ(capture.AssertCount("aResult"), 1);
    ASSERT_EQ(set.GetResultCount(), 2);
    // Every reader walks the results without meeting a null.
    for (const UMeasResult* r : set.GetResults())
        ASSERT_NE(r, nullptr);
    // The refused null leaves no gap: the third call fills index 1.
    EXPECT_EQ(set.FindResult(10), set.GetResult(1));
    EXPECT_EQ(set.FindResult(99), nullptr);
}

TEST(MeasResultSet, TheSetOwnsItsResults)
{
    // Declared outside the block so that it can still be read, and still be written by
    // destructors, when the set goes away.
    int deletions = 0;
    {
        UMeasResultSet set;
        auto* a = new CountedResult(15, &deletions);
        auto* b = new CountedResult(10, &deletions);
        auto* c = new CountedResult(15, &deletions);
        set.AddResult(a);
        set.AddResult(b);
        set.AddResult(c);
        // Results a and c share meaning 15, and the first one added is found. Erasing a therefore
        // brings up c.
        EXPECT_EQ(set.FindResult(15), a);

        EXPECT_TRUE(set.EraseResult(a));
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(set.FindResult(15), c);
        EXPECT_EQ(set.GetResultCount(), 2);

        // A result the set does not hold stays with its owner.
        CountedResult outside(15, &deletions);
        // Deleting this one would be fatal, as it lives on the stack. The set has to compare
        // pointers, not meanings, because c has meaning 15 too.
        EXPECT_FALSE(set.EraseResult(&outside));
        EXPECT_FALSE(set.EraseResult(nullptr));
        EXPECT_EQ(deletions, 1);

        {
            ScopedCaptureLog capture;
            // A pointer held twice would be deleted twice, so the second add is reported and
            // ignored.
            set.AddResult(b);
            EXPECT_EQ(capture.AssertCount(), 1);
            EXPECT_EQ(set.GetResultCount(), 2);
        }

        set.Clear();
        // One deletion from EraseResult plus b and c.
        EXPECT_EQ(deletions, 3);
        EXPECT_EQ(set.GetResultCount(), 0);
        // An index past the end gives null.
        EXPECT_EQ(set.GetResult(0), nullptr);

        set.AddResult(new CountedResult(1, &deletions));
        // A move hands over the pointers without deleting, and leaves the source empty so that two
        // sets never own one result.
        UMeasResultSet moved(std::move(set));
        EXPECT_EQ(set.GetResultCount(), 0);
        EXPECT_EQ(moved.GetResultCount(), 1);
        UMeasResultSet target;
        target.AddResult(new CountedResult(2, &deletions));
        // The assignment first has to give up what the target holds: its result with meaning 2 is
        // the fourth deletion.
        target = std::move(moved);
        EXPECT_EQ(deletions, 4);
        EXPECT_EQ(target.GetResultCount(), 1);
        EXPECT_EQ(target.GetResult(0)->GetValueMeaning(), 1);
    }
    // The destructor deleted the last one; the outside one deleted itself.
    EXPECT_EQ(deletions, 6);
}

TEST(MeasResultSet, KeepsOriginatorScanModeAndTemporaryState)
{
    UMeasResultSet set;
    EXPECT_EQ(set.GetOriginatorId(), 0);
    EXPECT_FALSE(set.GetTempResultState());
    // A fresh set has originator 0 and no temporary state, so the values set here differ from the
    // defaults.
    set.SetOriginatorId(static_cast<int16_t>(0x1234));
    set.SetScanMode(7);
    set.SetTempResultState(true);
    EXPECT_EQ(set.GetOriginatorId(), 0x1234);
    EXPECT_EQ(set.GetScanMode(), 7);
    EXPECT_TRUE(set.GetTempResultState());
}
