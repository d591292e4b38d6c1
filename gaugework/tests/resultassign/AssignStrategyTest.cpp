// Assigning a measure op's results over a working database with stored
// rows: the old rows go and the rows of the same item renumber, the new
// rows take the store's next index, the group is published again; a match
// of nothing and a refused save leave controller and store as they were;
// the record cleaning rules.

#include "StepControllerHarness.h"
#include "UMeasDefManagerEx.h"
#include "UMeasStepController.h"
#include "USimpleMeasResultAssignStrategy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace meas_test;

namespace
{
// Runs the simple assign strategy directly on one live step controller and checks three places
// afterwards: the controller's op and records, the stored rows, and the published groups.
// MeasuredDistance sets the scene by storing two rows of the same item and giving the controller
// the record of the first. SaveResult then takes that controller with a source and a target op.
// Tests that expect false look for the state from before the call, so they compare ids, row counts
// and owners and do not rely on the return value alone. The last test needs no database and feeds
// records straight to CheckValidItem.
constexpr int32_t kStrategyGroup = 7;

// A save strategy whose store refuses every record.
class RefusingStrategy : public UDataBaseDataStrategy
{
public:
    // Returns false without writing, so an assignment fails at the point where the new rows should
    // be stored. The starting rows are not affected, because MeasuredDistance writes them through
    // m_pDb.
    bool SaveData(UUnivMeasData*, bool, std::vector<int32_t>*) override { return false; }
    // Controllers keep a copy of their save strategy.
    UDataStrategyBase* Clone() const override { return new RefusingStrategy(*this); }
};

// Exposes the cleaning rules of the strategy.
class StrategyProbe : public USimpleMeasResultAssignStrategy
{
public:
    using UMeasResultAssignStrategy::CheckValidItem;
};

class AssignStrategyTest : public StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the whole suite, so the tests share these definitions and look the ops up
        // by id. The assignment items are appended to the step items.
        SetUpSuiteWithRows(ReadTestScript("definition/step-items.sql") +
                           ReadTestScript("definition/resultassign-items.sql"));
    }
    void SetUp() override
    {
        // The harness comes first and the recorder is added on top of it; TearDown undoes this in
        // reverse.
        StepControllerHarness::SetUp();
        m_pManager = std::make_unique<MeasRecorder>(2471);
    }
    void TearDown() override
    {
        // The harness deletes the controllers here while the recorder still exists. Resetting
        // m_pManager first would take it away before they are destroyed.
        StepControllerHarness::TearDown();
        m_pManager.reset();
    }

    static UBaseMeasOpDef* Op(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id); }

    // Builds a valid record with a single float value. The uid decides who owns the stored row:
    // tests compare the row's GetGUID with the controller's GetUID.
    static UUnivMeasData Record(const UGUID& uid, int32_t n_op, int32_t n_item, int32_t n_index, float f_value)
    {
        UUnivMeasData data;
        data.m_nOpId = n_op;
        data.m_uid = uid;
        data.m_nItemId = n_item;
        data.m_nMeasSequence = n_index;
        data.m_nScanMode = 0;
        data.m_bValid = true;
        UResultDataItem value;
        value.m_nKind = 0;
        value.m_nValueType = 0;
        value.m_nUnit = 3001;
        value.m_nDataFlag = 2;
        value.m_value.fValue = f_value;
        data.m_vecData.push_back(value);
        return data;
    }

    // A finished general distance of 2.0 stored at index 0 of its item
    // under the controller, and another distance at index 1.
    UMeasStepController* MeasuredDistance(UDataStrategyBase* p_save)
    {
        // Not deleted by the tests, since the harness does that. The save strategy is copied at
        // this point, so p_save has to be fully set up before this helper is called.
        auto* p_ctl = new UMeasStepController(m_pParent.get(), kStrategyGroup, 165001, "", 0, nullptr, p_save, true,
                                              static_cast<CALCITEMMEASMETHOD>(1));
        UUnivMeasData mine = Record(p_ctl->GetUID(), 165001, 165101, 0, 2.0f);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(m_pDb->SaveData(&mine, false, nullptr));
        // This row takes a uid of its own instead of the controller's. It has to stay when the
        // controller's row goes, which makes the renumbering from 1 to 0 visible.
        UUnivMeasData other = Record(UGUID(), 165001, 165101, 1, 3.0f);
        EXPECT_TRUE(m_pDb->SaveData(&other, false, nullptr));
        // GetResult gives access to the controller's own list, so controller and store now agree
        // on the record at index 0.
        p_ctl->GetResult().push_back(mine);
        return p_ctl;
    }

    std::unique_ptr<MeasRecorder> m_pManager;
    // Outlives the controllers, which the harness deletes in TearDown.
    RefusingStrategy m_refusing;
};

TEST_F(AssignStrategyTest, MeasureOpMovesItsRowsToTheTarget)
{
    // Occupies index 0 of the target item, so the assigned row has to land on index 1 and must not
    // overwrite the 9.0.
    StoreValue(165102, "", 0, 9.0f);
    UMeasStepController* p_ctl = MeasuredDistance(&m_saveStrategy);
    // Forgets groups published during the setup, so that what is found at the end comes from
    // SaveResult.
    m_pGroups->vecGroups.clear();

    ASSERT_TRUE(USimpleMeasResultAssignStrategy().SaveResult(p_ctl, Op(165001), Op(165002)));
    EXPECT_EQ(p_ctl->GetMeasId(), 165002);

    // The other distance moved down to index 0.
    const std::vector<UMeasDBData> vec_old = StoredRows(165101);
    // Before the call the item held 2.0 at index 0 and 3.0 at index 1. The 2.0 is deleted and the
    // 3.0 moves to 0; the value shows which of the two rows survived.
    ASSERT_EQ(vec_old.size(), 1u);
    EXPECT_EQ(vec_old[0].GetIndex(), 0);
    EXPECT_FLOAT_EQ(vec_old[0].GetFloatValue(), 3.0f);

    // The assigned value comes after the one stored before.
    const std::vector<UMeasDBData> vec_new = StoredRows(165102);
    ASSERT_EQ(vec_new.size(), 2u);
    EXPECT_EQ(vec_new[1].GetIndex(), 1);
    EXPECT_FLOAT_EQ(vec_new[1].GetFloatValue(), 2.0f);
    EXPECT_EQ(vec_new[1].GetGUID(), p_ctl->GetUID());

    ASSERT_EQ(p_ctl->GetResult().size(), 1u);
    EXPECT_EQ(p_ctl->GetResult()[0].m_nItemId, 165102);
    ASSERT_FALSE(m_pGroups->vecGroups.empty());
    EXPECT_EQ(m_pGroups->vecGroups.back().group.m_nMeasId, 165002);
}

TEST_F(AssignStrategyTest, NothingMatchedLeavesControllerAndStore)
{
    UMeasStepController* p_ctl = MeasuredDistance(&m_saveStrategy);
    // A copy and not a reference, because a reference would follow any change SaveResult made and
    // the comparison would prove nothing.
    const std::vector<UUnivMeasData> vec_before = p_ctl->GetResult();

    // A distance does not fit an area: neither the tool names nor the output meanings of these two
    // ops correspond. The query and the save have to agree on that.
    EXPECT_FALSE(USimpleMeasResultAssignStrategy().CanExecuteAssignAction(p_ctl, Op(165001), Op(165003)));
    EXPECT_FALSE(USimpleMeasResultAssignStrategy().SaveResult(p_ctl, Op(165001), Op(165003)));

    EXPECT_EQ(p_ctl->GetMeasId(), 165001);
    ASSERT_EQ(p_ctl->GetResult().size(), vec_before.size());
    EXPECT_TRUE(p_ctl->GetResult()[0].m_bValid);
    EXPECT_EQ(p_ctl->GetResult()[0].m_nItemId, 165101);
    EXPECT_EQ(StoredRows(165101).size(), 2u);
    EXPECT_TRUE(StoredRows(165103).empty());
}

TEST_F(AssignStrategyTest, RefusedSaveRollsBack)
{
    // Has to come before MeasuredDistance, because the controller works with its copy and would
    // not see a data source set later.
    m_refusing.SetDataSource(m_pDb);
    UMeasStepController* p_ctl = MeasuredDistance(&m_refusing);

    // The query judges the match and not the store, so it still says yes here. The refusal shows
    // up when SaveResult tries to write.
    EXPECT_TRUE(USimpleMeasResultAssignStrategy().CanExecuteAssignAction(p_ctl, Op(165001), Op(165002)));
    EXPECT_FALSE(USimpleMeasResultAssignStrategy().SaveResult(p_ctl, Op(165001), Op(165002)));

    EXPECT_EQ(p_ctl->GetMeasId(), 165001);
    ASSERT_EQ(p_ctl->GetResult().size(), 1u);
    EXPECT_EQ(p_ctl->GetResult()[0].m_nItemId, 165101);
    EXPECT_TRUE(p_ctl->GetResult()[0].m_bValid);
    const std::vector<UMeasDBData> vec_old = StoredRows(165101);
    // Two rows again, with the controller's uid back at index 0: both the deletion and the move of
    // the other row from 1 to 0 were undone.
    ASSERT_EQ(vec_old.size(), 2u);
    EXPECT_EQ(vec_old[0].GetGUID(), p_ctl->GetUID());
    EXPECT_TRUE(StoredRows(165102).empty());
    EXPECT_FALSE(m_pDb->IsDBInTransaction());
}

TEST_F(AssignStrategyTest, NoControllerOrNoRecordsRefuse)
{
    EXPECT_FALSE(USimpleMeasResultAssignStrategy().SaveResult(nullptr, Op(165001), Op(165002)));
    auto* p_ctl = new UMeasStepController(m_pParent.get(), kStrategyGroup, 165001, "", 0, nullptr, &m_saveStrategy,
                                          true, static_cast<CALCITEMMEASMETHOD>(1));
    // The save strategy works in this case, so the refusal comes from the empty record list.
    EXPECT_FALSE(USimpleMeasResultAssignStrategy().SaveResult(p_ctl, Op(165001), Op(165002)));
    EXPECT_FALSE(USimpleMeasResultAssignStrategy().CanExecuteAssignAction(p_ctl, Op(165001), Op(165002)));
    EXPECT_EQ(p_ctl->GetMeasId(), 165001);
}

TEST(AssignCleaningTest, InvalidValuesAreDropped)
{
    struct Case
    {
        int32_t nType;
        float fValue;
        uint32_t nBits;
        bool bKept;
    };
    // For type 0 the bound applies to the magnitude: 1e15 and -1e15 go, while 9.9e14 and the
    // negative -0.8 stay. Type 7 is judged by its bit pattern, where 0x80000000 goes. Type 3 keeps
    // 5e15, so the float bound does not reach it.
    const Case cases[] = {
        {0, 1e15f, 0, false}, {0, -1e15f, 0, false}, {0, 9.9e14f, 0, true}, {0, -0.8f, 0, true},
        {7, 0, 0x80000000u, false}, {7, 0, 0x00500060u, true}, {3, 5e15f, 0, true},
    };
    for (const Case& c : cases)
    {
        UUnivMeasData data;
        data.m_nItemId = 1;
        UResultDataItem value;
        value.m_nValueType = c.nType;
        // Type 7 cases give raw bits, so these are copied bytewise; assigning them to fValue would
        // convert the number and change the pattern.
        if (c.nType == 7)
            std::memcpy(&value.m_value, &c.nBits, sizeof(c.nBits));
        else
            value.m_value.fValue = c.fValue;
        data.m_vecData.push_back(value);
        std::vector<UUnivMeasData> vec_records = {data};
        StrategyProbe().CheckValidItem(vec_records);
        // The record holds a single value, so dropping that value has to remove the whole record
        // from the vector.
        EXPECT_EQ(vec_records.size(), c.bKept ? 1u : 0u) << c.nType << " " << c.fValue << " " << c.nBits;
    }
    // One default record that was given no value; it has to go as well.
    std::vector<UUnivMeasData> vec_empty(1);
    StrategyProbe().CheckValidItem(vec_empty);
    EXPECT_TRUE(vec_empty.empty());
}
} // namespace
