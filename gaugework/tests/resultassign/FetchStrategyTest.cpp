// Mapping the records of a controller onto the results of a target op over
// a fresh working database: first valid record per item, kinds 4 and 143,
// the left-ventricle rule, unit categories, the store's next free index and
// the placeholder when there is no store.

#include "StepControllerHarness.h"
#include "UCompositeItemFetchStrategy.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"
#include "USingleItemFetchStrategy.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace meas_test;

namespace
{
// Feeds hand-made records through the fetch strategies and checks what comes out for a source op
// and a target op. Record() writes op 165001, unit 3001 and sequence 3 whatever the item, and
// Fetch() runs them through a single-item strategy on the fixture's controller. The target's ids
// come from definition rows loaded once per suite, the new sequence index from the harness's
// store. The controller is made after the harness is up and freed before it goes down.
class FetchStrategyTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/resultassign-items.sql"));
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        // Stays on op 165001 and without records, even where a case fetches from another op;
        // source op and records are handed to the strategy separately.
        m_pController = std::make_unique<UMeasStepController>(nullptr, 7, 165001, "", 0, nullptr, nullptr, true,
                                                              static_cast<CALCITEMMEASMETHOD>(1));
    }
    void TearDown() override
    {
        m_pController.reset();
        StepControllerHarness::TearDown();
    }

    static UBaseMeasOpDef* Op(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id); }

    static UUnivMeasData Record(int32_t n_item, float f_value, bool b_valid = true)
    {
        UUnivMeasData data;
        data.m_nOpId = 165001;
        data.m_nItemId = n_item;
        // Index 3 is one that no test expects in a result, so an index left over from the source
        // record would be noticed.
        data.m_nMeasSequence = 3;
        data.m_bValid = b_valid;
        UResultDataItem value;
        value.m_nUnit = 3001;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        return data;
    }

    // The default of -4 is the placeholder index. It is negative, so it cannot be confused with
    // the indices 0 and 2 that the store yields in these tests.
    std::vector<UUnivMeasData> Fetch(int32_t n_src, int32_t n_dst, std::vector<UUnivMeasData> vec_records,
                                     int32_t n_seq = -4)
    {
        USingleItemFetchStrategy fetch(m_pController.get(), Op(n_src), Op(n_dst), n_seq);
        std::vector<UUnivMeasData> vec_matched;
        fetch.Fetch(vec_records, vec_matched);
        return vec_matched;
    }

    std::unique_ptr<UMeasStepController> m_pController;
};

TEST_F(FetchStrategyTest, FirstValidRecordMovesToTheTargetItem)
{
    // The invalid 1.0 is passed over, 2.0 is taken, and 3.0 is dropped because its item already
    // has a match.
    const std::vector<UUnivMeasData> vec_matched =
        Fetch(165001, 165002, {Record(165101, 1.0f, false), Record(165101, 2.0f), Record(165101, 3.0f)});
    ASSERT_EQ(vec_matched.size(), 1u);
    const UUnivMeasData& data = vec_matched[0];
    EXPECT_EQ(data.m_nOpId, 165002);
    EXPECT_EQ(data.m_nItemId, 165102);
    // Record() sets no item parameter, so the 2 belongs to the target.
    EXPECT_EQ(data.m_nItemParam, 2);
    // The store is empty, so counting starts at 0 and the record's own index 3 is replaced.
    EXPECT_EQ(data.m_nMeasSequence, 0);
    ASSERT_EQ(data.m_vecData.size(), 1u);
    EXPECT_FLOAT_EQ(data.m_vecData[0].m_value.fValue, 2.0f);
}

TEST_F(FetchStrategyTest, SequenceIndexIsTheStoresNextFreeOne)
{
    // Indices 0 and 1 of the target item are occupied, which makes 2 the next free one.
    StoreValue(165102, "", 0, 4.0f);
    StoreValue(165102, "", 1, 5.0f);
    const std::vector<UUnivMeasData> vec_matched = Fetch(165001, 165002, {Record(165101, 2.0f)});
    ASSERT_EQ(vec_matched.size(), 1u);
    EXPECT_EQ(vec_matched[0].m_nMeasSequence, 2);
}

TEST_F(FetchStrategyTest, WithoutStoreThePlaceholderStays)
{
    // Registering none frees the harness's store.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    // The store has just been freed, so the harness's pointer to it must not be used again.
    m_pDb = nullptr;
    // Drops earlier reports, so the single report counted below belongs to the fetch.
    m_pAsserts->Clear();
    const std::vector<UUnivMeasData> vec_matched = Fetch(165001, 165002, {Record(165101, 2.0f)}, -4);
    ASSERT_EQ(vec_matched.size(), 1u);
    EXPECT_EQ(vec_matched[0].m_nMeasSequence, -4);
    ASSERT_EQ(m_pAsserts->Count(), 1u);
    EXPECT_EQ(m_pAsserts->Reported()[0], "p_DB");
}

TEST_F(FetchStrategyTest, KindsAndUnitsDecideWhatIsTaken)
{
    struct Case
    {
        int32_t nSrc;
        int32_t nSrcItem;
        int32_t nDst;
        int32_t nDstItem;
        const char* szWhy;
    };
    // A target item of -1 means that no match is expected. Kinds 4 and 143 are tried in both
    // directions because the rule has to hold either way, while 90 and 91 show that differing
    // kinds normally do not match.
    const Case cases[] = {
        {165003, 165103, 165004, 165104, "area kind 4 onto kind 143"},
        {165004, 165104, 165003, 165103, "kind 143 onto kind 4"},
        {165001, 165101, 165008, 165108, "distance onto a left-ventricle op's kind 0"},
        {165010, 165110, 165011, -1, "kinds 90 and 91 differ"},
        {165001, 165101, 165003, -1, "distance against area"},
        {165001, 165101, 165005, 165105, "same kind and unit"},
    };
    for (const Case& c : cases)
    {
        // The record carries unit 3001 even for the area items, and distance onto area still
        // fails, so the record's unit alone cannot be what decides.
        const std::vector<UUnivMeasData> vec_matched = Fetch(c.nSrc, c.nDst, {Record(c.nSrcItem, 1.5f)});
        if (c.nDstItem < 0)
        {
            EXPECT_TRUE(vec_matched.empty()) << c.szWhy;
        }
        else
        {
            ASSERT_EQ(vec_matched.size(), 1u) << c.szWhy;
            EXPECT_EQ(vec_matched[0].m_nItemId, c.nDstItem) << c.szWhy;
            EXPECT_EQ(vec_matched[0].m_nOpId, c.nDst) << c.szWhy;
        }
    }
}

TEST_F(FetchStrategyTest, CompositeFetchMatchesNothing)
{
    // MatchHelperTest accepts the same two calculation ops as a pair, yet this strategy hands over
    // no record for them, even a valid one.
    UCompositeItemFetchStrategy fetch(m_pController.get(), Op(165950), Op(165951), -2);
    std::vector<UUnivMeasData> vec_records = {Record(165101, 1.0f)};
    std::vector<UUnivMeasData> vec_matched;
    fetch.Fetch(vec_records, vec_matched);
    EXPECT_TRUE(vec_matched.empty());
}
} // namespace
