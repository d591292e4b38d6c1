// The QA channel table: sequences of requests against one table, each with
// the answer it must give, and which holders a claim deleted.

#include "AurelQAHarness.h"

#include "UMeasAurelMSCQAChanTable.h"
#include "UMeasStepController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace meas_test;
namespace ids = meas_test::qa_ids;

namespace
{
// A step controller of the tree that holds channels; notes its deletion.
class ChanHolder : public UMeasStepController
{
public:
    // Holders are built with only the parent and item that vary; p_deleted is kept as a bare
    // pointer, so the set must outlive each holder.
    ChanHolder(UObject* p_parent, int32_t n_item, std::string str_name, std::set<std::string>* p_deleted)
        : UMeasStepController(p_parent, 0, n_item, "", 0, nullptr, nullptr, false,
                              static_cast<CALCITEMMEASMETHOD>(1)),
          m_strName(std::move(str_name)), m_pDeleted(p_deleted)
    {
    }
    // Runs whoever deletes the holder, so an eviction made inside the table is seen by the test
    // without any call back from the table.
    ~ChanHolder() override { m_pDeleted->insert(m_strName); }

private:
    std::string m_strName;
    std::set<std::string>* m_pDeleted;
};

// 'A' AllocChan (item) -> channel; 'U' UseChan (item, channel, holder) ->
// 1/0; 'R' ReleaseChan -> 1/0; 'X' ResetChanTable (answer unused).
struct ChanStep
{
    char cOp;
    int32_t nItem;
    // One-based channel number; 'A' and 'X' rows put 0 here because neither request reads it.
    int32_t nChan;
    // Within one case the same name stands for the same controller pointer, which is how a row
    // says "the same holder again" or "another holder".
    const char* szHolder;
    // Compared after every step, 'X' included, so an 'X' row has to list 0.
    int32_t nAnswer;
};

struct ChanCase
{
    const char* szName;
    std::vector<ChanStep> vecSteps;
    // Names of the holders a claim has deleted by the end of the sequence; holders still alive
    // then must not appear here.
    std::set<std::string> setDeleted;
    // Reported asserts summed over the whole sequence, not per step: the four out-of-range
    // requests of one case add up to 8.
    size_t nAsserts;
};

// An item id outside the table's groups: AllocChan answers -1 for it, and claims and releases
// answer 0.
constexpr int32_t kNoGroupItem = 160100;

// The list is a local static, built on the first call, so it does not depend on the order in which
// globals are initialised.
const std::vector<ChanCase>& ChanCases()
{
    // Two traces. Region 2 holds channel 1, so region 1 is offered 2; its claim on 1 is refused
    // with 0 and "r2" survives, whereas in the opposite order both regions share channel 1. With
    // h1 to h8 on channels 1 to 8, AllocChan still answers 1 and deletes nobody; only the claim by
    // "new" deletes h1, and the next answer is 2.
    static const std::vector<ChanCase> s_cases{
        {"ThreeDistancesInARowTakeOneTwoThree",
         {{'A', ids::kAutoDist, 0, "", 1},
          {'U', ids::kAutoDist, 1, "a", 1},
          {'A', ids::kAutoDist, 0, "", 2},
          {'U', ids::kAutoDist, 2, "b", 1},
          {'A', ids::kAutoDist, 0, "", 3}},
         {},
         0},
        {"AReleasedChannelIsTheFirstCandidate",
         {{'U', ids::kDensity, 1, "a", 1},
          {'U', ids::kDensity, 2, "b", 1},
          {'R', ids::kDensity, 2, "b", 1},
          {'A', ids::kDensity, 0, "", 2}},
         {},
         0},
        {"SecondRegionJoinsTheFirstAndARatioTakesTheNext",
         {{'A', ids::kRegion1, 0, "", 1},
          {'U', ids::kRegion1, 1, "r1", 1},
          {'A', ids::kRegion2, 0, "", 1},
          {'U', ids::kRegion2, 1, "r2", 1},
          {'A', ids::kRatioFix, 0, "", 2}},
         {},
         0},
        {"FirstRegionNeverJoinsASecondRegion",
         {{'U', ids::kRegion2, 1, "r2", 1},
          {'A', ids::kRegion1, 0, "", 2},
          {'U', ids::kRegion1, 1, "r1", 0}},
         {},
         0},
        {"AClaimEvictsAndDeletesAnUnlinkedHolder",
         {{'U', ids::kRatioFix, 3, "fix", 1}, {'U', ids::kRatioShell, 3, "shell", 1}, {'A', ids::kRatioFix, 0, "", 4}},
         {"fix"},
         0},
        {"AClaimOfTheSameItemByAnotherControllerEvicts",
         {{'U', ids::kDensity, 2, "a", 1}, {'U', ids::kDensity, 2, "b", 1}, {'R', ids::kDensity, 2, "a", 0}},
         {"a"},
         0},
        {"ARepeatedClaimChangesNothing",
         {{'U', ids::kAutoDist, 1, "a", 1},
          {'U', ids::kAutoDist, 1, "a", 1},
          {'A', ids::kAutoDist, 0, "", 2},
          {'R', ids::kAutoDist, 1, "a", 1}},
         {},
         0},
        {"AReleaseByAnotherControllerKeepsTheEntry",
         {{'U', ids::kDensity, 1, "a", 1},
          {'R', ids::kDensity, 1, "b", 0},
          {'A', ids::kDensity, 0, "", 2},
          {'U', ids::kDensity, 1, "c", 1}},
         {"a"},
         0},
        {"AReleaseOfAChannelNotHeldAnswersOne",
         {{'R', ids::kAutoDist, 4, "a", 1}, {'A', ids::kAutoDist, 0, "", 1}},
         {},
         0},
        {"ChannelsOutsideOneToEightAreRefused",
         {{'U', ids::kAutoDist, 0, "a", 0},
          {'U', ids::kAutoDist, 9, "a", 0},
          {'R', ids::kAutoDist, -1, "a", 0},
          {'R', ids::kAutoDist, 9, "a", 0},
          {'A', ids::kAutoDist, 0, "", 1}},
         {},
         8},
        {"AnItemOfNoGroupGetsNothing",
         {{'A', kNoGroupItem, 0, "", -1}, {'U', kNoGroupItem, 1, "a", 0}, {'R', kNoGroupItem, 1, "a", 0}},
         {},
         1},
        {"WithEveryChannelTakenTheNextChannelIsTakenByEviction",
         {{'U', ids::kDensity, 1, "h1", 1},
          {'U', ids::kDensity, 2, "h2", 1},
          {'U', ids::kDensity, 3, "h3", 1},
          {'U', ids::kDensity, 4, "h4", 1},
          {'U', ids::kDensity, 5, "h5", 1},
          {'U', ids::kDensity, 6, "h6", 1},
          {'U', ids::kDensity, 7, "h7", 1},
          {'U', ids::kDensity, 8, "h8", 1},
          {'A', ids::kDensity, 0, "", 1},
          {'U', ids::kDensity, 1, "new", 1},
          {'A', ids::kDensity, 0, "", 2}},
         {"h1"},
         0},
        {"GroupsCountTheirChannelsApart",
         {{'U', ids::kDensity, 1, "vd", 1}, {'A', ids::kAutoDist, 0, "", 1}, {'A', ids::kManualDist, 0, "", 1}},
         {},
         0},
        {"AResetAfterAClaimStartsAgain",
         {{'U', ids::kAutoDist, 1, "a", 1},
          {'U', ids::kAutoDist, 2, "b", 1},
          {'X', 0, 0, "", 0},
          {'A', ids::kAutoDist, 0, "", 1},
          {'R', ids::kAutoDist, 1, "a", 1}},
         {},
         0},
    };
    return s_cases;
}

// The harness already brings the test base class, so the parameter comes in through
// WithParamInterface. Each case runs in a fixture of its own and starts with no holders and no
// deletions noted.
class ChanTableTest : public AurelQAHarness, public ::testing::WithParamInterface<ChanCase>
{
protected:
    // Makes the holder at the first mention of its name and returns the same pointer afterwards;
    // n_item counts only for that first mention.
    ChanHolder* Holder(const std::string& str_name, int32_t n_item)
    {
        auto it = m_mapHolders.find(str_name);
        if (it != m_mapHolders.end())
        {
            return it->second;
        }
        auto* p_holder = new ChanHolder(m_pStudy, n_item, str_name, &m_setDeleted);
        m_mapHolders[str_name] = p_holder;
        return p_holder;
    }

    std::map<std::string, ChanHolder*> m_mapHolders;
    // Filled by the holders' destructors through the address given to them in Holder().
    std::set<std::string> m_setDeleted;
};
} // namespace

TEST_P(ChanTableTest, AnswersEachRequestAndDeletesOnlyEvictedHolders)
{
    const ChanCase& c = GetParam();
    // Fetched once and used for all steps, a reset included; the check at the end of each step
    // proves that this pointer is still the current table.
    UMeasAurelMSCQAChanTable* p_table = UMeasAurelMSCQAChanTable::GetChanTable();
    size_t n_step = 0;
    for (const ChanStep& step : c.vecSteps)
    {
        // Steps are numbered from 0, matching the index in vecSteps, so a failure names its row.
        SCOPED_TRACE("step " + std::to_string(n_step++));
        int32_t n_answer = 0;
        switch (step.cOp)
        {
        case 'A':
            n_answer = p_table->AllocChan(step.nItem);
            break;
        case 'U':
            // The bool becomes 1 or 0 so that claims share the answer field with the numeric
            // requests. The holder is made even when the claim will be refused.
            n_answer = p_table->UseChan(step.nItem, step.nChan, Holder(step.szHolder, step.nItem)) ? 1 : 0;
            break;
        case 'R':
            n_answer = p_table->ReleaseChan(step.nItem, step.nChan, Holder(step.szHolder, step.nItem));
            break;
        default:
            UMeasAurelMSCQAChanTable::ResetChanTable();
            n_answer = 0;
            break;
        }
        // A wrong answer does not stop the sequence, so the later steps and the deletions are
        // still reported.
        EXPECT_EQ(n_answer, step.nAnswer);
        // The table never stands beside another one.
        EXPECT_EQ(UMeasAurelMSCQAChanTable::GetChanTable(), p_table);
    }
    // Compared while the fixture is still up, before its teardown could delete further holders and
    // add their names. Whole sets are compared, so both a missing and an unexpected deletion fail.
    EXPECT_EQ(m_setDeleted, c.setDeleted);
    EXPECT_EQ(m_pAsserts->Count(), c.nAsserts) << ::testing::PrintToString(m_pAsserts->Reported());
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, ChanTableTest, ::testing::ValuesIn(ChanCases()),
                         [](const ::testing::TestParamInfo<ChanCase>& info) { return info.param.szName; });

TEST(ChanTableAlone, ResetRebuildsOnlyAfterAClaim)
{
    // Drops a table that an earlier test may have left, so the next call has to build a new one.
    UMeasAurelMSCQAChanTable::FreeChanTable();
    UMeasAurelMSCQAChanTable* p_table = UMeasAurelMSCQAChanTable::GetChanTable();
    EXPECT_FALSE(p_table->IsDirty());
    // Stops the test on a wrong size, because the fourth entry is read by index below.
    ASSERT_EQ(p_table->GetChanUsedStats().size(), 4U);
    for (const UMeasAurelMSCQAChanUsedStat& stat : p_table->GetChanUsedStats())
    {
        // A new group starts with nextChan at 2, although the first AllocChan on an untouched
        // group answers 1; the field is therefore not the first answer.
        EXPECT_EQ(stat.nextChan, 2);
        // One map for each of the channels 1 to 8; index 0 belongs to channel 1.
        EXPECT_EQ(stat.chanObjMapList.size(), 8U);
    }
    EXPECT_EQ(p_table->GetChanUsedStats()[3].itemIds, (std::unordered_set<int32_t>{132926, 132927, 132921, 132922}));
    // Leaves no table behind for the tests that run after this one.
    UMeasAurelMSCQAChanTable::FreeChanTable();
}
